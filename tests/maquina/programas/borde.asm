; El borde en el T de la escritura: cada cuadro, en una línea del borde de arriba, lo pone rojo
; con OUT (0xFE),A y azul con OUT (C),B, que empieza 11 T después. El dato del primero va en
; su T 10 y el del segundo en su T 11: rojo durante 12 T, 24 píxeles. Si el borde cambiara al
; empezar cada instrucción, serían 11 T.
        org 0
        jp inicio

        org 0x38                ; IM 1: sólo despierta al HALT
        ei
        ret

inicio: di
        ld sp,0
        im 1
        ei
cuadro: halt
        xor a                   ; negro hasta el rojo
        out (0xfe),a
        ld b,0                  ; dos esperas de 3.323 T y una de 2.309: por la línea 40
uno:    djnz uno
dos:    djnz dos
        ld b,178
tres:   djnz tres
        ld a,2
        ld b,1
        ld c,0xfe
        out (0xfe),a            ; rojo
        out (c),b               ; azul
        jr cuadro
        end
