// Fuzz target: terminal key decoding. The first byte tells how many read
// boundaries to put in the rest (up to 7), the next two bytes for each
// where; the rest is
// what the terminal sent. Fed in those pieces, the bytes must give the same
// keys as in one piece, and the same as decoding them all at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "frontend/terminal/terminal_keys.h"
#include "key_pieces.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t count = std::min<std::size_t>(data[0] % 8, (size - 1) / 2);
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + 2 * count,
                           size - 1 - 2 * count);
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t where = data[1 + 2 * i] * 256u + data[2 + 2 * i];
        cuts.push_back(where % (bytes.size() + 1));
    }
    std::sort(cuts.begin(), cuts.end());

    const std::vector<yarne::KeyEvent> whole = yarne::FedInPieces(bytes, {});
    if (yarne::FedInPieces(bytes, cuts) != whole) std::abort();
    if (yarne::DecodeKeys(bytes, true).Keys != whole) std::abort();
    return 0;
}
