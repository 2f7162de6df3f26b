; Los guardianes de cada sala, cada uno con su manera de moverse:
;   sombra     recorre una línea y da la vuelta al chocar;
;   murciélago va en diagonal y rebota en muros y peligros;
;   espectro   flota hacia Lía atravesando los muros, despacio;
;   araña      baja por su hilo, espera, sube y vuelve a esperar;
;   sabueso    la persigue por el suelo, parado por los muros;
;   chispa     sale de una gárgola hacia donde está Lía, de tiempo en tiempo.
; Se mueven por turnos, la mitad en cada cuadro: en su turno la velocidad (0-255) se suma a
; un acumulador y, si se desborda, da dos pasos de un punto.
; Su caja contra los muros: x+2..x+13, y+2..y+13.

; IniciaGuardianes: los de la sala actual, en su sitio de salida, con sus figuras cargadas.
IniciaGuardianes:
        ld hl,guardianes
        ld bc,MAXGUARDIANES * TAMGUARDIAN
        xor a
        call Rellena
        xor a                   ; sin caminos de la sala anterior
        ld (haysabueso),a
        ld (caminolisto),a
        ld (caminonuevo),a
        dec a
        ld (caminoobjetivo),a
        ld hl,(listaguardianes)
        call MarcaCargadas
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
_uno:   ld a,(hl)               ; tipo 1 a CLASES (otro valor se toma por una sombra)
        dec a
        cp CLASES
        jr c,_clase
        xor a
_clase: inc a
        ld (ix + G_TIPO),a
        cp G_SABUESO
        jr nz,_tipo
        ld (haysabueso),a
_tipo:        inc hl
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
        push bc
        ld a,(ix + G_TIPO)
        call HuecoDeClase
        ld (ix + G_FIG),a
        ld e,(ix + G_TIPO)
        ld d,0
        ld hl,TintasDeGuardian - 1
        add hl,de
        ld a,(hl)
        ld (ix + G_TINTA),a
        call Aleatorio
        and 63
        add a,20
        ld (ix + G_ESPERA),a
        pop bc
        pop hl
        ld de,TAMGUARDIAN
        add ix,de
        djnz _uno
        ret

; La tinta de cada clase (sus figuras: véase HuecoDeClase).
TintasDeGuardian:
        db C_AZUL, C_ROJO, C_BLANCO, C_VERDE, C_MAGENTA, C_AMARILLO

; MueveGuardianes: en cada cuadro se mueven la mitad (los pares en los cuadros pares, los
; impares en los impares), dos pasos cada uno: así cada cuadro cambian como mucho dos.
; Los tiempos (aturdido, esperas de la araña) cuentan en esas vueltas de dos cuadros.
MueveGuardianes:
        ld ix,guardianes
        ld a,(cuadros)
        and 1
        jr z,_par
        ld de,TAMGUARDIAN
        add ix,de
_par:   ld b,MAXGUARDIANES / 2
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
        jr nc,_siguiente        ; esta vez no le toca
        inc (ix + G_ANIM)
        call _mueve
        ld a,(ix + G_ATURDIDO)  ; el primer paso puede haberlo dejado quieto
        or a
        call z,_mueve
_siguiente:
        ld de,2 * TAMGUARDIAN
        add ix,de
        pop bc
        djnz _uno
        ret
_mueve: ld a,(ix + G_TIPO)
        dec a
        add a,a
        ld e,a
        ld d,0
        ld hl,Movimientos
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        jp (hl)

Movimientos:
        dw MueveSombra, MueveMurcielago, MueveEspectro, MueveArana, MueveSabueso, MueveChispa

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

; El sabueso la persigue por el suelo: si está en otra baldosa, va a la vecina que queda un
; paso más cerca de la de Lía en el mapa de caminos (así rodea muros y peligros); en la suya
; o sin mapa, derecho hacia ella, un punto en cada eje si cabe.
MueveSabueso:
        ld a,(caminolisto)
        or a
        jr z,SabuesoDerecho
        ld h,a
        ld a,(ix + G_Y)         ; su baldosa, por su centro
        add a,8
        and 0xF0
        ld c,a
        ld a,(ix + G_X)
        add a,8
        rrca
        rrca
        rrca
        rrca
        and 15
        or c
        ld l,a
        ld a,(hl)
        or a
        jr z,SabuesoDerecho     ; en la de Lía
        cp 255
        jr z,SabuesoDerecho     ; desde aquí no se llega
        dec a
        ld b,a                  ; B = los pasos de la vecina buena
        ld c,l
        ld a,l                  ; arriba, abajo, izquierda, derecha
        sub 16
        jr c,_abajo
        ld l,a
        ld a,(hl)
        cp b
        jr z,_va
_abajo: ld a,c
        add a,16
        cp BALDOSASSALA
        jr nc,_izquierda
        ld l,a
        ld a,(hl)
        cp b
        jr z,_va
