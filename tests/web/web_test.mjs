#!/usr/bin/env node
// YARNE's page in the installed headless Chromium, driven through the
// DevTools protocol (puppeteer-core; no browser is downloaded). Each scenario
// starts a static file server on 127.0.0.1 for the built page and a fresh
// browser profile, plays through the page's own keyboard and file inputs,
// and reads the screen from the page's cells.
//
//   web_test.mjs SCENARIO --site DIR --yarne PATH --game-dir DIR --second-game DIR
//                --tune-game DIR [--chromium PATH]
//
// Scenarios: play, keys, second-game, save-to-terminal, save-from-terminal,
// transcript, no-storage; the faults found from outside: upload-limits,
// game-faults, store-holds-anything, old-store, two-tabs, temporary-save, csp,
// from-disk, joined-modules, box-lines; the autosave: autosave, autosave-refused, autosave-set-aside,
// autosave-two-tabs; shelf, shelf-owners, demo-updated, shelf-full,
// paste-limit, resume-enter, digest, tune; the reading view: reading-view,
// reading-recall, switch-views, keyboard-only; a game published by yarne-build: published-folder,
// published-iframe, published-single, published-zip, published-one-origin; a screen reader:
// screen-reader-tree, screen-reader-responses, screen-reader-focus, contrast;
// games by address: game-address, game-address-refused, drop-files; a phone:
// phone-end-in-view, phone-new-text-below, phone-bar, phone-title, phone-settings;
// offline and across reloads: offline, new-version, last-game, scrollback, saves-other-tab.
// Exit status 0 passed, 1 failed, 77 skipped (no puppeteer-core or Chromium,
// or, after the rest of a scenario passed, what this build cannot show).
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import zlib from 'node:zlib';

const SKIP = 77;
const PROMPT = 'What Now? ';
// The demo game's title file sets the status line to blue on light grey.
const BLUE = 'rgb(0, 0, 170)';
const LIGHT_GREY = 'rgb(170, 170, 170)';
const SEED = '1';

// --- Arguments ---
function parseArgs(argv) {
  const args = { scenario: argv[0] };
  for (let i = 1; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  args.chromium ||= '/usr/bin/chromium';
  for (const name of ['site', 'yarne', 'yarne-build', 'game-dir', 'second-game', 'tune-game'])
    if (args[name]) args[name] = path.resolve(args[name]);
  return args;
}
const args = parseArgs(process.argv.slice(2));

let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch (e) {
  console.log(
    `skipped: puppeteer-core is not installed (npm ci in ${path.dirname(new URL(import.meta.url).pathname)})`,
  );
  process.exit(SKIP);
}
if (!fs.existsSync(args.chromium)) {
  console.log(`skipped: no Chromium at ${args.chromium}`);
  process.exit(SKIP);
}

// --- A static file server for the page ---
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function serve(root, headers = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, headers).end();
        return;
      }
      response.writeHead(200, {
        'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-store',
        ...headers,
      });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- Reading the screen ---
// The page's 25 rows: their text, and each cell's shown colours.
async function readScreen(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#screen .row')];
    return rows.map((row) => {
      const cells = [];
      for (const span of row.querySelectorAll('span')) {
        const style = getComputedStyle(span);
        for (const ch of span.textContent) cells.push({ ch, fg: style.color, bg: style.backgroundColor });
      }
      return { text: cells.map((c) => c.ch).join(''), cells };
    });
  });
}

const screenText = (screen) => screen.map((r) => r.text.trimEnd()).join('\n');
const dump = (screen) => screen.map((r, i) => `${String(i + 1).padStart(2)}|${r.text}`).join('\n');

class Failure extends Error {}
// What a scenario cannot check with this build, after the rest passed.
class Skip extends Error {}

function check(condition, message, screen) {
  if (!condition) throw new Failure(message + (screen ? `\nscreen:\n${dump(screen)}` : ''));
}

async function waitFor(page, predicate, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let screen;
  while (Date.now() < end) {
    screen = await readScreen(page);
    if (predicate(screen)) return screen;
    await new Promise((r) => setTimeout(r, 40));
  }
  throw new Failure(`timed out waiting for ${what}\nscreen:\n${dump(screen)}`);
}

// Text on the screen; blanks at the ends of rows count.
const waitForText = (page, text, timeout) =>
  waitFor(
    page,
    (s) =>
      s
        .map((r) => r.text)
        .join('\n')
        .includes(text),
    JSON.stringify(text),
    timeout,
  );

// The status line as the terminal shows it: the room from column 2, SCORE:
// at 51 with the score at 58, MOVE: at 66 with the moves at 72.
function expectedStatus(room, score, moves) {
  const row = Array.from(' '.repeat(80));
  const put = (column, text) => row.splice(column - 1, text.length, ...text);
  put(2, room);
  put(51, 'SCORE:');
  put(58, String(score));
  put(66, 'MOVE:');
  put(72, String(moves));
  return row.join('');
}

// The last row with text is the prompt, waiting.
function lastTextRow(screen) {
  const rows = screen.map((r) => r.text.trimEnd()).filter((t) => t.trim() !== '');
  return rows.length ? rows[rows.length - 1] : '';
}

async function atPrompt(page, room, score, moves, timeout) {
  const status = expectedStatus(room, score, moves);
  return waitFor(
    page,
    (s) => s[0].text === status && lastTextRow(s) === PROMPT.trimEnd(),
    `the prompt with ${room}, score ${score}, moves ${moves}`,
    timeout,
  );
}

function checkStatusColours(screen, fg = BLUE, bg = LIGHT_GREY) {
  const bad = screen[0].cells.map((c, i) => (c.fg === fg && c.bg === bg ? 0 : i + 1)).filter((i) => i);
  check(screen[0].cells.length === 80, 'the status line is not 80 cells', screen);
  check(bad.length === 0, `status columns ${bad.slice(0, 10)} are not ${fg} on ${bg}`, screen);
}

// The cursor shows after the prompt on its row, over the cell it is in.
async function checkCursor(page, screen) {
  const row = screen.findLastIndex((r) => r.text.trimEnd() === PROMPT.trimEnd());
  const where = await page.evaluate(() => {
    const cursor = document.getElementById('cursor').getBoundingClientRect();
    const rows = [...document.querySelectorAll('#screen .row')].map((r) => r.getBoundingClientRect());
    const screen = document.getElementById('screen').getBoundingClientRect();
    return {
      hidden: document.getElementById('cursor').hidden,
      x: cursor.left - screen.left,
      y: cursor.top,
      width: cursor.width,
      rowTop: rows.map((r) => r.top),
      rowBottom: rows.map((r) => r.bottom),
      cell: screen.width / 80,
    };
  });
  check(!where.hidden, 'the cursor is hidden at the prompt');
  const column = Math.round(where.x / where.cell) + 1;
  check(column === PROMPT.length + 1, `the cursor is in column ${column}`);
  check(
    where.y >= where.rowTop[row] - 1 && where.y < where.rowBottom[row],
    `the cursor is not on row ${row + 1}: ${JSON.stringify(where)}`,
  );
}

// The whole screen fits the window, small or large, and grows with it.
async function checkScaling(page) {
  const sizes = [];
  for (const [width, height] of [
    [640, 420],
    [1600, 1000],
    [1024, 700],
  ]) {
    await page.setViewport({ width, height });
    await page.waitForFunction((w) => window.innerWidth === w, {}, width);
    await new Promise((r) => setTimeout(r, 100));
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      const last = [...document.querySelectorAll('#screen .row')].pop().getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: last.bottom, width: r.width };
    });
    check(
      box.left >= 0 && box.right <= width && box.top >= 0 && box.bottom <= height + 0.5,
      `the screen does not fit ${width} x ${height}: ${JSON.stringify(box)}`,
    );
    check(box.width > width * 0.6, `the screen is only ${box.width} wide in ${width}`);
    sizes.push(box.width);
  }
  check(sizes[1] > sizes[0], `the screen did not grow with the window: ${sizes}`);
}

// --- The browser ---
async function launch(downloads) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yarne-chromium-'));
  const flags = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: args.chromium,
    headless: false,
    args: flags,
    ignoreDefaultArgs: ['--enable-automation'],
  });
  browser.profile = profile;
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: 1024, height: 700 });
  page.on('pageerror', (e) => console.log(`page error: ${e}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') console.log(`page ${m.type()}: ${m.text()}`);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return { browser, page };
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

const RESUME = 'Resume it (Y), or start afresh (N)? ';

// Loads the page on the demo game and answers the introduction; a game
// kept from before is not resumed.
async function openDemo(page, url) {
  await page.goto(url);
  const first = await waitFor(
    page,
    (s) => /-- Hit <RETURN> to continue --|Resume it \(Y\)/.test(screenText(s)),
    'the title or the question to resume',
  );
  if (screenText(first).includes(RESUME.trim())) {
    await typeLine(page, 'n');
    await waitForText(page, '-- Hit <RETURN> to continue --');
  }
  await page.keyboard.press('Enter');
  await waitForText(page, 'Would you like to read the instructions ?');
  await typeLine(page, 'n');
  return atPrompt(page, 'Gatehouse', 0, 0);
}

async function waitForDownload(dir, name, timeout = 10000) {
  const file = path.join(dir, name);
  const end = Date.now() + timeout;
  let last = -1;
  while (Date.now() < end) {
    if (fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`)) {
      const size = fs.statSync(file).size;
      if (size > 0 && size === last) return fs.readFileSync(file);
      last = size;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Failure(`no download ${name} in ${dir}: ${fs.readdirSync(dir)}`);
}

// A game's digest, the key the page keeps its saves and its shelf by: SHA-256
// over each of its files in this order that it has, as the extension, a
// blank, the length and a line feed, then the bytes.
function gameDigest(dir, base) {
  const hash = crypto.createHash('sha256');
  for (const extension of ['DAT', 'TTL', 'INS', 'DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$']) {
    const name = fs.readdirSync(dir).find((f) => f.toUpperCase() === `${base}.${extension}`.toUpperCase());
    if (!name) continue;
    const bytes = fs.readFileSync(path.join(dir, name));
    hash.update(`${extension} ${bytes.length}\n`);
    hash.update(bytes);
  }
  return hash.digest('hex');
}
const demoKey = () => gameDigest(args['game-dir'], 'LANTERN');

// --- The terminal program ---
// The plain-stream yarne on a copy of the demo game in `dir`.
function terminalYarne(dir, input) {
  const gameFiles = fs.readdirSync(args['game-dir']).filter((f) => !/\.\$av$/i.test(f));
  for (const f of gameFiles)
    if (!fs.existsSync(path.join(dir, f))) fs.copyFileSync(path.join(args['game-dir'], f), path.join(dir, f));
  const run = spawnSync(args.yarne, ['LANTERN'], {
    cwd: dir,
    input,
    env: { ...process.env, YARNE_SEED: SEED, YARNE_PRINTER: path.join(dir, 'YARNE.PRN') },
  });
  check(run.status === 0, `yarne ended with ${run.status}: ${run.error || run.stderr}`);
  return run.stdout.toString('utf8');
}

// The walk from the start to the stable with the hound fed: 5 points.
const TO_THE_HOUND = ['E', 'W', 'N', 'E', 'GET BREAD', 'W', 'S', 'E', 'FEED HOUND'];

// --- The page's store and bar ---
const message = (page) => page.$eval('#message', (m) => m.textContent);
const waitForMessage = (page, text) =>
  page
    .waitForFunction((t) => document.getElementById('message').textContent.includes(t), { timeout: 10000 }, text)
    .catch(async () => {
      throw new Failure(`the page never said ${JSON.stringify(text)}; it says ${JSON.stringify(await message(page))}`);
    });
const listedSaves = (page) => page.$$eval('#saves option', (o) => o.map((x) => x.value));

// What the page's store `store` holds: the record of `key`, or with no key
// every record, as [game, name, bytes]; the bytes given as `form` says:
// 'size' (their number), 'list' (their values, comma-joined) or 'text'
// (Latin-1). A key with no record gives null.
function readStore(page, store, key, form) {
  return page.evaluate(
    (store, key, form) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('yarne');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const kept = open.result.transaction(store).objectStore(store);
          const request = key === null ? kept.getAll() : kept.get(key);
          const bytes = (b) =>
            form === 'size' ? b.length : form === 'list' ? Array.from(b).join() : new TextDecoder('latin1').decode(b);
          const record = (r) => [r.game, r.name, bytes(r.bytes)];
          request.onsuccess = () => {
            const found = request.result;
            resolve(key === null ? found.map(record) : found ? record(found) : null);
            open.result.close();
          };
        };
      }),
    store,
    key,
    form,
  );
}

// Every record of the page's saves store, and of its autosaves store, as
// [game, name, size].
const storedSaves = (page) => readStore(page, 'saves', null, 'size');
const storedAutosaves = (page) => readStore(page, 'autosaves', null, 'size');

// The bytes of a game's autosave in the page's store, as one string; null
// when there is none.
const autosaveRecord = async (page, game) => {
  const record = await readStore(page, 'autosaves', [game, 'LANTERN.AUTOSAVE'], 'list');
  return record && record[2];
};

// Puts records into the saves store as some page might have left them.
function storeRecords(page, records) {
  return page.evaluate(
    (records) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('yarne');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('saves', 'readwrite');
          for (const r of records)
            tx.objectStore('saves').put({
              game: r.game,
              name: r.name,
              bytes: new Uint8Array(r.size).fill(r.fill ?? 65),
            });
          tx.oncomplete = () => {
            open.result.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
    records,
  );
}

// Answers the page's own yes or no question.
async function answerPage(page, question, yes) {
  await page.waitForSelector('#ask[open]');
  const asked = await page.$eval('#ask-text', (p) => p.textContent);
  check(asked === question, `the page asked ${JSON.stringify(asked)}`);
  await page.click(`#ask button[value="${yes ? 'yes' : ''}"]`);
}

// A copy of a game's files in `dir`, each as `rename` names it.
function copyGame(from, dir, rename = (f) => f) {
  fs.mkdirSync(dir, { recursive: true });
  return fs
    .readdirSync(from)
    .filter((f) => !/\.\$av$/i.test(f))
    .map((f) => {
      const copy = path.join(dir, rename(f));
      fs.copyFileSync(path.join(from, f), copy);
      return copy;
    });
}

// A save the terminal program made in the courtyard (SAVE the third move).
function terminalSave(work) {
  const dir = path.join(work, 'terminal');
  fs.mkdirSync(dir, { recursive: true });
  terminalYarne(dir, '\nn\nGET LAMP\nNORTH\nSAVE\nyard\n');
  return fs.readFileSync(path.join(dir, 'YARD.$AV'));
}

// --- The page's stores from before ---
const COMPAT = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'compat', 'web');

// Puts a store as a page of its version left it (tests/compat/web) in place
// of the page's store.
async function loadStore(page, url, store) {
  await page.goto(new URL('style.css', url).href); // the page's origin, without the page
  await page.evaluate(
    (store) =>
      new Promise((resolve, reject) => {
        const bytes = (v) => {
          if (v && typeof v === 'object' && typeof v.base64 === 'string')
            return Uint8Array.from(atob(v.base64), (c) => c.charCodeAt(0));
          if (Array.isArray(v)) return v.map(bytes);
          if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, bytes(x)]));
          return v;
        };
        const gone = indexedDB.deleteDatabase('yarne');
        gone.onerror = () => reject(gone.error);
        gone.onsuccess = () => {
          const open = indexedDB.open('yarne', store.version);
          open.onupgradeneeded = () => {
            for (const [name, keyPath] of Object.entries(store.stores))
              open.result.createObjectStore(name, { keyPath });
          };
          open.onerror = () => reject(open.error);
          open.onsuccess = () => {
            const names = Object.keys(store.records);
            const tx = open.result.transaction(names, 'readwrite');
            for (const name of names) for (const r of store.records[name]) tx.objectStore(name).put(bytes(r));
            tx.oncomplete = () => {
              open.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
        };
      }),
    store,
  );
}

// The shelf's value for a game opened from files, by its base name; '' for
// none.
const shelfValue = (page, base) =>
  page.$$eval(
    '#shelf option',
    (options, base) => options.find((o) => o.value !== '' && o.textContent.startsWith(`${base} `))?.value || '',
    base,
  );

// Starts a game: the demo, or one on the shelf by its base name, or (not on
// the shelf) the second game from its files. `asked`: true waits for the
// question to resume and leaves it unanswered; false waits for the start,
// and the question must not come; null takes either.
async function playEntry(page, work, entry, asked) {
  const start = entry === 'postern' ? 'Through the postern.' : '-- Hit <RETURN> to continue --';
  const value = entry === 'demo' ? '' : await shelfValue(page, entry);
  if (entry === 'postern' && !value) {
    await (
      await page.$('#open-files')
    ).uploadFile(...copyGame(args['second-game'], path.join(work, 'postern'), (f) => f.toLowerCase()));
  } else {
    check(entry === 'demo' || value, `${entry} is not on the shelf`);
    await page.select('#shelf', value);
    await page.click('#play-game');
  }
  const screen = await waitFor(
    page,
    (s) => (asked !== false && screenText(s).includes(RESUME.trim())) || (!asked && screenText(s).includes(start)),
    `the start of ${entry}`,
  );
  check(asked !== false || !screenText(screen).includes(RESUME.trim()), `${entry} offers a game to resume`, screen);
  check(asked !== true || screenText(screen).includes(RESUME.trim()), `${entry} offers no game to resume`, screen);
}

// Waits for a game's start: with `asked`, the question to resume; without,
// its title, and the question must not come.
async function playEntryStart(page, asked) {
  const screen = await waitFor(
    page,
    (s) => /-- Hit <RETURN> to continue --|Resume it \(Y\)/.test(screenText(s)),
    'the start of the game',
  );
  check(
    screenText(screen).includes(RESUME.trim()) === asked,
    asked ? 'no game is offered to resume' : 'a game is offered to resume',
    screen,
  );
}

// From the question to resume (answered N) or the title to the first prompt.
async function atStart(page, entry) {
  if (screenText(await readScreen(page)).includes(RESUME.trim())) await typeLine(page, 'n');
  if (entry === 'postern') {
    await waitForText(page, 'Through the postern.');
    await page.keyboard.press('Enter');
    return atPrompt(page, 'Back Lane', 0, 0);
  }
  await waitForText(page, '-- Hit <RETURN> to continue --');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Would you like to read the instructions ?');
  await typeLine(page, 'n');
  return atPrompt(page, 'Gatehouse', 0, 0);
}

// A game removed while it was played has stopped: nothing on the screen or
// in the log, no key reaches it, and the shelf has the focus.
async function checkStopped(page) {
  check((await page.evaluate(() => document.body.dataset.state)) === 'stopped', 'the page has not stopped the game');
  check((await page.evaluate(() => document.activeElement.id)) === 'shelf', 'the shelf does not have the focus');
  await page.focus('#screen');
  await typeLine(page, 'LOOK');
  await new Promise((r) => setTimeout(r, 300));
  const screen = await readScreen(page);
  check(screenText(screen).trim() === '' && (await logText(page)).trim() === '', 'the removed game goes on', screen);
  check((await listedSaves(page)).length === 0, `saves listed: ${await listedSaves(page)}`);
}

// --- The reading view ---
// The log's text of this visit (the lines shown again from the visit before
// are marked "earlier").
const logText = (page) =>
  page.$eval('#log', (l) => [...l.querySelectorAll('.line:not(.earlier)')].map((x) => x.textContent).join('\n'));
const statusText = (page) => page.$eval('#reader-status', (s) => s.textContent);

async function waitForLog(page, text) {
  await page
    .waitForFunction(
      (t) =>
        [...document.querySelectorAll('#log .line:not(.earlier)')]
          .map((x) => x.textContent)
          .join('\n')
          .includes(t),
      { timeout: 15000 },
      text,
    )
    .catch(async () => {
      throw new Failure(`timed out waiting for ${JSON.stringify(text)} in the log:\n${await logText(page)}`);
    });
}

