; Variables del juego, desde 0x5B00. Las primeras tienen direcciones fijas: las pruebas las
; leen en los volcados de memoria (tests/cartridge/variables_del_juego.h). No cambiar su orden.

cuadros:        dw 0            ; 5B00 cuadros contados por la interrupción
estado:         db E_TITULO     ; 5B02 qué pantalla está en marcha
sala:           db 0            ; 5B03 sala actual (0-31: fila × 8 + columna)
liax:           db 0            ; 5B04 posición de Lía en puntos
liay:           db 0            ; 5B05
vidas:          db 0            ; 5B06
aceite:         db 0            ; 5B07 0..ACEITEMAXIMO
llamas:         db 0            ; 5B08 llamas recogidas
llaves:         db 0            ; 5B09 un bit por color de llave
puntos:         db 0, 0, 0      ; 5B0A seis cifras BCD, la más alta primero
record:         db 0, 0, 0      ; 5B0D
vuelta:         db 1            ; 5B10 1 la primera; cada final suma una
controles:      db 0            ; 5B11 0 teclado, 1 cursores, 2 Sinclair 1, 3 Sinclair 2, 4 Kempston
recogidos:      ds NUMSALAS     ; 5B12 por sala, un bit por objeto ya recogido
abiertas:       ds NUMSALAS     ; 5B32 por sala, un bit por color de puerta ya abierta
guardianes:     ds MAXGUARDIANES * TAMGUARDIAN  ; 5B52
retrasos:       dw 0            ; 5B92 vueltas del bucle de la partida que duraron más de un cuadro
; 5B94: dónde están las tablas de las salas, para las herramientas y las pruebas.
                dw TablaSalas       ; 5B94 las 32 salas (0 si no hay; registro: véase salas.asm)
                dw TablaCaracteres  ; 5B96 carácter del mapa - 32 -> baldosa
                dw PunterosBaldosa  ; 5B98 baldosa -> registro (4 celdas, 4 atributos, tipo, dato)
invulnerable:   db 0            ; 5B9A cuadros en que los guardianes no le hacen nada
visitadas:      ds NUMSALAS / 8 ; 5B9B un bit por sala en que ha estado en esta vuelta
segundos:       dw 0            ; 5B9F segundos de juego de esta vuelta
vidasperdidas:  db 0            ; 5BA1 vidas perdidas en esta vuelta
segundero:      db 0            ; 5BA2 cuadros hasta el segundo siguiente
                dw tiposbuf         ; 5BA3 los tipos de las baldosas de la sala actual, ahora
suceso:         db S_NADA       ; 5BA5 lo que cierra esta vuelta del bucle de la partida
salida:         db 0            ; 5BA6 por dónde sale de la sala: 0 norte, 1 sur, 2 oeste, 3 este
calificacion:   db 0            ; 5BA7 la del último final: 1 la mejor ... CALIFICACIONES
                dw SpritesFuente    ; 5BA8 los dibujos de las figuras (64 bytes cada una)...
                dw FinSprites       ; 5BAA ...hasta aquí: no cambian nunca
                dw clasescargadas   ; 5BAC la clase de guardián de cada par de huecos
gracia:         db 0            ; 5BAE cuadros en que nada le hace daño, ni los peligros
musica:         db 1            ; 5BAF 1 si suena la música de la partida (la S la quita)

; Partes del marcador (bits de cambios).
CM_PUNTOS       equ 1
CM_ACEITE       equ 2
CM_VIDAS        equ 4
CM_LLAMAS       equ 8
CM_LLAVES       equ 16
CM_NOMBRE       equ 32
CM_AVISO        equ 64
CM_RECORD       equ 128
CM_TODO         equ CM_PUNTOS | CM_ACEITE | CM_VIDAS | CM_LLAMAS | CM_LLAVES | CM_NOMBRE

; Estados (variable estado).
E_TITULO        equ 0
E_PAGINA        equ 1
E_PARTIDA       equ 2
E_VIDA          equ 3
E_FINPARTIDA    equ 4
E_FINAL         equ 5
E_PAUSA         equ 6
E_MAPA          equ 7

; --- Lía
liadir:         db 2            ; 0 derecha, 1 abajo-derecha, 2 abajo ... 7 arriba-derecha
liapasos:       db 0
entradax:       db 0            ; donde vuelve a empezar si pierde una vida
entraday:       db 0
mando:          db 0            ; lo leído este cuadro
mandoprevio:    db 0
haz:            db 0            ; cuadros que le quedan al haz de luz
recarga:        db 0
hazpuntos:      db 0            ; puntos del haz guardados para los impactos
hazlista:       ds 2 * MAXPUNTOSHAZ
hazdx:          db 0
hazdy:          db 0
hazlargo:       db 0
hazcaja:        db 0, 0, 0, 0   ; x e y entre las que un guardián puede tocar el haz
nguardados:     db 0            ; bytes que el haz ha cambiado en pantalla
punteroguardados: dw guardados
guardados:      ds 3 * MAXGUARDADOS ; dirección y valor de antes de cada uno
movida:         db 0            ; 1 si se ha movido este cuadro
liaapagada:     db 0            ; 1 en la escena de la vida perdida
direccionsola:  db 0            ; la dirección pulsada si es una sola (para doblar esquinas)
deslizando:     db 0            ; 1 mientras da un empujón para doblar una esquina
tocada:         db 0            ; 1 si un guardián la toca este cuadro
empuje:         db 0            ; cuadros que le quedan al golpe que la aparta
empujedx:       db 0            ; hacia dónde: -1, 0 o 1 en cada eje
empujedy:       db 0
bordegolpe:     db 0            ; cuadros que le quedan al borde rojo
aviso:          db 0            ; cuadros hasta poder repetir un aviso de puerta o faro

