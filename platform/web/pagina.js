// Lo que la página hace por el programa (va delante del .js de emscripten): el lienzo a la
// medida de la ventana del navegador, Web Audio, el selector de ficheros del navegador, los
// ficheros soltados, las descargas y lo guardado en IndexedDB, y las opciones de la dirección.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

Module.velmora = (function () {
  const v = {};
  const CASA = '/home/web_user';  // lo abierto, lo soltado y lo grabado: queda en IndexedDB
  const SITIO = '/sitio';         // lo traído con ?cinta=, sólo mientras dura la página
  const GUARDABLES = /\.(sna|z80|szx|tap|tzx|png)$/i;  // lo que se lista y se baja

  v.lienzo = document.getElementById('lienzo');
  v.pincel = v.lienzo.getContext('2d', { alpha: false });
  v.lienzoimagen = document.createElement('canvas');
  v.lienzoimagen.width = 256;
  v.lienzoimagen.height = 192;
  v.pincelimagen = v.lienzoimagen.getContext('2d');
  v.datosimagen = v.pincelimagen.createImageData(256, 192);
  v.cambiado = true;
  v.cuadro = 0;
  v.acabado = false;
  v.soltados = [];
  v.eleccion = null;

  // Las letras de los paneles: las de la ventana de escritorio.
  v.letra = (grande, pixeles) => grande
    ? `900 ${pixeles}px "Arial Black", "DejaVu Sans", sans-serif`
    : `bold ${pixeles}px "MS Sans Serif", "DejaVu Sans", sans-serif`;

  // El lienzo mide lo que la ventana, en píxeles de verdad (nítido en pantallas densas).
  function mide() {
    const densidad = window.devicePixelRatio || 1;
    const ancho = Math.max(1, Math.round(window.innerWidth * densidad));
    const alto = Math.max(1, Math.round(window.innerHeight * densidad));
    if (v.lienzo.width !== ancho || v.lienzo.height !== alto) {
      v.lienzo.width = ancho;
      v.lienzo.height = alto;
      v.cambiado = true;
    }
  }
  window.addEventListener('resize', mide);
  mide();

  // La pantalla completa del navegador. El programa se entera de cada cambio (también del
  // Escape del propio navegador, o de una petición que el navegador niega) para que la entrada 6
  // del menú diga la que hay.
  const completa = () => document.fullscreenElement !== null;
  document.addEventListener('fullscreenchange', () => Module._velmora_forma(completa()));
  v.pantallacompleta = (si) => {
    if (si && !completa()) {
      document.documentElement.requestFullscreen().catch(() => Module._velmora_forma(completa()));
    } else if (!si && completa()) {
      document.exitFullscreen().catch(() => {});
    }
  };

  // Lo que la página enseña de la máquina: el cuadro y cuánto trabaja.
  const cifras = document.getElementById('cifras');
  let ultimacifra = 0;
  v.publica = (cuadro, ocupado) => {
    if (v.primercuadro === undefined) v.primercuadro = performance.now();  // desde que se abrió
    v.cuadro = cuadro;
    v.ocupado = ocupado;
    const ahora = performance.now();
    if (ahora - ultimacifra < 1000) return;
    const cuadros = v.cuadroanterior === undefined ? 0 : cuadro - v.cuadroanterior;
    v.cuadrosporsegundo = ultimacifra ? cuadros * 1000 / (ahora - ultimacifra) : 0;
    v.cuadroanterior = cuadro;
    ultimacifra = ahora;
    if (cifras) {
      const latencia = v.sonido.latencia ? `${Math.round(v.sonido.latencia * 1000)} ms` : 'sin empezar';
      cifras.textContent = `${v.cuadrosporsegundo.toFixed(1)} cuadros/s · máquina ${(ocupado * 100).toFixed(0)} % de un núcleo · sonido: ${latencia}`;
    }
  };

  // El sonido: bloques de cada cuadro puestos en cola en Web Audio, uno tras otro. El contexto
  // se abre con la primera tecla o el primer clic, como piden los navegadores.
  v.sonido = {
    contexto: null, siguiente: 0, bloques: 0, maximo: 0, latencia: 0, volumen: 1,
    ponVolumen(parte) {
      this.volumen = parte;
      if (this.salida) this.salida.gain.value = parte;
    },
    abre() {
      if (this.contexto) {
        if (this.contexto.state === 'suspended') this.contexto.resume();
        return;
      }
      const Contexto = window.AudioContext || window.webkitAudioContext;
      if (!Contexto) return;
      this.contexto = new Contexto({ sampleRate: 22050, latencyHint: 'interactive' });
      this.salida = this.contexto.createGain();
      this.salida.gain.value = this.volumen;
      this.salida.connect(this.contexto.destination);
    },
    // Muestras de 8 bits sin signo, de uno o dos canales entrelazados.
    entrega(muestras, canales) {
      const c = this.contexto;
      if (!c || c.state !== 'running') return;
      const n = muestras.length / canales;
      const bloque = c.createBuffer(canales, n, 22050);
      for (let k = 0; k < canales; ++k) {
        const d = bloque.getChannelData(k);
        for (let i = 0; i < n; ++i) {
          d[i] = (muestras[i * canales + k] - 128) / 128;
          if (Math.abs(d[i]) > this.maximo) this.maximo = Math.abs(d[i]);
        }
      }
      const fuente = c.createBufferSource();
      fuente.buffer = bloque;
      fuente.connect(this.salida);
      // Cada bloque, un poco por delante de lo que suena (25 ms: lo que puede tardar de más un
      // cuadro en llegar); si la cola se ha vaciado, se empieza de nuevo, y si ha crecido de más
      // (el reloj del sonido va algo más despacio que el de la página), el bloque no entra.
      const ahora = c.currentTime;
      if (this.siguiente < ahora + 0.002) this.siguiente = ahora + 0.025;
      if (this.siguiente > ahora + 0.06) return;
      // Lo que espera la primera muestra del bloque antes de oírse: la cola y el navegador.
      this.latencia = this.siguiente - ahora + (c.baseLatency || 0) + (c.outputLatency || 0);
      fuente.start(this.siguiente);
      this.siguiente += n / 22050;
      ++this.bloques;
    },
  };
  const despierta = () => v.sonido.abre();
  window.addEventListener('keydown', despierta, true);
  window.addEventListener('mousedown', despierta, true);

  // El ratón en el lienzo, en sus píxeles.
  function punto(e) {
    const caja = v.lienzo.getBoundingClientRect();
    return [(e.clientX - caja.left) * v.lienzo.width / caja.width,
            (e.clientY - caja.top) * v.lienzo.height / caja.height];
  }
  v.lienzo.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    const [x, y] = punto(e);
    Module._velmora_raton(x, y, 1, 0, 0);
  });
  v.lienzo.addEventListener('mousemove', (e) => {
    if (!(e.buttons & 1)) return;
    const [x, y] = punto(e);
    Module._velmora_raton(x, y, 0, 1, 0);
  });
  v.lienzo.addEventListener('wheel', (e) => {
    const [x, y] = punto(e);
    Module._velmora_raton(x, y, 0, 0, e.deltaY < 0 ? 1 : -1);
    e.preventDefault();
  }, { passive: false });

  // F12: el lienzo en PNG, en la ruta que da el programa, y a las descargas.
  v.captura = (ruta) => {
    const texto = atob(v.lienzo.toDataURL('image/png').split(',')[1] || '');
    if (!texto) return 0;
    const png = new Uint8Array(texto.length);
    for (let i = 0; i < texto.length; ++i) png[i] = texto.charCodeAt(i);
    FS.writeFile(ruta, png);
    grabado(ruta);
    return 1;
  };

  // zlib, con el del navegador (la página no lleva la biblioteca): lo descomprimido queda en
  // v.inflado y se devuelve lo que mide; -1 si no se entiende o acaba a medias, -2 si pasa del
  // tope (entonces se deja de leer).
  v.infla = async (datos, tope) => {
    if (typeof DecompressionStream === 'undefined') return -1;
    const lector = new Blob([datos]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
    const trozos = [];
    let total = 0;
    try {
      for (;;) {
        const { done, value } = await lector.read();
        if (done) break;
        total += value.length;
        if (total > tope) {
          lector.cancel().catch(() => {});
          return -2;
        }
        trozos.push(value);
      }
    } catch (error) {
      return -1;
    }
    v.inflado = new Uint8Array(total);
    let donde = 0;
    for (const trozo of trozos) {
      v.inflado.set(trozo, donde);
      donde += trozo.length;
    }
    return total;
  };

  // Un fichero del navegador, a la carpeta de la página; devuelve su ruta.
  async function guardaAbierto(fichero) {
    const datos = new Uint8Array(await fichero.arrayBuffer());
    const ruta = `${CASA}/${fichero.name.replace(/[\/\0]/g, '_') || 'fichero'}`;
    FS.writeFile(ruta, datos);
    v.guarda();
    pintaGuardados();
    return ruta;
  }

  // 1 CARGAR: el selector del navegador.
  const entrada = document.getElementById('abrir');
  entrada.addEventListener('change', async () => {
    v.cuadroalabrir = v.cuadro;  // la máquina está parada en el menú
    const fichero = entrada.files[0];
    entrada.value = '';
    v.eleccion = fichero ? await guardaAbierto(fichero) : '';
  });
  entrada.addEventListener('cancel', () => { v.eleccion = ''; });
  v.abreSelector = () => {
    v.eleccion = null;
    entrada.click();
  };

  // Un fichero soltado en la página se abre como desde el menú.
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', async (e) => {
    e.preventDefault();
    const fichero = e.dataTransfer.files[0];
    if (fichero) v.soltados.push(await guardaAbierto(fichero));
  });

  // Lo guardado: cada instantánea o cinta que se graba va a las descargas del navegador y
  // queda en IndexedDB, con la lista de lo guardado para abrirlo, bajarlo otra vez o quitarlo.
  v.guardados = () => {
    const lista = [];
    const recorre = (carpeta) => {
      for (const nombre of FS.readdir(carpeta)) {
        if (nombre === '.' || nombre === '..') continue;
        const ruta = `${carpeta}/${nombre}`;
        if (FS.isDir(FS.stat(ruta).mode)) recorre(ruta);
        else if (GUARDABLES.test(nombre)) lista.push(ruta);
      }
    };
    recorre(CASA);
    return lista.sort();
  };
  v.guarda = () => FS.syncfs(false, (error) => { if (error) console.warn('IndexedDB:', error); });
  v.descarga = (ruta) => {
    const datos = FS.readFile(ruta);
    const enlace = document.createElement('a');
    enlace.href = URL.createObjectURL(new Blob([datos], { type: 'application/octet-stream' }));
    enlace.download = ruta.split('/').pop();
    document.body.appendChild(enlace);
    enlace.click();
    enlace.remove();
    setTimeout(() => URL.revokeObjectURL(enlace.href), 10000);
  };
  v.quita = (ruta) => {
    FS.unlink(ruta);
    v.guarda();
    pintaGuardados();
  };
  v.abre = (ruta) => v.soltados.push(ruta);

  const panelguardados = document.getElementById('guardados');
  function pintaGuardados() {
    if (!panelguardados || panelguardados.hidden) return;
    const lista = panelguardados.querySelector('ul');
    lista.replaceChildren();
    const rutas = v.guardados();
    if (rutas.length === 0) {
      const li = document.createElement('li');
      li.textContent = 'Nada guardado todavía.';
      lista.appendChild(li);
    }
    for (const ruta of rutas) {
      const li = document.createElement('li');
      li.textContent = ruta.slice(CASA.length + 1) + ' ';
      const acciones = { Abrir: v.abre, Bajar: v.descarga, Quitar: v.quita };
      Object.keys(acciones).forEach((texto) => {
        const boton = document.createElement('button');
        boton.textContent = texto;
        boton.addEventListener('click', () => acciones[texto](ruta));
        li.appendChild(boton);
      });
      lista.appendChild(li);
    }
  }
  const botonguardados = document.getElementById('ver-guardados');
  if (botonguardados) {
    botonguardados.addEventListener('click', () => {
      panelguardados.hidden = !panelguardados.hidden;
      pintaGuardados();
      botonguardados.blur();
    });
  }

  // Lo que el programa graba se pone en su sitio cambiando el nombre del temporal: ahí se ve.
  // Las instantáneas, las cintas y las capturas van además a las descargas; una cinta se graba
  // bloque a bloque en el mismo fichero, así que se baja entera cuando lleva unos segundos sin
  // crecer. Lo demás (los ajustes, las ranuras de F3) sólo queda en IndexedDB.
  const porbajar = new Map();
  function grabado(ruta) {
    if (ruta.startsWith('/tmp/')) return;
    if (GUARDABLES.test(ruta)) {
      clearTimeout(porbajar.get(ruta));
      const esperar = /\.(tap|tzx)$/i.test(ruta) ? 6000 : 0;
      porbajar.set(ruta, setTimeout(() => { porbajar.delete(ruta); v.descarga(ruta); }, esperar));
    }
    if (!ruta.startsWith(CASA + '/')) return;
    v.guarda();
    pintaGuardados();
  }
  function vigilaLoGrabado() {
    const cambia = FS.rename;
    FS.rename = (antes, despues) => {
      cambia(antes, despues);
      grabado(despues);
    };
  }

  // Las opciones de la dirección: ?cinta=juego.tap abre un fichero servido junto a la
  // página (una cinta o una instantánea); ?guion= y ?teclea= son guiones de teclas del
  // ejecutor; ?cuadros=N para tras N cuadros y ?guarda-sna=RUTA graba entonces la máquina.
  const parametros = new URLSearchParams(location.search);
  const argumentos = [];
  const cinta = parametros.get('cinta');
  if (parametros.has('cuadros')) argumentos.push('--cuadros', parametros.get('cuadros'));
  if (parametros.has('teclea')) argumentos.push('--teclea', parametros.get('teclea'));
  if (parametros.has('guarda-sna')) argumentos.push('--guarda-sna', parametros.get('guarda-sna'));
  if (parametros.has('guion')) argumentos.push('--guion', '/tmp/guion.txt');
  Module.arguments = argumentos;

  Module.preRun = [() => {
    FS.mkdir(SITIO);
    FS.mount(IDBFS, {}, CASA);
    addRunDependency('idbfs');
    FS.syncfs(true, (error) => {
      if (error) console.warn('IndexedDB:', error);
      vigilaLoGrabado();
      removeRunDependency('idbfs');
    });
    if (parametros.has('guion')) FS.writeFile('/tmp/guion.txt', parametros.get('guion'));
    if (cinta) {
      const nombre = cinta.split('/').pop().replace(/[?#].*$/, '') || 'cinta';
      const ruta = `${SITIO}/${nombre}`;
      argumentos.push(ruta);
      addRunDependency('cinta');
      fetch(cinta)
        .then((r) => { if (!r.ok) throw new Error(`${r.status} ${r.statusText}`); return r.arrayBuffer(); })
        .then((datos) => FS.writeFile(ruta, new Uint8Array(datos)))
        .catch((error) => {
          // El programa lo dirá en su caja: el fichero no existe.
          console.warn(`No se pudo traer «${cinta}»:`, error);
        })
        .finally(() => removeRunDependency('cinta'));
    }
  }];
  Module.onExit = () => { v.acabado = true; };
  Module.print = (texto) => console.log(texto);
  Module.printErr = (texto) => console.warn(texto);
  return v;
})();
