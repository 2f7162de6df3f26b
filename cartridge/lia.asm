; Lía: se mueve en ocho direcciones, dos puntos por cuadro, parada por los muros (con ayuda
; para doblar esquinas; el agua y el fuego nunca son muros), sale de la sala por los bordes,
; recoge objetos, abre puertas, se quema en los peligros y se pinta con la figura de hacia
; donde mira.
; Su caja contra los muros: x+3..x+12, y+6..y+15 (la cabeza puede tapar el muro de arriba).

; MueveLia: un cuadro de Lía.
MueveLia:
        call LeeControles
        ld (mando),a
        ld b,a
        ld a,(mandoprevio)
        cpl
        and b
        and M_FUEGO
        call nz,LanzaHaz        ; el fuego cuenta al pulsarlo, no al mantenerlo
        ld a,(mando)
        ld (mandoprevio),a
        xor a
        ld (movida),a
        ld a,(empuje)
        or a
        jp nz,Empujada          ; tras un toque, el golpe la aparta unos cuadros
        ld a,(mando)
        and 15
        jr z,_quieta
        ld e,a
        ld d,0
        ld hl,DireccionDeMando
        add hl,de
        ld a,(hl)
        cp 255
        jr z,_mueve
        ld (liadir),a
_mueve: ld a,255
        ld (bloqueante),a
        ld a,(mando)
        and 15
        ld (direccionsola),a
        call _pasos             ; dos puntos por cuadro: dos pasos de uno en cada dirección
        ld a,(suceso)
        or a
        call z,_pasos
        jr _hecho
_pasos: ld a,(mando)
        and M_DERECHA
        jr z,_izquierda
        ld bc,0x0001
        call IntentaPaso
_izquierda:
        ld a,(mando)
        and M_IZQUIERDA
        jr z,_abajo
        ld bc,0x00FF
        call IntentaPaso
_abajo: ld a,(mando)
        and M_ABAJO
        jr z,_arriba
        ld bc,0x0100
        call IntentaPaso
_arriba:
        ld a,(mando)
        and M_ARRIBA
        ret z
        ld bc,0xFF00
        jp IntentaPaso
_quieta:
        xor a
        ld (empujones),a
        ret
_hecho: call EmpujaSiToca
        ld a,(suceso)
        or a
        ret nz                  ; sale de la sala: no hay más que mirar aquí
        ld a,(movida)
        or a
        ret z
        ld hl,liapasos
        inc (hl)
        ld a,(hl)
        and 7
        ret nz
        ld a,(efectocuadros)
        or a
        ret nz
        jp Chasquido

; Qué dirección (0 derecha ... 7 arriba-derecha) da cada combinación de mandos.
DireccionDeMando:
        db 255, 0, 4, 255, 2, 1, 3, 255, 6, 7, 5, 255, 255, 255, 255, 255

; IntentaPaso: B = dy, C = dx (uno de los dos es 0): un punto en esa dirección si se puede.
IntentaPaso:
        ld a,(liax)
        ld e,a
        ld a,(liay)
        ld d,a
        ; ¿sale por un borde?
        ld a,c
        or a
        jr z,_vertical
        bit 7,c
        jr nz,_oeste
        ld a,e
        cp XMAXIMA
        jr c,_nueva
        ld a,3
        jp SaleSiNoDesliza
_oeste: ld a,e
        or a
        jr nz,_nueva
        ld a,2
        jp SaleSiNoDesliza
_vertical:
        bit 7,b
        jr nz,_norte
        ld a,d
        cp YMAXIMA
        jr c,_nueva
        ld a,1
        jp SaleSiNoDesliza
_norte: ld a,d
        or a
        jr nz,_nueva
        xor a
        jp SaleSiNoDesliza
