/*
 * Rewrites control bytes as visible escapes in one pass and copies other bytes unchanged, those
 * from 128 up included.
 */
#include "platform/control_bytes.h"

namespace yarne {

std::string ControlBytesEscaped(std::string_view text) {
    static constexpr std::string_view kNamed = "abtnvfr";  // the escapes of 7 to 13
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // Unsigned, since a signed char from 128 up would be negative and fail the test for 32.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b != 127) {
            out.push_back(c);
        } else if (b >= 7 && b <= 13) {
            out.push_back('\\');
            out.push_back(kNamed[b - 7]);
        } else {
            // Two digits even for small values: byte 1 becomes \x01.
            out += "\\x";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    return out;
}

}  // namespace yarne
