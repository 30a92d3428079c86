/*
 * Changes case, tests and splits words, and converts numbers for the rest of the program. Case
 * changes touch the plain letters A to Z whatever the locale. Results returned as Word or Line are
 * cut to 22 or 80 characters.
 */
#include "world/text.h"

namespace yarne {

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Upper(c);
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep the index into b in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::string Decimal(long value) {
    return std::to_string(value);
}

std::string PaddedLeft(std::string_view text, std::size_t width, char fill) {
    // The comparison comes first because the unsigned subtraction would wrap for a longer text.
    std::string padded(text.size() < width ? width - text.size() : 0, fill);
    return padded.append(text);
}

bool ListHasWord(std::string_view list, std::string_view word) {
    // " WORD " found anywhere, looked for without building it.
    const std::size_t n = word.size();
    // Moving on by one lets the blank that ends a word also begin the next: in " A B " the blank
    // at 2 closes A and opens B.
    for (std::size_t at = 0; at + n + 2 <= list.size(); ++at) {
        at = list.find(' ', at);
        if (at == std::string_view::npos || at + n + 2 > list.size()) return false;
        if (list[at + n + 1] == ' ' && list.compare(at + 1, n, word) == 0) return true;
    }
    return false;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps value far below the 64-bit limit however long the text
        // is. The sign is applied later, so -2147483648 is refused too.
        if (value >= kLimit) return std::nullopt;
    }
    return negative ? -value : value;
}

bool IsWordChar(char c) {
    auto b = static_cast<unsigned char>(c);
    // This range also takes in signs such as ? and @, while blanks, commas and full stops separate
    // words.
    return b >= 48 && b <= 122;
}

void ReplaceAll(std::string_view find, std::string_view replacement, Line& line,
                bool lowerReplacement) {
    // Most lines hold nothing to replace: they are left as they are.
    const std::string_view wanted = find.substr(0, Word::kMax);
    if (wanted.empty() || line.view().find(wanted) == std::string_view::npos) return;
    Word f(wanted);
    Word r(replacement);
    if (lowerReplacement) r = LowerCase(r.view());
    std::string s = line.str();
    // Starting over also finds matches that a replacement creates: removing "ab" from "aabb"
    // leaves "ab", which is then removed as well.
    for (std::size_t at = s.find(f.view()); at != std::string::npos; at = s.find(f.view())) {
        s.replace(at, f.size(), r.view());
        // Cut at each step, so text pushed past the limit is lost even if a later replacement
        // shortens the line.
        if (s.size() > Line::kMax) s.resize(Line::kMax);
    }
    line = s;
}

std::string TrimUpper(std::string_view s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(' ');
    return UpperCase(s.substr(first, last - first + 1));
}

Word FirstWord(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && !IsWordChar(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && IsWordChar(line[i])) ++i;
    return Word(line.substr(start, i - start));
}

Line RestAfterFirstWord(std::string_view line) {
    Word w = FirstWord(line);
    if (w.empty()) return Line(" ");
    // The skipped characters are not word characters, so the first match is the word itself. "take
    // lamp" gives " lamp " with the added blank.
    std::size_t at = line.find(w.view());
    std::string rest(line.substr(at + w.size()));
    rest += ' ';
    return Line(rest);
}

}  // namespace yarne