// Waits for `text` as a game starts, on the screen or in the reading
// view's log; a game kept from before is not resumed.
async function startAfresh(page, text, where = 'screen') {
  const shown = (t) =>
    page.evaluate(
      (id, t) => {
        const box = document.getElementById(id);
        const lines = id === 'log' ? [...box.querySelectorAll('.line:not(.earlier)')] : [box];
        return lines
          .map((x) => x.textContent)
          .join('\n')
          .includes(t);
      },
      where,
      t,
    );
  const end = Date.now() + 15000;
  while (Date.now() < end && !(await shown(text)) && !(await shown(RESUME.trim())))
    await new Promise((r) => setTimeout(r, 40));
  if (!(await shown(text)) && (await shown(RESUME.trim()))) await typeLine(page, 'n');
  return where === 'log' ? waitForLog(page, text) : waitForText(page, text);
}

// The reading view waiting at the prompt with this status.
async function readerAtPrompt(page, room, score, moves) {
  const status = `${room} \u2014 Score: ${score} \u2014 Moves: ${moves}`;
  await page
    .waitForFunction(
      (status) => {
        const lines = [...document.querySelectorAll('#log .line')].map((l) => l.textContent.trim()).filter((l) => l);
        return document.getElementById('reader-status').textContent === status && lines.at(-1) === 'What Now?';
      },
      { timeout: 15000 },
      status,
    )
    .catch(async () => {
      throw new Failure(
        `timed out waiting for the prompt with ${status}; the status is ${await statusText(
          page,
        )}, the log:\n${await logText(page)}`,
      );
    });
}

// The live regions in the accessibility tree, with the text they hold.
async function liveRegions(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const text = (n) =>
    n.role?.value === 'StaticText'
      ? n.name.value
      : (n.childIds || [])
          .map((id) => byId.get(id))
          .filter(Boolean)
          .map(text)
          .filter((t) => t)
          .join('\n');
  return nodes
    .filter((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value !== 'off'))
    .map((n) => ({ role: n.role?.value, text: text(n) }));
}

// Every text put into the reading view's live region from now on.
const recordAnnouncements = (page) =>
  page.evaluate(() => {
    window.announced = [];
    new MutationObserver(() => {
      const text = [...document.getElementById('announce').children].map((p) => p.textContent).join('\n');
      if (text) window.announced.push(text);
    }).observe(document.getElementById('announce'), { childList: true, subtree: true, characterData: true });
  });
const announcements = (page) => page.evaluate(() => window.announced);

// --- A screen reader ---
// Each change of the announcer from now on, as the paragraphs it then holds
// (an emptied announcer is a change too).
const recordHeard = (page) =>
  page.evaluate(() => {
    window.heard = [];
    if (window.hearing) window.hearing.disconnect();
    const announcer = document.getElementById('announce');
    window.hearing = new MutationObserver(() => window.heard.push([...announcer.children].map((p) => p.textContent)));
    window.hearing.observe(announcer, { childList: true, subtree: true, characterData: true });
  });
const heard = (page) => page.evaluate(() => window.heard);

async function checkHeard(page, expected, what) {
  const said = await heard(page);
  check(
    JSON.stringify(said) === JSON.stringify(expected),
    `${what}: read out ${JSON.stringify(said)}, not ${JSON.stringify(expected)}`,
  );
}

// The element's part of the accessibility tree, every node kept.
async function accessible(page, selector) {
  const root = await page.$(selector);
  return page.accessibility.snapshot({ root, interestingOnly: false });
}

// The relative luminance of a computed colour, and the contrast of two.
function luminance(colour) {
  const m = /^rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)$/.exec(colour);
  check(m && (m[4] === undefined || Number(m[4]) === 1), `not an opaque colour: ${colour}`);
  const [r, g, b] = m.slice(1, 4).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The focused element's focus ring and its colours, with the colour of the
// page behind it (its nearest opaque background outside it).
const focusColours = (page) =>
  page.evaluate(() => {
    const e = document.activeElement;
    const style = getComputedStyle(e);
    let behind = e.parentElement;
    while (behind && getComputedStyle(behind).backgroundColor.replace(/ /g, '') === 'rgba(0,0,0,0)')
      behind = behind.parentElement;
    return {
      id: e.id || e.textContent.trim(),
      ring: style.outlineStyle === 'none' ? null : style.outlineColor,
      border: style.borderTopColor,
      background: style.backgroundColor,
      text: style.color,
      page: behind ? getComputedStyle(behind).backgroundColor : 'rgb(255, 255, 255)',
    };
  });

// The reading view in `theme`, chosen with its button.
async function chooseTheme(page, theme) {
  if ((await page.evaluate(() => document.body.dataset.theme)) !== theme) await page.click('#theme');
  check((await page.evaluate(() => document.body.dataset.theme)) === theme, `the theme is not ${theme}`);
}

// --- A phone ---
const PHONE = { width: 360, height: 640, hasTouch: true, isMobile: true };
// A desktop's size, with touch as the phone's (a change reloads the page).
const WIDE_TOUCH = { ...PHONE, width: 1280, height: 800 };

// The demo in the reading view at its first prompt.
async function openReading(page, url) {
  await page.goto(url);
  await startAfresh(page, '-- Hit <RETURN> to continue --', 'log');
  await page.keyboard.press('Enter');
  await waitForLog(page, 'Would you like to read the instructions ?');
  await typeLine(page, 'n');
  await readerAtPrompt(page, 'Gatehouse', 0, 0);
}

// Run before the page: its visual viewport made smaller at will
// (shrinkVisualViewport(height), null for the real one), as a phone's
// keyboard makes it where the page itself keeps its size.
function shrinkableVisualViewport() {
  const real = window.visualViewport;
  const fake = new EventTarget();
  let height = null;
  for (const name of ['width', 'offsetLeft', 'offsetTop', 'pageLeft', 'pageTop', 'scale'])
    Object.defineProperty(fake, name, { get: () => (name === 'offsetTop' ? 0 : real[name]) });
  Object.defineProperty(fake, 'height', { get: () => height ?? real.height });
  real.addEventListener('resize', () => fake.dispatchEvent(new Event('resize')));
  Object.defineProperty(window, 'visualViewport', { get: () => fake, configurable: true });
  window.shrinkVisualViewport = (h) => {
    height = h;
    fake.dispatchEvent(new Event('resize'));
  };
}

// The log's last line and the input are in view, within `height` px of
// the top of the window, once the page has scrolled.
async function endInView(page, what, height) {
  const seen = () =>
    page.evaluate(() => {
      const log = document.getElementById('log').getBoundingClientRect();
      const lines = document.querySelectorAll('#log .line');
      const last = lines[lines.length - 1].getBoundingClientRect();
      const input = document.getElementById('command').getBoundingClientRect();
      const scroll = document.getElementById('log');
      return {
        logTop: log.top,
        logBottom: log.bottom,
        lastTop: last.top,
        lastBottom: last.bottom,
        input: input.bottom,
        scrolled: [scroll.scrollTop, scroll.clientHeight, scroll.scrollHeight],
      };
    });
  const fits = (s) =>
    s.lastTop >= s.logTop - 1 && s.lastBottom <= Math.min(s.logBottom, height) + 1 && s.input <= height + 1;
  const end = Date.now() + 3000;
  let s = await seen();
  while (!fits(s) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 50));
    s = await seen();
  }
  check(fits(s), `the newest text is out of view in ${what}: ${JSON.stringify(s)}`);
}

// The picture with `text` in one of its lines is whole: every line of it
// one line high, within the log's width, none cut.
async function checkWhole(page, text, what) {
  const lines = await page.evaluate((text) => {
    const line = [...document.querySelectorAll('#log .line')].findLast((l) => l.textContent.includes(text));
    const picture = line && line.closest('.picture');
    if (!picture) return null;
    const box = picture.getBoundingClientRect();
    const log = document.getElementById('log').getBoundingClientRect();
    return [...picture.querySelectorAll('.line')]
      .filter((l) => l.textContent.trim())
      .map((l) => {
        const range = document.createRange();
        range.selectNodeContents(l);
        const rects = [...range.getClientRects()].filter((r) => r.width > 0);
        const left = Math.min(...rects.map((r) => r.left));
        const right = Math.max(...rects.map((r) => r.right));
        const inked = l.textContent.trimStart().length;
        const start = document.createRange();
        start.setStart(l.firstChild.firstChild, l.textContent.length - inked);
        start.setEnd(l.firstChild.firstChild, l.textContent.length - inked + 1);
        return {
          text: l.textContent.trim(),
          tops: new Set(rects.map((r) => Math.round(r.top))).size,
          shownFrom: start.getBoundingClientRect().left,
          right,
          left,
          within: start.getBoundingClientRect().left >= box.left - 1 && right <= Math.min(box.right, log.right) + 1,
        };
      });
  }, text);
  check(lines, `${what} is not set out as a picture`);
  const broken = lines.filter((l) => l.tops !== 1 || !l.within);
  check(broken.length === 0, `${what} is not whole: ${JSON.stringify(broken)}`);
  check(
    lines.some((l) => l.text.includes(text)),
    `${what} lacks ${text}`,
  );
}

// --- Scenarios ---
// The page's modules joined into one classic script, as a page published as
// one file would have them: each module after those it imports, its imports
// dropped and its exports made plain declarations, all in one function's
// scope. Fails when a module imports or exports in another form (the join
// knows only `import { a, b } from './m.js'` and `export const|let|function|
// class`), when the imports make a cycle, or when two modules declare one
// name.
function joinModules(site, entry) {
  const done = new Map();
  const visiting = new Set();
  const visit = (name) => {
    if (done.has(name)) return;
    check(!visiting.has(name), `the page's modules import each other in a cycle through ${name}`);
    visiting.add(name);
    const text = fs.readFileSync(path.join(site, name), 'utf8');
    const body = text
      .replace(/^import \{[^}]*\} from '\.\/([\w-]+\.js)';\n/gm, (_, imported) => {
        visit(imported);
        return '';
      })
      .replace(/^export (?=(?:const|let|function|async function|class) )/gm, '');
    const other = /^(?:import|export)\b.*|\bimport\s*[.(].*/m.exec(body);
    check(!other, `${name} imports or exports in a form the join does not know: ${other && other[0]}`);
    visiting.delete(name);
    done.set(name, `// ${name}\n${body}`);
  };
  visit(entry);
  const script = `'use strict';\n(() => {\n${[...done.values()].join('\n')}})();\n`;
  try {
    new vm.Script(script, { filename: 'joined.js' });
  } catch (e) {
    throw new Failure(`the page's modules do not join into one script: ${e.message}`);
  }
  return { script, modules: [...done.keys()] };
}

// --- Games published by yarne-build ---
// Runs yarne-build to publish `game` (a built game or a source) as `how`
// (--web, --web-zip or --web-single) into `out`.
function publish(how, out, game) {
  const run = spawnSync(args['yarne-build'], [how, out, game], { encoding: 'utf8' });
  check(run.status === 0, `yarne-build ${how} ended with ${run.status}: ${run.error || run.stderr}`);
  return out;
}

const demoBuilt = () => path.join(args['game-dir'], 'LANTERN');

function builtDigest(game) {
  const run = spawnSync(args['yarne-build'], ['--digest', game], { encoding: 'utf8' });
  check(run.status === 0, `yarne-build --digest ended with ${run.status}: ${run.stderr}`);
  return run.stdout.trim();
}

// The bytes of a folder's files, all of them.
function folderSize(dir) {
  return fs
    .readdirSync(dir, { withFileTypes: true })
    .reduce(
      (n, e) => n + (e.isDirectory() ? folderSize(path.join(dir, e.name)) : fs.statSync(path.join(dir, e.name)).size),
      0,
    );
}

// No larger than the site plus the game's files.
function checkPublishedSize(size, what) {
  const limit = folderSize(args.site) + folderSize(args['game-dir']);
  check(size <= limit, `${what} is ${size} bytes, more than the site and the game's files (${limit})`);
}

// A published demo from its title to the first prompt; a game kept from
// before is resumed when `resume` says so (at that room and move).
async function publishedStart(keys, view, resume) {
  const first = await waitFor(
    view,
    (s) => /-- Hit <RETURN> to continue --|Resume it \(Y\)/.test(screenText(s)),
    'the title or the question to resume',
  );
  const asked = screenText(first).includes(RESUME.trim());
  check(asked === Boolean(resume), asked ? 'a game is offered to resume' : 'no game is offered to resume', first);
  if (resume) {
    await typeLine(keys, 'y');
    return atPrompt(view, ...resume);
  }
  await keys.keyboard.press('Enter');
  await waitForText(view, 'Would you like to read the instructions ?');
  await typeLine(keys, 'n');
  return atPrompt(view, 'Gatehouse', 0, 0);
}

// The first prompt, one move and a save; then the page again (`reopen`
// gives the view it plays in): the game kept after the last move is
// resumed, and the save restored.
async function playSaveRestore(keys, view, reopen) {
  await publishedStart(keys, view, null);
  await typeLine(keys, 'north');
  await atPrompt(view, 'Courtyard', 0, 1);
  await typeLine(keys, 'SAVE');
  await waitForText(view, 'Name to save under');
  await typeLine(keys, 'yard');
  await atPrompt(view, 'Courtyard', 0, 2);
  const again = await reopen();
  await publishedStart(keys, again, ['Courtyard', 0, 2]);
  await typeLine(keys, 'south');
  await atPrompt(again, 'Gatehouse', 0, 3);
  await typeLine(keys, 'RESTORE');
  const screen = await waitForText(again, 'Name saved under');
  check(screenText(screen).includes('Saved files on this disk: YARD'), 'the save is not listed', screen);
  await typeLine(keys, 'yard');
  await atPrompt(again, 'Courtyard', 0, 2);
  return again;
}

// What breaks the page's policy is kept, from before the page starts.
const watchPolicy = (page) =>
  page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
  });

async function checkPolicyKept(page) {
  const violations = await page.evaluate(() => window.violations);
  check(violations.length === 0, `the page breaks its own policy: ${violations}`);
}

// The page as published: the game's title, no shelf and no way to open
// another game, the saves in the game's own store, not the site's, and no
// service worker.
async function checkPublishedPage(view, digest) {
  const seen = await view.evaluate(async () => ({
    title: document.title,
    shown: ['#shelf', '#play-game', '[data-opens="open-files"]', '[data-opens="open-folder"]'].filter(
      (s) => document.querySelector(s).getClientRects().length > 0,
    ),
    notice: document.getElementById('notice').getClientRects().length > 0,
    stores: (await indexedDB.databases()).map((d) => d.name),
    workers: /^https?:$/.test(location.protocol) ? (await navigator.serviceWorker.getRegistrations()).length : 0,
  }));
  check(seen.title === 'L A N T E R N', `the page's title is ${JSON.stringify(seen.title)}`);
  check(seen.shown.length === 0, `the published page shows ${seen.shown}`);
  check(!seen.notice, 'the published page shows the notice that it must be served');
  check(seen.stores.join() === `yarne.game.${digest}`, `the stores: ${seen.stores}`);
  check(seen.workers === 0, 'the published page keeps a service worker');
}

// --- Games by address, zip archives and dropped files ---
// A zip archive of `files` ({name, bytes}), each deflated where that is
// smaller, as archivers make them.
function zipOf(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const f of files) {
    const bytes = Buffer.from(f.bytes);
    const deflated = zlib.deflateRawSync(bytes);
    const packed = deflated.length < bytes.length ? deflated : bytes;
    const name = Buffer.from(f.name);
    const common = Buffer.alloc(26);
    common.writeUInt16LE(20, 0);
    common.writeUInt16LE(packed === deflated ? 8 : 0, 4);
    common.writeUInt32LE(zlib.crc32(bytes), 10);
    common.writeUInt32LE(packed.length, 14);
    common.writeUInt32LE(bytes.length, 18);
    common.writeUInt16LE(name.length, 22);
    const local = Buffer.concat([Buffer.from([0x50, 0x4b, 3, 4]), common, name, packed]);
    const entry = Buffer.concat([Buffer.from([0x50, 0x4b, 1, 2, 20, 3]), common, Buffer.alloc(14), name]);
    entry.writeUInt32LE(offset, 42);
    parts.push(local);
    central.push(entry);
    offset += local.length;
  }
  const directory = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(files.length, 8);
  end.writeUInt16LE(files.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...parts, directory, end]);
}

// A built game's files as {name, bytes}, each named as `rename` names it.
const gameFiles = (dir, rename = (f) => f) =>
  fs
    .readdirSync(dir)
    .filter((f) => !/\.\$av$/i.test(f))
    .map((f) => ({ name: rename(f), bytes: fs.readFileSync(path.join(dir, f)) }));

// A server of games on a port of its own (another origin than the page's),
// which lets other sites read its files unless `cors` is false.
const serveGames = (root, cors = true) => serve(root, cors ? { 'access-control-allow-origin': '*' } : {});
const closeServer = (server) => {
  server.close();
  server.closeAllConnections();
};

// The page at `url` playing the game at `address`.
const linkedUrl = (url, address) => `${url}&game=${encodeURIComponent(address)}`;

// The shelf's entries as they are shown: the label, and the address it
// names.
const shelfEntries = (page) =>
  page.$$eval('#shelf option', (o) =>
    o.filter((x) => x.value).map((x) => ({ label: x.textContent, address: x.title })),
  );

// Files dropped on the page's screen, as from the desktop: a DataTransfer
// made in the page.
function dropOnPage(page, files) {
  return page.evaluate(
    (files) => {
      const transfer = new DataTransfer();
      for (const f of files)
        transfer.items.add(new File([Uint8Array.from(atob(f.base64), (c) => c.charCodeAt(0))], f.name));
      const target = document.getElementById('screen');
      for (const type of ['dragenter', 'dragover', 'drop'])
        target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    files.map((f) => ({ name: f.name, base64: Buffer.from(f.bytes).toString('base64') })),
  );
}

// --- Offline and across reloads ---
// A copy of the site served on its own, to be changed or stopped.
async function servedCopy(work) {
  const site = path.join(work, 'site');
  fs.cpSync(args.site, site, { recursive: true });
  const server = await serve(site);
  return { site, server, url: `http://127.0.0.1:${server.address().port}/index.html?fast&seed=${SEED}` };
}

// Every file of a folder, as the paths a server gives them.
const siteFiles = (dir, under = '') =>
  fs
    .readdirSync(path.join(dir, under), { withFileTypes: true })
    .flatMap((e) => (e.isDirectory() ? siteFiles(dir, `${under}/${e.name}`) : [`${under}/${e.name}`]));

// The page is controlled by its service worker.
const controlled = (page) =>
  page
    .waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 })
    .catch(() => {
      throw new Failure('no service worker controls the page');
    });

