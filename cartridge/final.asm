; El final: las siete llamas encienden el Gran Faro; luego la portada con el faro ardiendo,
; «¡VELMORA VUELVE A BRILLAR!», la fanfarria, el bono y la vuelta siguiente.

BONOFINAL       equ 0x5000      ; en BCD

EscenaFinal:
        ld a,E_FINAL
        call EntraEnEstado
        halt
        call BorraHaz
        call Compone
        ; el faro de la sala se enciende al son de un arpegio que sube
        ld hl,ArpegioFaro
        ld c,0                  ; C = notas tocadas
_nota:  call LeeNota
        jr z,_portada
        push hl
        inc c
        bit 0,c                 ; una nota sí y otra no, los colores al revés
        ld a,BRILLO | C_ROJO * 8 | C_AMARILLO
        jr nz,_color
        ld a,BRILLO | C_AMARILLO * 8 | C_ROJO
_color: push de
        push bc
        call ColoreaFaro
        pop bc
        pop de
_cuadro:
        push bc
        push de
        ex de,hl
        call SuenaHastaCuadro
        pop de
        pop bc
        djnz _cuadro
        pop hl
        jr _nota
_portada:
        call CallaEfecto
        ld b,25
        call EsperaCuadros
        ; la portada, con el faro encendido
        ld hl,PortadaComprimida
        ld de,FONDO
        call Descomprime
        ld hl,ParcheFaro
        call AplicaParche
        call MuestraFondoEntero
        ld b,21
        ld c,3
        xor a
        call BorraFilas
        ld hl,TxtVelmoraBrilla
        ld b,21
        call ImprimeLetrero
        ld hl,TxtFaroArde
        ld b,23
        ld a,BRILLO | C_BLANCO
        call ImprimeCentrado
        ld hl,MelodiaFinal
        xor a
        call TocaMelodia
        ld bc,200
        call EsperaOTecla
        ; el bono y el aviso de la vuelta siguiente
        ld b,21
        ld c,3
        xor a
        call BorraFilas
        ld hl,TxtBono
        ld b,21
        ld a,BRILLO | C_BLANCO
        call ImprimeCentrado
        ld a,(vuelta)
        inc a
        cp 10
        jr c,_cifra
        ld a,9                  ; en el letrero no pasa de 9
_cifra: add a,'0'
        ld (TxtVueltaNueva + 7),a
        ld hl,TxtVueltaNueva
        ld b,23
        ld a,BRILLO | C_CIAN
        call ImprimeCentrado
        ld de,BONOFINAL
        call SumaPuntos
        ld bc,250
        jp EsperaOTecla

; ColoreaFaro: A = atributo para las celdas del faro de la sala, en la pantalla.
ColoreaFaro:
        ld e,a
        ld c,0
_baldosa:
        push bc
        ld a,c
        call TipoEnPos
        and T_FARO
        jr z,_otra
        push de
        call FilaColumna
        pop de
        ld l,b
        ld h,c
        call DireccionAtributo
        ld (hl),e
        inc hl
        ld (hl),e
        ld bc,31
        add hl,bc
        ld (hl),e
        inc hl
        ld (hl),e
_otra:  pop bc
        inc c
        ld a,c
        cp BALDOSASSALA
        jr nz,_baldosa
        ret

; AplicaParche: HL = parche (número de celdas en dos bytes; por celda fila, columna, ocho
; bytes de dibujo y su atributo), sobre el fondo.
AplicaParche:
        ld c,(hl)
        inc hl
        ld b,(hl)
        inc hl
_celda: ld a,b
        or c
        ret z
        push bc
        ld b,(hl)               ; fila
        inc hl
        ld c,(hl)               ; columna
        inc hl
        call DibujoAlFondo
        ld a,(hl)               ; el atributo
        ld (de),a
        inc hl
        pop bc
        dec bc
        jr _celda
