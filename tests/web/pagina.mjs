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
  execFileSync('pasmo', ['--tapbas', path.join(FUENTES, 'tests/web/programas/borde.asm'),
    path.join(carpeta, 'borde.tap')]);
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

// Una página nueva, con lo que dice en la consola.
async function abre(parametros = '') {
  const pagina = await navegador.newPage();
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
});

test('una instantánea grabada y vuelta a abrir da la misma máquina, y lo guardado sigue ahí', async () => {
  const pagina = await abre();
  const descargas = fs.mkdtempSync(path.join(temporal, 'descargas-'));
  const cdp = await pagina.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: descargas });
  await esperaCuadros(pagina, 60);
  // 2 GRABAR con el nombre que ofrece: queda en IndexedDB y va a las descargas.
  await pulsa(pagina, 'Escape');
  const algrabar = await cuadro(pagina);  // parada en el menú
  await pulsa(pagina, 'Digit2');
  await pulsa(pagina, 'Enter');
  const ruta = '/home/web_user/velmora.sna';
  await pagina.waitForFunction((r) => Module.velmora.guardados().includes(r), { timeout: 10000 }, ruta);
  const leida = async (p, r) => Buffer.from(await p.evaluate((r) => [...FS.readFile(r)], r));
  const grabada = await leida(pagina, ruta);
  const bajada = path.join(descargas, 'velmora.sna');
  for (let i = 0; i < 100 && !fs.existsSync(bajada); ++i) await espera(100);
  assert.ok(fs.readFileSync(bajada).equals(grabada), 'la descarga no es lo grabado');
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
