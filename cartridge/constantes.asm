; Constantes del juego: direcciones fijas, medidas de la zona de juego y códigos.

PANTALLA        equ 0x4000
ATRIBUTOS       equ 0x5800
FONDO           equ 0x7000          ; la zona de juego sin figuras, con la forma de la pantalla
FONDOATR        equ 0x8800          ; sus atributos
DESFASEFONDO    equ 0x30            ; fondo = pantalla + 0x3000 (se suma al byte alto)
PILA            equ 0xFFFF          ; la deja así el reinicio del procesador

; Zona de juego: 20 filas de caracteres, 16 × 10 baldosas de 16 × 16 puntos.
FILASJUEGO      equ 20
ANCHOSALA       equ 16
ALTOSALA        equ 10
BALDOSASSALA    equ ANCHOSALA * ALTOSALA
XMAXIMA         equ 240             ; x mayor de una figura de 16 puntos
YMAXIMA         equ 144
FILAMARCADOR    equ 20

; Mapa de salas: 8 × 4 (puede haber huecos sin sala).
SALASPORFILA    equ 8
FILASMAPA       equ 4
NUMSALAS        equ 32

; Tipos de baldosa (bits).
T_SOLIDO        equ 1
T_PELIGRO       equ 2
T_PUERTA        equ 4
T_OBJETO        equ 8
T_FARO          equ 16
T_CAMBIA        equ 32              ; cambia con el tiempo por la baldosa de su dato
T_EMPUJA        equ 64              ; un bloque que Lía empuja
T_ARDE          equ T_PELIGRO | T_CAMBIA
T_BLOQUE        equ T_SOLIDO | T_EMPUJA
T_BLOQUEA       equ T_SOLIDO | T_PUERTA | T_FARO
T_ESTORBA       equ T_BLOQUEA | T_PELIGRO   ; lo que esquivan los guardianes

; Objetos (dato de las baldosas de objeto).
OBJ_LLAMA       equ 0
OBJ_TINAJA      equ 1
OBJ_LLAVE       equ 2               ; 2..5: llave roja, azul, verde, amarilla
OBJ_VIDA        equ 6               ; un farol: una vida más
OBJ_TESORO      equ 7               ; puntos

; Colores de llave y puerta (número de bit en llaves y en puertas abiertas).
K_ROJA          equ 0
K_AZUL          equ 1
K_VERDE         equ 2
K_AMARILLA      equ 3

; Códigos de atributo de las baldosas que toman el color de la sala (ningún dibujo usa
; parpadeo con brillo sobre papel blanco, así que estos valores quedan libres).
A_SUELO         equ 0xF8
A_MURO          equ 0xF9
A_REMATE        equ 0xFA
A_ACENTO        equ 0xFB

; Atributos: papel × 8 + tinta, 64 brillo, 128 parpadeo.
BRILLO          equ 64
PARPADEO        equ 128
C_NEGRO         equ 0
C_AZUL          equ 1
C_ROJO          equ 2
C_MAGENTA       equ 3
C_VERDE         equ 4
C_CIAN          equ 5
C_AMARILLO      equ 6
C_BLANCO        equ 7

; Guardianes.
G_NADA          equ 0
G_SOMBRA        equ 1
G_MURCIELAGO    equ 2
G_ESPECTRO      equ 3
G_ARANA         equ 4
G_SABUESO       equ 5
G_CHISPA        equ 6
CLASES          equ 6
MAXGUARDIANES   equ 4
TAMGUARDIAN     equ 16
; campos de un guardián (desplazamientos sobre IX)
G_TIPO          equ 0
G_X             equ 1
G_Y             equ 2
G_DX            equ 3
G_DY            equ 4
G_VEL           equ 5
G_ACU           equ 6
G_ATURDIDO      equ 7
G_ANIM          equ 8
G_ESTADO        equ 9
G_ANCLA         equ 10
G_LARGO         equ 11
G_ESPERA        equ 12
G_TINTA         equ 13
G_FIG           equ 14

; Partida.
VIDASINICIALES  equ 3
VIDASMAXIMAS    equ 6
ACEITEMAXIMO    equ 112             ; puntos de la barra (14 celdas)
ACEITETINAJA    equ 56
LLAMASTOTALES   equ 7
ATURDIMIENTO    equ 90              ; vueltas de dos cuadros que dura aturdido
GRACIA          equ 100             ; cuadros en que nada le hace daño tras perder una vida
GRACIAINICIO    equ 150             ; y al empezar una vuelta (parpadea)
INMUNIDAD       equ 75              ; cuadros sin daño tras un golpe (un segundo y medio)
ACEITETOQUE     equ 16              ; lo que cuesta un golpe
CUADROSEMPUJE   equ 6               ; cuadros que el golpe la aparta, dos puntos cada uno
CUADROSBORDE    equ 10              ; cuadros de borde rojo tras el golpe
CUADROSEMPUJON  equ 8               ; cuadros empujando un bloque hasta que se mueve
LARGOHAZ        equ 40
MAXPUNTOSHAZ    equ 18
CUADROSHAZ      equ 8
RECARGAHAZ      equ 11

MAXGUARDADOS    equ 40
MAXCAMBIAN      equ 24              ; baldosas que cambian con el tiempo en una sala
CUADROSCAMBIO   equ 100             ; cuadros entre dos olas de cambio
AVISOCAMBIO     equ 50              ; cuadros antes de la ola en que parpadean las que van a quemar

; Figuras en sus huecos (copias desplazadas): las de Lía siempre, luego dos por clase de
; guardián de la sala.
FIGURASLIA      equ 9
PARESGUARDIAN   equ 4
HUECOSFIGURA    equ FIGURASLIA + 2 * PARESGUARDIAN

; Sucesos que cierran una vuelta del bucle de la partida.
S_NADA          equ 0
S_SALA          equ 1
S_VIDA          equ 2
S_FINAL         equ 3
S_ABANDONO      equ 4

; Códigos de control dentro de los textos.
TX_FIN          equ 0
TX_EN           equ 1               ; fila, columna
TX_COLOR        equ 2               ; atributo
TX_DOBLE        equ 3               ; atributo de la mitad de abajo; letras de doble altura
TX_SENCILLA     equ 4               ; vuelve a letras de una altura

; Mandos (bits de LeeControles, 1 = pulsado).
M_DERECHA       equ 1
M_IZQUIERDA     equ 2
M_ABAJO         equ 4
M_ARRIBA        equ 8
M_FUEGO         equ 16
