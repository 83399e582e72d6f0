; ECHOF.COM: the DOS door of the DOS relay benchmark. Through the FOSSIL
; (korvanex's KVXFOS.COM) it echoes every byte the caller sends, waiting
; for the next interrupt while nothing has come, as a kit gives its time
; slice away, until the carrier drops.
        org     100h
        mov     ah, 04h
        xor     dx, dx
        int     14h
        push    ds
        pop     es
look:
        mov     ah, 03h
        xor     dx, dx
        int     14h
        test    al, 80h
        jz      done
        test    ah, 01h
        jnz     some
        hlt
        jmp     look
some:
        mov     ah, 18h
        mov     cx, 512
        mov     di, buffer
        int     14h
        mov     cx, ax
        mov     di, buffer
more:
        jcxz    look
        mov     ah, 19h
        int     14h
        add     di, ax
        sub     cx, ax
        jmp     more
done:
        mov     ah, 05h
        int     14h
        mov     ax, 4C00h
        int     21h
buffer:
