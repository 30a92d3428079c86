import { sameName } from './page.js';

// --- A game's identity: the SHA-256 digest, in lower-case hex, of its
// files in the order below, each as its extension in capitals, a blank,
// its length in decimal and a line feed, then its bytes; a file the game
// does not have (or that is too large to be read) adds nothing. The
// program computes the same ---
export const DIGEST_ORDER = ['DAT', 'TTL', 'INS', 'DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$'];

export async function gameDigest(base, files) {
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
  const digest = globalThis.crypto?.subtle ? new Uint8Array(await crypto.subtle.digest('SHA-256', all)) : sha256(all);
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// SHA-256 for a page served where the browser keeps its own to secure
// origins (plain http from another machine).
function sha256(bytes) {
  const k = new Uint32Array(64);
  const primes = [];
  for (let n = 2; primes.length < 64; ++n) if (primes.every((p) => n % p)) primes.push(n);
  const fraction = (x) => ((x - Math.floor(x)) * 2 ** 32) >>> 0;
  primes.forEach((p, i) => {
    k[i] = fraction(Math.cbrt(p));
  });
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
    [a, b, c, d, e, f, g, hh].forEach((x, i) => {
      h[i] = (h[i] + x) >>> 0;
    });
  }
  const out = new Uint8Array(32);
  h.forEach((x, i) => new DataView(out.buffer).setUint32(4 * i, x));
  return out;
}
