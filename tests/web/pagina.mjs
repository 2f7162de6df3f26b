// La página web en un navegador de verdad: Chromium sin cabeza manejado con puppeteer-core.
//   node --test pagina.mjs            (con VELMORA_PAGINA, VELMORA_PROGRAMA y VELMORA_FUENTES)
// La página se sirve desde aquí mismo (un .wasm no se carga desde file://); el navegador es el
// de Debian, con un perfil nuevo y sin salir a la red.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const PAGINA = process.env.VELMORA_PAGINA;        // build-web/
const PROGRAMA = process.env.VELMORA_PROGRAMA;    // el programa nativo, para las capturas
const FUENTES = process.env.VELMORA_FUENTES;      // el árbol del proyecto
const CHROMIUM = process.env.VELMORA_CHROMIUM || '/usr/lib/chromium/chromium';
const temporal = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-'));

let servidor, direccion, navegador;

const TIPOS = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function sirve(carpeta) {
  return http.createServer((pedido, respuesta) => {
    const nombre = decodeURIComponent(new URL(pedido.url, 'http://x').pathname);
    const ruta = path.join(carpeta, path.normalize(nombre));
    fs.readFile(ruta, (error, datos) => {
      if (error || !ruta.startsWith(carpeta)) {
        respuesta.writeHead(404);
        respuesta.end();
        return;
      }
      respuesta.writeHead(200, { 'Content-Type': TIPOS[path.extname(ruta)] || 'application/octet-stream' });
      respuesta.end(datos);
    });
  });
}

before(async () => {
  // Lo que sirve: la página y, junto a ella, la cinta de ?cinta=.
  const carpeta = path.join(temporal, 'sitio');
  fs.mkdirSync(carpeta);
  for (const f of fs.readdirSync(PAGINA)) fs.copyFileSync(path.join(PAGINA, f), path.join(carpeta, f));
  for (const programa of ['borde', 'mando', 'graba']) {
    execFileSync('pasmo', ['--tapbas', path.join(FUENTES, `tests/web/programas/${programa}.asm`),
      path.join(carpeta, `${programa}.tap`)]);
  }
  servidor = sirve(carpeta).listen(0, '127.0.0.1');
  await new Promise((listo) => servidor.on('listening', listo));
  direccion = `http://127.0.0.1:${servidor.address().port}/`;
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  navegador = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(temporal, 'perfil-')),
    defaultViewport: { width: 1024, height: 768, deviceScaleFactor: 1 },
  });
});

after(async () => {
  if (navegador) await navegador.close();
  if (servidor) servidor.close();
  fs.rmSync(temporal, { recursive: true, force: true });
});

// Una página nueva, con lo que dice en la consola (y antes de ella, si se da, lo que prepara).
async function abre(parametros = '', prepara = null) {
  const pagina = await navegador.newPage();
  if (prepara) await pagina.evaluateOnNewDocument(prepara);
  pagina.consola = [];
  pagina.on('console', (m) => pagina.consola.push(m.text()));
  pagina.on('pageerror', (e) => pagina.consola.push(`error: ${e.message}`));
  await pagina.goto(direccion + 'index.html' + parametros);
  return pagina;
}

