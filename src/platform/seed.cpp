#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/run_options.h"

namespace yarne {

std::optional<std::uint32_t> ReadSeed(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (end && *end == '\0') return static_cast<std::uint32_t>(v);
    return std::nullopt;
}

std::uint32_t ClockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace yarne
