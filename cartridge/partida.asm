; La partida: empezarla, el bucle de cada cuadro, el cambio de sala, las vidas, el aceite,
; los puntos (con el récord y las vidas extra) y las vueltas, cada una un poco más rápida.
;
; Cada vuelta del bucle empieza justo después de la interrupción: primero se borra y se pinta
; lo que ha cambiado (así, al acabar el cuadro, la pantalla está completa y nada parpadea) y
; después se piensa el cuadro siguiente: mandos, guardianes, choques, aceite y sonido.

; NuevaPartida: tres vidas, sin puntos, primera vuelta.
NuevaPartida:
        ld sp,PILA
        xor a
        ld hl,puntos
        ld (hl),a
        inc hl
        ld (hl),a
        inc hl
        ld (hl),a
        ld (nuevorecord),a
        ld a,0x00
        ld (umbralvida),a
        ld a,0x50
        ld (umbralvida + 1),a   ; primera vida extra a los 5000 puntos
        xor a
        ld (umbralvida + 2),a
        ld a,VIDASINICIALES
        ld (vidas),a
        ld a,1
        ld (vuelta),a
        ld hl,(cuadros)         ; la suerte de esta partida
        ld a,h
        or l
        jr nz,_semilla
        inc hl
_semilla:
        ld (semilla),hl
        call PreparaVuelta
        jp EmpiezaEnSala

; PreparaVuelta: todo en su sitio para una vuelta; cada vuelta, guardianes más rápidos y
; linterna que gasta antes.
PreparaVuelta:
        xor a
        ld hl,recogidos
        ld bc,2 * NUMSALAS
        call Rellena
        xor a
        ld hl,rellenas
        ld bc,NUMSALAS
        call Rellena
        xor a
        ld (llamas),a
        ld (llaves),a
        ld (haz),a
        ld (recarga),a
        ld (vidasperdidas),a
        ld h,a
        ld l,a
        ld (segundos),hl
        ld hl,visitadas
        ld bc,NUMSALAS / 8
        call Rellena
        ld a,50
        ld (segundero),a
        ld a,GRACIAINICIO       ; al empezar, tres segundos sin que nada le haga daño
        call DaGraciaA
        ld a,SALAINICIAL
        ld (sala),a
        ld a,XINICIAL
        ld (liax),a
        ld (entradax),a
        ld a,YINICIAL
        ld (liay),a
        ld (entraday),a
        ld a,6
        ld (liadir),a
        ld a,ACEITEMAXIMO
        ld (aceite),a
        ld a,(vuelta)           ; masvelocidad = 24 × (vuelta - 1), hasta 96
        dec a
        cp 4
        jr c,_vuelta
        ld a,4
_vuelta:
        ld b,a
        add a,a
        add a,b
        add a,a
        add a,a
        add a,a
        ld (masvelocidad),a
        ld a,b                  ; intervalo = 64 - 10 × (vuelta - 1)
        add a,a
        ld c,a
        add a,a
        add a,a
        add a,c
        neg
        add a,64
        ld (intervalo),a
        ld (gotero),a
        ret

; EmpiezaEnSala: construye la sala actual, la enseña y entra en el bucle.
EmpiezaEnSala:
        ld sp,PILA
        ld a,E_PARTIDA
        call EntraEnEstado
        xor a
        ld (liaapagada),a
        ld (nguardados),a
        ld (npendientes),a
        ld (haz),a
        ld (hazpuntos),a
        ld (suceso),a
        ld (capsespacio),a
        ld (tocada),a
        ld (aviso),a
        ld (empuje),a
        ld (bordegolpe),a
        call ConstruyeSala
        call MarcaVisitada
        call IniciaGuardianes
        call MuestraZonaDeJuego
        call OlvidaFiguras
        call DibujaMarcador
        ld a,(cuadros)
        ld (cuadroprevio),a

BuclePartida:
        ; ¿se ha pasado el bucle anterior de su cuadro?
        ld a,(cuadros)
        ld hl,cuadroprevio
        cp (hl)
        jr z,_atiempo
        ld hl,(retrasos)
        inc hl
        ld (retrasos),hl
_atiempo:
        call EsperaCuadro
        ld a,(cuadros)
        ld (cuadroprevio),a
        ; --- dibujo
        call BorraHaz
        call Compone
        call DibujaHaz
        call ActualizaMarcador
        ; --- el cuadro siguiente
        call MueveLia
        ld a,(suceso)
        or a
        jr nz,Suceso
        ld a,(movida)           ; si se ha movido (también apartada por un golpe)
        or a
        call nz,RecogeObjetos
        call MiraPeligros       ; y los peligros, cada cuadro: quieta también
        call BuscaCaminos
        call MueveGuardianes
        call Alterna
        call ToqueGuardianes
        call ImpactosHaz
        call CuentaHaz
        call GastaAceite
        call CuentaTiempo
        call AvanzaEfecto
        call AvanzaMusica
        call MiraTeclasDeLaPartida
        ld a,(suceso)
        or a
        jr z,BuclePartida
