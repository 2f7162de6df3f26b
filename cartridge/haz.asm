; El haz de luz de la linterna: sale del centro de Lía hacia donde mira, se para en los muros,
; se pinta con puntos de 2 × 2 (un tercio en cada cuadro, así parece que corren) y aturde a
; los guardianes que toca. Gasta un punto de aceite. Se pinta lo último y se borra lo primero,
; devolviendo cada byte que tocó a lo que tenía (así no hay que copiar un rectángulo entero).

; LanzaHaz: al pulsar fuego, si la linterna está lista. El haz sale de donde está Lía y se
; queda allí los cuadros que dura: sus puntos se calculan una vez, ahora.
LanzaHaz:
        ld a,(recarga)
        or a
        ret nz
        ld a,(aceite)
        cp 2
        ret c
        dec a
        ld (aceite),a
        ld hl,cambios
        set 1,(hl)              ; CM_ACEITE
        ld a,CUADROSHAZ
        ld (haz),a
        ld a,RECARGAHAZ
        ld (recarga),a
        ld hl,EfHaz
        ld a,2
        call IniciaEfecto
        call _puntos
        jp CajaHaz
_puntos:                        ; los puntos: cada dos, desde el centro de Lía, hasta un muro o el borde
        xor a
        ld (hazpuntos),a
        ld a,(liadir)
        and 7
        add a,a
        ld e,a
        ld d,0
        ld hl,PasosHaz
        add hl,de
        ld a,(hl)
        ld (hazdx),a
        inc hl
        ld a,(hl)
        ld (hazdy),a
        ld a,(liax)
        add a,7
        ld c,a
        ld a,(liay)
        add a,8
        ld b,a
        ld a,LARGOHAZ / 2
        ld (hazlargo),a
_paso:  ld a,(hazdx)
        or a
        jr z,_dy
        jp m,_xmenos
        ld a,c
        cp 252
        ret nc
        add a,2
        ld c,a
        jr _dy
_xmenos:
        ld a,c
        cp 2
        ret c
        sub 2
        ld c,a
_dy:    ld a,(hazdy)
        or a
        jr z,_mira
        jp m,_ymenos
        ld a,b
        cp 156
        ret nc
        add a,2
        ld b,a
        jr _mira
_ymenos:
        ld a,b
        cp 2
        ret c
        sub 2
        ld b,a
_mira:  call TipoEnPunto
        and T_BLOQUEA
        ret nz
        ld a,(hazlargo)
        cp LARGOHAZ / 2 - 3     ; los primeros, dentro de Lía, no se ven
        jr nc,_sigue
        ld a,(hazpuntos)
        cp MAXPUNTOSHAZ
        ret nc
        inc a
        ld (hazpuntos),a
        dec a
        add a,a
        ld e,a
        ld d,0
        ld hl,hazlista
        add hl,de
        ld (hl),c
        inc hl
        ld (hl),b
_sigue: ld hl,hazlargo
        dec (hl)
        jr nz,_paso
        ret

; CajaHaz: la caja que cubre los puntos del haz (del primero al último), con el margen de un
; guardián, para no mirar punto a punto a los que están lejos.
CajaHaz:
        ld a,(hazpuntos)
        or a
        ret z
        dec a
        add a,a
        ld e,a
        ld d,0
        ld hl,hazlista
        add hl,de
        ld c,(hl)               ; el último
        inc hl
        ld b,(hl)
        ld a,(hazlista)         ; y el primero
        ld e,a
        ld a,(hazlista + 1)
        ld d,a
        ld a,c
        cp e
        jr nc,_x
        ld c,e
        ld e,a                  ; E = x menor, C = x mayor
_x:     ld a,e
        sub 14
        jr nc,_x0
        xor a
_x0:    ld (hazcaja),a
        ld a,c
        ld (hazcaja + 1),a
        ld a,b
        cp d
        jr nc,_y
        ld b,d
        ld d,a                  ; D = y menor, B = y mayor
_y:     ld a,d
        sub 14
        jr nc,_y0
        xor a
_y0:    ld (hazcaja + 2),a
        ld a,b
        ld (hazcaja + 3),a
        ret

; CuentaHaz: un cuadro menos de haz y de recarga.
CuentaHaz:
        ld hl,recarga
        ld a,(hl)
        or a
        jr z,_haz
        dec (hl)
_haz:   ld hl,haz
        ld a,(hl)
        or a
        ret z
        dec (hl)
        ret nz
        xor a
        ld (hazpuntos),a
        ret

; DibujaHaz: pinta uno de cada tres puntos del haz, cada cuadro los siguientes: parece correr.
DibujaHaz:
        ld a,(haz)
        or a
        ret z
        ld a,(hazpuntos)
        or a
        ret z
        ld b,a
        ld a,(haz)              ; la fase: 0, 1 o 2
_tres:  sub 3
        jr nc,_tres
        add a,3
        ld c,a
        ld hl,hazlista
_punto: ld a,c
        or a
        jr nz,_salta
        push bc
        push hl
        ld c,(hl)
        inc hl
        ld b,(hl)
        call PuntoDeLuz
        pop hl
        pop bc
        ld c,3
_salta: dec c
        inc hl
        inc hl
        djnz _punto
        ret

; PuntoDeLuz: B = y, C = x: un punto de 2 × 2 del haz, y su celda en blanco si es de suelo.
; Guarda lo que había en cada byte que cambia. Conserva BC.
PuntoDeLuz:
        call DireccionLineaX
        ld a,c
        and 7
        ld e,a
        ld d,0
        push hl
        ld hl,TablaPares
        add hl,de
        ld e,(hl)
        pop hl
        call _enciende
        inc h
        ld a,h
        and 7
        jr nz,_abajo
        push bc                 ; cambio de fila de caracteres: mejor por la tabla
        push de
        inc b
        call DireccionLineaX
        pop de
        pop bc
