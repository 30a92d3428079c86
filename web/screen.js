import { $, COLUMNS, ROWS } from './page.js';
import { isBoxGlyph } from './paragraph_rule.js';

// The PC's 16 colours, as style.css has them.
const PALETTE = [
  '#000000',
  '#0000aa',
  '#00aa00',
  '#00aaaa',
  '#aa0000',
  '#aa00aa',
  '#aa5500',
  '#aaaaaa',
  '#555555',
  '#5555ff',
  '#55ff55',
  '#55ffff',
  '#ff5555',
  '#ff55ff',
  '#ffff55',
  '#ffffff',
];

// --- The screen ---
export const Screen = {
  rows: [],
  shown: new Uint8Array(2 * COLUMNS * ROWS).fill(255),
  glyphs: [],
  byGlyph: new Map(),
  cursor: $('cursor'),
  // The rows go in a container the accessibility tree leaves out: a screen
  // reader hears what the game says from the page's announcer instead.
  build() {
    const cells = $('cells');
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      cells.appendChild(row);
      this.rows.push(row);
    }
  },
  setGlyphs(text) {
    this.glyphs = Array.from(text);
    this.byGlyph.clear();
    this.glyphs.forEach((g, b) => {
      if (b >= 128) this.byGlyph.set(g, b);
    });
  },
  // Cells: character and colours (foreground + 16 * background) per cell.
  show(cells, row, column, cursor) {
    for (let r = 0; r < ROWS; ++r) {
      const start = 2 * COLUMNS * r;
      const end = start + 2 * COLUMNS;
      let same = true;
      for (let i = start; i < end; ++i) {
        if (cells[i] !== this.shown[i]) {
          same = false;
          break;
        }
      }
      if (same) continue;
      this.shown.set(cells.subarray(start, end), start);
      this.drawRow(r, cells.subarray(start, end));
    }
    const c = this.cursor;
    c.hidden = cursor === 0;
    c.className = cursor === 1 ? 'typing' : 'normal';
    c.style.left = `${column - 1}ch`;
    c.style.top = `calc(${row - 1} * var(--line) * 1em)`;
    c.style.background = this.colourAt(row, column);
  },
  // The cursor shows in the text colour of its cell.
  colourAt(row, column) {
    const colours = this.shown[2 * (COLUMNS * (row - 1) + column - 1) + 1];
    return PALETTE[colours & 15];
  },
  // One span per run of cells in the same colours.
  // One span per run of cells in the same colours; the box-drawing and
  // block characters in runs of their own, stretched to the row's height
  // so that lines and blocks join from row to row.
  drawRow(r, cells) {
    const fragment = document.createDocumentFragment();
    let run = '';
    let colours = cells[1];
    let box = false;
    let joined = false;
    const flush = () => {
      if (!run) return;
      const span = document.createElement('span');
      span.className = `f${colours & 15} b${(colours >> 4) & 7}${box ? ' box' : ''}`;
      span.textContent = run;
      fragment.appendChild(span);
    };
    for (let i = 0; i < COLUMNS; ++i) {
      const glyph = this.glyphs[cells[2 * i]] || ' ';
      const isBox = isBoxGlyph(glyph);
      joined ||= isBox;
      if (cells[2 * i + 1] !== colours || isBox !== box) {
        flush();
        run = '';
        colours = cells[2 * i + 1];
        box = isBox;
      }
      run += glyph;
    }
    flush();
    this.rows[r].classList.toggle('joined', joined);
    this.rows[r].replaceChildren(fragment);
  },
  // Nothing on the screen, and no cursor.
  clear() {
    this.show(
      new Uint8Array(2 * COLUMNS * ROWS).map((_, i) => (i % 2 ? 7 : 0)),
      1,
      1,
      0,
    );
  },
  text() {
    return (
      this.rows
        .map((row) => row.textContent.replace(/\s+$/, ''))
        .join('\n')
        .replace(/\n+$/, '') + '\n'
    );
  },
  // Sizes the text so the whole screen fits the window. Rows are as high
  // as the font's own line, so the box-drawing characters join up.
  fit() {
    const stage = $('stage');
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(COLUMNS);
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;line-height:normal;white-space:pre;';
    $('screen').appendChild(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    const width = box.width / 100;
    const line = Math.max(1, box.height / 100);
    document.documentElement.style.setProperty('--line', String(line));
    this.fitBoxes(line);
    const size = Math.min(stage.clientWidth / width, stage.clientHeight / (ROWS * line));
    $('screen').style.fontSize = `${Math.max(4, Math.floor(size * 10) / 10)}px`;
  },
};

// A font draws its box characters to its own ascent and descent, which
// fall short of a row: the vertical stretch and its origin (in em) that
// take their ink from just above the row's top to just below its bottom
// (the rows meet between pixels, where each would be drawn faintly).
Screen.fitBoxes = function fitBoxes(line) {
  try {
    const context = document.createElement('canvas').getContext('2d');
    context.font = `100px ${getComputedStyle($('screen')).fontFamily}`;
    const m = context.measureText('\u2588\u2502');
    const baseline = (line * 100 - (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)) / 2 + m.fontBoundingBoxAscent;
    const top = (baseline - m.actualBoundingBoxAscent) / 100;
    const bottom = (baseline + m.actualBoundingBoxDescent) / 100;
    const over = 0.05;
    const scale = (line + 2 * over) / (bottom - top);
    if (!(scale > 1.001 && scale < 2)) return;
    const root = document.documentElement.style;
    root.setProperty('--box-scale', String(scale));
    root.setProperty('--box-origin', `${(over + top * scale) / (scale - 1)}em`);
  } catch (e) {
    // Drawn as the font draws them.
  }
};
