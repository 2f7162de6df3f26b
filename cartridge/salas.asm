; Las salas: de su mapa (salas.inc) a las baldosas de salabuf y sus tipos, el dibujo en el
; fondo, los objetos que aún quedan y las consultas de qué hay bajo un punto o una caja.
; Registro de una sala: nombre (dw), guardianes (dw), suelo, muro, remate, acento, la baldosa
; bajo los objetos, el viento (1 si la linterna gasta el doble) y sus 160 caracteres de mapa,
; comprimidos (véase DescomprimeMapa).

; PreparaBaldosas: punteros de cada baldosa y la tabla de carácter a baldosa.
PreparaBaldosas:
        ld hl,TablaBaldosas
        ld ix,PunterosBaldosa
        ld c,0
_baldosa:
        ld a,(hl)
        or a
        ret z
        sub 32
        ld e,a
        ld d,0
        push hl
        ld hl,TablaCaracteres
        add hl,de
        ld (hl),c
        pop hl
        inc hl
        ld (ix + 0),l
        ld (ix + 1),h
        inc ix
        inc ix
        ld de,TAMBALDOSA
        add hl,de
        inc c
        jr _baldosa

; PunteroBaldosa: A = baldosa -> HL = su registro (4 celdas, 4 atributos, tipo, dato).
; Conserva BC y DE.
PunteroBaldosa:
        push de
        add a,a
        ld l,a
        ld h,0
        ld de,PunterosBaldosa
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        ex de,hl
        pop de
        ret

; IndiceDeCaracter: A = carácter del mapa -> A = baldosa (la 0, suelo, si no se conoce).
; Conserva BC, DE y HL.
IndiceDeCaracter:
        sub 32
        cp 96
        jr c,_conocido
        xor a
_conocido:
        push hl
        push de
        ld e,a
        ld d,0
        ld hl,TablaCaracteres
        add hl,de
        ld a,(hl)
        pop de
        pop hl
        ret

; PunteroSala: A = sala -> HL = su registro.
PunteroSala:
        and NUMSALAS - 1
        add a,a
        ld l,a
        ld h,0
        ld de,TablaSalas
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ret

; ConstruyeSala: la sala actual en salabuf, tiposbuf y el fondo; sus objetos y guardianes.
ConstruyeSala:
        ld a,(sala)
        call PunteroSala
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld (nombresala),de
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld (listaguardianes),de
        ld de,paleta
        ld bc,4
        ldir
        ld a,(hl)
        inc hl
        call IndiceDeCaracter
        ld (sueloobjetos),a
        ld a,(hl)
        inc hl
        ld (viento),a
        ld a,(sala)
        ld e,a
        ld d,0
        push hl
        ld hl,recogidos
        add hl,de
        ld a,(hl)
        ld (recogidossala),a
        ld hl,abiertas
        add hl,de
        ld a,(hl)
        ld (abiertassala),a
        ld hl,rellenas
        add hl,de
        ld a,(hl)
        ld (rellenassala),a
        pop hl
        call DescomprimeMapa
        xor a
        ld (nobjetos),a
        ld (cuentaobjetos),a
        ld (ncambiantes),a
        ld (npozos),a
        dec a
        ld (cambiando),a        ; sin ola de cambio en marcha
        ld (avisando),a         ; ni de aviso
        ld a,CUADROSCAMBIO
        ld (relojcambio),a
        ld hl,salabuf
        ld c,0                  ; posición en la sala
_baldosa:
        ld a,(hl)               ; el carácter del mapa, que se cambia por su baldosa
        inc hl
        push hl
        call IndiceDeCaracter
        ld b,a
        call PunteroBaldosa
        ld de,8
        add hl,de
        ld a,(hl)               ; tipo
        inc hl
        ld e,(hl)               ; dato
        bit 5,a                 ; T_CAMBIA: a la lista de las que cambian
        call nz,_cambia
        bit 1,a                 ; T_PELIGRO
        jr nz,_peligro
        bit 3,a                 ; T_OBJETO
        jr nz,_objeto
        bit 2,a                 ; T_PUERTA
        jr z,_guarda
        ld a,e                  ; puerta: abierta si su color está en abiertassala
        call MascaraBit
        ld hl,abiertassala
        and (hl)
        jr z,_guarda
        jr _quita