_nueva: ld a,e
        add a,c
        ld e,a
        ld a,d
        add a,b
        ld d,a
        push bc
        push de
        call TiposLia
        pop de
        pop bc
        ld h,a
        ld a,h
        and T_BLOQUEA
        jr nz,_choca
        ld a,e
        ld (liax),a
        ld a,d
        ld (liay),a
        ld a,1
        ld (movida),a
        ret
_choca: push bc
        call Choca
        pop bc
        ld a,(direccionsola)    ; con una sola dirección, ¿es un bloque?
        ld e,a
        dec a
        and e
        jr nz,_esquinas
        or e
        push bc
        call nz,MiraBloque
        pop bc
_esquinas:
        ; doblar esquinas: sólo si se pulsa una sola dirección
        ld a,(direccionsola)
        cp M_DERECHA
        jr z,_horizontal
        cp M_IZQUIERDA
        jr z,_horizontal
        cp M_ABAJO
        jr z,_esquinav
        cp M_ARRIBA
        ret nz
_esquinav:
        ; moviéndose en vertical: mira las esquinas izquierda y derecha de la fila de destino
        ld a,(liay)
        add a,b
        bit 7,b
        ld b,6
        jr nz,_borde
        ld b,15
_borde: add a,b
        ld b,a                  ; y de la fila que toca
        ld a,(liax)
        add a,3
        ld c,a
        call Bloqueado
        ld e,a                  ; E = izquierda bloqueada
        ld a,c
        add a,9
        ld c,a
        call Bloqueado          ; A = derecha bloqueada
        cp e
        ret z                   ; las dos igual: nada que doblar
        or a
        ld bc,0x0001
        jr z,_empuja            ; derecha libre: hacia la derecha
        ld bc,0x00FF
_empuja:
        ld a,(direccionsola)
        push af
        xor a
        ld (direccionsola),a    ; sin doblar otra vez dentro de este paso
        inc a
        ld (deslizando),a       ; ni salir de la sala por un empujón
        call IntentaPaso
        xor a
        ld (deslizando),a
        pop af
        ld (direccionsola),a
        ret
_horizontal:
        ld a,(liax)
        add a,c
        bit 7,c
        ld c,3
        jr nz,_bordeh
        ld c,12
_bordeh:
        add a,c
        ld c,a
        ld a,(liay)
        add a,6
        ld b,a
        call Bloqueado
        ld e,a                  ; arriba bloqueada
        ld a,b
        add a,9
        ld b,a
        call Bloqueado
        cp e
        ret z
        or a
        ld bc,0x0100
        jr z,_empuja            ; abajo libre
        ld bc,0xFF00
        jr _empuja

; MiraBloque: B = dy, C = dx del paso que ha chocado (uno de los dos 0): si lo que la para es
; un bloque entero (las dos esquinas de delante de su caja en la misma baldosa), lo anota en
; bloqueante y su dirección en bloquedx y bloquedy.
MiraBloque:
        ld a,c
        ld (bloquedx),a
        ld a,b
        ld (bloquedy),a
        ld a,c
        or a
        jr z,_vertical
        ld a,(liax)             ; x+13 o x+2; de y+6 a y+15
        add a,13
        bit 7,c
        jr z,_x
        sub 11
_x:     ld c,a
        ld a,(liay)
        add a,6
        ld b,a
        ld de,0x0900
        jr _mira
_vertical:
        ld a,(liay)             ; y+16 o y+5; de x+3 a x+12
        add a,16
        bit 7,b
        jr z,_y
        sub 11
_y:     ld b,a
        ld a,(liax)
        add a,3
        ld c,a
        ld de,0x0009
_mira:  call TipoEnPunto
        and T_EMPUJA
        ret z
        ld a,l
        push af
        ld a,b
        add a,d
        ld b,a
        ld a,c
        add a,e
        ld c,a
        call TipoEnPunto
        pop de                  ; D = la primera esquina
        and T_EMPUJA
        ret z
        ld a,l
        cp d
        ret nz
        ld (bloqueante),a
        ret

