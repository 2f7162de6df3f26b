; Un cargador propio para un bloque turbo: guía de 1600 T, sincronía de 400 y 450, bits de
; 2 x 500 (cero) y 2 x 1000 (uno), sin marca ni suma. Carga kLargo bytes en kDestino y salta
; allí; si algo falla tras la guía escribe «ERROR» por el puerto 1 y se para.
kDestino equ 0A000h
kLargo   equ 40

        org 32768
inicio: di
        ld ix,kDestino
        ld de,kLargo
        in a,(0FEh)
        and 40h
        ld c,a                  ; C: el nivel de ahora, en el bit 6
guia:   ld h,0                  ; pulsos de guía buenos seguidos
guia1:  ld b,0
        call flanco
        jr nc,guia              ; silencio: se sigue esperando la guía
        ld a,b
        cp 28
        jr c,guia
        cp 46
        jr nc,guia
        inc h
        jr nz,guia1             ; 256 pulsos de guía seguidos
sincro: ld b,0                  ; más guía hasta un pulso corto
        call flanco
        jr nc,error
        ld a,b
        cp 16
        jr nc,sincro
        ld b,0                  ; la segunda mitad de la sincronía
        call flanco
        jr nc,error
octeto: ld l,1                  ; el 1 sale por el acarreo tras ocho bits
unbit:  ld b,0
        call flanco
        jr nc,error
        call flanco
        jr nc,error
        ld a,b
        cp 32                   ; acarreo: un cero
        ccf
        rl l
        jr nc,unbit
        ld (ix+0),l
        inc ix
        dec de
        ld a,d
        or e
        jr nz,octeto
        jp kDestino

; Espera el siguiente flanco contando en B vueltas de 43 T. Sale con acarreo si lo hubo y
; sin él si B dio la vuelta antes.
flanco: or a
vuelta: inc b
        ret z
        in a,(0FEh)
        xor c
        and 40h
        jr z,vuelta
        ld a,c
        xor 40h
        ld c,a
        scf
        ret

error:  ld hl,texto
escribe: ld a,(hl)
        or a
        jr z,para
        out (1),a
        inc hl
        jr escribe
para:   di
        halt
texto:  db "ERROR",0
        end inicio
