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

; DibujaMarcador: el marcador entero, todo de una vez.
DibujaMarcador:
        ld b,FILAMARCADOR
        ld c,4
        xor a
        call BorraFilas
        ld hl,TxtMarcador
        call Imprime
        xor a
        ld (mensaje),a
        ld h,a
        ld l,a
        ld (escribiendo),hl
        dec a
        ld (aceitepintado),a
        ld a,(cambios)          ; un aviso pedido antes de entrar se queda
        and CM_AVISO
        or CM_TODO
        ld (cambios),a
        ld (recordcambiado),a
; TerminaMarcador: pinta, sin esperar, todo lo que le quede al marcador.
TerminaMarcador:
        call ActualizaParte
        ld a,(cambios)
        ld hl,(escribiendo)
        or h
        or l
        jr nz,TerminaMarcador
        ret

; ActualizaMarcador: lleva la cuenta de los avisos y repinta una de las partes que hayan
; cambiado (una por cuadro, para que ningún cuadro cargue con todas; los textos, a cuatro
; letras por cuadro, como a máquina).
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
        jr z,ActualizaParte
        dec (hl)
        jr nz,ActualizaParte
        ld hl,cambios
        set 5,(hl)              ; CM_NOMBRE: se acabó el aviso
ActualizaParte:
        ld hl,cambios
        ld a,(hl)
        bit 6,a                 ; CM_AVISO
        jr z,_escribe
        res 6,(hl)
        jp PintaAviso
_escribe:
        ld hl,(escribiendo)
        ld a,h
        or l
        jp nz,Escribe
        ld hl,cambios
        ld a,(hl)
        or a
        ret z
        bit 5,a
        jr z,_puntos
        res 5,(hl)
        jp PintaNombre
_puntos:
        bit 0,a
        jr z,_aceite
        res 0,(hl)
        jp PintaPuntos
_aceite:
        bit 1,a
        jr z,_vidas
        res 1,(hl)
        jp PintaAceite
_vidas: bit 2,a
        jr z,_llamas
        res 2,(hl)
        jp PintaVidas
_llamas:
        bit 3,a
        jr z,_record
        res 3,(hl)
        jp PintaLlamas
_record:
        bit 7,a
        jr z,_llaves
        res 7,(hl)
        jp PintaRecord
_llaves:
        res 4,(hl)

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

; PintaNombre: la franja con el nombre de la sala entre dos adornos, bajo una línea de puntos
; (o nada si hay un aviso en curso). El nombre se escribe luego, letra a letra.
PintaNombre:
        ld a,(mensaje)
        or a
        ret nz
        ld a,ATR_FRANJA
        call Franja
        ld hl,(nombresala)
        call LargoTexto
        ld a,32
        sub b
        srl a                   ; columna del nombre
        ld c,a
        sub 2
        ld (poscol),a
        ld a,FILAMARCADOR
        ld (posfila),a
        ld a,ATR_FRANJA
        ld (atrtexto),a
        push bc
        ld a,ICONO_ADORNO
        call ImprimeCaracter
        pop bc
        ld a,c
        add a,b
        inc a
        ld (poscol),a
        push bc
        ld a,ICONO_ADORNO
        call ImprimeCaracter
        pop bc
        ld hl,(nombresala)
        ld a,ATR_FRANJA
        jr EmpiezaAEscribir

; AvisaDeLista: HL = lista de punteros a textos, A = cuál: avisa con ése.
AvisaDeLista:
        add a,a
        ld e,a
        ld d,0
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
; Avisa: HL = texto: lo muestra unos segundos en la franja del nombre (en cuanto le toque
; al marcador).
Avisa:  ld (avisopendiente),hl
        ld hl,cambios
        set 6,(hl)              ; CM_AVISO
        ret

; AvisaYa: HL = texto: el aviso, pintado ahora mismo.
AvisaYa:
        call Avisa
        jp TerminaMarcador