_objeto:
        ld a,(cuentaobjetos)
        ld d,a
        inc a
        ld (cuentaobjetos),a
        ld a,d
        call MascaraBit
        ld hl,recogidossala
        and (hl)
        jr nz,_quita
        ld a,(nobjetos)         ; aún está: a la lista (posición, número)
        cp 8
        jr nc,_guarda
        add a,a
        ld l,a
        ld h,0
        push de
        ld de,objetos
        add hl,de
        pop de
        ld (hl),c
        inc hl
        ld (hl),d
        ld hl,nobjetos
        inc (hl)
        jr _guarda
_peligro:                       ; el agua que se llena con un bloque: a la lista de pozos
        bit 5,a
        jr nz,_guarda
        ld a,e
        or a
        jr z,_guarda
        ld a,(npozos)
        cp 8
        jr nc,_guarda
        ld d,a
        inc a
        ld (npozos),a
        ld l,d
        ld h,0
        push de
        ld de,pozos
        add hl,de
        pop de
        ld (hl),c
        ld a,d
        call MascaraBit
        ld hl,rellenassala
        and (hl)
        jr z,_guarda
        ld a,e                  ; ya llena: la baldosa que queda
        call IndiceDeCaracter
        ld b,a
        jr _guarda
_quita: ld a,(sueloobjetos)
        ld b,a
_guarda:
        call PonBaldosa
        pop hl
        inc c
        ld a,c
        cp BALDOSASSALA
        jp nz,_baldosa
        ; dibujo de todas en el fondo
        ld c,0
_dibuja:
        push bc
        ld a,c
        call DibujaBaldosa
        pop bc
        inc c
        ld a,c
        cp BALDOSASSALA
        jr nz,_dibuja
        ret
_cambia:
        push af
        ld a,(ncambiantes)
        cp MAXCAMBIAN
        jr nc,_llena
        push de
        ld e,a
        inc a
        ld (ncambiantes),a
        ld d,0
        ld hl,cambiantes
        add hl,de
        ld (hl),c
        pop de
_llena: pop af
        ret

; DescomprimeMapa: HL = mapa comprimido de una sala -> sus BALDOSASSALA caracteres en
; salabuf. Un byte de 128 o más es una tira: el carácter siguiente, (byte - 128) veces.
DescomprimeMapa:
        ld de,salabuf
        ld c,BALDOSASSALA
_bloque:
        ld a,(hl)
        inc hl
        or a
        jp p,_suelto
        and 0x7F
        ld b,a
        ld a,(hl)
        inc hl
_tira:  ld (de),a
        inc de
        dec c
        djnz _tira
        jr _mas
_suelto:
        ld (de),a
        inc de
        dec c
_mas:   ld a,c
        or a
        jr nz,_bloque
        ret

; Alterna: las baldosas que cambian con el tiempo (braseros que se encienden, la marea):
; cada CUADROSCAMBIO cuadros empieza una ola que cambia una por cuadro, en su orden.
; AVISOCAMBIO cuadros antes va otra ola, la del aviso: las que van a quemar parpadean.
Alterna:
        ld a,(ncambiantes)
        or a
        ret z
        ld b,a
        ld a,(avisando)
        cp b
        jr nc,_cambio
        push bc
        call Avisa1
        pop bc
_cambio:
        ld a,(cambiando)
        cp b
        jr c,_ola
        ld hl,relojcambio
        dec (hl)
        ld a,(hl)
        cp AVISOCAMBIO
        jr nz,_reloj
        xor a
        ld (avisando),a         ; empieza el aviso
        ret
_reloj: or a
        ret nz
        ld (hl),CUADROSCAMBIO
_ola:   ld e,a
        inc a
        ld (cambiando),a
        ld d,0
        ld hl,cambiantes
        add hl,de
        ld c,(hl)
        call Pareja
        jp CambiaBaldosa

