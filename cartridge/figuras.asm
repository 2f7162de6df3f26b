; Figuras móviles: se desplazan en su hueco (ocho copias de cada una, una por posición dentro
; del byte): las de Lía al arrancar, las de los guardianes al entrar en una sala que los tiene, se pintan con máscara sobre la pantalla y se borran copiando su rectángulo del
; fondo (composicion.asm decide cuáles). Cada figura da su color a las celdas de suelo que
; pisa; el resto de celdas conserva el suyo.
; Cada copia: 16 filas de (máscara, dibujo) × 3 bytes = 96 bytes; 8 copias, 768 por figura.

; PreparaFiguras: las de Lía en sus huecos (0 a FIGURASLIA - 1); ningún guardián cargado.
PreparaFiguras:
        ld c,0
_lia:   push bc
        ld a,c
        ld b,c
        call CargaFigura
        pop bc
        inc c
        ld a,c
        cp FIGURASLIA
        jr nz,_lia
        xor a
        ld hl,clasescargadas
        ld bc,PARESGUARDIAN
        jp Rellena

; HuecoDeClase: A = clase de guardián (1 a CLASES) -> A = el primero de sus dos huecos. Si la
; clase no está cargada, la carga en un par que no use la sala (paresusados) y lo marca.
HuecoDeClase:
        ld c,a
        ld hl,clasescargadas
        ld b,0
_busca: ld a,(hl)
        cp c
        jr z,_marca
        inc hl
        inc b
        ld a,b
        cp PARESGUARDIAN
        jr nz,_busca
        ld hl,clasescargadas    ; no está: al primer par libre (siempre hay: cuatro guardianes)
        ld b,0
_libre: ld a,b
        call MascaraBit
        ld e,a
        ld a,(paresusados)
        and e
        jr z,_carga
        inc hl
        inc b
        jr _libre
_carga: ld (hl),c
        push bc
        ld a,c                  ; figuras 2 × clase + FIGURASLIA - 2 y la siguiente
        add a,a
        add a,FIGURASLIA - 2
        ld e,a
        ld a,b
        add a,a
        add a,FIGURASLIA
        ld b,a
        ld a,e
        push af
        push bc
        call CargaFigura
        pop bc
        pop af
        inc a
        inc b
        call CargaFigura
        pop bc
_marca: ld a,b
        call MascaraBit
        ld hl,paresusados
        or (hl)
        ld (hl),a
        ld a,b
        add a,a
        add a,FIGURASLIA
        ret

; MarcaCargadas: HL = lista de guardianes de una sala: marca en paresusados los pares que ya
; tienen cargada alguna de sus clases (así no se pisan al cargar las que faltan).
MarcaCargadas:
        xor a
        ld (paresusados),a
        ld b,(hl)
        inc hl
        ld a,b
        or a
        ret z
_guardian:
        ld c,(hl)
        push hl
        ld hl,clasescargadas
        ld e,1
_par:   ld a,(hl)
        cp c
        jr nz,_otro
        ld a,(paresusados)
        or e
        ld (paresusados),a
_otro:  inc hl
        sla e
        bit PARESGUARDIAN,e
        jr z,_par
        pop hl
        ld de,7
        add hl,de
        djnz _guardian
        ret

; CargaFigura: A = figura de SpritesFuente, B = hueco: sus ocho copias desplazadas en
; FIGURASDESPLAZADAS + 768 × hueco y sus filas útiles en FilasHuecos. Conserva IX e IY
; (IniciaGuardianes carga figuras con IX en el guardián que está preparando).
CargaFigura:
        push ix
        push iy
        call _carga
        pop iy
        pop ix
        ret
_carga: push af
        ld l,a                  ; las filas
        ld h,0
        add hl,hl
        ld de,FilasFiguras
        add hl,de
        ex de,hl
        ld l,b
        ld h,0
        add hl,hl
        push bc
        ld bc,FilasHuecos
        add hl,bc
        ex de,hl
        ldi
        ldi
        pop bc
        pop af
        ld l,a                  ; el dibujo: 64 bytes por figura
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        ld de,SpritesFuente
        add hl,de
        push hl
        pop ix                  ; 16 filas de dibujo (2 bytes) y 16 de máscara
        ld a,b
        add a,a
        add a,b
        add a,HIGH FIGURASDESPLAZADAS
        ld h,a
        ld l,LOW FIGURASDESPLAZADAS
        push hl
        pop iy
        ld c,0                  ; desplazamiento