; EmpujaSiToca: tras CUADROSEMPUJON cuadros seguidos empujando el mismo bloque, lo mueve.
EmpujaSiToca:
        ld a,(bloqueante)
        cp 255
        jr z,_nada
        ld hl,ultimobloque
        cp (hl)
        ld (hl),a
        ld hl,empujones
        jr z,_mismo
        ld (hl),0
_mismo: inc (hl)
        ld a,(hl)
        cp CUADROSEMPUJON
        ret c
        ld (hl),0
        jr EmpujaBloque
_nada:  xor a
        ld (empujones),a
        ret

; EmpujaBloque: el bloque de ultimobloque, una baldosa hacia bloquedx, bloquedy, si allí hay
; suelo libre (y ningún guardián), o agua que se pueda llenar: se hunde en ella y queda
; como suelo (para siempre en esta vuelta: rellenas). Nunca a una baldosa del borde.
EmpujaBloque:
        ld a,(ultimobloque)
        ld c,a                  ; C = donde está
        ld a,(bloquedy)
        add a,a
        add a,a
        add a,a
        add a,a
        ld b,a
        ld a,(bloquedx)
        add a,b
        add a,c
        ld e,a                  ; E = adonde va
        and 15
        ret z
        cp 15
        ret z
        ld a,e
        cp 16
        ret c
        cp BALDOSASSALA - 16
        ret nc
        push bc
        push de
        call GuardianEnBaldosa
        pop de
        pop bc
        ret nz
        ld a,e
        call TipoEnPos
        or a
        jr z,_desliza
        cp T_PELIGRO            ; sólo peligro: ¿agua que se llena?
        ret nz
        ld a,e
        call DatoEnPos
        or a
        ret z                   ; el mar no se llena
        call IndiceDeCaracter
        push bc
        ld c,e
        push de
        call CambiaBaldosa
        pop de
        call MarcaRellena
        pop bc
        ld a,(sueloobjetos)
        call CambiaBaldosa
        ld hl,EfHunde
        ld a,4
        jp IniciaEfecto
_desliza:
        ld a,'Q'
        call IndiceDeCaracter
        push bc
        ld c,e
        call CambiaBaldosa
        pop bc
        ld a,(sueloobjetos)
        call CambiaBaldosa
        ld hl,EfBloque
        ld a,3
        jp IniciaEfecto

; MarcaRellena: E = posición de un agua recién llena: su bit en rellenas.
MarcaRellena:
        ld a,(npozos)
        or a
        ret z
        ld b,a
        ld hl,pozos
        ld c,0
_busca: ld a,(hl)
        cp e
        jr z,_esta
        inc hl
        inc c
        djnz _busca
        ret
_esta:  ld a,(sala)
        ld e,a
        ld d,0
        ld hl,rellenas
        add hl,de
        ld a,c
        call MascaraBit
        or (hl)
        ld (hl),a
        ld (rellenassala),a
        ret

; GuardianEnBaldosa: E = posición -> NZ si algún guardián presente la pisa. Cambia IX.
GuardianEnBaldosa:
        ld a,e
        and 0xF0
        ld d,a                  ; D = su y
        ld a,e
        and 15
        rlca
        rlca
        rlca
        rlca
        ld e,a                  ; E = su x
        ld ix,guardianes
        ld b,MAXGUARDIANES
_uno:   call Presente
        jr z,_otro
        ld a,(ix + G_X)
        sub e
        jr nc,_dx
        neg
_dx:    cp 14
        jr nc,_otro
        ld a,(ix + G_Y)
        sub d
        jr nc,_dy
        neg
_dy:    cp 14
        jr nc,_otro
        or 1                    ; NZ: la pisa
        ret
_otro:  push de
        ld de,TAMGUARDIAN
        add ix,de
        pop de
        djnz _uno
        xor a
        ret