; Pareja: C = posición de una baldosa que cambia -> A = la baldosa en que se convierte.
; Conserva BC.
Pareja: ld a,c
        call DatoEnPos          ; el carácter de su pareja
        jp IndiceDeCaracter

; Avisa1: A = la siguiente de la ola del aviso: si va a quemar, sus cuatro celdas parpadean,
; en la pantalla y en el fondo.
Avisa1: ld e,a
        inc a
        ld (avisando),a
        ld d,0
        ld hl,cambiantes
        add hl,de
        ld c,(hl)
        call Pareja
        call PunteroBaldosa
        ld de,8
        add hl,de
        ld a,(hl)
        and T_PELIGRO
        ret z
        call FilaColumna
        ld l,b
        ld h,c
        call DireccionAtributo
        call _fila
        ld de,30
        add hl,de
_fila:  call _celda
_celda: set 7,(hl)
        ld a,h
        add a,DESFASEFONDO
        ld h,a
        set 7,(hl)
        sub DESFASEFONDO
        ld h,a
        inc hl
        ret

; MascaraBit: A = 0..7 -> A = 1 << A. Conserva el resto.
MascaraBit:
        push hl
        push de
        and 7
        ld e,a
        ld d,0
        ld hl,TablaMascaras
        add hl,de
        ld a,(hl)
        pop de
        pop hl
        ret

TablaMascaras:
        db 1, 2, 4, 8, 16, 32, 64, 128

; FilaColumna: C = posición de baldosa -> B = fila de celda, C = columna de celda.
FilaColumna:
        ld a,c
        and 0xF0
        rrca
        rrca
        rrca
        ld b,a
        ld a,c
        and 15
        add a,a
        ld c,a
        ret

; DibujaBaldosa: A = posición (0-159): su baldosa en el fondo, dibujo y atributos.
DibujaBaldosa:
        ld c,a
        ld l,a
        ld h,0
        ld de,salabuf
        add hl,de
        ld a,(hl)
        call PunteroBaldosa
        call FilaColumna
        call _par               ; las dos celdas de arriba
        inc b
        dec c
        dec c
_par:   call _celda
_celda: ld a,(hl)               ; la celda
        push hl
        inc hl
        inc hl
        inc hl
        inc hl
        ld e,(hl)               ; su atributo, cuatro bytes más allá
        pop hl
        call CeldaAlFondo
        inc hl
        inc c
        ret

; CeldaAlFondo: A = celda, E = atributo (o A_SUELO...), B = fila, C = columna.
; Conserva BC y HL.
CeldaAlFondo:
        push hl
        push de
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        ld de,Celdas
        add hl,de
        call DibujoAlFondo
        pop hl                  ; L = el atributo pedido
        ld a,l
        cp A_SUELO
        jr c,_literal
        push de
        sub A_SUELO
        ld e,a
        ld d,0
        ld hl,paleta
        add hl,de
        ld a,(hl)
        pop de
_literal:
        ld (de),a
        pop hl
        ret

; DibujoAlFondo: HL = ocho bytes de dibujo, B = fila, C = columna: los copia en esa celda
; del fondo. Sale con HL detrás de ellos y DE = la dirección de su atributo en el fondo.
; Conserva BC.
DibujoAlFondo:
        ld a,b
        and 0x18
        add a,HIGH FONDO
        ld d,a
        ld a,b
        and 7
        rrca
        rrca
        rrca
        or c
        ld e,a                  ; el byte bajo vale también para el atributo
        push bc
        ld b,8
_linea: ld a,(hl)
        ld (de),a
        inc hl
        inc d
        djnz _linea
        pop bc
        ld a,b
        rrca
        rrca
        rrca
        and 3
        add a,HIGH FONDOATR
        ld d,a
        ret

; CopiaBaldosa: A = posición: copia sus cuatro celdas del fondo a la pantalla.
CopiaBaldosa:
        ld c,a
        call FilaColumna
        call _fila
        inc b
