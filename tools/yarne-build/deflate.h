// Raw deflate (RFC 1951) with the fixed Huffman codes, and CRC-32: enough
// for a zip archive and for the bytes a single-file page carries, which the
// browser inflates with its own DecompressionStream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yarne::tools {

// `bytes` as one final deflate block of fixed codes, matches found in the
// last 32 KiB.
std::string Deflate(std::string_view bytes);

// The CRC-32 of zip and gzip (polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes);

}  // namespace yarne::tools