; Bloqueado: B = y, C = x -> A = 255 si ese punto no se puede pisar, 0 si se puede.
Bloqueado:
        call TipoEnPunto
        and T_BLOQUEA
        add a,255
        sbc a,a
        ret

; SaleSiNoDesliza: A = borde (0 norte, 1 sur, 2 oeste, 3 este): pide el cambio de sala,
; salvo si el paso es un empujón para doblar una esquina.
SaleSiNoDesliza:
        ld b,a
        ld a,(deslizando)
        or a
        ret nz
        ld a,b
        ld (salida),a
        ld a,S_SALA
        ld (suceso),a
        ret

; TiposLia: D = y, E = x de Lía -> A = tipos bajo su caja de muros.
TiposLia:
        ld a,d
        add a,6
        ld b,a
        ld a,e
        add a,3
        ld c,a
        ld a,d
        add a,15
        ld d,a
        ld a,e
        add a,12
        ld e,a
        jp TiposEnCaja

; Choca: tras chocar, mira si lo que para a Lía es una puerta o el faro.
Choca:  ld a,(especial)
        cp 255
        ret z
        ld c,a
        call TipoEnPos
        bit 2,a                 ; T_PUERTA
        jr nz,_puerta
        bit 4,a                 ; T_FARO
        ret z
        ld a,(llamas)
        cp LLAMASTOTALES
        jr c,_faltan
        ld a,S_FINAL
        ld (suceso),a
        ret
_faltan:
        ld a,(aviso)
        or a
        ret nz
        ld a,100
        ld (aviso),a
        ld a,(llamas)           ; «AL FARO LE FALTAN n LLAMAS», o «...UNA LLAMA»
        ld b,a
        ld a,LLAMASTOTALES
        sub b
        ld hl,TxtFaltaUnaLlama
        cp 1
        jr z,_una
        add a,'0'
        ld (TxtFaltanLlamas + CIFRAFALTAN),a
        ld hl,TxtFaltanLlamas
_una:   call Avisa
        ld hl,EfNo
        ld a,2
        jp IniciaEfecto
_puerta:
        ld a,c
        call DatoEnPos          ; color de la puerta
        ld b,a
        call MascaraBit
        ld hl,llaves
        and (hl)
        jr nz,AbrePuerta
        ld a,(aviso)
        or a
        ret nz
        ld a,100
        ld (aviso),a
        ld a,b
        ld hl,TxtNecesitas
        call AvisaDeLista
        ld hl,EfNo
        ld a,2
        jp IniciaEfecto

; AbrePuerta: B = color: abre todas las puertas de ese color de la sala.
AbrePuerta:
        ld a,b
        call MascaraBit
        ld c,a
        ld a,(sala)
        ld e,a
        ld d,0
        ld hl,abiertas
        add hl,de
        ld a,(hl)
        or c
        ld (hl),a
        ld (abiertassala),a
        ld c,0
_mira:  push bc
        ld a,c
        call TipoEnPos
        and T_PUERTA
        jr z,_otra
        ld a,c
        call DatoEnPos
        cp b
        jr nz,_otra
        ld a,(sueloobjetos)
        call CambiaBaldosa
_otra:  pop bc
        inc c
        ld a,c
        cp BALDOSASSALA
        jr nz,_mira
        ld de,0x0100
        call SumaPuntos
        ld hl,TxtPuertaAbierta
        call Avisa
        ld hl,EfPuerta
        ld a,4
        jp IniciaEfecto

; RecogeObjetos: si la caja de Lía toca un objeto, lo recoge.
RecogeObjetos:
        ld a,(liay)
        ld d,a
        ld a,(liax)
        ld e,a
        call TiposLia
        and T_OBJETO
        ret z
        ld a,(especial)
        ld c,a
        call TipoEnPos
        and T_OBJETO
        ret z                   ; la especial era otra cosa: ya la cogerá al seguir
        ; lo quita de la lista y lo marca como recogido
        ld a,(nobjetos)
        or a
        ret z
        ld b,a
        ld hl,objetos
