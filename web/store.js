import { gameDigest } from './digest.js';
import { sameName, say } from './page.js';
import { published } from './published.js';

// The terminal program reads no save larger than 1 MiB and no game file
// larger than 16 MB; the page keeps to the same limits.
export const SAVE_LIMIT = 1 << 20;
export const GAME_FILE_LIMIT = 16 << 20;
// What the program writes while a save is being made; never a save itself.
const TEMPORARY = /\.TMP$/i;
// The game kept after every step (with its temporary record while it is
// written, and one that could not be resumed, set aside as .OLD): in a
// store of its own, never listed with the saves.
export const AUTOSAVE = /\.AUTOSAVE(\.OLD)?(\.TMP)?$/i;
const storeOf = (name) => (AUTOSAVE.test(name) ? 'autosaves' : 'saves');
// The autosave itself, beside which the reading view's text is kept.
export const KEPT_GAME = /\.AUTOSAVE$/i;

// Why a store's write failed, in the player's words.
function storeTrouble(error) {
  if (error && error.name === 'QuotaExceededError') return "the browser's storage for this page is full";
  return error && error.message ? error.message : 'the browser refused it';
}

// --- The store (IndexedDB), keyed by the games' digests: the saved games
// by game and file name, the autosaves keyed the same way, the shelf
// of games opened from files, and (since version 5) the reading view's text
// of each game's autosave, one record for each game, written and removed
// with the autosave. The stores of versions 1 to 3, keyed by the
// game's name, are kept as old-saves, old-games and old-autosaves until
// their records are adopted (see adoptOld). A published page keeps its
// game's in a store of its own, named by the game's digest, which neither
// the site nor another published game opens or upgrades ---
const KINDS = ['saves', 'games', 'autosaves'];
const SCROLLBACKS = 'scrollbacks';
const DEMO_RECORD = 'demo'; // no digest: never a game's key
export const Store = {
  name: published ? `yarne.game.${published.digest}` : 'yarne',
  db: null,
  trouble: '', // why the last change failed
  open() {
    this.db ||= new Promise((resolve, reject) => {
      const request = indexedDB.open(this.name, 5);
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
        if (!db.objectStoreNames.contains(SCROLLBACKS)) db.createObjectStore(SCROLLBACKS, { keyPath: 'game' });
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
      this.db = null; // tried again next time
    });
    return this.db;
  },
  // Runs `work` on some stores in one transaction (it may wait on their
  // requests, through `reply`, and nothing else); true when it was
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
        Promise.resolve()
          .then(() => work(Array.isArray(names) ? stores : stores[names]))
          .catch((e) => {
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
  // What `query` gets from one store; `fallback` when the store cannot answer.
  async read(query, fallback, name = 'saves') {
    try {
      const db = await this.open();
      if (!db.objectStoreNames.contains(name)) return fallback;
      return await new Promise((resolve) => {
        const request = query(db.transaction(name).objectStore(name));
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
    const readable = (s) =>
      typeof s.name === 'string' &&
      !TEMPORARY.test(s.name) &&
      s.bytes instanceof Uint8Array &&
      s.bytes.length <= SAVE_LIMIT;
    const all = await this.read((store) => store.getAll(this.ofGame(game)), null);
    const kept = withoutAutosave ? [] : await this.read((store) => store.getAll(this.ofGame(game)), [], 'autosaves');
    return all && [...all, ...kept.filter((s) => AUTOSAVE.test(s.name))].filter(readable);
  },
  get(game, name) {
    return this.read((store) => store.get([game, name]), undefined);
  },
  // One save written and others removed in one step (a rename stays in
  // one store: an autosave and its temporary record go together). An
  // autosave set aside takes the reading view's text kept with it.
  async put(game, name, bytes, removed = []) {
    const kind = storeOf(name);
    const ok = await this.change(
      (stores) => {
        for (const old of removed) if (old !== name) stores[kind].delete([game, old]);
        stores[kind].put({ game, name, bytes });
        const setAside = !KEPT_GAME.test(name) && removed.some((n) => KEPT_GAME.test(n));
        if (setAside && stores[SCROLLBACKS]) stores[SCROLLBACKS].delete(game);
      },
      [kind, SCROLLBACKS],
    );
    if (ok && kind === 'saves') tellOtherTabs(game);
    return ok;
  },
  async remove(game, name) {
    const kind = storeOf(name);
    const ok = await this.change(
      (stores) => {
        stores[kind].delete([game, name]);
        if (KEPT_GAME.test(name) && stores[SCROLLBACKS]) stores[SCROLLBACKS].delete(game);
      },
      [kind, SCROLLBACKS],
    );
    if (ok && kind === 'saves') tellOtherTabs(game);
    return ok;
  },
  // The reading view's text kept with a game's autosave, while it has one.
  keepScrollback(game, bytes) {
    return this.change(
      async (stores) => {
        const keys = await requested(stores.autosaves.getAllKeys(this.ofGame(game)));
        if (keys.some((k) => KEPT_GAME.test(k[1]))) stores[SCROLLBACKS].put({ game, bytes });
      },
      ['autosaves', SCROLLBACKS],
    );
  },
  // The reading view's text kept with a game's autosave; null when the
  // game has no autosave or no text.
  async scrollback(game) {
    const record = await this.read((store) => store.get(game), null, SCROLLBACKS);
    if (!record || !(record.bytes instanceof Uint8Array)) return null;
    const kept = await this.read((store) => store.getAllKeys(this.ofGame(game)), [], 'autosaves');
    return kept.some((k) => KEPT_GAME.test(k[1])) ? record.bytes : null;
  },
  // Another tab changed a game's saves: `heard(game)` is told.
  listen(heard) {
    if (savesChannel)
      savesChannel.onmessage = (event) => {
        if (event.data && typeof event.data.game === 'string') heard(event.data.game);
      };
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
  async unshelve(key, all) {
    const ok = await this.change(
      (stores) => {
        stores.games.delete(key);
        if (!all) return;
        stores.saves.delete(this.ofGame(key));
        stores.autosaves.delete(this.ofGame(key));
        stores[SCROLLBACKS]?.delete(key);
      },
      [...KINDS, SCROLLBACKS],
    );
    if (ok && all) tellOtherTabs(key);
    return ok;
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
    const reply = (request) =>
      new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    const olds = await this.read((store) => store.getAll(), [], 'old-games');
    const moved = await Promise.all(
      olds
        .filter(isOldShelfEntry)
        .map(async (g) => ({ old: g.key, entry: { ...g, key: await gameDigest(g.base, g.files) } })),
    );
    return this.change(
      async (stores) => {
        const games = stores.games;
        for (const { old, entry } of moved) {
          if (!(await reply(games.get(entry.key)))) games.put(entry);
          stores['old-games']?.delete(old);
        }
        const all = (await reply(games.getAll())).filter((g) => g && typeof g.key === 'string');
        const former = all.find((g) => g.key === DEMO_RECORD && typeof g.digest === 'string');
        const formerDemos = demo && former && former.digest !== demo.key ? [{ key: former.digest }] : [];
        const shelved = all.filter(isShelfEntry);
        const copy = async (store, record, to) => {
          let kept = false;
          for (const game of to) {
            const there = await reply(store.get([game, record.name]));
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
          for (const record of old ? await reply(old.getAll()) : []) {
            const to = [demo, ...shelved]
              .filter((g) => typeof record.game === 'string' && sameName(g.base, record.game))
              .map((g) => g.key);
            if (to.length && !(await copy(store, record, to))) old.delete([record.game, record.name]);
          }
          for (const previous of formerDemos) {
            const alsoShelved = shelved.some((g) => g.key === previous.key);
            for (const record of await reply(store.getAll(this.ofGame(previous.key)))) {
              if (!(await copy(store, record, [demo.key])) && !alsoShelved) store.delete([previous.key, record.name]);
            }
          }
        }
        // The text of the autosave the new demo took goes with it.
        const texts = stores[SCROLLBACKS];
        for (const previous of texts ? formerDemos : []) {
          const text = await reply(texts.get(previous.key));
          if (!text || (await reply(texts.get(demo.key)))) continue;
          texts.put({ ...text, game: demo.key });
          if (!shelved.some((g) => g.key === previous.key)) texts.delete(previous.key);
        }
        if (demo) games.put({ key: DEMO_RECORD, digest: demo.key, base: demo.base });
      },
      [...KINDS, ...KINDS.map((k) => `old-${k}`), SCROLLBACKS],
    );
  },
};

// What a request in a transaction answers.
const requested = (request) =>
  new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

// The other tabs of the page are told when a game's saves change, so that
// their lists show it at once.
const savesChannel = (() => {
  try {
    return new BroadcastChannel(`${Store.name}.saves`);
  } catch (e) {
    return null;
  }
})();

function tellOtherTabs(game) {
  try {
    savesChannel?.postMessage({ game });
  } catch (e) {
    // the other tabs see it when they are next shown
  }
}

const sameBytes = (a, b) =>
  a instanceof Uint8Array && b instanceof Uint8Array && a.length === b.length && a.every((x, i) => x === b[i]);
// A game on the shelf, as the page keeps it; one of the stores before
// version 4 has the same fields, keyed by the game's name.
const isOldShelfEntry = (g) =>
  g &&
  typeof g.key === 'string' &&
  typeof g.base === 'string' &&
  Array.isArray(g.files) &&
  g.files.every((f) => f && typeof f.name === 'string');
const isShelfEntry = (g) => isOldShelfEntry(g) && g.key !== DEMO_RECORD;
