import { $ } from './page.js';
import { flowsOn, isBoxGlyph } from './paragraph_rule.js';
import { Screen } from './screen.js';

// --- The reading view: the game's text as a log that reflows, the status
// line above it and a text input below it. What the game says in answer to
// each line is read out once through a live region, in both views: its
// paragraphs as the log joins them, without the echo of what the player
// typed or the prompt ---
const LOG_TEXT = 1;
const LOG_TYPED = 2;
const LOG_CLEARED = 12;
// The game's prompt for a command: the player knows it is there.
const PROMPT = 'What Now?';
// The log is kept in chunks of about this many lines, each laid out and
// drawn only while it is near the view, so that a response costs the same
// however long the session has been.
const CHUNK_LINES = 40;
// A line of the game's own text that starts with this many blanks or more
// is set out by its columns: a centred title, a table, a picture.
const PICTURE_INDENT = 4;
// Within this many pixels of its end, the log is read at its end.
const AT_END = 40;

const isBlank = (line) => line.textContent.trim() === '';
const leadingBlanks = (text) => text.length - text.trimStart().length;

// Whether a line just ended belongs in a picture: set out by its columns,
// kept whole and scaled to the width.
function isPictureLine(line) {
  if (line.classList.contains('chart')) return true;
  const text = line.textContent;
  return line.classList.contains('said') && text.trim() !== '' && leadingBlanks(text) >= PICTURE_INDENT;
}

// A picture's width in columns, without the blanks all its lines start
// with (--indent, which its lines are moved left by).
function measurePicture(picture) {
  let indent = Infinity;
  let end = 0;
  for (const line of picture.children) {
    const text = line.textContent.trimEnd();
    if (!text) continue;
    indent = Math.min(indent, leadingBlanks(text));
    end = Math.max(end, text.length);
  }
  if (indent === Infinity) indent = 0;
  picture.style.setProperty('--indent', String(indent));
  picture.style.setProperty('--columns', String(Math.max(1, end - indent)));
}

