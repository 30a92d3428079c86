// Bytes from the terminal fed to a key decoder in pieces, as separate reads
// bring them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "frontend/terminal/terminal_keys.h"

namespace yarne {

// The keys of `bytes` fed to a KeyDecoder cut at `cuts` (ascending), then
// finished.
inline std::vector<KeyEvent> FedInPieces(std::string_view bytes,
                                         const std::vector<std::size_t>& cuts) {
    KeyDecoder decoder;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        decoder.Feed(bytes.substr(at, cut - at));
        at = cut;
    }
    decoder.Feed(bytes.substr(at));
    decoder.Finish();
    return decoder.TakeKeys();
}

}  // namespace yarne
