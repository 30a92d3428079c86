// The PC character set (code page 437) on a Unicode screen, and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yarne {

void AppendCp437AsUtf8(std::string& out, unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);

// Where a UTF-8 text holds something the PC character set lacks: the
// character's column (the first is 1) and the character as written, or the
// byte when the text is not UTF-8 there.
struct Cp437Miss {
    std::size_t Column = 0;
    std::string Character;
    bool NotUtf8 = false;
    std::size_t Offset = 0;  // where it starts in the text, in bytes
    std::size_t Length = 1;  // its bytes (1 when the text is not UTF-8 there)
};

// A UTF-8 text in the PC character set; nothing (and, when asked, where)
// when it holds a character that the set lacks.
std::optional<std::string> Utf8ToCp437(std::string_view utf8, Cp437Miss* miss = nullptr);

}  // namespace yarne
