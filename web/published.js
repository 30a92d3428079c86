import { gameDigest } from './digest.js';
import { $ } from './page.js';

// --- A page that yarne-build published to play one game. Its manifest
// (the script element #published-game) names the game: its base name,
// title, digest and files, found in the folder `dir` beside the page, or,
// in a page that is one file, carried in the page itself (#published-data:
// the program, then each file, in one deflated block in base64, `sizes`
// giving their lengths). The site's own page has no manifest ---
const publishedElement = document.getElementById('published-game');
export const published = publishedElement ? JSON.parse(publishedElement.textContent) : null;

let carried = null;

// The program and the game's files carried in the page, in that order;
// null when the page carries none.
export function carriedParts() {
  if (!published || !Array.isArray(published.sizes)) return null;
  carried ||= (async () => {
    const text = atob($('published-data').textContent.trim());
    const packed = Uint8Array.from(text, (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const all = new Uint8Array(await new Response(stream).arrayBuffer());
    let at = 0;
    return published.sizes.map((size) => all.subarray(at, (at += size)));
  })();
  return carried;
}

export async function loadPublished() {
  const parts = carriedParts();
  const files = parts
    ? (await parts).slice(1).map((bytes, i) => ({ name: published.files[i], bytes }))
    : await Promise.all(
        published.files.map(async (name) => {
          const response = await fetch(published.dir + encodeURIComponent(name));
          if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
          return { name, bytes: new Uint8Array(await response.arrayBuffer()) };
        }),
      );
  return { base: published.base, files, key: await gameDigest(published.base, files), entry: '' };
}
