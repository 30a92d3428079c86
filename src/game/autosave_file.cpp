#include "game/autosave_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/disk.h"
#include "world/field_count.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDigestName = "DIGEST";
constexpr std::string_view kYes = "TRUE";
constexpr std::string_view kNo = "FALSE";

// A number that names a thing: 0, or a noun or a creature of the game.
template <typename Number>
struct ThingNumber {
    Number& Value;
};
template <typename Number>
ThingNumber(Number&) -> ThingNumber<Number>;

// The game state's fields are 12 lines of the saved game, 6 facts below,
// and 6 that the game's own files give (StartRoom, LastRoom, LastNoun,
// LastCreature, CommandEntryCount, HasCommands); the script marks and the
// parser's memory are facts below, field by field. A field added to one of
// these records stops the build here until the file keeps it.
static_assert(FieldCount<GameState>() == 12 + 6 + 6, "a game state field the files do not keep");
static_assert(FieldCount<ScriptMarks>() == 3, "a script mark the autosave does not keep");
static_assert(FieldCount<ParserMemory>() == 12,
              "a field of the parser's memory the autosave does not keep");

// The facts of one name each, in file order, for a kept game `k` (const or
// not) and a visitor with Number, Flag, Text and Thing.
template <typename KeptT, typename Visitor>
void VisitFacts(KeptT& k, Visitor& v) {
    auto& s = k.Play.State;
    v.Number("LAST_DESCRIBED_ROOM", s.LastDescribedRoom);
    v.Flag("PLAYER_DEAD", s.PlayerDead);
    v.Flag("GAME_WON", s.GameWon);
    v.Flag("GAME_ENDED", s.GameEnded);
    v.Flag("FIRST_COMMAND_PENDING", s.FirstCommandPending);
    v.Flag("FIRST_COMMAND", s.FirstCommand);
    auto& m = k.Script;
    v.Number("TYPED_NUMBER", m.TypedNumber);
    v.Flag("ANSWER_CORRECT", m.AnswerCorrect);
    v.Flag("ARRIVED_UNDESCRIBED", m.ArrivedUndescribed);
    auto& p = k.Parser;
    v.Text("PARSER_VERB", p.Verb);
    v.Text("PARSER_NOUN", p.Noun);
    v.Text("PARSER_PREPOSITION", p.Preposition);
    v.Text("PARSER_OBJECT", p.Object);
    v.Thing("PARSER_NOUN_NUMBER", ThingNumber{p.NounNumber});
    v.Thing("PARSER_OBJECT_NUMBER", ThingNumber{p.ObjectNumber});
    v.Text("PARSER_TYPED_VERB", p.TypedVerb);
    v.Text("PARSER_ADDRESSEE_NAME", p.AddresseeName);
    v.Text("PARSER_PRONOUN", p.PronounWord);
    v.Text("PARSER_PRONOUN_ADJECTIVE", p.PronounAdjective);
    v.Text("PARSER_LOOKUP_ADJECTIVE", p.LookupAdjective);
    v.Flag("PARSER_COMMAND_FAILED", p.CommandFailed);
}

// The marks of each record that a saved game does not hold: one line per
// record, "ROOM", "NOUN" or "CREATURE", its number and its values.
template <typename KeptT, typename Visitor>
void VisitRecordFacts(KeptT& k, Visitor& v) {
    auto& p = k.Play;
    for (int n = kFirstRoom; n <= LastRoomNumber(p); ++n) {
        auto& r = p.Rooms[n];
        v.Record("ROOM", n, r.EndsGame, r.WinsGame, r.LockedDoor);
    }
    for (int n = kFirstNoun; n <= LastNounNumber(p); ++n) {
        auto& r = p.Nouns[n - kFirstNoun];
        // Any number: the anchor is only ever looked up (and a game's own files
        // may hold anything there).
        v.Record("NOUN", n, r.PositionAnchor, r.IsAnchor);
    }
    for (int n = kFirstCreature; n <= LastCreatureNumber(p); ++n)
        v.Record("CREATURE", n, p.Creatures[n - kFirstCreature].Hostile);
}

