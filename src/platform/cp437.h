// The PC character set (code page 437) on a Unicode screen.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

void AppendCp437AsUtf8(std::string& out, unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);

}  // namespace yarne
