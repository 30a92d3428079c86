#!/usr/bin/env node
// The reading view over a long session: the time from Enter to the game's
// response, for each of many commands typed one after another in the
// page's input, and how many elements the log holds as it grows.
//
//   node bench/web/session.mjs [--site build/site[,OTHER]] [--commands 1000] [--size 360x640]
//                              [--chromium /usr/bin/chromium]
//
// For each command: the time from the input's submit to the response in
// the page (the status line's move count and the prompt at the end of the
// log), then to the page laid out (its styles and layout forced at once,
// as the next frame would do them), then to the next frame. The medians
// are printed for each hundred commands. Several sites are measured one
// after another, each in a fresh browser context.
// Needs `make web` and `npm ci --prefix tests/web` (for puppeteer-core).
import os from 'node:os';

import { median, options, serve, startBrowser } from './harness.mjs';

const args = options({ commands: '1000', size: '360x640' });
const sites = args.sites;
const commands = Number(args.commands);
const [width, height] = args.size.split('x').map(Number);
const BUCKET = 100;
// Commands that keep the game going for ever: each is one move.
const CYCLE = ['look', 'north', 'look', 'inventory', 'south', 'examine lamp'];

// In the page: plays `lines` one after another, each as typed in the input
// and entered, and times each response.
function playInPage(lines) {
  const log = document.getElementById('log');
  const status = document.getElementById('reader-status');
  const lastLine = () => {
    let e = log.lastElementChild;
    while (e && !e.classList.contains('line')) e = e.lastElementChild;
    return e;
  };
  const moves = () => Number((/Moves: (\d+)/.exec(status.textContent) || [])[1]);
  const answered = (move) =>
    new Promise((resolve, reject) => {
      const done = () => moves() === move && lastLine() && lastLine().textContent === 'What Now? ';
      if (done()) {
        resolve();
        return;
      }
      const observer = new MutationObserver(() => {
        if (!done()) return;
        observer.disconnect();
        clearTimeout(timer);
        resolve();
      });
      const timer = setTimeout(() => {
        observer.disconnect();
        reject(new Error(`no response to move ${move}: ${lastLine() && lastLine().textContent}`));
      }, 10000);
      observer.observe(log, { childList: true, subtree: true, characterData: true });
      observer.observe(status, { childList: true, subtree: true, characterData: true });
    });
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const input = document.getElementById('command');
  const form = document.getElementById('command-form');
  return (async () => {
    const results = [];
    const first = moves();
    for (const [i, line] of lines.entries()) {
      const t0 = performance.now();
      input.value = line;
      form.requestSubmit();
      await answered(first + i + 1);
      const t1 = performance.now();
      void log.scrollHeight; // styles and layout, now
      void lastLine().getBoundingClientRect();
      const t2 = performance.now();
      await frame();
      const t3 = performance.now();
      results.push({
        response: t1 - t0,
        laidOut: t2 - t0,
        frame: t3 - t0,
        elements: log.getElementsByTagName('*').length,
      });
    }
    return results;
  })();
}

async function session(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, isMobile: width < 700, hasTouch: width < 700 });
  await page.evaluateOnNewDocument(() => localStorage.setItem('yarne.view', 'reading'));
  await page.goto(`${base}?fast&seed=1`, { waitUntil: 'domcontentloaded' });
  await page.evaluate(() => window.yarne.type('\nN\n'));
  await page.waitForFunction(() => /Moves: 0$/.test(document.getElementById('reader-status').textContent), {
    timeout: 30000,
  });
  await page.waitForFunction(() => document.getElementById('log').textContent.endsWith('What Now? '));
  const lines = Array.from({ length: commands }, (_, i) => CYCLE[i % CYCLE.length]);
  const results = await page.evaluate(playInPage, lines);
  await context.close();
  return results;
}

function printSession(site, results) {
  console.log(
    `\n${site}, ${width} x ${height}\n\n| commands | response | laid out | next frame | elements in the log |\n` +
      '|---|---:|---:|---:|---:|',
  );
  for (let start = 0; start < results.length; start += BUCKET) {
    const part = results.slice(start, start + BUCKET);
    const ms = (key) => `${median(part.map((r) => r[key])).toFixed(1)} ms`;
    console.log(
      `| ${start + 1}-${start + part.length} | ${ms('response')} | ${ms('laidOut')} | ${ms('frame')} | ` +
        `${part.at(-1).elements} |`,
    );
  }
}

async function main() {
  const loadBefore = os.loadavg();
  const servers = await Promise.all(sites.map(serve));
  const { browser, close } = await startBrowser(args.chromium);
  const all = [];
  for (const [i, server] of servers.entries())
    all.push([sites[i], await session(browser, `http://127.0.0.1:${server.address().port}/index.html`)]);
  await close();
  for (const server of servers) server.close();
  console.log(
    `Load average before the sessions: ${loadBefore.map((x) => x.toFixed(1)).join(' ')}, ` +
      `${os.cpus().length} processors`,
  );
  for (const [site, results] of all) printSession(site, results);
}

await main();
