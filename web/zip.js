// --- A zip archive's files, found through its central directory: stored
// and deflated entries (inflated by the browser's DecompressionStream),
// with the zip64 records where their numbers still fit. Each file is
// known by the last part of its name. The sizes the directory gives are
// held to the caller's limits before anything is inflated, and every
// entry stops inflating at the size it gave, so that an archive that lies
// about its sizes cannot fill the memory. Damage, encryption and
// archives split over disks are refused with the reason in the player's
// words (the error's message) ---
const ZIP_END = 0x06054b50;
const ZIP64_LOCATOR = 0x07064b50;
const ZIP64_END = 0x06064b50;
const CENTRAL = 0x02014b50;
const LOCAL = 0x04034b50;
const WIDE = 0xffffffff; // a 32-bit field whose number is in the zip64 record

const refused = (why) => new Error(why);
const DAMAGED = 'the archive is damaged or cut short';

// The bytes of `stream`, or null once they are more than `limit` (the
// stream is then cancelled).
export async function readCapped(stream, limit) {
  const reader = stream.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  const all = new Uint8Array(length);
  chunks.reduce((at, c) => (all.set(c, at), at + c.length), 0);
  return all;
}

// Reads little-endian numbers, refusing any read past the end.
function zipReader(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const inside = (at, n) => {
    if (at < 0 || at + n > bytes.length) throw refused(DAMAGED);
    return at;
  };
  return {
    u16: (at) => view.getUint16(inside(at, 2), true),
    u32: (at) => view.getUint32(inside(at, 4), true),
    // A 64-bit number, refused past what a file of the archive can hold.
    u64: (at) => {
      const high = view.getUint32(inside(at, 8) + 4, true);
      if (high) throw refused('the archive is far too large');
      return view.getUint32(at, true);
    },
    slice: (at, n) => bytes.subarray(inside(at, n), at + n),
  };
}

// Where the central directory is, and how many entries it has.
function zipDirectory(read, size) {
  let end = size - 22;
  const first = Math.max(0, end - 0xffff);
  while (end >= first && read.u32(end) !== ZIP_END) end -= 1;
  if (end < first) throw refused('it is not a zip archive');
  if (read.u16(end + 4) !== 0 || read.u16(end + 6) !== 0) throw refused('the archive is split over several disks');
  let count = read.u16(end + 10);
  let offset = read.u32(end + 16);
  if (count === 0xffff || offset === WIDE) {
    if (end < 20 || read.u32(end - 20) !== ZIP64_LOCATOR) throw refused(DAMAGED);
    const record = read.u64(end - 12);
    if (read.u32(record) !== ZIP64_END) throw refused(DAMAGED);
    count = read.u64(record + 32);
    offset = read.u64(record + 48);
  }
  return { count, offset };
}

// The sizes and offset of an entry, from its zip64 field where the
// 32-bit ones say so.
function wideFields(read, entry, extra, extraEnd) {
  const wide = ['size', 'packed', 'offset'].filter((k) => entry[k] === WIDE);
  for (let at = extra; wide.length && at + 4 <= extraEnd; at += 4 + read.u16(at + 2)) {
    if (read.u16(at) !== 1) continue;
    wide.forEach((k, i) => {
      entry[k] = read.u64(at + 4 + 8 * i);
    });
    return;
  }
  if (wide.length) throw refused(DAMAGED);
}

// The entries of the central directory: name (its last part), method,
// sizes, checksum and where its local header is.
function zipEntries(read, { count, offset }) {
  const entries = [];
  for (let at = offset, i = 0; i < count; ++i) {
    if (read.u32(at) !== CENTRAL) throw refused(DAMAGED);
    const flags = read.u16(at + 8);
    const nameLength = read.u16(at + 28);
    const extraLength = read.u16(at + 30);
    const raw = read.slice(at + 46, nameLength);
    const path = new TextDecoder(flags & 0x800 ? 'utf-8' : 'latin1').decode(raw);
    const entry = {
      path,
      name: path.split(/[/\\]/).pop(),
      encrypted: Boolean(flags & 1),
      method: read.u16(at + 10),
      crc: read.u32(at + 16),
      packed: read.u32(at + 20),
      size: read.u32(at + 24),
      offset: read.u32(at + 42),
    };
    wideFields(read, entry, at + 46 + nameLength, at + 46 + nameLength + extraLength);
    // Folders, and the resource forks some archivers add, hold no file.
    if (entry.name && !/^__MACOSX[/\\]/.test(path)) entries.push(entry);
    at += 46 + nameLength + extraLength + read.u16(at + 32);
  }
  return entries;
}

let crcTable = null;
function crc32(bytes) {
  crcTable ||= Uint32Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  let crc = WIDE;
  for (const b of bytes) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return (crc ^ WIDE) >>> 0;
}

// One entry's bytes, checked against its size and checksum.
async function zipEntryBytes(read, entry) {
  if (entry.encrypted) throw refused(`${entry.name} is encrypted`);
  if (entry.method !== 0 && entry.method !== 8)
    throw refused(`${entry.name} is compressed in a way the page cannot read (method ${entry.method})`);
  if (read.u32(entry.offset) !== LOCAL) throw refused(DAMAGED);
  const start = entry.offset + 30 + read.u16(entry.offset + 26) + read.u16(entry.offset + 28);
  const packed = read.slice(start, entry.packed);
  let bytes = packed;
  if (entry.method === 8) {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    bytes = await readCapped(stream, entry.size).catch(() => null);
  }
  if (!bytes || bytes.length !== entry.size || crc32(bytes) !== entry.crc) throw refused(`${entry.name}: ${DAMAGED}`);
  return bytes;
}

// The files of the archive `bytes` that `wanted` takes (by name), as
// {name, bytes}; a file larger than `each` has null bytes (it is not
// inflated). Throws, with the reason, when the files wanted come to more
// than `all` or the archive cannot be read.
export async function unzip(bytes, { each, all, wanted = () => true }) {
  const read = zipReader(bytes);
  const entries = zipEntries(read, zipDirectory(read, bytes.length)).filter((e) => wanted(e.name));
  const total = entries.reduce((n, e) => n + (e.size > each ? 0 : e.size), 0);
  if (total > all) throw refused(`its files come to more than ${all >> 20} MB`);
  const files = [];
  for (const entry of entries)
    files.push({ name: entry.name, bytes: entry.size > each ? null : await zipEntryBytes(read, entry) });
  return files;
}
