#!/usr/bin/env bash
# Lo que necesitan la página web y su prueba: los paquetes de Debian (emscripten, chromium), Node
# con npm, y puppeteer-core desde el fichero de bloqueo de tests/web (nunca baja un navegador).
set -euo pipefail
cd "$(dirname "$0")"

./instala_dependencias.sh paquetes-web.txt
# npm viene con el Node de Debian en su propio paquete; un Node de fuera lo trae consigo.
if ! command -v npm > /dev/null; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
cd ../tests/web
if [[ ! -d node_modules/puppeteer-core ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
