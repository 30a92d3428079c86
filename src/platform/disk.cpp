#include "platform/disk.h"

#include <algorithm>

namespace yarne {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

// Appended to the target's name while a save is being written: such a name
// never ends in ".$AV", so it is never listed, and no typed name forms it.
constexpr std::string_view kTemporarySuffix = ".TMP";

}  // namespace

bool Disk::ReplaceSave(std::string_view name, std::string_view bytes) {
    const std::string temporary = std::string(name) + std::string(kTemporarySuffix);
    if (WriteSave(temporary, bytes) && RenameSave(temporary, name)) return true;
    RemoveSave(temporary);
    return false;
}

TextLineReader::TextLineReader(std::string bytes) : bytes_(std::move(bytes)) {
    if (auto stop = bytes_.find(kEndOfFile); stop != std::string::npos) bytes_.resize(stop);
}

std::string TextLineReader::ReadLine() {
    if (AtEnd()) return {};
    const std::string_view rest = std::string_view(bytes_).substr(at_);
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    std::string line(rest.substr(0, std::min(end, kMaxTextLine)));
    at_ += end + 1;
    if (end < rest.size() && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
        ++at_;
    return line;
}

std::vector<std::string> TextLines(std::string_view bytes) {
    TextLineReader reader{std::string(bytes)};
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
    return lines;
}

}  // namespace yarne
