// What every part of the page shares: its size in cells, the address's
// options, the message line, downloads, the program's pauses.
export const COLUMNS = 80;
export const ROWS = 25;
const params = new URLSearchParams(location.search);
// ?fast: the program's pauses take no time (for tests and measures).
const delayScale = params.has('fast') ? 0 : 1;
export const seed = params.get('seed');
// ?game=ADDRESS: the game fetched from that address, played at once.
export const linkedGame = params.get('game');

export const $ = (id) => document.getElementById(id);
// Milliseconds since the page started loading.
export const timings = { scriptStart: performance.now(), firstPrompt: null };

export function say(text) {
  $('message').textContent = text;
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export const sameName = (a, b) => a.toUpperCase() === b.toUpperCase();

export const wait = (ms) =>
  ms * delayScale > 0 ? new Promise((resolve) => setTimeout(resolve, ms * delayScale)) : Promise.resolve();
