// The YARNE page: draws the program's screen, sends it the keys, keeps the
// saved games in IndexedDB, and loads games from the user's disk. This
// module wires the page's bar, keys and views to the game being played;
// the others are its parts (the store, the screen, the reading view, the
// keys, the settings, the speaker, one run of the program, the games'
// files). The modules import each other by name only, with no cycle, and
// no two of them declare the same name, so that they can be joined into
// one script in the order they import each other.
import { BarMenu, followViewport } from './bar_menu.js';
import { gameDigest } from './digest.js';
import { ask, gameAddress, gameFromAddress, gameFromFiles, loadDemo } from './games.js';
import { charCode, isUndoKey, keyCode, LineHistory, namedKeys, UNDO_KEY } from './keys.js';
import { $, download, linkedGame, sameName, say, timings } from './page.js';
import { loadPublished, published } from './published.js';
import { Reader } from './reader.js';
import { Screen } from './screen.js';
import { compileProgram, KEY_LIMIT, Session, transcript } from './session.js';
import { Settings } from './settings.js';
import { Speaker } from './speaker.js';
import { SAVE_LIMIT, Store } from './store.js';
import { startTextSettings } from './text_settings.js';

// --- The game being played ---
let session = null;
let started = false; // whether a game has been started
const earlyKeys = []; // typed before the first game started

