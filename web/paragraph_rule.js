// The rule that joins the game's lines, broken for its 80 columns, into
// paragraphs again: a line of the game's own text goes on from the line
// before it when that line was the game's text alone, at least 50
// characters long and no picture, and the new line starts with neither a
// blank nor a box glyph. The terminal keeps the same rule
// (src/platform/paragraphs.h); tests/support/paragraph_rule_cases.txt
// holds the cases both are tested on.
export const FLOWING_LINE_LENGTH = 50;

export const isBoxGlyph = (glyph) => glyph >= '\u2500' && glyph <= '\u259f';

// `before`: the line before as shown, and whether it was the game's text
// alone; `text`: the new line's first text, and whether the player typed it.
export function flowsOn(before, beforeSaid, text, typed) {
  return (
    beforeSaid &&
    !Array.from(before).some(isBoxGlyph) &&
    before.length >= FLOWING_LINE_LENGTH &&
    !typed &&
    !!text &&
    text[0] !== ' ' &&
    !isBoxGlyph(text[0])
  );
}
