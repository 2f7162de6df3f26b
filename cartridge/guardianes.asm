; Los guardianes de cada sala, cada uno con su manera de moverse:
;   sombra     recorre una línea y da la vuelta al chocar;
;   murciélago va en diagonal y rebota en muros y peligros;
;   espectro   flota hacia Lía atravesando los muros, despacio;
;   araña      baja por su hilo, espera, sube y vuelve a esperar.
; La velocidad (0-255) se suma a un acumulador: se mueven un punto en cada acarreo.
; Su caja contra los muros: x+2..x+13, y+2..y+13.

; IniciaGuardianes: los de la sala actual, en su sitio de salida.
IniciaGuardianes:
        ld hl,guardianes
        ld bc,MAXGUARDIANES * TAMGUARDIAN
        xor a
        call Rellena
        ld hl,(listaguardianes)
        ld a,(hl)
        inc hl
        or a
        ret z
        cp MAXGUARDIANES + 1
        jr c,_cuantos
        ld a,MAXGUARDIANES
_cuantos:
        ld b,a
        ld ix,guardianes
_uno:   ld a,(hl)               ; tipo 1-4 (otro valor se toma por uno de ellos)
        dec a
        and 3
        inc a
        ld (ix + G_TIPO),a
        inc hl
        ld a,(hl)
        ld (ix + G_X),a
        inc hl
        ld a,(hl)
        ld (ix + G_Y),a
        ld (ix + G_ANCLA),a
        inc hl
        ld a,(hl)
        ld (ix + G_DX),a
        inc hl
        ld a,(hl)
        ld (ix + G_DY),a
        inc hl
        ld a,(hl)
        ld (ix + G_LARGO),a
        inc hl
        ld a,(masvelocidad)
        add a,(hl)
        jr nc,_velocidad
        ld a,250
_velocidad:
        ld (ix + G_VEL),a
        inc hl
        push hl
        ld a,(ix + G_TIPO)
        dec a
        add a,a
        ld e,a
        ld d,0
        ld hl,ClasesDeGuardian
        add hl,de
        ld a,(hl)
        ld (ix + G_FIG),a
        inc hl
        ld a,(hl)
        ld (ix + G_TINTA),a
        call Aleatorio
        and 63
        add a,20
        ld (ix + G_ESPERA),a
        pop hl
        ld de,TAMGUARDIAN
        add ix,de
        djnz _uno
        ret

; Por tipo: la primera de sus dos figuras y su tinta.
ClasesDeGuardian:
        db FIG_SOMBRA_1, C_AZUL
        db FIG_MURCIELAGO_1, C_ROJO
        db FIG_ESPECTRO_1, C_BLANCO
        db FIG_ARANA_1, C_VERDE

; MueveGuardianes: un cuadro de todos.
MueveGuardianes:
        ld ix,guardianes
        ld b,MAXGUARDIANES
_uno:   push bc
        ld a,(ix + G_TIPO)
        or a
        jr z,_siguiente
        ld a,(ix + G_ATURDIDO)
        or a
        jr z,_activo
        dec (ix + G_ATURDIDO)
        jr _siguiente
_activo:
        ld a,(ix + G_ACU)
        add a,(ix + G_VEL)
        ld (ix + G_ACU),a
        jr nc,_siguiente        ; este cuadro no le toca
        inc (ix + G_ANIM)
        ld a,(ix + G_TIPO)
        dec a
        and 3
        add a,a
        ld e,a
        ld d,0
        ld hl,Movimientos
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        call SaltaHL
_siguiente:
        ld de,TAMGUARDIAN
        add ix,de
        pop bc
        djnz _uno
        ret

SaltaHL:
        jp (hl)

Movimientos:
        dw MueveSombra, MueveMurcielago, MueveEspectro, MueveArana

; LibreGuardian: B = y, C = x -> Z si el guardián cabe ahí (dentro de la sala, sin muros,
; puertas, faro ni peligros). Conserva BC.
LibreGuardian:
        ld a,c
        cp XMAXIMA + 1
        jr nc,_no
        ld a,b
        cp YMAXIMA + 1
        jr nc,_no
        push bc
        ld a,b
        add a,13
        ld d,a
        ld a,c
        add a,13
        ld e,a
        inc b
        inc b
        inc c
        inc c
        call TiposEnCaja
        pop bc
        and T_ESTORBA
        ret
_no:    or 1                    ; NZ
        ret

MueveSombra:
        ld a,(ix + G_X)
        add a,(ix + G_DX)
        ld c,a
        ld a,(ix + G_Y)
        add a,(ix + G_DY)
        ld b,a
        call LibreGuardian
        jr nz,_vuelta
        ld (ix + G_X),c
        ld (ix + G_Y),b
        ret
_vuelta:
        xor a
        sub (ix + G_DX)
        ld (ix + G_DX),a
        xor a
        sub (ix + G_DY)
        ld (ix + G_DY),a
        ret

MueveMurcielago:
        ld a,(ix + G_X)
        add a,(ix + G_DX)
        ld c,a
        ld b,(ix + G_Y)
        call LibreGuardian
        jr nz,_rebotax
        ld (ix + G_X),c
        jr _vertical
_rebotax:
        xor a
        sub (ix + G_DX)
        ld (ix + G_DX),a
_vertical:
        ld c,(ix + G_X)
        ld a,(ix + G_Y)
        add a,(ix + G_DY)
        ld b,a
        call LibreGuardian
        jr nz,_rebotay
        ld (ix + G_Y),b
        ret