Suceso: cp S_SALA
        jp z,CambiaDeSala
        cp S_VIDA
        jp z,PierdeVida
        cp S_FINAL
        jp z,Final
        jp Titulo               ; S_ABANDONO

; CambiaDeSala: pasa a la sala vecina por el borde de salida y aparece en el opuesto.
CambiaDeSala:
        ld a,(salida)
        or a
        jr nz,_sur
        ld a,(sala)             ; norte
        sub SALASPORFILA
        ld b,a
        ld a,YMAXIMA
        ld (liay),a
        jr _entra
_sur:   dec a
        jr nz,_oeste
        ld a,(sala)
        add a,SALASPORFILA
        ld b,a
        xor a
        ld (liay),a
        jr _entra
_oeste: dec a
        jr nz,_este
        ld a,(sala)
        dec a
        ld b,a
        ld a,XMAXIMA
        ld (liax),a
        jr _entra
_este:  ld a,(sala)
        inc a
        ld b,a
        xor a
        ld (liax),a
_entra: ld a,b
        and NUMSALAS - 1
        ld (sala),a
        ld a,(liax)
        ld (entradax),a
        ld a,(liay)
        ld (entraday),a
        jp EmpiezaEnSala

; MarcaVisitada: la sala actual, en el mapa de las visitadas.
MarcaVisitada:
        ld a,(sala)
        call BitDeVisitada
        or (hl)
        ld (hl),a
        ret

; BitDeVisitada: A = sala -> HL = su byte en visitadas, A = su bit. Conserva BC.
BitDeVisitada:
        ld e,a
        rrca
        rrca
        rrca
        and 3
        ld l,a
        ld h,0
        ld a,e
        ld de,visitadas
        add hl,de
        jp MascaraBit

; CuentaTiempo: los segundos de juego de la vuelta (sin las pausas ni las escenas).
CuentaTiempo:
        ld hl,segundero
        dec (hl)
        ret nz
        ld (hl),50
        ld hl,(segundos)
        inc hl
        ld a,h
        or l
        ret z                   ; no pasa de 65535
        ld (segundos),hl
        ret

; PierdeVida: la escena, una vida menos; sin vidas, fin de la partida.
PierdeVida:
        ld hl,vidasperdidas
        inc (hl)
        ld hl,vidas
        dec (hl)
        call EscenaVidaPerdida
        ld a,(vidas)
        or a
        jp z,FinDePartida
        ld a,(entradax)
        ld (liax),a
        ld a,(entraday)
        ld (liay),a
        ld a,ACEITEMAXIMO       ; la linterna, llena y recién encendida
        ld (aceite),a
        ld a,(intervalo)
        ld (gotero),a
        call DaGracia
        jp EmpiezaEnSala

; DaGracia: GRACIA cuadros en que ni los guardianes ni los peligros le hacen daño; se la ve
; parpadear, como tras un golpe.
DaGracia:
        ld a,GRACIA
DaGraciaA:
        ld (gracia),a
        ld (invulnerable),a
        ret

; FinDePartida: la escena y vuelta a la portada.
FinDePartida:
        call EscenaFinDePartida
        jp Titulo

; Final: el faro se enciende; luego otra vuelta, más rápida, con los mismos puntos y vidas.
Final:  call EscenaFinal
        ld hl,vuelta
        ld a,(hl)
        cp 99
        jr nc,_otra
        inc (hl)
_otra:  call PreparaVuelta
        ld hl,TxtVueltaNueva    ; «VUELTA n: LAS SOMBRAS SE AVIVAN», al entrar
        call Avisa
        jp EmpiezaEnSala

; GastaAceite: el aceite baja un punto cada intervalo cuadros (la mitad en las salas con
; viento); el toque de un guardián
; cuesta ACEITETOQUE de golpe (véase Golpe). El borde va rojo unos cuadros tras el golpe.
; Lleva también la cuenta de los cuadros sin daño (que no se acaban mientras un guardián la
; toca: en el último, el guardián la vuelve a apartar, sin daño) y la de la gracia.
GastaAceite:
        ld hl,gracia
        ld a,(hl)
        or a
        jr z,_inmune
        dec (hl)
_inmune:
        ld hl,invulnerable
        ld a,(hl)
        or a
        jr z,_gotea
        dec a
        jr nz,_baja
        ld a,(tocada)
        or a
        jr z,_baja
        ld a,(empuje)           ; aún la toca: otro empujón, y sigue sin daño
        or a
        jr nz,_gotea
        ld a,CUADROSEMPUJE
        ld (empuje),a
        jr _gotea
_baja:  dec (hl)
_gotea: ld hl,gotero
        dec (hl)
        jr z,_gota
        ld a,(viento)           ; con viento, cada cuadro cuenta dos
        or a
        jr z,_toque
        dec (hl)
        jr nz,_toque
