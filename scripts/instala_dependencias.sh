#!/usr/bin/env bash
# Instala los paquetes de Debian que falten (con sudo si no somos root): los de paquetes.txt, o
# los de la lista que se le dé (paquetes-web.txt: la página web y su prueba en Chromium).
set -euo pipefail
cd "$(dirname "$0")"

faltan=()
while read -r paquete; do
  [[ -z "$paquete" || "$paquete" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$paquete")
  fi
done < "${1:-paquetes.txt}"

[[ ${#faltan[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Instalando: ${faltan[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
