; Sonidos: los efectos de la partida (suenan un paso por cuadro mientras el juego sigue) y
; las melodías de las escenas. Cada paso: semiperiodo (notas.inc; 0 silencio, 0xFFFF ruido)
; y cuadros que dura; un paso de 0 cuadros acaba.

paso    macro tono, cuadros
        dw tono
        db cuadros
        endm
fin     macro
        dw 0
        db 0
        endm

RUIDO   equ 0xFFFF

; --- efectos
EfLlama:        paso DO5, 3
                paso MI5, 3
                paso SOL5, 3
                paso DO6, 3
                paso MI6, 3
                paso SOL6, 3
                paso DO7, 9
                fin
EfLlave:        paso MI5, 5
                paso SOL5, 5
                paso DO6, 10
                fin
EfPuerta:       paso DO4, 6
                paso SOL3, 6
                paso DO3, 14
                fin
EfTinaja:       paso SOL4, 3
                paso 0, 2
                paso DO5, 3
                paso MI5, 6
                fin
EfHaz:          paso DO7, 1
                paso SOL6, 1
                paso MI6, 1
                paso DO6, 2
                fin
EfAturde:       paso LA5, 2
                paso FA5, 2
                paso RE5, 3
                fin
EfZumbido:      paso RUIDO, 5
                paso DO3, 4
                fin
EfChispa:       paso SOL6, 1
                paso RE6, 1
                paso LA5, 1
                fin
EfVidaExtra:    paso DO6, 4
                paso MI6, 4
                paso SOL6, 4
                paso DO7, 4
                paso SOL6, 4
                paso DO7, 10
                fin
EfBloque:       paso RUIDO, 2
                paso SOL3, 4
                fin
EfHunde:        paso RUIDO, 3
                paso DO4, 3
                paso SOL3, 3
                paso DO3, 6
                fin
EfNo:           paso LA3, 4
                paso 0, 2
                paso LA3, 6
                fin

; --- la música de la partida: da vueltas mientras se juega (véase AvanzaMusica), en el
; registro de en medio para que no tape los efectos; la última nota de cada vuelta, larga.
MusicaPartida:  paso LA4, 10
                paso DO5, 10
                paso MI5, 10
                paso DO5, 10
                paso SOL4, 10
                paso SI4, 10
                paso RE5, 10
                paso SI4, 10
                paso FA4, 10
                paso LA4, 10
                paso DO5, 10
                paso LA4, 10
                paso MI4, 10
                paso SOLS4, 10
                paso SI4, 10
                paso MI5, 10
                paso LA5, 20
                paso SOL5, 10
                paso MI5, 10
                paso FA5, 20
                paso MI5, 10
                paso RE5, 10
                paso DO5, 10
                paso RE5, 10
                paso MI5, 10
                paso DO5, 10
                paso SI4, 20
                paso 0, 20
                paso LA5, 20
                paso SOL5, 10
                paso MI5, 10
                paso FA5, 20
                paso LA5, 10
                paso FA5, 10
                paso MI5, 10
                paso RE5, 10
                paso DO5, 10
                paso SI4, 10
                paso LA4, 40
                paso 0, 20
                fin

; --- melodías
MelodiaTitulo:  paso LA3, 14
                paso MI4, 14
                paso LA4, 14
                paso DO5, 14
                paso SI4, 14
                paso SOL4, 14
                paso MI4, 28
                paso FA4, 14
                paso LA4, 14
                paso DO5, 14
                paso MI5, 14
                paso RE5, 21
                paso SI4, 7
                paso SOLS4, 14
                paso LA4, 42
                fin
MelodiaFin:     paso MI4, 20
                paso RE4, 20
                paso DO4, 20
                paso SI3, 30
                paso LA3, 50
                fin
MelodiaFinal:   paso SOL4, 8
                paso DO5, 8
                paso MI5, 8
                paso SOL5, 16
                paso MI5, 8
                paso SOL5, 24
                paso LA5, 8
                paso SOL5, 8
                paso FA5, 8
                paso MI5, 8
                paso RE5, 8
                paso DO5, 8
                paso RE5, 8
                paso MI5, 8
                paso DO5, 40
                fin
MelodiaElige:   paso DO5, 4
                paso SOL5, 7
                fin
ArpegioFaro:    paso DO4, 6
                paso MI4, 6
                paso SOL4, 6
                paso DO5, 6
                paso MI5, 6
                paso SOL5, 6
                paso DO6, 6
                paso MI6, 6
                paso SOL6, 6
                paso DO7, 12
                fin