_izquierda:
        ld a,c
        and 15
        jr z,_derecha
        ld l,c
        dec l
        ld a,(hl)
        cp b
        jr z,_va
_derecha:
        ld a,c
        and 15
        cp 15
        jr z,SabuesoDerecho
        ld l,c
        inc l
        ld a,(hl)
        cp b
        jr nz,SabuesoDerecho
_va:    ld a,l                  ; hacia el sitio de esa baldosa
        and 0xF0
        ld d,a                  ; D = su y
        ld a,l
        and 15
        rlca
        rlca
        rlca
        rlca
        ld e,a                  ; E = su x
        jr SabuesoHacia

; SabuesoDerecho: derecho hacia Lía (los muros lo paran, y a lo largo de ellos se desliza
; por el otro eje).
SabuesoDerecho:
        ld a,(liax)
        ld e,a
        ld a,(liay)
        ld d,a
; SabuesoHacia: E = x, D = y: un punto hacia allí en cada eje, si cabe.
SabuesoHacia:
        ld a,e
        cp (ix + G_X)
        jr z,_y
        ld c,(ix + G_X)
        jr c,_izquierda
        inc c
        jr _pruebax
_izquierda:
        dec c
_pruebax:
        ld b,(ix + G_Y)
        push de
        call LibreGuardian
        pop de
        jr nz,_y
        ld (ix + G_X),c
_y:     ld a,d
        cp (ix + G_Y)
        ret z
        ld b,(ix + G_Y)
        jr c,_arriba
        inc b
        jr _pruebay
_arriba:
        dec b
_pruebay:
        ld c,(ix + G_X)
        call LibreGuardian
        ret nz
        ld (ix + G_Y),b
        ret

; La chispa, que lanza una gárgola: estado 0, escondida en su sitio (x en G_LARGO, y en
; G_ANCLA) esperando; 1, vuela en línea recta hacia donde estaba Lía al lanzarla hasta chocar
; con algo, y vuelve a esconderse.
MueveChispa:
        ld a,(ix + G_ESTADO)
        or a
        jr nz,_vuela
        dec (ix + G_ESPERA)
        ret nz
        ld a,(liax)             ; apunta
        sub (ix + G_X)
        call Signo
        ld (ix + G_DX),a
        ld c,a
        ld a,(liay)
        sub (ix + G_Y)
        call Signo
        ld (ix + G_DY),a
        or c
        ret z
        ld (ix + G_ESTADO),1
        ld hl,EfChispa
        ld a,1
        jp IniciaEfecto
_vuela: ld a,(ix + G_X)
        add a,(ix + G_DX)
        ld c,a
        ld a,(ix + G_Y)
        add a,(ix + G_DY)
        ld b,a
        call LibreGuardian
        jr nz,_vuelve
        ld (ix + G_X),c
        ld (ix + G_Y),b
        ret
_vuelve:
        ld a,(ix + G_LARGO)
        ld (ix + G_X),a
        ld a,(ix + G_ANCLA)
        ld (ix + G_Y),a
        ld (ix + G_ESTADO),0
        call Aleatorio
        and 63
        add a,40
        ld (ix + G_ESPERA),a
        ret

; BuscaCaminos: en las salas con sabueso, el mapa de caminos hasta Lía: por baldosa, los
; pasos de baldosa en baldosa (sin muros, puertas ni peligros) hasta la suya, 255 si no se
; llega. Se hace a trozos, PASOSCAMINO baldosas por cuadro, en uno de los dos mapas mientras
; los sabuesos siguen el otro; acabado, se cambian. Otro empieza cuando Lía deja la baldosa.
; La cola va en colacaminos: IX la lee, IY la escribe.
PASOSCAMINO     equ 6

BuscaCaminos:
        ld a,(haysabueso)
        or a
        ret z
        ld a,(caminonuevo)
        or a
        jr nz,_sigue
        ld a,(liay)             ; la baldosa de sus pies
        add a,12
        and 0xF0
        ld c,a
        ld a,(liax)
        add a,8
        rrca
        rrca
        rrca
        rrca
        and 15
        or c
        ld hl,caminoobjetivo
        cp (hl)
        ret z                   ; el mapa que hay ya vale
        ld (caminoorigen),a
        ld c,a
        ld a,(caminolisto)      ; el otro mapa
        cp HIGH caminos
        ld a,HIGH caminos
        jr nz,_otro
        inc a
_otro:  ld (caminonuevo),a
        ld h,a
        ld l,0
        ld d,h
        ld e,1
        ld (hl),255
        push bc
        ld bc,BALDOSASSALA - 1
        ldir
        pop bc
        ld l,c
        ld (hl),0
        ld a,c
        ld (colacaminos),a
        ld hl,colacaminos
        ld (colalee),hl
        inc hl
        ld (colaescribe),hl
        ret
