; Por el puerto de consola 1: cifras, A en dos cifras hexadecimales; hex, lo mismo y un blanco.
hex:    call cifras
        ld a,' '
        out (1),a
        ret
cifras: push af
        rrca
        rrca
        rrca
        rrca
        call cifra
        pop af
cifra:  and 0x0F
        add a,'0'
        cp '9'+1
        jr c,sale
        add a,'A'-'9'-1
sale:   out (1),a
        ret
