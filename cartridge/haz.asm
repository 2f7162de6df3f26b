; El haz de luz de la linterna: sale del centro de Lía hacia donde mira, se para en los muros,
; se pinta con puntos de 2 × 2 que corren (cambian de fase en cada cuadro) y aturde a los
; guardianes que toca. Gasta un punto de aceite.

; LanzaHaz: al pulsar fuego, si la linterna está lista.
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
        ld a,(liadir)
        ld (hazdir),a
        ld hl,EfHaz
        ld a,2
        jp IniciaEfecto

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
        ret

; DibujaHaz: pinta el haz (si lo hay) y guarda algunos de sus puntos en hazlista.
DibujaHaz:
        xor a
        ld (hazpuntos),a
        ld a,(haz)
        or a
        ret z
        ld a,(hazdir)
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
        ld a,(cuadros)          ; la fase: el haz parece correr
        and 1
        add a,4
        ld (hazcuenta),a        ; puntos por dar antes de pintar (el centro de Lía)
        ld a,c
        ld (hazxmin),a
        ld (hazxmax),a
        ld a,b
        ld (hazymin),a
        ld (hazymax),a
        ld a,LARGOHAZ / 2
        ld (hazlargo),a
_paso:  ; avanza 2 puntos sin salir de la zona de juego
        ld a,(hazdx)
        or a
        jr z,_dy
        jp m,_xmenos
        ld a,c
        cp 252
        jp nc,_fin
        add a,2
        ld c,a
        jr _dy
_xmenos:
        ld a,c
        cp 2
        jp c,_fin
        sub 2
        ld c,a
_dy:    ld a,(hazdy)
        or a
        jr z,_mira
        jp m,_ymenos
        ld a,b
        cp 156
        jr nc,_fin
        add a,2
        ld b,a
        jr _mira
_ymenos:
        ld a,b
        cp 2
        jr c,_fin
        sub 2
        ld b,a
_mira:  call TipoEnPunto
        and T_BLOQUEA
        jr nz,_fin
        ld hl,hazcuenta
        ld a,(hl)
        or a
        jr z,_pinta
        dec (hl)
        jr _sigue
_pinta: ld a,(hazlargo)
        and 1
        jr nz,_sigue            ; un punto sí y otro no
        call PuntoDoble
        ld e,C_BLANCO
        call ColoreaPunto
        call _extremos
        ld a,(hazpuntos)        ; guarda el punto para los impactos
        cp 12
        jr nc,_sigue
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
_fin:   ld a,(hazpuntos)
        or a
        ret z
        ; rectángulo que cubre lo pintado
        ld a,(hazxmin)
        ld c,a
        ld a,(hazxmax)
        inc a
        rrca
        rrca
        rrca
        and 31
        ld e,a
        ld a,c
        rrca
        rrca
        rrca
        and 31
        neg
        add a,e
        inc a
        ld e,a                  ; ancho en bytes
        ld a,(hazymin)
        ld b,a
        ld a,(hazymax)
        sub b
        add a,2
        ld d,a                  ; alto en líneas
        jp AnadeSucio
_extremos:
        ld a,c
        ld hl,hazxmin
        cp (hl)
        jr nc,_xmax
        ld (hl),a
_xmax:  ld hl,hazxmax
        cp (hl)
        jr c,_ymin
        ld (hl),a
_ymin:  ld a,b
        ld hl,hazymin
        cp (hl)
        jr nc,_ymax
        ld (hl),a
_ymax:  ld hl,hazymax
        cp (hl)
        ret c
        ld (hl),a
        ret

; Pasos (dx, dy) de cada dirección: 0 derecha, 1 abajo-derecha ... 7 arriba-derecha.
PasosHaz:
        db 1, 0, 1, 1, 0, 1, 255, 1, 255, 0, 255, 255, 0, 255, 1, 255

; ImpactosHaz: los guardianes que el haz toca quedan aturdidos.
ImpactosHaz:
        ld a,(hazpuntos)
        or a
        ret z
        ld ix,guardianes
        ld b,MAXGUARDIANES
_guardian:
        push bc
        ld a,(ix + G_TIPO)
        or a
        jr z,_otro
        ld a,(ix + G_ATURDIDO)
        or a
        jr nz,_otro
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
        ld (ix + G_ATURDIDO),ATURDIMIENTO
        push ix
        ld de,0x0050
        call SumaPuntos
        ld hl,EfAturde
        ld a,3
        call IniciaEfecto
        pop ix
        jr _otro
_no:    inc hl
        inc hl
        djnz _punto
_otro:  ld de,TAMGUARDIAN
        add ix,de
        pop bc
        djnz _guardian
        ret
