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

  // The terminal program reads no save larger than 1 MiB and no game file
  // larger than 16 MB; the page keeps to the same limits.
  const SAVE_LIMIT = 1 << 20;
  const GAME_FILE_LIMIT = 16 << 20;
  // What the program writes while a save is being made; never a save itself.
  const TEMPORARY = /\.TMP$/i;
  // The game kept after every step (with its temporary record while it is
  // written, and one that could not be resumed, set aside as .OLD): in a
  // store of its own, never listed with the saves.
  const AUTOSAVE = /\.AUTOSAVE(\.OLD)?(\.TMP)?$/i;
  const storeOf = (name) => (AUTOSAVE.test(name) ? 'autosaves' : 'saves');

  // --- A game's identity: the SHA-256 digest, in lower-case hex, of its
  // files in the order below, each as its extension in capitals, a blank,
  // its length in decimal and a line feed, then its bytes; a file the game
  // does not have (or that is too large to be read) adds nothing. The
  // program computes the same ---
  const DIGEST_ORDER = ['DAT', 'TTL', 'INS', 'DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$'];

  async function gameDigest(base, files) {
    const encoder = new TextEncoder();
    const parts = [];
    for (const extension of DIGEST_ORDER) {
      const file = files.find((f) => f.bytes && sameName(f.name, `${base}.${extension}`));
      if (!file) continue;
      parts.push(encoder.encode(`${extension} ${file.bytes.length}\n`), file.bytes);
    }
    const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    parts.reduce((at, p) => {
      all.set(p, at);
      return at + p.length;
    }, 0);
    const digest = globalThis.crypto?.subtle ? new Uint8Array(await crypto.subtle.digest('SHA-256', all))
      : sha256(all);
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // SHA-256 for a page served where the browser keeps its own to secure
  // origins (plain http from another machine).
  function sha256(bytes) {
    const k = new Uint32Array(64);
    const primes = [];
    for (let n = 2; primes.length < 64; ++n) if (primes.every((p) => n % p)) primes.push(n);
    const fraction = (x) => ((x - Math.floor(x)) * 2 ** 32) >>> 0;
    primes.forEach((p, i) => { k[i] = fraction(Math.cbrt(p)); });
    const h = Uint32Array.from(primes.slice(0, 8), (p) => fraction(Math.sqrt(p)));
    const length = Math.ceil((bytes.length + 9) / 64) * 64;
    const data = new Uint8Array(length);
    data.set(bytes);
    data[bytes.length] = 0x80;
    const view = new DataView(data.buffer);
    view.setUint32(length - 8, Math.floor(bytes.length / 2 ** 29));
    view.setUint32(length - 4, (bytes.length * 8) >>> 0);
    const w = new Uint32Array(64);
    const rotate = (x, n) => (x >>> n) | (x << (32 - n));
    for (let at = 0; at < length; at += 64) {
      for (let i = 0; i < 16; ++i) w[i] = view.getUint32(at + 4 * i);
      for (let i = 16; i < 64; ++i) {
        const s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >>> 3);
        const s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >>> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
      }
      let [a, b, c, d, e, f, g, hh] = h;
      for (let i = 0; i < 64; ++i) {
        const t1 = hh + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
        const t2 = (rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        [hh, g, f, e, d, c, b, a] = [g, f, e, (d + t1) >>> 0, c, b, a, (t1 + t2) >>> 0];
      }
      [a, b, c, d, e, f, g, hh].forEach((x, i) => { h[i] = (h[i] + x) >>> 0; });
    }
    const out = new Uint8Array(32);
    h.forEach((x, i) => new DataView(out.buffer).setUint32(4 * i, x));
    return out;
  }

  // Why a store's write failed, in the player's words.
  function storeTrouble(error) {
    if (error && error.name === 'QuotaExceededError') return 'the browser\'s storage for this page is full';
    return error && error.message ? error.message : 'the browser refused it';
  }

  // --- The store (IndexedDB), keyed by the games' digests: the saved games
  // by game and file name, the autosaves keyed the same way, and the shelf
  // of games opened from files. The stores of versions 1 to 3, keyed by the
  // game's name, are kept as old-saves, old-games and old-autosaves until
  // their records are adopted (see adoptOld) ---
  const KINDS = ['saves', 'games', 'autosaves'];
  const DEMO_RECORD = 'demo';  // no digest: never a game's key
  const Store = {
    db: null,
    trouble: '',  // why the last change failed
    open() {
      this.db ||= new Promise((resolve, reject) => {
        const request = indexedDB.open('yarne', 4);
        request.onupgradeneeded = (event) => {
          const db = request.result;
          if (event.oldVersion > 0 && event.oldVersion < 4) {
            for (const name of KINDS)
              if (db.objectStoreNames.contains(name)) request.transaction.objectStore(name).name = `old-${name}`;
          }
          for (const name of KINDS) {
            if (!db.objectStoreNames.contains(name))
              db.createObjectStore(name, { keyPath: name === 'games' ? 'key' : ['game', 'name'] });
          }
        };
        let settled = false;
        request.onsuccess = () => {
          if (settled) {
            request.result.close();
            return;
          }
          settled = true;
          // A newer page in another tab asks for the store: let it have it.
          request.result.onversionchange = () => request.result.close();
          resolve(request.result);
        };
        request.onerror = () => {
          settled = true;
          reject(request.error);
        };
        // An older page in another tab holds the store and does not let go:
        // no store here (SAVE says so) until that tab is closed.
        request.onblocked = () => {
          settled = true;
          say('The saved games are held by an older YARNE page in another tab: close it to save here.');
          reject(new Error('the store is held by another tab'));
        };
      });
      this.db.catch(() => {
        this.db = null;  // tried again next time
      });
      return this.db;
    },
    // Runs `work` on some stores in one transaction (it may wait on their
    // requests, through `ask`, and nothing else); true when it was
    // committed, with `trouble` saying why not.
    async change(work, names = 'saves') {
      try {
        const db = await this.open();
        const list = [names].flat().filter((n) => db.objectStoreNames.contains(n));
        return await new Promise((resolve) => {
          const tx = db.transaction(list, 'readwrite');
          tx.oncomplete = () => resolve(true);
          tx.onerror = tx.onabort = () => {
            if (tx.error) this.trouble = storeTrouble(tx.error);
            resolve(false);
          };
          const stores = Object.fromEntries(list.map((n) => [n, tx.objectStore(n)]));
          Promise.resolve().then(() => work(Array.isArray(names) ? stores : stores[names])).catch((e) => {
            this.trouble = storeTrouble(e);
            try {
              tx.abort();
            } catch (ignored) {
              // already finished
            }
          });
        });
      } catch (e) {
        console.warn('saved games store:', e);
        this.trouble = storeTrouble(e);
        return false;
      }
    },
    // What `ask` gets from one store; `fallback` when the store cannot answer.
    async read(ask, fallback, name = 'saves') {
      try {
        const db = await this.open();
        if (!db.objectStoreNames.contains(name)) return fallback;
        return await new Promise((resolve) => {
          const request = ask(db.transaction(name).objectStore(name));
          request.onsuccess = () => resolve(request.result);
          request.onerror = () => resolve(fallback);
        });
      } catch (e) {
        console.warn('saved games store:', e);
        return fallback;
      }
    },
    ofGame: (game) => IDBKeyRange.bound([game], [game, []]),
    // The names of a game's saves, read without their bytes.
    async names(game) {
      const keys = await this.read((store) => store.getAllKeys(this.ofGame(game)), []);
      return keys.map((k) => k[1]).filter((n) => !TEMPORARY.test(n));
    },
    // The saves the program can read, with the autosave unless
    // `withoutAutosave` (a tab that does not own the autosave leaves it
    // alone); null when the store cannot be read.
    async saves(game, withoutAutosave = false) {
      const readable = (s) => typeof s.name === 'string' && !TEMPORARY.test(s.name) &&
        s.bytes instanceof Uint8Array && s.bytes.length <= SAVE_LIMIT;
      const all = await this.read((store) => store.getAll(this.ofGame(game)), null);
      const kept = withoutAutosave ? [] : await this.read((store) => store.getAll(this.ofGame(game)), [], 'autosaves');
      return all && [...all, ...kept.filter((s) => AUTOSAVE.test(s.name))].filter(readable);
    },
    get(game, name) {
      return this.read((store) => store.get([game, name]), undefined);
    },
    // One save written and others removed in one step (a rename stays in
    // one store: an autosave and its temporary record go together).
    put(game, name, bytes, removed = []) {
      return this.change((store) => {
        for (const old of removed) if (old !== name) store.delete([game, old]);
        store.put({ game, name, bytes });
      }, storeOf(name));
    },
    remove(game, name) {
      return this.change((store) => store.delete([game, name]), storeOf(name));
    },
    // A save the page left half made when it was closed is never finished.
    async removeTemporary() {
      for (const name of ['saves', 'autosaves']) {
        const keys = await this.read((store) => store.getAllKeys(), [], name);
        const stale = keys.filter((k) => TEMPORARY.test(k[1]));
        if (stale.length) await this.change((store) => stale.forEach((k) => store.delete(k)), name);
      }
    },
    async shelf() {
      return (await this.read((store) => store.getAll(), [], 'games')).filter(isShelfEntry);
    },
    shelve(game) {
      return this.change((store) => store.put(game), 'games');
    },
    // What a game owns: its saves' names and whether it has an autosave.
    async owned(key) {
      const autosaves = await this.read((store) => store.getAllKeys(this.ofGame(key)), [], 'autosaves');
      return { saves: await this.names(key), autosave: autosaves.some((k) => AUTOSAVE.test(k[1])) };
    },
    // A game off the shelf; with `all`, its saves and its autosave too, in
    // the same step.
    unshelve(key, all) {
      return this.change((stores) => {
        stores.games.delete(key);
        if (!all) return;
        stores.saves.delete(this.ofGame(key));
        stores.autosaves.delete(this.ofGame(key));
      }, KINDS);
    },
    // Records of the stores before version 4 are keyed by the game's name:
    // each shelved game is moved to its digest, and each save and autosave
    // is copied to every game of that name there is (the demo, the shelved
    // ones), since the page showed it to each of them. A record of a name no
    // game has yet waits in the old store for the first game of that name
    // that is opened. A record is not copied over one of the same name the
    // game already has; when they differ, the old one stays where it is.
    //
    // The shelf's store keeps the demo's digest too (under DEMO_RECORD):
    // when the page comes with a new demo, the saves and autosave of the
    // one before follow it (as they did when they were keyed by its name).
    async adoptOld(demo) {
      const db = await this.open().catch(() => null);
      if (!db) return true;
      const ask = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const olds = await this.read((store) => store.getAll(), [], 'old-games');
      const moved = await Promise.all(olds.filter(isOldShelfEntry).map(async (g) =>
        ({ old: g.key, entry: { ...g, key: await gameDigest(g.base, g.files) } })));
      return this.change(async (stores) => {
        const games = stores.games;
        for (const { old, entry } of moved) {
          if (!(await ask(games.get(entry.key)))) games.put(entry);
          stores['old-games']?.delete(old);
        }
        const all = (await ask(games.getAll())).filter((g) => g && typeof g.key === 'string');
        const former = all.find((g) => g.key === DEMO_RECORD && typeof g.digest === 'string');
        const formerDemos = demo && former && former.digest !== demo.key ? [{ key: former.digest }] : [];
        const shelved = all.filter(isShelfEntry);
        const copy = async (store, record, to) => {
          let kept = false;
          for (const game of to) {
            const there = await ask(store.get([game, record.name]));
            if (!there) store.put({ ...record, game });
            else kept ||= !sameBytes(there.bytes, record.bytes);
          }
          return kept;
        };
        // Without the demo (it could not be loaded), nothing is adopted:
        // records of its name may be its own.
        for (const kind of demo ? ['saves', 'autosaves'] : []) {
          const store = stores[kind];
          const old = stores[`old-${kind}`];
          for (const record of old ? await ask(old.getAll()) : []) {
            const to = [demo, ...shelved].filter((g) => typeof record.game === 'string' &&
              sameName(g.base, record.game)).map((g) => g.key);
            if (to.length && !(await copy(store, record, to))) old.delete([record.game, record.name]);
          }
          for (const former of formerDemos) {
            const alsoShelved = shelved.some((g) => g.key === former.key);
            for (const record of await ask(store.getAll(this.ofGame(former.key)))) {
              if (!(await copy(store, record, [demo.key])) && !alsoShelved) store.delete([former.key, record.name]);
            }
          }
        }
        if (demo) games.put({ key: DEMO_RECORD, digest: demo.key, base: demo.base });
      }, [...KINDS, ...KINDS.map((k) => `old-${k}`)]);
    },
  };

  const sameBytes = (a, b) => a instanceof Uint8Array && b instanceof Uint8Array && a.length === b.length &&
    a.every((x, i) => x === b[i]);
  // A game on the shelf, as the page keeps it; one of the stores before
  // version 4 has the same fields, keyed by the game's name.
  const isOldShelfEntry = (g) => g && typeof g.key === 'string' && typeof g.base === 'string' &&
    Array.isArray(g.files) && g.files.every((f) => f && typeof f.name === 'string');
  const isShelfEntry = (g) => isOldShelfEntry(g) && g.key !== DEMO_RECORD;

  // Files for the program, in its memory: a 32-bit count, then each file's
  // name length, name, data length and data (little-endian numbers); a file
  // left unread (bytes null) has the length 0xFFFFFFFF and no data. 0 when
  // the program has no room for them.
  function pack(files, malloc, heap) {
    const encoder = new TextEncoder();
    const named = files.map((f) => ({ name: encoder.encode(f.name), bytes: f.bytes || new Uint8Array(),
      unread: !f.bytes }));
    const size = named.reduce((n, f) => n + 8 + f.name.length + f.bytes.length, 4);
    const p = malloc(size);
    if (!p) return 0;
    const bytes = heap();
    const view = new DataView(bytes.buffer, p, size);
    view.setUint32(0, named.length, true);
    let at = 4;
    for (const f of named) {
      view.setUint32(at, f.name.length, true);
      bytes.set(f.name, p + at + 4);
      at += 4 + f.name.length;
      view.setUint32(at, f.unread ? 0xFFFFFFFF : f.bytes.length, true);
      bytes.set(f.bytes, p + at + 4);
      at += 4 + f.bytes.length;
    }
    return p;
  }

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
    // One span per run of cells in the same colours; the box-drawing and
    // block characters in runs of their own, stretched to the row's height
    // so that lines and blocks join from row to row.
    drawRow(r, cells) {
      const fragment = document.createDocumentFragment();
      let run = '';
      let colours = cells[1];
      let box = false;
      let joined = false;
      const flush = () => {
        if (!run) return;
        const span = document.createElement('span');
        span.className = `f${colours & 15} b${(colours >> 4) & 7}${box ? ' box' : ''}`;
        span.textContent = run;
        fragment.appendChild(span);
      };
      for (let i = 0; i < COLUMNS; ++i) {
        const glyph = this.glyphs[cells[2 * i]] || ' ';
        const isBox = isBoxGlyph(glyph);
        joined ||= isBox;
        if (cells[2 * i + 1] !== colours || isBox !== box) {
          flush();
          run = '';
          colours = cells[2 * i + 1];
          box = isBox;
        }
        run += glyph;
      }
      flush();
      this.rows[r].classList.toggle('joined', joined);
      this.rows[r].replaceChildren(fragment);
    },
    // Nothing on the screen, and no cursor.
    clear() {
      this.show(new Uint8Array(2 * COLUMNS * ROWS).map((_, i) => (i % 2 ? 7 : 0)), 1, 1, 0);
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
      this.fitBoxes(line);
      const size = Math.min(stage.clientWidth / width, stage.clientHeight / (ROWS * line));
      $('screen').style.fontSize = `${Math.max(4, Math.floor(size * 10) / 10)}px`;
    },
  };

  // The box-drawing and block characters, which must join from row to row.
  const isBoxGlyph = (glyph) => glyph >= '\u2500' && glyph <= '\u259f';

  // A font draws its box characters to its own ascent and descent, which
  // fall short of a row: the vertical stretch and its origin (in em) that
  // take their ink from just above the row's top to just below its bottom
  // (the rows meet between pixels, where each would be drawn faintly).
  Screen.fitBoxes = function fitBoxes(line) {
    try {
      const context = document.createElement('canvas').getContext('2d');
      context.font = `100px ${getComputedStyle($('screen')).fontFamily}`;
      const m = context.measureText('\u2588\u2502');
      const baseline = (line * 100 - (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)) / 2 +
        m.fontBoundingBoxAscent;
      const top = (baseline - m.actualBoundingBoxAscent) / 100;
      const bottom = (baseline + m.actualBoundingBoxDescent) / 100;
      const over = 0.05;
      const scale = (line + 2 * over) / (bottom - top);
      if (!(scale > 1.001 && scale < 2)) return;
      const root = document.documentElement.style;
      root.setProperty('--box-scale', String(scale));
      root.setProperty('--box-origin', `${(over + top * scale) / (scale - 1)}em`);
    } catch (e) {
      // Drawn as the font draws them.
    }
  };

  // --- The reading view: the game's text as a log that reflows, the status
  // line above it and a text input below it. What the game says after each
  // command is read out once through a live region, without the echo of
  // what the player typed ---
  const LOG_TEXT = 1;
  const LOG_TYPED = 2;
  const LOG_CLEARED = 12;
  const Reader = {
    line: null,     // the log's line being written
    ended: null,    // the line before it
    kind: LOG_TEXT,
    unread: '',     // the game's text since it was last read out
    status: null,
    follow: true,   // the log keeps its end in view, unless the player scrolled back
    scrolling: false,
    clear() {
      $('log').replaceChildren();
      $('announce').replaceChildren();
      this.line = null;
      this.ended = null;
      this.unread = '';
    },
    // A new line; one of the game's text that goes on from a long line
    // before it flows on from it: the game's texts are broken into lines
    // for its 80 columns.
    newLine(text) {
      const before = this.ended;
      this.line = document.createElement('div');
      this.line.className = 'line';
      if (before && this.kind === LOG_TEXT && text && text[0] !== ' ' && !isBoxGlyph(text[0]) &&
        before.classList.contains('said') && before.textContent.length >= 50) {
        before.classList.add('flows');
        this.line.classList.add('flowed');
      }
      $('log').appendChild(this.line);
    },
    // The line just ended: whether the next one may flow on from it.
    endLine() {
      if (!this.line) this.newLine('');
      const line = this.line;
      const spans = line.children;
      const said = spans.length > 0 && [...spans].every((s) => s.className === 'said') &&
        !line.classList.contains('chart');
      line.classList.toggle('said', said);
      this.ended = line;
      this.line = null;
    },
    // Text added to the current line, in a span of its kind.
    put(text) {
      if (!text) return;
      if (!this.line) this.newLine(text);
      let span = this.line.lastChild;
      const kind = this.kind === LOG_TYPED ? 'typed' : 'said';
      if (!span || span.className !== kind) {
        span = document.createElement('span');
        span.className = kind;
        this.line.appendChild(span);
      }
      span.textContent += text;
      if (Array.from(text).some(isBoxGlyph)) this.line.classList.add('chart');
      if (this.kind !== LOG_TYPED) this.unread += text;
    },
    backspace() {
      const span = this.line && this.line.lastChild;
      if (span) span.textContent = Array.from(span.textContent).slice(0, -1).join('');
    },
    add(bytes) {
      const log = $('log');
      let run = '';
      const flush = () => {
        this.put(run);
        run = '';
      };
      for (const b of bytes) {
        if (b === LOG_TEXT || b === LOG_TYPED) {
          flush();
          this.kind = b;
        } else if (b === LOG_CLEARED) {
          flush();
          if (log.lastChild && log.lastChild.tagName !== 'HR') log.appendChild(document.createElement('hr'));
          this.line = null;
          this.ended = null;
        } else if (b === 10) {
          flush();
          this.endLine();
          if (this.kind !== LOG_TYPED) this.unread += '\n';
        } else if (b === 8) {
          flush();
          this.backspace();
        } else if (b >= 32) {
          run += Screen.glyphs[b] || ' ';
        }
      }
      flush();
      this.keepEndInView();
    },
    // Once a frame at most: each scroll lays the page out.
    keepEndInView() {
      if (!this.follow || this.scrolling) return;
      this.scrolling = true;
      requestAnimationFrame(() => {
        this.scrolling = false;
        const log = $('log');
        if (this.follow) log.scrollTop = log.scrollHeight;
      });
    },
    // Read out once, in the reading view only.
    announce() {
      // Box lines are a picture: what they frame is read, not them.
      const lines = this.unread.split('\n')
        .map((l) => l.replace(/[\u2500-\u259f]+/g, ' ').replace(/ {2,}/g, ' ').trim()).filter((l) => l);
      this.unread = '';
      if (lines.length === 0 || !document.body.classList.contains('reading')) return;
      $('announce').replaceChildren(...lines.map((line) => {
        const said = document.createElement('p');
        said.textContent = line;
        return said;
      }));
    },
    // The status line: the room, the score and the moves.
    showStatus(row) {
      if (row === this.status) return;
      this.status = row;
      const m = /^\s*(.*?)\s+SCORE:\s*(\S+)\s+MOVE:\s*(\S+)/.exec(row);
      $('reader-status').textContent = m ? `${m[1]} \u2014 Score: ${m[2]} \u2014 Moves: ${m[3]}` : row.trim();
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

  const wait = (ms) => (ms * delayScale > 0
    ? new Promise((resolve) => setTimeout(resolve, ms * delayScale))
    : Promise.resolve());

  // What the page remembers of the player's choices, where it may.
  const Settings = {
    get(name) {
      try {
        return localStorage.getItem(`yarne.${name}`);
      } catch (e) {
        return null;
      }
    },
    set(name, value) {
      try {
        localStorage.setItem(`yarne.${name}`, value);
      } catch (e) {
        // Not remembered: it holds for this visit.
      }
    },
  };

  // --- The speaker: the bell and the game's tones through Web Audio, one
  // after another, each faded in and out so that it does not click ---
  const FADE = 0.005;
  const Speaker = {
    context: null,
    end: 0,  // when the last tone ends, on the audio clock
    muted: Settings.get('muted') === '1',
    // Browsers let a page sound only after the player has done something.
    wake() {
      try {
        this.context ||= new AudioContext();
        if (this.context.state === 'suspended') this.context.resume();
      } catch (e) {
        this.context = null;  // no sound here
      }
    },
    play(hertz, seconds) {
      const audio = this.context;
      if (this.muted || !audio || audio.state !== 'running' || seconds <= 0) return;
      const start = Math.max(audio.currentTime, this.end);
      this.end = start + seconds;
      if (hertz <= 0) return;  // a rest
      const fade = Math.min(FADE, seconds / 4);
      const oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = Math.min(hertz, 20000);
      const gain = audio.createGain();
      gain.gain.setValueAtTime(0, start);
      gain.gain.linearRampToValueAtTime(0.1, start + fade);
      gain.gain.setValueAtTime(0.1, start + seconds - fade);
      gain.gain.linearRampToValueAtTime(0, start + seconds);
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(start + seconds);
    },
    bell() {
      this.play(800, 0.1);
    },
    tone(hertz, ms) {
      this.play(hertz, ms / 1000);
    },
    setMuted(muted) {
      this.muted = muted;
      Settings.set('muted', muted ? '1' : '0');
      $('mute').setAttribute('aria-pressed', String(muted));
    },
  };

  // --- One run of the program on one game ---
  let session = null;
  let started = false;  // whether a game has been started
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

  // The autosave's owner among the tabs: the tab that holds the game's lock,
  // from before its program starts until it stops (or the tab closes). A
  // lock just let go (by the game this tab played before, or by the page
  // before a reload) takes a moment to be free: it is waited for that long.
  // Where the browser has no locks (a page served from an origin it does
  // not count as secure), every tab owns it, as before.
  const LOCK_WAIT = 1500;  // milliseconds

  function claimAutosave(key) {
    const none = (held) => ({ held, release() {} });
    if (!navigator.locks) return Promise.resolve(none(true));
    const options = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(LOCK_WAIT) }
      : { ifAvailable: true };
    return new Promise((resolve) => {
      navigator.locks.request(`yarne.autosave.${key}`, options, (lock) => {
        if (!lock) {
          resolve(none(false));
          return undefined;
        }
        return new Promise((release) => resolve({ held: true, release }));
      }).catch((e) => {
        const held = !(e && (e.name === 'TimeoutError' || e.name === 'AbortError'));
        if (held) console.warn('autosave lock:', e);
        resolve(none(held));
      });
    });
  }

  // Keys waiting for the program: a paste adds no more than this.
  const KEY_LIMIT = 4096;

  class Session {
    constructor(game) {
      this.game = game;
      this.key = game.key;  // saves are kept per game, by its digest
      this.claim = null;  // the autosave's lock, once asked for
      this.playing = null;  // lets go of the shared lock held while the game is played
      this.claimAsked = false;  // whether the program asked for it
      this.keys = [];
      this.waiter = null;
      this.incoming = [...game.files];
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
          Reader.showStatus(Screen.rows[0].textContent);
          if (bell) Speaker.bell();
          if (timings.firstPrompt === null && Screen.rows[row - 1].textContent.startsWith('What Now? ')) {
            timings.firstPrompt = performance.now();
            document.body.dataset.firstPrompt = String(timings.firstPrompt);
          }
        },
        print(bytes) {
          if (self.live) transcript.push(bytes);
        },
        keyWaiting: () => self.keys.length > 0,
        log(bytes) {
          if (self.live) Reader.add(bytes);
        },
        nextKey() {
          if (self.keys.length > 0) return Promise.resolve(self.keys.shift());
          Reader.announce();  // the game waits: what it said is read out
          return new Promise((resolve) => {
            self.waiter = resolve;
          });
        },
        delay: wait,
        tone(hertz, ms) {
          if (self.live) Speaker.tone(hertz, ms);
          return wait(ms);
        },
        takeFile: () => (self.live ? self.incoming.shift() || null : null),
        pack,
        // Whether this tab owns the game's autosave; asked again when it
        // did not (the other tab may have closed).
        async claimAutosave() {
          self.claimAsked = true;
          if (!self.live) return false;
          if (!self.claim.held) {
            const again = await claimAutosave(self.key);
            if (self.live) self.claim = again;
            else again.release();
          }
          return self.claim.held;
        },
        async readSaves() {
          if (!self.live) return null;
          const saves = await Store.saves(self.key, !self.ownsAutosave());
          refreshSaves();  // the list shows what another tab may have saved
          return saves;
        },
        // The autosave of a game another tab owns is never written or
        // removed here.
        async storeSave(name, removed, bytes) {
          if (!self.live) return false;
          if (AUTOSAVE.test(name) && !self.ownsAutosave()) return true;
          const gone = removed ? removed.split('\n') : [];
          const ok = await Store.put(self.key, name, bytes, gone);
          refreshSaves();
          return ok;
        },
        async removeSave(name) {
          if (!self.live) return false;
          if (AUTOSAVE.test(name) && !self.ownsAutosave()) return true;
          const ok = await Store.remove(self.key, name);
          refreshSaves();
          return ok;
        },
        ended(status, message) {
          if (!self.live) return;
          document.body.dataset.state = 'ended';
          const why = message ? `: ${message}` : '';
          say(`The game has ended${status ? ` (status ${status})` : ''}${why}. Press Enter to play again.`);
          self.ended = true;
          self.letGo();  // another tab may own the autosave now
        },
      };
    }

    ownsAutosave() {
      return Boolean(this.claim && this.claim.held);
    }

    async start() {
      const claim = await claimAutosave(this.key);
      if (!this.live) {
        claim.release();
        return;
      }
      this.claim = claim;
      if (navigator.locks) {
        navigator.locks.request(`yarne.playing.${this.key}`, { mode: 'shared' }, () => new Promise((release) => {
          this.playing = release;
          if (!this.live) release();
        })).catch(() => {});
      }
      const compiled = await compileProgram();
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
      // A program that ended before its first wait has said so already.
      if (!this.ended) document.body.dataset.state = 'running';
    }

    stop() {
      this.live = false;
      this.keys = [];
      this.letGo();
    }

    // The locks let go: this tab neither owns the autosave nor plays the game.
    letGo() {
      if (this.claim) this.claim.release();
      this.claim = { held: false, release() {} };
      if (this.playing) this.playing();
      this.playing = null;
    }

    // False when the key was not kept: too many wait already.
    press(code) {
      if (!this.live) return true;
      if (this.ended) {
        if (code === 13) startGame(this.game);
        return true;
      }
      if (this.waiter) {
        const resolve = this.waiter;
        this.waiter = null;
        resolve(code);
      } else if (this.keys.length < KEY_LIMIT) {
        this.keys.push(code);
      } else {
        return false;
      }
      return true;
    }
  }

  // Plays a game: {base, files, key (its digest), entry (its shelf entry's
  // value: '' for the demo)}; `note` is said in place of what is played.
  async function startGame(game, note) {
    if (session) session.stop();
    started = true;
    Screen.shown.fill(255);
    Reader.clear();
    document.body.dataset.state = 'loading';
    document.title = `YARNE - ${game.base}`;
    session = new Session(game);
    session.keys.push(...earlyKeys.splice(0));
    say(note || `Playing ${game.base}`);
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
    return { base: manifest.base, files, key: await gameDigest(manifest.base, files), entry: '' };
  }

  // A game from files the user chose: a .DAT file names it. Where there are
  // several, the user picks one. Files larger than any game file are not
  // read (the program says so if the game needs them).
  async function gameFromFiles(fileList) {
    const files = [];
    for (const file of fileList) {
      if (files.some((f) => sameName(f.name, file.name))) continue;
      const bytes = file.size > GAME_FILE_LIMIT ? null : new Uint8Array(await file.arrayBuffer());
      files.push({ name: file.name, bytes });
    }
    const bases = files.map((f) => f.name).filter((n) => /\.dat$/i.test(n))
      .map((n) => n.slice(0, -4)).sort();
    if (bases.length === 0) {
      say('No game among those files: a game has a .DAT file.');
      return null;
    }
    const base = bases.length === 1 ? bases[0] : await chooseGame(bases);
    if (!base) return null;
    // The game's own files: those named as it is, and the order form.
    const own = files.filter((f) => sameName(f.name.replace(/\.[^.]*$/, ''), base) ||
      sameName(f.name, 'ORDERFRM.QEX'));
    return { base, files: own, title: titleLine(own), size: own.reduce((n, f) => n + (f.bytes ? f.bytes.length : 0), 0) };
  }

  // The first line of the title file that is not a COLORS command.
  function titleLine(files) {
    const ttl = files.find((f) => /\.ttl$/i.test(f.name));
    if (!ttl || !ttl.bytes) return '';
    const lines = new TextDecoder('latin1').decode(ttl.bytes).split(/\r\n?|\n/);
    const line = lines.find((l) => l.trim() && !/^COLORS\b/i.test(l.trim()));
    return (line || '').trim().replace(/\s+/g, ' ').slice(0, 60);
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

  // A yes or no question in the page; true for yes.
  function ask(question) {
    const dialog = $('ask');
    $('ask-text').textContent = question;
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'yes'), { once: true });
      dialog.returnValue = '';
      dialog.showModal();
    });
  }

  async function openFiles(input) {
    const game = await gameFromFiles(input.files);
    input.value = '';
    if (!game) return;
    const key = await gameDigest(game.base, game.files);
    let note = '';
    if (!(await Store.shelve({ key, base: game.base, title: game.title, size: game.size, files: game.files })))
      note = `Playing ${game.base}, which could not be kept on the shelf: ${Store.trouble}`;
    else if (!(await Store.adoptOld(demoGame)))  // saves of its name from before the shelf had it
      note = `Playing ${game.base}; saved games of its name kept by an earlier version could not be moved to it: ${Store.trouble}`;
    await refreshShelf(key);
    await startGame({ ...game, key, entry: key }, note);
  }

  // --- The shelf: the demo and the games opened from files before ---
  let demoGame = null;
  let shelved = [];

  const shelfLabel = (g) => `${g.base}${g.title ? ` - ${g.title}` : ''} (${Math.ceil((g.size || 0) / 1024)} KB)`;

  async function refreshShelf(chosen = $('shelf').value) {
    shelved = (await Store.shelf()).sort((a, b) => a.base.toUpperCase().localeCompare(b.base.toUpperCase()) ||
      a.key.localeCompare(b.key));
    const demo = new Option(`${demoGame ? demoGame.base : 'LANTERN'} (the demo)`, '');
    $('shelf').replaceChildren(demo, ...shelved.map((g) => new Option(shelfLabel(g), g.key)));
    $('shelf').value = shelved.some((g) => g.key === chosen) ? chosen : '';
    $('remove-game').disabled = $('shelf').value === '';
  }

  async function playShelved() {
    const entry = $('shelf').value;
    const game = entry ? shelved.find((g) => g.key === entry) : demoGame;
    if (game) await startGame({ base: game.base, files: game.files, key: game.key, entry });
  }

  // What removing a game takes with it, for the question.
  function ownedText({ saves, autosave }) {
    const parts = [];
    if (saves.length === 1) parts.push(`its saved game ${saves[0]}`);
    if (saves.length > 1) parts.push(`its ${saves.length} saved games (${saves.join(', ')})`);
    if (autosave) parts.push('the game kept after its last move');
    return parts.length ? `, with ${parts.join(' and ')}` : ' (it has no saved games)';
  }

  // A game off the shelf, with what it owns: its saves and its autosave,
  // unless it is the demo's own files (the same digest), whose saves are
  // the demo's too. When it is the game being played, the game stops.
  async function removeShelved() {
    const game = shelved.find((g) => g.key === $('shelf').value);
    if (!game) return;
    const shared = Boolean(demoGame) && demoGame.key === game.key;
    const question = shared
      ? `Remove ${game.base} from this browser? Its saved games stay with the demo, which is the same game.`
      : `Remove ${game.base} from this browser${ownedText(await Store.owned(game.key))}?`;
    if (!(await ask(question))) return;
    if (!shared && (await playedElsewhere(game.key))) {
      say(`${game.base} is being played in another tab: close it there to remove it.`);
      return;
    }
    if (!(await Store.unshelve(game.key, !shared))) {
      say(`Could not remove ${game.base}: ${Store.trouble}`);
      return;
    }
    await refreshShelf('');
    if (session && session.game.entry === game.key) {
      stopGame();
      say(`${game.base} removed: choose a game to play.`);
    } else {
      say(`${game.base} removed`);
      refreshSaves();
    }
  }

  // Whether a tab other than this one plays the game: every tab holds a
  // shared lock on the game it plays.
  async function playedElsewhere(key) {
    if (!navigator.locks || !navigator.locks.query) return false;
    try {
      const { held } = await navigator.locks.query();
      const mine = session && session.key === key && session.playing ? 1 : 0;
      return held.filter((lock) => lock.name === `yarne.playing.${key}`).length > mine;
    } catch (e) {
      return false;
    }
  }

  // No game runs: the screen and the log are cleared, and the shelf has the
  // focus.
  function stopGame() {
    if (session) session.stop();
    session = null;
    document.body.dataset.state = 'stopped';
    document.title = 'YARNE';
    Screen.clear();
    Reader.clear();
    Reader.showStatus('');
    refreshSaves();
  }

  // --- Saves and transcript ---
  // The file name the program makes of a name typed at SAVE or RESTORE: in
  // capitals, blanks at the ends dropped; a name of 4 characters or more
  // gets ".$AV" (after its first 22), a shorter one no extension. Null
  // for a name it refuses or that cannot be typed.
  function typedSaveName(answer) {
    let name = answer.replace(/^ +| +$/g, '').toUpperCase();
    if (!name || name.includes('..') || /[^\x20-\x7e]|[/\\:]/.test(name)) return null;
    if (name.length >= 4) name = `${name.replace(/\.\$AV$/, '').slice(0, 22)}.$AV`;
    return name;
  }

  // An uploaded save is kept under the name RESTORE finds when the name it
  // lists (the part before the first ".") is typed; a file already named so
  // keeps its name as it is. Null when no typed name finds a listed save:
  // the name is too short (1 to 3 characters name a file with no extension,
  // which RESTORE does not list) or cannot be typed.
  function uploadedSaveName(fileName) {
    const name = typedSaveName(fileName.split('.')[0]);
    if (!name || !name.endsWith('.$AV')) return null;
    return sameName(name, fileName) ? fileName : name;
  }

  async function refreshSaves() {
    const select = $('saves');
    const names = session ? await Store.names(session.key) : [];
    const chosen = select.value;
    select.replaceChildren(...names.map((n) => new Option(n, n)));
    if (names.includes(chosen)) select.value = chosen;
    $('download-save').disabled = $('delete-save').disabled = names.length === 0;
  }

  async function downloadSave() {
    if (!session) return;
    const save = await Store.get(session.key, $('saves').value);
    if (save) download(save.name, save.bytes);
  }

  async function deleteSave() {
    const name = $('saves').value;
    if (!session || !name || !(await ask(`Delete the saved game ${name}?`))) return;
    say(await Store.remove(session.key, name) ? `Saved game ${name} deleted`
      : `Could not delete ${name}: ${Store.trouble}`);
    refreshSaves();
  }

  // An uploaded save replaces the one of the same name in any case, as the
  // program sees them as one.
  async function uploadSave(file) {
    if (!session) return `${file.name} not added: choose the game it belongs to first`;
    const name = uploadedSaveName(file.name);
    if (!name) {
      return `${file.name} not added: RESTORE finds a saved game only by a name of 4 to 22 ` +
        'characters before ".$AV" (rename the file)';
    }
    if (file.size > SAVE_LIMIT)
      return `${file.name} is not a saved game: it is larger than 1 MiB`;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const same = (await Store.names(session.key)).filter((n) => sameName(n, name));
    if (!(await Store.put(session.key, name, bytes, same))) return `Could not keep ${file.name}: ${Store.trouble}`;
    return name === file.name ? `Saved game ${name} added`
      : `Saved game ${file.name} added as ${name}, the name RESTORE takes`;
  }

  async function uploadSaves(input) {
    for (const file of input.files) say(await uploadSave(file));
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
    if (document.querySelector('dialog[open]')) return;
    // Tab moves on through the page; the bar's controls keep their keys.
    if (event.key === 'Tab') return;
    if (event.target instanceof Element && event.target.closest('input, select, button, label, #bar'))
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

  // False when the key was not kept: too many wait already.
  function press(code) {
    if (session) return session.press(code);
    if (started || earlyKeys.length >= KEY_LIMIT) return started;
    earlyKeys.push(code);
    return true;
  }

  // --- The reading view's input: a line is typed when it is entered; with
  // nothing typed, the keys that act at once (the cursor pad, the function
  // keys, ?, - and +, Escape, Backspace) go to the game at once, and the undo
  // key always ---
  const AT_ONCE = new Set(['?', '-', '+']);

  function onCommandKey(event) {
    if (isUndoKey(event)) {  // as on the terminal, a line being typed is dropped
      event.preventDefault();
      event.target.value = '';
      press(UNDO_KEY);
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || event.target.value !== '') return;
    if (event.key === 'Tab' || event.key === 'Enter') return;
    if (!(event.key in namedKeys) && !AT_ONCE.has(event.key)) return;
    event.preventDefault();
    press(keyCode(event));
  }

  function onCommand(event) {
    event.preventDefault();
    const input = $('command');
    typeText(`${input.value}\n`);
    input.value = '';
  }

  function showView(view) {
    const reading = view === 'reading';
    document.body.classList.toggle('reading', reading);
    $('view').setAttribute('aria-pressed', String(reading));
    if (!reading) Screen.fit();
    const log = $('log');
    log.scrollTop = log.scrollHeight;
    focusGame();
  }

  function showTheme(theme) {
    document.body.dataset.theme = theme;
    $('theme').setAttribute('aria-pressed', String(theme === 'dark'));
  }

  function focusGame() {
    if (started && !session) {  // stopped: a game is chosen next
      $('shelf').focus();
      return;
    }
    $(document.body.classList.contains('reading') ? 'command' : 'screen').focus();
  }

  // Pasted text is typed.
  function typeText(text) {
    for (const ch of text.replace(/\r\n?/g, '\n')) {
      const code = ch === '\n' ? 13 : charCode(ch);
      if (code !== null && !press(code)) {
        say(`Only the first part of that was typed: at most ${KEY_LIMIT} keys wait for the game.`);
        return;
      }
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
  for (const kind of ['keydown', 'pointerdown']) document.addEventListener(kind, () => Speaker.wake());
  Speaker.setMuted(Speaker.muted);
  $('mute').addEventListener('click', () => Speaker.setMuted(!Speaker.muted));
  document.addEventListener('paste', onPaste);
  // Another tab may have changed the saves meanwhile.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) refreshSaves();
  });
  window.addEventListener('focus', () => refreshSaves());
  // After using the bar, the keys go to the game again.
  const thenPlay = (action) => async (event) => {
    await action(event.target);
    focusGame();
  };
  // The bar's buttons that choose files, so that they are reached by keys too.
  for (const button of document.querySelectorAll('[data-opens]'))
    button.addEventListener('click', () => $(button.dataset.opens).click());
  $('open-files').addEventListener('change', thenPlay(openFiles));
  $('open-folder').addEventListener('change', thenPlay(openFiles));
  $('upload-save').addEventListener('change', thenPlay(uploadSaves));
  $('saves').addEventListener('change', thenPlay(() => {}));
  $('download-save').addEventListener('click', thenPlay(downloadSave));
  $('delete-save').addEventListener('click', thenPlay(deleteSave));
  $('shelf').addEventListener('change', () => {
    $('remove-game').disabled = $('shelf').value === '';
  });
  $('play-game').addEventListener('click', thenPlay(playShelved));
  $('remove-game').addEventListener('click', thenPlay(removeShelved));
  $('download-transcript').addEventListener('click', thenPlay(downloadTranscript));
  $('undo').addEventListener('click', thenPlay(() => press(UNDO_KEY)));
  $('copy-screen').addEventListener('click', thenPlay(copyScreen));
  $('command-form').addEventListener('submit', onCommand);
  $('log').addEventListener('scroll', () => {
    const log = $('log');
    if (log.clientHeight > 0) Reader.follow = log.scrollHeight - log.scrollTop - log.clientHeight < 40;
  });
  $('command').addEventListener('keydown', onCommandKey);
  $('view').addEventListener('click', () => {
    showView(document.body.classList.contains('reading') ? 'grid' : 'reading');
    Settings.set('view', document.body.classList.contains('reading') ? 'reading' : 'grid');
  });
  $('theme').addEventListener('click', () => {
    showTheme(document.body.dataset.theme === 'dark' ? 'light' : 'dark');
    Settings.set('theme', document.body.dataset.theme);
  });
  showTheme(Settings.get('theme') ||
    (matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light'));
  // The reading view is the default on a narrow screen.
  showView(Settings.get('view') || (matchMedia('(max-width: 700px)').matches ? 'reading' : 'grid'));

  // For tests and measures.
  window.yarne = {
    timings,
    screenText: () => Screen.text(),
    type: typeText,
    gameDigest,
    // Whether this tab owns the game's autosave, and whether the program
    // asked.
    autosave: () => ({ owned: Boolean(session && session.ownsAutosave()), asked: Boolean(session && session.claimAsked) }),
  };

  compileProgram().catch(() => {});  // said when the game cannot start
  // The store made ready before the first game: the records of an earlier
  // version adopted, and what was left half made removed.
  async function readyStore(demo) {
    const adopted = await Store.adoptOld(demo);
    await Store.removeTemporary();
    await refreshShelf();
    return adopted ? '' : `Saved games kept by an earlier version could not be moved: ${Store.trouble}`;
  }
  loadDemo().then(async (demo) => {
    demoGame = demo;
    const note = await readyStore(demo);
    return startGame(demo, note);
  }, (e) => {
    say(location.protocol === 'file:' ? 'The page must be served: see above.'
      : `Could not load the demo game: ${e}`);
    return readyStore(null);
  });
})();
