; El final: las siete llamas encienden el Gran Faro; luego su escena, hecha de baldosas (la
; escena «final» de salas.txt: el faro y sus haces sobre la ciudadela) con Lía en el adarve:
; «¡VELMORA VUELVE A BRILLAR!», el tiempo, las llamas, las vidas perdidas, los puntos y una
; calificación por el tiempo y las vidas perdidas; la fanfarria, el bono y la vuelta siguiente.

BONOFINAL       equ 0x5000      ; en BCD
FILACUENTAS     equ 18          ; la primera de las cuentas
COLCUENTAS      equ 20          ; la columna de sus valores
A_FAROVIVO      equ BRILLO | PARPADEO | C_ROJO * 8 | C_AMARILLO

EscenaFinal:
        ld a,E_FINAL
        call EntraEnEstado
        halt
        call BorraHaz
        call Compone
        ; el faro de la sala se enciende al son de un arpegio que sube
        ld hl,ArpegioFaro
        ld c,0                  ; C = notas tocadas
_nota:  call LeeNota
        jr z,_escena
        push hl
        inc c
        bit 0,c                 ; una nota sí y otra no, los colores al revés
        ld a,BRILLO | C_ROJO * 8 | C_AMARILLO
        jr nz,_color
        ld a,BRILLO | C_AMARILLO * 8 | C_ROJO
_color: push de
        push bc
        call ColoreaFaro
        pop bc
        pop de
_cuadro:
        push bc
        push de
        ex de,hl
        call SuenaHastaCuadro
        pop de
        pop bc
        djnz _cuadro
        pop hl
        jr _nota
_escena:
        call CallaEfecto
        ld b,25
        call EsperaCuadros
        call DibujaEscenaFinal
        ld hl,TxtVelmoraBrilla
        ld b,FILACUENTAS - 2
        call ImprimeLetrero
        call PintaCuentasFinales
        call Califica
        ld (calificacion),a
        add a,a
        ld e,a
        ld d,0
        ld hl,TxtCalificaciones - 2
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld a,1
        ld (doble),a
        ld a,BRILLO | C_BLANCO
        ld (atrdoble),a
        ld a,BRILLO | C_CIAN
        ld b,FILACUENTAS + 4
        call ImprimeCentrado
        xor a
        ld (doble),a
        ld hl,MelodiaFinal
        xor a
        call TocaMelodia
        ld bc,250
        call EsperaOTecla
        ; el bono, sumado a los puntos que se ven, y el aviso de la vuelta siguiente
        ld b,FILACUENTAS + 4
        ld c,2
        xor a
        call BorraFilas
        ld hl,TxtBono
        ld b,FILACUENTAS + 4
        ld a,BRILLO | C_AMARILLO
        call ImprimeCentrado
        ld a,(vuelta)
        inc a
        cp 10
        jr c,_cifra
        ld a,9                  ; en el letrero no pasa de 9
_cifra: add a,'0'
        ld (TxtVueltaNueva + 7),a
        ld hl,TxtVueltaNueva
        ld b,FILACUENTAS + 5
        ld a,BRILLO | C_CIAN
        call ImprimeCentrado
        ld de,BONOFINAL
        call SumaPuntos
        call PintaPuntosFinales
        ld bc,250
        jp EsperaOTecla

; DibujaEscenaFinal: la escena en el fondo (sus baldosas con su paleta), a la pantalla con el
; faro ardiendo, y Lía encima, en el adarve, mirando al faro.
DibujaEscenaFinal:
        ld hl,FONDO
        ld bc,0x1B00
        xor a
        call Rellena
        ld hl,Escena_final
        ld de,paleta
        ld bc,4
        ldir
        call DescomprimeMapa
        ld c,0
_baldosa:
        ld l,c
        ld h,0
        ld de,salabuf
        add hl,de
        ld a,(hl)
        call IndiceDeCaracter
        ld b,a
        call PonBaldosa
        push bc
        ld a,c
        call DibujaBaldosa
        pop bc
        inc c
        ld a,c
        cp BALDOSASSALA
        jr nz,_baldosa
        call MuestraFondoEntero
        ld a,A_FAROVIVO
        call ColoreaFaro
        ld hl,guardianes        ; sin guardianes; Lía quieta y sin parpadeo
        ld bc,MAXGUARDIANES * TAMGUARDIAN
        xor a
        call Rellena
        xor a
        ld (invulnerable),a
        ld (liaapagada),a
        ld (liapasos),a
        ld (liadir),a           ; a la derecha, hacia el faro
        ld a,XFINAL
        ld (liax),a
        ld a,YFINAL
        ld (liay),a
        call OlvidaFiguras
        halt
        jp Compone