; PintaAviso: la franja del aviso; el texto se escribe luego, letra a letra.
PintaAviso:
        ld a,ATR_AVISO
        call Franja
        ld a,CUADROSAVISO
        ld (mensaje),a
        ld hl,(avisopendiente)
        call LargoTexto
        ld a,32
        sub b
        srl a
        ld c,a
        ld a,ATR_AVISO
; EmpiezaAEscribir: HL = texto, C = columna, A = atributo, en la fila del nombre.
EmpiezaAEscribir:
        ld (escribiendo),hl
        ld (escribeatr),a
        ld a,c
        ld (escribecol),a
        ret

; Escribe: HL = lo que falta del texto en curso: cuatro letras más.
Escribe:
        ld a,(escribeatr)
        ld (atrtexto),a
        ld a,FILAMARCADOR
        ld (posfila),a
        ld a,(escribecol)
        ld (poscol),a
        ld b,4
_letra: ld a,(hl)
        or a
        jr z,_acabado
        push bc
        push hl
        call ImprimeCaracter
        pop hl
        pop bc
        inc hl
        djnz _letra
        ld (escribiendo),hl
        ld a,(poscol)
        ld (escribecol),a
        ret
_acabado:
        ld hl,0
        ld (escribiendo),hl
        ret

; Franja: la fila del nombre, vacía, con el atributo A y la línea de puntos de arriba.
Franja: ld l,FILAMARCADOR
        ld h,0
        push af
        call DireccionAtributo
        pop af
        ld b,32
_atr:   ld (hl),a
        inc l
        djnz _atr
        ld l,FILAMARCADOR
        ld h,0
        call DireccionCelda
        ld a,0x55
        call _linea
        xor a
        ld c,7
_vacia: inc h
        call _linea
        dec c
        jr nz,_vacia
        ret
_linea: ld l,(FILAMARCADOR & 7) << 5   ; la primera columna de la fila
        rept 32
        ld (hl),a
        inc l
        endm
        ret

; PintaPuntos: los puntos; si el récord ha cambiado, lo deja para el cuadro siguiente.
PintaPuntos:
        ld hl,puntos
        ld c,8
        call CifrasEn
        ld hl,recordcambiado
        ld a,(hl)
        or a
        ret z
        ld (hl),0
        ld hl,cambios
        set 7,(hl)              ; CM_RECORD
        ret
; PintaRecord: el récord.
PintaRecord:
        ld hl,record
        ld c,24
CifrasEn:               ; HL = tres bytes BCD, C = columna de la fila 21
        ld a,ATR_CIFRAS
        ld (atrtexto),a
        ld a,21
        ld (posfila),a
        ld a,c
        ld (poscol),a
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
; Sólo repinta las celdas entre lo que había pintado y lo que hay ahora.
PintaAceite:
        ld a,(aceitepintado)
        ld c,a
        ld a,(aceite)
        ld (aceitepintado),a
        inc c
        jr z,_entera            ; no había nada pintado
        dec c
        ld b,a
        cp c
        jr c,_menor
        ld a,c
        ld c,b
        ld b,a                  ; B = el menor, C = el mayor
_menor: ld a,b
        rrca
        rrca
        rrca
        and 31
        cp CELDASBARRA
        jr c,_primera
        ld a,CELDASBARRA - 1    ; con la barra llena el menor cae más allá de la última
_primera:
        ld e,a                  ; primera celda
        ld a,c
        rrca
        rrca
        rrca
        and 31
        cp CELDASBARRA
        jr c,_ultima
        ld a,CELDASBARRA - 1
_ultima:
        sub e
        inc a
        ld b,a                  ; celdas
        jr _pinta
_entera:
        ld e,0
        ld b,CELDASBARRA
_pinta: ld a,COLUMNABARRA
        add a,e
        ld h,a
        ld l,22
        push bc
        push de
        call DireccionCelda
        pop de
        pop bc
        ld a,e                  ; aceite que cae en la primera celda
        add a,a
        add a,a
        add a,a
        ld d,a
        ld a,(aceite)
        sub d
        jr nc,_queda
        xor a
_queda: ld c,a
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
