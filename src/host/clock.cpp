/*
 * Turns the current time into local text; a failed clock, a failed conversion or a text over 63
 * bytes gives an empty string.
 */
#include "host/clock.h"

#include <array>
#include <ctime>

namespace yarne {

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return {};
    std::array<char, 64> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%A %d %B %Y, %H:%M", &local);
    return std::string(text.data(), size);
}

}  // namespace yarne
