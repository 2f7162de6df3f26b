; Graba en cinta un bloque de datos de ocho bytes con la rutina de la ROM (SA-BYTES), sin
; cabecera, y se queda dando vueltas: la prueba de la página busca la cinta grabada.
        org 32768
inicio: ld ix,datos
        ld de,8
        ld a,255
        call 1218
bucle:  jr bucle
datos:  db "Velmora!"
        end inicio
