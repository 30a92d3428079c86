// The source reader's first pass: the words of a line, and the lines of
// the source filed under their declarations.
#include <algorithm>
#include <charconv>

#include "builder/source_reader.h"
#include "platform/cp437.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// The source is UTF-8; the game files hold the PC character set.
std::string MissingCharacter(const Cp437Miss& miss) {
    // PcLine has already turned the column into one counted from the start of the whole line.
    const std::string column = "column " + std::to_string(miss.Column);
    if (miss.NotUtf8)
        return "the line is not UTF-8 at " + column + " (the byte " + miss.Character + ")";
    return "the line holds a character that the PC character set lacks: '" + miss.Character +
           "' at " + column;
}

}  // namespace

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The second scan stops at a, so a line of blanks alone gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        // After trailing blanks start equals the size of s, and this test keeps an empty word out
        // of the list.
        if (i > start) words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

bool IsLabel(std::string_view w) {
    if (w.empty() || w[0] < 'a' || w[0] > 'z') return false;
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The whole word must be a number: "12x" stops from_chars before the end and gives nothing, as
// does a value too large for long. A minus sign is read, but a plus sign or a leading blank is
// not.
std::optional<long> ParseInteger(std::string_view w) {
    if (w.empty()) return std::nullopt;
    const char* first = w.data();
    const char* last = w.data() + w.size();
    long v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// The label test goes first, so "raw" in lower case stays a parameter, while "Raw" and "RAW" are
// token words.
bool IsTokenWord(std::string_view w) {
    return !IsLabel(w) && (TokenCodeOf(w).has_value() || SameIgnoringCase(w, "Raw"));
}

// The number of letters to change, add or drop to make one word the other,
// ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: after pass i, row[j] is the distance between the first
    // i letters of a and the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the value up and to the left, which row[j - 1] no longer holds once it is
        // overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = UpperCase(a.substr(i - 1, 1)) == UpperCase(b.substr(j - 1, 1));
            // The three choices drop a letter, add one, or change one, the last free when the
            // letters match. "nrth" to "north" costs 1.
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + !same});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// The nearest name is offered when a letter or two (one in four) would make
// it; the first of the nearest, in the order given.
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& names) {
    // Whole division: up to 7 letters allow one edit, 8 allow two, 12 allow three.
    const std::size_t most = std::max<std::size_t>(1, word.size() / 4);
    std::string_view nearest;
    // Starting one above the limit lets the strict test below both enforce the limit and keep the
    // first of equal names.
    std::size_t best = most + 1;
    for (std::string_view name : names) {
        const std::size_t d = EditDistance(word, name);
        if (d < best) {
            best = d;
            nearest = name;
        }
    }
    return nearest.empty() ? "" : "; did you mean " + std::string(nearest) + "?";
}

std::string NearestVerbName(std::string_view word) {
    std::vector<std::string_view> names;
    for (const Word& name : BuiltInVerbNames()) names.push_back(name.view());
    return DidYouMean(word, names);
}

bool IsQuoted(std::string_view v) {
    // The size test stops a lone quote from serving as both ends.
    return v.size() >= 2 && v.front() == '"' && v.back() == '"';
}

// ---------------------------------------------------------------- lines

// The line in the PC character set; or nothing, with every character the
// set lacks reported, each by its column.
std::optional<std::string> SourceReader::PcLine(int number, std::string_view line) {
    std::size_t from = 0;
    std::size_t columns = 0;  // the characters before `from`
    bool missing = false;
    Cp437Miss miss;
    while (!Utf8ToCp437(line.substr(from), &miss)) {
        missing = true;
        // The miss is counted from `from`, so the characters already passed are added: misses at
        // column 3, then at column 2 of the rest, are reported at 3 and 5.
        miss.Column += columns;
        Error(number, MissingCharacter(miss));
        columns = miss.Column;
        from += miss.Offset + miss.Length;
    }
    if (missing) return std::nullopt;
    return Utf8ToCp437(line);
}

void SourceReader::Split(std::string_view text) {
    // The settings declaration must stay first, because AddLine finds it with front().
    decls_.push_back({Kind::Settings, 0, {}, 0, {}, {}});
    int number = 0;
    SourceLine* textOwner = nullptr;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        bool last = end >= text.size();
        pos = end + 1;
        if (last && line.empty()) break;
        ++number;
        // IsBlank does not count a carriage return, so Trim would leave it in the value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto pc = PcLine(number, line)) {
            line = *pc;
        } else {
            continue;
        }
        std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed[0] == '|') {
            if (!textOwner) {
                Error(number, "a text line (\"|\") must follow a text heading");
                continue;
            }
            // Cut from the untrimmed line, so blanks at the end survive. Only one blank after the
            // bar goes: "|  Hi" gives " Hi".
            std::string_view t = std::string_view(line).substr(line.find('|') + 1);
            if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
            textOwner->TextLines.emplace_back(t);
            continue;
        }
        // Any other line ends the text block, even a blank one or a # line. Clearing the pointer
        // here also means it is never used after AddLine grows the vectors it points into.
        textOwner = nullptr;
        if (trimmed.empty() || trimmed[0] == '#') continue;
        textOwner = AddLine(number, trimmed);
    }
}

// Files a line under its declaration; returns it when text may follow.
SourceLine* SourceReader::AddLine(int number, const std::string& trimmed) {
    std::size_t split = 0;
    while (split < trimmed.size() && !IsBlank(trimmed[split])) ++split;
    SourceLine sl{number, trimmed.substr(0, split), Trim(trimmed.substr(split)), {}};
    if (auto kind = DeclarationKind(sl.Key)) {
        Declaration d{*kind, number, {}, 0, SplitWords(sl.Value), {}};
        decls_.push_back(std::move(d));
        if (IsTextOnly(*kind)) {
            // The reference is taken after the push, since the caller needs a pointer into the
            // stored declaration, not into d.
            Declaration& text = decls_.back();
            // A heading made up here gives the text lines a place to go, as the source has no
            // separate heading for them.
            text.Lines.push_back(SourceLine{number, "text", "", {}});
            return &text.Lines.back();
        }
        return nullptr;
    }
    const bool setting = IsSetting(sl.Key);
    Declaration& target = setting ? decls_.front() : decls_.back();
    // Until the first declaration is read, back() is the settings declaration too, and a line that
    // is no setting has nowhere to go.
    if (!setting && &target == &decls_.front()) {
        Error(number, "'" + sl.Key + "' is not a known setting or declaration");
        return nullptr;
    }
    // Worked out before the move below, which may empty sl.Value.
    const bool mayHoldText = !setting && sl.Value.empty() && target.What != Kind::Command;
    target.Lines.push_back(std::move(sl));
    return mayHoldText ? &target.Lines.back() : nullptr;
}
}  // namespace yarne::build
