/*
 * Packs bytes into one raw deflate block and computes CRC-32 checksums. Deflate goes through the
 * input once, greedily: at each position it follows a chain of earlier positions with the same
 * three-byte hash, then writes the longest match as a length and distance, or else a single
 * literal. A BitWriter gathers the bits across these steps, and its Finish must come last, since
 * it closes the partial byte and gives the buffer away.
 */
#include "deflate.h"

#include <array>
#include <vector>

namespace yarne::tools {
namespace {

// Entry i belongs to symbol 257 + i and goes with entry i of kLengthExtra. Length 20 falls under
// base 19, entry 12, so it is symbol 269 followed by the value 1 in two extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Paired with kDistanceExtra in the same way: distance 100 is code 13, base 97, with 3 in five
// extra bits.
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kChainLimit = 128;  // candidates tried at each position
constexpr int kHashBits = 15;

// Bits written from the lowest up, as deflate packs them.
class BitWriter {
  public:
    // A count of 0 writes nothing, which suits the codes that have no extra bits.
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) PutBit((value >> i) & 1u);
    }
    // A Huffman code goes in from its highest bit down.
    void PutCode(std::uint32_t code, int length) {
        // The reader extends a code one bit at a time from its top, so the order is the reverse of
        // Put's.
        for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1u);
    }
    std::string Finish() {
        // The unused high bits of the last byte stay zero.
        if (used_ > 0) out_.push_back(static_cast<char>(current_));
        return std::move(out_);
    }

  private:
    void PutBit(std::uint32_t bit) {
        current_ |= bit << used_;
        if (++used_ == 8) {
            out_.push_back(static_cast<char>(current_));
            current_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    std::uint32_t current_ = 0;
    int used_ = 0;
};

// The fixed code of a literal or length symbol (0 to 287).
void PutSymbol(BitWriter& out, int symbol) {
    // The four ranges have different code lengths but no code begins another. 'A' (65) becomes
    // 0x71 in 8 bits; symbol 256 is seven zero bits.
    if (symbol < 144)
        out.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        out.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.PutCode(symbol - 256, 7);
    else
        out.PutCode(0xC0 + symbol - 280, 8);
}

// The index of the last base not above value. The value must be at least base[0], or the extra
// bits would come out negative.
template <std::size_t N>
int CodeFor(const std::array<int, N>& base, int value) {
    int code = 0;
    while (code + 1 < static_cast<int>(N) && base[code + 1] <= value) ++code;
    return code;
}

// Takes lengths 3 to 258 and distances 1 to 32768. The reader expects this order: length code, its
// extra bits, distance code, its extra bits.
void PutMatch(BitWriter& out, int length, int distance) {
    const int l = CodeFor(kLengthBase, length);
    PutSymbol(out, 257 + l);
    out.Put(length - kLengthBase[l], kLengthExtra[l]);
    const int d = CodeFor(kDistanceBase, distance);
    out.PutCode(d, 5);
    out.Put(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// Reads three bytes, so callers first check that they exist. Different triples may share a hash;
// that costs only time, as matches are compared byte by byte.
std::uint32_t Hash(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint32_t three = (b(0) << 16) | (b(1) << 8) | b(2);
    return (three * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::string Deflate(std::string_view bytes) {
    BitWriter out;
    out.Put(1, 1);  // the final block
    out.Put(1, 2);  // of fixed codes
    // The newest position for each hash; `previous` links a position, taken modulo the window, to
    // the one before it with the same hash. -1 ends a chain.
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> previous(kWindow, -1);
    const auto insert = [&](std::size_t at) {
        if (at + kMinMatch > bytes.size()) return;
        const std::uint32_t h = Hash(bytes, at);
        previous[at % kWindow] = head[h];
        head[h] = static_cast<int>(at);
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        int bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= bytes.size()) {
            const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, bytes.size() - at));
            int candidate = head[Hash(bytes, at)];
            for (int tries = 0; candidate >= 0 && tries < kChainLimit; ++tries) {
                const int distance = static_cast<int>(at) - candidate;
                if (distance > kWindow || distance <= 0) break;
                // The comparison may run past `at` into the match itself: in "AAAAAA" the second A
                // starts a match of length 5 at distance 1.
                int length = 0;
                while (length < limit && bytes[candidate + length] == bytes[at + length]) ++length;
                // Only a strictly longer match replaces the best, so among equals the nearest
                // wins, which never needs more extra bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) break;
                }
                const int next = previous[candidate % kWindow];
                if (next >= candidate) break;  // the slot was reused by a later position
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(out, bestLength, bestDistance);
            // Positions inside the match are entered too, so that later matches can begin there.
            for (int i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            // Without the cast a byte above 127 could become a negative symbol where char is
            // signed.
            PutSymbol(out, static_cast<std::uint8_t>(bytes[at]));
            insert(at);
            ++at;
        }
    }
    PutSymbol(out, 256);  // the end of the block
    return out.Finish();
}

std::uint32_t Crc32(std::string_view bytes) {
    // Built on the first call and kept; entry n is what eight single-bit steps make of n.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. Empty input gives 0, as the two
    // inversions cancel.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace yarne::tools