XFINAL          equ 48          ; Lía, de pie en el adarve a la izquierda de la torre
YFINAL          equ 64

; PintaCuentasFinales: el tiempo, las llamas, las vidas perdidas y los puntos de la vuelta.
PintaCuentasFinales:
        ld hl,TxtCuentas
        call Imprime
        ld a,BRILLO | C_AMARILLO
        ld (atrtexto),a
        ld a,FILACUENTAS        ; el tiempo, mm:ss (hasta 99:59)
        ld (posfila),a
        ld a,COLCUENTAS
        ld (poscol),a
        call MinutosYSegundos
        push af
        ld a,b
        cp 100
        jr c,_minutos
        pop af
        ld a,59
        push af
        ld a,99
_minutos:
        call ImprimeDosCifras
        ld a,':'
        call ImprimeCaracter
        pop af
        call ImprimeDosCifras
        ld hl,posfila           ; las llamas
        inc (hl)
        ld a,COLCUENTAS
        ld (poscol),a
        ld a,(llamas)
        call ImprimeNumero
        ld hl,TxtDeSiete
        call Imprime
        ld hl,posfila           ; las vidas perdidas
        inc (hl)
        ld a,COLCUENTAS
        ld (poscol),a
        ld a,(vidasperdidas)
        call ImprimeNumero
; PintaPuntosFinales: los puntos, en su fila de las cuentas.
PintaPuntosFinales:
        ld a,FILACUENTAS + 3
        ld (posfila),a
        ld a,COLCUENTAS
        ld (poscol),a
        ld a,BRILLO | C_AMARILLO
        ld (atrtexto),a
        ld hl,puntos
        jp ImprimeBCD

; MinutosYSegundos: los segundos de la vuelta -> B = minutos (hasta 255), A = segundos.
MinutosYSegundos:
        ld hl,(segundos)
        ld de,60
        ld b,0
_resta: or a
        sbc hl,de
        jr c,_resto
        inc b
        jr nz,_resta
        dec b                   ; 255 minutos o más
        ld a,59
        ret
_resto: add hl,de
        ld a,l
        ret

; ImprimeDosCifras: A = 0..99, con un cero delante si hace falta.
ImprimeDosCifras:
        ld c,'0'
_decena:
        cp 10
        jr c,_unidad
        sub 10
        inc c
        jr _decena
_unidad:
        push af
        ld a,c
        call ImprimeCaracter
        pop af
        add a,'0'
        jp ImprimeCaracter

; Califica: A = la calificación de la vuelta, de 1 (la mejor) a CALIFICACIONES, por la cuenta
; minutos + 3 × vidas perdidas.
Califica:
        call MinutosYSegundos
        ld a,(vidasperdidas)
        ld c,a
        add a,a
        jr c,_peor
        add a,c
        jr c,_peor
        add a,b
        jr nc,_busca
_peor:  ld a,254
_busca: ld hl,UmbralesCalificacion
        ld c,1
_umbral:
        cp (hl)
        jr c,_esta
        inc hl
        inc c
        jr _umbral
_esta:  ld a,c
        ret

; Por debajo de cada umbral, su calificación (la última, 255, recoge el resto).
UmbralesCalificacion:
        db 6, 9, 13, 19, 255
CALIFICACIONES  equ 5

; ColoreaFaro: A = atributo para las celdas del faro de la sala, en la pantalla.
ColoreaFaro:
        ld e,a
        ld c,0
_baldosa:
        push bc
        ld a,c
        call TipoEnPos
        and T_FARO
        jr z,_otra
        push de
        call FilaColumna
        pop de
        ld l,b
        ld h,c
        call DireccionAtributo
        ld (hl),e
        inc hl
        ld (hl),e
        ld bc,31
        add hl,bc
        ld (hl),e
        inc hl
        ld (hl),e
_otra:  pop bc
        inc c
        ld a,c
        cp BALDOSASSALA
        jr nz,_baldosa
        ret
