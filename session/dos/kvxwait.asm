; KVXWAIT.COM: run by the autoexec right after the door. It saves the
; door's errorlevel to K:\KVXSTAT.DAT, has the FOSSIL send what its
; output buffer still holds (function 08h), then waits until COM1's
; transmitter has stayed empty across three timer ticks (at most about
; 10 s), so that the door's last bytes leave the emulator before it exits.
        org     100h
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
        mov     ah, 08h                 ; the FOSSIL's buffer first
        xor     dx, dx
        int     14h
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
name    db      'K:\KVXSTAT.DAT', 0
status  db      0
