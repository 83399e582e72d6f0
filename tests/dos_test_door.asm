; The DOS door of the tests: with /E first on its command line it writes
; "echo" and CR LF to COM1, echoes the next 256 bytes from COM1 and exits
; with errorlevel 4, whatever the carrier does. /U does the same as a kit
; does on the UART, writing "uart", and /F through the FOSSIL (found by
; function 04h and by the signature at its handler, its information read
; by 1Bh, bytes moved by 18h and 19h), writing "fossil " and the FOSSIL's
; name, and then holds the caller's 256 bytes a second while it draws
; without a FOSSIL call (else it writes "not held"): both watch the carrier, and on its loss write C:\SAVED.DAT and
; exit with errorlevel 3, as a door saves a player's record. /N writes
; "idle" and then reads nothing, for ever.
; With /C first it writes
; "DCD=1" or "DCD=0" and CR LF to COM1, as the carrier a kit would check is
; up or down; then it reads C:\DOOR.SYS, writes its tenth line
; (the caller's name) and CR LF to COM1, echoes one byte from COM1 (after
; a "b", a burst of 200 "B"s) and exits with errorlevel 3 at once, so the
; last bytes arrive whole only when the run waits for COM1 to empty.
        org     100h
        cmp     byte [80h], 3           ; the command tail: " /C ..."
        jb      open
        cmp     word [82h], '/' | ('E' << 8)
        je      echo
        cmp     word [82h], '/' | ('U' << 8)
        je      uart
        cmp     word [82h], '/' | ('F' << 8)
        je      fossil
        cmp     word [82h], '/' | ('N' << 8)
        je      reads_nothing
        cmp     word [82h], '/' | ('C' << 8)
        jne     open
        mov     dx, 3FEh                ; COM1's modem status
        in      al, dx
        mov     ah, '0'
        test    al, 80h                 ; DCD
        jz      report
        mov     ah, '1'
report:
        mov     [carrier + 4], ah
        mov     si, carrier
say:
        lodsb
        call    put
        cmp     al, 10
        jne     say
open:
        mov     ax, 3D00h               ; open C:\DOOR.SYS to read
        mov     dx, path
        int     21h
        jc      fail
        mov     bx, ax
        mov     ah, 3Fh                 ; read it
        mov     cx, 4000
        mov     dx, file
        int     21h
        jc      fail
        mov     si, file
        mov     cx, 9                   ; pass nine line ends
skip:
        lodsb
        cmp     al, 10
        jne     skip
        loop    skip
send:
        lodsb
        call    put
        cmp     al, 10
        jne     send
        mov     dx, 3FDh                ; wait for the caller's byte
wait_byte:
        in      al, dx
        test    al, 1
        jz      wait_byte
        mov     dx, 3F8h
        in      al, dx
        call    put
        cmp     al, 'b'
        jne     done
        mov     cx, 200
burst:
        mov     al, 'B'
        call    put
        loop    burst
done:
        mov     ax, 4C03h
        int     21h
fail:
        mov     ax, 4C09h
        int     21h
put:                                    ; AL to COM1
        push    ax
        mov     dx, 3FDh
put_wait:
        in      al, dx
        test    al, 20h
        jz      put_wait
        pop     ax
        mov     dx, 3F8h
        out     dx, al
        ret
echo:
        mov     si, ready
echo_say:
        lodsb
        call    put
        cmp     al, 10
        jne     echo_say
        mov     cx, 256
echo_byte:
        mov     dx, 3FDh
echo_wait:
        in      al, dx
        test    al, 1
        jz      echo_wait
        mov     dx, 3F8h
        in      al, dx
        call    put
        loop    echo_byte
        mov     ax, 4C04h
        int     21h
uart:
        mov     si, uart_ready
uart_say:
        lodsb
        call    put
        cmp     al, 10
        jne     uart_say
        mov     cx, 256
uart_byte:
        mov     dx, 3FEh                ; the carrier, as a kit checks it
        in      al, dx
        test    al, 80h
        jz      save
        mov     dx, 3FDh
        in      al, dx
        test    al, 1
        jz      uart_byte
        mov     dx, 3F8h
        in      al, dx
        call    put
        loop    uart_byte
        mov     ax, 4C04h
        int     21h
