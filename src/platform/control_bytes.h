// Text that came from outside (the command line, the environment) shown in
// a message on standard error: its control bytes cannot reach the terminal.
#pragma once

#include <string>
#include <string_view>

namespace yarne {

// The text with each control byte (below 32, and 127) written as its C
// escape (\a, \t, \n ... or \x1b): safe to show in one line of a terminal.
std::string ControlBytesEscaped(std::string_view text);

}  // namespace yarne