const espera = (ms) => new Promise((listo) => setTimeout(listo, ms));
const cuadro = (pagina) => pagina.evaluate(() => Module.velmora.cuadro);
async function esperaCuadros(pagina, n) {
  const desde = await cuadro(pagina);
  await pagina.waitForFunction((c) => Module.velmora.cuadro >= c, { timeout: 30000 }, desde + n);
}
// Una tecla pulsada unos cuadros, como la pulsa una persona.
async function pulsa(pagina, tecla, ms = 100) {
  await pagina.keyboard.down(tecla);
  await espera(ms);
  await pagina.keyboard.up(tecla);
  await espera(ms);
}
// Los píxeles RGB del lienzo en un rectángulo.
async function pixeles(pagina, x, y, ancho, alto) {
  const datos = await pagina.evaluate((x, y, ancho, alto) => {
    const d = Module.velmora.pincel.getImageData(x, y, ancho, alto).data;
    const rgb = [];
    for (let i = 0; i < d.length; i += 4) rgb.push(d[i], d[i + 1], d[i + 2]);
    return rgb;
  }, x, y, ancho, alto);
  return Buffer.from(datos);
}
const color = async (pagina, x, y) => [...await pixeles(pagina, x, y, 1, 1)];
// La imagen del Spectrum en la forma de 1024 x 768: a tres veces, en (128, 96).
const imagen = (pagina) => pixeles(pagina, 128, 96, 768, 576);
function imagenDelPNG(png) {
  return execFileSync('/usr/bin/python3', ['-c',
    'import sys; from PIL import Image; sys.stdout.buffer.write(' +
    'Image.open(sys.argv[1]).convert("RGB").crop((128, 96, 896, 672)).tobytes())', png],
  { maxBuffer: 8 << 20 });
}
// Lo que va a las descargas del navegador, en una carpeta nueva.
async function bajaA(pagina) {
  const descargas = fs.mkdtempSync(path.join(temporal, 'descargas-'));
  const cdp = await pagina.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: descargas });
  return descargas;
}
async function esperaFichero(ruta, ms = 15000) {
  for (let i = 0; i < ms / 100 && !fs.existsSync(ruta); ++i) await espera(100);
  assert.ok(fs.existsSync(ruta), `no ha llegado ${ruta}`);
  return fs.readFileSync(ruta);
}
const leida = async (pagina, ruta) => Buffer.from(await pagina.evaluate((r) => [...FS.readFile(r)], ruta));
// El selector del navegador al pulsar «1» en el menú, con el fichero dado.
async function abreConElSelector(pagina, fichero) {
  const [selector] = await Promise.all([pagina.waitForFileChooser({ timeout: 10000 }),
    (async () => { await pulsa(pagina, 'Escape'); await pulsa(pagina, '1'); })()]);
  await selector.accept([fichero]);
}

test('la portada sale al abrir la página y las teclas empiezan la partida sin pinchar antes', async () => {
  const pagina = await abre();
  await esperaCuadros(pagina, 100);
  const portada = await imagen(pagina);
  assert.ok(portada.some((b) => b !== 0), 'la portada no está pintada');
  // La barra, la página de los mandos (1: teclado) y unos pasos a la derecha.
  await pulsa(pagina, 'Space');
  await esperaCuadros(pagina, 50);
  await pulsa(pagina, 'Digit1');
  await esperaCuadros(pagina, 100);
  const sala = await imagen(pagina);
  let distintos = 0;
  for (let i = 0; i < sala.length; i += 3) distintos += sala[i] !== portada[i] || sala[i + 1] !== portada[i + 1];
  assert.ok(distintos > 20000, `la partida no empezó (${distintos} píxeles cambiaron)`);
  // El sonido llega al grafo de Web Audio: bloques puestos en cola, y alguno no es silencio.
  const sonido = await pagina.evaluate(() => ({ bloques: Module.velmora.sonido.bloques,
    estado: Module.velmora.sonido.contexto && Module.velmora.sonido.contexto.state }));
  assert.equal(sonido.estado, 'running');
  assert.ok(sonido.bloques > 50, `sólo ${sonido.bloques} bloques de sonido`);
  await pagina.close();
});

test('las teclas que usa no hacen lo suyo en el navegador, y la entrada 6 y F11 piden la pantalla completa', async () => {
  const pagina = await abre();
  await esperaCuadros(pagina, 20);
  // Lo que ve la página después de sus manejadores: si cada tecla llegó con su acción cancelada.
  await pagina.evaluate(() => {
    window.vistas = [];
    window.addEventListener('keydown', (e) => window.vistas.push([e.code, e.defaultPrevented]));
  });
  // (F11 es la pantalla completa, como la entrada 6, y F12 la captura: se prueban aparte.)
  const teclas = ['F1', 'F5', 'F7', 'Space', 'ArrowDown', 'Tab', 'Backspace', 'KeyQ', 'Digit0'];
  for (const tecla of teclas) await pulsa(pagina, tecla, 30);
  assert.deepEqual(await pagina.evaluate(() => window.vistas), teclas.map((t) => [t, true]));
  assert.equal(await pagina.evaluate(() => document.fullscreenElement === null), true);
  await pulsa(pagina, 'Escape');
  await pulsa(pagina, 'Digit6');
  await pagina.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await pulsa(pagina, 'Escape');
  await pulsa(pagina, 'Digit6');
  await pagina.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await pulsa(pagina, 'F11');
  await pagina.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  // Salir por fuera (el Escape del navegador) lo sabe el programa: la entrada 6 vuelve a
  // pedirla, con el menú cerrado y con el menú abierto.
  await pagina.evaluate(() => document.exitFullscreen());
  await pagina.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await pulsa(pagina, 'Escape');
  await pulsa(pagina, 'Digit6');
  await pagina.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await pulsa(pagina, 'Escape');
  await pagina.evaluate(() => document.exitFullscreen());
  await pagina.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await espera(100);
  await pulsa(pagina, 'Digit6');
  await pagina.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await pagina.close();
});

test('F12 baja el lienzo en PNG, tal como se ve, y lo deja con lo guardado', async () => {
  const pagina = await abre();
  const descargas = await bajaA(pagina);
  await esperaCuadros(pagina, 60);
  await pulsa(pagina, 'Pause');  // la imagen quieta, para compararla (y el cuadro también)
  await espera(200);
  const vista = await imagen(pagina);
  await pulsa(pagina, 'F12');
  await pagina.waitForFunction(() => Module.velmora.guardados().some((r) => r.endsWith('.png')),
    { timeout: 10000 });
  const ruta = (await pagina.evaluate(() => Module.velmora.guardados())).find((r) => r.endsWith('.png'));
  assert.match(ruta, /^\/home\/web_user\/Velmora\/velmora-\d{4}-\d\d-\d\d-\d{6}\.png$/);
  const bajada = await esperaFichero(path.join(descargas, path.basename(ruta)));
  assert.ok(bajada.equals(await leida(pagina, ruta)), 'la descarga no es lo guardado');
  const png = path.join(temporal, 'f12.png');
  fs.writeFileSync(png, bajada);
  assert.ok(imagenDelPNG(png).equals(vista), 'la captura no es lo que se veía');
  await pagina.close();
});

test('con ?guion= la sala es la de la captura sin ventana del mismo guion en el mismo cuadro', async () => {
  const guion = ['80 pulsa VK_SPACE', '84 suelta VK_SPACE', '200 pulsa 1', '204 suelta 1'];
  for (let i = 0; i < 6; ++i) guion.push(`${300 + 12 * i} pulsa P`, `${304 + 12 * i} suelta P`);
  const fichero = path.join(temporal, 'guion.txt');
  fs.writeFileSync(fichero, guion.join('\n') + '\n');
  const png = path.join(temporal, 'sala.png');
  execFileSync(PROGRAMA, ['--sin-ventana', '--cuadros', '400', '--guion', fichero, '--guarda-pantalla', png]);
  const pagina = await abre(`?cuadros=400&guion=${encodeURIComponent(guion.join('\n'))}`);
  await pagina.waitForFunction(() => Module.velmora.acabado, { timeout: 60000 });
  assert.equal(await cuadro(pagina), 400);
  assert.ok((await imagen(pagina)).equals(imagenDelPNG(png)), 'la sala no es la de la captura');
  await pagina.close();
});