fossil:
        mov     ah, 04h                 ; the FOSSIL's init
        xor     dx, dx
        int     14h
        cmp     ax, 1954h
        jne     no_fossil
        cmp     bl, 1Bh
        jb      no_fossil
        mov     ax, 3514h               ; its signature at the handler
        int     21h
        cmp     word [es:bx + 6], 1954h
        jne     no_fossil
        push    ds
        pop     es
        mov     ah, 1Bh                 ; its information
        mov     cx, 19
        xor     dx, dx
        mov     di, info
        int     14h
        cmp     ax, 19
        jne     no_fossil
        cmp     word [info], 19
        jne     no_fossil
        cmp     byte [info + 2], 5
        jne     no_fossil
        mov     si, fossil_ready        ; "fossil ", its name, CR LF
        mov     di, file
        mov     cx, 7
        rep     movsb
        push    ds
        lds     si, [info + 4]
name_copy:
        lodsb
        test    al, al
        jz      name_done
        stosb
        jmp     name_copy
name_done:
        pop     ds
        mov     ax, 0A0Dh
        stosw
        mov     cx, di
        mov     di, file
        sub     cx, di
        call    fossil_write
        mov     ax, 40h                 ; a second of drawing, no FOSSIL call:
        mov     es, ax                  ; the caller's 256 bytes must be held
        mov     bx, [es:6Ch]
        mov     cx, 18
drawing:
        cmp     bx, [es:6Ch]
        je      drawing
        mov     bx, [es:6Ch]
        loop    drawing
        push    ds
        pop     es
        mov     ah, 1Bh
        mov     cx, 19
        xor     dx, dx
        mov     di, info
        int     14h
        mov     ax, [info + 8]          ; a FOSSIL without a buffer holds
        test    ax, ax                  ; nothing
        jz      held
        sub     ax, [info + 10]
        cmp     ax, 256
        je      held
        mov     di, not_held
        mov     cx, 10
        call    fossil_write
held:
        mov     word [left], 256
fossil_wait:
        mov     ah, 03h
        xor     dx, dx
        int     14h
        test    al, 80h
        jz      fossil_lost
        test    ah, 1
        jz      fossil_wait
        mov     ah, 18h                 ; what has come, at most what is left
        mov     cx, [left]
        xor     dx, dx
        mov     di, file
        int     14h
        mov     cx, ax
        sub     [left], ax
        call    fossil_write
        cmp     word [left], 0
        jne     fossil_wait
        mov     ah, 08h                 ; everything out, then the end
        xor     dx, dx
        int     14h
        mov     ah, 05h
        int     14h
        mov     ax, 4C04h
        int     21h
fossil_lost:
        mov     ah, 05h
        xor     dx, dx
        int     14h
save:
        mov     ah, 3Ch                 ; the record saved: C:\SAVED.DAT
        xor     cx, cx
        mov     dx, saved_path
        int     21h
        jc      fail
        mov     bx, ax
        mov     ah, 40h
        mov     cx, 7
        mov     dx, saved
        int     21h
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C03h
        int     21h
no_fossil:
        mov     ax, 4C09h
        int     21h
fossil_write:                           ; CX bytes at DS:DI through 19h
        push    ds
        pop     es
fossil_more:
        jcxz    fossil_written
        mov     ah, 19h
        xor     dx, dx
        int     14h
        add     di, ax
        sub     cx, ax
        jmp     fossil_more
fossil_written:
        ret
reads_nothing:                          ; "idle", then nothing at all
        mov     si, idle
idle_say:
        lodsb
        call    put
        cmp     al, 10
        jne     idle_say
        jmp     $
ready   db      'echo', 13, 10
idle    db      'idle', 13, 10
uart_ready db   'uart', 13, 10
fossil_ready db 'fossil '
saved_path db   'C:\SAVED.DAT', 0
saved   db      'saved', 13, 10
not_held db     'not held', 13, 10
left    dw      0
info    times 19 db 0
path    db      'C:\DOOR.SYS', 0
carrier db      'DCD=?', 13, 10
file:
