; 0xF4C0: el arranque. La portada ya está en la pantalla (viene en la imagen); mientras se
; preparan las tablas y las figuras, se ve desde el primer cuadro.

Arranque:
        ld sp,PILA
        xor a
        out (0xfe),a            ; borde negro y altavoz en reposo
        ld (nivelaltavoz),a
        call PreparaBaldosas
        call PreparaFiguras
        call ActivaInterrupciones
        jp Titulo