_copia: push ix
        ld b,16
_fila:  push bc
        ld d,(ix + 0)
        ld e,(ix + 1)
        xor a
        call _desplaza
        ld (iy + 1),d
        ld (iy + 3),e
        ld (iy + 5),a
        ld a,(ix + 32)          ; la máscara se desplaza invertida: entran unos
        cpl
        ld d,a
        ld a,(ix + 33)
        cpl
        ld e,a
        xor a
        call _desplaza
        cpl
        ld (iy + 4),a
        ld a,d
        cpl
        ld (iy + 0),a
        ld a,e
        cpl
        ld (iy + 2),a
        ld de,6
        add iy,de
        inc ix
        inc ix
        pop bc
        djnz _fila
        pop ix
        inc c
        ld a,c
        cp 8
        jr nz,_copia
        ret
; D E A desplazados C puntos a la derecha.
_desplaza:
        ld b,c
        inc b
        jr _cuenta
_otro:  srl d
        rr e
        rra
_cuenta:
        djnz _otro
        ret

; DireccionFigura: A = hueco, C = x -> HL = su copia para esa x. Cambia AF y DE.
DireccionFigura:
        ld l,a
        add a,a
        add a,l                 ; 768 bytes = 3 × 256 por figura
        add a,HIGH FIGURASDESPLAZADAS
        ld h,a
        ld a,c
        and 7
        add a,a
        ld e,a
        ld d,0
        push hl
        ld hl,Desplaza96
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        pop hl
        ld l,LOW FIGURASDESPLAZADAS
        add hl,de
        ret

Desplaza96:
        dw 0, 96, 192, 288, 384, 480, 576, 672

; DireccionLineaX: B = y, C = x -> HL = dirección del byte de ese punto. Cambia AF y DE.
DireccionLineaX:
        ld l,b
        ld h,0
        add hl,hl
        ld de,TablaLineas
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld a,c
        rrca
        rrca
        rrca
        and 31
        or l
        ld l,a
        ret

; PintaFigura: HL = copia desplazada, DE = pantalla de su primera fila, B = filas (3 bytes).
PintaFigura:
_fila:  ld a,(de)
        and (hl)
        inc hl
        or (hl)
        inc hl
        ld (de),a
        inc e
        ld a,(de)
        and (hl)
        inc hl
        or (hl)
        inc hl
        ld (de),a
        inc e
        ld a,(de)
        and (hl)
        inc hl
        or (hl)
        inc hl
        ld (de),a
        dec e
        dec e
        inc d                   ; línea siguiente de la pantalla
        ld a,d
        and 7
        jr nz,_sigue
        ld a,e
        add a,32
        ld e,a
        jr c,_sigue
        ld a,d
        sub 8
        ld d,a
_sigue: djnz _fila
        ret

; DibujaFigura: A = hueco, C = x, B = y, D = tinta (0-7, más PARPADEO si se quiere).
; Sólo pinta (y colorea) las filas de la figura que tienen algo: las de FilasFiguras.
DibujaFigura:
        push de
        push af
        add a,a
        ld e,a
        ld d,0
        ld hl,FilasHuecos
        add hl,de
        ld a,(hl)
        ld (primerafila),a
        inc hl
        ld a,(hl)
        ld (filasutiles),a
        pop af
        push bc
        call DireccionFigura
        ld a,(primerafila)      ; saltar las filas vacías: 6 bytes cada una
        ld e,a
        add a,a
        add a,e
        add a,a
        ld e,a
        ld d,0
        add hl,de
        pop bc
        ld a,(primerafila)
        add a,b
        ld b,a                  ; B = primera línea pintada
        push bc
        push hl
        call DireccionLineaX
        ex de,hl
        pop hl
        ld a,(filasutiles)
        ld b,a
        call PintaFigura
        pop bc
        pop de
