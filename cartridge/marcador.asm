; El marcador, en las cuatro filas de abajo:
;   20  el nombre de la sala en una franja (o un aviso que dura unos segundos)
;   21  PUNTOS 000000       RÉCORD 000000
;   22  los faroles de las vidas, ACEITE y su barra
;   23  LLAMAS con sus siete copas, y las llaves que lleva
; Sólo se repintan las partes que cambian (bits CM_* de cambios).

ATR_FRANJA      equ BRILLO | C_AMARILLO
ATR_AVISO       equ BRILLO | C_ROJO * 8 | C_BLANCO
ATR_ETIQUETA    equ BRILLO | C_CIAN
ATR_CIFRAS      equ BRILLO | C_BLANCO
ATR_FAROL       equ BRILLO | C_AMARILLO
ATR_COPA        equ C_BLANCO
COLUMNABARRA    equ 16
CELDASBARRA     equ 14
CUADROSAVISO    equ 90

; DibujaMarcador: el marcador entero.
DibujaMarcador:
        ld b,FILAMARCADOR
        ld c,4
        xor a
        call BorraFilas
        ld hl,TxtMarcador
        call Imprime
        xor a
        ld (mensaje),a
        ld a,CM_TODO
        ld (cambios),a
; ActualizaMarcador: repinta lo que haya cambiado y lleva la cuenta de los avisos.
ActualizaMarcador:
        ld hl,aviso
        ld a,(hl)
        or a
        jr z,_mensaje
        dec (hl)
_mensaje:
        ld hl,mensaje
        ld a,(hl)
        or a
        jr z,_partes
        dec (hl)
        jr nz,_partes
        ld hl,cambios
        set 5,(hl)              ; CM_NOMBRE: se acabó el aviso
_partes:
        ld a,(cambios)
        or a
        ret z
        ld (cambiosahora),a
        xor a
        ld (cambios),a
        ld a,(cambiosahora)
        and CM_NOMBRE
        call nz,PintaNombre
        ld a,(cambiosahora)
        and CM_PUNTOS
        call nz,PintaPuntos
        ld a,(cambiosahora)
        and CM_VIDAS
        call nz,PintaVidas
        ld a,(cambiosahora)
        and CM_ACEITE
        call nz,PintaAceite
        ld a,(cambiosahora)
        and CM_LLAMAS
        call nz,PintaLlamas
        ld a,(cambiosahora)
        and CM_LLAVES
        ret z
; PintaLlaves: una llave de su color por cada una que lleva.
PintaLlaves:
        ld a,23
        ld (posfila),a
        ld a,24
        ld (poscol),a
        ld b,0
_llave: push bc
        ld a,b
        call MascaraBit
        ld hl,llaves
        and (hl)
        ld a,' '
        jr z,_pinta
        ld a,b
        ld e,a
        ld d,0
        ld hl,ColoresLlave
        add hl,de
        ld a,(hl)
        ld (atrtexto),a
        ld a,ICONO_LLAVE
_pinta: call ImprimeCaracter
        ld hl,poscol
        inc (hl)
        pop bc
        inc b
        ld a,b
        cp 4
        jr nz,_llave
        ret

ColoresLlave:
        db BRILLO | C_ROJO, BRILLO | C_AZUL, BRILLO | C_VERDE, BRILLO | C_AMARILLO

; PintaNombre: el nombre de la sala entre dos adornos, bajo una línea de puntos (o nada si
; hay un aviso en curso).
PintaNombre:
        ld a,(mensaje)
        or a
        ret nz
        ld a,ATR_FRANJA
        call Franja
        ld hl,(nombresala)
        ld b,FILAMARCADOR
        ld a,ATR_FRANJA
        call ImprimeCentrado
        ld hl,(nombresala)
        call LargoTexto
        ld a,(poscol)
        inc a
        ld (poscol),a
        push bc
        ld a,ICONO_ADORNO
        call ImprimeCaracter
        pop bc
        ld a,(poscol)
        sub b
        sub 4
        ret c
        ld (poscol),a
        ld a,ICONO_ADORNO
        jp ImprimeCaracter

