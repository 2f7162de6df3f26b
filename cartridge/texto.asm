; Textos en pantalla con la fuente del juego: letras sueltas, textos con códigos de control
; (posición, color, doble altura), textos centrados y números.

; Imprime: HL = texto. Códigos: TX_FIN acaba; TX_EN fila columna; TX_COLOR atributo;
; TX_DOBLE atributo-de-abajo (letras de dos filas); TX_SENCILLA. Lo demás son letras.
Imprime:
        ld a,(hl)
        inc hl
        or a
        ret z
        cp TX_EN
        jr nz,_color
        ld a,(hl)
        ld (posfila),a
        inc hl
        ld a,(hl)
        ld (poscol),a
        inc hl
        jr Imprime
_color: cp TX_COLOR
        jr nz,_doble
        ld a,(hl)
        ld (atrtexto),a
        inc hl
        jr Imprime
_doble: cp TX_DOBLE
        jr nz,_sencilla
        ld a,(hl)
        ld (atrdoble),a
        inc hl
        ld a,1
        ld (doble),a
        jr Imprime
_sencilla:
        cp TX_SENCILLA
        jr nz,_letra
        xor a
        ld (doble),a
        jr Imprime
_letra: push hl
        call ImprimeCaracter
        pop hl
        jr Imprime

; ImprimeEn: B = fila, C = columna, A = atributo, HL = texto.
ImprimeEn:
        ld (atrtexto),a
        ld a,b
        ld (posfila),a
        ld a,c
        ld (poscol),a
        jr Imprime

; ImprimeCaracter: A = código, en (posfila, poscol) con atrtexto; avanza una columna.
; Fuera de la pantalla no pinta nada. Cambia AF, BC, DE y HL.
ImprimeCaracter:
        ld c,a
        ld a,(poscol)
        cp 32
        ret nc
        ld a,(posfila)
        cp 24
        ret nc
        ld a,c
        cp 32
        jr c,_mal
        cp ULTIMO_CARACTER + 1
        jr c,_bien
_mal:   ld a,'?'
_bien:  sub 32
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        ld de,Fuente
        add hl,de
        ex de,hl                ; DE = la letra
        ld a,(posfila)
        ld l,a
        ld a,(poscol)
        ld h,a
        push hl
        call DireccionCelda
        ld a,(doble)
        or a
        jr nz,_alta
        rept 7
        ld a,(de)
        ld (hl),a
        inc de
        inc h
        endm
        ld a,(de)
        ld (hl),a
        pop af                  ; el atributo sale de la misma dirección: 0x5800 +
        ld a,h                  ; (tercio × 256) + el byte bajo de la celda
        rrca
        rrca
        rrca
        and 3
        or HIGH ATRIBUTOS
        ld h,a
        ld a,(atrtexto)
        ld (hl),a
        jr _avanza
_alta:  call _mitad             ; filas 0-3 de la letra en la celda de arriba
        pop hl
        ld a,l
        cp 23
        jr nc,_avanza           ; en la última fila no cabe la mitad de abajo
        push hl
        inc l
        call DireccionCelda
        call _mitad             ; filas 4-7 en la de abajo
        pop hl
        call DireccionAtributo
        ld a,(atrtexto)
        ld (hl),a
        ld bc,32
        add hl,bc
        ld a,(atrdoble)
        ld (hl),a
_avanza:
        ld hl,poscol
        inc (hl)
        ret
_mitad: ld b,4
_dos:   ld a,(de)
        ld (hl),a
        inc h
        ld (hl),a
        inc h
        inc de
        djnz _dos
        ret

; LargoTexto: HL = texto sin códigos -> B = número de letras.
LargoTexto:
        push hl
        ld b,0
_cuenta:
        ld a,(hl)
        or a
        jr z,_fin
        inc hl
        inc b
        jr _cuenta
_fin:   pop hl
        ret

; ImprimeCentrado: HL = texto sin códigos, B = fila, A = atributo. En doble altura si
; doble está puesto.
ImprimeCentrado:
        ld (atrtexto),a
        ld a,b
        ld (posfila),a
        call LargoTexto
        ld a,32
        sub b
        jr nc,_cabe
        xor a
_cabe:  srl a
        ld (poscol),a
        jp Imprime

; ImprimeLetrero: HL = texto sin códigos, B = fila: centrado y en doble altura, amarillo
; arriba y rojo abajo (el letrero grande de las escenas).
ImprimeLetrero:
        ld a,1
        ld (doble),a
        ld a,BRILLO | C_ROJO
        ld (atrdoble),a
        ld a,BRILLO | C_AMARILLO
        call ImprimeCentrado
        xor a
        ld (doble),a
        ret

; ImprimeBCD: HL = tres bytes BCD (la cifra más alta primero): seis cifras.
ImprimeBCD:
        ld b,3
_byte:  ld a,(hl)
        rrca
        rrca
        rrca
        rrca
        call _cifra
        ld a,(hl)
        call _cifra
        inc hl
        djnz _byte
        ret
_cifra: and 15
        add a,'0'
        push hl
        push bc
        call ImprimeCaracter
        pop bc
        pop hl
        ret

; ImprimeNumero: A = 0..99, sin ceros a la izquierda.
ImprimeNumero:
        ld c,0
_decenas:
        cp 10
        jr c,_unidades
        sub 10
        inc c
        jr _decenas
_unidades:
        push af
        ld a,c
        or a
        jr z,_sola
        add a,'0'
        call ImprimeCaracter
_sola:  pop af
        add a,'0'
        jp ImprimeCaracter
