#include "frontend/select.h"

#include <unistd.h>

#include "frontend/plain/plain_platform.h"
#include "frontend/terminal/terminal_platform.h"

namespace yarne {

std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer) {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO))
        return std::make_unique<TerminalPlatform>(STDIN_FILENO, STDOUT_FILENO, printer);
    return std::make_unique<PlainPlatform>(STDIN_FILENO, STDOUT_FILENO, printer);
}

}  // namespace yarne
