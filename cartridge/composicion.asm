; La composición de cada cuadro: se miran las cinco figuras (los cuatro guardianes y Lía, que
; se pinta la última, encima de todo); sólo las que cambian (de sitio, de dibujo, de color o
; de hilo) y las que tocan a una de ésas se borran copiando el fondo y se vuelven a pintar.
; Las demás se quedan como están en la pantalla: como los guardianes se mueven por turnos
; (guardianes.asm), en cada cuadro suele haber dos o tres que no hace falta tocar.
;
; Hueco de una figura (TAMHUECO bytes), el que toca pintar (nuevas) y el que hay (pintadas):
;   +0 visible, +1 x, +2 y, +3 figura, +4 tinta, +5 ancla del hilo de una araña (0 sin hilo),
;   +6 cambia, +8 columna, +9 ancho, +10 primera línea pintada, +11 líneas, +12 la línea más
;   alta que ocupa (la del ancla si cuelga de un hilo).

HUECOS          equ MAXGUARDIANES + 1
HUECOLIA        equ MAXGUARDIANES
TAMHUECO        equ 16
H_VISIBLE       equ 0
H_X             equ 1
H_Y             equ 2
H_FIG           equ 3
H_TINTA         equ 4
H_ANCLA         equ 5
H_CAMBIA        equ 6
H_COL           equ 8
H_ANCHO         equ 9
H_Y0            equ 10
H_ALTO          equ 11
H_ARRIBA        equ 12
DISTANCIA       equ HUECOS * TAMHUECO   ; de nuevas a pintadas

; Compone: pinta lo que ha cambiado desde el cuadro anterior. Todo en la fase de dibujo,
; justo después de la interrupción: al acabar el cuadro la pantalla está completa.
Compone:
        call PreparaGuardianes
        call PreparaLia
        ; 1. ¿cambia? (sitio, figura, tinta o hilo; todas si hay baldosas por repintar)
        ld ix,nuevas
        ld b,HUECOS
_mira:  push bc
        ld (ix + H_CAMBIA),1
        push ix
        pop hl
        ld de,DISTANCIA
        add hl,de
        ex de,hl                ; DE = pintada
        push ix
        pop hl                  ; HL = nueva
        ld b,H_CAMBIA
_byte:  ld a,(de)
        cp (hl)
        jr nz,_rect
        inc hl
        inc de
        djnz _byte
        ld (ix + H_CAMBIA),0    ; igual que lo pintado: su rectángulo también
        jr _siguiente
_rect:  ld a,(ix + H_VISIBLE)
        or a
        call nz,Rectangulo
_siguiente:
        ld de,TAMHUECO
        add ix,de
        pop bc
        djnz _mira
        ; 2. las que no cambian pero tocan a una que sí, o a una baldosa que se repinta, también
        call ContagiaBaldosas
        call Contagia
        ; 3. borra lo que cambia
        ld ix,pintadas
        ld b,HUECOS
_borra: push bc
        ld a,(ix - (DISTANCIA - H_CAMBIA))
        and (ix + H_VISIBLE)
        jr z,_intacta
        push ix
        ld de,H_COL
        add ix,de
        call RestauraRect
        pop ix
_intacta:
        ld de,TAMHUECO
        add ix,de
        pop bc
        djnz _borra
        call RepintaPendientes
        ; 4. pinta lo que cambia, en orden, y lo anota como pintado
        ld ix,nuevas
        ld b,HUECOS
_pinta: push bc
        ld a,(ix + H_CAMBIA)
        or a
        jr z,_hecha
        ld a,(ix + H_VISIBLE)
        or a
        jr z,_copia
        ld a,(ix + H_CAMBIA)
        cp 2
        call z,Rectangulo       ; las contagiadas aún no lo tienen
        call DibujaHilo
        ld a,(ix + H_FIG)
        ld b,(ix + H_Y)
        ld c,(ix + H_X)
        ld d,(ix + H_TINTA)
        push ix
        call DibujaFigura
        pop ix
_copia: push ix
        pop hl
        ld de,DISTANCIA
        push hl
        add hl,de
        ex de,hl
        pop hl
        ld bc,TAMHUECO
        ldir
_hecha: ld de,TAMHUECO
        add ix,de
        pop bc
        djnz _pinta
        ret

; Contagia: marca las figuras que no cambian pero tocan (con lo que tenían o con lo que van
; a tener) a una que cambia; repite hasta que no haya más.
Contagia:
        ld hl,nuevas + H_CAMBIA ; ¿queda alguna quieta y pintada? si no, nada que mirar
        ld de,TAMHUECO
        ld b,HUECOS
_quieta:
        ld a,(hl)
        or a
        jr nz,_movida
        push hl
        ld a,DISTANCIA + H_VISIBLE - H_CAMBIA
        add a,l
        ld l,a
        jr nc,_mismo
        inc h
_mismo: ld a,(hl)
        pop hl
        or a
        jr nz,_pasada
_movida:
        add hl,de
        djnz _quieta
        ret
_pasada:
        xor a
        ld (otravez),a
        ld iy,pintadas          ; j: las que no cambian, tal como están
        ld c,HUECOS
