// The YARNE page: draws the program's screen, sends it the keys, keeps the
// saved games in IndexedDB, and loads games from the user's disk.
'use strict';

(() => {
  const COLUMNS = 80;
  const ROWS = 25;
  const params = new URLSearchParams(location.search);
  // ?fast: the program's pauses take no time (for tests and measures).
  const delayScale = params.has('fast') ? 0 : 1;
  const seed = params.get('seed');

  // The PC's 16 colours, as style.css has them.
  const PALETTE = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
    '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
    '#ffffff'];
  const $ = (id) => document.getElementById(id);
  // Milliseconds since the page started loading.
  const timings = { scriptStart: performance.now(), firstPrompt: null };

  function say(text) {
    $('message').textContent = text;
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  const sameName = (a, b) => a.toUpperCase() === b.toUpperCase();

  // --- Saved games: one IndexedDB store, keyed by game and file name ---
  const Store = {
    db: null,
    open() {
      this.db ||= new Promise((resolve, reject) => {
        const request = indexedDB.open('yarne', 1);
        request.onupgradeneeded = () =>
          request.result.createObjectStore('saves', { keyPath: ['game', 'name'] });
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      return this.db;
    },
    // Runs `work` on the store in one transaction; true when it was committed.
    async change(work) {
      try {
        const db = await this.open();
        return await new Promise((resolve) => {
          const tx = db.transaction('saves', 'readwrite');
          work(tx.objectStore('saves'));
          tx.oncomplete = () => resolve(true);
          tx.onerror = tx.onabort = () => resolve(false);
        });
      } catch (e) {
        console.warn('saved games store:', e);
        return false;
      }
    },
    async all(game) {
      try {
        const db = await this.open();
        return await new Promise((resolve) => {
          const request = db.transaction('saves').objectStore('saves').getAll();
          request.onsuccess = () => resolve(request.result.filter((s) => s.game === game));
          request.onerror = () => resolve([]);
        });
      } catch (e) {
        console.warn('saved games store:', e);
        return [];
      }
    },
    put(game, name, bytes, removed = []) {
      return this.change((store) => {
        for (const old of removed) if (old !== name) store.delete([game, old]);
        store.put({ game, name, bytes });
      });
    },
    remove(game, name) {
      return this.change((store) => store.delete([game, name]));
    },
  };

  // --- The screen ---
  const Screen = {
    rows: [],
    shown: new Uint8Array(2 * COLUMNS * ROWS).fill(255),
    glyphs: [],
    byGlyph: new Map(),
    cursor: $('cursor'),
    build() {
      const screen = $('screen');
      for (let r = 0; r < ROWS; ++r) {
        const row = document.createElement('div');
        row.className = 'row';
        screen.appendChild(row);
        this.rows.push(row);
      }
    },
    setGlyphs(text) {
      this.glyphs = Array.from(text);
      this.byGlyph.clear();
      this.glyphs.forEach((g, b) => {
        if (b >= 128) this.byGlyph.set(g, b);
      });
    },
    // Cells: character and colours (foreground + 16 * background) per cell.
    show(cells, row, column, cursor) {
      for (let r = 0; r < ROWS; ++r) {
        const start = 2 * COLUMNS * r;
        const end = start + 2 * COLUMNS;
        let same = true;
        for (let i = start; i < end; ++i) {
          if (cells[i] !== this.shown[i]) {
            same = false;
            break;
          }
        }
        if (same) continue;
        this.shown.set(cells.subarray(start, end), start);
        this.drawRow(r, cells.subarray(start, end));
      }
      const c = this.cursor;
      c.hidden = cursor === 0;
      c.className = cursor === 1 ? 'typing' : 'normal';
      c.style.left = `${column - 1}ch`;
      c.style.top = `calc(${row - 1} * var(--line) * 1em)`;
      c.style.background = this.colourAt(row, column);
    },
    // The cursor shows in the text colour of its cell.
    colourAt(row, column) {
      const colours = this.shown[2 * (COLUMNS * (row - 1) + column - 1) + 1];
      return PALETTE[colours & 15];
    },
    // One span per run of cells in the same colours.
    drawRow(r, cells) {
      const fragment = document.createDocumentFragment();
      let run = '';
      let colours = cells[1];
      const flush = () => {
        const span = document.createElement('span');
        span.className = `f${colours & 15} b${(colours >> 4) & 7}`;
        span.textContent = run;
        fragment.appendChild(span);
      };
      for (let i = 0; i < COLUMNS; ++i) {
        if (cells[2 * i + 1] !== colours) {
          flush();
          run = '';
          colours = cells[2 * i + 1];
        }
        run += this.glyphs[cells[2 * i]] || ' ';
      }
      flush();
      this.rows[r].replaceChildren(fragment);
    },
    text() {
      return this.rows.map((row) => row.textContent.replace(/\s+$/, '')).join('\n')
        .replace(/\n+$/, '') + '\n';
    },
    // Sizes the text so the whole screen fits the window. Rows are as high
    // as the font's own line, so the box-drawing characters join up.
    fit() {
      const stage = $('stage');
      const probe = document.createElement('span');
      probe.textContent = '0'.repeat(COLUMNS);
      probe.style.cssText =
        'position:absolute;visibility:hidden;font-size:100px;line-height:normal;white-space:pre;';
      $('screen').appendChild(probe);
      const box = probe.getBoundingClientRect();
      probe.remove();
      const width = box.width / 100;
      const line = Math.max(1, box.height / 100);
      document.documentElement.style.setProperty('--line', String(line));
      const size = Math.min(stage.clientWidth / width, stage.clientHeight / (ROWS * line));
      $('screen').style.fontSize = `${Math.max(4, Math.floor(size * 10) / 10)}px`;
    },
  };

  // --- Keys: the PC keys the terminal front end gives the program ---
  const EXTENDED = 256;
  const namedKeys = {
    Enter: 13, Backspace: 8, Escape: 27, Tab: 9,
    ArrowUp: EXTENDED + 72, ArrowDown: EXTENDED + 80, ArrowLeft: EXTENDED + 75,
    ArrowRight: EXTENDED + 77, Home: EXTENDED + 71, End: EXTENDED + 79,
    PageUp: EXTENDED + 73, PageDown: EXTENDED + 81, Insert: EXTENDED + 82,
    Delete: EXTENDED + 83, Clear: EXTENDED + 76,
    F1: EXTENDED + 59, F2: EXTENDED + 60, F3: EXTENDED + 61, F4: EXTENDED + 62,
    F5: EXTENDED + 63, F6: EXTENDED + 64, F7: EXTENDED + 65, F8: EXTENDED + 66,
    F9: EXTENDED + 67, F10: EXTENDED + 68, F11: EXTENDED + 133, F12: EXTENDED + 134,
  };

  // Ctrl-U takes back the last move: no game key, and a page may have it.
  const UNDO_KEY = 1024;
  function isUndoKey(event) {
    return event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'u';
  }

  function keyCode(event) {
    if (event.key === 'Tab' && event.shiftKey) return EXTENDED + 15;
    if (event.key in namedKeys) return namedKeys[event.key];
    return charCode(event.key);
  }

  // A typed character in the PC character set; null when it has none.
  function charCode(ch) {
    if (Array.from(ch).length !== 1) return null;
    const code = ch.codePointAt(0);
    if (code >= 32 && code < 127) return code;
    return Screen.byGlyph.get(ch) ?? null;
  }

  // --- One run of the program on one game ---
  let session = null;
  const earlyKeys = [];  // typed before the first game started
  // What the printer printed since the page was opened, as a printer file
  // gathers it over several runs.
  const transcript = [];
  let wasmModule = null;

  function compileProgram() {
    if (!wasmModule) {
      // Started by the page's head; served without the wasm type, the
      // program is compiled from its bytes.
      const url = 'yarne.wasm';
      wasmModule = (window.yarneCompiling || Promise.reject(new Error('not started')))
        .catch(() => fetch(url).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)))
        .then((compiled) => {
          performance.mark('yarne: program compiled');
          return compiled;
        });
    }
    return wasmModule;
  }

  class Session {
    constructor(game) {
      this.game = game;
      this.key = game.base.toUpperCase();  // saves are kept per game
      this.keys = [];
      this.waiter = null;
      this.incoming = game.files.map((f) => ({ kind: 0, name: f.name, bytes: f.bytes }));
      this.live = true;
      const self = this;
      this.web = {
        setGlyphs(text) {
          performance.mark('yarne: program started');
          Screen.setGlyphs(text);
        },
        show(cells, row, column, cursor, bell) {
          if (!self.live) return;
          Screen.show(cells, row, column, cursor);
          if (bell) self.bell();
          if (timings.firstPrompt === null && Screen.rows[row - 1].textContent.startsWith('What Now? ')) {
            timings.firstPrompt = performance.now();
            document.body.dataset.firstPrompt = String(timings.firstPrompt);
          }
        },
        print(bytes) {
          if (self.live) transcript.push(bytes);
        },
        keyWaiting: () => self.keys.length > 0,
        nextKey() {
          if (self.keys.length > 0) return Promise.resolve(self.keys.shift());
          return new Promise((resolve) => {
            self.waiter = resolve;
          });
        },
        delay: (ms) => (ms * delayScale > 0
          ? new Promise((resolve) => setTimeout(resolve, ms * delayScale))
          : Promise.resolve()),
        takeFile: () => (self.live ? self.incoming.shift() || null : null),
        async storeSave(name, removed, bytes) {
          const gone = removed ? removed.split('\n') : [];
          const ok = await Store.put(self.key, name, bytes, gone);
          refreshSaves();
          return ok;
        },
        async removeSave(name) {
          const ok = await Store.remove(self.key, name);
          refreshSaves();
          return ok;
        },
        ended(status) {
          if (!self.live) return;
          document.body.dataset.state = 'ended';
          say(`The game has ended${status ? ` (status ${status})` : ''}. Press Enter to play again.`);
          self.ended = true;
        },
      };
    }

    async start() {
      const [saves, compiled] = await Promise.all([Store.all(this.key), compileProgram()]);
      for (const s of saves) this.incoming.push({ kind: 1, name: s.name, bytes: s.bytes });
      performance.mark('yarne: ready to start');
      const web = this.web;
      await createYarne({
        arguments: seed !== null ? ['--seed', seed, this.game.base] : [this.game.base],
        web,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
          return {};
        },
        onAbort: (what) => {
          if (web === session?.web) say(`The program stopped: ${what}`);
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      document.body.dataset.state = 'running';
    }

    stop() {
      this.live = false;
      this.keys = [];
    }

    press(code) {
      if (!this.live) return;
      if (this.ended) {
        if (code === 13) startGame(this.game);
        return;
      }
      if (this.waiter) {
        const resolve = this.waiter;
        this.waiter = null;
        resolve(code);
      } else {
        this.keys.push(code);
      }
    }

    bell() {
      try {
        const audio = (Session.audio ||= new AudioContext());
        const tone = audio.createOscillator();
        tone.frequency.value = 800;
        tone.connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.1);
      } catch (e) {
        // No sound: nothing else to do.
      }
    }
  }

  async function startGame(game) {
    if (session) session.stop();
    Screen.shown.fill(255);
    document.body.dataset.state = 'loading';
    document.title = `YARNE - ${game.base}`;
    session = new Session(game);
    session.keys.push(...earlyKeys.splice(0));
    say(`Playing ${game.base}`);
    refreshSaves();
    try {
      await session.start();
    } catch (e) {
      say(`Could not start the game: ${e}`);
      console.error(e);
    }
  }

  // --- Games ---
  async function loadDemo() {
    const manifest = JSON.parse($('demo-game').textContent);
    const dir = `games/${manifest.base}/`;
    const files = await Promise.all(manifest.files.map(async (name) => {
      const response = await fetch(dir + encodeURIComponent(name));
      return { name, bytes: new Uint8Array(await response.arrayBuffer()) };
    }));
    performance.mark('yarne: demo game loaded');
    return { base: manifest.base, files };
  }

  // A game from files the user chose: a .DAT file names it. Where there are
  // several, the user picks one.
  async function gameFromFiles(fileList) {
    const files = [];
    for (const file of fileList) {
      if (files.some((f) => sameName(f.name, file.name))) continue;
      files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    }
    const bases = files.map((f) => f.name).filter((n) => /\.dat$/i.test(n))
      .map((n) => n.slice(0, -4)).sort();
    if (bases.length === 0) {
      say('No game among those files: a game has a .DAT file.');
      return null;
    }
    const base = bases.length === 1 ? bases[0] : await chooseGame(bases);
    return base ? { base, files } : null;
  }

  function chooseGame(bases) {
    const dialog = $('choose-game');
    $('game-choices').replaceChildren(...bases.map((base) => {
      const button = document.createElement('button');
      button.value = base;
      button.textContent = base;
      return button;
    }));
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
      dialog.returnValue = '';
      dialog.showModal();
    });
  }

  async function openFiles(input) {
    const game = await gameFromFiles(input.files);
    input.value = '';
    if (game) await startGame(game);
  }

  // --- Saves and transcript ---
  async function refreshSaves() {
    const select = $('saves');
    const saves = session ? await Store.all(session.key) : [];
    const chosen = select.value;
    select.replaceChildren(...saves.map((s) => new Option(s.name, s.name)));
    if (saves.some((s) => s.name === chosen)) select.value = chosen;
    $('download-save').disabled = saves.length === 0;
  }

  async function downloadSave() {
    const name = $('saves').value;
    const save = (await Store.all(session.key)).find((s) => s.name === name);
    if (save) download(save.name, save.bytes);
  }

  // An uploaded save replaces the one of the same name in any case, as the
  // program sees them as one.
  async function uploadSaves(input) {
    for (const file of input.files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const same = (await Store.all(session.key)).map((s) => s.name)
        .filter((n) => sameName(n, file.name));
      if (await Store.put(session.key, file.name, bytes, same)) {
        session.incoming.push({ kind: 1, name: file.name, bytes });
        say(`Saved game ${file.name} added`);
      } else {
        say(`Could not keep ${file.name}`);
      }
    }
    input.value = '';
    refreshSaves();
  }

  function downloadTranscript() {
    if (transcript.length === 0) {
      say('Nothing printed yet: SCRIPT starts the transcript.');
      return;
    }
    download('YARNE.PRN', new Blob(transcript));
  }

  async function copyScreen() {
    try {
      await navigator.clipboard.writeText(Screen.text());
      say('Screen copied');
    } catch (e) {
      say('Copying is not allowed here: select the text and copy it.');
    }
  }

  // --- Wiring ---
  function onKey(event) {
    if ($('choose-game').open) return;
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement)
      return;
    if (isUndoKey(event)) {
      event.preventDefault();
      press(UNDO_KEY);
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own keys
    const code = keyCode(event);
    if (code === null) return;
    event.preventDefault();
    press(code);
  }

  function press(code) {
    if (session)
      session.press(code);
    else
      earlyKeys.push(code);
  }

  // Pasted text is typed.
  function typeText(text) {
    for (const ch of text.replace(/\r\n?/g, '\n')) {
      const code = ch === '\n' ? 13 : charCode(ch);
      if (code !== null) press(code);
    }
  }

  function onPaste(event) {
    const text = event.clipboardData.getData('text');
    if (!text) return;
    event.preventDefault();
    typeText(text);
  }

  Screen.build();
  Screen.fit();
  window.addEventListener('resize', () => Screen.fit());
  document.addEventListener('keydown', onKey);
  document.addEventListener('paste', onPaste);
  // After using the bar, the keys go to the game again.
  const thenPlay = (action) => async (event) => {
    await action(event.target);
    $('screen').focus();
  };
  $('open-files').addEventListener('change', thenPlay(openFiles));
  $('open-folder').addEventListener('change', thenPlay(openFiles));
  $('upload-save').addEventListener('change', thenPlay(uploadSaves));
  $('saves').addEventListener('change', thenPlay(() => {}));
  $('download-save').addEventListener('click', thenPlay(downloadSave));
  $('download-transcript').addEventListener('click', thenPlay(downloadTranscript));
  $('copy-screen').addEventListener('click', thenPlay(copyScreen));
  $('screen').focus();

  // For tests and measures.
  window.yarne = {
    timings,
    screenText: () => Screen.text(),
    type: typeText,
  };

  compileProgram();
  Store.open().catch(() => {});
  loadDemo().then(startGame, (e) => say(`Could not load the demo game: ${e}`));
})();
