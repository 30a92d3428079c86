#include <cstdlib>
#include <ctime>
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

// The microseconds of the clock, read with the C library's timespec_get:
// std::chrono's clock would bring its system_error (and printf) into the
// page's program.
std::uint32_t ClockSeed() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000000 +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000);
}

}  // namespace yarne
