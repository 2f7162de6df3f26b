; El altavoz: tonos hasta el cuadro siguiente, ruido, chasquidos, los efectos de la partida
; (un paso por cuadro) y las melodías de las escenas. El bit 4 del puerto 0xFE mueve el
; altavoz; los bits 0-2 son el borde, que se guarda con él en nivelaltavoz.
; Un semiperiodo de n unidades dura 58 + 26 × n T-estados (véase notas.inc).

; SuenaHastaCuadro: onda cuadrada de semiperiodo HL (no 0) hasta la interrupción siguiente.
; Cambia AF, BC y DE.
SuenaHastaCuadro:
        ld a,1
        ld (sonando),a          ; la interrupción pone DE a 1: acaba el semiperiodo
        ld a,(cuadros)
        ld c,a
        ld a,(nivelaltavoz)
        ld b,a
_onda:  ld a,b
        xor 0x10
        ld b,a
        out (0xfe),a
        ld d,h
        ld e,l
_espera:
        dec de
        ld a,d
        or e
        jr nz,_espera
        ld a,(cuadros)
        cp c
        jr z,_onda
        xor a
        ld (sonando),a
        ld a,b
        ld (nivelaltavoz),a
        ret

; SuenaRuido: semiperiodos al azar hasta la interrupción siguiente. Cambia AF, BC, DE y HL.
SuenaRuido:
        ld a,(cuadros)
        ld c,a
_onda:  ld a,r                  ; sin tocar la semilla del juego: la partida no depende
        and 63                  ; de cuánto ruido quepa en un cuadro
        add a,6
        ld b,a
        ld a,(nivelaltavoz)
        xor 0x10
        ld (nivelaltavoz),a
        out (0xfe),a
_espera:
        push hl                 ; 11 + 10: unas 40 T por vuelta
        pop hl
        djnz _espera
        ld a,(cuadros)
        cp c
        jr z,_onda
        ret

; Chasquido: un golpe corto del altavoz (el paso de Lía). Cambia AF y B.
Chasquido:
        ld a,(nivelaltavoz)
        xor 0x10
        out (0xfe),a
        ld b,24
_espera:
        djnz _espera
        xor 0x10
        out (0xfe),a
        ret

; PonBorde: A = color del borde (0-7); conserva el nivel del altavoz. Cambia AF y B.
PonBorde:
        and 7
        ld b,a
        ld a,(nivelaltavoz)
        and 0x10
        or b
        ld (nivelaltavoz),a
        out (0xfe),a
        ret

; --- efectos de la partida: pasos de (semiperiodo, cuadros), acabados en cuadros = 0.

; IniciaEfecto: HL = efecto, A = prioridad. No corta a uno más importante que siga sonando.
IniciaEfecto:
        ld b,a
        ld a,(efectocuadros)
        or a
        jr z,_empieza
        ld a,(efectoprio)
        cp b
        ret nc
        ret z
_empieza:
        ld a,b
        ld (efectoprio),a
        call CargaPaso
        ld hl,efectocuadros     ; AvanzaEfecto descontará ya este cuadro: el primer paso, entero
        ld a,(hl)
        or a
        ret z
        inc (hl)
        ret

; AvanzaMusica: un cuadro más de la música de la partida (sigue su compás aunque la tape un
; efecto o esté quitada); al acabar una nota carga la siguiente y, al final, vuelve a empezar.
AvanzaMusica:
        ld hl,musicacuadros
        dec (hl)
        ret nz
        ld hl,(musicaptr)
_nota:  call LeeNota
        jr nz,_pon
        ld hl,MusicaPartida
        jr _nota
_pon:   ld a,b
        ld (musicacuadros),a
        ld (musicaptr),hl
        ld (musicatono),de
        ret

; AvanzaEfecto: un cuadro más del efecto en marcha; al acabar un paso carga el siguiente.
AvanzaEfecto:
        ld a,(efectocuadros)
        or a
        ret z
        dec a
        ld (efectocuadros),a
        ret nz
        ld hl,(efectoptr)
CargaPaso:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld a,(hl)
        inc hl
        ld (efectoptr),hl
        ld (efectocuadros),a
        or a
        jr z,CallaEfecto
        ld (efectotono),de
        ret

; CallaEfecto: sin efecto y con el altavoz en reposo.
CallaEfecto:
        xor a
        ld (efectocuadros),a
        ld (efectoprio),a
        ld h,a
        ld l,a
        ld (efectotono),hl
        ld a,(nivelaltavoz)
        and 7
        ld (nivelaltavoz),a
        out (0xfe),a
        ret

; --- melodías de las escenas (bloquean): pasos de (semiperiodo o 0 silencio, cuadros).

; TocaMelodia: HL = melodía. Con A distinto de 0 una tecla la corta (y sale con NZ).
TocaMelodia:
        ld (cortable),a
_nota:  call LeeNota
        ret z
        push hl
_cuadro:
        push bc
        push de
        ld a,b
        dec a
        jr z,_silencio          ; el último cuadro de cada nota calla, para separarlas
        ld a,d
        or e
        jr z,_silencio
        ex de,hl
        call SuenaHastaCuadro
        jr _hecho
_silencio:
        halt
_hecho: pop de
        pop bc
        ld a,(cortable)
        or a
        jr z,_sigue
        push bc
        call HayTecla
        pop bc
        jr nz,_cortada
_sigue: djnz _cuadro
        pop hl
        jr _nota
_cortada:
        pop hl
        ld a,1
        or a
        ret

cortable:
        db 0

; LeeNota: HL = paso de una melodía -> DE = semiperiodo, B = cuadros (Z si es el final) y
; HL en el paso siguiente.
LeeNota:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld b,(hl)
        inc hl
        ld a,b
        or a
        ret

; Barrido: HL = semiperiodo inicial, DE = lo que cambia en cada cuadro, B = cuadros.
Barrido:
        push bc
        push de
        push hl
        call SuenaHastaCuadro
        pop hl
        pop de
        pop bc
        add hl,de
        djnz Barrido
        ret

; Aleatorio: A = un byte al azar: ocho pasos de un registro de desplazamiento de 16 bits
; con realimentación (polinomio 0xB400, de periodo máximo). Conserva BC y DE.
Aleatorio:
        push bc
        push hl
        ld hl,(semilla)
        ld b,8
_paso:  srl h
        rr l
        jr nc,_sigue
        ld a,h
        xor 0xB4
        ld h,a
_sigue: djnz _paso
        ld (semilla),hl
        ld a,l
        pop hl
        pop bc
        ret
