/*
 * Builds the plain platform on standard input and output, owned by the caller.
 */
#include "platform/select.h"

#include <iostream>

#include "platform/plain_platform.h"

namespace yarne {

std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer) {
    return std::make_unique<PlainPlatform>(std::cin, std::cout, printer);
}

}  // namespace yarne
