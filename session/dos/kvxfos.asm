; KVXFOS.COM: korvanex's FOSSIL driver (revision 5) for COM1, run by the
; autoexec before the door, resident for the rest of the run.
; At load it sets COM1 to 115200 baud, 8N1, raises DTR, RTS and OUT2, on
; which DOSBox connects to korvanex's bridge, and waits (at most about
; 30 s) for the one byte the bridge sends first once it has the connection,
; and takes it off the line: the door starts on a live line, its carrier
; up. From then on the timer tick watches DSR, which DOSBox drops when the
; connection ends: COM1 then reads as a line without carrier for the rest
; of the run (the UART in loopback with its outputs low, modem status 00h),
; for doors that read the UART as for those that ask the FOSSIL.
; The FOSSIL's buffers fill and empty on IRQ 4 only between its init
; (04h, 1Ch) and deinit (05h, 1Dh): a door that drives the UART itself
; keeps every byte.
        org     100h
        jmp     install

RBR     equ     3F8h                    ; COM1: receive and transmit
IER     equ     3F9h
IIR     equ     3FAh
LCR     equ     3FBh
MCR     equ     3FCh
LSR     equ     3FDh
MSR     equ     3FEh
RX_SIZE equ     2048                    ; powers of two
TX_SIZE equ     1024
HIGHEST equ     1Bh                     ; the highest function there is

; The handler: a FOSSIL's signature 1954h at offset 6, the highest function
; at offset 8, for doors that look there instead of calling 04h.
int14:  jmp     near int14_body
        db      0, 0, 0
        dw      1954h
        db      HIGHEST
        db      0

old14   dd      0
old1C   dd      0
old0C   dd      0                       ; IRQ 4's vector before init
old_pic db      0                       ; the PIC's mask before init
active  db      0                       ; between init and deinit
live    db      0                       ; the connection came
lost    db      0                       ; the connection ended
overrun db      0
rx_in   dw      0
rx_out  dw      0
rx_used dw      0
tx_in   dw      0
tx_out  dw      0
tx_used dw      0
target  dw      0
caller_bx dw    0

info:   dw      19                      ; function 1Bh's structure
        db      5                       ; the revision it follows
        db      1                       ; this driver's revision
        dw      ident, 0                ; segment set at load
        dw      RX_SIZE
info_rx dw      RX_SIZE                 ; room left, set on each call
        dw      TX_SIZE
info_tx dw      TX_SIZE
        db      80, 25
        db      23h                     ; 38400 8N1, the nearest code
ident   db      'korvanex KVXFOS COM1', 0

functions:
        dw      f_status, f_put, f_get, f_status        ; 00h-03h
        dw      f_init, f_deinit, f_dtr, f_timer        ; 04h-07h
        dw      f_flush, f_purge_out, f_purge_in, f_put_now ; 08h-0Bh
        dw      f_peek, f_key_now, f_key, f_none        ; 0Ch-0Fh
        dw      f_no_break, f_set_cursor, f_cursor, f_screen ; 10h-13h
        dw      f_none, f_screen, f_none, f_none        ; 14h-17h
        dw      f_read, f_write, f_none, f_info         ; 18h-1Bh
        dw      f_init, f_deinit                        ; 1Ch-1Dh

int14_body:
        sti
        cmp     ah, 1Dh
        ja      unknown
        test    dx, dx
        jz      dispatch
        cmp     ah, 0Dh                 ; the keyboard and screen calls
        je      dispatch                ; name no port
        cmp     ah, 0Eh
        je      dispatch
        cmp     ah, 11h
        jb      absent
        cmp     ah, 15h
        jbe     dispatch
absent:                                 ; no FOSSIL on any other port
        xor     ax, ax
unknown:
        iret
dispatch:
        mov     [cs:caller_bx], bx
        mov     bl, ah
        xor     bh, bh
        shl     bx, 1
        mov     bx, [cs:functions + bx]
        mov     [cs:target], bx
        mov     bx, [cs:caller_bx]
        push    ds
        push    cs
        pop     ds
        call    word [target]
        pop     ds
        iret

; AX: the status of function 03h.
f_status:
        push    dx
        call    service
        xor     ah, ah
        cmp     word [rx_used], 0
        je      .room
        or      ah, 01h                 ; input waiting
.room:  cmp     byte [overrun], 0
        je      .free
        or      ah, 02h
.free:  cmp     word [tx_used], TX_SIZE
        jae     .modem
        or      ah, 20h                 ; room in the output buffer
        cmp     word [tx_used], 0
        jne     .modem
        mov     dx, LSR
        in      al, dx
        test    al, 40h
        jz      .modem
        or      ah, 40h                 ; everything sent
.modem: mov     dx, MSR
        in      al, dx
        cmp     byte [lost], 0
        je      .bit3
        and     al, 7Fh                 ; no carrier
.bit3:  or      al, 08h
        pop     dx
        ret

f_put:                                  ; AL out, waiting for room
        push    ax
.wait:  call    service
        cmp     word [tx_used], TX_SIZE
        jb      .room
        call    pause
        jmp     .wait
.room:  pop     ax
        call    queue
        jmp     f_status

f_get:                                  ; AL in, waiting for it
        call    service
        cli
        call    take
        sti
        jnc     .got
        call    pause
        jmp     f_get
.got:   xor     ah, ah
        ret

f_put_now:                              ; AX 1 when AL was taken, else 0
        call    service
        cmp     word [tx_used], TX_SIZE
        jb      .room
        xor     ax, ax
        ret
.room:  call    queue
        mov     ax, 1
        ret

f_peek:                                 ; AX the next byte in, or FFFFh
        call    service
        cli
        mov     ax, 0FFFFh
        cmp     word [rx_used], 0
        je      .none
        push    bx
        mov     bx, [rx_out]
        mov     al, [rx_buf + bx]
        xor     ah, ah
        pop     bx
.none:  sti
        ret

f_init:
        cli
        cmp     byte [active], 0
        jne     .on
        push    es
        push    bx
        xor     bx, bx
        mov     es, bx
        mov     bx, [es:0Ch * 4]
        mov     [old0C], bx
        mov     bx, [es:0Ch * 4 + 2]
        mov     [old0C + 2], bx
        mov     word [es:0Ch * 4], irq4
        mov     [es:0Ch * 4 + 2], cs
        pop     bx
        pop     es
        in      al, 21h
        mov     [old_pic], al
        and     al, 0EFh                ; IRQ 4 unmasked
        out     21h, al
        mov     byte [active], 1
.on:    push    dx
        cmp     byte [lost], 0
        jne     .lost
        mov     dx, MCR
        in      al, dx
        or      al, 0Bh                 ; DTR, RTS, OUT2
        out     dx, al
.lost:  mov     dx, IER
        mov     al, 03h                 ; data in, room to send
        out     dx, al
        pop     dx
        sti
        mov     ax, 1954h
        mov     bx, (5 << 8) | HIGHEST
        ret

f_deinit:
        cli
        cmp     byte [active], 0
        je      .off
        push    dx
        mov     dx, IER
        xor     al, al
        out     dx, al
        pop     dx
        in      al, 21h
        mov     ah, [old_pic]
        and     ah, 10h
        and     al, 0EFh
        or      al, ah
        out     21h, al
        push    es
        push    bx
        xor     bx, bx
        mov     es, bx
        mov     bx, [old0C]
        mov     [es:0Ch * 4], bx
        mov     bx, [old0C + 2]
        mov     [es:0Ch * 4 + 2], bx
        pop     bx
        pop     es
        mov     byte [active], 0
.off:   sti
        ret

f_dtr:                                  ; AL 1 raises DTR, 0 lowers it
        cmp     byte [lost], 0
        jne     .done
        push    dx
        mov     ah, al
        mov     dx, MCR
        in      al, dx
        and     al, 0FEh
        and     ah, 1
        or      al, ah
        out     dx, al
        pop     dx
.done:  ret

f_timer:                                ; the tick: INT 1Ch, 18 a second
        mov     ax, (18 << 8) | 1Ch
        mov     dx, 55
        ret

f_flush:                                ; until everything is sent
        push    es
        push    bx
        push    cx
        push    dx
        mov     bx, 40h
        mov     es, bx
        mov     bx, [es:6Ch]
        mov     cx, 182                 ; at most about 10 s
.wait:  call    service
        cmp     word [tx_used], 0
        jne     .tick
        mov     dx, LSR
        in      al, dx
        test    al, 40h
        jnz     .done
.tick:  cmp     bx, [es:6Ch]
        je      .wait
        mov     bx, [es:6Ch]
        loop    .wait
.done:  pop     dx
        pop     cx
        pop     bx
        pop     es
        ret

f_purge_out:
        cli
        xor     ax, ax
        mov     [tx_in], ax
        mov     [tx_out], ax
        mov     [tx_used], ax
        sti
        ret

f_purge_in:
        cli
        xor     ax, ax
        mov     [rx_in], ax
        mov     [rx_out], ax
        mov     [rx_used], ax
        mov     [overrun], al
        sti
        ret

f_key_now:                              ; AX the next key, kept, or FFFFh
        mov     ah, 01h
        int     16h
        jnz     .key
        mov     ax, 0FFFFh
.key:   ret

f_key:
        mov     ah, 00h
        int     16h
        ret

f_no_break:                             ; no ^C or ^K is ever seen
        xor     ax, ax
f_none:
        ret

f_set_cursor:
        push    bx
        mov     ah, 02h
        xor     bh, bh
        int     10h
        pop     bx
        ret

f_cursor:
        push    ax
        push    bx
        push    cx
        mov     ah, 03h
        xor     bh, bh
        int     10h
        pop     cx
        pop     bx
        pop     ax
        ret

f_screen:
        push    ax
        push    bx
        mov     ah, 0Eh
        xor     bh, bh
        int     10h
        pop     bx
        pop     ax
        ret

f_read:                                 ; up to CX bytes in to ES:DI
        call    service
        push    bx
        push    cx
        push    di
        xor     ax, ax
.next:  jcxz    .done
        cli
        push    ax
        call    take
        mov     bl, al
        pop     ax
        sti
        jc      .done
        mov     [es:di], bl
        inc     di
        inc     ax
        dec     cx
        jmp     .next
.done:  pop     di
        pop     cx
        pop     bx
        ret

f_write:                                ; up to CX bytes out from ES:DI
        call    service
        push    cx
        push    si
        push    di
        xor     si, si
.next:  jcxz    .done
        cmp     word [tx_used], TX_SIZE
        jae     .done
        mov     al, [es:di]
        call    queue
        inc     di
        inc     si
        dec     cx
        jmp     .next
.done:  mov     ax, si
        pop     di
        pop     si
        pop     cx
        ret

f_info:                                 ; up to CX bytes of info to ES:DI
        push    cx
        push    si
        push    di
        mov     ax, RX_SIZE
        sub     ax, [rx_used]
        mov     [info_rx], ax
        mov     ax, TX_SIZE
        sub     ax, [tx_used]
        mov     [info_tx], ax
        cmp     cx, 19
        jbe     .count
        mov     cx, 19
.count: mov     ax, cx
        mov     si, info
        cld
        rep     movsb
        pop     di
        pop     si
        pop     cx
        ret

; Waits a little: for an interrupt once they are on, else a moment.
pause:
        cmp     byte [active], 0
        je      .spin
        hlt
.spin:  ret

; Moves what COM1 has at once: a byte in to the buffer, the next byte out
; when the transmitter has room. Called on every FOSSIL call, so the
; buffers move without interrupts too.
service:
        push    ax
        push    dx
        cli
        mov     dx, LSR
        in      al, dx
        test    al, 01h
        jz      .out
        mov     dx, RBR
        in      al, dx
        call    keep
        mov     dx, LSR
        in      al, dx
.out:   test    al, 20h
        jz      .done
        call    send
.done:  sti
        pop     dx
        pop     ax
        ret

; AL into the output buffer (room checked), sent at once when COM1 can.
queue:
        push    bx
        push    dx
        cli
        mov     bx, [tx_in]
        mov     [tx_buf + bx], al
        inc     bx
        and     bx, TX_SIZE - 1
        mov     [tx_in], bx
        inc     word [tx_used]
        mov     dx, LSR
        in      al, dx
        test    al, 20h
        jz      .done
        call    send
.done:  sti
        pop     dx
        pop     bx
        ret

; With interrupts off: the next byte of the output buffer to COM1, whose
; transmitter has room.
send:
        cmp     word [tx_used], 0
        je      .none
        push    ax
        push    bx
        push    dx
        mov     bx, [tx_out]
        mov     al, [tx_buf + bx]
        inc     bx
        and     bx, TX_SIZE - 1
        mov     [tx_out], bx
        dec     word [tx_used]
        mov     dx, RBR
        out     dx, al
        pop     dx
        pop     bx
        pop     ax
.none:  ret

; With interrupts off: AL into the input buffer; nothing comes in once the
; line is gone, so the UART's loopback is never read as keys.
keep:
        cmp     byte [lost], 0
        jne     .none
        cmp     word [rx_used], RX_SIZE
        jb      .room
        mov     byte [overrun], 1
.none:  ret
.room:  push    bx
        mov     bx, [rx_in]
        mov     [rx_buf + bx], al
        inc     bx
        and     bx, RX_SIZE - 1
        mov     [rx_in], bx
        inc     word [rx_used]
        pop     bx
        ret

; With interrupts off: AL the next byte of the input buffer, or carry set
; when there is none.
take:
        cmp     word [rx_used], 0
        jne     .some
        stc
        ret
.some:  push    bx
        mov     bx, [rx_out]
        mov     al, [rx_buf + bx]
        inc     bx
        and     bx, RX_SIZE - 1
        mov     [rx_out], bx
        dec     word [rx_used]
        pop     bx
        clc
        ret

irq4:
        push    ax
        push    cx
        push    dx
        push    ds
        push    cs
        pop     ds
        mov     cx, 16                  ; never more than that at once
.next:  mov     dx, IIR
        in      al, dx
        test    al, 01h
        jnz     .end
        and     al, 06h
        cmp     al, 04h
        je      .in
        cmp     al, 02h
        je      .out
        mov     dx, LSR                 ; the line's or the modem's status
        cmp     al, 06h
        je      .read
        mov     dx, MSR
.read:  in      al, dx
        jmp     .again
.in:    mov     dx, RBR
        in      al, dx
        call    keep
        jmp     .again
.out:   mov     dx, LSR
        in      al, dx
        test    al, 20h
        jz      .again
        call    send
.again: loop    .next
.end:   mov     al, 20h
        out     20h, al
        pop     ds
        pop     dx
        pop     cx
        pop     ax
        iret

; The timer tick: once the connection has come, DSR falling is the end of
; the call, and COM1 is held in loopback with its outputs low from then on
; (a door that writes MCR sees the carrier for one tick more at most).
tick:
        push    ax
        push    dx
        cmp     byte [cs:live], 0
        je      .chain
        cmp     byte [cs:lost], 0
        jne     .hold
        mov     dx, MSR
        in      al, dx
        test    al, 20h
        jnz     .chain
        mov     byte [cs:lost], 1
.hold:  mov     dx, MCR
        in      al, dx
        cmp     al, 10h
        je      .chain
        mov     al, 10h
        out     dx, al
.chain: pop     dx
        pop     ax
        jmp     far [cs:old1C]

resident:
rx_buf  equ     resident
tx_buf  equ     resident + RX_SIZE
resident_end equ tx_buf + TX_SIZE

; Everything from here is overwritten by the buffers once resident.
install:
        mov     dx, LCR
        mov     al, 80h                 ; the divisor: 1, 115200 baud
        out     dx, al
        mov     dx, RBR
        mov     al, 1
        out     dx, al
        mov     dx, IER
        xor     al, al
        out     dx, al
        mov     dx, LCR
        mov     al, 03h                 ; 8N1
        out     dx, al
        mov     dx, IER                 ; no interrupts until init
        xor     al, al
        out     dx, al
        mov     dx, IIR                 ; no FIFO
        out     dx, al
        mov     dx, MCR
        mov     al, 0Bh                 ; DTR, RTS, OUT2
        out     dx, al
        mov     ax, 40h
        mov     es, ax
        mov     di, [es:6Ch]
        mov     bp, 546                 ; ticks left, about 30 s
connecting:
        mov     dx, LSR
        in      al, dx
        test    al, 1                   ; the bridge's byte has come
        jz      not_yet
        mov     dx, RBR
        in      al, dx
        mov     byte [live], 1
        jmp     resident_now
not_yet:
        mov     ax, [es:6Ch]
        cmp     ax, di
        je      connecting
        mov     di, ax
        dec     bp
        jnz     connecting
resident_now:
        mov     [info + 6], cs
        mov     ax, 3514h
        int     21h
        mov     [old14], bx
        mov     [old14 + 2], es
        mov     ax, 351Ch
        int     21h
        mov     [old1C], bx
        mov     [old1C + 2], es
        mov     ax, 2514h
        mov     dx, int14
        int     21h
        mov     ax, 251Ch
        mov     dx, tick
        int     21h
        mov     ax, 3100h
        mov     dx, (resident_end - $$ + 100h + 15) >> 4
        int     21h