_gota:  ld a,(intervalo)
        ld (hl),a
        call QuitaAceite
_toque: ld a,(tocada)
        or a
        jr z,_borde
        ld a,(invulnerable)
        or a
        call z,Golpe
_borde: ld hl,bordegolpe
        ld a,(hl)
        or a
        jp z,PonBorde           ; negro
        dec (hl)
        ld a,C_ROJO
        jp PonBorde

; Golpe: un guardián la toca: le cuesta ACEITETOQUE puntos de aceite, la aparta de él
; (Empujada) y la deja INMUNIDAD cuadros sin daño, parpadeando.
Golpe:  ld a,INMUNIDAD
        ld (invulnerable),a
        ld a,CUADROSEMPUJE
        ld (empuje),a
        ld a,CUADROSBORDE
        ld (bordegolpe),a
        ld hl,EfZumbido
        ld a,4
        call IniciaEfecto
        ld hl,cambios
        set 1,(hl)              ; CM_ACEITE
        ld a,(aceite)
        sub ACEITETOQUE
        jr nc,_queda
        xor a
_queda: ld (aceite),a
        or a
        ret nz
        ld a,S_VIDA
        ld (suceso),a
        ret

; QuitaAceite: un punto menos; sin aceite, la linterna se apaga.
QuitaAceite:
        ld hl,cambios
        set 1,(hl)              ; CM_ACEITE
        ld hl,aceite
        ld a,(hl)
        or a
        jr z,_apagada
        dec (hl)
        ret nz
_apagada:
        ld a,S_VIDA
        ld (suceso),a
        ret

; MiraTeclasDeLaPartida: H para la pausa, M para el mapa, S quita o pone la música; CAPS SHIFT
; + ESPACIO medio segundo, a la portada.
MiraTeclasDeLaPartida:
        call CambiaMusica
        call nz,AvisaMusica
        call CapsEspacio
        ld hl,capsespacio
        jr z,_suelta
        inc (hl)
        ld a,(hl)
        cp 25
        jr c,_pausa
        ld a,S_ABANDONO
        ld (suceso),a
        ret
_suelta:
        ld (hl),0
_pausa: call TeclaMapa
        jp nz,Mapa
        call TeclaPausa
        ret z
        jp Pausa

; CambiaMusica: al pulsar la S (no mientras se mantiene), la música se quita o se pone: NZ.
CambiaMusica:
        call TeclaMusica
        ld hl,teclamusica
        ld b,(hl)               ; la de antes
        ld (hl),a
        or a
        ret z                   ; suelta
        ld a,b
        or a
        jr nz,_igual            ; ya estaba pulsada
        ld hl,musica
        ld a,(hl)
        xor 1
        ld (hl),a
        or 1                    ; NZ: ha cambiado
        ret
_igual: xor a
        ret
; AvisaMusica: el aviso de cómo queda la música.
AvisaMusica:
        ld hl,TxtMusicaNo
        ld a,(musica)
        or a
        jp z,Avisa
        ld hl,TxtMusicaSi
        jp Avisa

; SumaPuntos: DE = puntos en BCD (0000-9999). Lleva el récord y las vidas extra.
SumaPuntos:
        ld hl,puntos + 2
        ld a,(hl)
        add a,e
        daa
        ld (hl),a
        dec hl
        ld a,(hl)
        adc a,d
        daa
        ld (hl),a
        dec hl
        ld a,(hl)
        adc a,0
        daa
        ld (hl),a
        jr nc,_cabe
        ld a,0x99               ; tope: 999999
        ld (hl),a
        inc hl
        ld (hl),a
        inc hl
        ld (hl),a
_cabe:  ld hl,cambios
        set 0,(hl)              ; CM_PUNTOS
        ; récord
        ld hl,puntos
        ld de,record
        call ComparaBCD
        jr c,_extra
        jr z,_extra
        ld hl,puntos
        ld de,record
        ld bc,3
        ldir
        ld a,1
        ld (nuevorecord),a
        ld (recordcambiado),a
_extra: ; vida extra
        ld hl,puntos
        ld de,umbralvida
        call ComparaBCD
        ret c
        ld hl,umbralvida        ; la siguiente, 10000 puntos más allá
        ld a,(hl)
        add a,1
        daa
        jr nc,_umbral
        ld a,0x99
_umbral:
        ld (hl),a
        ld hl,vidas
        ld a,(hl)
        cp VIDASMAXIMAS
        ret nc
        inc (hl)
        ld hl,cambios
        set 2,(hl)              ; CM_VIDAS
        ld hl,TxtVidaExtra
        call Avisa
        ld hl,EfVidaExtra
        ld a,6
        jp IniciaEfecto

; ComparaBCD: HL y DE = tres bytes BCD: acarreo si (HL) < (DE), Z si iguales.
ComparaBCD:
        ld b,3
_byte:  ld a,(de)
        ld c,a
        ld a,(hl)
        cp c
        ret nz
        inc hl
        inc de
        djnz _byte
        ret
