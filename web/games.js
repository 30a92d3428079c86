import { DIGEST_ORDER, gameDigest } from './digest.js';
import { $, sameName, say } from './page.js';
import { GAME_FILE_LIMIT } from './store.js';
import { readCapped, unzip } from './zip.js';

// --- Games: the demo from the page's folder, a game from the files the
// player chose or dropped (or a .zip of them), one fetched by its address,
// and the page's questions ---
export async function loadDemo() {
  const manifest = JSON.parse($('demo-game').textContent);
  const dir = `games/${manifest.base}/`;
  const files = await Promise.all(
    manifest.files.map(async (name) => {
      const response = await fetch(dir + encodeURIComponent(name));
      return { name, bytes: new Uint8Array(await response.arrayBuffer()) };
    }),
  );
  performance.mark('yarne: demo game loaded');
  return { base: manifest.base, files, key: await gameDigest(manifest.base, files), entry: '' };
}

// The order form, which every game may show.
const ORDER_FORM = 'ORDERFRM.QEX';
// An archive is no larger than four game files, and nor are the game's
// files in it, all together.
const ARCHIVE_LIMIT = 4 * GAME_FILE_LIMIT;
const tooLarge = (limit) => new Error(`it is larger than ${limit >> 20} MB`);
const isGameFile = (name) =>
  DIGEST_ORDER.some((x) => name.toUpperCase().endsWith(`.${x}`)) || sameName(name, ORDER_FORM);
// The game files of an archive; those larger than any game file unread.
const unzipGame = (bytes) => unzip(bytes, { each: GAME_FILE_LIMIT, all: ARCHIVE_LIMIT, wanted: isGameFile });

// A game from files the user chose or dropped: a .DAT file names it. Where
// there are several, the user picks one. Files larger than any game file
// are not read (the program says so if the game needs them); a .zip gives
// the game files it holds.
export async function gameFromFiles(fileList) {
  const files = [];
  for (const file of fileList) {
    try {
      files.push(...(await readChosen(file)));
    } catch (e) {
      say(`${file.name} not opened: ${e.message}.`);
      return null;
    }
  }
  if (!files.some((f) => /\.dat$/i.test(f.name))) {
    say('No game among those files: a game has a .DAT file.');
    return null;
  }
  return gameAmong(files);
}

async function readChosen(file) {
  if (/\.zip$/i.test(file.name)) {
    if (file.size > ARCHIVE_LIMIT) throw tooLarge(ARCHIVE_LIMIT);
    return unzipGame(new Uint8Array(await file.arrayBuffer()));
  }
  return [{ name: file.name, bytes: file.size > GAME_FILE_LIMIT ? null : new Uint8Array(await file.arrayBuffer()) }];
}

// The game among `records` ({name, bytes}, one at least a .DAT file), the
// user's choice where there are several; null when the user chose none.
async function gameAmong(records) {
  const files = records.filter((f, i) => !records.slice(0, i).some((g) => sameName(g.name, f.name)));
  const bases = files
    .map((f) => f.name)
    .filter((n) => /\.dat$/i.test(n))
    .map((n) => n.slice(0, -4))
    .sort();
  const base = bases.length === 1 ? bases[0] : await chooseGame(bases);
  if (!base) return null;
  // The game's own files: those named as it is, and the order form.
  return described(
    base,
    files.filter((f) => sameName(f.name.replace(/\.[^.]*$/, ''), base) || sameName(f.name, ORDER_FORM)),
  );
}

const described = (base, files) => ({
  base,
  files,
  title: titleLine(files),
  size: files.reduce((n, f) => n + (f.bytes ? f.bytes.length : 0), 0),
});

// --- A game by its address: its .DAT file, its other files fetched beside
// it by their names, or a .zip of them. Same-origin addresses, https and
// the local machine's http (for tests); the page's policy allows no other.
// Throws, with the reason in the player's words ---
export async function gameFromAddress(text) {
  const url = gameAddress(text);
  const name = decodeURIComponent(url.pathname.split('/').pop());
  let game;
  if (/\.dat$/i.test(name)) game = await gameBeside(url, name);
  else if (!/\.zip$/i.test(name)) throw new Error('it is not a game: the address names its .DAT file or a .zip');
  else {
    const files = await unzipGame(await fetchRequired(url, ARCHIVE_LIMIT));
    if (!files.some((f) => /\.dat$/i.test(f.name))) throw new Error('it is not a game: the archive holds no .DAT file');
    game = await gameAmong(files);
  }
  return game && { ...game, address: url.href };
}

export function gameAddress(text) {
  let url;
  try {
    url = new URL(text, location.href);
  } catch (e) {
    throw new Error('it is not an address', { cause: e });
  }
  const local = url.protocol === 'http:' && ['localhost', '127.0.0.1'].includes(url.hostname);
  if (url.origin !== location.origin && url.protocol !== 'https:' && !local)
    throw new Error('it is not https: games are fetched over https or from this site');
  return url;
}

// A file's bytes, or null when there are more than `limit`; throws when the
// file cannot be had.
async function fetchCapped(url, limit) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new Error('it could not be reached, or its server does not let other sites read it (CORS)', { cause: e });
  }
  if (!response.ok) throw new Error(`its server answered ${response.status} ${response.statusText}`.trim());
  if (Number(response.headers.get('content-length')) > limit) return null;
  try {
    return await readCapped(response.body, limit);
  } catch (e) {
    throw new Error('it was cut short on the way', { cause: e });
  }
}

async function fetchRequired(url, limit) {
  const bytes = await fetchCapped(url, limit);
  if (!bytes) throw tooLarge(limit);
  return bytes;
}

// The game whose .DAT file, `name`, is at `url`, with its other files
// beside it where the server has them: named in capitals, as the game
// files are, then in small letters (the other way round when the .DAT
// file's name is in small letters).
async function gameBeside(url, name) {
  const base = name.slice(0, -4);
  const dat = { name, bytes: await fetchRequired(url, GAME_FILE_LIMIT) };
  const small = name === name.toLowerCase();
  const names = [...DIGEST_ORDER.slice(1).map((x) => `${base}.${x}`), ORDER_FORM].map((n) =>
    small ? [n.toLowerCase(), n.toUpperCase()] : [n, n.toUpperCase(), n.toLowerCase()],
  );
  const others = await Promise.all(names.map((tried) => fetchBeside(url, tried)));
  return described(base, [dat, ...others.filter(Boolean)]);
}

// The first of `names` that the server has beside `url`; null when it has
// none of them. One larger than any game file is not read (the program
// says so if the game needs it).
async function fetchBeside(url, names) {
  for (const name of new Set(names)) {
    try {
      return { name, bytes: await fetchCapped(new URL(encodeURIComponent(name), url), GAME_FILE_LIMIT) };
    } catch (e) {
      // not there by this name
    }
  }
  return null;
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
  $('game-choices').replaceChildren(
    ...bases.map((base) => {
      const button = document.createElement('button');
      button.value = base;
      button.textContent = base;
      return button;
    }),
  );
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}

// A yes or no question in the page; true for yes.
export function ask(question) {
  const dialog = $('ask');
  $('ask-text').textContent = question;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'yes'), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}