export const Reader = {
  line: null, // the log's line being written
  ended: null, // the line before it
  chunk: null, // the chunk of the log being written
  chunkLines: 0,
  kind: LOG_TEXT,
  unread: '', // the game's text since it was last read out, a paragraph a line
  status: null,
  follow: true, // the log keeps its end in view, unless the player scrolled back
  scrolling: false,
  placed: 0, // where the log was scrolled to its end last
  clear() {
    $('log').replaceChildren();
    $('announce').replaceChildren();
    this.line = null;
    this.ended = null;
    this.chunk = null;
    this.chunkLines = 0;
    this.unread = '';
    this.showBelow(false);
  },
  // Where a new line goes: a new chunk once the last is full, unless the
  // line flows on from the one before it or a picture may go on.
  chunkFor(flows) {
    const last = this.chunk && this.chunk.lastElementChild;
    const open = last && last.classList.contains('picture');
    if (!this.chunk || (this.chunkLines >= CHUNK_LINES && !flows && !open)) {
      this.chunk = document.createElement('div');
      this.chunk.className = 'chunk';
      this.chunkLines = 0;
      $('log').appendChild(this.chunk);
    }
    this.chunkLines += 1;
    return this.chunk;
  },
  // The text of an earlier visit, shown before the game's (its lines
  // marked "earlier"): nothing flows on from it, and it is not read out
  // again.
  showEarlier(bytes) {
    this.add(bytes);
    if (this.line) this.endLine();
    this.cleared(); // a rule where this visit begins
    for (const shown of $('log').querySelectorAll('.line, hr')) shown.classList.add('earlier');
    this.chunk = null; // this visit's text starts a chunk of its own
    this.chunkLines = 0;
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
    const flows =
      Boolean(before) && flowsOn(before.textContent, before.classList.contains('said'), text, this.kind !== LOG_TEXT);
    if (flows) {
      this.leavePicture(before);
      before.classList.add('flows');
      this.line.classList.add('flowed');
      this.unread = this.unread.replace(/\n$/, ' ');
    }
    this.chunkFor(flows).appendChild(this.line);
  },
  // A line that a paragraph goes on from is no picture's.
  leavePicture(line) {
    const picture = line.parentElement;
    if (!picture.classList.contains('picture')) return;
    picture.after(line);
    if (picture.children.length === 0) picture.remove();
    else measurePicture(picture);
  },
  // The line just ended: whether the next one may flow on from it, and
  // whether it is set out in a picture with the lines before it.
  endLine() {
    if (!this.line) this.newLine('');
    const line = this.line;
    const spans = line.children;
    const said =
      spans.length > 0 && [...spans].every((s) => s.className === 'said') && !line.classList.contains('chart');
    line.classList.toggle('said', said);
    this.placeLine(line);
    this.ended = line;
    this.line = null;
  },
  // A picture's line joins the picture before it or starts one; blank
  // lines go in with it as long as it may go on, and a line of another
  // kind ends it (the blanks at its end left out).
  placeLine(line) {
    const before = line.previousElementSibling;
    const open = before && before.classList.contains('picture') ? before : null;
    if (isPictureLine(line)) {
      const picture = open || document.createElement('div');
      if (!open) {
        picture.className = 'picture';
        line.before(picture);
      }
      picture.appendChild(line);
      measurePicture(picture);
    } else if (open && isBlank(line)) {
      open.appendChild(line);
    } else if (open) {
      const blanks = [];
      for (let l = open.lastElementChild; l && isBlank(l); l = l.previousElementSibling) blanks.unshift(l);
      open.after(...blanks);
    }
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
  // Where the text window was cleared: a rule across the log.
  cleared() {
    const last = this.chunk && this.chunk.lastChild;
    if (last && last.tagName !== 'HR') this.chunk.appendChild(document.createElement('hr'));
    this.line = null;
    this.ended = null;
  },
  add(bytes) {
    let run = '';
    const flush = () => {
      this.put(run);
      run = '';
    };
    for (const b of bytes) {
      if (b === LOG_TEXT || b === LOG_TYPED) {
        flush();
        if (b === LOG_TYPED) this.dropPrompt();
        this.kind = b;
      } else if (b === LOG_CLEARED) {
        flush();
        this.cleared();
      } else if (b === 10) {
        flush();
        this.endLine();
        this.unread += '\n';
      } else if (b === 8) {
        flush();
        this.backspace();
      } else if (b >= 32) {
        run += Screen.glyphs[b] || ' ';
      }
    }
    flush();
    if (this.follow) this.keepEndInView();
    else this.showBelow(true);
  },
  // Once a frame at most: each scroll lays the page out.
  keepEndInView() {
    if (!this.follow || this.scrolling) return;
    this.scrolling = true;
    requestAnimationFrame(() => {
      this.scrolling = false;
      const log = $('log');
      if (!this.follow) return;
      log.scrollTop = log.scrollHeight;
      this.placed = log.scrollTop;
    });
  },
  // The prompt the game reads a command after is not read out.
  dropPrompt() {
    const end = this.unread.lastIndexOf('\n') + 1;
    if (this.unread.slice(end).trim() === PROMPT) this.unread = this.unread.slice(0, end);
  },
  // The player goes on playing, or asked for the end: the log follows its
  // end again.
  toEnd() {
    this.follow = true;
    this.showBelow(false);
    this.keepEndInView();
  },
  // The log was scrolled: the player reads back when it was moved up from
  // where it was put and is away from its end. A log that grew under it
  // (its chunks laid out again at another width) is put at its end again.
  scrolled() {
    const log = $('log');
    if (log.clientHeight === 0) return;
    const atEnd = log.scrollHeight - log.scrollTop - log.clientHeight < AT_END;
    this.follow = atEnd || (this.follow && log.scrollTop >= this.placed - 1);
    if (!this.follow) return;
    this.showBelow(false);
    if (!atEnd) this.keepEndInView();
  },
  // The control that says there is more below, while reading back.
  showBelow(shown) {
    const below = $('below');
    if (below.hidden === !shown) return;
    below.hidden = !shown;
  },
  // Read out once, in either view, when the game waits for the player.
  announce() {
    this.dropPrompt();
    // Box lines are a picture: what they frame is read, not them.
    const paragraphs = this.unread
      .split('\n')
      .map((l) =>
        l
          .replace(/[\u2500-\u259f]+/g, ' ')
          .replace(/ {2,}/g, ' ')
          .trim(),
      )
      .filter((l) => l);
    this.unread = '';
    if (paragraphs.length === 0) return;
    $('announce').replaceChildren(
      ...paragraphs.map((paragraph) => {
        const said = document.createElement('p');
        said.textContent = paragraph;
        return said;
      }),
    );
  },
  // The status line: the room, the score and the moves (the grid's screen
  // is described by it too).
  showStatus(row) {
    if (row === this.status) return;
    this.status = row;
    const m = /^\s*(.*?)\s+SCORE:\s*(\S+)\s+MOVE:\s*(\S+)/.exec(row);
    $('status-text').textContent = m ? `${m[1]} \u2014 Score: ${m[2]} \u2014 Moves: ${m[3]}` : row.trim();
  },
};
