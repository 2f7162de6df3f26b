; La interrupción del fin de cuadro: el vector del modo 2, la rutina que lo activa, el
; manejador y la espera del cuadro siguiente. Todo el juego va al paso de esta interrupción.

        dw Interrupcion         ; 0x33FF: el vector que se lee en I × 256 + 0xFF

; 0x3401: I = 0x33, modo 2, interrupciones activas.
ActivaInterrupciones:
        ld a,0x33
        ld i,a
        im 2
        ei
        ret

        defs 0x340B - $

; 0x340B: una vez por cuadro. Cuenta el cuadro y, si el bucle está sonando hasta él (véase
; SuenaHastaCuadro), le acaba el semiperiodo en curso: así el cuadro siguiente no empieza tarde
; por una nota grave. Gasta poca pila y poco tiempo.
Interrupcion:
        push af
        push hl
        ld hl,(cuadros)
        inc hl
        ld (cuadros),hl
        ld a,(sonando)
        or a
        jr z,_sale
        ld de,1                 ; el contador del semiperiodo, en SuenaHastaCuadro
_sale:  pop hl
        pop af
        ei
        reti

; EsperaCuadro: vuelve justo después de la interrupción siguiente. Mientras espera suena el
; efecto en marcha o, si no hay ninguno, la música de la partida; si tampoco, el procesador
; se para en HALT. Cambia AF, BC, DE y HL.
EsperaCuadro:
        ld hl,(efectotono)
        ld a,h
        or l
        jr z,_musica
        inc hl
        ld a,h
        or l
        jp z,SuenaRuido         ; 0xFFFF es ruido
        dec hl
        jp SuenaHastaCuadro
_musica:
        ld a,(musica)
        or a
        jr z,_calla
        ld a,(musicacuadros)    ; el último cuadro de cada nota calla, para separarlas
        dec a
        jr z,_calla
        ld hl,(musicatono)
        ld a,h
        or l
        jp nz,SuenaHastaCuadro
_calla: halt
        ret

; EsperaCuadros: B cuadros en silencio.
EsperaCuadros:
        halt
        djnz EsperaCuadros
        ret
