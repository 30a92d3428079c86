#pragma once

#include <memory>

#include "host/printer.h"
#include "platform/platform.h"

namespace yarne {

// The terminal platform when standard input and output are both terminals,
// otherwise the plain-stream platform.
std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer);

}  // namespace yarne
