; Recorre todos los grupos de códigos en la memoria en bruto (PC 0, sin ROM). Cada caso copia la
; instrucción a un hueco y la ejecuta con varios juegos de registros; tras cada vuelta apila los
; registros y SP en el registro de la memoria alta (logp baja desde 0x0000). Las interrupciones
; (IM 1) llegan donde caigan. Acaba con DI y HALT.
; pasmo --bin grupos.asm grupos.bin (y rellenar a 64 KB: véase LEEME.md)

pila    EQU 09800H
pilap   EQU 09700H          ; la pila de las instrucciones que se prueban
vector  EQU 09500H          ; tabla del modo 2 en I = 95H: la palabra de 95FFH

        ORG 0
        jp inicio

        ORG 038H            ; IM 0 e IM 1
        push af
        ld a,(cuentaint)
        inc a
        ld (cuentaint),a
        pop af
        ei
        ret

        ORG 050H            ; IM 2
im2:    push af
        ld a,(cuentaint)
        add a,010H
        ld (cuentaint),a
        pop af
        ei
        reti

        ORG 0100H
inicio: ld sp,pila
        im 1
        ei
        call pantalla
        ld hl,casos
        ld (pcaso),hl
otro:   ld hl,(pcaso)
        ld a,(hl)
        cp 0FFH
        jr z,hechos
        ld de,hueco
        ld bc,4
        ldir
        ld a,(hl)           ; 1: sólo con los registros que señalan a los datos
        inc hl
        ld (pcaso),hl
        ld hl,seguros
        ld b,nseguros
        call juegos
        ld a,(hl)
        or a
        jr nz,otro
        ld hl,libres
        ld b,nlibres
        call juegos
        jr otro
hechos: call condiciones
        call modos
        ; El final: HALT con interrupciones inhibidas.
        di
        halt

; Ejecuta el hueco con los b juegos de registros desde hl.
juegos: ld (pjuego),hl
        ld a,b
        ld (cuenta),a
        ld (spguardado),sp
vuelta: di                  ; mientras SP recorre los juegos, una interrupción los pisaría
        ld sp,(pjuego)
        pop af
        pop bc
        pop de
        pop hl
        pop ix
        pop iy
        ld (pjuego),sp
        ld sp,pilap
        ei
hueco:  nop
        nop
        nop
        nop
        ld (spcaso),sp
        ld sp,(logp)
        push af
        push bc
        push de
        push hl
        push ix
        push iy
        ld hl,(spcaso)
        push hl
        ld (logp),sp
        ld hl,(logp)        ; el registro da la vuelta por debajo de 0A000H
        ld a,h
        cp 0A0H
        jr nc,sigue
        ld hl,0
        ld (logp),hl
sigue:  ld a,(cuenta)
        dec a
        ld (cuenta),a
        jr nz,vuelta
        ld sp,(spguardado)
        ld hl,(pcaso)
        dec hl
        ret

; Anota los registros de las pruebas de condiciones (con la pila de siempre).
anota:  ld (spcaso),sp
        ld sp,(logp)
        push af
        push hl
        ld (logp),sp
        ld sp,(spcaso)
        ret
suma_uno:
        inc hl
        ret

; La pantalla: todos los atributos, mapas de varios dibujos y después cambios sueltos.
pantalla:
        ld hl,05800H
        ld b,0
        xor a
atrib:  ld (hl),a
        inc hl
        inc a
        djnz atrib
        ld (hl),047H        ; el resto con brillo y FLASH de varias formas
        ld de,05901H
        ld bc,0FFH
        ld hl,05900H
        ldir
        ld hl,04000H
        ld de,0
mapa:   ld a,e
        xor d
        ld (hl),a
        inc hl
        inc e
        jr nz,mapa1
        inc d
mapa1:  ld a,h
        cp 058H
        jr nz,mapa
        ld hl,05A00H
        ld b,0
        ld a,0C5H
atrib2: ld (hl),a
        inc hl
        add a,03BH
        djnz atrib2
        ret

; Los modos de interrupción y HALT con interrupciones admitidas en cada uno.
modos:  ld a,095H
        ld i,a
        ld hl,im2
        ld (vector+0FFH),hl
        im 2
        halt
        halt
        im 0
        halt
        im 1
        halt
        di                  ; unos cuadros sin interrupciones, contando
        ld bc,04000H
espera: dec bc
        ld a,b
        or c
        jr nz,espera
        ei
        ld a,i              ; P/V copia IFF
        call anota
        ld a,r
        call anota
        di
        ld a,r
        call anota
        ei
        ret

        INCLUDE "grupos_casos.asm"

pcaso:  DEFW 0
pjuego: DEFW 0
cuenta: DEFB 0
spguardado: DEFW 0
spcaso: DEFW 0
logp:   DEFW 0
cuentaint: DEFB 0

; Juegos de registros: AF BC DE HL IX IY. Los seguros señalan a 0x9100-0x92FF; en los libres
; HL, IX e IY quedan lejos del programa, por si llegan a SP y cae una interrupción.
seguros:
        DEFW 00000H, 09100H, 09140H, 09180H, 091C0H, 09200H
        DEFW 0FFFFH, 091FFH, 09201H, 09202H, 09150H, 09260H
        DEFW 08001H, 09280H, 09110H, 0917FH, 09222H, 09133H
        DEFW 07F44H, 091FEH, 092FEH, 09101H, 09189H, 09198H
        DEFW 09910H, 09155H, 091AAH, 0924CH, 09177H, 09166H
        DEFW 0A5C1H, 092FEH, 09123H, 09245H, 091F0H, 0910FH
nseguros EQU 6
libres:
        DEFW 00000H, 00000H, 00000H, 00000H, 00000H, 00000H
        DEFW 0FFFFH, 0FFFFH, 0FFFFH, 0FFFFH, 0FFFFH, 0FFFFH
        DEFW 07F00H, 08001H, 00F10H, 0BFFFH, 0C000H, 00001H
        DEFW 08095H, 0FE80H, 05A5AH, 0A5A5H, 0E23FH, 0FEDCH
        DEFW 0990DH, 00109H, 09999H, 0FF0FH, 0FF80H, 0F0FFH
        DEFW 03C2AH, 01234H, 05678H, 09ABCH, 0DEF0H, 0BC3CH
nlibres EQU 6

        DEFS 4              ; el resto, a cero