// El programa de la cinta corre: borde rojo y la pantalla entera de tinta negra (no las rayas
// rojas y azules de la carga).
async function esperaElPrograma(pagina) {
  await pagina.waitForFunction(() => {
    const pinta = Module.velmora.pincel;
    const borde = pinta.getImageData(10, 10, 1, 1).data, dentro = pinta.getImageData(500, 400, 1, 1).data;
    return borde[0] === 0xC0 && borde[1] === 0 && borde[2] === 0 && dentro[0] + dentro[1] + dentro[2] === 0;
  }, { timeout: 60000, polling: 50 });
  await esperaCuadros(pagina, 10);
  assert.deepEqual(await color(pagina, 10, 10), [0xC0, 0, 0]);
  assert.deepEqual(await color(pagina, 1010, 750), [0xC0, 0, 0]);
  assert.deepEqual(await color(pagina, 500, 400), [0, 0, 0]);
}

test('una cinta abierta con el selector del navegador carga y corre, y ?cinta= la abre al empezar', async () => {
  const pagina = await abre();
  await esperaCuadros(pagina, 20);
  const cinta = path.join(temporal, 'borde.tap');
  execFileSync('pasmo', ['--tapbas', path.join(FUENTES, 'tests/web/programas/borde.asm'), cinta]);
  await abreConElSelector(pagina, cinta);
  await esperaElPrograma(pagina);
  await pagina.close();

  const otra = await abre('?cinta=borde.tap');
  await esperaElPrograma(otra);
  await otra.close();

  // Soltada en la página, como se suelta en la ventana.
  const soltada = await abre();
  await esperaCuadros(soltada, 20);
  const bytes = [...fs.readFileSync(cinta)];
  await soltada.evaluate((bytes) => {
    const lleva = new DataTransfer();
    lleva.items.add(new File([new Uint8Array(bytes)], 'borde.tap'));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: lleva, cancelable: true }));
  }, bytes);
  await esperaElPrograma(soltada);
  await soltada.close();
});

test('lo comprimido con zlib lo abre el del navegador: una .szx del programa nativo y una cinta CSW', async () => {
  // La ROM del 48K en el cuadro 150, grabada por el programa nativo (con sus páginas en zlib).
  const szx = path.join(temporal, 'sitio', 'rom.szx');
  execFileSync(PROGRAMA, ['--sin-ventana', '--rom', '--cuadros', '150', '--guarda-sna', szx]);
  const pagina = await abre('?cinta=rom.szx&cuadros=100&guarda-sna=/tmp/tras.z80');
  await pagina.waitForFunction(() => Module.velmora.acabado, { timeout: 30000 });
  const esperada = path.join(temporal, 'rom-tras.z80');
  execFileSync(PROGRAMA, ['--sin-ventana', '--carga-sna', szx, '--cuadros', '100', '--guarda-sna', esperada]);
  assert.ok((await leida(pagina, '/tmp/tras.z80')).equals(fs.readFileSync(esperada)),
    pagina.consola.join('\n'));
  await pagina.close();
  // La cinta de antes en bloques CSW en Z-RLE (comprimidos por el zlib de Python).
  const tzx = path.join(temporal, 'sitio', 'borde-csw.tzx');
  execFileSync('/usr/bin/python3', [path.join(FUENTES, 'tests/web/programas/csw.py'),
    path.join(temporal, 'sitio', 'borde.tap'), tzx]);
  const cinta = await abre('?cinta=borde-csw.tzx');
  await esperaElPrograma(cinta);
  await cinta.close();
});

