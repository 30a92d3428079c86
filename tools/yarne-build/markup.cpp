/*
 * Copies text one char at a time into markup, so the bytes of a UTF-8 letter pass through
 * unchanged.
 */
#include "markup.h"

namespace yarne {

std::string MarkupEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // The cast matters where char is signed: a byte such as 0xC3 would be negative and
                // be dropped as a control character.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                    out.push_back(c);
        }
    }
    return out;
}

}  // namespace yarne
