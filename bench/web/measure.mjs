#!/usr/bin/env node
// The browser version's measures: the compressed size of the program's files
// and the time from the start of a page load to the first "What Now? "
// prompt in headless Chromium (the page's own clock, performance.now(), when
// the prompt is drawn), with the introduction's keys typed ahead.
//
//   node bench/web/measure.mjs [--site build/site[,OTHER]] [--runs 15] [--view grid[,reading]]
//                              [--chromium /usr/bin/chromium]
//
// --view: the page's view for the loads (as the player's remembered choice),
// the grid by default. Several sites or views are measured load by load in
// turn, so that a busy machine weighs on each alike.
// Needs `make web` and `npm ci --prefix tests/web` (for puppeteer-core).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { median, options, serve, startBrowser } from './harness.mjs';

const args = options({ runs: '15', view: 'grid' });
const sites = args.sites;
const views = args.view.split(',');
const runs = Number(args.runs);

function size(name, bytes) {
  return {
    name,
    bytes: bytes.length,
    gzip: zlib.gzipSync(bytes, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length,
  };
}

// The page's own files: the program, the page and its styles, and its
// scripts (one or several, as the site has them).
const PAGE_FILES = ['yarne.wasm', 'yarne.js', 'index.html', 'style.css'];

function sizes(site) {
  const scripts = fs
    .readdirSync(site)
    .filter((name) => name.endsWith('.js') && name !== 'yarne.js')
    .sort();
  return [...PAGE_FILES, ...scripts]
    .filter((name) => fs.existsSync(path.join(site, name)))
    .map((name) => size(name, fs.readFileSync(path.join(site, name))));
}

// Every file of the site, each compressed on its own, as a server sends them.
function siteFiles(site, dir = site) {
  return fs
    .readdirSync(dir, { withFileTypes: true })
    .flatMap((e) =>
      e.isDirectory()
        ? siteFiles(site, path.join(dir, e.name))
        : [size(path.relative(site, path.join(dir, e.name)), fs.readFileSync(path.join(dir, e.name)))],
    );
}

async function firstPrompt(browser, url, view) {
  const context = await browser.createBrowserContext(); // nothing cached from the last run
  const page = await context.newPage();
  await page.evaluateOnNewDocument((view) => localStorage.setItem('yarne.view', view), view);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // The page's script goes in once the page is read: typed ahead as soon as it runs.
  await page.waitForFunction(() => window.yarne, { timeout: 30000, polling: 5 });
  await page.evaluate(() => window.yarne.type('\nN\n')); // the introduction's RETURN and N
  await page.waitForFunction(() => document.body.dataset.firstPrompt, { timeout: 30000, polling: 20 });
  const ms = Number(await page.evaluate(() => document.body.dataset.firstPrompt));
  const marks = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])),
  );
  await context.close();
  return { ms, marks };
}

function printSizes(site) {
  const table = sizes(site);
  console.log(`\n${site}\n\n| file | bytes | gzip -9 | brotli 11 |\n|---|---:|---:|---:|`);
  for (const r of table) console.log(`| ${r.name} | ${r.bytes} | ${r.gzip} | ${r.brotli} |`);
  const program = table.filter((r) => r.name.startsWith('yarne.'));
  const sum = (key) => program.reduce((s, r) => s + r[key], 0);
  console.log(`| yarne.wasm + yarne.js | ${sum('bytes')} | ${sum('gzip')} | ${sum('brotli')} |`);
  const scripts = table.filter((r) => r.name.endsWith('.js') && !r.name.startsWith('yarne.'));
  const sumScripts = (key) => scripts.reduce((s, r) => s + r[key], 0);
  console.log(
    `| the page's scripts (${scripts.length} files) | ${sumScripts('bytes')} | ${sumScripts('gzip')} | ` +
      `${sumScripts('brotli')} |`,
  );
  const all = siteFiles(site);
  const total = (key) => all.reduce((s, r) => s + r[key], 0);
  console.log(
    `| the whole site (${all.length} files, the demo game's too) | ${total('bytes')} | ` +
      `${total('gzip')} | ${total('brotli')} |`,
  );
}

function printLoads(what, loads, normal) {
  const fast = loads.map((l) => l.ms);
  console.log(
    `\n${what}\nFirst prompt, pauses skipped (?fast), ${runs} loads: ` +
      `median ${median(fast).toFixed(0)} ms, min ${Math.min(...fast).toFixed(0)} ms, ` +
      `max ${Math.max(...fast).toFixed(0)} ms`,
  );
  const names = [...new Set(loads.flatMap((l) => Object.keys(l.marks)))];
  console.log("Medians of the page's marks on those loads:");
  for (const name of names) console.log(`  ${name}: ${median(loads.map((l) => l.marks[name] ?? NaN)).toFixed(0)} ms`);
  console.log(`First prompt, as played (the title's 5 s pause): ${normal.toFixed(0)} ms`);
}

async function main() {
  const loadBefore = os.loadavg();
  const servers = await Promise.all(sites.map(serve));
  const { browser, close } = await startBrowser(args.chromium);
  const cases = servers.flatMap((server, i) =>
    views.map((view) => ({
      site: sites[i],
      view,
      base: `http://127.0.0.1:${server.address().port}/index.html`,
      loads: [],
    })),
  );
  for (let i = 0; i < runs; ++i)
    for (const c of cases) c.loads.push(await firstPrompt(browser, `${c.base}?fast`, c.view));
  for (const c of cases) c.normal = (await firstPrompt(browser, c.base, c.view)).ms;
  await close();
  for (const server of servers) server.close();

  console.log(
    `Chromium: ${await (async () => {
      const { execFileSync } = await import('node:child_process');
      return execFileSync(args.chromium, ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] })
        .toString()
        .trim();
    })()}`,
  );
  console.log(
    `Load average before the loads: ${loadBefore.map((x) => x.toFixed(1)).join(' ')}, ` +
      `${os.cpus().length} processors`,
  );
  for (const site of sites) printSizes(site);
  for (const c of cases) printLoads(`${c.site}, view ${c.view}`, c.loads, c.normal);
}

await main();
