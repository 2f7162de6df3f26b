; El bus flotante: con la pantalla llena (mapa 0x55, atributos 0x3A), tras la interrupción lee
; el puerto 0x00FF 2048 veces, una cada 57 T (así cae en todas las fases de los grupos de 8 T
; del haz), y lo guarda desde 0x8000. Acaba con DI y HALT.
        org 0
        jp inicio

        org 0x38
        ret                     ; IM 1, sin EI: la lectura no se interrumpe

inicio: di
        ld sp,0
        ld hl,0x4000
        ld de,0x4001
        ld bc,6143
        ld (hl),0x55
        ldir
        ld hl,0x5800
        ld de,0x5801
        ld bc,767
        ld (hl),0x3A
        ldir
        im 1
        ei
        halt                    ; la interrupción del cuadro, y con ella DI
        ld hl,0x8000
        ld de,2048
lee:    ld a,0                  ; 7: el byte alto del puerto
        in a,(0xFF)             ; 11
        ld (hl),a               ; 7
        inc hl                  ; 6
        dec de                  ; 6
        ld a,d                  ; 4
        or e                    ; 4
        jr nz,lee               ; 12
        di
        halt
        end
