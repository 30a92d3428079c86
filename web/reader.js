import { $ } from './page.js';
import { flowsOn, isBoxGlyph } from './paragraph_rule.js';
import { Screen } from './screen.js';

// --- The reading view: the game's text as a log that reflows, the status
// line above it and a text input below it. What the game says after each
// command is read out once through a live region, without the echo of
// what the player typed ---
const LOG_TEXT = 1;
const LOG_TYPED = 2;
const LOG_CLEARED = 12;
export const Reader = {
  line: null, // the log's line being written
  ended: null, // the line before it
  kind: LOG_TEXT,
  unread: '', // the game's text since it was last read out
  status: null,
  follow: true, // the log keeps its end in view, unless the player scrolled back
  scrolling: false,
  clear() {
    $('log').replaceChildren();
    $('announce').replaceChildren();
    this.line = null;
    this.ended = null;
    this.unread = '';
  },
  // The text of an earlier visit, shown before the game's (its lines
  // marked "earlier"): nothing flows on from it, and it is not read out
  // again.
  showEarlier(bytes) {
    this.add(bytes);
    $('log').appendChild(document.createElement('hr')); // where this visit begins
    for (const shown of $('log').children) shown.classList.add('earlier');
    this.line = null;
    this.ended = null;
    this.unread = '';
    this.kind = LOG_TEXT;
  },
  // A new line; one of the game's text that goes on from a long line
  // before it flows on from it: the game's texts are broken into lines
  // for its 80 columns.
  newLine(text) {
    const before = this.ended;
    this.line = document.createElement('div');
    this.line.className = 'line';
    if (before && flowsOn(before.textContent, before.classList.contains('said'), text, this.kind !== LOG_TEXT)) {
      before.classList.add('flows');
      this.line.classList.add('flowed');
    }
    $('log').appendChild(this.line);
  },
  // The line just ended: whether the next one may flow on from it.
  endLine() {
    if (!this.line) this.newLine('');
    const line = this.line;
    const spans = line.children;
    const said =
      spans.length > 0 && [...spans].every((s) => s.className === 'said') && !line.classList.contains('chart');
    line.classList.toggle('said', said);
    this.ended = line;
    this.line = null;
  },
  // Text added to the current line, in a span of its kind.
  put(text) {
    if (!text) return;
    if (!this.line) this.newLine(text);
    let span = this.line.lastChild;
    const kind = this.kind === LOG_TYPED ? 'typed' : 'said';
    if (!span || span.className !== kind) {
      span = document.createElement('span');
      span.className = kind;
      this.line.appendChild(span);
    }
    span.textContent += text;
    if (Array.from(text).some(isBoxGlyph)) this.line.classList.add('chart');
    if (this.kind !== LOG_TYPED) this.unread += text;
  },
  backspace() {
    const span = this.line && this.line.lastChild;
    if (span) span.textContent = Array.from(span.textContent).slice(0, -1).join('');
  },
  add(bytes) {
    const log = $('log');
    let run = '';
    const flush = () => {
      this.put(run);
      run = '';
    };
    for (const b of bytes) {
      if (b === LOG_TEXT || b === LOG_TYPED) {
        flush();
        this.kind = b;
      } else if (b === LOG_CLEARED) {
        flush();
        if (log.lastChild && log.lastChild.tagName !== 'HR') log.appendChild(document.createElement('hr'));
        this.line = null;
        this.ended = null;
      } else if (b === 10) {
        flush();
        this.endLine();
        if (this.kind !== LOG_TYPED) this.unread += '\n';
      } else if (b === 8) {
        flush();
        this.backspace();
      } else if (b >= 32) {
        run += Screen.glyphs[b] || ' ';
      }
    }
    flush();
    this.keepEndInView();
  },
  // Once a frame at most: each scroll lays the page out.
  keepEndInView() {
    if (!this.follow || this.scrolling) return;
    this.scrolling = true;
    requestAnimationFrame(() => {
      this.scrolling = false;
      const log = $('log');
      if (this.follow) log.scrollTop = log.scrollHeight;
    });
  },
  // Read out once, in the reading view only.
  announce() {
    // Box lines are a picture: what they frame is read, not them.
    const lines = this.unread
      .split('\n')
      .map((l) =>
        l
          .replace(/[\u2500-\u259f]+/g, ' ')
          .replace(/ {2,}/g, ' ')
          .trim(),
      )
      .filter((l) => l);
    this.unread = '';
    if (lines.length === 0 || !document.body.classList.contains('reading')) return;
    $('announce').replaceChildren(
      ...lines.map((line) => {
        const said = document.createElement('p');
        said.textContent = line;
        return said;
      }),
    );
  },
  // The status line: the room, the score and the moves.
  showStatus(row) {
    if (row === this.status) return;
    this.status = row;
    const m = /^\s*(.*?)\s+SCORE:\s*(\S+)\s+MOVE:\s*(\S+)/.exec(row);
    $('reader-status').textContent = m ? `${m[1]} \u2014 Score: ${m[2]} \u2014 Moves: ${m[3]}` : row.trim();
  },
};
