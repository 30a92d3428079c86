// The page's rule that joins the game's lines into paragraphs, on the case
// table the terminal's rule is tested on (tests/support/paragraph_rule_cases.txt):
// both must give every case the same answer.
//
//     node paragraph_rule_test.mjs <case file>
import { readFileSync } from 'node:fs';
import { flowsOn } from '../../web/paragraph_rule.js';

// The PC characters the cases name, as the page shows them.
const GLYPHS = { C4: '\u2500', B0: '\u2591', DF: '\u2580', FE: '\u25a0' };

function unescaped(field) {
  return field.replace(/\\x([0-9A-F]{2})/g, (_, hex) => {
    if (!(hex in GLYPHS)) throw new Error(`no glyph for \\x${hex}: add it to the test`);
    return GLYPHS[hex];
  });
}

const lines = readFileSync(process.argv[2], 'latin1').split('\n');
let failed = 0;
let cases = 0;
for (const line of lines) {
  if (!line || line.startsWith('#')) continue;
  const [before, beforeKind, first, firstKind, answer] = line.split('|').map(unescaped);
  cases += 1;
  const flows = flowsOn(before, beforeKind === 'said', first, firstKind === 'typed');
  if (flows !== (answer === 'flows')) {
    failed += 1;
    console.log(`wrong: ${line} gave ${flows ? 'flows' : 'stops'}`);
  }
}
if (cases === 0) {
  console.log('no cases read');
  process.exit(1);
}
console.log(failed ? `${failed} cases wrong` : 'web.paragraph_rule: passed');
process.exit(failed ? 1 : 0);
