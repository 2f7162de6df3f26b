; Todos los textos del juego. Se escriben tal cual, con sus tildes: construye.py cambia las
; letras españolas por sus códigos de la fuente. Acaban en 0 (TX_FIN).

TxtPagina:
        db TX_EN, 1, 9, TX_COLOR, BRILLO | C_AMARILLO, TX_DOBLE, BRILLO | C_ROJO
        db "V E L M O R A", TX_SENCILLA
        db TX_EN, 4, 1, TX_COLOR, BRILLO | C_BLANCO, "Las sombras apagaron Velmora."
        db TX_EN, 5, 0, "Lía, lleva siete llamas al Faro."
        db TX_EN, 8, 2, TX_COLOR, BRILLO | C_CIAN, "MANDOS"
        db TX_EN, 8, 16, "↑ ↓ ← →  FUEGO"
        db TX_EN, 9, 2, TX_COLOR, BRILLO | C_BLANCO, "1 TECLADO     Q A O P  ESPACIO"
        db TX_EN, 10, 2, "2 CURSORES    7 6 5 8  0"
        db TX_EN, 11, 2, "3 SINCLAIR 1  9 8 6 7  0"
        db TX_EN, 12, 2, "4 SINCLAIR 2  4 3 1 2  5"
        db TX_EN, 13, 2, "5 KEMPSTON    PALANCA  BOTÓN"
        db TX_EN, 15, 2, TX_COLOR, BRILLO | C_CIAN, "H PAUSA  M MAPA  S MÚSICA"
        db TX_EN, 16, 2, "CAPS SHIFT + ESPACIO: PORTADA"
        db TX_EN, 20, 9, TX_COLOR, BRILLO | C_AMARILLO, "RÉCORD"
        db TX_EN, 22, 1, TX_COLOR, BRILLO | PARPADEO | C_BLANCO
        db "PULSA DEL 1 AL 5 PARA EMPEZAR"
        db TX_FIN

TxtMarcador:
        db TX_COLOR, ATR_ETIQUETA
        db TX_EN, 21, 1, "PUNTOS"
        db TX_EN, 21, 17, "RÉCORD"
        db TX_EN, 22, 9, "ACEITE"
        db TX_EN, 23, 1, "LLAMAS"
        db TX_FIN

TxtFaltanLlamas:        db "AL FARO LE FALTAN # LLAMAS", 0
CIFRAFALTAN             equ 18
TxtFaltaUnaLlama:       db "AL FARO LE FALTA UNA LLAMA", 0
TxtNecesitas:           dw TxtNecesitasRoja, TxtNecesitasAzul
                        dw TxtNecesitasVerde, TxtNecesitasAmarilla
TxtNecesitasRoja:       db "NECESITAS LA LLAVE ROJA", 0
TxtNecesitasAzul:       db "NECESITAS LA LLAVE AZUL", 0
TxtNecesitasVerde:      db "NECESITAS LA LLAVE VERDE", 0
TxtNecesitasAmarilla:   db "NECESITAS LA LLAVE AMARILLA", 0
TxtPuertaAbierta:       db "LA PUERTA SE ABRE", 0
TxtLlaves:              dw TxtLlaveRoja, TxtLlaveAzul, TxtLlaveVerde, TxtLlaveAmarilla
TxtLlaveRoja:           db "LA LLAVE ROJA", 0
TxtLlaveAzul:           db "LA LLAVE AZUL", 0
TxtLlaveVerde:          db "LA LLAVE VERDE", 0
TxtLlaveAmarilla:       db "LA LLAVE AMARILLA", 0
TxtLlama:               db "¡LLAMA # DE 7!", 0
CIFRALLAMA              equ 7
TxtTodasLasLlamas:      db "¡LAS SIETE! AHORA, AL GRAN FARO", 0
TxtTinaja:              db "ACEITE PARA LA LINTERNA", 0
TxtVidaExtra:           db "¡VIDA EXTRA!", 0
TxtFarol:               db "¡UN FAROL: UNA VIDA MÁS!", 0
TxtFarolLleno:          db "¡UN FAROL! 500 PUNTOS", 0
TxtTesoro:              db "¡UN TESORO! 1000 PUNTOS", 0
TxtPausa:               db "PAUSA", 0
TxtMusicaSi:            db "MÚSICA: SÍ", 0
TxtMusicaNo:            db "MÚSICA: NO", 0
TxtSi:                  db "SÍ", 0
TxtNo:                  db "NO", 0
TxtMapa:                db TX_EN, 0, 8, TX_COLOR, BRILLO | C_AMARILLO, "MAPA DE VELMORA"
                        db TX_EN, 18, 11, TX_COLOR, BRILLO | C_BLANCO, "M: VOLVER", TX_FIN
TxtMapaFaltan:          db "FALTAN # LLAMAS", 0
TxtMapaFaltaUna:        db "FALTA UNA LLAMA", 0
TxtMapaAlFaro:          db "¡LAS SIETE! AL GRAN FARO", 0
TxtLinternaApagada:     db "LA LINTERNA SE APAGA", 0
TxtQuedan:              db "QUEDAN # VIDAS", 0
TxtQuedaUna:            db "QUEDA UNA VIDA", 0
TxtFinDeLaPartida:      db "FIN DE LA PARTIDA", 0
TxtPuntos:              db "PUNTOS", 0
TxtNuevoRecord:         db "¡NUEVO RÉCORD!", 0
TxtVelmoraBrilla:       db "¡VELMORA VUELVE A BRILLAR!", 0
TxtCuentas:             db TX_EN, FILACUENTAS, 4, TX_COLOR, BRILLO | C_BLANCO, "TIEMPO"
                        db TX_EN, FILACUENTAS + 1, 4, "LLAMAS"
                        db TX_EN, FILACUENTAS + 2, 4, "VIDAS PERDIDAS"
                        db TX_EN, FILACUENTAS + 3, 4, "PUNTOS", TX_FIN
TxtDeSiete:             db " DE 7", 0
TxtCalificaciones:      dw TxtLeyenda, TxtMaestra, TxtGuardiana, TxtFarolera, TxtAprendiz
TxtLeyenda:             db "¡LEYENDA DE VELMORA!", 0
TxtMaestra:             db "MAESTRA FAROLERA", 0
TxtGuardiana:           db "GUARDIANA DE LA LUZ", 0
TxtFarolera:            db "FAROLERA DE VELMORA", 0
TxtAprendiz:            db "AÚN APRENDIZ", 0
TxtBono:                db "BONO 5000", 0
TxtVueltaNueva:         db "VUELTA #: LAS SOMBRAS SE AVIVAN", 0
