; Instrucciones de bloque que cruzan fines de cuadro, con interrupciones admitidas (se cortan y
; vuelven a empezar tras la interrupción) y sin ellas; OTIR y OTDR al puerto del altavoz y del
; borde, INIR e INDR del teclado, LDIR y LDDR también sobre la pantalla. Acaba con DI y HALT.
; pasmo --bin bloques.asm bloques.bin (y rellenar a 64 KB: véase LEEME.md)

        ORG 0
        jp inicio

        ORG 038H
        push af
        ld a,(cuentaint)
        inc a
        ld (cuentaint),a
        pop af
        ei
        ret

        ORG 0100H
inicio: ld sp,0
        im 1
        call sonido
        ld a,1              ; con interrupciones y sin ellas
        ld (modo),a
dos:    ld a,(modo)
        or a
        jr z,sin
        ei
        jr con
sin:    di
con:    ; LDIR largo: 0x6000 bytes de 0x0000 a 0xA000 (unos cinco cuadros)
        ld hl,0
        ld de,0A000H
        ld bc,06000H
        ldir
        ; LDDR sobre la pantalla: el mapa y los atributos desde arriba
        ld hl,03AFFH
        ld de,05AFFH
        ld bc,01B00H
        lddr
        ; CPIR que no encuentra y CPIR que encuentra
        ld hl,0A000H
        ld bc,05000H
        ld a,0EDH
        cpir
        push af
        push bc
        push hl
        ld hl,0FFFFH
        ld bc,04000H
        ld a,0A5H
        cpdr
        push af
        push bc
        push hl
        ; INIR e INDR desde el teclado, OTIR y OTDR al puerto 0xFE, muchas veces
        ld d,200
entradas:
        ld hl,0C000H
        ld bc,000FEH        ; B = 0: 256 vueltas
        inir
        ld hl,0C1FFH
        ld b,0
        indr
        ld hl,tonos
        ld bc,040FEH
        otir
        ld hl,tonos+03FH
        ld bc,040FEH
        otdr
        dec d
        jr nz,entradas
        ; LDI, LDD, CPI, CPD sueltos con BC que llega a 0
        ld hl,09000H
        ld de,09100H
        ld bc,2
        ldi
        ldi
        ldi
        ldd
        cpi
        cpd
        push af
        ld a,(modo)
        dec a
        ld (modo),a
        jp p,dos
        di
        halt

; Un poco de altavoz con OUT (n),A a distintos ritmos.
sonido: ld b,0
        ld c,010H
ritmo:  ld a,c
        out (0FEH),a
        xor 017H
        ld c,a
        ld d,b
retardo:
        dec d
        jr nz,retardo
        djnz ritmo
        ret

tonos:  DEFB 010H, 000H, 011H, 001H, 012H, 002H, 013H, 003H, 014H, 004H, 015H, 005H, 016H, 006H, 017H, 007H
        DEFB 010H, 010H, 000H, 000H, 010H, 010H, 000H, 000H, 011H, 011H, 001H, 001H, 016H, 016H, 006H, 006H
        DEFB 017H, 000H, 017H, 000H, 017H, 000H, 017H, 000H, 012H, 012H, 012H, 002H, 002H, 002H, 015H, 005H
        DEFB 010H, 001H, 012H, 003H, 014H, 005H, 016H, 007H, 010H, 001H, 012H, 003H, 014H, 005H, 016H, 007H
modo:   DEFB 0
cuentaint: DEFB 0
