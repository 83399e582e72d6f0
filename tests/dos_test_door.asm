; The DOS door of the tests: with /E first on its command line it writes
; "echo" and CR LF to COM1, echoes the next 256 bytes from COM1 and exits
; with errorlevel 4. With /C first it writes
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
ready   db      'echo', 13, 10
path    db      'C:\DOOR.SYS', 0
carrier db      'DCD=?', 13, 10
file:
