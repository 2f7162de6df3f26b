; La contención: cuenta las vueltas de un bucle entre dos interrupciones, primero con el bucle
; en su sitio (por debajo de 0x4000: sin contender) y después con una copia en 0x6000 (memoria
; contenida), y escribe las dos cuentas en hexadecimal por el puerto de consola 1. Acaba con
; DI y HALT.
        org 0
        jp inicio

        org 0x38                ; IM 1: apunta que llegó la interrupción
        push af
        ld a,1
        ld (llego),a
        pop af
        ei
        ret

inicio: di
        ld sp,0
        ld hl,bucle             ; la copia del bucle en 0x6000
        ld de,0x6000
        ld bc,finbucle-bucle
        ldir
        im 1
        ld hl,bucle
        call cuenta
        ld hl,0x6000
        call cuenta
        di
        halt

; Las vueltas de un cuadro del bucle de HL, escritas como cuatro cifras y un blanco.
cuenta: ld (salto+1),hl
        ei
        halt                    ; el principio de un cuadro
        xor a
        ld (llego),a
        ld de,0
salto:  jp 0                    ; al bucle, que vuelve a «contado»
contado: di
        ld a,d
        call cifras
        ld a,e
        jp hex

; El bucle, que se copia: 35 T por vuelta. El salto de vuelta es relativo (vale también en la
; copia) y el de salida, absoluto.
bucle:  inc de                  ; 6
        ld a,(llego)            ; 13
        or a                    ; 4
        jr z,bucle              ; 12
        jp contado
finbucle:

        include "hex.asm"

llego:  db 0
        end
