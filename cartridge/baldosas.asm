; Las baldosas de las salas: el carácter que las nombra en los mapas (salas.txt), su dibujo
; (graficos/baldosas.txt), el atributo de cada cuarto (arriba izquierda, arriba derecha, abajo
; izquierda, abajo derecha), su tipo y un dato (el color de la puerta, la clase de objeto o,
; en las que cambian con el tiempo, T_CAMBIA, la baldosa en que se convierten; en el agua,
; la que queda cuando se le echa un bloque).
; Los atributos A_SUELO, A_MURO, A_REMATE y A_ACENTO toman el color de cada sala.
; construye.py lee también estas líneas para comprobar los mapas: una baldosa por línea.

baldosa macro car, dibujo, a1, a2, a3, a4, tipo, dato
        defb car
        defb B_##dibujo##_si, B_##dibujo##_sd, B_##dibujo##_ii, B_##dibujo##_id
        defb a1, a2, a3, a4, tipo, dato
        endm

FLAMA           equ BRILLO | PARPADEO | C_ROJO * 8 | C_AMARILLO
AGUA            equ BRILLO | C_AZUL * 8 | C_CIAN
CHARCA          equ C_AZUL * 8 | C_VERDE          ; el agua que se llena con un bloque: verdosa
MAR             equ BRILLO | C_AZUL * 8 | C_BLANCO
LLAMAARRIBA     equ BRILLO | C_AMARILLO
LLAMAABAJO      equ BRILLO | C_ROJO