; ColoreaFigura: B = primera línea, C = x, D = tinta, filasutiles = líneas: las celdas de
; suelo que toca la figura toman su tinta (con brillo).
ColoreaFigura:
        ld e,d
        ld a,b
        and 0xF8
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl               ; (y / 8) × 32
        ld a,c
        rrca
        rrca
        rrca
        and 31
        or l
        ld l,a
        ld a,h
        add a,HIGH ATRIBUTOS
        ld h,a
        ld a,c
        and 7
        add a,255               ; acarreo si no cae justo en una celda
        ld a,2
        adc a,0
        ld d,a                  ; D = columnas
        ld a,(filasutiles)      ; filas de celdas: de y / 8 a (y + líneas - 1) / 8
        add a,b
        dec a
        rrca
        rrca
        rrca
        and 31
        ld c,a
        ld a,b
        rrca
        rrca
        rrca
        and 31
        neg
        add a,c
        inc a
        ld c,a                  ; C = filas
        ld a,(suelo)
        ld b,a
_fila:  push hl
        push de
_celda: ld a,h
        add a,DESFASEFONDO
        ld h,a
        ld a,(hl)               ; el atributo del fondo
        ex af,af'
        ld a,h
        sub DESFASEFONDO
        ld h,a
        ex af,af'
        cp b
        jr nz,_otra
        and 0x38                ; el papel del suelo, la tinta de la figura, con brillo
        or e
        or BRILLO
        ld (hl),a
_otra:  inc l
        dec d
        jr nz,_celda
        pop de
        pop hl
        ld a,l
        add a,32
        ld l,a
        jr nc,_baja
        inc h
_baja:  dec c
        jr nz,_fila
        ret

; RestauraRect: IX = (columna, ancho 1-5, y, alto): líneas y atributos del fondo.
; La pantalla y el fondo comparten el byte bajo de la dirección: se copia con L y E a la par.
RestauraRect:
        ld a,(ix + 1)
        cp 6
        jr c,_ancho
        ld a,5
_ancho: ld c,a                  ; C = ancho
        neg
        add a,5
        add a,a
        add a,a
        ld e,a
        ld d,0
        ld iy,_copia
        add iy,de               ; entra en la cadena de copias según el ancho
        ld b,(ix + 2)           ; y
        ld a,(ix + 0)           ; la columna en puntos, para DireccionLineaX
        add a,a
        add a,a
        add a,a
        push bc
        ld c,a
        call DireccionLineaX
        pop bc                  ; C = ancho otra vez
        ld d,h
        ld e,l                  ; DE = pantalla
        ld a,h
        add a,DESFASEFONDO
        ld h,a                  ; HL = fondo
        ld b,(ix + 3)
_linea: jp (iy)
_copia: ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,l
        sub c
        ld l,a
        ld e,a                  ; de vuelta a la primera columna
        inc h
        inc d
        ld a,d
        and 7
        jr nz,_sigue
        ld a,l
        add a,32
        ld l,a
        ld e,a
        jr c,_sigue
        ld a,d
        sub 8
        ld d,a
        ld a,h
        sub 8
        ld h,a
_sigue: djnz _linea
        ; atributos de las filas de celdas que toca
        ld a,(ix + 2)
        and 0xF8
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        ld a,l
        or (ix + 0)
        ld l,a
        ld a,h
        add a,HIGH ATRIBUTOS
        ld d,a
        ld e,l
        add a,DESFASEFONDO
        ld h,a
        ld a,(ix + 2)
        add a,(ix + 3)
        dec a
        rrca
        rrca
        rrca
        and 31
        ld b,a
        ld a,(ix + 2)
        rrca
        rrca
        rrca
        and 31
        neg
        add a,b
        inc a
        ld b,a                  ; filas de celdas
_atr:   push bc
        push hl
        push de
        ld c,(ix + 1)
        ld b,0
        ldir
        pop de
        pop hl
        ld bc,32
        add hl,bc
        ex de,hl
        add hl,bc
        ex de,hl
        pop bc
        djnz _atr
        ret
