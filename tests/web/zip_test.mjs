// The page's zip reader (web/zip.js) on archives made here, in node alone:
// stored and deflated entries, names with folders, a data descriptor,
// zip64 records, and the archives it must refuse (damaged, cut short,
// encrypted, a bomb that lies about its sizes or is too large in all).
//
//     node zip_test.mjs
import zlib from 'node:zlib';
import { readCapped, unzip } from '../../web/zip.js';

const LIMITS = { each: 1 << 20, all: 3 << 20 };

// An archive of `entries`: {name, data, deflate, flags, method, descriptor
// (sizes after the data, none in the local header), size and crc (what the
// directory claims, when not the truth)}; `zip64` puts every size and offset
// in the zip64 fields and records.
function zip(entries, { zip64 = false } = {}) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const e of entries) {
    const data = Buffer.from(e.data ?? '');
    const method = e.method ?? (e.deflate ? 8 : 0);
    const packed = method === 8 ? zlib.deflateRawSync(data) : data;
    const flags = (e.flags ?? 0) | (e.descriptor ? 8 : 0);
    const crc = e.crc ?? zlib.crc32(data);
    const size = e.size ?? data.length;
    const name = Buffer.from(e.name);
    const common = Buffer.alloc(26);
    common.writeUInt16LE(20, 0);
    common.writeUInt16LE(flags, 2);
    common.writeUInt16LE(method, 4);
    common.writeUInt32LE(crc, 10);
    common.writeUInt32LE(zip64 ? 0xffffffff : packed.length, 14);
    common.writeUInt32LE(zip64 ? 0xffffffff : size, 18);
    common.writeUInt16LE(name.length, 22);
    const local = Buffer.concat([u32(0x04034b50), common]);
    if (e.descriptor) local.fill(0, 14, 26);
    local.writeUInt16LE(0, 28);
    const descriptor = e.descriptor ? Buffer.concat([u32(0x08074b50), u32(crc), u32(packed.length), u32(size)]) : [];
    parts.push(local, name, packed, Buffer.from(descriptor));
    const extra = zip64
      ? Buffer.concat([u16(1), u16(24), u64(size), u64(packed.length), u64(offset)])
      : Buffer.alloc(0);
    const entry = Buffer.concat([u32(0x02014b50), u16(0x314), common, Buffer.alloc(14)]);
    entry.writeUInt16LE(extra.length, 30);
    entry.writeUInt32LE(zip64 ? 0xffffffff : offset, 42);
    central.push(entry, name, extra);
    offset += local.length + name.length + packed.length + descriptor.length;
  }
  const directory = Buffer.concat(central);
  const end = Buffer.concat([u32(0x06054b50), Buffer.alloc(18)]);
  end.writeUInt16LE(zip64 ? 0xffff : entries.length, 8);
  end.writeUInt16LE(zip64 ? 0xffff : entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(zip64 ? 0xffffffff : offset, 16);
  const wide = zip64
    ? [
        Buffer.concat([u32(0x06064b50), u64(44), u16(45), u16(45), u32(0), u32(0)]),
        Buffer.concat([u64(entries.length), u64(entries.length), u64(directory.length), u64(offset)]),
        Buffer.concat([u32(0x07064b50), u32(0), u64(offset + directory.length), u32(1)]),
      ]
    : [];
  return new Uint8Array(Buffer.concat([...parts, directory, ...wide, end]));
}
const u16 = (n) => Buffer.from([n & 0xff, n >> 8]);
const u32 = (n) => {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n >>> 0);
  return b;
};
const u64 = (n) => {
  const b = Buffer.alloc(8);
  b.writeBigUInt64LE(BigInt(n));
  return b;
};

const GAME = [
  { name: 'GAME.DAT', data: 'Tessmark game GAME\r\n' },
  { name: 'GAME.DA1', data: 'a line of the game\r\n'.repeat(500), deflate: true },
];
const listed = (files) => files.map((f) => `${f.name}=${f.bytes ? Buffer.from(f.bytes).toString() : null}`).join('|');
const text = (entries) => entries.map((e) => `${e.name.split(/[/\\]/).pop()}=${e.data}`).join('|');

let failed = 0;
async function check(what, archive, expected, limits = LIMITS) {
  let got;
  try {
    got = listed(await unzip(archive, limits));
  } catch (e) {
    got = `refused: ${e.message}`;
  }
  const ok = expected instanceof RegExp ? expected.test(got) : got === expected;
  if (!ok) {
    failed += 1;
    console.log(`wrong: ${what}\n  got      ${got.slice(0, 300)}\n  expected ${expected}`);
  }
}

