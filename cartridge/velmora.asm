; Velmora, el cartucho: un juego de Z80 para la memoria del Spectrum 48K, usada toda como
; RAM. Este fichero sólo reparte el resto por las zonas de la imagen; construye.py lo
; ensambla con pasmo --alocal (las etiquetas que empiezan por _ son locales).
;
;   0x0000-0x0052  salto al arranque, DireccionCelda y la tabla de filas
;   0x0053-0x33FE  rutinas del juego, las baldosas, los textos y los sonidos
;   0x33FF-0x3FFF  vector del modo 2, su activación, la interrupción, teclado y sonido
;   0x4000-0x5AFF  la portada, en la memoria de pantalla
;   0x5B00-0x6FFF  variables, portada, página y final
;   0x7000-0x8AFF  el fondo (ceros en la imagen)
;   0x8B00-0xF4BF  dibujos, salas, portada y figuras desplazadas
;   0xF4C0-0xFF65  arranque
;   0xFF66-0xFFFF  fuera de la imagen: la pila

        include "constantes.asm"
        include "fuente.inc"
        include "baldosas.inc"
        include "sprites.inc"
        include "notas.inc"

FIGURASDESPLAZADAS equ 0xC000   ; alineadas a 256: HUECOSFIGURA × 768 bytes

hasta   macro tope
        if $ > tope
        .error "la zona se sale de su sitio"
        endif
        endm

        org 0x0000
        include "inicio.asm"
        include "pantalla.asm"
        include "texto.asm"
        include "figuras.asm"
        include "composicion.asm"
        include "salas.asm"
        include "lia.asm"
        include "haz.asm"
        include "guardianes.asm"
        include "marcador.asm"
        include "partida.asm"
        include "escenas.asm"
        include "mapa.asm"
        include "baldosas.asm"
        include "textos.asm"
        include "musica.asm"
        hasta 0x33FF

        org 0x33FF
        include "interrupcion.asm"
        include "teclado.asm"
        include "sonido.asm"
        hasta 0x4000

        org 0x4000
        incbin "portada.scr"

        org 0x5B00
        include "variables.asm"
        defs (256 - ($ & 255)) & 255
tiposbuf:
        ds 256                  ; tipos de las baldosas de la sala (alineado: véase TipoEnPunto)
caminos:
        ds 2 * 256              ; dos mapas de pasos hasta Lía, alineados (véase BuscaCaminos)
        include "titulo.asm"
        include "final.asm"
        hasta 0x7000

        org FONDO
        ds 0x1B00               ; el fondo y sus atributos: 0x7000-0x8AFF

        org 0x8B00
        include "datos.asm"
        hasta FIGURASDESPLAZADAS

        org FIGURASDESPLAZADAS
        ds HUECOSFIGURA * 768
        hasta 0xF4C0

        org 0xF4C0
        include "arranque.asm"
        hasta 0xFF66
        ds 0xFF66 - $           ; la imagen acaba en 0xFF65