TablaBaldosas:
        baldosa '.', suelo,      A_SUELO, A_SUELO, A_SUELO, A_SUELO, 0, 0
        baldosa ' ', liso,       A_SUELO, A_SUELO, A_SUELO, A_SUELO, 0, 0
        baldosa ')', luz,        BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, 0, 0
        baldosa '(', tenue,      C_AMARILLO, C_AMARILLO, C_AMARILLO, C_AMARILLO, 0, 0
        baldosa ':', alfombra,   C_ROJO, C_ROJO, C_ROJO, C_ROJO, 0, 0
        baldosa 'E', peldanos,   A_REMATE, A_REMATE, A_REMATE, A_REMATE, 0, 0
        baldosa '#', ladrillo,   A_MURO, A_MURO, A_MURO, A_MURO, T_SOLIDO, 0
        baldosa '%', silleria,   A_MURO, A_MURO, A_MURO, A_MURO, T_SOLIDO, 0
        baldosa '=', remate,     A_REMATE, A_REMATE, A_REMATE, A_REMATE, T_SOLIDO, 0
        baldosa 'w', ventana,    A_MURO, A_MURO, A_MURO, A_MURO, T_SOLIDO, 0
        baldosa 'O', columna,    A_REMATE, A_REMATE, A_REMATE, A_REMATE, T_SOLIDO, 0
        baldosa 'T', cipres,     BRILLO | C_VERDE, BRILLO | C_VERDE, C_VERDE, C_VERDE, T_SOLIDO, 0
        baldosa 'b', estante,    A_ACENTO, A_ACENTO, A_ACENTO, A_ACENTO, T_SOLIDO, 0
        baldosa 'M', espejo,     BRILLO | C_CIAN, BRILLO | C_CIAN, BRILLO | C_CIAN, C_CIAN, T_SOLIDO, 0
        baldosa 'S', estatua,    C_BLANCO, C_BLANCO, C_BLANCO, C_BLANCO, T_SOLIDO, 0
        baldosa 'X', trono,      BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, C_AMARILLO, C_AMARILLO, T_SOLIDO, 0
        baldosa 'C', barril,     C_AMARILLO, C_AMARILLO, C_AMARILLO, C_AMARILLO, T_SOLIDO, 0
        baldosa 'Y', yunque,     C_BLANCO, C_BLANCO, C_BLANCO, C_BLANCO, T_SOLIDO, 0
        baldosa 'L', telescopio, BRILLO | C_CIAN, BRILLO | C_CIAN, C_CIAN, C_CIAN, T_SOLIDO, 0
        baldosa 'A', altar,      BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_BLANCO, BRILLO | C_BLANCO, T_SOLIDO, 0
        baldosa 'P', mesa,       C_AMARILLO, C_AMARILLO, C_AMARILLO, C_AMARILLO, T_SOLIDO, 0
        baldosa 'n', banco,      C_AMARILLO, C_AMARILLO, C_AMARILLO, C_AMARILLO, T_SOLIDO, 0
        baldosa 'H', armadura,   BRILLO | C_BLANCO, BRILLO | C_BLANCO, C_BLANCO, C_BLANCO, T_SOLIDO, 0
        baldosa 'R', rocas,      A_REMATE, A_REMATE, A_REMATE, A_REMATE, T_SOLIDO, 0
        baldosa 'K', horno,      BRILLO | C_ROJO, BRILLO | C_ROJO, C_ROJO, C_ROJO, T_SOLIDO, 0
        baldosa 'W', agua,       AGUA, AGUA, AGUA, AGUA, T_PELIGRO, 0
        baldosa 'Z', agua,       CHARCA, CHARCA, CHARCA, CHARCA, T_PELIGRO, 'U'
        baldosa '~', mar,        MAR, MAR, MAR, MAR, T_PELIGRO, 0
        baldosa 'F', brasero,    FLAMA, FLAMA, C_AMARILLO, C_AMARILLO, T_PELIGRO, 0
        baldosa '^', pinchos,    BRILLO | C_BLANCO, BRILLO | C_BLANCO, BRILLO | C_BLANCO, BRILLO | C_BLANCO, T_PELIGRO, 0
        baldosa 'r', puerta,     BRILLO | C_ROJO, BRILLO | C_ROJO, BRILLO | C_ROJO, BRILLO | C_ROJO, T_PUERTA, K_ROJA
        baldosa 'z', puerta,     BRILLO | C_AZUL, BRILLO | C_AZUL, BRILLO | C_AZUL, BRILLO | C_AZUL, T_PUERTA, K_AZUL
        baldosa 'v', puerta,     BRILLO | C_VERDE, BRILLO | C_VERDE, BRILLO | C_VERDE, BRILLO | C_VERDE, T_PUERTA, K_VERDE
        baldosa 'y', puerta,     BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, T_PUERTA, K_AMARILLA
        baldosa '*', llama,      LLAMAARRIBA, LLAMAARRIBA, LLAMAABAJO, LLAMAABAJO, T_OBJETO, OBJ_LLAMA
        baldosa 'o', tinaja,     BRILLO | C_MAGENTA, BRILLO | C_MAGENTA, BRILLO | C_MAGENTA, BRILLO | C_MAGENTA, T_OBJETO, OBJ_TINAJA
        baldosa '1', llave,      BRILLO | C_ROJO, BRILLO | C_ROJO, BRILLO | C_ROJO, BRILLO | C_ROJO, T_OBJETO, OBJ_LLAVE + K_ROJA
        baldosa '2', llave,      BRILLO | C_AZUL, BRILLO | C_AZUL, BRILLO | C_AZUL, BRILLO | C_AZUL, T_OBJETO, OBJ_LLAVE + K_AZUL
        baldosa '3', llave,      BRILLO | C_VERDE, BRILLO | C_VERDE, BRILLO | C_VERDE, BRILLO | C_VERDE, T_OBJETO, OBJ_LLAVE + K_VERDE
        baldosa '4', llave,      BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, T_OBJETO, OBJ_LLAVE + K_AMARILLA
        baldosa 'V', vida,       BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, T_OBJETO, OBJ_VIDA
        baldosa '$', tesoro,     BRILLO | C_AMARILLO, BRILLO | C_AMARILLO, C_AMARILLO, C_AMARILLO, T_OBJETO, OBJ_TESORO
        baldosa '&', silleria,   A_MURO, A_MURO, A_MURO, A_MURO, 0, 0
        baldosa 'G', gargola,    A_REMATE, A_REMATE, A_REMATE, A_REMATE, T_SOLIDO, 0
        baldosa 'f', reja,       A_REMATE, A_REMATE, A_REMATE, A_REMATE, T_CAMBIA, 'x'
        baldosa 'x', fuego,      FLAMA, FLAMA, LLAMAABAJO, LLAMAABAJO, T_ARDE, 'f'
        baldosa 'a', arena,      C_AMARILLO, C_AMARILLO, C_AMARILLO, C_AMARILLO, T_CAMBIA, 'm'
        baldosa 'm', mar,        MAR, MAR, MAR, MAR, T_ARDE, 'a'
        baldosa 'g', faro_si,    C_BLANCO, C_BLANCO, C_BLANCO, C_BLANCO, T_FARO, 0
        baldosa 'h', faro_sd,    C_BLANCO, C_BLANCO, C_BLANCO, C_BLANCO, T_FARO, 0
        baldosa 'j', faro_ii,    C_BLANCO, C_BLANCO, A_REMATE, A_REMATE, T_FARO, 0
        baldosa 'k', faro_id,    C_BLANCO, C_BLANCO, A_REMATE, A_REMATE, T_FARO, 0
        baldosa 'Q', bloque,     BRILLO | C_BLANCO, BRILLO | C_BLANCO, C_BLANCO, C_BLANCO, T_BLOQUE, 0
        baldosa 'U', hundido,    AGUA, AGUA, AGUA, AGUA, 0, 0
        defb 0                  ; fin de la tabla
TAMBALDOSA      equ 10          ; bytes de cada baldosa sin contar su carácter