// A text value as it stands, but for the bytes below 32, 127 and "%",
// which are written "%" and two hexadecimal digits: a value never ends its
// line early.
std::string EscapedText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || c == '%') {
            out += '%';
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> UnescapedText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

struct FactWriter {
    std::string Bytes;

    void Put(std::string_view name, std::string_view value) {
        Bytes += name;
        Bytes += ' ';
        Bytes += value;
        Bytes += kLineEnd;
    }
    void Number(std::string_view name, std::int16_t value) { Put(name, Decimal(value)); }
    void Flag(std::string_view name, bool value) { Put(name, value ? kYes : kNo); }
    void Text(std::string_view name, const Word& value) { Put(name, EscapedText(value.view())); }
    template <typename N>
    void Thing(std::string_view name, ThingNumber<N> n) {
        Number(name, n.Value);
    }

    static std::string Value(bool b) { return std::string(b ? kYes : kNo); }
    static std::string Value(std::int16_t n) { return Decimal(n); }
    template <typename... Fields>
    void Record(std::string_view kind, int n, const Fields&... fields) {
        std::string values = Decimal(n);
        ((values += " " + Value(fields)), ...);
        Put(kind, values);
    }
};

// The blank-separated words of a value.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

bool IsRecordKind(std::string_view name) {
    return name == "ROOM" || name == "NOUN" || name == "CREATURE";
}

// The section's lines by name, read into the kept game; a fact it knows but
// cannot use fails the whole file. Names it does not know are passed over;
// a fact missing keeps the value the game has.
struct FactReader {
    explicit FactReader(const PlayState& play) : Play(play) {}

    const PlayState& Play;  // the game's numbers, for the range of each thing
    std::map<std::string, std::string, std::less<>> Single;
    std::map<std::pair<std::string, int>, std::vector<std::string_view>, std::less<>> Records;
    bool Failed = false;

    void Take(std::string_view line) {
        const std::size_t blank = line.find(' ');
        const std::string_view name = line.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (!IsRecordKind(name)) {
            Single[std::string(name)] = std::string(value);
            return;
        }
        std::vector<std::string_view> words = Words(value);
        std::int16_t n = 0;
        if (words.empty() || !ParseSavedNumber(words[0], n)) {
            Fail();
            return;
        }
        words.erase(words.begin());
        Records[{std::string(name), n}] = std::move(words);
    }

    const std::string* Find(std::string_view name) {
        auto it = Single.find(name);
        return it == Single.end() ? nullptr : &it->second;
    }

    bool Fail() {
        Failed = true;
        return false;
    }
    bool ReadFlag(std::string_view text, bool& value) {
        if (text != kYes && text != kNo) return Fail();
        value = text == kYes;
        return true;
    }
    bool ReadNumber(std::string_view text, std::int16_t& value) {
        return ParseSavedNumber(text, value) || Fail();
    }
    bool ReadThing(std::string_view text, std::int16_t& value) {
        std::int16_t n = 0;
        if (!ReadNumber(text, n)) return false;
        const bool noun = n >= kFirstNoun && n <= LastNounNumber(Play);
        const bool creature = n >= kFirstCreature && n <= LastCreatureNumber(Play);
        if (n != 0 && !noun && !creature) return Fail();
        value = n;
        return true;
    }

    void Number(std::string_view name, std::int16_t& value) {
        if (const std::string* text = Find(name)) ReadNumber(*text, value);
    }
    void Flag(std::string_view name, bool& value) {
        if (const std::string* text = Find(name)) ReadFlag(*text, value);
    }
    void Text(std::string_view name, Word& value) {
        const std::string* text = Find(name);
        if (!text) return;
        const std::optional<std::string> plain = UnescapedText(*text);
        if (!plain) {
            Fail();
            return;
        }
        value = *plain;
    }
    void Thing(std::string_view name, ThingNumber<std::int16_t> n) {
        if (const std::string* text = Find(name)) ReadThing(*text, n.Value);
    }

    bool ReadField(std::string_view text, bool& value) { return ReadFlag(text, value); }
    bool ReadField(std::string_view text, std::int16_t& value) { return ReadNumber(text, value); }

    int NounLinksRead = 0;
    template <typename... Fields>
    void Record(std::string_view kind, int n, Fields&&... fields) {
        auto it = Records.find(std::pair<std::string, int>(std::string(kind), n));
        if (it == Records.end()) return;
        const std::vector<std::string_view>& values = it->second;
        if (values.size() < sizeof...(Fields)) {
            Fail();
            return;
        }
        std::size_t at = 0;
        (ReadField(values[at++], std::forward<Fields>(fields)), ...);
        if (kind == "NOUN") ++NounLinksRead;
    }
};

// The line after the last "YARNE AUTOSAVE" line, or nothing when there is
// none after the header.
std::optional<std::size_t> SectionStart(const std::vector<std::string>& lines) {
    for (std::size_t i = lines.size(); i > 2; --i)
        if (lines[i - 1] == kAutosaveSection) return i;
    return std::nullopt;
}

KeptProblem ProblemOf(SaveFileProblem p) {
    switch (p) {
        case SaveFileProblem::None:
            return KeptProblem::None;
        case SaveFileProblem::OtherGame:
            return KeptProblem::OtherGame;
        case SaveFileProblem::DescriptionsChanged:
            return KeptProblem::GameChanged;
        case SaveFileProblem::Damaged:
            break;
    }
    return KeptProblem::Damaged;
}

}  // namespace

