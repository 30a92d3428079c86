// Random whole numbers, the same for one seed on every standard library:
// the generator is the standard 32-bit Mersenne Twister, and the mapping of
// its output onto a range is written out here (a multiply and a rejection
// of the few values that would favour some numbers), not left to the
// library's distribution, whose algorithm differs between libraries.
#include "state/random.h"

#include <cstdint>

namespace yarne {
namespace {

// A number from 0 to range - 1; range is at least 1.
std::uint32_t Draw(std::mt19937& rng, std::uint32_t range) {
    std::uint64_t product = static_cast<std::uint64_t>(rng() & 0xFFFFFFFFu) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(rng() & 0xFFFFFFFFu) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

int RandomBelow(std::mt19937& random, int n) {
    if (n <= 1) return 0;
    return static_cast<int>(Draw(random, static_cast<std::uint32_t>(n)));
}

int RandomBetween(std::mt19937& random, int lo, int hi) {
    if (hi <= lo) return lo;
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(Draw(random, range)));
}

}  // namespace yarne