_rebotay:
        xor a
        sub (ix + G_DY)
        ld (ix + G_DY),a
        ret

MueveEspectro:
        ld a,(liax)
        cp (ix + G_X)
        jr z,_y
        jr c,_izquierda
        inc (ix + G_X)
        jr _y
_izquierda:
        dec (ix + G_X)
_y:     ld a,(liay)
        cp (ix + G_Y)
        ret z
        jr c,_arriba
        inc (ix + G_Y)
        ret
_arriba:
        dec (ix + G_Y)
        ret

; La araña: estado 0 arriba esperando, 1 bajando (dos puntos por paso), 2 abajo esperando,
; 3 subiendo.
MueveArana:
        ld a,(ix + G_ESTADO)
        and 3
        jr z,_espera
        dec a
        jr z,_baja
        dec a
        jr z,_espera
        ; sube
        ld a,(ix + G_Y)
        cp (ix + G_ANCLA)
        jr z,_arriba
        jr c,_arriba
        dec (ix + G_Y)
        ret
_arriba:
        ld a,(ix + G_ANCLA)
        ld (ix + G_Y),a
        call Aleatorio
        and 63
        add a,30
        ld (ix + G_ESPERA),a
        ld (ix + G_ESTADO),0
        ret
_espera:
        dec (ix + G_ESPERA)
        ret nz
        inc (ix + G_ESTADO)
        ret
_baja:  ld a,(ix + G_Y)
        sub (ix + G_ANCLA)
        cp (ix + G_LARGO)
        jr nc,_abajo
        ld c,(ix + G_X)
        ld a,(ix + G_Y)
        add a,2
        ld b,a
        call LibreGuardian
        jr nz,_abajo
        ld (ix + G_Y),b
        ret
_abajo: ld (ix + G_ESPERA),25
        ld (ix + G_ESTADO),2
        ret

; ToqueGuardianes: tocada = 1 si algún guardián despierto toca a Lía.
ToqueGuardianes:
        xor a
        ld (tocada),a
        ld ix,guardianes
        ld b,MAXGUARDIANES
_uno:   ld a,(ix + G_TIPO)
        or a
        jr z,_siguiente
        ld a,(ix + G_ATURDIDO)
        or a
        jr nz,_siguiente
        ld a,(liax)
        sub (ix + G_X)
        jr nc,_dx
        neg
_dx:    cp 10
        jr nc,_siguiente
        ld a,(liay)
        sub (ix + G_Y)
        jr nc,_dy
        neg
_dy:    cp 11
        jr nc,_siguiente
        ld a,1
        ld (tocada),a
_siguiente:
        ld de,TAMGUARDIAN
        add ix,de
        djnz _uno
        ret

; DibujaGuardianes: primero los hilos de las arañas, luego las figuras.
DibujaGuardianes:
        ld ix,guardianes
        ld b,MAXGUARDIANES
_hilo:  push bc
        ld a,(ix + G_TIPO)
        cp G_ARANA
        call z,DibujaHilo
        ld de,TAMGUARDIAN
        add ix,de
        pop bc
        djnz _hilo
        ld ix,guardianes
        ld b,MAXGUARDIANES
_uno:   push bc
        ld a,(ix + G_TIPO)
        or a
        jr z,_siguiente
        ld d,(ix + G_TINTA)
        ld a,(ix + G_ATURDIDO)
        or a
        jr z,_pinta
        ld d,C_CIAN             ; aturdido: cian, y el último segundo parpadea con el suyo
        cp 50
        jr nc,_pinta
        and 4
        jr z,_pinta
        ld d,(ix + G_TINTA)
_pinta: ld a,(ix + G_ANIM)
        rrca
        rrca
        rrca
        and 1
        add a,(ix + G_FIG)
        ld b,(ix + G_Y)
        ld c,(ix + G_X)
        push ix
        call DibujaFigura
        pop ix
_siguiente:
        ld de,TAMGUARDIAN
        add ix,de
        pop bc
        djnz _uno
        ret

; DibujaHilo: el hilo de una araña, de su ancla a su cabeza, un punto sí y otro no.
DibujaHilo:
        ld a,(ix + G_Y)
        sub (ix + G_ANCLA)
        ret z
        ret c
        inc a
        srl a
        ld e,a                  ; puntos del hilo
        ld a,(ix + G_X)
        add a,7
        ld c,a
        ld b,(ix + G_ANCLA)
        push de
        call DireccionLineaX
        pop de
        ld a,c
        and 7
        push hl
        ld hl,TablaBits
        add a,l
        ld l,a
        jr nc,_bit
        inc h
_bit:   ld d,(hl)
        pop hl
        push de
_punto: ld a,(hl)
        or d
        ld (hl),a
        call _baja
        call _baja
        dec e
        jr nz,_punto
        pop de
        ; rectángulo: una columna de ancho, del ancla a la cabeza
        ld a,(ix + G_Y)
        sub (ix + G_ANCLA)
        inc a
        ld d,a
        ld e,1
        ld b,(ix + G_ANCLA)
        jp AnadeSucio
_baja:  inc h                   ; la línea siguiente de la pantalla
        ld a,h
        and 7
        ret nz
        ld a,l
        add a,32
        ld l,a
        ret c
        ld a,h
        sub 8
        ld h,a
        ret
