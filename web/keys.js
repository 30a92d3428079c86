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

// The lines entered in the reading view's input, for recall: Up with text
// typed gives the most recent earlier line starting with it (again for older
// ones), Down goes back toward the newest and at last to the text typed.
// Kept for the run of the page only.
export class LineHistory {
  constructor(limit = 500) {
    this.lines = [];
    this.limit = limit;
    this.stop();
  }

  remember(line) {
    if (line !== '' && this.lines.at(-1) !== line) this.lines.push(line);
    if (this.lines.length > this.limit) this.lines.shift();
    this.stop();
  }

  // The text typed changed: the next recall starts from the newest line.
  stop() {
    this.at = this.lines.length;
    this.prefix = null;
  }

  // The line to show for Up, or null when no older line starts with the text.
  older(text) {
    if (this.prefix === null) this.prefix = text;
    for (let i = this.at - 1; i >= 0; i--) {
      if (!this.matches(i)) continue;
      this.at = i;
      return this.lines[i];
    }
    return null;
  }

  // The line to show for Down, or null when no line is being recalled.
  newer() {
    if (this.prefix === null) return null;
    for (let i = this.at + 1; i < this.lines.length; i++) {
      if (!this.matches(i)) continue;
      this.at = i;
      return this.lines[i];
    }
    const typed = this.prefix;
    this.stop();
    return typed;
  }

  matches(i) {
    return this.lines[i].toUpperCase().startsWith(this.prefix.toUpperCase());
  }
}
