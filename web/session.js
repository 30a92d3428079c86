import { Reader } from './reader.js';
import { Screen } from './screen.js';
import { Speaker } from './speaker.js';
import { AUTOSAVE, KEPT_GAME, Store } from './store.js';
import { say, seed, timings, wait } from './page.js';
import { carriedParts } from './published.js';

// --- One run of the program on one game ---
// What the printer printed since the page was opened, as a printer file
// gathers it over several runs.
export const transcript = [];
let wasmModule = null;

export function compileProgram() {
  if (!wasmModule) {
    // Started by the page's head; served without the wasm type, the
    // program is compiled from its bytes.
    const url = 'yarne.wasm';
    const parts = carriedParts(); // a page that carries its program
    const started = parts
      ? parts.then(([program]) => WebAssembly.compile(program))
      : window.yarneCompiling || Promise.reject(new Error('not started'));
    wasmModule = started
      .catch(() =>
        fetch(url)
          .then((r) => r.arrayBuffer())
          .then((b) => WebAssembly.compile(b)),
      )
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
const LOCK_WAIT = 1500; // milliseconds

function claimAutosave(key) {
  const none = (held) => ({ held, release() {} });
  if (!navigator.locks) return Promise.resolve(none(true));
  const options =
    typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(LOCK_WAIT) } : { ifAvailable: true };
  return new Promise((resolve) => {
    navigator.locks
      .request(`${Store.name}.autosave.${key}`, options, (lock) => {
        if (!lock) {
          resolve(none(false));
          return undefined;
        }
        return new Promise((release) => resolve({ held: true, release }));
      })
      .catch((e) => {
        const held = !(e && (e.name === 'TimeoutError' || e.name === 'AbortError'));
        if (held) console.warn('autosave lock:', e);
        resolve(none(held));
      });
  });
}

// Keys waiting for the program: a paste adds no more than this.
export const KEY_LIMIT = 4096;

// --- The reading view's text of a run, kept beside the autosave so that
// the next visit shows it again: the log as the program wrote it, of which
// the autosave keeps the last SCROLLBACK_LINES lines ---
const SCROLLBACK_LINES = 2000;
const LINE_END = 10;
// The bytes that say what kind of text follows them (the game's, or typed).
const isKindOfText = (b) => b === 1 || b === 2;

// The last SCROLLBACK_LINES lines of log bytes, after the byte that says
// what kind of text they start in.
function lastLines(bytes) {
  let ends = 0;
  for (let i = bytes.length - 1; i >= 0; i--) {
    if (bytes[i] !== LINE_END || ++ends <= SCROLLBACK_LINES) continue;
    const kind = bytes.subarray(0, i).findLast(isKindOfText);
    const kept = bytes.subarray(i + 1);
    const out = new Uint8Array(kept.length + (kind ? 1 : 0));
    if (kind) out[0] = kind;
    out.set(kept, kind ? 1 : 0);
    return out;
  }
  return bytes;
}

// The log so far, as one block of its last lines.
function loggedLines(log) {
  const all = new Uint8Array(log.parts.reduce((n, part) => n + part.length, 0));
  let at = 0;
  for (const part of log.parts) {
    all.set(part, at);
    at += part.length;
  }
  log.parts = [lastLines(all)];
  return log.parts[0];
}

// Added to the log; gathered into one block now and then, so that a run
// that keeps no autosave holds no more than the last lines either.
function addToLog(log, bytes) {
  log.parts.push(bytes);
  if (log.parts.length > 256) loggedLines(log);
}

// One run of the program on one game. `page` is told when the saves may
// have changed (savesChanged()), and restarts the game (restart(game)) when
// Enter is pressed after it ended.
export class Session {
  constructor(game, page) {
    this.game = game;
    this.page = page;
    this.key = game.key; // saves are kept per game, by its digest
    this.claim = null; // the autosave's lock, once asked for
    this.playing = null; // lets go of the shared lock held while the game is played
    this.claimAsked = false; // whether the program asked for it
    this.keys = [];
    this.waiter = null;
    this.incoming = [...game.files];
    this.live = true;
    this.log = { parts: [] }; // the reading view's text, for the autosave
    this.earlier = null; // the text kept with the autosave, to be shown first
    this.textDue = false; // whether the autosave was written since the game last waited
    const self = this;
    this.web = {
      setGlyphs(text) {
        performance.mark('yarne: program started');
        Screen.setGlyphs(text);
        // the text kept from the visit before, in the glyphs it was written in
        if (self.earlier) Reader.showEarlier(self.earlier);
        self.earlier = null;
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
        if (!self.live) return;
        Reader.add(bytes);
        addToLog(self.log, bytes);
      },
      // YARNE's notes (a save's file, the transcript's, a failure's reason),
      // shown in the bar too; they are plain ASCII but for a file's name.
      note(bytes) {
        if (self.live) say(String.fromCharCode(...bytes));
      },
      nextKey() {
        if (self.keys.length > 0) return Promise.resolve(self.keys.shift());
        // The game waits for the player, all it said written: the text goes
        // beside the autosave written since it last waited.
        if (self.textDue && self.live) Store.keepScrollback(self.key, loggedLines(self.log));
        self.textDue = false;
        Reader.announce(); // the game waits: what it said is read out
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
        self.page.savesChanged(); // the list shows what another tab may have saved
        return saves;
      },
      // The autosave of a game another tab owns is never written or
      // removed here.
      async storeSave(name, removed, bytes) {
        if (!self.live) return false;
        if (AUTOSAVE.test(name) && !self.ownsAutosave()) return true;
        const gone = removed ? removed.split('\n') : [];
        const ok = await Store.put(self.key, name, bytes, gone);
        if (ok && KEPT_GAME.test(name)) self.textDue = true;
        self.page.savesChanged();
        return ok;
      },
      async removeSave(name) {
        if (!self.live) return false;
        if (AUTOSAVE.test(name) && !self.ownsAutosave()) return true;
        const ok = await Store.remove(self.key, name);
        self.page.savesChanged();
        return ok;
      },
      ended(status, message) {
        if (!self.live) return;
        document.body.dataset.state = 'ended';
        const why = message ? `: ${message}` : '';
        say(`The game has ended${status ? ` (status ${status})` : ''}${why}. Press Enter to play again.`);
        self.ended = true;
        self.letGo(); // another tab may own the autosave now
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
    if (claim.held) await this.readKeptText();
    if (navigator.locks) {
      navigator.locks
        .request(
          `${Store.name}.playing.${this.key}`,
          { mode: 'shared' },
          () =>
            new Promise((release) => {
              this.playing = release;
              if (!this.live) release();
            }),
        )
        .catch(() => {});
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
        if (this.live) say(`The program stopped: ${what}`);
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
    // A program that ended before its first wait has said so already.
    if (!this.ended) document.body.dataset.state = 'running';
  }

  // The reading view's text kept with the autosave, shown again above what
  // the program writes now (the question to resume the game comes first),
  // once the program has said what its characters look like.
  async readKeptText() {
    const kept = await Store.scrollback(this.key);
    if (!kept || !this.live) return;
    this.earlier = kept;
    this.log.parts = [kept];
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
      if (code === 13) this.page.restart(this.game);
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

// Files for the program, in its memory: a 32-bit count, then each file's
// name length, name, data length and data (little-endian numbers); a file
// left unread (bytes null) has the length 0xFFFFFFFF and no data. 0 when
// the program has no room for them.
function pack(files, malloc, heap) {
  const encoder = new TextEncoder();
  const named = files.map((f) => ({
    name: encoder.encode(f.name),
    bytes: f.bytes || new Uint8Array(),
    unread: !f.bytes,
  }));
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
    view.setUint32(at, f.unread ? 0xffffffff : f.bytes.length, true);
    bytes.set(f.bytes, p + at + 4);
    at += 4 + f.bytes.length;
  }
  return p;
}
