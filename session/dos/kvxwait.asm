; KVXWAIT.COM: run by the autoexec twice.
; With /L, before the door: it raises COM1's DTR and RTS (and OUT2), on
; which DOSBox connects to korvanex's bridge, and waits (at most about
; 30 s) for the one byte the bridge sends first once it has taken the
; connection, and takes it off the line: so the door starts on a live line,
; its carrier up, and nothing it writes is lost to a line not yet there.
; Without, right after the door: it saves the door's errorlevel to
; K:\KVXSTAT.DAT, then waits until COM1's transmitter has stayed empty
; across three timer ticks (at most about 10 s), so that the door's last
; bytes leave the emulator before it exits.
        org     100h
        cmp     byte [80h], 3           ; the command tail: " /L"
        jb      saved
        cmp     word [82h], '/' | ('L' << 8)
        je      line
saved:
        mov     ah, 4Dh                 ; the last program's return code
        int     21h
        mov     [status], al
        mov     ah, 3Ch                 ; create K:\KVXSTAT.DAT
        xor     cx, cx
        mov     dx, name
        int     21h
        jc      drain
        mov     bx, ax
        mov     ah, 40h                 ; write the one byte
        mov     cx, 1
        mov     dx, status
        int     21h
        mov     ah, 3Eh                 ; close
        int     21h
drain:
        mov     ax, 40h                 ; the BIOS data area
        mov     es, ax
        mov     di, [es:6Ch]            ; the timer tick last seen
        xor     si, si                  ; ticks the transmitter stayed empty
        xor     bx, bx                  ; BL: seen busy since the last tick
        mov     bp, 182                 ; ticks left, about 10 s
look:
        mov     dx, 3FDh                ; COM1's line status
        in      al, dx
        test    al, 40h                 ; transmitter empty
        jnz     tick
        mov     bl, 1
tick:
        mov     ax, [es:6Ch]
        cmp     ax, di
        je      look
        mov     di, ax
        inc     si
        test    bl, bl
        jz      counted
        xor     si, si
counted:
        xor     bl, bl
        cmp     si, 3
        jae     done
        dec     bp
        jnz     look
done:
        mov     ax, 4C00h
        int     21h
line:
        mov     dx, 3FCh                ; COM1's modem control
        mov     al, 0Bh                 ; DTR, RTS, OUT2
        out     dx, al
        mov     ax, 40h
        mov     es, ax
        mov     di, [es:6Ch]
        mov     bp, 546                 ; ticks left, about 30 s
connecting:
        mov     dx, 3FDh                ; COM1's line status
        in      al, dx
        test    al, 1                   ; the bridge's byte has come
        jz      not_yet
        mov     dx, 3F8h
        in      al, dx
        jmp     done
not_yet:
        mov     ax, [es:6Ch]
        cmp     ax, di
        je      connecting
        mov     di, ax
        dec     bp
        jnz     connecting
        jmp     done
name    db      'K:\KVXSTAT.DAT', 0
status  db      0
