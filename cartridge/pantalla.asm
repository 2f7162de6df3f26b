; Pantalla: borrar, rellenar atributos, descomprimir dibujos y pasar el fondo a la pantalla
; sin que se vea a medio hacer (primero todo negro, luego el dibujo y por último los colores,
; justo después de una interrupción).

; BorraPantalla: la pantalla en blanco, con todos los atributos a A.
BorraPantalla:
        push af
        xor a
        call RellenaAtributos
        ld hl,PANTALLA
        ld de,PANTALLA + 1
        ld bc,6143
        ld (hl),0
        ldir
        pop af
; RellenaAtributos: los 768 atributos a A.
RellenaAtributos:
        ld hl,ATRIBUTOS
        ld bc,768
; Rellena: BC bytes desde HL con A (BC > 0).
Rellena:
        ld (hl),a
        dec bc
        ld a,b
        or c
        ret z
        ld d,h
        ld e,l
        inc de
        ldir
        ret

; BorraFilas: borra las filas de caracteres B..B+C-1 (dibujo) y les pone el atributo A.
BorraFilas:
        push bc
        push af
_fila:  push bc
        ld l,b
        ld h,0
        call DireccionCelda
        ld c,8
_linea: push hl
        ld b,32
        xor a
_byte:  ld (hl),a
        inc l
        djnz _byte
        pop hl
        inc h
        dec c
        jr nz,_linea
        pop bc
        inc b
        dec c
        jr nz,_fila
        pop af
        pop bc
; AtributosFilas: las filas B..B+C-1 con el atributo A.
AtributosFilas:
        push af
        ld l,c
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        push hl                 ; filas × 32 bytes
        ld l,b
        ld h,0
        call DireccionAtributo  ; la primera fila
        pop bc
        pop af
        jr Rellena

; DireccionAtributo: L = fila, H = columna -> HL = dirección de su atributo. Cambia A.
DireccionAtributo:
        ld a,h
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        or l
        ld l,a
        ld a,h
        add a,HIGH ATRIBUTOS
        ld h,a
        ret

; Descomprime: HL = datos comprimidos, DE = destino. Cada bloque empieza con un byte n:
; de 1 a 127, n bytes tal cual; de 128 a 255, el byte siguiente (n - 126) veces; 0 acaba.
Descomprime:
        ld a,(hl)
        inc hl
        or a
        ret z
        jp m,_repite
        ld c,a
        ld b,0
        ldir
        jr Descomprime
_repite:
        and 0x7F
        add a,2
        ld b,a
        ld a,(hl)
        inc hl
_byte:  ld (de),a
        inc de
        djnz _byte
        jr Descomprime

; MuestraFondoEntero: pasa a la pantalla los 6912 bytes del fondo (una imagen completa).
MuestraFondoEntero:
        xor a
        call RellenaAtributos
        ld hl,FONDO
        ld de,PANTALLA
        ld bc,6144
        ldir
        halt
        ld hl,FONDOATR
        ld de,ATRIBUTOS
        ld bc,768
        ldir
        ret

; MuestraZonaDeJuego: pasa a la pantalla las 20 filas de la zona de juego desde el fondo.
MuestraZonaDeJuego:
        ld hl,ATRIBUTOS
        ld bc,FILASJUEGO * 32
        xor a
        call Rellena
        ld hl,FONDO
        ld de,PANTALLA
        ld bc,0x1000            ; los dos primeros tercios: filas 0 a 15
        ldir
        ld hl,FONDO + 0x1000
        ld de,PANTALLA + 0x1000
        ld a,8                  ; filas 16 a 19: 128 bytes de cada línea del último tercio
_linea: push hl
        push de
        ld bc,128
        ldir
        pop de
        pop hl
        inc h
        inc d
        dec a
        jr nz,_linea
        halt
        ld hl,FONDOATR
        ld de,ATRIBUTOS
        ld bc,FILASJUEGO * 32
        ldir
        ret

; ApagaZonaDeJuego: oscurece la zona de juego en tres pasos (la linterna se apaga): sin
; brillo, sólo lo azul, negro.
ApagaZonaDeJuego:
        ld c,0x3F
        call _paso
        ld c,0x09
        call _paso
        ld c,0
_paso:  ld hl,ATRIBUTOS
        ld de,FILASJUEGO * 32
_celda: ld a,(hl)
        and c
        ld (hl),a
        inc hl
        dec de
        ld a,d
        or e
        jr nz,_celda
        ld b,8
        jp EsperaCuadros