// Plays a game: {base, files, key (its digest), entry (its shelf entry's
// value: '' for the demo)}; `note` is said in place of what is played.
async function startGame(game, note) {
  if (session) session.stop();
  started = true;
  Screen.shown.fill(255);
  Reader.clear();
  document.body.dataset.state = 'loading';
  document.title = published ? published.title : `YARNE - ${game.base}`;
  $('game-name').textContent = published ? published.title : game.base;
  if (!published) Settings.set('game', game.entry); // opened again on the next visit
  session = new Session(game, { restart: startGame, savesChanged: refreshSaves });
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

async function openFiles(input) {
  const game = await gameFromFiles(input.files);
  input.value = '';
  await playOpened(game);
}

// Files dropped anywhere on the page open as the chosen ones do.
async function dropFiles(event) {
  const files = [...(event.dataTransfer?.files || [])];
  if (files.length === 0) return;
  event.preventDefault();
  await playOpened(await gameFromFiles(files));
  focusGame();
}

// A game opened from files or by its address: kept on the shelf by its
// digest (with the address it came from) and played.
async function playOpened(game) {
  if (!game) return;
  const key = await gameDigest(game.base, game.files);
  const address = game.address || shelved.find((g) => g.key === key)?.address;
  let note = '';
  const entry = { key, base: game.base, title: game.title, size: game.size, files: game.files, address };
  if (!(await Store.shelve(entry)))
    note = `Playing ${game.base}, which could not be kept on the shelf: ${Store.trouble}`;
  else if (!(await Store.adoptOld(demoGame)))
    // saves of its name from before the shelf had it
    note = `Playing ${game.base}; saved games of its name kept by an earlier version could not be moved to it: ${Store.trouble}`;
  await refreshShelf(key);
  await startGame({ ...game, key, entry: key }, note);
}

// The game of the page's address (?game=), fetched at every visit: known
// by its digest, it is the game on the shelf, with its saves, while its
// files are the same, and a new game when they changed. When it cannot be
// fetched, the copy kept from the same address plays, if there is one.
async function playLinked(address) {
  say(`Fetching ${address}`);
  let game;
  try {
    game = await gameFromAddress(address);
  } catch (e) {
    const why = `Could not open the game at ${address}: ${e.message}.`;
    const kept = shelved.find((g) => g.address && g.address === addressOf(address));
    if (kept) return startGame({ ...kept, entry: kept.key }, `${why} Playing the copy kept in this browser.`);
    return noGame(why);
  }
  return game ? playOpened(game) : noGame('No game chosen: choose one to play.');
}

// No game plays, and the page says why.
function noGame(why) {
  started = true;
  stopGame();
  say(why);
}

function addressOf(text) {
  try {
    return gameAddress(text).href;
  } catch (e) {
    return null;
  }
}

// --- The shelf: the demo and the games opened from files before ---
let demoGame = null;
let shelved = [];

const shelfLabel = (g) =>
  `${g.base}${g.title ? ` - ${g.title}` : ''} (${Math.ceil((g.size || 0) / 1024)} KB)${g.address ? `, from ${new URL(g.address).host}` : ''}`;

function shelfOption(g) {
  const option = new Option(shelfLabel(g), g.key);
  if (g.address) option.title = g.address;
  return option;
}

async function refreshShelf(chosen = $('shelf').value) {
  shelved = (await Store.shelf()).sort(
    (a, b) => a.base.toUpperCase().localeCompare(b.base.toUpperCase()) || a.key.localeCompare(b.key),
  );
  const demo = new Option(`${demoGame ? demoGame.base : 'LANTERN'} (the demo)`, '');
  $('shelf').replaceChildren(demo, ...shelved.map(shelfOption));
  $('shelf').value = shelved.some((g) => g.key === chosen) ? chosen : '';
  $('remove-game').disabled = $('shelf').value === '';
}

// The game played last, when it is still on the shelf; null for the demo.
function lastGame() {
  const entry = Settings.get('game');
  const game = entry && shelved.find((g) => g.key === entry);
  return game ? { base: game.base, files: game.files, key: game.key, entry } : null;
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
    return held.filter((lock) => lock.name === `${Store.name}.playing.${key}`).length > mine;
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
  $('game-name').textContent = '';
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
  say(
    (await Store.remove(session.key, name))
      ? `Saved game ${name} deleted`
      : `Could not delete ${name}: ${Store.trouble}`,
  );
  refreshSaves();
}

// An uploaded save replaces the one of the same name in any case, as the
// program sees them as one.
async function uploadSave(file) {
  if (!session) return `${file.name} not added: choose the game it belongs to first`;
  const name = uploadedSaveName(file.name);
  if (!name) {
    return (
      `${file.name} not added: RESTORE finds a saved game only by a name of 4 to 22 ` +
      'characters before ".$AV" (rename the file)'
    );
  }
  if (file.size > SAVE_LIMIT) return `${file.name} is not a saved game: it is larger than 1 MiB`;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const same = (await Store.names(session.key)).filter((n) => sameName(n, name));
  if (!(await Store.put(session.key, name, bytes, same))) return `Could not keep ${file.name}: ${Store.trouble}`;
  return name === file.name
    ? `Saved game ${name} added`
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
  if (event.target instanceof Element && event.target.closest('input, select, button, label, #bar')) return;
  if (isUndoKey(event)) {
    event.preventDefault();
    press(UNDO_KEY);
    return;
  }
  if (event.ctrlKey || event.metaKey || event.altKey) return; // the browser's own keys
  const code = keyCode(event);
  if (code === null) return;
  event.preventDefault();
  press(code);
}

// False when the key was not kept: too many wait already.
function press(code) {
  Reader.toEnd();
  if (session) return session.press(code);
  if (started || earlyKeys.length >= KEY_LIMIT) return started;
  earlyKeys.push(code);
  return true;
}

// --- The reading view's input: a line is typed when it is entered; with
// nothing typed, the keys that act at once (the cursor pad, the function
// keys, ?, - and +, Escape, Backspace) go to the game at once, and the undo
// key undoes; with text typed, Up and Down recall earlier lines and the undo
// key erases the text ---
const AT_ONCE = new Set(['?', '-', '+']);

// The reading view's lines, for Up and Down with text typed.
const commandHistory = new LineHistory();

// Up and Down with text typed: an earlier line in the input.
function recallLine(event) {
  const line = event.key === 'ArrowUp' ? commandHistory.older(event.target.value) : commandHistory.newer();
  if (line !== null) event.target.value = line;
}

function onCommandKey(event) {
  if (isUndoKey(event)) {
    // as on the terminal: with text typed it is erased, on an empty line undone
    event.preventDefault();
    if (event.target.value !== '') {
      event.target.value = '';
      commandHistory.stop();
      return;
    }
    press(UNDO_KEY);
    return;
  }
  const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
  if (plain && event.target.value !== '' && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
    event.preventDefault();
    recallLine(event);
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
  commandHistory.remember(input.value);
  typeText(`${input.value}\n`);
  input.value = '';
}

function showView(view) {
  const reading = view === 'reading';
  document.body.classList.toggle('reading', reading);
  $('view').setAttribute('aria-pressed', String(reading));
  if (!reading) Screen.fit();
  Reader.toEnd();
  focusGame();
}

function showTheme(theme) {
  document.body.dataset.theme = theme;
  $('theme').setAttribute('aria-pressed', String(theme === 'dark'));
}

function focusGame() {
  if (started && !session) {
    // stopped: a game is chosen next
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
// A smaller view (a phone's keyboard, a turn to landscape) keeps the end
// of the log in view.
followViewport(() => {
  Screen.fit();
  Reader.keepEndInView();
});
BarMenu.start();
startTextSettings(() => Reader.keepEndInView());
document.addEventListener('keydown', onKey);
for (const kind of ['keydown', 'pointerdown']) document.addEventListener(kind, () => Speaker.wake());
Speaker.setMuted(Speaker.muted);
document.addEventListener('paste', onPaste);
// Another tab may have changed the saves meanwhile: it says so when it
// does, and the list is read again when the tab is shown.
Store.listen((game) => {
  if (session && session.key === game) refreshSaves();
});
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) refreshSaves();
});
window.addEventListener('focus', () => refreshSaves());
// After using the bar, the keys go to the game again (and Enter does not
// press the button a second time).
const thenPlay = (action) => async (event) => {
  await action(event.target);
  focusGame();
};
$('mute').addEventListener(
  'click',
  thenPlay(() => Speaker.setMuted(!Speaker.muted)),
);
// The bar's buttons that choose files, so that they are reached by keys too.
for (const button of document.querySelectorAll('[data-opens]'))
  button.addEventListener('click', () => $(button.dataset.opens).click());
$('open-files').addEventListener('change', thenPlay(openFiles));
$('open-folder').addEventListener('change', thenPlay(openFiles));
if (!published) {
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', dropFiles);
}
$('upload-save').addEventListener('change', thenPlay(uploadSaves));
$('saves').addEventListener(
  'change',
  thenPlay(() => {}),
);
$('download-save').addEventListener('click', thenPlay(downloadSave));
$('delete-save').addEventListener('click', thenPlay(deleteSave));
$('shelf').addEventListener('change', () => {
  $('remove-game').disabled = $('shelf').value === '';
});
$('play-game').addEventListener('click', thenPlay(playShelved));
$('remove-game').addEventListener('click', thenPlay(removeShelved));
$('download-transcript').addEventListener('click', thenPlay(downloadTranscript));
$('undo').addEventListener(
  'click',
  thenPlay(() => press(UNDO_KEY)),
);
$('copy-screen').addEventListener('click', thenPlay(copyScreen));
$('command-form').addEventListener('submit', onCommand);
$('log').addEventListener('scroll', () => Reader.scrolled());
$('below').addEventListener('click', () => {
  Reader.toEnd();
  focusGame();
});
$('command').addEventListener('keydown', onCommandKey);
$('command').addEventListener('input', () => commandHistory.stop());
$('view').addEventListener('click', () => {
  showView(document.body.classList.contains('reading') ? 'grid' : 'reading');
  Settings.set('view', document.body.classList.contains('reading') ? 'reading' : 'grid');
});
$('theme').addEventListener(
  'click',
  thenPlay(() => {
    showTheme(document.body.dataset.theme === 'dark' ? 'light' : 'dark');
    Settings.set('theme', document.body.dataset.theme);
  }),
);
showTheme(Settings.get('theme') || (matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light'));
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
  autosave: () => ({
    owned: Boolean(session && session.ownsAutosave()),
    asked: Boolean(session && session.claimAsked),
  }),
};

compileProgram().catch(() => {}); // said when the game cannot start
// The store made ready before the first game: the records of an earlier
// version adopted, and what was left half made removed.
async function readyStore(demo) {
  const adopted = await Store.adoptOld(demo);
  await Store.removeTemporary();
  await refreshShelf(Settings.get('game') || '');
  return adopted ? '' : `Saved games kept by an earlier version could not be moved: ${Store.trouble}`;
}
// A published page plays its one game, with no shelf.
async function playPublished() {
  let game;
  try {
    game = await loadPublished();
  } catch (e) {
    say(location.protocol === 'file:' ? 'The page must be served: see above.' : `Could not load the game: ${e}`);
    return;
  }
  await Store.removeTemporary();
  await startGame(game, `Playing ${published.title}`);
}
if (published) playPublished();
else
  loadDemo().then(
    async (demo) => {
      demoGame = demo;
      const note = await readyStore(demo);
      return linkedGame ? playLinked(linkedGame) : startGame(lastGame() || demo, note);
    },
    async (e) => {
      say(location.protocol === 'file:' ? 'The page must be served: see above.' : `Could not load the demo game: ${e}`);
      await readyStore(null);
      const last = lastGame();
      if (linkedGame) await playLinked(linkedGame);
      else if (last) await startGame(last);
    },
  );
// Served, the site's page keeps its files for when the network is gone (a
// published game's page does not: it plays from a game site or from disk).
// The worker is registered once the page is idle (the game started and
// waiting), so that its fetches of the page's files do not slow the start.
function keepOffline() {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('the page is not kept for offline use:', e));
}
function keepOfflineWhenIdle() {
  if (window.requestIdleCallback) requestIdleCallback(keepOffline, { timeout: 5000 });
  else keepOffline();
}
if (!published && /^https?:$/.test(location.protocol) && navigator.serviceWorker) {
  if (document.readyState === 'complete') keepOfflineWhenIdle();
  else window.addEventListener('load', keepOfflineWhenIdle);
}
