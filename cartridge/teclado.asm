; El teclado: los cuatro juegos de mandos del teclado y la palanca Kempston, cualquier tecla y las teclas de la pausa y de
; volver a la portada. Una tecla pulsada lee 0 en su bit del puerto 0xFE.

; LeeControles: A = lo pulsado con los mandos elegidos, bits M_* (1 pulsado).
; Dos direcciones contrarias a la vez se anulan. Cambia BC, DE y HL.
LeeControles:
        ld a,(controles)
        cp 4
        jr z,_kempston
        and 3
        ld l,a
        add a,a
        add a,a
        add a,l
        add a,a                 ; × 10 bytes por juego de mandos
        ld l,a
        ld h,0
        ld de,TablaMandos
        add hl,de
        ld c,0
        ld b,5
_tecla: ld a,(hl)               ; media fila
        inc hl
        in a,(0xfe)
        and (hl)                ; 0 si la tecla está pulsada
        inc hl
        sub 1                   ; acarreo si pulsada
        rl c
        djnz _tecla
_anula: ld a,c
        and M_DERECHA | M_IZQUIERDA
        cp M_DERECHA | M_IZQUIERDA
        jr nz,_horizontal
        ld a,c
        and 255 - (M_DERECHA | M_IZQUIERDA)
        ld c,a
_horizontal:
        ld a,c
        and M_ARRIBA | M_ABAJO
        cp M_ARRIBA | M_ABAJO
        ld a,c
        ret nz
        and 255 - (M_ARRIBA | M_ABAJO)
        ret

; La palanca Kempston, en el puerto 0x1F: sus bits son ya los M_* (0 derecha, 1 izquierda,
; 2 abajo, 3 arriba, 4 fuego). Sin interfaz el puerto puede leer 0xFF: nada pulsado.
_kempston:
        in a,(0x1f)
        ld c,a
        inc a
        jr nz,_palanca
        ld c,a
_palanca:
        ld a,c
        and M_DERECHA | M_IZQUIERDA | M_ABAJO | M_ARRIBA | M_FUEGO
        ld c,a
        jr _anula

; Por juego de mandos, en el orden fuego, arriba, abajo, izquierda, derecha: la media fila
; del teclado y el bit de la tecla.
TablaMandos:
        db 0x7F, 0x01, 0xFB, 0x01, 0xFD, 0x01, 0xDF, 0x02, 0xDF, 0x01   ; ESPACIO Q A O P
        db 0xEF, 0x01, 0xEF, 0x08, 0xEF, 0x10, 0xF7, 0x10, 0xEF, 0x04   ; 0 7 6 5 8
        db 0xEF, 0x01, 0xEF, 0x02, 0xEF, 0x04, 0xEF, 0x10, 0xEF, 0x08   ; 0 9 8 6 7
        db 0xF7, 0x10, 0xF7, 0x08, 0xF7, 0x04, 0xF7, 0x01, 0xF7, 0x02   ; 5 4 3 1 2

; LeeFila: A = media fila (0 en su bit) -> A = sus teclas pulsadas en los bits 0-4.
LeeFila:
        in a,(0xfe)
        cpl
        and 0x1F
        ret

; HayTecla: NZ si hay alguna tecla pulsada.
HayTecla:
        xor a
        jr LeeFila

; CapsEspacio: NZ si están pulsadas a la vez CAPS SHIFT y ESPACIO.
CapsEspacio:
        ld a,0xFE
        call LeeFila
        and 1
        ret z
        ld a,0x7F
        call LeeFila
        and 1
        ret

; TeclaPausa: NZ si está pulsada la H.
TeclaPausa:
        ld a,0xBF
        call LeeFila
        and 0x10
        ret

; TeclaMusica: NZ si está pulsada la S.
TeclaMusica:
        ld a,0xFD
        call LeeFila
        and 0x02
        ret

; TeclaMapa: NZ si está pulsada la M.
TeclaMapa:
        ld a,0x7F
        call LeeFila
        and 0x04
        ret

; EsperaSinTeclas: espera, cuadro a cuadro, a que no haya ninguna tecla pulsada.
EsperaSinTeclas:
        halt
        call HayTecla
        jr nz,EsperaSinTeclas
        ret
