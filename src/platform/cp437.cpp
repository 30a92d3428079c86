/*
 * Converts text between code page 437 and UTF-8, with one table serving both ways: indexed by byte
 * going out, searched by code point coming back. Bytes below 128 stand for themselves in both
 * directions, control bytes included. The way back takes one sequence at a time through length,
 * decoding and table search, and gives up at the first that fails, telling the caller where if
 * asked.
 */
#include "platform/cp437.h"

#include <array>
#include <optional>

namespace yarne {
namespace {

// Unicode code points of the PC character set's bytes 128..255.
constexpr std::array<char32_t, 128> kUpperHalf{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are the longest form needed, as the table's largest code point is 0x25A0. For
// example 0x2592 becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte
// that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of codes below 0x80;
    // leads from F5 up would pass 0x10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// The code point of a well-formed sequence of `n` bytes; nothing when a
// continuation byte is missing or the sequence is an overlong form.
std::optional<char32_t> DecodeSequence(std::string_view s, std::size_t n) {
    // This also takes the 0 that SequenceLength gives for a bad lead byte, and a sequence cut off
    // by the end of the text.
    if (n == 0 || s.size() < n) return std::nullopt;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The smallest code point that needs n bytes, indexed by n like the lead masks. E0 80 80
    // decodes to 0, below 0x800, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = static_cast<unsigned char>(s[0]) & kLeadMask[n];
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kSmallest[n] || cp > 0x10FFFF) return std::nullopt;
    return cp;
}

// The inverse of the table lookup: 0x00E9 stands at index 2, so it gives byte 0x82.
std::optional<char> Cp437Byte(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == cp) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::string HexByte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

}  // namespace

// The table starts at byte 128, hence the offset; a lower byte must not reach it.
void AppendCp437AsUtf8(std::string& out, unsigned char byte) {
    if (byte < 0x80)
        out.push_back(static_cast<char>(byte));
    else
        AppendUtf8(out, kUpperHalf[byte - 0x80]);
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    // Only a lower bound, since a byte from the upper half grows to two or three.
    out.reserve(text.size());
    for (char c : text) AppendCp437AsUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8, Cp437Miss* miss) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t column = 1;
    // The column counts characters while i counts bytes. In "é€" the euro sign is the miss: Column
    // 2, Offset 2, Length 3.
    for (std::size_t i = 0; i < utf8.size(); ++column) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        const auto cp = DecodeSequence(utf8.substr(i), n);
        const auto byte = cp ? Cp437Byte(*cp) : std::nullopt;
        // Empty for two reasons, told apart by cp: no cp means the bytes are not UTF-8, a cp
        // without a byte means the set lacks that character.
        if (!byte) {
            if (miss) {
                miss->Column = column;
                miss->NotUtf8 = !cp;
                miss->Offset = i;
                miss->Length = cp ? n : 1;
                miss->Character = cp ? std::string(utf8.substr(i, n))
                                     : HexByte(static_cast<unsigned char>(utf8[i]));
            }
            // What was converted so far is dropped; the caller gets the whole text or nothing.
            return std::nullopt;
        }
        out.push_back(*byte);
        i += n;
    }
    return out;
}

}  // namespace yarne