// Read as they are.
const folders = [
  { name: 'games/', data: '' },
  { name: 'games/postern/POSTERN.DAT', data: 'Tessmark game POSTERN\r\n' },
  { name: 'games\\postern\\POSTERN.TTL', data: 'Through the postern.', deflate: true },
  { name: '__MACOSX/games/postern/._POSTERN.DAT', data: 'resource fork' },
];
await check('stored and deflated', zip(GAME), text(GAME));
await check('zip64 fields and records', zip(GAME, { zip64: true }), text(GAME));
await check('names with folders', zip(folders), text(folders.slice(1, 3)));
await check('a data descriptor after each entry', zip(GAME.map((e) => ({ ...e, descriptor: true }))), text(GAME));
await check('UTF-8 names', zip([{ name: 'dir/CAFÉ.DAT', data: 'x', flags: 0x800 }]), 'CAFÉ.DAT=x');
await check('an empty archive', zip([]), '');
const kept = await unzip(zip([...GAME, { name: 'README.txt', data: 'not wanted' }]), {
  ...LIMITS,
  wanted: (name) => !name.endsWith('.txt'),
});
await check('only the files wanted', zip(GAME), listed(kept));

// A file larger than any game file is listed but not inflated; files that
// come to too much in all are refused before anything is inflated.
const big = { name: 'BIG.DA1', data: 'x'.repeat((1 << 20) + 1), deflate: true };
await check('a file over the limit', zip([GAME[0], big]), `${text([GAME[0]])}|BIG.DA1=null`);
const four = ['A', 'B', 'C', 'D'].map((n) => ({ name: `${n}.DA1`, data: 'y'.repeat(1 << 20), deflate: true }));
await check('files over the limit in all', zip(four), /^refused: its files come to more than 3 MB$/);

// A bomb: a deflated entry far larger than its directory says. It stops
// at the size the directory gives, long before it is all inflated (the
// browser's inflater is watched to count what it gives).
let inflated = 0;
const Inflater = globalThis.DecompressionStream;
globalThis.DecompressionStream = class {
  constructor(format) {
    const inner = new Inflater(format);
    const count = new TransformStream({
      transform(chunk, out) {
        inflated += chunk.length;
        out.enqueue(chunk);
      },
    });
    this.writable = inner.writable;
    this.readable = inner.readable.pipeThrough(count);
  }
};
const bomb = { name: 'BOMB.DA1', data: Buffer.alloc(64 << 20), deflate: true, size: 1000 };
await check('a bomb', zip([bomb]), /^refused: BOMB\.DA1: the archive is damaged/);
if (inflated > 4 << 20) {
  failed += 1;
  console.log(`wrong: the bomb was inflated to ${inflated} bytes`);
}

// Refused, with the reason.
const whole = zip(GAME);
const damaged = whole.slice();
damaged[30 + 8 + 3] ^= 0xff; // a byte of the stored DAT
const moved = whole.slice();
new DataView(moved.buffer).setUint32(moved.length - 6, 7, true); // the directory's offset
const cases = [
  ['cut short', whole.subarray(0, whole.length - 30), /^refused: it is not a zip archive$/],
  ['cut inside the data', whole.subarray(0, 60), /^refused: it is not a zip archive$/],
  ['a damaged entry', damaged, /^refused: GAME\.DAT: the archive is damaged/],
  ['a directory that points nowhere', moved, /^refused: the archive is damaged/],
  ['not an archive', new Uint8Array(100).fill(7), /^refused: it is not a zip archive$/],
  ['an encrypted entry', zip([{ ...GAME[0], flags: 1 }]), /^refused: GAME\.DAT is encrypted$/],
  [
    'an unknown method',
    zip([{ ...GAME[0], method: 12 }]),
    /^refused: GAME\.DAT is compressed in a way .*\(method 12\)$/,
  ],
  [
    'a deflated entry smaller than its directory says',
    zip([{ ...GAME[1], size: 20000 }]),
    /^refused: GAME\.DA1: the archive is damaged/,
  ],
];
for (const [what, archive, expected] of cases) await check(what, archive, expected);
const split = whole.slice();
new DataView(split.buffer).setUint16(split.length - 18, 1, true);
await check('split over disks', split, /^refused: the archive is split over several disks$/);

// A stream is read up to its limit and no further.
const stream = (n) => new Blob([new Uint8Array(n)]).stream();
const capped = [(await readCapped(stream(10), 10))?.length, await readCapped(stream(11), 10)];
if (capped[0] !== 10 || capped[1] !== null) {
  failed += 1;
  console.log(`wrong: readCapped gave ${capped}`);
}

console.log(failed ? `${failed} cases wrong` : 'web.zip: passed');
process.exit(failed ? 1 : 0);