std::string EncodeAutosave(const SaveHeader& header, std::string_view digest, const KeptGame& k) {
    FactWriter out;
    out.Bytes = EncodeSavedGame(header, k.Play);
    out.Bytes += kAutosaveSection;
    out.Bytes += kLineEnd;
    if (!digest.empty()) out.Put(kDigestName, digest);
    VisitFacts(k, out);
    VisitRecordFacts(k, out);
    return std::move(out.Bytes);
}

DecodedAutosave DecodeAutosave(const SaveHeader& running, std::string_view digest,
                               const KeptGame& now, std::string_view bytes) {
    DecodedAutosave result;
    const std::vector<std::string> lines = TextLines(bytes);
    const std::optional<std::size_t> section = SectionStart(lines);
    FactReader facts(now.Play);
    if (section)
        for (std::size_t i = *section; i < lines.size(); ++i) facts.Take(lines[i]);

    // Another game is said as such, whatever else the file holds; then the
    // digest, which tells a game rebuilt since apart from its saved games'
    // own check.
    if (!lines.empty() && Word(lines[0]).str() != running.GameIdentity) {
        result.Problem = KeptProblem::OtherGame;
        return result;
    }
    if (const std::string* kept = facts.Find(kDigestName);
        kept && !digest.empty() && *kept != digest) {
        result.Problem = KeptProblem::GameChanged;
        return result;
    }
    DecodedState saved = DecodeSavedState(running, now.Play, bytes);
    result.Problem = ProblemOf(saved.Problem);
    if (result.Problem != KeptProblem::None) return result;
    result.Kept = now;
    result.Kept.Play = saved.Restored;
    if (!section) return result;
    // The section follows the saved game's last line, or the file is not
    // what it says.
    if (*section != saved.LinesRead + 1 || facts.Failed) {
        result.Problem = KeptProblem::Damaged;
        return result;
    }
    VisitFacts(result.Kept, facts);
    VisitRecordFacts(result.Kept, facts);
    if (facts.Failed) {
        result.Problem = KeptProblem::Damaged;
        return result;
    }
    result.Whole = true;
    result.LinksKept =
        facts.NounLinksRead == std::max(0, LastNounNumber(now.Play) - kFirstNoun + 1);
    return result;
}

}  // namespace yarne