// Un mando de la Gamepad API que maneja la prueba (window.mando), en lugar de los del navegador.
function ponMandoDePrueba() {
  window.mando = { id: 'mando de prueba', index: 0, connected: true, mapping: 'standard',
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  Object.defineProperty(navigator, 'getGamepads', { value: () => [window.mando] });
}
async function mueveMando(pagina, botones, ejes) {
  await pagina.evaluate((botones, ejes) => {
    window.mando.buttons.forEach((b, i) => { b.pressed = botones.includes(i); b.value = b.pressed ? 1 : 0; });
    window.mando.axes = ejes;
    window.mando.timestamp = performance.now();
  }, botones, ejes);
  await esperaCuadros(pagina, 5);
}

test('el mando llega como Kempston, y el que se elige con F10 queda en los ajustes de la página', async () => {
  const pagina = await abre('?cinta=mando.tap', ponMandoDePrueba);
  // El programa corre (la pantalla de tinta, tras el papel blanco del BASIC) y pone el borde con
  // lo que lee del puerto 0x1F: sin tocar nada, negro.
  await pagina.waitForFunction(() => Module.velmora.pincel.getImageData(500, 400, 1, 1).data[0] > 0,
    { timeout: 30000, polling: 50 });
  await pagina.waitForFunction(() => {
    const pinta = Module.velmora.pincel;
    const [b, d] = [pinta.getImageData(10, 10, 1, 1).data, pinta.getImageData(500, 400, 1, 1).data];
    return b[0] + b[1] + b[2] + d[0] + d[1] + d[2] === 0;
  }, { timeout: 60000, polling: 50 });
  const borde = () => color(pagina, 10, 10);
  await mueveMando(pagina, [15], [0, 0]);  // la cruceta a la derecha
  assert.deepEqual(await borde(), [0, 0, 0xC0]);
  await mueveMando(pagina, [], [0, 0.9]);  // la palanca abajo
  assert.deepEqual(await borde(), [0, 0xC0, 0]);
  await mueveMando(pagina, [14], [0, 0.9]);  // y la cruceta a la izquierda
  assert.deepEqual(await borde(), [0xC0, 0xC0, 0]);
  // F10: el mando, Sinclair 1 (las teclas 6 a 0): el puerto 0x1F ya no lo ve.
  await pulsa(pagina, 'F10');
  await pulsa(pagina, 'ArrowDown');
  await pulsa(pagina, 'ArrowDown');
  await pulsa(pagina, 'ArrowRight');
  await pulsa(pagina, 'Escape');
  await mueveMando(pagina, [15], [0, 0]);
  assert.deepEqual(await borde(), [0, 0, 0]);
  const ajustes = '/home/web_user/.config/velmora/ajustes.ini';
  assert.match((await leida(pagina, ajustes)).toString(), /^mando = sinclair1$/m);
  // Queda en IndexedDB: tras volver a cargar la página sigue ahí.
  await pagina.reload();
  await pagina.waitForFunction(() => Module.velmora.cuadro > 5, { timeout: 20000 });
  assert.match((await leida(pagina, ajustes)).toString(), /^mando = sinclair1$/m);
  await pagina.close();
});

test('lo que un programa graba en cinta (SAVE) va a las descargas y queda con lo guardado', async () => {
  const pagina = await abre('?cinta=graba.tap');
  const descargas = await bajaA(pagina);
  // Un bloque de datos de ocho bytes, sin cabecera: «cinta.tap», con su marca y su suma.
  const datos = Buffer.concat([Buffer.from([0xFF]), Buffer.from('Velmora!')]);
  const suma = datos.reduce((a, b) => a ^ b, 0);
  const esperada = Buffer.concat([Buffer.from([datos.length + 1, 0]), datos, Buffer.from([suma])]);
  // (Su nombre se reserva antes, vacío.)
  const ruta = '/home/web_user/.local/share/velmora/cintas/cinta.tap';
  await pagina.waitForFunction((r) => Module.velmora.guardados().includes(r) && FS.stat(r).size > 0,
    { timeout: 60000 }, ruta);
  assert.deepEqual([...await leida(pagina, ruta)], [...esperada]);
  assert.ok((await esperaFichero(path.join(descargas, 'cinta.tap'), 20000)).equals(esperada));
  await pagina.close();
});

test('una instantánea grabada y vuelta a abrir da la misma máquina, y lo guardado sigue ahí', async () => {
  const pagina = await abre();
  const descargas = await bajaA(pagina);
  await esperaCuadros(pagina, 60);
  // 2 GRABAR con el nombre que ofrece: queda en IndexedDB y va a las descargas.
  await pulsa(pagina, 'Escape');
  const algrabar = await cuadro(pagina);  // parada en el menú
  await pulsa(pagina, 'Digit2');
  await pulsa(pagina, 'Enter');
  const ruta = '/home/web_user/velmora.sna';
  await pagina.waitForFunction((r) => Module.velmora.guardados().includes(r), { timeout: 10000 }, ruta);
  const grabada = await leida(pagina, ruta);
  assert.ok((await esperaFichero(path.join(descargas, 'velmora.sna'))).equals(grabada),
    'la descarga no es lo grabado');
  // La de la página es la máquina de siempre en ese cuadro.
  const nativa = path.join(temporal, 'nativa.sna');
  execFileSync(PROGRAMA, ['--sin-ventana', '--cuadros', String(algrabar), '--guarda-sna', nativa]);
  assert.ok(grabada.equals(fs.readFileSync(nativa)), `no es la máquina del cuadro ${algrabar}`);
  // Vuelta a abrir (servida junto a la página) y corrida 100 cuadros: la misma que sin ventana.
  fs.writeFileSync(path.join(temporal, 'sitio', 'partida.sna'), grabada);
  const otra = await abre('?cinta=partida.sna&cuadros=100&guarda-sna=/tmp/tras.sna');
  await otra.waitForFunction(() => Module.velmora.acabado, { timeout: 30000 });
  const esperada = path.join(temporal, 'esperada.sna');
  execFileSync(PROGRAMA, ['--sin-ventana', '--carga-sna', nativa, '--cuadros', '100', '--guarda-sna', esperada]);
  assert.ok((await leida(otra, '/tmp/tras.sna')).equals(fs.readFileSync(esperada)));
  await otra.close();
  // Lo guardado sigue ahí al volver a cargar la página, y se puede quitar.
  await pagina.reload();
  await pagina.waitForFunction(() => Module.velmora.cuadro > 5, { timeout: 20000 });
  assert.ok((await pagina.evaluate(() => Module.velmora.guardados())).includes(ruta));
  await pagina.evaluate((r) => Module.velmora.quita(r), ruta);
  assert.ok(!(await pagina.evaluate(() => Module.velmora.guardados())).includes(ruta));
  await pagina.close();
});

test('un fichero malo se rechaza con su caja en español y la máquina sigue', async () => {
  const pagina = await abre();
  await esperaCuadros(pagina, 20);
  const malo = path.join(temporal, 'mala.sna');
  fs.writeFileSync(malo, Buffer.alloc(100, 7));
  await abreConElSelector(pagina, malo);
  await pagina.waitForFunction(() => true);
  await espera(300);
  // La caja: su filo verde en el centro de la forma, y el motivo en la consola.
  const centro = await pixeles(pagina, 272, 300, 480, 1);
  let verdes = 0;
  for (let i = 0; i < centro.length; i += 3) verdes += centro[i] === 0 && centro[i + 1] === 0xC0 && centro[i + 2] === 0;
  assert.ok(verdes > 0, 'no se ve la caja');
  assert.ok(pagina.consola.some((t) => /mala\.sna/.test(t)), pagina.consola.join('\n'));
  const parado = await cuadro(pagina);
  // Cerrada la caja se vuelve al selector, como en la ventana: el del navegador, que se cancela.
  const [selector] = await Promise.all([pagina.waitForFileChooser({ timeout: 10000 }),
    pulsa(pagina, 'Enter')]);
  await selector.cancel();
  await esperaCuadros(pagina, 10);
  assert.ok(await cuadro(pagina) > parado);
  await pagina.close();
});
