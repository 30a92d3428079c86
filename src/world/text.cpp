#include "world/text.h"

namespace yarne {

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Decimal(long value) { return std::to_string(value); }

bool ListHasWord(std::string_view list, std::string_view word) {
    std::string needle = " ";
    needle += word;
    needle += ' ';
    return list.find(needle) != std::string_view::npos;
}

}  // namespace yarne
