#pragma once

#include <memory>

#include "platform/platform.h"
#include "host/printer.h"

namespace yarne {

// The terminal platform when standard input and output are both terminals,
// otherwise the plain-stream platform.
std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer);

}  // namespace yarne
