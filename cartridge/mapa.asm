; El mapa: con la M, en la partida, la zona de juego enseña las salas ya visitadas (la actual
; parpadeando), sus pasos a las vecinas y una llama en las que aún guardan alguna. Otra M
; vuelve a la sala; CAPS SHIFT + ESPACIO, a la portada, como en la pausa.
; Cada sala, 3 × 2 celdas del color de sus muros; entre ellas, una celda para los pasos.

FILAMAPA        equ 4               ; la primera fila de salas
A_PASO          equ BRILLO | C_BLANCO
A_LLAMAMAPA     equ BRILLO | C_AMARILLO

Mapa:   call CallaEfecto
        ld a,E_MAPA
        ld (estado),a
        call BorraHaz
        ld b,0
        ld c,FILASJUEGO
        xor a
        call BorraFilas
        ld hl,TxtMapa
        call Imprime
        ld c,0
_sala:  push bc
        call PintaSalaDelMapa
        pop bc
        inc c
        ld a,c
        cp NUMSALAS
        jr nz,_sala
        ld a,(llamas)           ; «FALTAN n LLAMAS», o el aviso de ir al faro
        ld b,a
        ld a,LLAMASTOTALES
        sub b
        ld hl,TxtMapaAlFaro
        jr z,_cuenta
        ld hl,TxtMapaFaltaUna
        cp 1
        jr z,_cuenta
        add a,'0'
        ld (TxtMapaFaltan + 7),a
        ld hl,TxtMapaFaltan
_cuenta:
        ld b,16
        ld a,BRILLO | C_AMARILLO
        call ImprimeCentrado
        ld hl,(nombresala)
        ld b,2
        ld a,BRILLO | C_CIAN
        call ImprimeCentrado
_suelta:
        halt                    ; la M que lo ha abierto, suelta; luego otra M
        call TeclaMapa
        jr nz,_suelta
_espera:
        halt
        call CapsEspacio
        jr nz,_abandona
        call TeclaMapa
        jr z,_espera
_otra:  halt                    ; que la M de volver no lo abra otra vez
        call TeclaMapa
        jr nz,_otra
        ld a,E_PARTIDA
        ld (estado),a
        call MuestraZonaDeJuego
        call OlvidaFiguras
        ld a,(cuadros)          ; el tiempo del mapa no cuenta como retraso
        ld (cuadroprevio),a
        ret
_abandona:
        ld a,S_ABANDONO
        ld (suceso),a
        ret

; PintaSalaDelMapa: C = sala. Si se ha visitado, su cuadro, su llama si le queda alguna y
; sus pasos a las vecinas (los del oeste y el norte caen en la celda de paso de la vecina).
PintaSalaDelMapa:
        ld a,c
        call PunteroSala
        ld a,h                  ; (un hueco del mapa, sin sala)
        or l
        ret z
        ld a,c
        call BitDeVisitada
        and (hl)
        ret z
        ld a,c                  ; dónde: columna 4 × (sala % 8), fila FILAMAPA + 3 × (sala / 8)
        and 7
        add a,a
        add a,a
        ld (poscol),a
        ld a,c
        rrca
        rrca
        rrca
        and 3
        ld b,a
        add a,a
        add a,b
        add a,FILAMAPA
        ld (posfila),a
        push bc
        ld a,c                  ; el color: papel el de sus muros; la actual parpadea
        call PunteroSala
        ld de,5
        add hl,de
        ld a,(hl)
        and 7
        rlca
        rlca
        rlca
        pop bc
        ld e,a
        ld a,(sala)
        cp c
        jr nz,_color
        set 7,e                 ; PARPADEO
_color: call DireccionEnMapa
        ld b,2
_filas: ld (hl),e
        inc hl
        ld (hl),e
        inc hl
        ld (hl),e
        push de
        ld de,30
        add hl,de
        pop de
        djnz _filas
        ld b,0                  ; ¿le quedan llamas? las de LlamasDeSala sin recoger
        ld hl,recogidos
        add hl,bc
        ld a,(hl)
        cpl
        ld hl,LlamasDeSala
        add hl,bc
        and (hl)
        jr z,_pasos
        push bc
        ld a,A_LLAMAMAPA
        ld (atrtexto),a
        ld hl,poscol
        inc (hl)
        ld a,ICONO_LLAMA
        call ImprimeCaracter
        ld hl,poscol
        dec (hl)
        dec (hl)
        pop bc
_pasos: ld hl,SalidasDeSala
        add hl,bc
        ld d,(hl)
        ld a,A_PASO
        ld (atrtexto),a
        ld a,(poscol)
        ld e,a
        bit 3,d                 ; este: a la derecha del cuadro
        ld a,3
        call nz,PasoEnMapa
        bit 2,d                 ; oeste: a su izquierda
        ld a,-1
        call nz,PasoEnMapa
        ld hl,posfila
        inc (hl)
        inc (hl)
        bit 1,d                 ; sur: debajo, en medio
        ld a,1
        call nz,PasoVertical
        ld hl,posfila
        dec (hl)
        dec (hl)
        dec (hl)
        bit 0,d                 ; norte: encima
        ld a,1
        ret z
; PasoVertical, PasoEnMapa: A = columna sobre la del cuadro (E): «|» o «-» en posfila.
; Conservan DE.
PasoVertical:
        ld c,'|'
        jr PasoEnMapa.con
PasoEnMapa:
        ld c,'-'
PasoEnMapa.con:
        add a,e
        ld (poscol),a
        push de
        ld a,c
        call ImprimeCaracter
        pop de
        ld a,e
        ld (poscol),a
        ret

; DireccionEnMapa: la dirección del atributo de (posfila, poscol).
DireccionEnMapa:
        ld a,(posfila)
        ld l,a
        ld a,(poscol)
        ld h,a
        jp DireccionAtributo
