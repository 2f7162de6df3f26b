; La portada y la página de los mandos. Solas se alternan: la portada con su melodía unos
; segundos, luego la página, luego otra vez la portada...

; Titulo: la portada (al arrancar ya está en la pantalla: viene en la imagen).
Titulo: ld sp,PILA
        ei
        ld a,E_TITULO
        call EntraEnEstado
        ld a,(primeravez)
        or a
        jr nz,_puesta
        call MuestraPortada
_puesta:
        xor a
        ld (primeravez),a
        ld b,50
        call SueltaTeclas
        ld hl,MelodiaTitulo
        ld a,1
        call TocaMelodia
        jr nz,_tecla
        ld bc,300
        call EsperaOTecla
_tecla: jp Pagina

; MuestraPortada: el dibujo de la portada, descomprimido en el fondo y pasado a la pantalla.
MuestraPortada:
        ld hl,PortadaComprimida
        ld de,FONDO
        call Descomprime
        jp MuestraFondoEntero

; SueltaTeclas: espera hasta B cuadros a que no haya teclas pulsadas.
SueltaTeclas:
        halt
        call HayTecla
        ret z
        djnz SueltaTeclas
        ret

; Pagina: la historia, los mandos y el récord; 1-5 eligen los mandos y empiezan la partida.
Pagina: ld sp,PILA
        ld a,E_PAGINA
        ld (estado),a
        call DibujaPagina
        ld b,50
        call SueltaTeclas
        ld bc,650               ; unos 13 segundos
_espera:
        halt
        push bc
        call CapsEspacio
        jp nz,Titulo
        call CambiaMusica       ; la S, también aquí
        call nz,PintaMusicaPagina
        ld a,0xF7
        call LeeFila            ; las teclas 1 a 5 en los bits 0 a 4
        and 31
        jr nz,_elige
        pop bc
        dec bc
        ld a,b
        or c
        jr nz,_espera
        jp Titulo
_elige: ld b,0
_bit:   rrca
        jr c,_mandos
        inc b
        jr _bit
_mandos:
        ld a,b
        ld (controles),a
        call MarcaMandos
        ld hl,MelodiaElige
        xor a
        call TocaMelodia
        jp NuevaPartida

; DibujaPagina: todo el texto de la página, los personajes y el récord.
DibujaPagina:
        xor a
        call BorraPantalla
        ld hl,TxtPagina
        call Imprime
        xor a
        ld (paresusados),a
        ld hl,FigurasPagina
        ld b,5
_figura:
        push bc
        ld a,(hl)               ; clase (0 Lía), x, atributo
        or a
        jr z,_hueco
        push hl
        call HuecoDeClase
        pop hl
_hueco: inc hl
        ld c,(hl)
        inc hl
        ld d,(hl)
        inc hl
        push hl
        push de
        push bc
        call DireccionFigura
        pop bc
        push bc
        push hl
        ld b,FILAFIGURAS * 8
        call DireccionLineaX
        ex de,hl
        pop hl
        ld b,16
        call PintaFigura
        pop bc
        pop de
        ld l,FILAFIGURAS        ; sus 2 × 2 celdas con su color
        ld a,c
        rrca
        rrca
        rrca
        and 31
        ld h,a
        call DireccionAtributo
        ld (hl),d
        inc hl
        ld (hl),d
        ld bc,31
        add hl,bc
        ld (hl),d
        inc hl
        ld (hl),d
        pop hl
        pop bc
        djnz _figura
        ld a,BRILLO | C_AMARILLO
        ld (atrtexto),a
        ld a,20
        ld (posfila),a
        ld a,16
        ld (poscol),a
        ld hl,record
        call ImprimeBCD
        call PintaMusicaPagina
; MarcaMandos: la línea de los mandos elegidos en amarillo, las otras en blanco.
MarcaMandos:
        ld b,0
_linea: push bc
        ld a,(controles)
        cp b
        ld a,BRILLO | C_BLANCO
        jr nz,_color
        ld a,BRILLO | C_AMARILLO
_color: ld c,a
        ld a,b
        add a,FILAMANDOS
        ld l,a
        ld h,2
        call DireccionAtributo
        ld b,30
_celda: ld (hl),c
        inc hl
        djnz _celda
        pop bc
        inc b
        ld a,b
        cp 5
        jr nz,_linea
        ret

FILAFIGURAS     equ 18
FILAMANDOS      equ 9
FILAMUSICA      equ 15
COLMUSICA       equ 28

; PintaMusicaPagina: «SÍ» o «NO» tras «S MÚSICA».
PintaMusicaPagina:
        ld hl,TxtSi
        ld a,(musica)
        or a
        jr nz,_pinta
        ld hl,TxtNo
_pinta: ld b,FILAMUSICA
        ld c,COLMUSICA
        ld a,BRILLO | C_BLANCO
        jp ImprimeEn

; Lía y cuatro guardianes en fila: clase (0 es Lía, en el hueco 0), x, atributo.
FigurasPagina:
        db 0, 32, BRILLO | C_AMARILLO
        db G_SOMBRA, 80, BRILLO | C_AZUL
        db G_MURCIELAGO, 128, BRILLO | C_ROJO
        db G_SABUESO, 176, BRILLO | C_MAGENTA
        db G_CHISPA, 224, BRILLO | C_AMARILLO