_abajo: call _enciende
        ; la celda
        ld a,b
        and 0xF8
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        ld a,c
        rrca
        rrca
        rrca
        and 31
        or l
        ld l,a
        ld a,h
        add a,HIGH FONDOATR
        ld h,a
        ld a,(suelo)
        cp (hl)
        ret nz
        and 0x38
        or BRILLO | C_BLANCO
        ld e,a
        ld a,h
        sub DESFASEFONDO
        ld h,a
        ld a,e
        cp (hl)
        ret z
        call Guarda
        ld (hl),e
        ret
_enciende:                      ; (HL) |= E, guardándolo antes
        ld a,(hl)
        or e
        cp (hl)
        ret z
        call Guarda
        ld a,(hl)
        or e
        ld (hl),a
        ret

; Guarda: anota la dirección HL y lo que tiene, para BorraHaz. Cambia A.
Guarda: ld a,(nguardados)
        cp MAXGUARDADOS
        ret nc
        inc a
        ld (nguardados),a
        push de
        ld de,(punteroguardados)
        ld a,l
        ld (de),a
        inc de
        ld a,h
        ld (de),a
        inc de
        ld a,(hl)
        ld (de),a
        inc de
        ld (punteroguardados),de
        pop de
        ret

; BorraHaz: devuelve, al revés de como se pintó, cada byte que tocó el haz.
BorraHaz:
        ld hl,guardados
        ld de,(punteroguardados)
        ld (punteroguardados),hl
        ld a,(nguardados)
        or a
        ret z
        ld b,a
        xor a
        ld (nguardados),a
        ex de,hl
        dec hl                  ; HL = último byte de la lista
_uno:   ld a,(hl)               ; valor
        dec hl
        ld d,(hl)
        dec hl
        ld e,(hl)
        dec hl
        ld (de),a
        djnz _uno
        ret

; Deslumbra: IX = guardián que el haz toca: lo que le hace la luz a cada clase (véase
; LuzDeClase). Cambia AF, DE y HL.
Deslumbra:
        ld e,(ix + G_TIPO)
        ld d,0
        ld hl,LuzDeClase - 1
        add hl,de
        ld a,(hl)
        or a
        ret z                   ; a la chispa, nada: es fuego
        cp 255
        jr z,_ahuyenta
        ld (ix + G_ATURDIDO),a
        push ix
        ld de,0x0050
        call SumaPuntos
        ld hl,EfAturde
        ld a,3
        call IniciaEfecto
        pop ix
        ret
_ahuyenta:                      ; el espectro no se aturde: huye por donde va el haz
        ld a,(hazdx)
        ld e,(ix + G_X)
        ld c,XMAXIMA
        call _huye
        ld (ix + G_X),e
        ld a,(hazdy)
        ld e,(ix + G_Y)
        ld c,YMAXIMA
        call _huye
        ld (ix + G_Y),e
        ld hl,EfAturde
        ld a,3
        jp IniciaEfecto
_huye:  ld d,DISTANCIAHUYE      ; E += A × DISTANCIAHUYE, sin salir de 0..C
        or a
        ret z
        jp m,_atras
        ld a,e
        add a,d
        jr c,_borde
        cp c
        jr c,_pon
_borde: ld a,c
        jr _pon
_atras: ld a,e
        sub d
        jr nc,_pon
        xor a
_pon:   ld e,a
        ret

; Lo que dura aturdida cada clase (en vueltas de dos cuadros): 0 si la luz no le hace nada,
; 255 si huye. Sombra, murciélago, espectro, araña, sabueso, chispa.
LuzDeClase:
        db ATURDIMIENTO / 2, ATURDIMIENTO, 255, ATURDIMIENTO, ATURDIMIENTO * 2 / 3, 0
DISTANCIAHUYE   equ 32

; Pasos (dx, dy) de cada dirección: 0 derecha, 1 abajo-derecha ... 7 arriba-derecha.
PasosHaz:
        db 1, 0, 1, 1, 0, 1, 255, 1, 255, 0, 255, 255, 0, 255, 1, 255

; ImpactosHaz: los guardianes que el haz toca quedan aturdidos.
ImpactosHaz:
        ld a,(haz)
        or a
        ret z
        ld a,(hazpuntos)
        or a
        ret z
        ld ix,guardianes
        ld b,MAXGUARDIANES
_guardian:
        push bc
        call Presente
        jr z,_otro
        ld a,(ix + G_ATURDIDO)
        or a
        jr nz,_otro
        ld hl,hazcaja           ; ¿está cerca del haz?
        ld a,(ix + G_X)
        cp (hl)
        jr c,_otro
        inc hl
        ld a,(hl)
        cp (ix + G_X)
        jr c,_otro
        inc hl
        ld a,(ix + G_Y)
        cp (hl)
        jr c,_otro
        inc hl
        ld a,(hl)
        cp (ix + G_Y)
        jr c,_otro
        ld a,(hazpuntos)
        ld b,a
        ld hl,hazlista
_punto: ld a,(hl)               ; x del punto - x del guardián, entre 1 y 14
        sub (ix + G_X)
        dec a
        cp 14
        jr nc,_no
        inc hl
        ld a,(hl)
        dec hl
        sub (ix + G_Y)
        dec a
        cp 14
        jr nc,_no
        call Deslumbra
        jr _otro
_no:    inc hl
        inc hl
        djnz _punto
_otro:  ld de,TAMGUARDIAN
        add ix,de
        pop bc
        djnz _guardian
        ret
