import { gameDigest } from './digest.js';
import { $, sameName, say } from './page.js';
import { GAME_FILE_LIMIT } from './store.js';

// --- Games: the demo from the page's folder, a game from the files the
// player chose, and the page's questions ---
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

// A game from files the user chose: a .DAT file names it. Where there are
// several, the user picks one. Files larger than any game file are not
// read (the program says so if the game needs them).
export async function gameFromFiles(fileList) {
  const files = [];
  for (const file of fileList) {
    if (files.some((f) => sameName(f.name, file.name))) continue;
    const bytes = file.size > GAME_FILE_LIMIT ? null : new Uint8Array(await file.arrayBuffer());
    files.push({ name: file.name, bytes });
  }
  const bases = files
    .map((f) => f.name)
    .filter((n) => /\.dat$/i.test(n))
    .map((n) => n.slice(0, -4))
    .sort();
  if (bases.length === 0) {
    say('No game among those files: a game has a .DAT file.');
    return null;
  }
  const base = bases.length === 1 ? bases[0] : await chooseGame(bases);
  if (!base) return null;
  // The game's own files: those named as it is, and the order form.
  const own = files.filter((f) => sameName(f.name.replace(/\.[^.]*$/, ''), base) || sameName(f.name, 'ORDERFRM.QEX'));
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
