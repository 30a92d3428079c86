#include "platform/disk.h"

namespace yarne {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes) {
    if (auto stop = bytes.find(kEndOfFile); stop != std::string_view::npos)
        bytes = bytes.substr(0, stop);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(at));
            break;
        }
        lines.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
        if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    }
    return lines;
}

}  // namespace yarne
