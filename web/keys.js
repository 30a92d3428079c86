import { Screen } from './screen.js';

// --- Keys: the PC keys the terminal front end gives the program ---
const EXTENDED = 256;
export const namedKeys = {
  Enter: 13,
  Backspace: 8,
  Escape: 27,
  Tab: 9,
  ArrowUp: EXTENDED + 72,
  ArrowDown: EXTENDED + 80,
  ArrowLeft: EXTENDED + 75,
  ArrowRight: EXTENDED + 77,
  Home: EXTENDED + 71,
  End: EXTENDED + 79,
  PageUp: EXTENDED + 73,
  PageDown: EXTENDED + 81,
  Insert: EXTENDED + 82,
  Delete: EXTENDED + 83,
  Clear: EXTENDED + 76,
  F1: EXTENDED + 59,
  F2: EXTENDED + 60,
  F3: EXTENDED + 61,
  F4: EXTENDED + 62,
  F5: EXTENDED + 63,
  F6: EXTENDED + 64,
  F7: EXTENDED + 65,
  F8: EXTENDED + 66,
  F9: EXTENDED + 67,
  F10: EXTENDED + 68,
  F11: EXTENDED + 133,
  F12: EXTENDED + 134,
};

// Ctrl-U takes back the last move: no game key, and a page may have it.
export const UNDO_KEY = 1024;
export function isUndoKey(event) {
  return event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'u';
}

export function keyCode(event) {
  if (event.key === 'Tab' && event.shiftKey) return EXTENDED + 15;
  if (event.key in namedKeys) return namedKeys[event.key];
  return charCode(event.key);
}

// A typed character in the PC character set; null when it has none.
export function charCode(ch) {
  if (Array.from(ch).length !== 1) return null;
  const code = ch.codePointAt(0);
  if (code >= 32 && code < 127) return code;
  return Screen.byGlyph.get(ch) ?? null;
}