// Waits for the reading view's text kept beside the demo's autosave (as
// Latin-1 text) to be as `wanted` says.
async function keptText(page, wanted, what) {
  const end = Date.now() + 10000;
  let text = null;
  while (Date.now() < end) {
    const record = await readStore(page, 'scrollbacks', demoKey(), 'text');
    text = record && record[2];
    if (text !== null && wanted(text)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Failure(`the text kept is not ${what}:\n${text === null ? '(none)' : text.slice(-2000)}`);
}

// The bytes of the demo's autosave as text.
const autosaveText = async (page) => (await readStore(page, 'autosaves', [demoKey(), 'LANTERN.AUTOSAVE'], 'text'))[2];

const scenarios = {
  // The screen, the status line, the keys, then a save kept over a reload.
  async play({ page, url }) {
    let screen = await openDemo(page, url);
    check(screenText(screen).includes('You are in the gatehouse'), 'the first room is not described', screen);
    checkStatusColours(screen);
    await checkCursor(page, screen);
    await checkScaling(page);

    // F1 enters GET and waits for the rest of the line.
    await page.keyboard.press('F1');
    await waitForText(page, `${PROMPT}GET`);
    await typeLine(page, 'lamp');
    screen = await atPrompt(page, 'Gatehouse', 0, 1);
    check(screenText(screen).includes(`${PROMPT}GET LAMP`), 'F1 and typing did not make GET LAMP', screen);

    await page.keyboard.press('ArrowUp');
    screen = await atPrompt(page, 'Courtyard', 0, 2);
    check(screenText(screen).includes(`${PROMPT}NORTH`), 'cursor up did not enter NORTH', screen);
    checkStatusColours(screen);

    // The key chart, drawn in the PC's box characters.
    await page.keyboard.type('?');
    screen = await waitForText(page, '-- Hit <RETURN> to continue --');
    check(screenText(screen).includes('│    F1   │   F2    │'), 'the key chart is not drawn', screen);
    check(screenText(screen).includes('┌─────────┬─────────┐'), 'the chart has no box lines', screen);
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Courtyard', 0, 3);

    // Backspace takes back the last letter typed.
    await page.keyboard.type('LOOX');
    await page.keyboard.press('Backspace');
    await typeLine(page, 'K');
    screen = await atPrompt(page, 'Courtyard', 0, 4);
    check(screenText(screen).includes(`${PROMPT}LOOK\n`), 'Backspace did not take back a letter', screen);

    for (const command of TO_THE_HOUND) await typeLine(page, command);
    screen = await atPrompt(page, 'Stable', 5, 13);
    checkStatusColours(screen);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under (1-8 characters, CR to abort): ');
    await typeLine(page, 'kennel');
    await atPrompt(page, 'Stable', 5, 14); // SAVE is a move too
    // Saved again over itself: one file, and no temporary file left.
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'kennel');
    await waitForText(page, 'File exists. Overwrite (y/n)?');
    await typeLine(page, 'y');
    await atPrompt(page, 'Stable', 5, 15);
    const listed = await page.$$eval('#saves option', (o) => o.map((x) => x.value));
    check(listed.join() === 'KENNEL.$AV', `the saves list shows ${listed}`);

    await typeLine(page, 'W');
    await atPrompt(page, 'Courtyard', 5, 16);

    // A new page: the save is still there.
    await openDemo(page, url);
    await typeLine(page, 'RESTORE');
    screen = await waitForText(page, 'Name saved under (1-8 characters, CR to abort): ');
    check(screenText(screen).includes('Saved files on this disk: KENNEL'), 'the save is not listed', screen);
    await typeLine(page, 'KENNEL');
    screen = await atPrompt(page, 'Stable', 5, 15);
    check(screenText(screen).includes('The stable smells of hay'), 'the saved room is not described', screen);
    checkStatusColours(screen);
    await typeLine(page, 'SCORE');
    await waitForText(page, 'Your score is 5 out of a possible 65 points.');
  },

  // Every shortcut key enters the command the terminal's key does.
  async keys({ page, url }) {
    await openDemo(page, url);
    const table = [
      ['Home', 'NORTHWEST'],
      ['PageUp', 'NORTHEAST'],
      ['End', 'SOUTHWEST'],
      ['PageDown', 'SOUTHEAST'],
      ['Insert', 'ENTER'],
      ['Delete', 'EXIT'],
      ['ArrowLeft', 'WEST'],
      ['ArrowRight', 'EAST'],
      ['ArrowDown', 'SOUTH'],
      ['F7', 'INVENTORY'],
      ['F8', 'LOOK'],
      ['F9', 'SCORE'],
      ['F10', 'HELP'],
      ['-', 'UP'],
      ['+', 'DOWN'],
    ];
    for (const [key, command] of table) {
      await page.keyboard.press(key);
      await waitFor(
        page,
        (s) => screenText(s).includes(`${PROMPT}${command}\n`) && lastTextRow(s) === PROMPT.trimEnd(),
        `${key} to enter ${command}`,
      );
    }
    // F2 to F6 start a command and wait for its noun.
    const starts = [
      ['F2', 'DROP'],
      ['F3', 'EXAMINE'],
      ['F4', 'READ'],
      ['F5', 'OPEN'],
      ['F6', 'CLOSE'],
    ];
    for (const [key, verb] of starts) {
      await page.keyboard.press(key);
      await typeLine(page, 'lamp');
      await waitFor(
        page,
        (s) => screenText(s).includes(`${PROMPT}${verb} LAMP\n`) && lastTextRow(s) === PROMPT.trimEnd(),
        `${key} to start ${verb}`,
      );
    }
  },

  // Another game from files chosen on the disk, named in lower case.
  async 'second-game'({ page, url, work }) {
    await openDemo(page, url);
    const dir = path.join(work, 'postern');
    fs.mkdirSync(dir);
    const files = [];
    for (const f of fs.readdirSync(args['second-game'])) {
      const copy = path.join(dir, f.toLowerCase());
      fs.copyFileSync(path.join(args['second-game'], f), copy);
      files.push(copy);
    }
    // Chosen together with the demo game's files: the page asks which.
    const demo = fs
      .readdirSync(args['game-dir'])
      .filter((f) => !/\.\$av$/i.test(f))
      .map((f) => path.join(args['game-dir'], f));
    const input = await page.$('#open-files');
    await input.uploadFile(...demo, ...files);
    await page.waitForSelector('#choose-game[open]');
    const offered = await page.$$eval('#game-choices button', (b) => b.map((x) => x.value));
    check(offered.join() === 'LANTERN,postern', `the games offered are ${offered}`);
    await page.click('#game-choices button[value="postern"]');
    await waitForText(page, 'Through the postern.');
    await page.keyboard.press('Enter');
    let screen = await atPrompt(page, 'Back Lane', 0, 0);
    check(screenText(screen).includes('A narrow lane behind the walls.'), 'the second game did not start', screen);
    await page.keyboard.press('ArrowUp');
    screen = await atPrompt(page, 'Walled Garden', 0, 1);
    check(!screenText(screen).includes('gatehouse'), 'the demo game is still on the screen', screen);
    const title = await page.title();
    check(title.includes('postern'), `the page title is ${title}`);

    // The demo game again, from its folder.
    await (await page.$('#open-folder')).uploadFile(args['game-dir']);
    await waitForText(page, '-- Hit <RETURN> to continue --');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Would you like to read the instructions ?');
    await typeLine(page, 'n');
    screen = await atPrompt(page, 'Gatehouse', 0, 0);
    checkStatusColours(screen);
  },

  // A save made in the page restores in the terminal program, and is the
  // same file the terminal program makes from the same keys.
  async 'save-to-terminal'({ page, url, work, downloads }) {
    await openDemo(page, url);
    for (const command of ['GET LAMP', 'NORTH', ...TO_THE_HOUND]) await typeLine(page, command);
    await atPrompt(page, 'Stable', 5, 11);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'kennel');
    await atPrompt(page, 'Stable', 5, 12);
    // The note after SAVE, on the screen and in the bar.
    const note = '[Saved as KENNEL.$AV in this browser.]';
    check(screenText(await readScreen(page)).includes(note), 'no note after SAVE on the screen');
    const bar = await page.$eval('#message', (m) => m.textContent);
    check(bar === note, `the bar says ${JSON.stringify(bar)}`);
    await page.select('#saves', 'KENNEL.$AV');
    await page.click('#download-save');
    const saved = await waitForDownload(downloads, 'KENNEL.$AV');

    const dir = path.join(work, 'terminal');
    fs.mkdirSync(dir);
    fs.writeFileSync(path.join(dir, 'KENNEL.$AV'), saved);
    const out = terminalYarne(dir, '\nn\nRESTORE\nKENNEL\nSCORE\n');
    check(out.includes('Saved files on this disk: KENNEL'), `the terminal does not list it:\n${out}`);
    check(out.includes('The stable smells of hay'), `the terminal did not restore the stable:\n${out}`);
    check(out.includes('Your score is 5 out of a possible 65 points.'), `the score did not come back:\n${out}`);

    const same = path.join(work, 'same');
    fs.mkdirSync(same);
    terminalYarne(same, `\nn\n${['GET LAMP', 'NORTH', ...TO_THE_HOUND, 'SAVE', 'kennel'].join('\n')}\n`);
    const own = fs.readFileSync(path.join(same, 'KENNEL.$AV'));
    if (process.env.YARNE_WEB_KEEP) fs.writeFileSync(process.env.YARNE_WEB_KEEP, saved);
    check(own.equals(saved), 'the page and the terminal saved different bytes from the same keys');
  },

  // A save made by the terminal program, uploaded, restores in the page and
  // downloads again byte for byte.
  async 'save-from-terminal'({ page, url, work, downloads }) {
    const dir = path.join(work, 'terminal');
    fs.mkdirSync(dir);
    terminalYarne(dir, '\nn\nGET LAMP\nWEAR CLOAK\nNORTH\nW\nSAVE\nchapel\n');
    const file = path.join(dir, 'CHAPEL.$AV');
    check(fs.existsSync(file), `the terminal made no save: ${fs.readdirSync(dir)}`);

    await openDemo(page, url);
    await (await page.$('#upload-save')).uploadFile(file);
    await page.waitForFunction(() =>
      [...document.querySelectorAll('#saves option')].some((o) => o.value === 'CHAPEL.$AV'),
    );
    await typeLine(page, 'RESTORE');
    let screen = await waitForText(page, 'Name saved under');
    check(screenText(screen).includes('Saved files on this disk: CHAPEL'), 'the upload is not listed', screen);
    await typeLine(page, 'CHAPEL');
    screen = await waitFor(
      page,
      (s) => s[0].text.startsWith(' Chapel') && lastTextRow(s) === 'What Now?',
      'the restored chapel',
    );
    checkStatusColours(screen);
    check(screen[0].text === expectedStatus('Chapel', 0, 5), 'the moves did not come back', screen);
    await typeLine(page, 'INVENTORY');
    await waitForText(page, 'cloak');

    // Kept over a reload, and the same bytes come back down.
    await openDemo(page, url);
    await page.select('#saves', 'CHAPEL.$AV');
    await page.click('#download-save');
    const back = await waitForDownload(downloads, 'CHAPEL.$AV');
    check(back.equals(fs.readFileSync(file)), 'the downloaded save differs from the uploaded one');

    // The same name in another case replaces it.
    const lower = path.join(work, 'lower');
    fs.mkdirSync(lower);
    fs.copyFileSync(file, path.join(lower, 'chapel.$av'));
    await (await page.$('#upload-save')).uploadFile(path.join(lower, 'chapel.$av'));
    await page.waitForFunction(
      () => [...document.querySelectorAll('#saves option')].map((o) => o.value).join() === 'chapel.$av',
    );
  },

  // SCRIPT prints to a transcript the page offers for download: the lines
  // as they stood on the screen, the same text as the terminal program's
  // printer file.
  async transcript({ page, url, work, downloads }) {
    await openDemo(page, url);
    await typeLine(page, 'SCRIPT');
    await atPrompt(page, 'Gatehouse', 0, 1);
    await page.keyboard.type('lx');
    await page.keyboard.press('Backspace');
    await typeLine(page, 'ook');
    await atPrompt(page, 'Gatehouse', 0, 2);
    await typeLine(page, 'UNSCRIPT');
    await atPrompt(page, 'Gatehouse', 0, 3);
    await page.click('#download-transcript');
    const downloaded = await waitForDownload(downloads, 'YARNE.PRN');
    const text = downloaded.toString('utf8');
    check(text.includes('You are in the gatehouse of Harrowmere keep.'), `the transcript is:\n${text}`);
    check(
      text.includes('What Now? LOOK\n') && !/[\r\b]/.test(text),
      `the typed command is not in the transcript as read:\n${text}`,
    );
    const dir = path.join(work, 'transcript');
    fs.mkdirSync(dir);
    terminalYarne(dir, '\nn\nSCRIPT\nlx\book\nUNSCRIPT\n');
    const printed = fs.readFileSync(path.join(dir, 'YARNE.PRN'));
    // The page's player gets the date and time first, as one at a terminal
    // does; the terminal's plain stream from a pipe gets the game's text alone.
    const dated = /^--- \w+ \d\d \w+ \d{4}, \d\d:\d\d ---\n/;
    check(dated.test(text), `the transcript does not start with the date and time:\n${text}`);
    check(
      Buffer.from(text.replace(dated, ''), 'utf8').equals(printed),
      `the transcript differs from the terminal's printer file:\n${text}\n---\n${printed.toString('utf8')}`,
    );

    // The screen's text copied out.
    await page
      .browserContext()
      .overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('#copy-screen');
    await page.waitForFunction(() => document.getElementById('message').textContent === 'Screen copied');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(
      copied.includes('You are in the gatehouse of Harrowmere keep.') &&
        copied.includes(' Gatehouse                                        SCORE: 0       MOVE: 3'),
      `the copied text is:\n${copied}`,
    );

    // At the end of the game, Enter plays again.
    await typeLine(page, 'QUIT');
    await waitForText(page, 'Are you sure you want to quit now?');
    await typeLine(page, 'y');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await waitForText(page, 'Your score is');
    await page.keyboard.press('Enter');
    await waitForText(page, '-- Hit <RETURN> to continue --');
  },

  // Where the browser keeps nothing, SAVE says so instead of losing the game.
  async 'no-storage'({ page, url }) {
    await page.evaluateOnNewDocument(() => {
      indexedDB.open = () => {
        throw new DOMException('storage is off', 'SecurityError');
      };
    });
    await openDemo(page, url);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'lost');
    await waitForText(page, 'Disk error - the game was not saved.');
    // Nor is it kept in memory, as if it had been saved.
    await typeLine(page, 'RESTORE');
    await waitForText(page, 'No saved files on this disk.');
  },

  // Uploads are held to the terminal program's limits and naming rule.
  async 'upload-limits'({ page, url, work }) {
    const save = terminalSave(work);
    const up = path.join(work, 'up');
    fs.mkdirSync(up);
    const file = (name, bytes) => {
      fs.writeFileSync(path.join(up, name), bytes);
      return path.join(up, name);
    };
    await openDemo(page, url);
    const upload = async (f) => (await page.$('#upload-save')).uploadFile(f);
    // Larger than the terminal program reads: refused, not kept.
    await upload(file('HUGE.$AV', Buffer.alloc((1 << 20) + 1, 65)));
    await waitForMessage(page, 'HUGE.$AV is not a saved game: it is larger than 1 MiB');
    check((await storedSaves(page)).length === 0, 'the huge upload was kept');
    // A name RESTORE could not find when typed as listed: refused, with why.
    for (const name of ['AB.$AV', 'MY.GAME.$AV']) {
      await upload(file(name, save));
      await waitForMessage(page, `${name} not added: RESTORE finds a saved game only by a name of 4 to 22`);
    }
    // A name RESTORE would form otherwise: kept under that one.
    await upload(file('yard.sav', save));
    await waitForMessage(page, 'Saved game yard.sav added as YARD.$AV, the name RESTORE takes');
    await page.waitForFunction(
      () => [...document.querySelectorAll('#saves option')].map((o) => o.value).join() === 'YARD.$AV',
    );
    check((await storedSaves(page)).map((r) => r[1]).join() === 'YARD.$AV', 'the store holds more');
    // Every listed save restores by the name listed.
    await typeLine(page, 'RESTORE');
    const screen = await waitForText(page, 'Name saved under');
    check(screenText(screen).includes('Saved files on this disk: YARD\n'), 'the upload is not listed', screen);
    await typeLine(page, 'YARD');
    await atPrompt(page, 'Courtyard', 0, 3);
  },

  // A game that cannot be played says why, as the terminal program does.
  async 'game-faults'({ page, url, work }) {
    await openDemo(page, url);
    const open = async (files) => (await page.$('#open-files')).uploadFile(...files);
    // A game file larger than any game's is not read.
    const large = copyGame(args['second-game'], path.join(work, 'large'));
    fs.truncateSync(
      large.find((f) => f.endsWith('.DA1')),
      (16 << 20) + 1,
    );
    await open(large);
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await waitForMessage(
      page,
      'The game has ended (status 1): POSTERN.DA1: the file is far larger than any game file (over 16 MB)',
    );
    // A damaged one names the file and the fault.
    const cut = copyGame(args['second-game'], path.join(work, 'cut'));
    const da1 = cut.find((f) => f.endsWith('.DA1'));
    fs.writeFileSync(da1, fs.readFileSync(da1).subarray(0, 40));
    await open(cut);
    await page
      .waitForFunction(
        () =>
          /^The game has ended \(status 1\): POSTERN\.DA1: (?!the file is far)/.test(
            document.getElementById('message').textContent,
          ),
        { timeout: 10000 },
      )
      .catch(async () => {
        throw new Failure(`the page says ${await message(page)}`);
      });
    // Enter plays again: the demo game, opened from its folder.
    await (await page.$('#open-folder')).uploadFile(args['game-dir']);
    await waitForText(page, '-- Hit <RETURN> to continue --');
  },

  // A fault inside the program ends it as in the terminal: status 70 and
  // what went wrong; Enter plays again.
  async 'internal-fault'({ page, url }) {
    await page.evaluateOnNewDocument(() => {
      // The first program started is handed a game file whose name is said
      // to be longer than any string: the program fails inside itself.
      let real = null;
      let broken = false;
      const badPack = (files, malloc, heap) => {
        const at = malloc(8);
        heap().set([1, 0, 0, 0, 0xf0, 0xff, 0xff, 0xff], at);
        return at;
      };
      Object.defineProperty(window, 'createYarne', {
        configurable: true,
        get: () =>
          real &&
          ((options) => {
            if (!broken) {
              broken = true;
              options.web.pack = badPack;
            }
            return real(options);
          }),
        set: (value) => {
          real = value;
        },
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await waitForMessage(page, 'The game has ended (status 70): internal error: ');
    await page.keyboard.press('Enter');
    await waitForText(page, '-- Hit <RETURN> to continue --');
  },

  // Whatever the store holds, the page starts and every save can be deleted.
  async 'store-holds-anything'({ page, url }) {
    await openDemo(page, url);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'gate');
    await atPrompt(page, 'Gatehouse', 0, 1);
    // What the earlier page let in: a save of 1.5 MiB, and a damaged one.
    await storeRecords(page, [
      { game: demoKey(), name: 'HUGE.$AV', size: 3 << 19 },
      { game: demoKey(), name: 'JUNK.$AV', size: 10 },
    ]);
    await openDemo(page, url);
    check((await listedSaves(page)).join() === 'GATE.$AV,HUGE.$AV,JUNK.$AV', `listed: ${await listedSaves(page)}`);
    await typeLine(page, 'RESTORE');
    let screen = await waitForText(page, 'Name saved under');
    check(
      screenText(screen).includes('Saved files on this disk: GATE JUNK\n'),
      'the program lists a save larger than it reads',
      screen,
    );
    await typeLine(page, 'JUNK');
    await waitForText(page, "- can't restore");
    await typeLine(page, 'RESTORE');
    await waitForText(page, 'Name saved under');
    await typeLine(page, 'GATE');
    await atPrompt(page, 'Gatehouse', 0, 1);
    // Deleted from the list, after a question; No keeps it.
    await page.select('#saves', 'HUGE.$AV');
    await page.click('#delete-save');
    await answerPage(page, 'Delete the saved game HUGE.$AV?', false);
    check((await storedSaves(page)).length === 3, 'No deleted the save');
    await page.click('#delete-save');
    await answerPage(page, 'Delete the saved game HUGE.$AV?', true);
    await waitForMessage(page, 'Saved game HUGE.$AV deleted');
    check((await listedSaves(page)).join() === 'GATE.$AV,JUNK.$AV', `listed: ${await listedSaves(page)}`);
    check((await storedSaves(page)).map((r) => r[1]).join() === 'GATE.$AV,JUNK.$AV', 'the store still holds it');
    // The keys go to the game again.
    await typeLine(page, 'LOOK');
    await atPrompt(page, 'Gatehouse', 0, 2);
  },

  // The page's stores of every version so far (tests/compat/web), each
  // upgraded: every save restores to its room and score, every autosave
  // resumes, a game opened from files before the shelf had it finds its
  // saves when it is opened again, and of two entries of one name (the demo
  // and its files opened again), removing one leaves the other its saves
  // and its autosave; a move then keeps the game beside the old saves.
  async 'old-store'({ page, url, work }) {
    // Every store file there is: one added for a new version is tested too.
    const files = fs
      .readdirSync(COMPAT)
      .filter((f) => /^store-v\d+\.json$/.test(f))
      .sort((a, b) => Number(a.match(/\d+/)) - Number(b.match(/\d+/)));
    check(files.length >= 4, `the stores of versions 1 to 4 are not all in ${COMPAT}: ${files}`);
    for (const file of files) {
      const store = JSON.parse(fs.readFileSync(path.join(COMPAT, file), 'utf8'));
      const what = `the store of version ${store.version}`;
      console.log(`${what}:`);
      await loadStore(page, url, store);
      await page.goto(url);
      await waitFor(
        page,
        (s) => /-- Hit <RETURN> to continue --|Resume it \(Y\)/.test(screenText(s)),
        `the demo's start with ${what}`,
      );
      const kept = store.expect.filter((e) => e.autosave);
      for (const e of kept) {
        await playEntry(page, work, e.entry, true);
        const screen = await waitForText(page, RESUME);
        check(
          screenText(screen).includes(`[The game kept from last time: ${e.room}, move ${e.moves}.]`),
          `${e.entry}'s autosave in ${what} is not offered`,
          screen,
        );
        await typeLine(page, 'y');
        await atPrompt(page, e.room, e.score, e.moves);
      }
      // Each entry's first start says whether it has a game to resume.
      const played = new Set(kept.map((k) => k.entry));
      for (const e of store.expect.filter((x) => x.save)) {
        await playEntry(page, work, e.entry, played.has(e.entry) ? null : false);
        played.add(e.entry);
        await atStart(page, e.entry);
        await typeLine(page, 'RESTORE');
        const screen = await waitForText(page, 'Name saved under');
        const listed = screen.map((r) => r.text).find((t) => t.startsWith('Saved files on this disk:')) || '';
        check(listed.split(' ').includes(e.save), `${e.save} of ${e.entry} in ${what} is not listed`, screen);
        await typeLine(page, e.save);
        await atPrompt(page, e.room, e.score, e.moves);
      }
      const demoSaves = store.expect
        .filter((e) => e.entry === 'demo' && e.save)
        .map((e) => `${e.save}.$AV`)
        .sort();
      if (store.records.games?.some((g) => g.base === 'LANTERN' && g.files)) {
        // The second LANTERN removed: the demo keeps what is its own.
        await page.select('#shelf', await shelfValue(page, 'LANTERN'));
        await page.click('#remove-game');
        await page.waitForSelector('#ask[open]');
        const asked = await page.$eval('#ask-text', (p) => p.textContent);
        check(asked.startsWith('Remove LANTERN from this browser'), `the page asked ${JSON.stringify(asked)}`);
        await page.click('#ask button[value="yes"]');
        await waitForMessage(page, 'LANTERN removed');
        check(!(await shelfValue(page, 'LANTERN')), 'the second LANTERN is still on the shelf');
      }
      // A move in the demo is kept beside the old saves, and offered again.
      await playEntry(page, work, 'demo', null);
      await atStart(page, 'demo');
      check(
        (await listedSaves(page)).sort().join() === demoSaves.join(),
        `the demo lists ${await listedSaves(page)} with ${what}`,
      );
      await typeLine(page, 'N');
      await atPrompt(page, 'Courtyard', 0, 1);
      await page.goto(url);
      const screen = await waitForText(page, RESUME);
      check(
        screenText(screen).includes('[The game kept from last time: Courtyard, move 1.]'),
        `the demo's move is not kept with ${what}`,
        screen,
      );
      await typeLine(page, 'y');
      await atPrompt(page, 'Courtyard', 0, 1);
      check(
        (await listedSaves(page)).sort().join() === demoSaves.join(),
        `the demo lists ${await listedSaves(page)} after its move with ${what}`,
      );
    }
  },

  // Two tabs of one game share one set of saves.
  async 'two-tabs'({ page: a, url, browser }) {
    const b = await browser.newPage();
    await b.setViewport({ width: 1024, height: 700 });
    await openDemo(a, url);
    await openDemo(b, url);
    await a.bringToFront();
    await typeLine(a, 'SAVE');
    await waitForText(a, 'Name to save under');
    await typeLine(a, 'web1');
    await atPrompt(a, 'Gatehouse', 0, 1);
    // B is asked before it saves over A's save.
    await b.bringToFront();
    for (const command of ['E', 'W']) await typeLine(b, command);
    await atPrompt(b, 'Gatehouse', 0, 2);
    await typeLine(b, 'SAVE');
    await waitForText(b, 'Name to save under');
    await typeLine(b, 'web1');
    await waitForText(b, 'File exists. Overwrite (y/n)?');
    await typeLine(b, 'y');
    await atPrompt(b, 'Gatehouse', 0, 3);
    // A saves another; B lists it and A restores B's WEB1.
    await a.bringToFront();
    await typeLine(a, 'SAVE');
    await waitForText(a, 'Name to save under');
    await typeLine(a, 'web2');
    await atPrompt(a, 'Gatehouse', 0, 2);
    await b.bringToFront();
    await typeLine(b, 'RESTORE');
    const screen = await waitForText(b, 'Name saved under');
    check(screenText(screen).includes('Saved files on this disk: WEB1 WEB2\n'), "B misses A's save", screen);
    await b.keyboard.press('Enter');
    await a.bringToFront();
    await typeLine(a, 'RESTORE');
    await waitForText(a, 'Name saved under');
    await typeLine(a, 'WEB1');
    await atPrompt(a, 'Gatehouse', 0, 3);
    check((await listedSaves(b)).join() === 'WEB1.$AV,WEB2.$AV', `B lists ${await listedSaves(b)}`);
  },

  // The game is kept in the store after every step, resumed after a reload
  // with the terminal's question, and taken back with the undo button.
  async autosave({ page: a, url }) {
    await openDemo(a, url);
    await typeLine(a, 'N');
    await atPrompt(a, 'Courtyard', 0, 1);
    const kept = async (page, what) => {
      const end = Date.now() + 5000;
      let records;
      while (Date.now() < end) {
        records = await storedAutosaves(page);
        if (
          records.length === 1 &&
          records[0][0] === demoKey() &&
          records[0][1] === 'LANTERN.AUTOSAVE' &&
          (!what || (await what()))
        )
          return;
        await new Promise((r) => setTimeout(r, 50));
      }
      throw new Failure(`the autosave store holds ${JSON.stringify(records)}`);
    };
    await kept(a);
    check((await storedSaves(a)).length === 0, `the saves store holds ${await storedSaves(a)}`);
    check((await listedSaves(a)).length === 0, `the autosave is listed: ${await listedSaves(a)}`);

    // Resumed after a reload.
    await a.goto(url);
    let screen = await waitForText(a, RESUME);
    check(
      screenText(screen).includes('[The game kept from last time: Courtyard, move 1.]'),
      'the question does not say what it resumes',
      screen,
    );
    await typeLine(a, 'y');
    screen = await atPrompt(a, 'Courtyard', 0, 1);
    check(screenText(screen).includes('Courtyard'), 'the room is not shown', screen);

    // The undo button beside the key and /UNDO.
    check(
      await a.$eval('#undo', (b) => b.textContent.trim() !== '' && b.title.includes('Ctrl-U')),
      'the undo button has no name',
    );
    await typeLine(a, 'S');
    await atPrompt(a, 'Gatehouse', 0, 2);
    await a.click('#undo');
    await atPrompt(a, 'Courtyard', 0, 1);
    check((await a.evaluate(() => document.activeElement.id)) === 'screen', 'the undo button keeps the focus');
    await typeLine(a, 'S');
    await atPrompt(a, 'Gatehouse', 0, 2);
    await typeLine(a, '/UNDO');
    await atPrompt(a, 'Courtyard', 0, 1);
    await a.keyboard.down('Control');
    await a.keyboard.press('KeyU');
    await a.keyboard.up('Control');
    await waitForText(a, '[Nothing to undo.]');
  },

  // One tab at a time owns a game's autosave: a second tab of the game the
  // first is playing is not offered the first's game, is told that it keeps
  // none, and its moves and its QUIT leave the first's record alone; the
  // first, reloaded, resumes its own game.
  async 'autosave-two-tabs'({ page: a, url, browser }) {
    await openDemo(a, url);
    await typeLine(a, 'N');
    await atPrompt(a, 'Courtyard', 0, 1);
    const record = () => autosaveRecord(a, demoKey());
    let kept;
    const end = Date.now() + 5000;
    while (!(kept = await record()) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    check(kept, 'the first tab keeps no autosave');
    check((await a.evaluate(() => window.yarne.autosave())).owned, 'the first tab does not own the autosave');

    const b = await browser.newPage();
    await b.setViewport({ width: 1024, height: 700 });
    await b.goto(url);
    let screen = await waitFor(
      b,
      (s) => /-- Hit <RETURN> to continue --|Resume it \(Y\)/.test(screenText(s)),
      "the second tab's start",
    );
    check(!screenText(screen).includes(RESUME.trim()), "the second tab is offered the first's game", screen);
    const owner = await b.evaluate(() => window.yarne.autosave());
    check(!owner.owned, 'the second tab owns the autosave too');
    await b.keyboard.press('Enter');
    await waitForText(b, 'Would you like to read the instructions ?');
    await typeLine(b, 'n');
    await atPrompt(b, 'Gatehouse', 0, 0);
    for (const command of ['N', 'S', 'N']) await typeLine(b, command);
    await atPrompt(b, 'Courtyard', 0, 3);
    check((await record()) === kept, "the second tab's moves changed the first's autosave");
    await typeLine(b, 'QUIT');
    await waitForText(b, 'Are you sure you want to quit now?');
    await typeLine(b, 'y');
    await b.waitForFunction(() => document.body.dataset.state === 'ended');
    check((await record()) === kept, "the second tab's QUIT changed the first's autosave");
    const told = (await logText(b)).includes(
      '[LANTERN is being played in another window: this one keeps no autosave.]',
    );
    await b.close();

    await a.bringToFront();
    await a.goto(url);
    screen = await waitForText(a, RESUME);
    check(
      screenText(screen).includes('[The game kept from last time: Courtyard, move 1.]'),
      'the first tab is not offered its own game',
      screen,
    );
    await typeLine(a, 'y');
    await atPrompt(a, 'Courtyard', 0, 1);
    // A game that has ended lets go of its autosave: a tab opened after it
    // owns it.
    await typeLine(a, 'QUIT');
    await waitForText(a, 'Are you sure you want to quit now?');
    await typeLine(a, 'y');
    await a.waitForFunction(() => document.body.dataset.state === 'ended');
    const c = await browser.newPage();
    await c.goto(url);
    await c.waitForFunction(() => document.body.dataset.state === 'running');
    check((await c.evaluate(() => window.yarne.autosave())).owned, "a game that has ended keeps its autosave's lock");
    await c.close();
    // The line that tells the second tab is the program's, written when the
    // disk answers that another tab owns the autosave.
    if (owner.asked) check(told, 'the second tab is not told that it keeps no autosave');
    else throw new Skip("the page's side passed; this build's program does not ask the disk who owns the autosave");
  },

  // A store that refuses the autosave says so once, and play goes on.
  async 'autosave-refused'({ page, url }) {
    await page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...values) {
        if (this.name === 'autosaves') throw new DOMException('full', 'QuotaExceededError');
        return put.apply(this, values);
      };
    });
    await openDemo(page, url);
    const failure = '[The game could not be kept in LANTERN.AUTOSAVE; play goes on.]';
    await typeLine(page, 'N');
    // The rows joined as they stand: the line is wider than the screen.
    const said = (screen) =>
      screen
        .map((r) => r.text)
        .join('')
        .split(failure).length - 1;
    let screen = await atPrompt(page, 'Courtyard', 0, 1);
    check(said(screen) === 1, 'the failed write is not said', screen);
    await typeLine(page, 'S');
    screen = await atPrompt(page, 'Gatehouse', 0, 2);
    check(said(screen) === 1, 'the failed write is said again', screen);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'still');
    await atPrompt(page, 'Gatehouse', 0, 3);
    check((await storedSaves(page)).map((r) => r[1]).join() === 'STILL.$AV', 'SAVE does not work beside it');
  },

  // An autosave that cannot be resumed is said so and set aside beside it,
  // in the autosaves store: never listed among the saves nor offered again.
  async 'autosave-set-aside'({ page, url }) {
    await openDemo(page, url);
    await typeLine(page, 'N');
    await atPrompt(page, 'Courtyard', 0, 1);
    const end = Date.now() + 5000;
    while (!(await autosaveRecord(page, demoKey())) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    await page.evaluate(
      (game) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('yarne');
          open.onsuccess = () => {
            const tx = open.result.transaction('autosaves', 'readwrite');
            tx.objectStore('autosaves').put({
              game,
              name: 'LANTERN.AUTOSAVE',
              bytes: new TextEncoder().encode('damaged\r\n'),
            });
            tx.oncomplete = () => {
              open.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
          open.onerror = () => reject(open.error);
        }),
      demoKey(),
    );
    await page.goto(url);
    const screen = await waitForText(page, 'It is kept as');
    check(screenText(screen).includes('LANTERN.AUTOSAVE is from another game'), 'the note does not say why', screen);
    check(!screenText(screen).includes(RESUME.trim()), 'a damaged autosave is offered', screen);
    const names = (await storedAutosaves(page)).map((r) => r[1]);
    check(names.includes('LANTERN.AUTOSAVE.OLD'), `not set aside: ${JSON.stringify(names)}`);
    check((await storedSaves(page)).length === 0, `the saves store holds ${await storedSaves(page)}`);
    check((await listedSaves(page)).length === 0, `listed: ${await listedSaves(page)}`);
  },

  // A save half made when the page closed is removed and never listed.
  async 'temporary-save'({ page, url }) {
    await openDemo(page, url);
    await storeRecords(page, [{ game: demoKey(), name: 'KEEP.$AV.TMP', size: 100 }]);
    await openDemo(page, url);
    await page.waitForFunction(() => document.body.dataset.state === 'running');
    check((await listedSaves(page)).length === 0, `listed: ${await listedSaves(page)}`);
    const end = Date.now() + 5000;
    while ((await storedSaves(page)).length > 0 && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    check((await storedSaves(page)).length === 0, 'the half-made save is still in the store');
    // And a save made now leaves nothing half made.
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'keep');
    await atPrompt(page, 'Gatehouse', 0, 1);
    check((await storedSaves(page)).map((r) => r[1]).join() === 'KEEP.$AV', 'the store holds more than KEEP.$AV');
  },

  // The page's policy lets only its own script and program run.
  async csp({ page, url }) {
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
    });
    await openDemo(page, url);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    for (const part of [
      "script-src 'self' 'wasm-unsafe-eval'",
      "object-src 'none'",
      "base-uri 'none'",
      "default-src 'self'",
    ])
      check(policy.includes(part), `the policy lacks ${part}: ${policy}`);
    await typeLine(page, 'LOOK');
    await atPrompt(page, 'Gatehouse', 0, 1);
    // The reading view's form and the page's questions keep to it too.
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'policy');
    await atPrompt(page, 'Gatehouse', 0, 2);
    await page.click('#delete-save');
    await answerPage(page, 'Delete the saved game POLICY.$AV?', false);
    await page.click('#view');
    await typeLine(page, 'look');
    await readerAtPrompt(page, 'Gatehouse', 0, 3);
    check(
      (await page.evaluate(() => window.violations)).length === 0,
      `the page breaks its own policy: ${await page.evaluate(() => window.violations)}`,
    );
    // Script that is not the page's own does not run.
    const ran = await page.evaluate(
      () =>
        new Promise((resolve) => {
          window.injected = false;
          const script = document.createElement('script');
          script.textContent = 'window.injected = true;';
          document.body.appendChild(script);
          const img = document.createElement('img');
          img.src = 'x';
          img.setAttribute('onerror', 'window.injected = true;');
          document.body.appendChild(img);
          setTimeout(() => resolve(window.injected), 300);
        }),
    );
    check(!ran, 'an inline script ran');
    check(await page.$eval('#notice', (n) => getComputedStyle(n).display === 'none'), 'served, the notice shows');
  },

  // Opened from disk, the page says in its own HTML that it must be served,
  // its bar's controls are disabled, and it fetches nothing that fails.
  async 'from-disk'({ page }) {
    const troubles = [];
    page.on('console', (m) => m.type() === 'error' && troubles.push(m.text()));
    page.on('pageerror', (e) => troubles.push(String(e)));
    page.on('requestfailed', (r) => troubles.push(`failed: ${r.url()}`));
    await page.goto(`file://${path.join(args.site, 'index.html')}`);
    const notice = await page.$eval('#notice', (n) => ({
      text: n.innerText,
      shown: n.getBoundingClientRect().height > 0,
    }));
    check(notice.shown, 'no notice from disk');
    check(
      notice.text.includes('This page must be served') && notice.text.includes('make web-serve'),
      `the notice says ${notice.text}`,
    );
    await waitForMessage(page, 'The page must be served: see above.');
    const enabled = await page.$$eval('#bar button, #bar select, #bar input', (c) =>
      c.filter((x) => !x.disabled).map((x) => x.id || x.textContent),
    );
    check(enabled.length === 0, `from disk, these controls are enabled: ${enabled}`);
    await new Promise((r) => setTimeout(r, 500));
    check(troubles.length === 0, `from disk: ${troubles.join('; ')}`);
    // Readable without any script.
    const html = fs.readFileSync(path.join(args.site, 'index.html'), 'utf8');
    check(/<p id="notice">This page must be served, not opened from disk/.test(html), 'the notice is not in the HTML');
  },

  // The page's modules joined into one script in place of the modules, as a
  // page published as one file has them, play as the modules do.
  async 'joined-modules'({ page, work }) {
    const { script, modules } = joinModules(args.site, 'main.js');
    const site = path.join(work, 'joined');
    fs.cpSync(args.site, site, { recursive: true });
    for (const name of modules) fs.rmSync(path.join(site, name));
    fs.writeFileSync(path.join(site, 'joined.js'), script);
    const html = fs.readFileSync(path.join(args.site, 'index.html'), 'utf8');
    const joined = html
      .replace(/<link rel="modulepreload"[^>]*>\n/g, '')
      .replace('<script type="module" src="main.js"></script>', '<script src="joined.js" defer></script>');
    check(joined !== html && !joined.includes('modulepreload'), 'the page does not load its modules as expected');
    fs.writeFileSync(path.join(site, 'index.html'), joined);
    const server = await serve(site);
    try {
      const url = `http://127.0.0.1:${server.address().port}/index.html?fast&seed=${SEED}`;
      await openDemo(page, url);
      await typeLine(page, 'SAVE');
      await waitForText(page, 'Name to save under');
      await typeLine(page, 'joined');
      await atPrompt(page, 'Gatehouse', 0, 1);
      check((await listedSaves(page)).join() === 'JOINED.$AV', `the saves listed: ${await listedSaves(page)}`);
      await page.click('#view');
      await typeLine(page, 'north');
      await readerAtPrompt(page, 'Courtyard', 0, 2);
    } finally {
      server.close();
    }
  },

  // The demo published as a folder, served: it plays, saves, is kept
  // after every move, and restores.
  async 'published-folder'({ page, work }) {
    const folder = publish('--web', path.join(work, 'published'), demoBuilt());
    checkPublishedSize(folderSize(folder), 'the folder');
    const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    const links = [...html.matchAll(/(?:src|href)="([^"]*)"/g)].map((m) => m[1]);
    const absolute = links.filter((l) => /^(\/|[a-z]+:)/i.test(l) && l !== 'data:,');
    check(absolute.length === 0, `the page names files by absolute paths: ${absolute}`);
    const server = await serve(folder);
    try {
      const url = `http://127.0.0.1:${server.address().port}/?fast&seed=${SEED}`;
      await watchPolicy(page);
      await page.goto(url);
      const view = await playSaveRestore(page, page, async () => {
        await page.goto(url);
        return page;
      });
      await checkPublishedPage(view, builtDigest(demoBuilt()));
      await checkPolicyKept(page);
    } finally {
      server.close();
    }
  },

  // The published folder inside an iframe of a page of another origin,
  // as a game site shows it.
  async 'published-iframe'({ page, work }) {
    const folder = publish('--web', path.join(work, 'published'), demoBuilt());
    const game = await serve(folder);
    const host = path.join(work, 'host');
    fs.mkdirSync(host);
    const src = `http://127.0.0.1:${game.address().port}/index.html?fast&seed=${SEED}`;
    fs.writeFileSync(
      path.join(host, 'index.html'),
      `<!DOCTYPE html><title>A game site</title><link rel="icon" href="data:,"><iframe src="${src}" width="1000" height="640"></iframe>\n`,
    );
    const site = await serve(host);
    try {
      const open = async () => {
        await page.goto(`http://localhost:${site.address().port}/`);
        const frame = await (await page.waitForSelector('iframe')).contentFrame();
        await frame.waitForSelector('#screen .row');
        await frame.focus('#screen');
        return frame;
      };
      const frame = await playSaveRestore(page, await open(), open);
      await checkPublishedPage(frame, builtDigest(demoBuilt()));
    } finally {
      game.close();
      site.close();
    }
  },

  // The demo published as one file, opened from disk.
  async 'published-single'({ page, work }) {
    const file = publish('--web-single', path.join(work, 'lantern.html'), demoBuilt());
    checkPublishedSize(fs.statSync(file).size, 'the single file');
    const url = `file://${file}?fast&seed=${SEED}`;
    await watchPolicy(page);
    await page.goto(url);
    const view = await playSaveRestore(page, page, async () => {
      await page.goto(url);
      return page;
    });
    await checkPublishedPage(view, builtDigest(demoBuilt()));
    await checkPolicyKept(page);
  },

  // A game published from its source as a zip archive: Python's zipfile
  // reads it, index.html is at its root, and the folder unpacked plays.
  async 'published-zip'({ page, work }) {
    const archive = publish('--web-zip', path.join(work, 'postern.zip'), path.join(import.meta.dirname, 'postern.src'));
    const unpacked = path.join(work, 'unpacked');
    const run = spawnSync(
      'python3',
      [
        '-c',
        'import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nbad = z.testzip()\nassert bad is None, bad\n' +
          'assert "index.html" in z.namelist(), z.namelist()\nz.extractall(sys.argv[2])',
        archive,
        unpacked,
      ],
      { encoding: 'utf8' },
    );
    check(run.status === 0, `zipfile could not read the archive: ${run.stderr}`);
    const server = await serve(unpacked);
    try {
      await page.goto(`http://127.0.0.1:${server.address().port}/index.html?fast&seed=${SEED}`);
      await waitForText(page, 'Through the postern.');
      await page.keyboard.press('Enter');
      await atPrompt(page, 'Back Lane', 0, 0);
      await typeLine(page, 'north');
      await atPrompt(page, 'Walled Garden', 0, 1);
      const title = await page.title();
      check(title === 'POSTERN', `a game with no title line has the page's title ${JSON.stringify(title)}`);
    } finally {
      server.close();
    }
  },

  // Two published games and the site on one origin: each keeps its saves
  // and its autosave in a store of its own, the site's demo too, though it
  // is the same game as the first.
  async 'published-one-origin'({ page, work }) {
    const root = path.join(work, 'root');
    fs.cpSync(args.site, path.join(root, 'site'), { recursive: true });
    publish('--web', path.join(root, 'lantern'), demoBuilt());
    publish('--web', path.join(root, 'postern'), path.join(args['second-game'], 'POSTERN'));
    const server = await serve(root);
    try {
      const at = (folder) => `http://127.0.0.1:${server.address().port}/${folder}/index.html?fast&seed=${SEED}`;
      await page.goto(at('lantern'));
      await publishedStart(page, page, null);
      await typeLine(page, 'north');
      await atPrompt(page, 'Courtyard', 0, 1);
      await typeLine(page, 'SAVE');
      await waitForText(page, 'Name to save under');
      await typeLine(page, 'yard');
      await atPrompt(page, 'Courtyard', 0, 2);

      await page.goto(at('postern'));
      await waitForText(page, 'Through the postern.');
      await page.keyboard.press('Enter');
      await atPrompt(page, 'Back Lane', 0, 0);
      await typeLine(page, 'north');
      await atPrompt(page, 'Walled Garden', 0, 1);
      check((await listedSaves(page)).length === 0, `the other published game lists ${await listedSaves(page)}`);

      // The site's demo is offered no game to resume, and has no saves.
      await openDemo(page, at('site'));
      check((await listedSaves(page)).length === 0, `the site's demo lists ${await listedSaves(page)}`);
      await typeLine(page, 'east');

      await page.goto(at('lantern'));
      await publishedStart(page, page, ['Courtyard', 0, 2]);
      check((await listedSaves(page)).join() === 'YARD.$AV', `the published game lists ${await listedSaves(page)}`);
      const stores = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name).sort());
      const wanted = [
        'yarne',
        `yarne.game.${builtDigest(demoBuilt())}`,
        `yarne.game.${builtDigest(path.join(args['second-game'], 'POSTERN'))}`,
      ].sort();
      check(stores.join() === wanted.join(), `the stores: ${stores}, not ${wanted}`);
    } finally {
      server.close();
    }
  },

  // The key chart's lines join from row to row, as on the terminal.
  async 'box-lines'({ page, url }) {
    await openDemo(page, url);
    await page.keyboard.type('?');
    const screen = await waitForText(page, '-- Hit <RETURN> to continue --');
    const top = screen.findIndex((r) => r.text.includes('┌─────────┬'));
    const bottom = screen.findIndex((r, i) => i > top && r.text.includes('└─────────┴'));
    check(top > 0 && bottom > top, 'no chart', screen);
    const column = screen[top + 1].text.indexOf('│');
    for (const size of [
      [1024, 700],
      [1337, 911],
      [800, 555],
    ]) {
      await page.setViewport({ width: size[0], height: size[1] });
      await new Promise((r) => setTimeout(r, 150));
      // The middle of the chart's left line, from the top corner's row to the bottom one's.
      const box = await page.evaluate(
        (top, bottom, column) => {
          const rows = [...document.querySelectorAll('#screen .row')];
          const screen = document.getElementById('screen').getBoundingClientRect();
          const cell = screen.width / 80;
          return {
            x: screen.left + (column + 0.5) * cell,
            cell,
            y0: rows[top].getBoundingClientRect().bottom,
            y1: rows[bottom].getBoundingClientRect().top,
          };
        },
        top,
        bottom,
        column,
      );
      const shot = await page.screenshot({
        clip: {
          x: Math.floor(box.x - box.cell / 2),
          y: Math.ceil(box.y0),
          width: Math.ceil(box.cell),
          height: Math.floor(box.y1 - box.y0),
        },
        encoding: 'binary',
        type: 'png',
      });
      const gaps = await page.evaluate(
        async (data) => {
          const image = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          const pixels = context.getImageData(0, 0, image.width, image.height).data;
          // A row of pixels is drawn when some pixel on it is yellow (red and green high).
          const lit = (y) =>
            [...Array(image.width).keys()].some((x) => {
              const i = 4 * (y * image.width + x);
              return pixels[i] > 128 && pixels[i + 1] > 128;
            });
          return [...Array(image.height).keys()].filter((y) => !lit(y));
        },
        [...shot],
      );
      check(gaps.length === 0, `the chart's line has gaps at ${size}: pixel rows ${gaps}`);
    }
  },

  // Games opened from files stay on the shelf, to be played again or removed.
  async shelf({ page, url, work }) {
    await openDemo(page, url);
    const files = copyGame(args['second-game'], path.join(work, 'postern'), (f) => f.toLowerCase());
    await (await page.$('#open-files')).uploadFile(...files);
    await waitForText(page, 'Through the postern.');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Back Lane', 0, 0);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'lane1');
    await atPrompt(page, 'Back Lane', 0, 1);
    // The demo from its folder: shelved with its title line.
    await (await page.$('#open-folder')).uploadFile(args['game-dir']);
    await waitForText(page, '-- Hit <RETURN> to continue --');
    const shelf = () => page.$$eval('#shelf option', (o) => o.map((x) => `${x.value}=${x.textContent}`));
    const size = (dir, pick = () => true) =>
      Math.ceil(
        fs
          .readdirSync(dir)
          .filter(pick)
          .reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0) / 1024,
      );
    const posternKey = gameDigest(args['second-game'], 'POSTERN');
    const lantern = `${demoKey()}=LANTERN - L A N T E R N (${size(args['game-dir'], (f) => !/\.\$av$/i.test(f))} KB)`;
    const postern = `${posternKey}=postern (${size(args['second-game'])} KB)`;
    check((await shelf()).join('|') === `=LANTERN (the demo)|${lantern}|${postern}`, `the shelf: ${await shelf()}`);

    // Kept over a reload, and played from the shelf with its saves.
    await openDemo(page, url);
    check((await shelf()).join('|') === `=LANTERN (the demo)|${lantern}|${postern}`, `the shelf: ${await shelf()}`);
    await page.select('#shelf', posternKey);
    await page.click('#play-game');
    await startAfresh(page, 'Through the postern.');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Back Lane', 0, 0);
    await typeLine(page, 'RESTORE');
    await waitForText(page, 'Saved files on this disk: LANE1 ');
    await typeLine(page, 'LANE1');
    await atPrompt(page, 'Back Lane', 0, 1);

    // Removed, after a question that says what goes with it; No keeps it.
    // It was being played: it stops, and the shelf has the focus.
    const question =
      'Remove postern from this browser, with its saved game LANE1.$AV and the game kept after ' + 'its last move?';
    await page.select('#shelf', posternKey);
    await page.click('#remove-game');
    await answerPage(page, question, false);
    check((await shelf()).length === 3, 'No removed the game');
    await page.click('#remove-game');
    await answerPage(page, question, true);
    await waitForMessage(page, 'postern removed: choose a game to play.');
    check((await shelf()).join('|') === `=LANTERN (the demo)|${lantern}`, `the shelf: ${await shelf()}`);
    check((await storedSaves(page)).length === 0, `saves left: ${await storedSaves(page)}`);
    const kept = (await storedAutosaves(page)).filter((r) => r[0] === posternKey);
    check(kept.length === 0, `its autosave is left: ${kept}`);
    await checkStopped(page);
    await openDemo(page, url);
    check((await shelf()).join('|') === `=LANTERN (the demo)|${lantern}`, `after a reload: ${await shelf()}`);
    // The demo plays from the shelf too.
    await page.select('#shelf', '');
    await page.click('#play-game');
    await waitForText(page, '-- Hit <RETURN> to continue --');
  },

  // Each entry of the shelf owns its saves and its autosave, told apart by
  // the game's digest: another LANTERN (the demo's files with one letter
  // changed) is not offered the demo's, and removing it while it is played
  // stops it and takes only its own; the demo's own files opened again are
  // the demo's game, and removing them leaves the demo's saves.
  async 'shelf-owners'({ page, url, work, browser, downloads }) {
    await openDemo(page, url);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'gate');
    await atPrompt(page, 'Gatehouse', 0, 1);
    await typeLine(page, 'N');
    await atPrompt(page, 'Courtyard', 0, 2);
    const dir = path.join(work, 'variant');
    const variant = copyGame(args['game-dir'], dir);
    const ins = variant.find((f) => f.endsWith('.INS'));
    const bytes = fs.readFileSync(ins);
    bytes[bytes.findIndex((b) => b >= 97 && b <= 122)] -= 32;
    fs.writeFileSync(ins, bytes);
    const variantKey = gameDigest(dir, 'LANTERN');
    check(variantKey !== demoKey(), "the variant has the demo's digest");

    await (await page.$('#open-files')).uploadFile(...variant);
    await playEntryStart(page, false);
    check((await listedSaves(page)).length === 0, `the other LANTERN lists ${await listedSaves(page)}`);
    await atStart(page, 'LANTERN');
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'other');
    await atPrompt(page, 'Gatehouse', 0, 1);
    check((await listedSaves(page)).join() === 'OTHER.$AV', `the other LANTERN lists ${await listedSaves(page)}`);
    // Its save is the terminal program's file.
    await page.select('#saves', 'OTHER.$AV');
    await page.click('#download-save');
    const terminal = path.join(work, 'terminal');
    fs.mkdirSync(terminal);
    fs.writeFileSync(path.join(terminal, 'OTHER.$AV'), await waitForDownload(downloads, 'OTHER.$AV'));
    const out = terminalYarne(terminal, '\nn\nN\nRESTORE\nOTHER\nLOOK\n');
    check(out.includes('What Now? LOOK\n\nYou are in the gatehouse'), `the terminal did not restore it:\n${out}`);
    await page.select('#shelf', variantKey);
    await page.click('#remove-game');
    await answerPage(
      page,
      'Remove LANTERN from this browser, with its saved game OTHER.$AV and the game kept ' + 'after its last move?',
      true,
    );
    await waitForMessage(page, 'LANTERN removed: choose a game to play.');
    await checkStopped(page);
    const saves = async () => (await storedSaves(page)).map((r) => `${r[0]}/${r[1]}`).join();
    const autosaves = async () => (await storedAutosaves(page)).map((r) => `${r[0]}/${r[1]}`).join();
    check((await saves()) === `${demoKey()}/GATE.$AV`, `the saves left: ${await saves()}`);
    check((await autosaves()) === `${demoKey()}/LANTERN.AUTOSAVE`, `the autosaves left: ${await autosaves()}`);

    // The demo's own, as they were.
    await page.select('#shelf', '');
    await page.click('#play-game');
    let screen = await waitForText(page, RESUME);
    check(
      screenText(screen).includes('[The game kept from last time: Courtyard, move 2.]'),
      "the demo's autosave is not offered",
      screen,
    );
    await typeLine(page, 'y');
    await atPrompt(page, 'Courtyard', 0, 2);
    check((await listedSaves(page)).join() === 'GATE.$AV', `the demo lists ${await listedSaves(page)}`);

    // The demo's files opened from its folder: the demo's game, with its
    // saves and its autosave; removed, they stay.
    await (await page.$('#open-folder')).uploadFile(args['game-dir']);
    screen = await waitForText(page, RESUME);
    check(
      screenText(screen).includes('[The game kept from last time: Courtyard, move 2.]'),
      "the demo's files do not offer the demo's autosave",
      screen,
    );
    check((await listedSaves(page)).join() === 'GATE.$AV', `the demo's files list ${await listedSaves(page)}`);
    await page.select('#shelf', demoKey());
    await page.click('#remove-game');
    await answerPage(
      page,
      'Remove LANTERN from this browser? Its saved games stay with the demo, which is the same ' + 'game.',
      true,
    );
    await waitForMessage(page, 'LANTERN removed: choose a game to play.');
    await checkStopped(page);
    check((await saves()) === `${demoKey()}/GATE.$AV`, `the saves left: ${await saves()}`);
    check((await autosaves()) === `${demoKey()}/LANTERN.AUTOSAVE`, `the autosaves left: ${await autosaves()}`);
    await page.select('#shelf', '');
    await page.click('#play-game');
    await waitForText(page, '[The game kept from last time: Courtyard, move 2.]');

    // A game being played in another tab is not removed from under it.
    await (
      await page.$('#open-files')
    ).uploadFile(...copyGame(args['second-game'], path.join(work, 'postern'), (f) => f.toLowerCase()));
    await waitForText(page, 'Through the postern.');
    const other = await browser.newPage();
    await other.goto(url);
    await other.waitForFunction(() => document.body.dataset.state === 'running');
    await other.select('#shelf', await shelfValue(other, 'postern'));
    await other.click('#play-game');
    await waitForText(other, 'Through the postern.');
    await page.bringToFront();
    const remove = async () => {
      await page.select('#shelf', await shelfValue(page, 'postern'));
      await page.click('#remove-game');
      await answerPage(page, 'Remove postern from this browser (it has no saved games)?', true);
    };
    await remove();
    await waitForMessage(page, 'postern is being played in another tab: close it there to remove it.');
    check(await shelfValue(page, 'postern'), 'postern was removed from under the other tab');
    await other.close();
    await remove();
    await waitForMessage(page, 'postern removed');
    check(!(await shelfValue(page, 'postern')), 'postern was not removed');
  },

  // A new demo (its files rebuilt: another digest) takes over the saves and
  // the autosave of the one before, as when they were kept by its name.
  async 'demo-updated'({ page, url, work }) {
    await openDemo(page, url);
    const before = 'f'.repeat(64);
    const v3 = JSON.parse(fs.readFileSync(path.join(COMPAT, 'store-v3.json'), 'utf8'));
    const kept = v3.records.autosaves.find((r) => r.game === 'LANTERN').bytes.base64;
    await page.evaluate(
      (before, yard, kept) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('yarne');
          open.onsuccess = () => {
            const tx = open.result.transaction(['games', 'saves', 'autosaves'], 'readwrite');
            tx.objectStore('games').put({ key: 'demo', digest: before, base: 'LANTERN' });
            tx.objectStore('saves').put({ game: before, name: 'YARD.$AV', bytes: new Uint8Array(yard) });
            tx.objectStore('autosaves').put({
              game: before,
              name: 'LANTERN.AUTOSAVE',
              bytes: Uint8Array.from(atob(kept), (c) => c.charCodeAt(0)),
            });
            tx.oncomplete = () => {
              open.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
        }),
      before,
      [...terminalSave(work)],
      kept,
    );
    await page.goto(url);
    const screen = await waitForText(page, RESUME);
    check(
      screenText(screen).includes('[The game kept from last time: Chapel, move 3.]'),
      'the autosave of the demo before is not offered',
      screen,
    );
    await typeLine(page, 'y');
    await atPrompt(page, 'Chapel', 0, 3);
    check((await listedSaves(page)).join() === 'YARD.$AV', `the demo lists ${await listedSaves(page)}`);
    await typeLine(page, 'RESTORE');
    await waitForText(page, 'Saved files on this disk: YARD ');
    await typeLine(page, 'YARD');
    await atPrompt(page, 'Courtyard', 0, 3);
    const left = [...(await storedSaves(page)), ...(await storedAutosaves(page))].filter((r) => r[0] === before);
    check(left.length === 0, `records left under the digest before: ${JSON.stringify(left)}`);
  },

  // A game that cannot be kept on the shelf (the browser's storage is full)
  // plays, and the page says why it will not be there next time.
  async 'shelf-full'({ page, url, work }) {
    await page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...values) {
        if (this.name === 'games' && values[0] && values[0].files) throw new DOMException('full', 'QuotaExceededError');
        return put.apply(this, values);
      };
    });
    await openDemo(page, url);
    await (
      await page.$('#open-files')
    ).uploadFile(...copyGame(args['second-game'], path.join(work, 'postern'), (f) => f.toLowerCase()));
    await waitForMessage(
      page,
      "Playing postern, which could not be kept on the shelf: the browser's storage for this page is full",
    );
    await waitForText(page, 'Through the postern.');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Back Lane', 0, 0);
    check(!(await shelfValue(page, 'postern')), 'postern is on the shelf');
  },

  // A paste adds at most 4096 keys to those waiting, and says so: of a
  // thousand LOOKs pasted, 819 are played and the letters of the next one.
  async 'paste-limit'({ page, url }) {
    await openDemo(page, url);
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document
        .getElementById('screen')
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    }, 'LOOK\n'.repeat(1000));
    await waitForMessage(page, 'Only the first part of that was typed: at most 4096 keys wait for the game.');
    const status = expectedStatus('Gatehouse', 0, 819);
    await waitFor(
      page,
      (s) => s[0].text === status && /^What Now\? LO?$/.test(lastTextRow(s)),
      'the prompt after 819 LOOKs with the next one begun',
      60000,
    );
  },

  // At the question to resume, Enter alone does not throw the kept game
  // away: the program asks again; nothing in the page discards it, whether
  // the page is reloaded or the game is left at the question; N and a move
  // do.
  async 'resume-enter'({ page, url }) {
    await openDemo(page, url);
    await typeLine(page, 'N');
    await atPrompt(page, 'Courtyard', 0, 1);
    const offered = '[The game kept from last time: Courtyard, move 1.]';
    const asked = (s) => screenText(s).split(RESUME.trim()).length - 1;
    await page.goto(url);
    await waitForText(page, offered);
    await page.keyboard.press('Enter');
    let screen = await waitFor(
      page,
      (s) => asked(s) === 2 || screenText(s).includes('-- Hit <RETURN> to continue --'),
      'the answer to Enter at the question',
    );
    const again = asked(screen) === 2;
    // Reloaded at the question, and in the reading view with nothing typed.
    await page.goto(url);
    await waitForText(page, offered);
    await page.click('#view');
    await page.keyboard.press('Enter');
    await new Promise((r) => setTimeout(r, 300));
    await page.click('#view');
    await page.goto(url);
    await waitForText(page, offered);
    if (again) {
      await page.keyboard.press('Enter');
      await waitFor(page, (s) => asked(s) === 2, 'the question asked again');
      await typeLine(page, 'y');
      await atPrompt(page, 'Courtyard', 0, 1);
      await page.goto(url);
      await waitForText(page, offered);
    }
    // N starts afresh; the kept game goes with the first move.
    await typeLine(page, 'n');
    await atStart(page, 'demo');
    await page.goto(url);
    await waitForText(page, offered);
    await typeLine(page, 'n');
    await atStart(page, 'demo');
    await typeLine(page, 'E');
    await atPrompt(page, 'Gatehouse', 0, 1);
    await page.goto(url);
    await waitForText(page, '[The game kept from last time: Gatehouse, move 1.]');
    // An autosave with the program's own section is written by a program
    // that asks again at Enter.
    const section = (await autosaveRecord(page, demoKey())).split(',').map(Number);
    const newer = Buffer.from(section).includes('YARNE AUTOSAVE');
    if (newer) check(again, 'Enter at the question started afresh');
    else if (!again) throw new Skip("the page's side passed; this build's program starts afresh at Enter");
  },

  // A game's digest: SHA-256 over its files in a fixed order, each as its
  // extension, a blank, its length and a line feed, then its bytes; the same
  // with the browser's own SHA-256 and with the page's (for origins the
  // browser keeps its own from), at every padding length.
  async digest({ page, url }) {
    const tiny = [
      { name: 'tiny.d$$', bytes: [...Buffer.from('A line.\r\n')] },
      { name: 'ORDERFRM.QEX', bytes: [...Buffer.from('order')] },
      { name: 'TINY.DAT', bytes: [0, 1] },
    ];
    const lengths = [...Array(140).keys(), 1000, 100000];
    const expected = lengths.map((n) =>
      crypto
        .createHash('sha256')
        .update(Buffer.concat([Buffer.from(`DAT ${n}\n`), Buffer.alloc(n, n % 251)]))
        .digest('hex'),
    );
    for (const own of [false, true]) {
      if (own) {
        await page.evaluateOnNewDocument(() =>
          Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined }),
        );
      }
      await page.goto(url);
      await page.waitForFunction(() => window.yarne);
      const which = own ? "the page's SHA-256" : "the browser's SHA-256";
      check((await page.evaluate(() => !globalThis.crypto.subtle)) === own, `${which} is not the one used`);
      const got = await page.evaluate(
        async (tiny, lengths) => {
          const file = (f) => ({ name: f.name, bytes: new Uint8Array(f.bytes) });
          const each = [];
          for (const n of lengths)
            each.push(await window.yarne.gameDigest('X', [{ name: 'x.dat', bytes: new Uint8Array(n).fill(n % 251) }]));
          return {
            tiny: await window.yarne.gameDigest('TINY', tiny.map(file)),
            none: await window.yarne.gameDigest('NONE', []),
            each,
          };
        },
        tiny,
        lengths,
      );
      check(
        got.tiny === '49f983b31c0f7ac4951a0a89335501c055cdca69b27d9a2405639d915662df1c',
        `the fixed example's digest with ${which} is ${got.tiny}`,
      );
      check(
        got.none === 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855',
        `no files' digest with ${which} is ${got.none}`,
      );
      const wrong = lengths.filter((n, i) => got.each[i] !== expected[i]);
      check(wrong.length === 0, `${which} is wrong at the lengths ${wrong}`);
    }
  },

  // A tune of three tones reaches Web Audio at its frequencies and lengths,
  // one after another; muted, nothing sounds, and the mute is remembered.
  async tune({ page, url, work }) {
    await page.evaluateOnNewDocument(() => {
      window.tones = [];
      class Param {
        constructor() {
          this.value = 0;
          this.events = [];
        }
        setValueAtTime(v, t) {
          this.events.push([v, t]);
        }
        linearRampToValueAtTime(v, t) {
          this.events.push([v, t]);
        }
      }
      class Node {
        connect(to) {
          this.to = to;
          return to;
        }
      }
      window.AudioContext = class {
        constructor() {
          this.state = 'running';
          this.destination = new Node();
          this.zero = performance.now();
        }
        get currentTime() {
          return (performance.now() - this.zero) / 1000;
        }
        resume() {
          return Promise.resolve();
        }
        createGain() {
          const gain = new Node();
          gain.gain = new Param();
          return gain;
        }
        createOscillator() {
          const oscillator = new Node();
          oscillator.frequency = new Param();
          oscillator.start = (t) => {
            oscillator.at = t;
          };
          oscillator.stop = (t) => {
            window.tones.push({
              hertz: oscillator.frequency.value,
              start: oscillator.at,
              stop: t,
              gain: oscillator.to.gain.events,
              out: oscillator.to.to === this.destination,
            });
          };
          return oscillator;
        }
      };
    });
    const files = copyGame(args['tune-game'], path.join(work, 'tune'));
    const play = async () => {
      await (await page.$('#open-files')).uploadFile(...files);
      await waitForText(page, 'The music hall.');
      await page.keyboard.press('Enter');
      await atPrompt(page, 'Music Hall', 0, 0);
    };
    const tones = () => page.evaluate(() => window.tones);
    await openDemo(page, url);
    await play();
    await typeLine(page, 'PLAY');
    await waitForText(page, 'The organ plays three notes.');
    let heard = await tones();
    check(heard.map((t) => t.hertz).join() === '440,660,880', `the tones: ${JSON.stringify(heard)}`);
    const lengths = heard.map((t) => Math.round((t.stop - t.start) * 1000));
    check(lengths.join() === '200,150,300', `the lengths: ${lengths}`);
    for (let i = 1; i < 3; ++i)
      check(heard[i].start >= heard[i - 1].stop - 1e-9, `tone ${i + 1} starts before tone ${i} ends`);
    for (const t of heard) {
      check(t.out, 'a tone does not reach the speaker');
      const [first, last] = [t.gain[0], t.gain[t.gain.length - 1]];
      check(
        first[0] === 0 && first[1] === t.start && last[0] === 0 && Math.abs(last[1] - t.stop) < 1e-9,
        `a tone is not faded in and out: ${JSON.stringify(t.gain)}`,
      );
    }

    // Muted: silence, over a reload too.
    await page.click('#mute');
    check((await page.$eval('#mute', (b) => b.getAttribute('aria-pressed'))) === 'true', 'the mute is not pressed');
    await page.focus('#screen');
    await typeLine(page, 'PLAY');
    await atPrompt(page, 'Music Hall', 0, 2);
    await page.goto(url); // the game played last opens again
    await playEntryStart(page, true);
    check((await page.$eval('#mute', (b) => b.getAttribute('aria-pressed'))) === 'true', 'the mute was forgotten');
    await page.select('#shelf', await shelfValue(page, 'TUNE'));
    await page.click('#play-game');
    await startAfresh(page, 'The music hall.');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Music Hall', 0, 0);
    await typeLine(page, 'PLAY');
    await atPrompt(page, 'Music Hall', 0, 1);
    heard = await tones();
    check(heard.length === 0, `muted, the page played ${JSON.stringify(heard)}`);
    await page.click('#mute');
    await page.focus('#screen');
    await typeLine(page, 'PLAY');
    await atPrompt(page, 'Music Hall', 0, 2);
    check((await tones()).length === 3, 'unmuted, the tune is not played');
  },

  // The reading view's input keeps the line editor's rules: Up and Down with
  // text typed recall the earlier lines starting with it, Ctrl-U with text
  // typed erases it and undoes nothing.
  async 'reading-recall'({ page, url }) {
    await page.setViewport({ width: 360, height: 740 });
    await page.goto(url);
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    await page.keyboard.press('Enter');
    await waitForLog(page, 'Would you like to read the instructions ?');
    await typeLine(page, 'n');
    await readerAtPrompt(page, 'Gatehouse', 0, 0);
    const lines = ['get lamp', 'look', 'get cloak'];
    for (const [i, line] of lines.entries()) {
      await typeLine(page, line);
      await readerAtPrompt(page, 'Gatehouse', 0, i + 1);
    }
    const input = () => page.$eval('#command', (c) => c.value);
    const steps = [
      ['ArrowUp', 'get cloak'],
      ['ArrowUp', 'get lamp'],
      ['ArrowUp', 'get lamp'],
      ['ArrowDown', 'get cloak'],
      ['ArrowDown', 'G'],
    ];
    await page.keyboard.type('G');
    for (const [key, shown] of steps) {
      await page.keyboard.press(key);
      check((await input()) === shown, `after ${key} the input holds ${JSON.stringify(await input())}, not ${shown}`);
    }
    await page.keyboard.down('Control');
    await page.keyboard.press('u');
    await page.keyboard.up('Control');
    check((await input()) === '', `Ctrl-U left ${JSON.stringify(await input())} in the input`);
    // Nothing was undone: the next line is the fourth move.
    await typeLine(page, 'look');
    await readerAtPrompt(page, 'Gatehouse', 0, 4);
    check(!(await logText(page)).includes('/UNDO'), 'Ctrl-U with text typed undid');
  },

  // On a phone, the reading view: the log, reflowed, read out once without
  // the echo, played with the input and the keys that act at once.
  async 'reading-view'({ page, url }) {
    await page.setViewport({ width: 360, height: 740 });
    await page.goto(url);
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    check(
      await page.evaluate(() => document.body.classList.contains('reading')),
      'a narrow page is not in the reading view',
    );
    check((await page.evaluate(() => document.activeElement.id)) === 'command', 'the input does not have the focus');
    await page.keyboard.press('Enter');
    await waitForLog(page, 'Would you like to read the instructions ?');
    await typeLine(page, 'n');
    await readerAtPrompt(page, 'Gatehouse', 0, 0);
    check((await logText(page)).includes('You are in the gatehouse of Harrowmere keep.'), 'the room is not in the log');

    // Reflowed to the width: no sideways scrolling, text of 14 px or more
    // (but in the pictures, the title and the key chart, scaled to the width).
    const layout = await page.evaluate(() => {
      const lines = [...document.querySelectorAll('#log .line:not(.picture .line)')];
      return {
        scroll: document.documentElement.scrollWidth,
        width: innerWidth,
        right: Math.max(...lines.map((l) => l.getBoundingClientRect().right)),
        smallest: Math.min(...lines.map((l) => parseFloat(getComputedStyle(l).fontSize))),
        input: parseFloat(getComputedStyle(document.getElementById('command')).fontSize),
      };
    });
    check(
      layout.scroll <= layout.width && layout.right <= layout.width,
      `the page is wider than the window: ${JSON.stringify(layout)}`,
    );
    check(layout.smallest >= 14 && layout.input >= 14, `text is smaller than 14 px: ${JSON.stringify(layout)}`);
    // The room's text flows on across its 80-column lines; the list of things stays a list.
    const flow = await page.$$eval('#log .line', (lines) =>
      lines.map((l) => [l.textContent, getComputedStyle(l).display]),
    );
    const shown = (start) => flow.findLast(([t]) => t.startsWith(start))?.[1];
    check(
      shown('You are in the gatehouse') === 'inline' &&
        shown('open arch to the north') === 'inline' &&
        shown('  A brass lamp') === 'block',
      `the room does not flow: ${JSON.stringify(flow.slice(-12))}`,
    );

    // Each response read out once, without the command typed.
    await recordAnnouncements(page);
    await typeLine(page, 'get lamp');
    await readerAtPrompt(page, 'Gatehouse', 0, 1);
    check(
      (await page.$$eval('#log .typed', (t) => t.map((x) => x.textContent))).includes('GET LAMP'),
      'the command is not in the log',
    );
    await typeLine(page, 'inventory');
    await readerAtPrompt(page, 'Gatehouse', 0, 2);
    let said = await announcements(page);
    check(said.length === 2, `read out ${said.length} times: ${JSON.stringify(said)}`);
    check(
      said.every((t) => !t.includes('GET LAMP') && !/^INVENTORY|\nINVENTORY/.test(t)),
      `the echo is read out: ${JSON.stringify(said)}`,
    );
    check(said[1].includes('brass lamp'), `the inventory is not read out: ${JSON.stringify(said)}`);
    const regions = await liveRegions(page);
    const region = regions.filter((r) => r.text === said[1]);
    check(region.length === 1, `the accessibility tree's live regions: ${JSON.stringify(regions)}`);
    check(
      regions.every((r) => r.text === said[1] || r.role === 'status'),
      `another live region speaks: ${JSON.stringify(regions)}`,
    );

    // The keys that act at once, with nothing typed.
    await page.keyboard.press('ArrowUp');
    await readerAtPrompt(page, 'Courtyard', 0, 3);
    await page.keyboard.press('F1');
    await waitForLog(page, 'What Now? GET');
    await typeLine(page, 'plaque');
    await readerAtPrompt(page, 'Courtyard', 0, 4);
    check((await logText(page)).includes('What Now? GET PLAQUE'), `F1 did not start GET:\n${await logText(page)}`);
    await page.keyboard.type('?');
    await waitForLog(page, '┌─────────┬─────────┐');
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    await page.keyboard.press('Enter');
    await readerAtPrompt(page, 'Courtyard', 0, 5);
    // A question, answered in the input.
    await typeLine(page, 'quit');
    await waitForLog(page, 'Are you sure you want to quit now?');
    await typeLine(page, 'n');
    await readerAtPrompt(page, 'Courtyard', 0, 6);
    // A save, named in the input.
    await typeLine(page, 'save');
    await waitForLog(page, 'Name to save under');
    await typeLine(page, 'phone');
    await readerAtPrompt(page, 'Courtyard', 0, 7);
    await page.waitForFunction(
      () => [...document.querySelectorAll('#saves option')].map((o) => o.value).join() === 'PHONE.$AV',
    );
    // One reading for each time the game waited after it had said something
    // besides its prompt.
    said = await announcements(page);
    const expected = [
      'You are now carrying the brass lamp.',
      'You are carrying the following:',
      'A cobbled courtyard',
      'impossible to get the plaque',
      'EXPLAIN KEYS',
      'A cobbled courtyard',
      'Are you sure you want to quit now?',
      'Name to save under',
      '[Saved as PHONE.$AV in this browser.]',
    ];
    check(
      !/[\u2500-\u259f]/.test(said[4]) && said[4].includes('F1 F2 Home ^ Pg Up -'),
      `the key chart is read out with its box lines: ${said[4]}`,
    );
    check(
      said.length === expected.length &&
        expected.every((t, i) => said[i].includes(t)) &&
        // The prompts and questions end where the game left them: no echo after them.
        said
          .flatMap((t) => t.split('\n'))
          .filter((l) => /^What Now\?|quit now\?|^Name to save under/.test(l))
          .every((l) => /(^What Now\?|\(y\/n\)|abort\):)$/.test(l)),
      `not read out once each, without the echo: ${JSON.stringify(said)}`,
    );
    // The whole session stays in the log.
    check((await logText(page)).includes('The wind off the sea'), 'the start of the session left the log');
    // The undo key with nothing typed, and YARNE's own commands typed.
    await page.keyboard.down('Control');
    await page.keyboard.press('u');
    await page.keyboard.up('Control');
    await waitForLog(page, '[Undone: ');
    await typeLine(page, '/redo');
    await waitForLog(page, '[Redone: ');
  },

  // Both views show the same game; the view and the theme are remembered.
  async 'switch-views'({ page, url }) {
    await openDemo(page, url);
    check(
      !(await page.evaluate(() => document.body.classList.contains('reading'))),
      'a wide page is not in the grid view',
    );
    // Mended with a cursor key: the log keeps the line as it was entered.
    await page.keyboard.type('GET LAP');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('M');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Gatehouse', 0, 1);
    await page.click('#view');
    check(
      (await page.$eval('#view', (b) => b.getAttribute('aria-pressed'))) === 'true',
      'the view button is not pressed',
    );
    await readerAtPrompt(page, 'Gatehouse', 0, 1);
    check((await logText(page)).includes('What Now? GET LAMP'), "the grid view's command is not in the log");
    check((await page.evaluate(() => document.activeElement.id)) === 'command', 'the input does not have the focus');
    await typeLine(page, 'north');
    await readerAtPrompt(page, 'Courtyard', 0, 2);
    await page.click('#view');
    let screen = await atPrompt(page, 'Courtyard', 0, 2);
    check(screenText(screen).includes('What Now? NORTH'), "the reading view's command is not on the screen", screen);
    await page.keyboard.press('ArrowDown');
    await atPrompt(page, 'Gatehouse', 0, 3);

    // Remembered over a reload, with the theme.
    await page.click('#view');
    const colours = () => page.$eval('#log', (l) => getComputedStyle(l.parentElement).backgroundColor);
    const theme = await page.evaluate(() => document.body.dataset.theme);
    const before = await colours();
    await page.click('#theme');
    check((await page.evaluate(() => document.body.dataset.theme)) !== theme, 'the theme did not change');
    check((await colours()) !== before, 'the theme did not change the colours');
    const after = await colours();
    await page.goto(url);
    await startAfresh(page, '-- Hit <RETURN> to continue --', 'log');
    check(await page.evaluate(() => document.body.classList.contains('reading')), 'the reading view was forgotten');
    check((await colours()) === after, 'the theme was forgotten');
    await page.keyboard.press('Enter');
    await waitForLog(page, 'Would you like to read the instructions ?');
    await typeLine(page, 'n');
    await readerAtPrompt(page, 'Gatehouse', 0, 0);
  },

  // Every control has a name and is reached by Tab, with its focus shown;
  // a game is played with the keys alone in both views.
  async 'keyboard-only'({ page, url }) {
    await openDemo(page, url);
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const controls = nodes.filter((n) => ['button', 'combobox', 'textbox'].includes(n.role?.value) && !n.ignored);
    const unnamed = controls.filter((n) => !n.name?.value);
    check(
      controls.length >= 10 && unnamed.length === 0,
      `controls without a name: ${JSON.stringify(unnamed.map((n) => n.role.value))}`,
    );

    // Tab goes through the bar and back to the screen: no trap.
    const reached = [];
    for (let i = 0; i < 30; ++i) {
      await page.keyboard.press('Tab');
      const focus = await page.evaluate(() => {
        const e = document.activeElement;
        const style = getComputedStyle(e);
        const name = e === document.body ? 'body' : e.id || e.textContent.trim();
        return { name, outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0 };
      });
      reached.push(focus.name);
      if (focus.name !== 'body' && focus.name !== '') check(focus.outline, `${focus.name} shows no focus`);
      if (focus.name === 'screen') break;
    }
    for (const name of [
      'Open game',
      'Open folder',
      'shelf',
      'play-game',
      'saves',
      'Upload',
      'download-transcript',
      'copy-screen',
      'mute',
      'view',
    ])
      check(reached.includes(name), `Tab never reaches ${name}: ${reached}`);
    check(reached.at(-1) === 'screen', `Tab does not come back to the screen: ${reached}`);
    await typeLine(page, 'GET LAMP');
    await atPrompt(page, 'Gatehouse', 0, 1);

    // The reading view, chosen with the keys.
    while ((await page.evaluate(() => document.activeElement.id)) !== 'view') await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    check((await page.evaluate(() => document.activeElement.id)) === 'command', 'the input does not have the focus');
    await typeLine(page, 'north');
    await readerAtPrompt(page, 'Courtyard', 0, 2);
    // The theme, reached in the bar with the keys.
    await page.focus('#view');
    await page.keyboard.press('Tab');
    check((await page.evaluate(() => document.activeElement.id)) === 'theme', 'Tab does not reach the theme');
    const theme = await page.evaluate(() => document.body.dataset.theme);
    await page.keyboard.press('Space');
    check((await page.evaluate(() => document.body.dataset.theme)) !== theme, 'Space on the theme did not change it');
    await page.focus('#command');
    // Out of the input and back, both ways.
    await page.keyboard.press('Tab');
    check((await page.evaluate(() => document.activeElement.textContent)) === 'Enter', 'Tab does not leave the input');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    check((await page.evaluate(() => document.activeElement.id)) === 'log', 'Shift+Tab does not reach the log');
    await page.keyboard.press('Tab');
    check((await page.evaluate(() => document.activeElement.id)) === 'command', 'Tab does not come back to the input');
    await typeLine(page, 'south');
    await readerAtPrompt(page, 'Gatehouse', 0, 3);
  },

  // --- a screen reader ---
  // The accessibility tree: the grid's 2,000 cells are left out (the screen
  // is one named, focusable element described by the status line, and no
  // live region), the log and the
  // status line have their roles, and the announcer is the one live region
  // that reads the game's text.
  async 'screen-reader-tree'({ page, url }) {
    await openDemo(page, url);
    const screen = await accessible(page, '#screen');
    // The cells' status line is the screen's description.
    check(
      screen.role === 'application' &&
        screen.name === 'Game screen' &&
        screen.description === 'Gatehouse \u2014 Score: 0 \u2014 Moves: 0' &&
        !screen.children &&
        (await page.$eval('#screen', (e) => e.tabIndex)) === 0,
      `the screen in the accessibility tree: ${JSON.stringify(screen).slice(0, 400)}`,
    );
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const cells = nodes.filter((n) => !n.ignored && /SCORE:|What Now\?/.test(n.name?.value || ''));
    check(cells.length === 0, `the grid's cells are in the tree: ${JSON.stringify(cells.map((n) => n.name.value))}`);
    let regions = await liveRegions(page);
    check(
      regions.every((r) => r.role === 'status' || !r.text || r.text.startsWith('You are in the gatehouse')),
      `a live region besides the announcer and the statuses: ${JSON.stringify(regions)}`,
    );

    await page.click('#view');
    await readerAtPrompt(page, 'Gatehouse', 0, 0);
    const log = await accessible(page, '#log');
    check(log.role === 'log' && log.name === "The game's text", `the log: ${log.role} named ${log.name}`);
    const status = await accessible(page, '#reader-status');
    check(
      status.role === 'status' && status.name === 'Status line',
      `the status line: ${status.role} named ${status.name}`,
    );
    check((await accessible(page, '#message')).role === 'status', "the bar's message is no longer a status");
    await recordHeard(page);
    await typeLine(page, 'get lamp');
    await readerAtPrompt(page, 'Gatehouse', 0, 1);
    regions = await liveRegions(page);
    const speaking = regions.filter((r) => r.role !== 'status');
    check(
      speaking.length === 1 &&
        speaking[0].text === '(Try LOOK, INVENTORY or HELP if you are lost.)\nYou are now carrying the brass lamp.',
      `the live regions besides the statuses: ${JSON.stringify(regions)}`,
    );
    check(
      regions.some((r) => r.role === 'status' && r.text === 'Gatehouse \u2014 Score: 0 \u2014 Moves: 1'),
      `the status line is not a live status: ${JSON.stringify(regions)}`,
    );
  },

  // Each response read out once, when the game waits, as paragraphs (a
  // paragraph over two 80-column lines is one), without the prompt; in the
  // grid view nothing while a line is typed, and the same as the reading
  // view reads. The key chart, a RETURN pause and a question each end one.
  async 'screen-reader-responses'({ page, url }) {
    await openDemo(page, url);
    await typeLine(page, 'get lamp');
    await atPrompt(page, 'Gatehouse', 0, 1);
    const room = [
      'You are in the gatehouse of Harrowmere keep. Wind howls through the open arch to the north. ' +
        'A peg by the door has served generations of lamplighters.',
      'A heavy wool cloak (on the peg)',
    ];
    await recordHeard(page);
    await page.keyboard.type('look', { delay: 60 });
    await waitForText(page, `${PROMPT}LOOK`);
    await new Promise((r) => setTimeout(r, 200));
    await checkHeard(page, [], 'while LOOK was typed in the grid view');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Gatehouse', 0, 2);
    await checkHeard(page, [room], 'LOOK in the grid view');

    // A question, and an answer after which the game says nothing but its prompt.
    await recordHeard(page);
    await page.keyboard.type('quit', { delay: 30 });
    await page.keyboard.press('Enter');
    await waitForText(page, 'Are you sure you want to quit now? (y/n)');
    await typeLine(page, 'n');
    await atPrompt(page, 'Gatehouse', 0, 3);
    await checkHeard(page, [['Are you sure you want to quit now? (y/n)']], 'QUIT answered N');

    // The key chart ends at its pause, and the LOOK after it is one more.
    await recordHeard(page);
    await page.keyboard.type('?');
    await waitForText(page, '-- Hit <RETURN> to continue --');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Gatehouse', 0, 4);
    const said = await heard(page);
    check(
      said.length === 2 &&
        said[0][0] === 'EXPLAIN KEYS' &&
        said[0].includes('FUNCTION KEYS CURSOR KEYS') &&
        said[0].at(-1) === '-- Hit <RETURN> to continue --' &&
        JSON.stringify(said[1]) === JSON.stringify(room),
      `the key chart and the LOOK after it: ${JSON.stringify(said)}`,
    );

    // The reading view reads the same.
    await page.click('#view');
    await readerAtPrompt(page, 'Gatehouse', 0, 4);
    await recordHeard(page);
    await typeLine(page, 'look');
    await readerAtPrompt(page, 'Gatehouse', 0, 5);
    await checkHeard(page, [room], 'LOOK in the reading view');
    // Several lines at once: each prompt left out, the responses read together.
    await recordHeard(page);
    await page.evaluate(() => window.yarne.type('drop lamp\nget lamp\n'));
    await readerAtPrompt(page, 'Gatehouse', 0, 7);
    await checkHeard(page, [['You drop the brass lamp.', 'You are now carrying the brass lamp.']], 'two lines pasted');
  },

  // After Mute, Theme, Undo, Copy screen and Transcript the keys go to the
  // game again, in both views: Enter then plays, and presses no button.
  async 'screen-reader-focus'({ page, url }) {
    await openDemo(page, url);
    const focused = () => page.evaluate(() => document.activeElement.id);
    const pressed = () => page.$eval('#mute', (b) => b.getAttribute('aria-pressed'));
    for (const button of ['mute', 'undo', 'copy-screen', 'download-transcript', 'mute']) {
      await page.click(`#${button}`);
      await page.waitForFunction(() => document.activeElement.id === 'screen', { timeout: 5000 }).catch(() => {});
      check((await focused()) === 'screen', `after ${button} the focus is on ${await focused()}`);
    }
    // Mute pressed with the keys: Enter after it goes to the game.
    await page.focus('#mute');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'screen', { timeout: 5000 }).catch(() => {});
    check((await focused()) === 'screen', `after Enter on Mute the focus is on ${await focused()}`);
    check((await pressed()) === 'true', 'Enter on Mute did not mute');
    await typeLine(page, 'look');
    check((await pressed()) === 'true', 'the Enter of a line pressed Mute again');
    await atPrompt(page, 'Gatehouse', 0, 1);

    await page.click('#view');
    for (const button of ['theme', 'mute', 'theme', 'undo', 'copy-screen', 'download-transcript']) {
      await page.click(`#${button}`);
      await page.waitForFunction(() => document.activeElement.id === 'command', { timeout: 5000 }).catch(() => {});
      check((await focused()) === 'command', `in the reading view, after ${button} the focus is on ${await focused()}`);
    }
    const theme = await page.evaluate(() => document.body.dataset.theme);
    await page.focus('#theme');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'command', { timeout: 5000 }).catch(() => {});
    check((await focused()) === 'command', `after Enter on Theme the focus is on ${await focused()}`);
    await typeLine(page, 'inventory');
    await readerAtPrompt(page, 'Gatehouse', 0, 1); // the LOOK was undone
    check(
      (await page.evaluate(() => document.body.dataset.theme)) !== theme,
      'Enter on Theme changed the theme twice, or not at all',
    );
  },

  // The focus ring and the input's border stand out 3:1 from the page in
  // both themes, and the Enter button takes the theme's colours.
  async contrast({ page, url }) {
    check(
      Math.abs(contrast('rgb(0, 0, 0)', 'rgb(255, 255, 255)') - 21) < 1e-9 &&
        Math.abs(contrast('rgb(118, 118, 118)', 'rgb(255, 255, 255)') - 4.54) < 0.01,
      'the contrast is worked out wrongly',
    );
    // Wide enough for the whole bar (a phone's keeps Theme in its menu).
    await page.setViewport({ width: 760, height: 740 });
    await page.goto(url);
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    if (!(await page.evaluate(() => document.body.classList.contains('reading')))) await page.click('#view');
    const faults = [];
    const atLeast = (what, a, b, ratio) => {
      const c = contrast(a, b);
      if (!(c >= ratio)) faults.push(`${what}: ${a} on ${b} is ${c.toFixed(2)}:1`);
    };
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      // Reached with the keys, so that the ring shows.
      await page.focus('#log');
      await page.keyboard.press('Tab');
      const input = await focusColours(page);
      await page.keyboard.press('Tab');
      const enter = await focusColours(page);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      const log = await focusColours(page);
      await page.focus('#view');
      await page.keyboard.press('Tab');
      const bar = await focusColours(page);
      check(
        [input.id, enter.id, log.id, bar.id].join() === 'command,Enter,log,theme',
        `Tab reached ${[input.id, enter.id, log.id, bar.id]}`,
      );
      for (const f of [input, enter, log, bar]) {
        if (!f.ring) faults.push(`${theme}: ${f.id} shows no focus ring`);
        else atLeast(`${theme}: the focus ring of ${f.id}`, f.ring, f.page, 3);
      }
      atLeast(`${theme}: the input's border on the page`, input.border, input.page, 3);
      atLeast(`${theme}: the input's border on its field`, input.border, input.background, 3);
      atLeast(`${theme}: the input's text`, input.text, input.background, 4.5);
      atLeast(`${theme}: the Enter button's text`, enter.text, enter.background, 4.5);
      atLeast(`${theme}: the Enter button's border`, enter.border, enter.page, 3);
      if (contrast(enter.background, enter.page) > 1.5)
        faults.push(`${theme}: the Enter button (${enter.background}) stands apart from the page (${enter.page})`);
    }
    check(faults.length === 0, faults.join('\n'));
  },

  // --- games by address ---
  // ?game= plays a game from another server that lets the page read it:
  // its .DAT file with the rest beside it (in capitals or in small letters)
  // or a .zip of them, kept on the shelf with its address. The game is
  // known by its files, so the same files by another address are the same
  // game, and a changed demo of the same name is not the demo.
  async 'game-address'({ page, url, work }) {
    const root = path.join(work, 'far');
    copyGame(args['second-game'], path.join(root, 'upper'));
    copyGame(args['second-game'], path.join(root, 'lower'), (f) => f.toLowerCase());
    const inFolder = gameFiles(args['second-game']).map((f) => ({ ...f, name: `postern/${f.name}` }));
    fs.writeFileSync(path.join(root, 'postern.zip'), zipOf(inFolder));
    copyGame(args['game-dir'], path.join(root, 'changed'));
    fs.appendFileSync(path.join(root, 'changed', 'LANTERN.INS'), 'One more line.\r\n');
    const far = await serveGames(root);
    const { port } = far.address();
    const at = (p) => `http://127.0.0.1:${port}/${p}`;
    const resumes = async (address) => {
      await page.goto(linkedUrl(url, address));
      await waitForText(page, RESUME);
      await typeLine(page, 'y');
      await atPrompt(page, 'Walled Garden', 0, 1);
      const shelf = (await shelfEntries(page)).filter((e) => /^postern /i.test(e.label));
      check(shelf.length === 1 && shelf[0].address === address, `the shelf holds ${JSON.stringify(shelf)}`);
    };
    try {
      await openDemo(page, url);
      await typeLine(page, 'SAVE');
      await waitForText(page, 'Name to save under');
      await typeLine(page, 'demo');
      await atPrompt(page, 'Gatehouse', 0, 1);

      await page.goto(linkedUrl(url, at('upper/POSTERN.DAT')));
      await atStart(page, 'postern'); // the title's words: its .TTL came too
      await typeLine(page, 'north');
      await atPrompt(page, 'Walled Garden', 0, 1);
      const [entry] = await shelfEntries(page);
      check(
        entry.address === at('upper/POSTERN.DAT') && entry.label.endsWith(`, from 127.0.0.1:${port}`),
        `the shelf shows ${JSON.stringify(entry)}`,
      );
      check((await listedSaves(page)).length === 0, `the linked game lists ${await listedSaves(page)}`);
      // The same files, by other addresses: the game kept after its move.
      await resumes(at('lower/postern.dat'));
      await resumes(at('postern.zip'));

      // Changed files of the demo's name are another game, without its saves.
      await page.goto(linkedUrl(url, at('changed/LANTERN.DAT')));
      await playEntryStart(page, false);
      check((await listedSaves(page)).length === 0, `the changed demo lists ${await listedSaves(page)}`);
      const lanterns = (await shelfEntries(page)).filter((e) => e.label.startsWith('LANTERN '));
      check(
        lanterns.length === 1 && lanterns[0].address.endsWith('/changed/LANTERN.DAT'),
        'the changed demo is not kept',
      );
      // An address on the page's own site, relative: the demo's own files
      // are the demo, with its save.
      await page.goto(linkedUrl(url, 'games/LANTERN/LANTERN.DAT'));
      await playEntryStart(page, true);
      await page.waitForFunction(() => document.querySelector('#saves option')?.value === 'DEMO.$AV');

      // Gone from its server, the copy kept from that address plays.
      closeServer(far);
      await page.goto(linkedUrl(url, at('postern.zip')));
      await waitForMessage(page, `Could not open the game at ${at('postern.zip')}: it could not be reached`);
      await waitForMessage(page, 'Playing the copy kept in this browser.');
      await waitForText(page, RESUME);
    } finally {
      closeServer(far);
    }
  },

  // What ?game= refuses, each with the reason in the bar, and then no game
  // plays; nothing is fetched that the page's policy does not allow.
  async 'game-address-refused'({ page, url, work }) {
    const root = path.join(work, 'refusing');
    copyGame(args['second-game'], root);
    fs.writeFileSync(path.join(root, 'notes.txt'), 'notes');
    fs.writeFileSync(path.join(root, 'notes.zip'), 'notes, not an archive');
    fs.writeFileSync(path.join(root, 'readme.zip'), zipOf([{ name: 'README.TXT', bytes: 'a game, somewhere' }]));
    fs.writeFileSync(path.join(root, 'HUGE.DAT'), '');
    fs.truncateSync(path.join(root, 'HUGE.DAT'), (16 << 20) + 1);
    const plain = await serveGames(root, false);
    const far = await serveGames(root);
    const on = (server, p) => `http://127.0.0.1:${server.address().port}/${p}`;
    const CORS = 'it could not be reached, or its server does not let other sites read it (CORS)';
    const HTTPS = 'it is not https: games are fetched over https or from this site';
    await watchPolicy(page);
    try {
      for (const [address, why] of [
        [on(plain, 'POSTERN.DAT'), CORS],
        [on(plain, 'postern.zip'), CORS],
        ['ftp://127.0.0.1/POSTERN.DAT', HTTPS],
        ['http://example.com/POSTERN.DAT', HTTPS],
        ['data:text/plain,POSTERN.DAT', HTTPS],
        [on(far, 'notes.txt'), 'it is not a game: the address names its .DAT file or a .zip'],
        [on(far, 'MISSING.DAT'), 'its server answered 404 Not Found'],
        [on(far, 'readme.zip'), 'it is not a game: the archive holds no .DAT file'],
        [on(far, 'notes.zip'), 'it is not a zip archive'],
        [on(far, 'HUGE.DAT'), 'it is larger than 16 MB'],
      ]) {
        await page.goto(linkedUrl(url, address));
        await waitForMessage(page, `Could not open the game at ${address}: ${why}.`);
        await page.waitForFunction(() => document.body.dataset.state === 'stopped');
      }
      await checkPolicyKept(page);
      const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
      check(
        policy
          .split('; ')
          .filter((p) => p.startsWith('connect-src'))
          .join() === "connect-src 'self' https: http://localhost:* http://127.0.0.1:*",
        `the policy's connect-src: ${policy}`,
      );
    } finally {
      closeServer(plain);
      closeServer(far);
    }
  },

  // Files dropped anywhere on the page, and .zip archives dropped or
  // chosen, open as chosen files do: several games in one archive are
  // offered, a damaged archive is refused with the reason.
  async 'drop-files'({ page, url, work }) {
    await openDemo(page, url);
    await dropOnPage(
      page,
      gameFiles(args['second-game'], (f) => f.toLowerCase()),
    );
    await atStart(page, 'postern');
    const both = zipOf([
      ...gameFiles(args['second-game']).map((f) => ({ ...f, name: `games/postern/${f.name}` })),
      ...gameFiles(args['tune-game']).map((f) => ({ ...f, name: `games/tune/${f.name}` })),
    ]);
    await dropOnPage(page, [{ name: 'games.zip', bytes: both }]);
    await page.waitForSelector('#choose-game[open]');
    const offered = await page.$$eval('#game-choices button', (b) => b.map((x) => x.value));
    check(offered.join() === 'POSTERN,TUNE', `the games offered are ${offered}`);
    await page.click('#game-choices button[value="TUNE"]');
    await waitForText(page, 'The music hall.');
    await page.keyboard.press('Enter');
    await atPrompt(page, 'Music Hall', 0, 0);
    // "Open game" takes an archive too.
    const archive = path.join(work, 'POSTERN.ZIP');
    fs.writeFileSync(archive, zipOf(gameFiles(args['second-game'])));
    await (await page.$('#open-files')).uploadFile(archive);
    await atStart(page, 'postern');
    await dropOnPage(page, [{ name: 'cut.zip', bytes: both.subarray(0, both.length - 40) }]);
    await waitForMessage(page, 'cut.zip not opened: it is not a zip archive.');
    const shelf = (await shelfEntries(page)).map((e) => e.label.split(' ')[0]);
    check(shelf.join() === 'POSTERN,TUNE', `the shelf holds ${shelf}`);
  },

  // --- a phone ---
  // The newest text is in view after a command, however the player scrolled
  // back: on a phone held upright and sideways, on a desktop, and with the
  // view made smaller by a keyboard (the page resized, or only the visual
  // viewport, as the browser may do).
  async 'phone-end-in-view'({ page, url }) {
    await page.evaluateOnNewDocument(shrinkableVisualViewport);
    await page.setViewport(PHONE);
    await openReading(page, url);
    let moves = 0;
    const resume = async () => {
      // reloaded by the change to a desktop: the game kept is played on
      await startAfresh(page, RESUME.trim(), 'log');
      await typeLine(page, 'y');
      await readerAtPrompt(page, 'Gatehouse', 0, moves);
    };
    // (A change between touch and none reloads the page: the desktop is last.)
    const views = [
      ['upright', PHONE],
      ['sideways', { width: 640, height: 360, hasTouch: true, isMobile: true }],
      ['a resized page (340 px high)', { ...PHONE, height: 340 }],
      ['a visual viewport of 340 px', PHONE, 340],
      ['a desktop', { width: 1280, height: 800 }],
    ];
    for (const [what, viewport, visual] of views) {
      await page.setViewport(viewport);
      if (!viewport.isMobile) await resume();
      await page.evaluate((h) => window.shrinkVisualViewport(h), visual || null);
      for (const line of ['look', 'inventory', 'look']) {
        await typeLine(page, line);
        await readerAtPrompt(page, 'Gatehouse', 0, ++moves);
      }
      await page.$eval('#log', (l) => {
        l.scrollTop = 0;
      });
      await page.waitForFunction(() => document.getElementById('log').scrollTop === 0);
      await new Promise((r) => setTimeout(r, 100));
      await typeLine(page, 'look');
      await readerAtPrompt(page, 'Gatehouse', 0, ++moves);
      await endInView(page, what, visual || viewport.height);
      check(await page.$eval('#below', (b) => b.hidden), `the control to the end shows in ${what}`);
    }
  },

  // Text that comes while the player reads back leaves the log where it
  // is, and a control says there is more below and takes them there.
  async 'phone-new-text-below'({ page, url }) {
    await page.setViewport({ width: 640, height: 360, hasTouch: true, isMobile: true });
    await page.goto(url.replace('fast&', '')); // the title's pause kept
    await waitForLog(page, 'written for YARNE');
    const early = await page.$eval('#log', (l) => {
      l.scrollTop = 0;
      return l.textContent.includes('The wind off the sea');
    });
    check(!early, "the introduction came before the title's pause");
    check(
      await page.$eval('#log', (l) => l.scrollHeight > l.clientHeight + 40),
      'the title fits: nothing to read back',
    );
    check(await page.$eval('#below', (b) => b.hidden), 'the control to the end shows before new text');
    await waitForLog(page, '-- Hit <RETURN> to continue --'); // after the title's pause
    await page
      .waitForFunction(() => !document.getElementById('below').hidden, { timeout: 5000 })
      .catch(() => {
        throw new Failure('no control says there is text below');
      });
    check((await page.$eval('#log', (l) => l.scrollTop)) === 0, 'the log moved while the player read back');
    const below = await page.$eval('#below', (b) => {
      const r = b.getBoundingClientRect();
      return { width: r.width, height: r.height, name: b.textContent };
    });
    check(below.width >= 44 && below.height >= 44, `the control is too small: ${JSON.stringify(below)}`);
    await page.click('#below');
    await endInView(page, 'after the control', 360);
    check(await page.$eval('#below', (b) => b.hidden), 'the control stays after it was used');
    check((await page.evaluate(() => document.activeElement.id)) === 'command', 'the input does not have the focus');
  },

  // Under 700 px the bar is one row of controls a finger can press; its
  // menu opens the rest, is worked with the keys, and closes with Escape.
  async 'phone-bar'({ page, url }) {
    await page.setViewport(PHONE);
    await openReading(page, url);
    const bar = () =>
      page.evaluate(() => ({
        height: document.getElementById('bar').getBoundingClientRect().height,
        name: document.getElementById('game-name').textContent,
        controls: [...document.querySelectorAll('#bar button, #bar select, #bar summary')]
          .filter((e) => e.checkVisibility())
          .map((e) => {
            const r = e.getBoundingClientRect();
            return { name: e.id || e.textContent.trim(), width: r.width, height: r.height };
          }),
        expanded: document.getElementById('menu').getAttribute('aria-expanded'),
      }));
    const small = (controls) => controls.filter((c) => c.width < 44 || c.height < 44);
    let seen = await bar();
    check(seen.height <= 60, `the bar is ${seen.height} px high`);
    check(seen.name === 'LANTERN', `the bar names ${JSON.stringify(seen.name)}`);
    check(
      seen.controls.map((c) => c.name).join() === 'undo,menu',
      `the closed bar shows ${JSON.stringify(seen.controls)}`,
    );
    check(small(seen.controls).length === 0, `too small to touch: ${JSON.stringify(small(seen.controls))}`);
    const controlled = await page.$eval('#menu', (m) => document.getElementById(m.getAttribute('aria-controls')));
    check(controlled, 'the menu button controls nothing');

    // Opened with the keys: the rest of the bar, the saves with their label.
    await page.focus('#menu');
    await page.keyboard.press('Enter');
    seen = await bar();
    check(seen.expanded === 'true', 'the menu button does not say it is expanded');
    for (const name of [
      'Open game',
      'shelf',
      'saves',
      'Upload',
      'download-transcript',
      'mute',
      'view',
      'theme',
      'Text',
    ])
      check(
        seen.controls.some((c) => c.name === name),
        `the open menu lacks ${name}: ${seen.controls.map((c) => c.name)}`,
      );
    check(small(seen.controls).length === 0, `too small to touch: ${JSON.stringify(small(seen.controls))}`);
    const label = await page.evaluate(() => {
      const caption = document.getElementById('saves').parentElement.querySelector('.caption');
      return caption && caption.getClientRects().length > 0 ? caption.textContent : null;
    });
    check(label === 'Saves:', `the saves list shows the label ${JSON.stringify(label)}`);
    const inMenu = () => page.evaluate(() => document.getElementById('bar-menu').contains(document.activeElement));
    await page.keyboard.press('Tab');
    check(await inMenu(), 'Tab from the menu button does not go into the menu');
    await page.keyboard.press('Escape');
    seen = await bar();
    check(seen.expanded === 'false' && seen.controls.length === 2, `Escape left the menu open: ${seen.expanded}`);
    check((await page.evaluate(() => document.activeElement.id)) === 'menu', 'Escape did not give the focus back');
    // A touch elsewhere closes it too; a control in it works.
    await page.keyboard.press('Space');
    check((await bar()).expanded === 'true', 'Space does not open the menu');
    await page.tap('#command');
    check((await bar()).expanded === 'false', 'a touch on the input left the menu open');
    await page.tap('#menu');
    await page.tap('#theme');
    check((await page.evaluate(() => document.body.dataset.theme)) === 'dark', 'the theme in the menu does nothing');

    // Wide, the bar is as it was: no menu button, its controls in the bar.
    await page.setViewport(WIDE_TOUCH);
    seen = await bar();
    check(!seen.controls.some((c) => c.name === 'menu'), 'a wide bar shows the menu button');
    check(
      seen.controls.some((c) => c.name === 'shelf'),
      `a wide bar: ${JSON.stringify(seen)}`,
    );
  },

  // The title and the key chart are kept whole, scaled to the width, their
  // headings on one line; on a desktop, lines are about 70 characters.
  async 'phone-title'({ page, url }) {
    await page.setViewport(PHONE);
    await page.goto(url);
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    await checkWhole(page, 'written for YARNE', 'the title');
    await page.keyboard.press('Enter');
    await waitForLog(page, 'Would you like to read the instructions ?');
    await typeLine(page, 'n');
    await readerAtPrompt(page, 'Gatehouse', 0, 0);
    await page.keyboard.type('?');
    await waitForLog(page, '└─────────┴─────────┘');
    await checkWhole(page, 'FUNCTION KEYS', 'the key chart');
    await page.keyboard.press('Enter');
    await readerAtPrompt(page, 'Gatehouse', 0, 1);
    await page.setViewport(WIDE_TOUCH);
    await checkWhole(page, 'written for YARNE', 'the title, wide');
    const measure = await page.evaluate(() => {
      const line = [...document.querySelectorAll('#log .line.flows')].at(-1);
      const probe = document.createElement('span');
      probe.textContent = 'o'.repeat(80);
      line.append(probe);
      const letters = probe.getBoundingClientRect().width / 80;
      probe.remove();
      return { width: line.parentElement.getBoundingClientRect().width, letters };
    });
    const letters = measure.width / measure.letters;
    check(letters >= 55 && letters <= 85, `lines run to ${letters.toFixed(0)} letters on a desktop`);
  },

  // The reading settings change the text and are remembered over a reload;
  // on a phone they are in the menu.
  async 'phone-settings'({ page, url }) {
    await page.setViewport(WIDE_TOUCH);
    await page.evaluateOnNewDocument(() => localStorage.setItem('yarne.view', 'reading'));
    await openReading(page, url);
    const looks = () =>
      page.evaluate(() => {
        const log = document.getElementById('log');
        const chunk = log.querySelector('.chunk');
        return {
          size: getComputedStyle(log).fontSize,
          face: getComputedStyle(log).fontFamily,
          width: chunk.getBoundingClientRect().width,
          chosen: ['text-size', 'text-face', 'line-width'].map((id) => document.getElementById(id).value).join(),
        };
      });
    const before = await looks();
    check(before.chosen === 'normal,sans,normal', `the settings start as ${before.chosen}`);
    await page.click('#text-settings summary');
    await page.select('#text-size', 'large');
    await page.select('#text-face', 'serif');
    await page.select('#line-width', 'narrow');
    const after = await looks();
    check(after.size === '22px' && before.size === '18px', `the size: ${before.size}, then ${after.size}`);
    check(/serif/i.test(after.face) && !/Georgia/.test(before.face), `the face: ${after.face}`);
    check(after.chosen === 'large,serif,narrow', `the settings show ${after.chosen}`);
    await page.goto(url);
    await waitForLog(page, '-- Hit <RETURN> to continue --');
    const again = await looks();
    check(
      again.size === after.size && again.face === after.face && again.chosen === after.chosen,
      `forgotten over a reload: ${JSON.stringify(again)}, not ${JSON.stringify(after)}`,
    );
    check(Math.abs(again.width - after.width) < 1 && after.width < before.width, 'the line width was forgotten');
    await page.select('#line-width', 'full');
    check((await looks()).width > before.width, 'the whole width is not wider than the standard');

    await page.setViewport(PHONE);
    await page.tap('#menu');
    if (!(await page.$eval('#text-settings', (d) => d.open))) await page.tap('#text-settings summary');
    const shown = await page.$eval('#text-size', (s) => {
      s.scrollIntoView({ block: 'nearest' });
      const r = s.getBoundingClientRect();
      return r.height >= 44 && r.bottom <= innerHeight && document.getElementById('bar-menu').contains(s);
    });
    check(shown, 'the settings are not in the menu on a phone');
  },

  // --- offline and across reloads ---
  // After the first visit the page opens and plays with the network gone:
  // the service worker keeps every file of the site (but itself), and the
  // manifest makes the page installable, with its icons.
  async offline({ page, work }) {
    const { site, server, url } = await servedCopy(work);
    await openDemo(page, url);
    await typeLine(page, 'north');
    await atPrompt(page, 'Courtyard', 0, 1);
    await controlled(page);
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, paths: (await cache.keys()).map((r) => decodeURIComponent(new URL(r.url).pathname)) };
    });
    const files = siteFiles(site).filter((f) => f !== '/sw.js');
    const ours = `yarne ${new URL('./', url).href} `;
    check(
      kept.names.length === 1 &&
        kept.names[0].startsWith(ours) &&
        /^[0-9a-f]{16}$/.test(kept.names[0].slice(ours.length)),
      `the caches: ${kept.names}`,
    );
    check(kept.paths.sort().join() === files.sort().join(), `the cache holds ${kept.paths}, not ${files}`);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, `the manifest: ${JSON.stringify(manifest.errors)}`);
    const parsed = JSON.parse(manifest.data);
    check(parsed.name === 'YARNE' && parsed.display === 'standalone', `the manifest says ${manifest.data}`);
    for (const icon of parsed.icons) check(fs.existsSync(path.join(site, icon.src)), `no icon ${icon.src}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    await cdp.detach();

    // The network gone: the server stopped, and the browser offline.
    server.close();
    server.closeAllConnections();
    await page.setOfflineMode(true);
    await page.goto(url);
    await waitForText(page, RESUME);
    check((await page.evaluate(() => location.search)) === `?fast&seed=${SEED}`, 'the address lost its options');
    await typeLine(page, 'y');
    await atPrompt(page, 'Courtyard', 0, 1);
    await typeLine(page, 'south');
    await atPrompt(page, 'Gatehouse', 0, 2);
    await typeLine(page, 'SAVE');
    await waitForText(page, 'Name to save under');
    await typeLine(page, 'away');
    await atPrompt(page, 'Gatehouse', 0, 3);
    check((await listedSaves(page)).join() === 'AWAY.$AV', `the saves listed: ${await listedSaves(page)}`);
    // The address a home screen opens, the site's folder.
    await page.goto(new URL('./', url).href);
    await waitForText(page, RESUME);
    await page.setOfflineMode(false);
  },

  // A new deployment is taken on the next visit: a file changed on the
  // server is shown on the visit after the one that fetched it again; a new
  // build (another version in the worker) fills a cache of its own, and the
  // cache of the one before is removed.
  async 'new-version'({ page, work }) {
    const { site, server, url } = await servedCopy(work);
    try {
      await openDemo(page, url);
      await controlled(page);
      const deployed = () =>
        page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--deployed').trim());
      check((await deployed()) === '', 'the page is marked before it was changed');
      fs.appendFileSync(path.join(site, 'style.css'), ':root { --deployed: "2"; }\n');
      await openDemo(page, url);
      check((await deployed()) === '', 'the visit that fetched the new file again did not show the one kept');
      await page.waitForFunction(async () => (await (await caches.match('style.css')).text()).includes('--deployed'), {
        timeout: 10000,
      });
      await openDemo(page, url);
      check((await deployed()) === '"2"', 'the next visit does not show the new file');

      const worker = path.join(site, 'sw.js');
      const before = fs.readFileSync(worker, 'utf8');
      const version = /const VERSION = '([0-9a-f]{16})';/.exec(before);
      check(version, 'the worker names no version');
      const next = version[1] === 'f'.repeat(16) ? 'e'.repeat(16) : 'f'.repeat(16);
      fs.writeFileSync(worker, before.replace(version[0], `const VERSION = '${next}';`));
      // Another site's cache on the same origin stays.
      const other = `yarne ${new URL('other/', url).href} ${version[1]}`;
      await page.evaluate((name) => caches.open(name), other);
      await openDemo(page, url);
      await page
        .waitForFunction(
          (names) => caches.keys().then((now) => now.sort().join() === names),
          { timeout: 15000 },
          [`yarne ${new URL('./', url).href} ${next}`, other].sort().join(),
        )
        .catch(async () => {
          throw new Failure(`the caches after a new build: ${await page.evaluate(() => caches.keys())}`);
        });
      await openDemo(page, url);
      check((await deployed()) === '"2"', 'the new build does not show the new file');
    } finally {
      server.close();
    }
  },

  // The game played last opens on the next visit while it is on the shelf,
  // chosen there; the demo when it was the demo or is no longer there.
  async 'last-game'({ page, url, work }) {
    await openDemo(page, url);
    await playEntry(page, work, 'postern', false);
    const postern = gameDigest(args['second-game'], 'POSTERN');
    for (const visit of ['the reload', 'the next reload']) {
      await page.goto(url);
      await waitForText(page, 'Through the postern.');
      check((await page.$eval('#shelf', (s) => s.value)) === postern, `after ${visit} the shelf shows another game`);
      check((await page.title()) === 'YARNE - postern', `after ${visit} the page plays ${await page.title()}`);
    }
    await playEntry(page, work, 'demo', null);
    await openDemo(page, url);
    check((await page.$eval('#shelf', (s) => s.value)) === '', 'the demo is not chosen on the shelf');
    await playEntry(page, work, 'postern', null);
    await page.click('#remove-game');
    await page.waitForSelector('#ask[open]');
    await page.click('#ask button[value="yes"]');
    await waitForMessage(page, 'postern removed');
    await openDemo(page, url);
    check((await page.title()) === 'YARNE - LANTERN', `the page plays ${await page.title()}`);
  },

  // The reading view's text comes back on the next visit, above the
  // question to resume, without being read out again: kept beside the
  // autosave (not in it), its last 2,000 lines, and removed with it.
  async scrollback({ page, url }) {
    await openDemo(page, url);
    await typeLine(page, 'north');
    await atPrompt(page, 'Courtyard', 0, 1);
    await keptText(page, (text) => text.includes('A cobbled courtyard'), 'the text of the last move');
    await page.goto(url);
    await waitForText(page, RESUME);
    const lines = await page.$$eval('#log .line', (all) =>
      all.map((l) => ({ text: l.textContent, earlier: l.classList.contains('earlier') })),
    );
    const at = (text) => lines.findIndex((l) => l.text.includes(text));
    const question = at(RESUME.trim());
    const shown = lines.map((l) => l.text).join('\n');
    for (const earlier of ['Would you like to read the instructions ?', 'What Now? NORTH', 'A cobbled courtyard']) {
      const line = at(earlier);
      check(
        line >= 0 && line < question && lines[line].earlier,
        `${JSON.stringify(earlier)} is not above the question:\n${shown}`,
      );
    }
    check(!lines[question].earlier, 'the question is marked as earlier text');
    // The grid view has it in the log; the reading view shows it.
    await page.click('#view');
    check(await page.$eval('#log .earlier', (l) => l.getClientRects().length > 0), 'the earlier text is not shown');
    await recordAnnouncements(page);
    await typeLine(page, 'y');
    await readerAtPrompt(page, 'Courtyard', 0, 1);
    const said = (await announcements(page)).join('\n');
    check(!said.includes('instructions'), `the earlier text is read out again: ${said}`);
    check(
      (await autosaveRecord(page, demoKey())) !== null && !(await autosaveText(page)).includes('cobbled'),
      'the autosave holds the text',
    );

    // The last 2,000 lines: what came before them is not kept.
    await page.click('#view');
    await page.evaluate((text) => window.yarne.type(text), 'LOOK\n'.repeat(700));
    await atPrompt(page, 'Courtyard', 0, 701, 60000);
    await keptText(
      page,
      (text) => text.split('\n').length === 2001 && ['\x01', '\x02'].includes(text[0]) && text.endsWith('What Now? '),
      'the last 2,000 lines',
    );
    await page.goto(url);
    await waitForText(page, RESUME);
    const earlier = await page.$$eval('#log .earlier', (l) => l.map((x) => x.textContent).join('\n'));
    check(!earlier.includes('instructions') && earlier.includes('What Now? LOOK'), 'the lines kept are not the last');
    await typeLine(page, 'y');
    await atPrompt(page, 'Courtyard', 0, 701);

    // Removed with the autosave.
    await typeLine(page, '/AUTOSAVE OFF');
    await page
      .waitForFunction(
        () =>
          new Promise((resolve) => {
            const open = indexedDB.open('yarne');
            open.onsuccess = () => {
              const request = open.result.transaction('scrollbacks').objectStore('scrollbacks').count();
              request.onsuccess = () => resolve(request.result === 0);
            };
          }),
        { timeout: 5000 },
      )
      .catch(() => {
        throw new Failure('the text is kept after the autosave was removed');
      });
    check((await autosaveRecord(page, demoKey())) === null, 'the autosave is kept');
  },

  // Another tab's saves are listed at once, without a reload and without
  // the tab being shown again: a save written, uploaded, deleted.
  async 'saves-other-tab'({ page: a, url, browser, work }) {
    const b = await browser.newPage();
    await b.setViewport({ width: 1024, height: 700 });
    await openDemo(b, url);
    await a.bringToFront();
    await openDemo(a, url);
    const listedIn = async (page, names, what) =>
      page
        .waitForFunction(
          (names) => [...document.querySelectorAll('#saves option')].map((o) => o.value).join() === names,
          { timeout: 5000, polling: 50 }, // a tab not shown draws no frames
          names.join(),
        )
        .catch(async () => {
          throw new Failure(`after ${what} the other tab lists ${await listedSaves(page)}, not ${names}`);
        });
    await typeLine(a, 'SAVE');
    await waitForText(a, 'Name to save under');
    await typeLine(a, 'tabs');
    await atPrompt(a, 'Gatehouse', 0, 1);
    await listedIn(b, ['TABS.$AV'], 'a save');
    const upload = path.join(work, 'YARD.$AV');
    fs.writeFileSync(upload, terminalSave(work));
    await (await a.$('#upload-save')).uploadFile(upload);
    await waitForMessage(a, 'Saved game YARD.$AV added');
    await listedIn(b, ['TABS.$AV', 'YARD.$AV'], 'an upload');
    await a.select('#saves', 'TABS.$AV');
    await a.click('#delete-save');
    await answerPage(a, 'Delete the saved game TABS.$AV?', true);
    await listedIn(b, ['YARD.$AV'], 'a deletion');
  },
};

async function main() {
  const scenario = scenarios[args.scenario];
  if (!scenario) {
    console.log(`unknown scenario ${args.scenario}; one of ${Object.keys(scenarios)}`);
    return 1;
  }
  const site = path.resolve(args.site);
  const server = await serve(site);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'yarne-web-'));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const { browser, page } = await launch(downloads);
  const url = `http://127.0.0.1:${server.address().port}/index.html?fast&seed=${SEED}`;
  try {
    await scenario({ page, url, work, downloads, browser });
    console.log(`web.${args.scenario}: passed`);
    return 0;
  } catch (e) {
    if (e instanceof Skip) {
      console.log(`skipped: ${e.message}`);
      return SKIP;
    }
    console.log(e instanceof Failure ? e.message : e.stack);
    const said = await message(page).catch(() => null);
    if (said) console.log(`the page's message: ${said}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

process.exit(await main());