; Avisa: HL = texto: lo muestra unos segundos en la franja del nombre.
Avisa:  push hl
        ld a,ATR_AVISO
        call Franja
        pop hl
        ld b,FILAMARCADOR
        ld a,ATR_AVISO
        call ImprimeCentrado
        ld a,CUADROSAVISO
        ld (mensaje),a
        ret

; Franja: la fila del nombre, vacía, con el atributo A y la línea de puntos de arriba.
Franja: ld b,FILAMARCADOR
        ld c,1
        call BorraFilas
        ld l,FILAMARCADOR
        ld h,0
        call DireccionCelda
        ld b,32
_punto: ld (hl),0x55
        inc l
        djnz _punto
        ret

PintaPuntos:
        ld a,ATR_CIFRAS
        ld (atrtexto),a
        ld a,21
        ld (posfila),a
        ld a,8
        ld (poscol),a
        ld hl,puntos
        call ImprimeBCD
        ld a,24
        ld (poscol),a
        ld hl,record
        jp ImprimeBCD

PintaVidas:
        ld a,ATR_FAROL
        ld (atrtexto),a
        ld a,22
        ld (posfila),a
        ld a,1
        ld (poscol),a
        ld b,0
_vida:  push bc
        ld a,(vidas)
        ld c,a
        ld a,b
        cp c                    ; acarreo si b < vidas
        ld a,ICONO_FAROL
        jr c,_pinta
        ld a,' '
_pinta: call ImprimeCaracter
        pop bc
        inc b
        ld a,b
        cp VIDASMAXIMAS
        jr nz,_vida
        ret

; PintaAceite: la barra: cada celda, ocho puntos de aceite; parpadea en rojo si queda poco.
PintaAceite:
        ld l,22
        ld h,COLUMNABARRA
        call DireccionCelda
        ld a,(aceite)
        ld c,a
        ld b,CELDASBARRA
_celda: ld a,c
        cp 8
        jr c,_parte
        ld a,8
_parte: push hl
        push bc
        ld e,a
        ld d,0
        ld hl,Relleno
        add hl,de
        ld a,(hl)
        pop bc
        pop hl
        push hl
        ld (hl),0xFF            ; el tubo: línea de arriba y de abajo, el aceite en medio
        inc h
        ld e,6
_linea: ld (hl),a
        inc h
        dec e
        jr nz,_linea
        ld (hl),0xFF
        pop hl
        inc l
        ld a,c
        sub 8
        jr nc,_resto
        xor a
_resto: ld c,a
        djnz _celda
        ld a,(aceite)
        cp 24
        ld a,BRILLO | C_AMARILLO
        jr nc,_color
        ld a,BRILLO | PARPADEO | C_ROJO
_color: ld hl,22 * 32 + COLUMNABARRA + ATRIBUTOS
        ld b,CELDASBARRA
_atr:   ld (hl),a
        inc hl
        djnz _atr
        ret

Relleno:
        db 0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF

; PintaLlamas: siete copas; las de las llamas ya recogidas, encendidas.
PintaLlamas:
        ld a,23
        ld (posfila),a
        ld a,8
        ld (poscol),a
        ld b,0
_llama: push bc
        ld a,(llamas)
        ld c,a
        ld a,b
        cp c                    ; acarreo si b < llamas
        ld a,ATR_FAROL
        ld d,ICONO_LLAMA
        jr c,_pinta
        ld a,ATR_COPA
        ld d,ICONO_COPA
_pinta: ld (atrtexto),a
        ld a,d
        call ImprimeCaracter
        ld hl,poscol
        inc (hl)
        pop bc
        inc b
        ld a,b
        cp LLAMASTOTALES
        jr nz,_llama
        ret
