; POLLFOS.COM: a FOSSIL driver of the tests' own, loaded by a door's batch
; file over korvanex's, as a sysop's door may load one of its own. It takes
; INT 14h whole and drives COM1 by polling, with no buffer: init and deinit
; (04h, 1Ch, 05h, 1Dh), status (03h) read from the UART itself, block read
; and write (18h, 19h), flush (08h) and its information (1Bh), named "the
; tests' FOSSIL", with buffers of size 0. Any other call returns as it came.
        org     100h
        jmp     install

handler:
        jmp     near body
        db      0, 0, 0
        dw      1954h                   ; the signature at offset 6
        db      1Bh

info:   dw      19
        db      5, 1
        dw      ident, 0
        dw      0, 0, 0, 0              ; no buffers
        db      80, 25, 23h
ident   db      "the tests' FOSSIL", 0

body:
        sti
        cmp     ah, 04h
        je      init
        cmp     ah, 1Ch
        je      init
        cmp     ah, 03h
        je      status
        cmp     ah, 18h
        je      read
        cmp     ah, 19h
        je      write
        cmp     ah, 08h
        je      flush
        cmp     ah, 1Bh
        je      driver_info
        iret
init:
        mov     ax, 1954h
        mov     bx, 051Bh
        iret
status:
        push    dx
        mov     dx, 3FDh
        in      al, dx
        mov     ah, al
        and     ah, 61h                 ; data, room, everything sent
        mov     dx, 3FEh
        in      al, dx
        or      al, 08h
        pop     dx
        iret
read:                                   ; what COM1 has, up to CX, to ES:DI
        push    cx
        push    dx
        push    di
        xor     bx, bx
.next:  jcxz    .done
        mov     dx, 3FDh
        in      al, dx
        test    al, 01h
        jz      .done
        mov     dx, 3F8h
        in      al, dx
        stosb
        inc     bx
        dec     cx
        jmp     .next
.done:  mov     ax, bx
        pop     di
        pop     dx
        pop     cx
        iret
write:                                  ; CX bytes from ES:DI, each waited for
        push    cx
        push    dx
        push    si
        push    ds
        push    es
        pop     ds
        mov     si, di
        mov     bx, cx
.next:  jcxz    .done
        mov     dx, 3FDh
.room:  in      al, dx
        test    al, 20h
        jz      .room
        lodsb
        mov     dx, 3F8h
        out     dx, al
        dec     cx
        jmp     .next
.done:  mov     ax, bx
        pop     ds
        pop     si
        pop     dx
        pop     cx
        iret
flush:
        push    dx
        mov     dx, 3FDh
.wait:  in      al, dx
        test    al, 40h
        jz      .wait
        pop     dx
        iret
driver_info:                            ; up to CX bytes of info to ES:DI
        push    cx
        push    si
        push    di
        push    ds
        push    cs
        pop     ds
        mov     [info + 6], cs
        cmp     cx, 19
        jbe     .count
        mov     cx, 19
.count: mov     ax, cx
        mov     si, info
        cld
        rep     movsb
        pop     ds
        pop     di
        pop     si
        pop     cx
        iret

install:
        mov     ax, 2514h
        mov     dx, handler
        int     21h
        mov     ax, 3100h
        mov     dx, (install - $$ + 100h + 15) >> 4
        int     21h
