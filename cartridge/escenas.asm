; Las escenas cortas de la partida: la pausa, la vida perdida y el fin de la partida.

; Pausa: «PAUSA» en la franja hasta volver a pulsar H; CAPS SHIFT + ESPACIO abandona.
Pausa:  call CallaEfecto
        ld a,E_PAUSA
        ld (estado),a
        ld hl,TxtPausa
        call AvisaYa
_suelta:
        halt
        call TeclaPausa
        jr nz,_suelta
_espera:
        halt
        call CapsEspacio
        jr nz,_abandona
        call TeclaPausa
        jr z,_espera
_otra:  halt                    ; que la H de seguir no vuelva a parar
        call TeclaPausa
        jr nz,_otra
        ld a,E_PARTIDA
        ld (estado),a
        xor a
        ld (mensaje),a
        ld hl,cambios
        set 5,(hl)              ; CM_NOMBRE
        ld a,(cuadros)          ; el tiempo parado no cuenta como retraso
        ld (cuadroprevio),a
        ret
_abandona:
        ld a,S_ABANDONO
        ld (suceso),a
        ret

; EntraEnEstado: A = estado (una escena, la portada o una sala): lo anota, calla el efecto y
; deja el borde negro.
EntraEnEstado:
        ld (estado),a
        call CallaEfecto
        xor a
        jp PonBorde

; EscenaVidaPerdida: Lía se apaga, la sala se oscurece con un tono que cae y un letrero.
EscenaVidaPerdida:
        ld a,E_VIDA
        call EntraEnEstado
        halt
        call BorraHaz
        ld a,1
        ld (liaapagada),a
        call Compone
        ld hl,60                ; el tono cae de unos 900 a unos 120 Hz
        ld de,10
        ld b,55
        call Barrido
        call CallaEfecto
        call ApagaZonaDeJuego
        ld hl,TxtLinternaApagada
        ld b,8
        ld a,BRILLO | C_AMARILLO
        call ImprimeCentrado
        ld a,(vidas)
        or a
        jr z,_espera
        ld hl,TxtQuedaUna
        cp 1
        jr z,_quedan
        add a,'0'
        ld (TxtQuedan + 7),a    ; «QUEDAN n VIDAS»
        ld hl,TxtQuedan
_quedan:
        ld b,11
        ld a,BRILLO | C_BLANCO
        call ImprimeCentrado
_espera:
        call PintaVidas         ; y en el marcador, los faroles que quedan
        ld bc,100
        jp EsperaOTecla

; EsperaOTecla: BC cuadros, o menos si se pulsa una tecla después de soltarlas todas.
EsperaOTecla:
        push bc
        ld b,40                 ; tiempo para soltar lo que se estuviera pulsando
_suelta:
        halt
        call HayTecla
        jr z,_libre
        djnz _suelta
_libre: pop bc
_cuadro:
        halt
        push bc
        call HayTecla
        pop bc
        ret nz
        dec bc
        ld a,b
        or c
        jr nz,_cuadro
        ret

; EscenaFinDePartida: el letrero grande, los puntos, el récord nuevo y una melodía triste.
EscenaFinDePartida:
        ld a,E_FINPARTIDA
        call EntraEnEstado
        ld b,0
        ld c,FILASJUEGO
        xor a
        call BorraFilas
        ld hl,TxtFinDeLaPartida
        ld b,7
        call ImprimeLetrero
        ld hl,TxtPuntos
        ld b,11
        ld a,BRILLO | C_BLANCO
        ld c,9
        call ImprimeEn
        ld a,16
        ld (poscol),a
        ld hl,puntos
        call ImprimeBCD
        ld a,(nuevorecord)
        or a
        jr z,_melodia
        ld hl,TxtNuevoRecord
        ld b,14
        ld a,BRILLO | PARPADEO | C_AMARILLO
        call ImprimeCentrado
_melodia:
        call PintaPuntos
        call PintaRecord        ; el récord nuevo también abajo
        call PintaVidas
        ld hl,MelodiaFin
        xor a
        call TocaMelodia
        ld bc,150
        jp EsperaOTecla