_busca: ld a,(hl)
        cp c
        jr z,_esta
        inc hl
        inc hl
        djnz _busca
        ret
_esta:  ld (hl),255             ; ya no está en ninguna posición
        inc hl
        ld a,(hl)
        call MascaraBit
        ld b,a
        ld a,(sala)
        ld e,a
        ld d,0
        ld hl,recogidos
        add hl,de
        ld a,(hl)
        or b
        ld (hl),a
        ld a,c
        push bc
        call DatoEnPos
        pop bc
        push af
        ld a,(sueloobjetos)
        call CambiaBaldosa
        pop af
        or a                    ; OBJ_LLAMA
        jr z,_llama
        dec a                   ; OBJ_TINAJA
        jp z,_tinaja
        dec a                   ; llave: A = color
        cp OBJ_VIDA - OBJ_LLAVE
        jr z,_vida
        cp OBJ_TESORO - OBJ_LLAVE
        jr z,_tesoro
        ld b,a
        call MascaraBit
        ld hl,llaves
        or (hl)
        ld (hl),a
        ld hl,cambios
        set 4,(hl)              ; CM_LLAVES
        ld a,b
        ld hl,TxtLlaves
        call AvisaDeLista
        ld de,0x0250
        call SumaPuntos
        ld hl,EfLlave
        ld a,4
        jp IniciaEfecto
_llama: ld hl,llamas
        inc (hl)
        ld hl,cambios
        set 3,(hl)              ; CM_LLAMAS
        ld a,(llamas)           ; «¡LLAMA n DE 7!»
        add a,'0'
        ld (TxtLlama + CIFRALLAMA),a
        ld hl,TxtLlama
        sub '0'
        cp LLAMASTOTALES
        jr c,_cuenta
        ld hl,TxtTodasLasLlamas
_cuenta:
        call Avisa
        ld de,0x1000
        call SumaPuntos
        ld hl,EfLlama
        ld a,5
        jp IniciaEfecto
_vida:  ld hl,vidas
        ld a,(hl)
        cp VIDASMAXIMAS
        ld hl,TxtFarolLleno     ; con todas las vidas, sólo los puntos
        jr nc,_sinvida
        ld hl,vidas
        inc (hl)
        ld hl,cambios
        set 2,(hl)              ; CM_VIDAS
        ld hl,TxtFarol
_sinvida:
        call Avisa
        ld de,0x0500
        call SumaPuntos
        ld hl,EfVidaExtra
        ld a,6
        jp IniciaEfecto
_tesoro:
        ld hl,TxtTesoro
        call Avisa
        ld de,0x1000
        call SumaPuntos
        ld hl,EfLlave
        ld a,4
        jp IniciaEfecto
_tinaja:
        ld a,(aceite)
        add a,ACEITETINAJA
        cp ACEITEMAXIMO
        jr c,_lleno
        ld a,ACEITEMAXIMO
_lleno: ld (aceite),a
        ld hl,cambios
        set 1,(hl)              ; CM_ACEITE
        ld hl,TxtTinaja
        call Avisa
        ld de,0x0100
        call SumaPuntos
        ld hl,EfTinaja
        ld a,3
        jp IniciaEfecto

; MiraPeligros: los pies de Lía sobre fuego, agua o pinchos (cada cuadro, se mueva, esté
; quieta o la aparte un golpe; nada, con la gracia). Los pies van de x+5 a x+10 y de y+11 a
; y+15, pero el peligro sólo cuenta dos puntos dentro de su baldosa: basta mirar la caja de
; los pies encogida dos puntos por cada lado (x+7..x+8, y+13).
MiraPeligros:
        ld a,(gracia)
        or a
        ret nz
        ld a,(liay)
        add a,13
        ld b,a
        ld d,a
        ld a,(liax)
        add a,7
        ld c,a
        inc a
        ld e,a
        call TiposEnCaja
        and T_PELIGRO
        ret z
        ld a,S_VIDA
        ld (suceso),a
        ret