; --- los bloques que empuja (lia.asm)
bloqueante:     db 255          ; el bloque contra el que empuja este cuadro (255: ninguno)
ultimobloque:   db 255          ; el de los cuadros anteriores
empujones:      db 0            ; cuadros seguidos empujándolo
bloquedx:       db 0            ; hacia dónde
bloquedy:       db 0
rellenas:       ds NUMSALAS     ; por sala, un bit por agua ya llena con un bloque

; --- partida
cuadroprevio:   db 0            ; cuadros al empezar la vuelta del bucle
gotero:         db 0            ; cuadros hasta gastar un punto de aceite
intervalo:      db 0            ; cuadros por punto de aceite en esta vuelta
masvelocidad:   db 0            ; lo que esta vuelta suma a los guardianes
umbralvida:     db 0, 0, 0      ; puntos de la próxima vida extra
capsespacio:    db 0            ; cuadros seguidos con CAPS SHIFT + ESPACIO
nuevorecord:    db 0
primeravez:     db 1            ; la portada ya está en pantalla al arrancar

; --- sala
paleta:         db 0, 0, 0, 0   ; suelo, muro, remate, acento de la sala actual
suelo           equ paleta
sueloobjetos:   db 0            ; baldosa que queda al recoger un objeto
viento:         db 0            ; 1 si en esta sala la linterna gasta el doble
salabuf:        ds BALDOSASSALA ; baldosas de la sala actual
nombresala:     dw 0
listaguardianes: dw 0
recogidossala:  db 0
abiertassala:   db 0
rellenassala:   db 0
pozos:          ds 8            ; las posiciones del agua que se llena con un bloque, en orden
npozos:         db 0
cuentaobjetos:  db 0
especial:       db 0            ; véase TiposEnCaja
tiposcaja:      db 0
objetos:        ds 2 * 8        ; (posición en salabuf, número de objeto) de la sala
cambiantes:     ds MAXCAMBIAN   ; posiciones de las baldosas que cambian con el tiempo
ncambiantes:    db 0
cambiando:      db 0            ; la siguiente de la ola; ncambiantes o más, sin ola
avisando:       db 0            ; la siguiente de la ola de aviso; ncambiantes o más, sin ella
relojcambio:    db 0            ; cuadros hasta la ola siguiente
nobjetos:       db 0
pendientes:     ds 8            ; baldosas por repintar en la fase de dibujo
npendientes:    db 0
nuevas:         ds HUECOS * TAMHUECO    ; las figuras que toca pintar (composicion.asm)
pintadas:       ds HUECOS * TAMHUECO    ; las que hay en pantalla; justo detrás de nuevas
otravez:        db 0
huecobaldosa:   ds TAMHUECO     ; una baldosa por repintar, con la forma de un hueco

primerafila:    db 0            ; de la figura que se está pintando
filasutiles:    db 0

; --- marcador y textos
posfila:        db 0
poscol:         db 0
atrtexto:       db 0
atrdoble:       db 0            ; atributo de la mitad de abajo en doble altura
doble:          db 0
cambios:        db 0            ; qué partes del marcador repintar (bits CM_*)
avisopendiente: dw 0            ; el texto del aviso que falta pintar
escribiendo:    dw 0            ; lo que falta por escribir en la franja (0: nada)
escribecol:     db 0
escribeatr:     db 0
aceitepintado:  db 255          ; lo que muestra la barra (255: nada)
recordcambiado: db 0            ; el récord ha de repintarse
mensaje:        db 0            ; cuadros que le quedan al mensaje de la fila del nombre

; --- caminos de los sabuesos (guardianes.asm)
haysabueso:     db 0            ; 1 si en la sala hay alguno
caminolisto:    db 0            ; byte alto del mapa de pasos acabado (0: aún ninguno)
caminoobjetivo: db 255          ; la baldosa de Lía de ese mapa
caminonuevo:    db 0            ; byte alto del que se está haciendo (0: ninguno)
caminoorigen:   db 0            ; su baldosa de Lía
colalee:        dw 0            ; la cola de las baldosas por mirar
colaescribe:    dw 0
colacaminos:    ds BALDOSASSALA

; --- figuras
clasescargadas: ds PARESGUARDIAN    ; la clase de guardián de cada par de huecos (0 ninguna)
paresusados:    db 0            ; los pares que usa la sala actual (un bit cada uno)
FilasHuecos:    ds 2 * HUECOSFIGURA ; por hueco, su primera fila con algo y cuántas

; --- sonido
nivelaltavoz:   db 0            ; último byte enviado al puerto 0xFE (borde y altavoz)
efectoptr:      dw 0
efectocuadros:  db 0
efectotono:     dw 0            ; semiperiodo; 0 silencio, 0xFFFF ruido
efectoprio:     db 0
sonando:        db 0            ; 1 mientras SuenaHastaCuadro espera: la interrupción la corta
musicaptr:      dw MusicaPartida    ; la nota siguiente de la música de la partida
musicacuadros:  db 1            ; cuadros que le quedan a la nota en curso
musicatono:     dw 0            ; su semiperiodo (0 silencio)
teclamusica:    db 0            ; la S estaba pulsada el cuadro anterior
semilla:        dw 0x5A17
