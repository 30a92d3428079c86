#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace yarne {

std::uint32_t RandomSeed() {
    if (const char* env = std::getenv("YARNE_SEED"); env && *env) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(env, &end, 10);
        if (end && *end == '\0') return static_cast<std::uint32_t>(v);
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace yarne