; Empujada: A = cuadros que le quedan al golpe: este cuadro la aparta dos puntos del
; guardián (empujedx, empujedy), sin salir de la sala ni meterse en un muro o un peligro.
; Si por ahí no puede (un borde, una puerta, un muro), prueba un eje solo, luego de lado y
; luego hacia dentro: siempre se mueve si tiene por dónde. Los mandos no la mueven mientras.
Empujada:
        dec a
        ld (empuje),a
        call _dos
_dos:   ld a,(empujedx)
        ld c,a
        ld a,(empujedy)
        ld b,a
        call _prueba            ; (dx, dy)
        ret z
        push bc
        ld b,0
        call _prueba            ; (dx, 0)
        pop bc
        ret z
        push bc
        ld c,0
        call _prueba            ; (0, dy)
        pop bc
        ret z
        ld a,b                  ; (-dy, dx): de lado
        neg
        ld b,c
        ld c,a
        call _prueba
        ret z
        xor a                   ; (dy, -dx): del otro lado
        sub b
        ld b,a
        xor a
        sub c
        ld c,a
        call _prueba
        ret z
        ld a,(empujedx)         ; (-dx, -dy): hacia dentro
        neg
        ld c,a
        ld a,(empujedy)
        neg
        ld b,a
; _prueba: B = dy, C = dx: si puede dar ese paso lo da, sigue en esa dirección y sale con Z;
; si no (o si los dos son 0), NZ. Conserva BC.
_prueba:
        ld a,b
        or c
        jr z,_no
        ld a,(liax)
        add a,c
        cp XMAXIMA + 1
        jr nc,_no
        ld e,a
        ld a,(liay)
        add a,b
        cp YMAXIMA + 1
        jr nc,_no
        ld d,a
        push bc
        push de
        call TiposLia
        pop de
        pop bc
        and T_BLOQUEA | T_PELIGRO
        ret nz
        ld a,e
        ld (liax),a
        ld a,d
        ld (liay),a
        ld a,c
        ld (empujedx),a
        ld a,b
        ld (empujedy),a
        ld a,1
        ld (movida),a
        xor a
        ret
_no:    or 1
        ret

; PreparaLia: lo que toca pintar de Lía (el último hueco): la figura de hacia donde mira y
; del paso; parpadea mientras un golpe la deja sin daño; apagada, la de la vida perdida.
PreparaLia:
        ld iy,nuevas + HUECOLIA * TAMHUECO
        ld (iy + H_VISIBLE),1
        ld (iy + H_ANCLA),0
        ld a,(liax)
        ld (iy + H_X),a
        ld a,(liay)
        ld (iy + H_Y),a
        ld a,(liaapagada)
        or a
        jr z,_encendida
        ld (iy + H_FIG),FIG_LIA_APAGADA
        ld (iy + H_TINTA),C_BLANCO
        ret
_encendida:
        ld a,(liadir)
        and 7
        ld e,a
        ld d,0
        ld hl,FiguraDeDireccion
        add hl,de
        ld a,(liapasos)
        rrca
        rrca
        rrca
        and 1
        add a,(hl)
        ld (iy + H_FIG),a
        ld (iy + H_TINTA),C_AMARILLO
        ld a,(invulnerable)     ; sin daño: parpadea (cuatro cuadros sí, cuatro no)
        and 4
        ret z
        ld (iy + H_VISIBLE),0
        ret

FiguraDeDireccion:
        db FIG_LIA_DERECHA_1, FIG_LIA_DERECHA_1, FIG_LIA_ABAJO_1, FIG_LIA_IZQUIERDA_1
        db FIG_LIA_IZQUIERDA_1, FIG_LIA_IZQUIERDA_1, FIG_LIA_ARRIBA_1, FIG_LIA_DERECHA_1
