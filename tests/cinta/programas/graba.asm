; Graba en cinta con una rutina propia, sin la ROM: una cabecera y sus bytes, cada bloque con
; su guía, su sincronía y dos pulsos por bit por el bit MIC (bit 3 del puerto 0xFE), con los
; tiempos de la cinta de verdad. Se ensambla en 0 y corre como una memoria de 64 KB.
        org 0
        di
        ld sp,0
        ld c,0                  ; el nivel del bit MIC
        ld hl,cabecera
        ld de,datos
        call bloque
        ld hl,datos
        ld de,fin
        call bloque
        di                      ; y acaba en seguida, con el último bloque recién grabado
        halt

; Un bloque de HL a DE (sin incluir DE), con su suma de comprobación al final.
bloque: push hl
        ld hl,3000              ; guía: unos 2200 T cada pulso
guia:   ld b,163
        call pulso
        dec hl
        ld a,h
        or l
        jr nz,guia
        pop hl
        ld b,45                 ; sincronía: dos pulsos cortos
        call pulso
        ld b,45
        call pulso
        xor a
        ld (suma),a
cadabyte: ld a,(suma)
        xor (hl)
        ld (suma),a
        call unbyte
        inc hl
        ld a,l
        cp e
        jr nz,cadabyte
        ld a,h
        cp d
        jr nz,cadabyte
        ld hl,suma
        call unbyte
        ld b,1                  ; un último flanco que cierra el último bit
        jp pulso

; Los 8 bits de (HL), el 7 primero: dos pulsos de unos 870 T para un 0 y de 1720 para un 1.
; RLC ocho veces deja el byte como estaba.
unbyte: push de
        ld d,8
cadabit: rlc (hl)
        ld b,60
        jr nc,cero
        ld b,125
cero:   ld e,b
        call pulso
        ld b,e
        call pulso
        dec d
        jr nz,cadabit
        pop de
        ret

; Cambia el bit MIC y espera unos 13 * B T-estados.
pulso:  ld a,c
        xor 8
        ld c,a
        out (0FEh),a
esp:    djnz esp
        ret

suma:   db 0
cabecera:
        db 0, 3, "propia    "
        dw fin - datos - 1, 32768, 32768
datos:  db 0FFh, "GRABADA CON RUTINA PROPIA"
fin:
        end