_sigue: ld h,a                  ; H = el mapa nuevo
        ld d,HIGH tiposbuf
        ld ix,(colalee)
        ld iy,(colaescribe)
        exx
        ld b,PASOSCAMINO        ; B' = las que quedan en este cuadro
        exx
_paso:  push ix                 ; ¿vacía?
        pop bc
        ld a,iyl
        cp c
        jr z,_hecho
        ld c,(ix + 0)           ; C = la baldosa
        inc ix
        ld l,c
        ld b,(hl)
        inc b                   ; B = los pasos de sus vecinas
        ld a,c
        sub 16
        jr c,_abajo
        call _vecina
_abajo: ld a,c
        add a,16
        cp BALDOSASSALA
        call c,_vecina
        ld a,c
        and 15
        jr z,_derecha
        ld a,c
        dec a
        call _vecina
_derecha:
        ld a,c
        and 15
        cp 15
        jr z,_cuenta
        ld a,c
        inc a
        call _vecina
_cuenta:
        exx
        dec b
        exx
        jr nz,_paso
        ld (colalee),ix
        ld (colaescribe),iy
        ret
_hecho: ld a,(caminonuevo)      ; acabado: los sabuesos siguen éste
        ld (caminolisto),a
        xor a
        ld (caminonuevo),a
        ld a,(caminoorigen)
        ld (caminoobjetivo),a
        ret
; _vecina: A = baldosa, B = pasos, H = el mapa nuevo, D = el de los tipos: si se puede pisar
; y aún no tiene, sus pasos y a la cola.
_vecina:
        ld l,a
        ld a,(hl)
        inc a
        ret nz                  ; ya tiene
        ld e,l
        ld a,(de)
        and T_ESTORBA
        ret nz
        ld (hl),b
        ld (iy + 0),l
        inc iy
        ret

; Presente: IX = guardián -> Z si no está (hueco vacío o chispa escondida). Cambia A.
Presente:
        ld a,(ix + G_TIPO)
        or a
        ret z
        cp G_CHISPA
        jr nz,_esta
        ld a,(ix + G_ESTADO)
        or a
        ret
_esta:  or a
        ret

; ToqueGuardianes: tocada = 1 si algún guardián despierto toca a Lía.
ToqueGuardianes:
        xor a
        ld (tocada),a
        ld ix,guardianes
        ld b,MAXGUARDIANES
_uno:   call Presente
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
        ld a,(empuje)           ; si ya la está apartando un golpe, sigue por donde va
        or a
        jr nz,_siguiente
        ld a,(liax)             ; el golpe la apartará de este guardián
        sub (ix + G_X)
        call Signo
        ld (empujedx),a
        ld c,a
        ld a,(liay)
        sub (ix + G_Y)
        call Signo
        ld (empujedy),a
        or c
        jr nz,_siguiente
        ld a,(liadir)           ; encima justo: hacia atrás de donde mira
        add a,4
        and 7
        add a,a
        ld e,a
        ld d,0
        ld hl,PasosHaz
        add hl,de
        ld a,(hl)
        ld (empujedx),a
        inc hl
        ld a,(hl)
        ld (empujedy),a
_siguiente:
        ld de,TAMGUARDIAN
        add ix,de
        djnz _uno
        ret

; Signo: tras una resta, A = 1 si dio positivo, 255 si negativo y 0 si cero.
Signo:  ld a,1
        jr nc,_positivo
        ld a,255
_positivo:
        ret nz
        xor a
        ret

; PreparaGuardianes: lo que toca pintar de cada guardián (huecos 0-3 de nuevas).
PreparaGuardianes:
        ld ix,guardianes
        ld iy,nuevas
        ld b,MAXGUARDIANES
_uno:   call Presente
        ld (iy + H_VISIBLE),a
        jr z,_siguiente
        ld (iy + H_VISIBLE),1
        ld a,(ix + G_X)
        ld (iy + H_X),a
        ld a,(ix + G_Y)
        ld (iy + H_Y),a
        ld a,(ix + G_ANIM)
        rrca
        rrca
        and 1
        add a,(ix + G_FIG)
        ld (iy + H_FIG),a
        ld d,(ix + G_TINTA)
        ld a,(ix + G_ATURDIDO)
        or a
        jr z,_tinta
        ld d,C_CIAN             ; aturdido: cian, y al final parpadea con el suyo
        cp 25
        jr nc,_tinta
        and 2
        jr z,_tinta
        ld d,(ix + G_TINTA)
_tinta: ld (iy + H_TINTA),d
        xor a
        ld c,a
        ld a,(ix + G_TIPO)
        cp G_ARANA
        jr nz,_ancla
        ld c,(ix + G_ANCLA)
_ancla: ld (iy + H_ANCLA),c
_siguiente:
        ld de,TAMGUARDIAN
        add ix,de
        ld de,TAMHUECO
        add iy,de
        djnz _uno
        ret