_fila:  ld a,b
        and 0x18
        add a,HIGH FONDO
        ld h,a
        ld a,b
        and 7
        rrca
        rrca
        rrca
        or c
        ld l,a
        ld a,h
        sub DESFASEFONDO
        ld d,a
        ld e,l
        push bc
        ld b,8
_linea: ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        dec l
        dec e
        inc h
        inc d
        djnz _linea
        pop bc
        ld l,b
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        ld a,l
        or c
        ld l,a
        ld a,h
        add a,HIGH FONDOATR
        ld h,a
        sub DESFASEFONDO
        ld d,a
        ld e,l
        ld a,(hl)
        ld (de),a
        inc l
        inc e
        ld a,(hl)
        ld (de),a
        ret

; CambiaBaldosa: C = posición, A = baldosa nueva: la pone en salabuf y tiposbuf y la deja
; pendiente de repintar.
CambiaBaldosa:
        ld b,a
        ld a,(npendientes)
        cp 8
        jr nc,PonBaldosa
        ld e,a
        inc a
        ld (npendientes),a
        ld d,0
        ld hl,pendientes
        add hl,de
        ld (hl),c
; PonBaldosa: C = posición, B = baldosa: la pone en salabuf y su tipo en tiposbuf.
; Conserva BC.
PonBaldosa:
        ld l,c
        ld h,0
        ld de,salabuf
        add hl,de
        ld (hl),b
        ld a,b
        call PunteroBaldosa
        ld de,8
        add hl,de
        ld a,(hl)
        ld l,c
        ld h,0
        ld de,tiposbuf
        add hl,de
        ld (hl),a
        ret

; RepintaPendientes: dibuja en el fondo y en la pantalla la primera de las baldosas cambiadas
; (una por cuadro: una puerta de dos baldosas se abre en dos cuadros) y la quita de la lista.
RepintaPendientes:
        ld a,(npendientes)
        or a
        ret z
        dec a
        ld (npendientes),a
        ld a,(pendientes)
        push af
        ld hl,pendientes + 1
        ld de,pendientes
        ld bc,7
        ldir
        pop af
        push af
        call DibujaBaldosa
        pop af
        jp CopiaBaldosa

; TipoEnPunto: B = y, C = x -> A = tipo de la baldosa bajo ese punto, L = su posición
; (tiposbuf está alineado a 256: HL apunta a su tipo). Conserva BC y DE.
TipoEnPunto:
        ld a,c
        rrca
        rrca
        rrca
        rrca
        and 15
        ld l,a
        ld a,b
        and 0xF0
        or l
        ld l,a
        ld h,HIGH tiposbuf
        ld a,(hl)
        ret

; TiposEnCaja: B = y0, C = x0, D = y1, E = x1 (la caja cabe en 16 × 16) -> A = los tipos
; de las baldosas que toca, juntos; especial = la posición de la última con una puerta, un
; objeto o el faro (un peligro en otra esquina no la tapa), o 255. Conserva BC y DE.
TiposEnCaja:
        ld a,255
        ld (especial),a
        xor a
        ld (tiposcaja),a
        push bc
        call _esquina
        ld c,e
        call _esquina
        ld b,d
        call _esquina
        pop bc
        push bc
        ld b,d
        call _esquina
        pop bc
        ld a,(tiposcaja)
        ret
_esquina:
        call TipoEnPunto
        ld h,a
        and T_PUERTA | T_OBJETO | T_FARO
        jr z,_junta
        ld a,l
        ld (especial),a
_junta: ld a,(tiposcaja)
        or h
        ld (tiposcaja),a
        ret

; DatoEnPos: A = posición -> A = dato de su baldosa. Conserva BC y DE.
DatoEnPos:
        ld l,a
        ld h,0
        push de
        ld de,salabuf
        add hl,de
        ld a,(hl)
        call PunteroBaldosa
        ld de,9
        add hl,de
        ld a,(hl)
        pop de
        ret

; TipoEnPos: A = posición -> A = su tipo. Conserva BC y DE.
TipoEnPos:
        ld l,a
        ld h,HIGH tiposbuf
        ld a,(hl)
        ret