_j:     ld a,(iy - (DISTANCIA - H_CAMBIA))
        or a
        jr nz,_otraj
        ld a,(iy + H_VISIBLE)
        or a
        jr z,_otraj
        ld ix,nuevas            ; i: las que cambian
        ld b,HUECOS
_i:     ld a,(ix + H_CAMBIA)
        or a
        jr z,_otrai
        ld a,(ix + H_VISIBLE)   ; donde va a estar
        or a
        jr z,_antes
        call Interseca
        jr c,_toca
_antes: ld a,(ix + DISTANCIA + H_VISIBLE)   ; donde estaba
        or a
        jr z,_otrai
        push ix
        ld de,DISTANCIA
        add ix,de
        call Interseca
        pop ix
        jr c,_toca
_otrai: ld de,TAMHUECO
        add ix,de
        djnz _i
        jr _otraj
_toca:  ld (iy - (DISTANCIA - H_CAMBIA)),2   ; contagiada
        ld a,1
        ld (otravez),a
_otraj: ld de,TAMHUECO
        add iy,de
        dec c
        jr nz,_j
        ld a,(otravez)
        or a
        jr nz,_pasada
        ret

; ContagiaBaldosas: marca las figuras que tocan la baldosa que se repinta en este cuadro (al
; repintarla se borraría lo que tenga encima).
ContagiaBaldosas:
        ld a,(npendientes)
        or a
        ret z
        ld b,1                  ; sólo la primera: es la que se repinta en este cuadro
        ld hl,pendientes
_baldosa:
        push bc
        push hl
        ld a,(hl)               ; la baldosa como si fuera un hueco: 2 columnas, 16 líneas
        ld c,a
        and 15
        add a,a
        ld (huecobaldosa + H_COL),a
        ld a,c
        and 0xF0
        ld (huecobaldosa + H_Y0),a
        ld (huecobaldosa + H_ARRIBA),a
        ld a,2
        ld (huecobaldosa + H_ANCHO),a
        ld a,16
        ld (huecobaldosa + H_ALTO),a
        ld ix,huecobaldosa
        ld iy,pintadas
        ld b,HUECOS
_figura:
        ld a,(iy - (DISTANCIA - H_CAMBIA))
        or a
        jr nz,_otra
        ld a,(iy + H_VISIBLE)
        or a
        jr z,_otra
        call Interseca
        jr nc,_otra
        ld (iy - (DISTANCIA - H_CAMBIA)),2
_otra:  ld de,TAMHUECO
        add iy,de
        djnz _figura
        pop hl
        pop bc
        inc hl
        djnz _baldosa
        ret

; Interseca: IX e IY = huecos: acarreo si sus rectángulos se tocan.
Interseca:
        ld a,(iy + H_COL)
        add a,(iy + H_ANCHO)
        dec a
        cp (ix + H_COL)
        jr c,_no
        ld a,(ix + H_COL)
        add a,(ix + H_ANCHO)
        dec a
        cp (iy + H_COL)
        jr c,_no
        ld a,(iy + H_Y0)
        add a,(iy + H_ALTO)
        dec a
        cp (ix + H_ARRIBA)
        jr c,_no
        ld a,(ix + H_Y0)
        add a,(ix + H_ALTO)
        dec a
        cp (iy + H_ARRIBA)
        jr c,_no
        scf
        ret
_no:    or a
        ret

; Rectangulo: IX = hueco: su columna, ancho, líneas y línea más alta, según x, y, figura.
Rectangulo:
        ld a,(ix + H_X)
        ld c,a
        rrca
        rrca
        rrca
        and 31
        ld (ix + H_COL),a
        ld a,c
        and 7
        add a,255
        ld a,2
        adc a,0
        ld (ix + H_ANCHO),a
        ld a,(ix + H_FIG)
        add a,a
        ld e,a
        ld d,0
        ld hl,FilasHuecos
        add hl,de
        ld a,(hl)
        add a,(ix + H_Y)
        ld (ix + H_Y0),a
        ld (ix + H_ARRIBA),a
        inc hl
        ld a,(hl)
        ld (ix + H_ALTO),a
        ld a,(ix + H_ANCLA)
        or a
        ret z
        cp (ix + H_Y0)
        ret nc
        ld (ix + H_ARRIBA),a
        ret

; OlvidaFiguras: la pantalla se acaba de rehacer: no hay ninguna figura pintada.
OlvidaFiguras:
        ld hl,pintadas
        ld bc,DISTANCIA
        xor a
        jp Rellena

; DibujaHilo: IX = hueco: si cuelga de un hilo, el hilo del ancla a la cabeza, un punto cada
; cuatro líneas (lo que sobra al subir la araña queda bajo ella).
DibujaHilo:
        ld a,(ix + H_ANCLA)
        or a
        ret z
        ld b,a
        ld a,(ix + H_Y)
        sub b
        ret z
        ret c
        add a,3
        srl a
        srl a
        ld e,a                  ; puntos del hilo
        ld a,(ix + H_X)
        add a,7
        ld c,a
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
_punto: ld a,(hl)
        or d
        ld (hl),a
        call _baja
        call _baja
        call _baja
        call _baja
        dec e
        jr nz,_punto
        ret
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
