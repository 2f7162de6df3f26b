; Los puertos vistos por un programa: escribe por el puerto de consola 1 lo que lee, en
; hexadecimal y separado por blancos, y acaba con DI y HALT.
;   1. 0xFE tras OUT (0xFE),7 (EAR a 0) y tras OUT (0xFE),0x17 (EAR a 1), sin teclas
;   2. 0xFC, un puerto par: en el 48K también es la ULA
;   3. 0x1F, la Kempston sin mando
;   4. 0xFF en el borde de arriba: en el 48K, el bus flotante (nadie lee la pantalla)
; Después, OUT (0xFC) pone el borde rojo: en el 48K, porque la ULA oye todo puerto par.
        org 0
        di
        ld sp,0
        in a,(0xFF)             ; al empezar, en el borde de arriba
        ld (flotante),a
        ld a,7
        out (0xFE),a
        ld a,0x7F
        in a,(0xFE)
        call hex
        ld a,0x17
        out (0xFE),a
        ld a,0x7F
        in a,(0xFE)
        call hex
        ld a,0x7F
        in a,(0xFC)
        call hex
        xor a
        in a,(0x1F)
        call hex
        ld a,(flotante)
        call hex
        ld a,2
        out (0xFC),a
        di
        halt

        include "hex.asm"

flotante: db 0
        end
