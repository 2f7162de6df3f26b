// La página en Chromium sin cabeza, medida en la propia página: cuadros por segundo, la parte de
// un núcleo que gasta la máquina (el tiempo que el bucle no cede al navegador) y la que gasta
// todo el hilo de la página, la latencia del sonido en Web Audio y el tiempo hasta el primer
// cuadro. Cada vuelta abre la página de nuevo, empieza una partida (con sonido) y mide unos
// segundos; al final, mínimo, mediana y máximo.
//   node bench/pagina.mjs [VUELTAS] [SEGUNDOS]      (con build-web/ ya construida)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const puppeteer = createRequire(path.join(raiz, 'tests/web/package.json'))('puppeteer-core');
const pagina = path.join(raiz, 'build-web');
const vueltas = Number(process.argv[2] || 5), segundos = Number(process.argv[3] || 10);

const TIPOS = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const servidor = http.createServer((q, r) => {
  const f = path.join(pagina, path.normalize(new URL(q.url, 'http://x').pathname));
  fs.readFile(f, (e, d) => {
    if (e) { r.writeHead(404); r.end(); return; }
    r.writeHead(200, { 'Content-Type': TIPOS[path.extname(f)] || 'application/octet-stream' });
    r.end(d);
  });
}).listen(0, '127.0.0.1');
await new Promise((listo) => servidor.on('listening', listo));
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic'];
if (process.getuid() === 0) args.push('--no-sandbox');
const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-banco-'));
const navegador = await puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true,
  args, userDataDir: perfil, defaultViewport: { width: 1024, height: 768 } });
const espera = (ms) => new Promise((listo) => setTimeout(listo, ms));

const cifras = { cuadros: [], maquina: [], hilo: [], latencia: [], primero: [] };
for (let v = 0; v < vueltas; ++v) {
  const p = await navegador.newPage();
  await p.goto(`http://127.0.0.1:${servidor.address().port}/index.html`);
  await p.waitForFunction(() => Module.velmora && Module.velmora.cuadro > 50, { timeout: 30000 });
  cifras.primero.push(await p.evaluate(() => Module.velmora.primercuadro));
  for (const tecla of ['Space', 'Digit1']) {
    await p.keyboard.down(tecla); await espera(100); await p.keyboard.up(tecla); await espera(1500);
  }
  const antes = await p.evaluate(() => ({ c: Module.velmora.cuadro, t: performance.now() }));
  const hilo0 = (await p.metrics()).TaskDuration;
  const ocupado = [];
  for (let s = 0; s < segundos; ++s) {
    await espera(1000);
    ocupado.push(await p.evaluate(() => Module.velmora.ocupado));
  }
  const despues = await p.evaluate(() => ({ c: Module.velmora.cuadro, t: performance.now(),
    latencia: Module.velmora.sonido.latencia }));
  const hilo1 = (await p.metrics()).TaskDuration;
  const tiempo = (despues.t - antes.t) / 1000;
  cifras.cuadros.push((despues.c - antes.c) / tiempo);
  cifras.maquina.push(100 * ocupado.reduce((a, b) => a + b, 0) / ocupado.length);
  cifras.hilo.push(100 * (hilo1 - hilo0) / tiempo);
  cifras.latencia.push(1000 * despues.latencia);
  await p.close();
}
await navegador.close();
servidor.close();
fs.rmSync(perfil, { recursive: true, force: true });

const resumen = (xs) => {
  const o = [...xs].sort((a, b) => a - b);
  return `mín ${o[0].toFixed(1)} / mediana ${o[Math.floor(o.length / 2)].toFixed(1)} / máx ${o[o.length - 1].toFixed(1)}`;
};
console.log(`Página en Chromium, ${vueltas} vueltas de ${segundos} s jugando:`);
console.log(`  cuadros por segundo:               ${resumen(cifras.cuadros)}`);
console.log(`  máquina, % de un núcleo:           ${resumen(cifras.maquina)}`);
console.log(`  hilo de la página, % de un núcleo: ${resumen(cifras.hilo)}`);
console.log(`  latencia del sonido, ms:           ${resumen(cifras.latencia)}`);
console.log(`  primer cuadro, ms desde abrirla:   ${resumen(cifras.primero)}`);
