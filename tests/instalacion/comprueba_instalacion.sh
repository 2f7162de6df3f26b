#!/usr/bin/env bash
# Instala la compilación dada en un prefijo temporal (con un blanco en la ruta, como la de
# una carpeta personal cualquiera) y comprueba lo que queda: el programa, que arranca; la
# entrada del menú, válida y con la ruta de ese programa; los tipos de fichero, que llevan a
# ella; los iconos, el manual y la licencia.
#   comprueba_instalacion.sh CARPETA_DE_COMPILACION
set -euo pipefail
compilacion=$1
prefijo=$(mktemp -d "${TMPDIR:-/tmp}/velmora instalada.XXXXXX")
trap 'rm -rf "$prefijo"' EXIT
falla() {
  echo "instalación: $*" >&2
  exit 1
}

cmake --install "$compilacion" --prefix "$prefijo" > /dev/null

iconos=()
for lado in 32 48 64 128 256; do iconos+=("share/icons/hicolor/${lado}x$lado/apps/velmora.png"); done
for f in bin/velmora share/applications/velmora.desktop share/mime/packages/velmora.xml \
    share/man/man6/velmora.6 share/doc/velmora/LICENSE share/doc/velmora/README.md "${iconos[@]}"; do
  [ -f "$prefijo/$f" ] || falla "falta $f"
done
[ -x "$prefijo/bin/velmora" ] || falla "bin/velmora no es ejecutable"
"$prefijo/bin/velmora" --version | grep -q '^Velmora ' || falla "el programa instalado no arranca"
# La capa de ventana, que el programa instalado busca desde su carpeta: la captura sin ventana
# se compone con ella.
"$prefijo/bin/velmora" --sin-ventana --cuadros 1 --guarda-pantalla "$prefijo/captura.png" ||
  falla "el programa instalado no carga su capa de ventana"
[ "$(head -c 8 "$prefijo/captura.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  falla "la captura del programa instalado no es PNG"

# La entrada del menú: válida y con el programa instalado, entre comillas por el blanco.
entrada="$prefijo/share/applications/velmora.desktop"
desktop-file-validate "$entrada" || falla "la entrada del menú no es válida"
grep -qxF "Exec=\"$prefijo/bin/velmora\" %f" "$entrada" || falla "Exec no es el programa: $(grep ^Exec "$entrada")"
grep -qxF "TryExec=$prefijo/bin/velmora" "$entrada" || falla "TryExec no es el programa"
grep -qx 'Icon=velmora' "$entrada" || falla "sin icono en la entrada"

# Los tipos: cada terminación lleva a su tipo (las bases del prefijo se pusieron al día al
# instalar), cada tipo de la entrada está declarado y lleva a la entrada.
for e in sna z80 tap tzx; do
  grep -q "^[0-9]*:application/x-spectrum-$e:\*\.$e$" "$prefijo/share/mime/globs2" ||
    falla "*.$e no lleva a application/x-spectrum-$e"
done
grep -q 'application/x-spectrum-tzx' "$prefijo/share/mime/magic" || falla "sin la firma de los .tzx"
tipos=$(sed -n 's/^MimeType=//p' "$entrada" | tr ';' '\n' | sed '/^$/d' | sort)
declarados=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefijo/share/mime/packages/velmora.xml" | sort)
[ "$tipos" = "$declarados" ] || falla "la entrada abre «$tipos» y se declaran «$declarados»"
for t in $tipos; do
  grep -qx "$t=velmora.desktop;" "$prefijo/share/applications/mimeinfo.cache" ||
    falla "$t no lleva a velmora.desktop"
done

# Los iconos: PNG del lado de su carpeta (el ancho y el alto van en los bytes 16 a 23).
for lado in 32 48 64 128 256; do
  png="$prefijo/share/icons/hicolor/${lado}x$lado/apps/velmora.png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || falla "$png no es PNG"
  medidas=$(od -An -j16 -N8 -tu1 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$medidas" = "${lado}x$lado" ] || falla "el icono de $lado mide $medidas"
done

# El manual se compone sin avisos; la licencia es la GPL 2 o posterior.
avisos=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefijo/share/man/man6/velmora.6" 2>&1)
[ -z "$avisos" ] || falla "el manual da avisos: $avisos"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefijo/share/doc/velmora/LICENSE" || falla "licencia sin texto"
grep -q 'GPL-2.0-or-later' "$prefijo/share/doc/velmora/LICENSE" || falla "licencia sin «o posterior»"
echo "instalación completa en $prefijo"
