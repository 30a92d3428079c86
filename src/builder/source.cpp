// Reading the builder's source format into a GameData. The source is read
// in two passes: the first collects the declarations with their lines, so
// that names may be used before they are declared; the second turns every
// value into record fields.
#include "builder/source.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>

#include "platform/cp437.h"
#include "state/tokens.h"
#include "state/vocabulary.h"
#include "texts/description.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// ---------------------------------------------------------------- words

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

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

std::optional<long> ParseInteger(std::string_view w) {
    if (w.empty()) return std::nullopt;
    const char* first = w.data();
    const char* last = w.data() + w.size();
    long v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// A token name or Raw in a place where a parameter could stand; declared
// names start with a lower-case letter and always count as parameters.
bool IsTokenWord(std::string_view w) {
    return !IsLabel(w) && (TokenCodeOf(w).has_value() || SameIgnoringCase(w, "Raw"));
}

// The source is UTF-8; the game files hold the PC character set. Nothing
// when the text holds a character that the PC character set lacks.
std::optional<std::string> ToPcCharacters(std::string_view utf8) {
    static const std::map<std::string, char, std::less<>> kUpperHalf = [] {
        std::map<std::string, char, std::less<>> m;
        for (int b = 0x80; b < 0x100; ++b)
            m[Cp437ToUtf8(std::string(1, static_cast<char>(b)))] = static_cast<char>(b);
        return m;
    }();
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        auto it = kUpperHalf.find(utf8.substr(i, n));
        if (it == kUpperHalf.end()) return std::nullopt;
        out.push_back(it->second);
        i += n;
    }
    return out;
}

bool IsQuoted(std::string_view v) {
    return v.size() >= 2 && v.front() == '"' && v.back() == '"';
}

// ---------------------------------------------------------------- pass 1

struct SourceLine {
    int Number = 0;
    std::string Key;                     // first word as written
    std::string Value;                   // the rest, trimmed
    std::vector<std::string> TextLines;  // the "|" lines that follow a text heading
};

enum class Kind { Settings, Room, Noun, Creature, Message, Intro, Title, Instructions, Command };

struct Declaration {
    Kind What = Kind::Settings;
    int Line = 0;
    std::string Label;
    int Number = 0;
    std::vector<std::string> Args;  // command words
    std::vector<SourceLine> Lines;
};

const std::set<std::string> kReserved = {"nowhere", "carried", "worn", "anybody", "everybody"};

struct Keyword {
    const char* Name;
    Kind What;
};
constexpr Keyword kDeclarations[] = {
    {"room", Kind::Room},
    {"noun", Kind::Noun},
    {"creature", Kind::Creature},
    {"message", Kind::Message},
    {"intro", Kind::Intro},
    {"title", Kind::Title},
    {"instructions", Kind::Instructions},
    {"command", Kind::Command},
};
// Lines that belong to the game as a whole, wherever they stand.
constexpr const char* kSettings[] = {"game",         "StartRoom",      "TreasureRoom", "MaxScore",
                                     "CarriedCount", "WornCount",      "HasCommands",  "synonym",
                                     "define",       "CheckReferences"};

bool IsTextOnly(Kind k) {
    return k == Kind::Message || k == Kind::Intro || k == Kind::Title || k == Kind::Instructions;
}

std::optional<Kind> DeclarationKind(std::string_view key) {
    for (const Keyword& k : kDeclarations)
        if (SameIgnoringCase(k.Name, key)) return k.What;
    return std::nullopt;
}

bool IsSetting(std::string_view key) {
    for (const char* s : kSettings)
        if (SameIgnoringCase(s, key)) return true;
    return false;
}

// What a declared name stands for; a field may accept only some kinds.
enum NameKind : unsigned {
    kAnyKind = 0,
    kRoomKind = 1,
    kNounKind = 2,
    kCreatureKind = 4,
    kMessageKind = 8,
    kDefinedKind = 16,
};

const char* KindName(unsigned kind) {
    switch (kind) {
        case kRoomKind:
            return "a room";
        case kNounKind:
            return "a noun";
        case kCreatureKind:
            return "a creature";
        case kMessageKind:
            return "a message";
        default:
            return "a defined number";
    }
}

std::string Expected(unsigned allowed) {
    std::string out;
    for (unsigned k : {kRoomKind, kNounKind, kCreatureKind, kMessageKind}) {
        if (!(allowed & k)) continue;
        if (!out.empty()) out += " or ";
        out += KindName(k);
    }
    return out;
}

// ---------------------------------------------------------------- the builder

class Builder {
  public:
    Builder(std::string_view text, std::string fileName) : file_(std::move(fileName)) {
        Split(text);
    }

    BuildResult Run() {
        NumberDeclarations();
        ReadCheckReferences();
        if (!rooms_.empty()) Fill();
        BuildResult result;
        result.Game = std::move(game_);
        std::stable_sort(
            errors_.begin(), errors_.end(),
            [](const SourceError& a, const SourceError& b) { return a.Line < b.Line; });
        result.Errors = std::move(errors_);
        return result;
    }

  private:
    // ---- errors
    void Error(int line, std::string what) { errors_.push_back({file_, line, std::move(what)}); }

    // ---- pass 1: lines into declarations
    void Split(std::string_view text) {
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
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (auto pc = ToPcCharacters(line)) {
                line = *pc;
            } else {
                Error(number, "the line holds a character that the PC character set lacks");
                continue;
            }
            std::string trimmed = Trim(line);
            if (!trimmed.empty() && trimmed[0] == '|') {
                if (!textOwner) {
                    Error(number, "a text line (\"|\") must follow a text heading");
                    continue;
                }
                std::string_view t = std::string_view(line).substr(line.find('|') + 1);
                if (!t.empty() && t[0] == ' ') t.remove_prefix(1);
                textOwner->TextLines.emplace_back(t);
                continue;
            }
            textOwner = nullptr;
            if (trimmed.empty() || trimmed[0] == '#') continue;
            textOwner = AddLine(number, trimmed);
        }
    }

    // Files a line under its declaration; returns it when text may follow.
    SourceLine* AddLine(int number, const std::string& trimmed) {
        std::size_t split = 0;
        while (split < trimmed.size() && !IsBlank(trimmed[split])) ++split;
        SourceLine sl{number, trimmed.substr(0, split), Trim(trimmed.substr(split)), {}};
        if (auto kind = DeclarationKind(sl.Key)) {
            Declaration d{*kind, number, {}, 0, SplitWords(sl.Value), {}};
            decls_.push_back(std::move(d));
            if (IsTextOnly(*kind)) {
                Declaration& text = decls_.back();
                text.Lines.push_back(SourceLine{number, "text", "", {}});
                return &text.Lines.back();
            }
            return nullptr;
        }
        const bool setting = IsSetting(sl.Key);
        Declaration& target = setting ? decls_.front() : decls_.back();
        if (!setting && &target == &decls_.front()) {
            Error(number, "'" + sl.Key + "' is not a known setting or declaration");
            return nullptr;
        }
        const bool mayHoldText = !setting && sl.Value.empty() && target.What != Kind::Command;
        target.Lines.push_back(std::move(sl));
        return mayHoldText ? &target.Lines.back() : nullptr;
    }

    // ---- numbering and names
    void DefineLabel(int line, const std::string& label, int value, NameKind kind) {
        if (!IsLabel(label)) {
            Error(line, "'" + label +
                            "' is not a usable name (lower-case letter first, then lower-case "
                            "letters, digits or _)");
            return;
        }
        if (kReserved.count(label) || labels_.count(label)) {
            Error(line, "the name '" + label + "' is already in use");
            return;
        }
        labels_[label] = {value, kind};
    }

    struct Range {
        int First, Max;
        std::map<int, Declaration*>* Taken;
        int Next;
    };

    void NumberDeclarations() {
        Range rooms{kFirstRoom, kMaxRoom, &rooms_, kFirstRoom};
        Range nouns{kFirstNoun, kMaxNoun, &nouns_, kFirstNoun};
        Range creatures{kFirstCreature, kMaxCreature, &creatures_, kFirstCreature};
        Range messages{1, kMessageCount, &messages_, 1};
        for (Declaration& d : decls_) {
            Range* r = nullptr;
            const char* what = "";
            switch (d.What) {
                case Kind::Room:
                    r = &rooms;
                    what = "room";
                    break;
                case Kind::Noun:
                    r = &nouns;
                    what = "noun";
                    break;
                case Kind::Creature:
                    r = &creatures;
                    what = "creature";
                    break;
                case Kind::Message:
                    r = &messages;
                    what = "message";
                    break;
                case Kind::Intro:
                case Kind::Title:
                case Kind::Instructions:
                    if (!d.Args.empty()) Error(d.Line, "nothing may follow this heading");
                    if (seenText_.count(d.What)) Error(d.Line, "this text is given twice");
                    seenText_.insert(d.What);
                    continue;
                default:
                    continue;
            }
            std::map<int, Declaration*>* taken = r->Taken;
            std::optional<long> number;
            bool ok = d.Args.size() <= 2;
            for (const std::string& a : d.Args) {
                if (auto n = ParseInteger(a); n && !number)
                    number = n;
                else if (!n && d.Label.empty())
                    d.Label = a;
                else
                    ok = false;
            }
            if (!ok) {
                Error(d.Line,
                      std::string("a ") + what + " declaration takes a name, a number or both");
                continue;
            }
            int n = number ? static_cast<int>(*number) : r->Next;
            if (n < r->First || n > r->Max) {
                Error(d.Line, std::string("a ") + what + " number must lie between " +
                                  std::to_string(r->First) + " and " + std::to_string(r->Max) +
                                  ", not " + std::to_string(n));
                continue;
            }
            if (taken->count(n)) {
                Error(d.Line, std::string(what) + " " + std::to_string(n) +
                                  " is already declared on line " +
                                  std::to_string((*taken)[n]->Line));
                continue;
            }
            d.Number = n;
            (*taken)[n] = &d;
            r->Next = n + 1;
            if (!d.Label.empty()) DefineLabel(d.Line, d.Label, n, KindOf(d.What));
        }
        for (const SourceLine& l : decls_.front().Lines) {
            if (!SameIgnoringCase(l.Key, "define")) continue;
            auto words = SplitWords(l.Value);
            std::optional<long> v = words.size() == 2 ? ParseInteger(words[1]) : std::nullopt;
            if (!v || *v < INT16_MIN || *v > INT16_MAX) {
                Error(l.Number, "define needs a name and a number");
                continue;
            }
            DefineLabel(l.Number, words[0], static_cast<int>(*v), kDefinedKind);
        }
        if (rooms_.empty()) Error(decls_.front().Line + 1, "the game has no rooms");
    }

    static NameKind KindOf(Kind k) {
        switch (k) {
            case Kind::Room:
                return kRoomKind;
            case Kind::Noun:
                return kNounKind;
            case Kind::Creature:
                return kCreatureKind;
            default:
                return kMessageKind;
        }
    }

    // A number, a declared name or one of the fixed place names. A name of
    // a kind that `allowed` leaves out is a mistake; numbers are taken as
    // they are.
    std::optional<std::int16_t> Ref(int line, std::string_view word, unsigned allowed = kAnyKind) {
        static const std::map<std::string, int, std::less<>> kFixed = {{"nowhere", kNowhere},
                                                                       {"carried", kCarried},
                                                                       {"worn", kWorn},
                                                                       {"anybody", kAnyone},
                                                                       {"everybody", kEveryone}};
        long v = 0;
        if (auto n = ParseInteger(word)) {
            v = *n;
        } else if (auto it = kFixed.find(word); it != kFixed.end()) {
            v = it->second;
        } else if (auto jt = labels_.find(std::string(word)); jt != labels_.end()) {
            v = jt->second.first;
            if (allowed != kAnyKind && !(allowed & jt->second.second)) {
                Error(line, "'" + std::string(word) + "' is " + KindName(jt->second.second) +
                                ", where " + Expected(allowed) + " is expected");
                return std::nullopt;
            }
        } else {
            Error(line, IsLabel(word) ? "'" + std::string(word) + "' is not declared"
                                      : "'" + std::string(word) +
                                            "' is neither a number nor a declared name");
            return std::nullopt;
        }
        if (v < INT16_MIN || v > INT16_MAX) {
            Error(line, "the number " + std::string(word) + " does not fit in 16 bits");
            return std::nullopt;
        }
        return static_cast<std::int16_t>(v);
    }

    // ---- values
    std::optional<std::int16_t> OneRef(const SourceLine& l, unsigned allowed = kAnyKind) {
        auto words = SplitWords(l.Value);
        if (words.size() != 1) {
            Error(l.Number, l.Key + " needs one number or name");
            return std::nullopt;
        }
        return Ref(l.Number, words[0], allowed);
    }

    std::optional<bool> Bool(const SourceLine& l) {
        static const std::pair<const char*, bool> kWords[] = {
            {"yes", true}, {"true", true},   {"on", true},   {"1", true},
            {"no", false}, {"false", false}, {"off", false}, {"0", false}};
        if (l.Value.empty()) return true;
        for (const auto& [w, b] : kWords)
            if (SameIgnoringCase(w, l.Value)) return b;
        Error(l.Number, l.Key + " takes yes or no, not '" + l.Value + "'");
        return std::nullopt;
    }

    // Plain text: kept as written; "..." keeps blanks at the ends.
    std::optional<std::string> Plain(const SourceLine& l, std::size_t width) {
        std::string v = IsQuoted(l.Value) ? l.Value.substr(1, l.Value.size() - 2) : l.Value;
        if (!IsQuoted(l.Value) && v.empty()) {
            Error(l.Number, l.Key + " needs a value");
            return std::nullopt;
        }
        return Fits(l, v, width);
    }
    // A word: upper-cased unless quoted.
    std::optional<std::string> WordValue(const SourceLine& l, std::size_t width) {
        if (IsQuoted(l.Value)) return Plain(l, width);
        if (l.Value.empty()) {
            Error(l.Number, l.Key + " needs a value");
            return std::nullopt;
        }
        return Fits(l, UpperCase(l.Value), width);
    }
    // A word list: upper-cased with a blank at each end, unless quoted.
    std::optional<std::string> WordList(const SourceLine& l, std::string_view value) {
        if (IsQuoted(value)) return Fits(l, std::string(value.substr(1, value.size() - 2)), 80);
        std::string words = Trim(value);
        return Fits(l, words.empty() ? " " : " " + UpperCase(words) + " ", 80);
    }
    std::optional<std::string> Fits(const SourceLine& l, std::string v, std::size_t width) {
        if (v.size() > width) {
            Error(l.Number, l.Key + " is " + std::to_string(v.size()) +
                                " characters long; at most " + std::to_string(width) + " fit");
            return std::nullopt;
        }
        return v;
    }

    Text TextOf(const SourceLine& l) {
        // The text lines stand right below their heading.
        for (std::size_t i = 0; i < l.TextLines.size(); ++i)
            if (l.TextLines[i].size() > 80)
                Error(l.Number + 1 + static_cast<int>(i),
                      "the text line is " + std::to_string(l.TextLines[i].size()) +
                          " characters long; at most 80 fit");
        return l.TextLines;
    }

    // ---- the field tables
    template <typename Record>
    struct Field {
        std::vector<const char*> Keys;
        std::function<void(Builder&, const SourceLine&, Record&)> Set;
    };

    // A field that holds a number, or (with `allowed`) a reference to a room,
    // noun or creature of the game: 0 for none, or `alsoFine`.
    template <typename Record, typename T>
    static Field<Record> RefField(std::vector<const char*> keys, T Record::*member,
                                  unsigned allowed = kAnyKind, int alsoFine = 0) {
        return {keys, [member, allowed, alsoFine](Builder& b, const SourceLine& l, Record& r) {
                    b.SetRef(l, r.*member, allowed, alsoFine);
                }};
    }
    // Reads the line's one number or name into `field`, checking that a
    // reference names something the game has.
    template <typename T>
    void SetRef(const SourceLine& l, T& field, unsigned allowed, int alsoFine = 0) {
        auto v = OneRef(l, allowed);
        if (!v) return;
        field = *v;
        if (allowed != kAnyKind && *v != 0 && *v != alsoFine)
            CheckExists(l.Number, l.Key, *v, l.Value, allowed);
    }
    template <typename Record>
    static Field<Record> BoolField(std::vector<const char*> keys, bool Record::*member) {
        return {keys, [member](Builder& b, const SourceLine& l, Record& r) {
                    if (auto v = b.Bool(l)) r.*member = *v;
                }};
    }
    template <typename Record, std::size_t N>
    static Field<Record> PlainField(std::vector<const char*> keys, FixedString<N> Record::*member) {
        return {keys, [member](Builder& b, const SourceLine& l, Record& r) {
                    if (auto v = b.Plain(l, N)) r.*member = *v;
                }};
    }
    template <typename Record, std::size_t N>
    static Field<Record> WordField(std::vector<const char*> keys, FixedString<N> Record::*member) {
        return {keys, [member](Builder& b, const SourceLine& l, Record& r) {
                    if (auto v = b.WordValue(l, N)) r.*member = *v;
                }};
    }
    template <typename Record>
    static Field<Record> ListField(std::vector<const char*> keys, Line Record::*member) {
        return {keys, [member](Builder& b, const SourceLine& l, Record& r) {
                    if (auto v = b.WordList(l, l.Value)) r.*member = *v;
                }};
    }

    static const std::vector<Field<RoomRecord>>& RoomFields() {
        static const std::vector<Field<RoomRecord>> fields = [] {
            std::vector<Field<RoomRecord>> f = {
                PlainField<RoomRecord>({"Name"}, &RoomRecord::Name),
                {{"RoomVerb", "Verb"},
                 [](Builder& b, const SourceLine& l, RoomRecord& r) {
                     if (auto v = b.WordValue(l, 22)) {
                         if (*v != "none" && !IsVerbName(*v) && !IsQuoted(l.Value))
                             b.Error(l.Number, "'" + *v + "' is not a verb name");
                         r.RoomVerb = *v;
                     }
                 }},
                ListField<RoomRecord>({"RoomWords", "Words"}, &RoomRecord::RoomWords),
                RefField<RoomRecord>({"PassageDestination", "Passage"},
                                     &RoomRecord::PassageDestination, kRoomKind),
                BoolField<RoomRecord>({"Described"}, &RoomRecord::Described),
                RefField<RoomRecord>({"PassageKey"}, &RoomRecord::PassageKey,
                                     kNounKind | kCreatureKind),
                BoolField<RoomRecord>({"LockedDoor"}, &RoomRecord::LockedDoor),
                RefField<RoomRecord>({"ContentsCount", "Contents"}, &RoomRecord::ContentsCount),
                RefField<RoomRecord>({"Points"}, &RoomRecord::Points),
                RefField<RoomRecord>({"LightRequirement", "Light"}, &RoomRecord::LightRequirement,
                                     kNounKind, 1),
                BoolField<RoomRecord>({"EndsGame"}, &RoomRecord::EndsGame),
                BoolField<RoomRecord>({"WinsGame"}, &RoomRecord::WinsGame),
            };
            for (int d = 0; d < kExitCount; ++d)
                f.push_back(
                    {{kDirectionWords[d]}, [d](Builder& b, const SourceLine& l, RoomRecord& r) {
                         b.SetRef(l, r.Exits[d], kRoomKind);
                     }});
            return f;
        }();
        return fields;
    }

    static const std::vector<Field<NounRecord>>& NounFields() {
        using N = NounRecord;
        static const std::vector<Field<N>> fields = {
            WordField<N>({"Name"}, &N::Name),
            PlainField<N>({"ShortDescription", "Short"}, &N::ShortDescription),
            WordField<N>({"Adjective"}, &N::Adjective),
            BoolField<N>({"Plural"}, &N::Plural),
            PlainField<N>({"PositionText", "Position"}, &N::PositionText),
            BoolField<N>({"IsAnchor"}, &N::IsAnchor),
            RefField<N>({"PositionAnchor"}, &N::PositionAnchor, kNounKind),
            BoolField<N>({"MatchSynonyms"}, &N::MatchSynonyms),
            ListField<N>({"Synonyms"}, &N::Synonyms),
            RefField<N>({"Location"}, &N::Location, kRoomKind | kNounKind | kCreatureKind),
            RefField<N>({"Weight"}, &N::Weight),
            RefField<N>({"Size"}, &N::Size),
            RefField<N>({"Key"}, &N::Key, kNounKind),
            BoolField<N>({"Pushable"}, &N::Pushable),
            BoolField<N>({"Pullable"}, &N::Pullable),
            BoolField<N>({"Turnable"}, &N::Turnable),
            BoolField<N>({"Playable"}, &N::Playable),
            BoolField<N>({"Readable"}, &N::Readable),
            BoolField<N>({"IsOn", "On"}, &N::IsOn),
            BoolField<N>({"Closable"}, &N::Closable),
            BoolField<N>({"IsOpen", "Open"}, &N::IsOpen),
            BoolField<N>({"Lockable"}, &N::Lockable),
            BoolField<N>({"IsLocked", "Locked"}, &N::IsLocked),
            BoolField<N>({"Edible"}, &N::Edible),
            BoolField<N>({"Wearable"}, &N::Wearable),
            BoolField<N>({"Drinkable"}, &N::Drinkable),
            BoolField<N>({"Poisonous"}, &N::Poisonous),
            BoolField<N>({"Movable"}, &N::Movable),
            BoolField<N>({"LightSource"}, &N::LightSource),
            BoolField<N>({"CanShoot"}, &N::CanShoot),
            RefField<N>({"Shots"}, &N::Shots),
            RefField<N>({"Points"}, &N::Points),
            RefField<N>({"ContentsCount", "Contents"}, &N::ContentsCount),
            {{"Spare"},
             [](Builder& b, const SourceLine& l, N& n) {
                 if (auto v = b.OneRef(l)) n.Spare = static_cast<std::uint8_t>(*v);
             }},
        };
        return fields;
    }

    static const std::vector<Field<CreatureRecord>>& CreatureFields() {
        using C = CreatureRecord;
        static const std::vector<Field<C>> fields = {
            WordField<C>({"Name"}, &C::Name),
            PlainField<C>({"ShortDescription", "Short"}, &C::ShortDescription),
            WordField<C>({"Adjective"}, &C::Adjective),
            BoolField<C>({"MatchSynonyms"}, &C::MatchSynonyms),
            ListField<C>({"Synonyms"}, &C::Synonyms),
            BoolField<C>({"Follows"}, &C::Follows),
            RefField<C>({"Location"}, &C::Location, kRoomKind | kNounKind | kCreatureKind),
            RefField<C>({"Weapon"}, &C::Weapon, kNounKind),
            BoolField<C>({"Hostile"}, &C::Hostile),
            RefField<C>({"Points"}, &C::Points),
            RefField<C>({"ContentsCount", "Contents"}, &C::ContentsCount),
            RefField<C>({"Provocations"}, &C::Provocations),
            RefField<C>({"ProvocationLimit", "Limit"}, &C::ProvocationLimit),
            RefField<C>({"Patience"}, &C::Patience),
            RefField<C>({"Anger"}, &C::Anger),
            {{"Gender"},
             [](Builder& b, const SourceLine& l, C& c) {
                 for (std::size_t v = 0; v < kGenderNames.size(); ++v)
                     if (SameIgnoringCase(kGenderNames[v], l.Value)) {
                         c.Gender = static_cast<std::uint8_t>(v);
                         return;
                     }
                 if (auto v = b.OneRef(l)) c.Gender = static_cast<std::uint8_t>(*v);
             }},
        };
        return fields;
    }

    static bool IsVerbName(std::string_view w) { return VerbSlotOf(w) >= 0; }

    static int VerbSlotOf(std::string_view w) { return BuiltInVerbSlot(w); }

    template <typename Record>
    void ApplyFields(Declaration& d, Record& record, const std::vector<Field<Record>>& fields,
                     const std::vector<const char*>& textKeys,
                     std::function<void(int, Text)> setText) {
        std::set<std::string> seen;
        for (const SourceLine& l : d.Lines) {
            std::string key = UpperCase(l.Key);
            bool found = false;
            for (std::size_t t = 0; t < textKeys.size() && !found; t += 2) {
                if (SameIgnoringCase(textKeys[t], l.Key) ||
                    SameIgnoringCase(textKeys[t + 1], l.Key)) {
                    found = true;
                    key = UpperCase(textKeys[t]);
                    if (!l.Value.empty())
                        Error(l.Number,
                              l.Key + ": the text goes on the lines below, each after \"|\"");
                    else if (seen.insert(key).second)
                        setText(static_cast<int>(t / 2), TextOf(l));
                    else
                        Error(l.Number, l.Key + " is given twice");
                }
            }
            for (const Field<Record>& f : fields) {
                if (found) break;
                for (const char* k : f.Keys) {
                    if (!SameIgnoringCase(k, l.Key)) continue;
                    found = true;
                    if (!seen.insert(UpperCase(f.Keys[0])).second) {
                        Error(l.Number, l.Key + " is given twice");
                        break;
                    }
                    f.Set(*this, l, record);
                    explicit_[&record].insert(UpperCase(f.Keys[0]));
                    break;
                }
            }
            if (!found) Error(l.Number, "'" + l.Key + "' is not a field of this declaration");
        }
    }

    bool IsExplicit(const void* record, const char* key) {
        auto it = explicit_.find(record);
        return it != explicit_.end() && it->second.count(UpperCase(key));
    }

    // ---- pass 2
    void Fill() {
        GameData& g = game_;
        g.VerbSynonyms.fill(" ");
        g.LastRoom = static_cast<std::int16_t>(rooms_.rbegin()->first);
        g.LastNoun =
            static_cast<std::int16_t>(nouns_.empty() ? kFirstNoun - 1 : nouns_.rbegin()->first);
        g.LastCreature =
            static_cast<std::int16_t>(creatures_.empty() ? 0 : creatures_.rbegin()->first);
        g.Rooms.assign(g.LastRoom - 1, DefaultRoom("none"));
        g.RoomTexts.assign(g.Rooms.size(), {});
        g.Nouns.assign(g.LastNoun - kFirstNoun + 1, DefaultNoun("none"));
        g.NounTexts.assign(g.Nouns.size(), {});
        g.Creatures.assign(std::max(0, g.LastCreature - kFirstCreature + 1),
                           DefaultCreature("none"));
        g.CreatureTexts.assign(g.Creatures.size(), {});
        g.StartRoom = static_cast<std::int16_t>(rooms_.begin()->first);

        for (Declaration& d : decls_) {
            const bool numbered = d.What == Kind::Room || d.What == Kind::Noun ||
                                  d.What == Kind::Creature || d.What == Kind::Message;
            if (numbered && d.Number == 0) continue;  // already reported
            switch (d.What) {
                case Kind::Room:
                    FillRoom(d);
                    break;
                case Kind::Noun:
                    FillNoun(d);
                    break;
                case Kind::Creature:
                    FillCreature(d);
                    break;
                case Kind::Message:
                    g.Messages[d.Number] = TextOf(d.Lines.front());
                    break;
                case Kind::Intro:
                    g.Intro = TextOf(d.Lines.front());
                    break;
                case Kind::Title: {
                    // The title ends at its marker line, which is not shown;
                    // an empty title is an empty file.
                    auto lines = TextOf(d.Lines.front()).value_or(std::vector<std::string>{});
                    if (!lines.empty() && lines.back() != "END OF FILE")
                        lines.push_back("END OF FILE");
                    g.Title = lines;
                    break;
                }
                case Kind::Instructions:
                    g.Instructions = TextOf(d.Lines.front());
                    break;
                default:
                    break;
            }
        }
        for (const Declaration& d : decls_)
            if (IsTextOnly(d.What) && d.Lines.size() > 1)
                Error(d.Lines[1].Number, "'" + d.Lines[1].Key +
                                             "' is not a known setting or declaration (only "
                                             "text lines may follow this heading)");
        BuildCommands();
        ComputeCounts();
        FillSettings();
    }

    void FillRoom(Declaration& d) {
        RoomRecord& r = game_.Rooms[d.Number - kFirstRoom];
        r = DefaultRoom(d.Label.empty() ? "none" : d.Label);
        auto& texts = game_.RoomTexts[d.Number - kFirstRoom];
        ApplyFields<RoomRecord>(d, r, RoomFields(),
                                {"Description", "ROOM_DESCR", "Help", "HELP", "Special", "SPECIAL"},
                                [&](int i, Text t) { texts[i] = std::move(t); });
        if (r.RoomWords != " " && r.RoomVerb == "none")
            Error(d.Line, "the room has RoomWords but no RoomVerb for them");
    }

    void FillNoun(Declaration& d) {
        NounRecord& n = game_.Nouns[d.Number - kFirstNoun];
        std::string name = d.Label.empty() ? "none" : d.Label;
        n = DefaultNoun(UpperCase(name));
        n.ShortDescription = name;
        auto& texts = game_.NounTexts[d.Number - kFirstNoun];
        ApplyFields<NounRecord>(
            d, n, NounFields(),
            {"Description", "NOUN_DESCR", "Push", "PUSH_DESCR", "Pull", "PULL_DESCR", "Text",
             "TEXT", "Turn", "TURN_DESCR", "Play", "PLAY_DESCR"},
            [&](int i, Text t) { texts[i] = std::move(t); });
    }

    void FillCreature(Declaration& d) {
        CreatureRecord& c = game_.Creatures[d.Number - kFirstCreature];
        std::string name = d.Label.empty() ? "none" : d.Label;
        c = DefaultCreature(UpperCase(name));
        c.ShortDescription = name;
        Text& text = game_.CreatureTexts[d.Number - kFirstCreature];
        ApplyFields<CreatureRecord>(d, c, CreatureFields(), {"Description", "CREATURE_DESCR"},
                                    [&](int, Text t) { text = std::move(t); });
    }

    // Carried and worn counts, contents counts and anchors follow from the
    // locations unless given.
    void ComputeCounts() {
        GameData& g = game_;
        std::map<int, int> counts;
        std::set<int> anchors;
        for (const NounRecord& n : g.Nouns) {
            ++counts[n.Location];
            if (n.PositionAnchor != 0) anchors.insert(n.PositionAnchor);
        }
        for (const CreatureRecord& c : g.Creatures) ++counts[c.Location];
        for (std::size_t i = 0; i < g.Rooms.size(); ++i)
            if (!IsExplicit(&g.Rooms[i], "ContentsCount"))
                g.Rooms[i].ContentsCount = static_cast<std::int16_t>(counts[kFirstRoom + i]);
        for (std::size_t i = 0; i < g.Nouns.size(); ++i) {
            NounRecord& n = g.Nouns[i];
            if (!IsExplicit(&n, "ContentsCount"))
                n.ContentsCount = static_cast<std::int16_t>(counts[kFirstNoun + i]);
            if (!IsExplicit(&n, "IsAnchor")) n.IsAnchor = anchors.count(kFirstNoun + i) > 0;
        }
        for (std::size_t i = 0; i < g.Creatures.size(); ++i)
            if (!IsExplicit(&g.Creatures[i], "ContentsCount"))
                g.Creatures[i].ContentsCount =
                    static_cast<std::int16_t>(counts[kFirstCreature + i]);
        g.CarriedCount = static_cast<std::int16_t>(counts[kCarried]);
        g.WornCount = static_cast<std::int16_t>(counts[kWorn]);
    }

    void FillSettings() {
        GameData& g = game_;
        g.HasCommands = !g.Entries.empty();
        std::set<std::string> seen;
        for (const SourceLine& l : decls_.front().Lines) {
            std::string key = UpperCase(l.Key);
            if (key == "DEFINE") continue;
            if (key == "SYNONYM") {
                Synonym(l);
                continue;
            }
            if (!seen.insert(key).second) {
                Error(l.Number, l.Key + " is given twice");
                continue;
            }
            if (key == "GAME") {
                std::string name = UpperCase(l.Value);
                if (name.empty() || name.size() > 8 ||
                    name.find_first_of(" ./\\\"") != std::string::npos)
                    Error(
                        l.Number,
                        "the game name must be 1 to 8 characters, without blanks, dots or slashes");
                g.BaseName = name;
            } else if (key == "CHECKREFERENCES") {
                continue;  // read before everything else
            } else if (key == "HASCOMMANDS") {
                if (auto b = Bool(l)) {
                    if (!*b && !g.Entries.empty())
                        Error(l.Number, "HasCommands no, but the game has command entries");
                    g.HasCommands = *b;
                }
            } else if (auto v = OneRef(
                           l, key == "STARTROOM" || key == "TREASUREROOM" ? kRoomKind : kAnyKind)) {
                static const std::pair<const char*, std::int16_t GameData::*> kNumbers[] = {
                    {"STARTROOM", &GameData::StartRoom},
                    {"TREASUREROOM", &GameData::TreasureRoom},
                    {"MAXSCORE", &GameData::MaxScore},
                    {"CARRIEDCOUNT", &GameData::CarriedCount},
                    {"WORNCOUNT", &GameData::WornCount}};
                for (const auto& [k, member] : kNumbers)
                    if (key == k) g.*member = *v;
                if (key == "TREASUREROOM" && *v != 0)
                    CheckExists(l.Number, l.Key, *v, l.Value, kRoomKind);
            }
        }
        if (!rooms_.count(g.StartRoom))
            Error(decls_.front().Line + 1,
                  "the start room " + std::to_string(g.StartRoom) + " is not a declared room");
    }

    void Synonym(const SourceLine& l) {
        std::string value = l.Value;
        std::size_t split = value.find_first_of(" \t");
        std::string verb = value.substr(0, split);
        std::string rest = split == std::string::npos ? "" : Trim(value.substr(split));
        int slot = VerbSlotOf(UpperCase(verb));
        if (slot <= 0) {
            Error(l.Number, "'" + verb + "' is not a verb name (for example GET or DUMMY_VERB1)");
            return;
        }
        if (auto v = WordList(l, rest)) {
            if (synonymSet_.count(slot))
                Error(l.Number, "the synonyms of " + UpperCase(verb) + " are given twice");
            synonymSet_.insert(slot);
            game_.VerbSynonyms[slot] = *v;
        }
    }

    // ---- command entries
    struct PendingEntry {
        int Slot = 0;
        std::vector<CommandEntry> Entries;  // the entry and its redirection target
    };

    // A noun or object word of an entry: ANY, an upper-case word, or a name.
    std::optional<std::string> EntryWord(int line, const std::string& w) {
        if (IsLabel(w)) {
            auto v = Ref(line, w);
            if (!v) return std::nullopt;
            if (auto* n = NounNumber(*v)) return n->Name.str();
            if (auto* c = CreatureNumber(*v)) return c->Name.str();
            Error(line, "'" + w + "' names neither a noun nor a creature");
            return std::nullopt;
        }
        if (IsQuoted(w)) return w.substr(1, w.size() - 2);
        if (w.size() > Word::kMax) {
            Error(line, "the word '" + w + "' is longer than 22 characters");
            return std::nullopt;
        }
        return UpperCase(w);
    }
    NounRecord* NounNumber(int n) {
        int i = n - kFirstNoun;
        return (i >= 0 && i < static_cast<int>(game_.Nouns.size())) ? &game_.Nouns[i] : nullptr;
    }
    CreatureRecord* CreatureNumber(int n) {
        int i = n - kFirstCreature;
        return (i >= 0 && i < static_cast<int>(game_.Creatures.size())) ? &game_.Creatures[i]
                                                                        : nullptr;
    }

    std::optional<PendingEntry> ReadEntryHead(const Declaration& d) {
        std::vector<std::string> args = d.Args;
        PendingEntry p;
        std::optional<int> slot;
        if (!args.empty() && SameIgnoringCase(args[0], "to")) {
            if (args.size() < 2) {
                Error(d.Line, "'to' needs the slot: a creature, anybody, everybody or a number");
                return std::nullopt;
            }
            auto v = Ref(d.Line, args[1], kCreatureKind);
            if (!v) return std::nullopt;
            if (*v < 0 || *v >= kVerbSlots) {
                Error(d.Line, "the slot must lie between 0 and 399, not " + std::to_string(*v));
                return std::nullopt;
            }
            slot = *v;
            args.erase(args.begin(), args.begin() + 2);
        }
        if (args.empty() || args.size() > 3) {
            Error(d.Line, "a command names its verb, and its noun and object words or ANY");
            return std::nullopt;
        }
        args.resize(3, "ANY");
        args[0] = UpperCase(args[0]);
        int verbSlot = VerbSlotOf(args[0]);
        if (verbSlot < 0) {
            Error(d.Line, "'" + args[0] + "' is not a verb name (ANY, GET, DUMMY_VERB1 ...)");
            return std::nullopt;
        }
        CommandEntry e;
        e.VerbWord = args[0];
        auto noun = EntryWord(d.Line, args[1]);
        auto object = EntryWord(d.Line, args[2]);
        if (!noun || !object) return std::nullopt;
        e.NounWord = *noun;
        e.ObjectWord = *object;
        p.Slot = slot.value_or(verbSlot);
        p.Entries.push_back(e);
        return p;
    }

    // `Redirect [slot S] VERB NOUN OBJECT`: the target entry that follows.
    bool ReadRedirect(const SourceLine& l, std::vector<std::string>& words, std::size_t& i,
                      PendingEntry& p) {
        std::vector<std::string> rest(words.begin() + static_cast<long>(i), words.end());
        i = words.size();
        if (rest.empty()) return true;  // the next entry is taken as it is
        std::optional<int> slot;
        if (SameIgnoringCase(rest[0], "slot")) {
            if (rest.size() < 2) {
                Error(l.Number, "Redirect slot needs a number or name");
                return false;
            }
            auto v = Ref(l.Number, rest[1], kCreatureKind);
            if (!v) return false;
            if (*v < 0 || *v >= kVerbSlots) {
                Error(l.Number, "the slot must lie between 0 and 399, not " + std::to_string(*v));
                return false;
            }
            slot = *v;
            rest.erase(rest.begin(), rest.begin() + 2);
        }
        if (rest.size() != 3) {
            Error(l.Number,
                  "Redirect names the new verb, noun and object words (VERB, NOUN, "
                  "OBJECT and NAME stand for the current ones)");
            return false;
        }
        rest[0] = UpperCase(rest[0]);
        if (!slot) {
            int s = VerbSlotOf(rest[0]);
            if (s < 0) {
                Error(l.Number,
                      "Redirect to '" + rest[0] + "' needs 'slot N' to say which verb slot");
                return false;
            }
            slot = s;
        }
        CommandEntry target;
        target.TargetSlot = static_cast<std::int16_t>(kRedirectBase + *slot);
        auto verb = EntryWord(l.Number, rest[0]);
        auto noun = EntryWord(l.Number, rest[1]);
        auto object = EntryWord(l.Number, rest[2]);
        if (!verb || !noun || !object) return false;
        target.VerbWord = *verb;
        target.NounWord = *noun;
        target.ObjectWord = *object;
        p.Entries.push_back(target);
        return true;
    }

    void ReadTokens(const Declaration& d, PendingEntry& p) {
        std::vector<std::int16_t> words;
        bool redirected = false;
        for (const SourceLine& l : d.Lines) {
            std::vector<std::string> items = SplitWords(l.Key + " " + l.Value);
            std::size_t i = 0;
            while (i < items.size()) {
                const std::string& name = items[i++];
                if (SameIgnoringCase(name, "Raw")) {
                    if (i >= items.size()) {
                        Error(l.Number, "Raw needs the word's number");
                        break;
                    }
                    if (auto v = Ref(l.Number, items[i++])) words.push_back(*v);
                    continue;
                }
                auto code = TokenCodeOf(name);
                if (!code) {
                    Error(l.Number, "'" + name + "' is not a token name");
                    break;
                }
                const int params = Tokens()[*code].Params;
                words.push_back(static_cast<std::int16_t>(*code));
                if (*code == kTokenRedirect) {
                    if (redirected) Error(l.Number, "an entry can redirect only once");
                    redirected = true;
                    ReadRedirect(l, items, i, p);
                    continue;
                }
                for (int k = 0; k < params; ++k) {
                    if (i >= items.size() || IsTokenWord(items[i])) {
                        Error(l.Number, name + " needs " + std::to_string(params) +
                                            (params == 1 ? " parameter" : " parameters"));
                        break;
                    }
                    const TokenParamKind kind = Tokens()[*code].Kinds[static_cast<std::size_t>(k)];
                    if (auto v = Ref(l.Number, items[i], AllowedFor(kind))) {
                        words.push_back(*v);
                        CheckTokenParameter(l.Number, name, kind, *v, items[i]);
                    }
                    ++i;
                }
                CheckTokenRange(l.Number, name, *code, words);
                if (i < items.size() && !IsTokenWord(items[i])) {
                    Error(l.Number, name + " takes " + std::to_string(params) +
                                        (params == 1 ? " parameter" : " parameters") + ", but '" +
                                        items[i] + "' follows");
                    break;
                }
            }
        }
        if (words.size() > static_cast<std::size_t>(kTokenWords))
            Error(d.Line, "the entry needs " + std::to_string(words.size()) +
                              " token words; at most 30 fit");
        words.resize(kTokenWords, 0);
        std::copy_n(words.begin(), kTokenWords, p.Entries.front().Tokens.begin());
    }

    // ---- references to what the game has
    // "CheckReferences no" takes every number as it is (for game files
    // written back, and for trying what the player does with a broken game).
    void ReadCheckReferences() {
        for (const SourceLine& l : decls_.front().Lines)
            if (SameIgnoringCase(l.Key, "CheckReferences"))
                if (auto b = Bool(l)) checkReferences_ = *b;
    }

    bool IsRoom(int n) const { return rooms_.count(n) > 0; }
    bool IsNoun(int n) const { return nouns_.count(n) > 0; }
    bool IsCreature(int n) const { return creatures_.count(n) > 0; }
    bool IsMessage(int n) const { return messages_.count(n) > 0; }
    bool IsPlace(int n) const {
        return n == kNowhere || n == kCarried || n == kWorn || IsRoom(n) || IsNoun(n) ||
               IsCreature(n);
    }

    // A reference by name or number to a room, noun or creature (of the
    // kinds in `allowed`) that the game does not have is a mistake.
    void CheckExists(int line, const std::string& key, int value, const std::string& word,
                     unsigned allowed) {
        if (!checkReferences_) return;
        if (((allowed & kRoomKind) && IsRoom(value)) || ((allowed & kNounKind) && IsNoun(value)) ||
            ((allowed & kCreatureKind) && IsCreature(value)))
            return;
        if ((allowed & kRoomKind) && (allowed & kNounKind) && (value == kCarried || value == kWorn))
            return;
        std::string what;
        for (auto [kind, name] : {std::pair{kRoomKind, "room"}, std::pair{kNounKind, "noun"},
                                  std::pair{kCreatureKind, "creature"}}) {
            if (!(allowed & kind)) continue;
            if (!what.empty()) what += " or ";
            what += name;
        }
        Error(line, key + ": " + Missing(what, value, word));
    }

    // "the game has no room 7", or with the name as written: "... no room cellar (7)".
    static std::string Missing(const std::string& what, int value, const std::string& word) {
        const std::string number = std::to_string(value);
        return "the game has no " + what + " " +
               (word == number ? number : word + " (" + number + ")");
    }

    // The names a token parameter may be given by: the kinds it stands for,
    // and defined numbers.
    static unsigned AllowedFor(TokenParamKind kind) {
        switch (kind) {
            case kRoomParam:
            case kRoomOrNoneParam:
            case kRoomBoundParam:
                return kRoomKind | kDefinedKind;
            case kThingParam:
                return kNounKind | kCreatureKind | kDefinedKind;
            case kPlaceParam:
                return kRoomKind | kNounKind | kCreatureKind | kDefinedKind;
            case kMessageParam:
                return kMessageKind | kDefinedKind;
            case kNumberParam:
                break;
        }
        return kAnyKind;
    }

    void CheckTokenParameter(int line, const std::string& token, TokenParamKind kind, int value,
                             const std::string& word) {
        if (!checkReferences_) return;
        bool ok = true;
        std::string what;
        switch (kind) {
            case kRoomParam:
                ok = IsRoom(value);
                what = "room";
                break;
            case kRoomOrNoneParam:
                ok = value == 0 || IsRoom(value);
                what = "room";
                break;
            case kThingParam:
                ok = IsNoun(value) || IsCreature(value);
                what = "noun or creature";
                break;
            case kPlaceParam:
                ok = IsPlace(value);
                what = "room, noun or creature";
                break;
            case kMessageParam:
                ok = IsMessage(value);
                what = "message";
                break;
            case kNumberParam:
            case kRoomBoundParam:
                break;
        }
        if (!ok) Error(line, token + ": " + Missing(what, value, word));
    }

    // A token that draws from a range of rooms or messages needs all of them.
    void CheckTokenRange(int line, const std::string& token, int code,
                         const std::vector<std::int16_t>& words) {
        const bool rooms = code == 87;      // MovePlayerRandom
        const bool messages = code == 114;  // MessageFromRange
        if (!checkReferences_) return;
        if ((!rooms && !messages) || words.size() < 3 || words[words.size() - 3] != code) return;
        const int first = words[words.size() - 2];
        const int last = words[words.size() - 1];
        if (!(rooms ? IsRoom(first) && IsRoom(last) : IsMessage(first) && IsMessage(last))) return;
        for (int n = first + 1; n < last; ++n)
            if (!(rooms ? IsRoom(n) : IsMessage(n)))
                Error(line, token + ": the game has no " + (rooms ? "room " : "message ") +
                                std::to_string(n) + ", between " + std::to_string(first) + " and " +
                                std::to_string(last));
    }

    void BuildCommands() {
        std::vector<PendingEntry> pending;
        for (const Declaration& d : decls_) {
            if (d.What != Kind::Command) continue;
            auto p = ReadEntryHead(d);
            if (!p) continue;
            ReadTokens(d, *p);
            pending.push_back(std::move(*p));
        }
        std::stable_sort(
            pending.begin(), pending.end(),
            [](const PendingEntry& a, const PendingEntry& b) { return a.Slot < b.Slot; });
        GameData& g = game_;
        g.FirstEntry.fill(0);
        g.LastEntry.fill(-1);
        for (const PendingEntry& p : pending) {
            for (const CommandEntry& e : p.Entries) {
                g.Entries.push_back(e);
                const auto number = static_cast<std::int16_t>(g.Entries.size());
                if (g.LastEntry[p.Slot] < 0) g.FirstEntry[p.Slot] = number;
                g.LastEntry[p.Slot] = number;
            }
        }
        if (g.Entries.size() > static_cast<std::size_t>(kMaxCommandEntries))
            Error(decls_.back().Line, "the game has " + std::to_string(g.Entries.size()) +
                                          " command entries; at most 400 fit");
    }

    std::string file_;
    bool checkReferences_ = true;
    std::vector<Declaration> decls_;
    std::vector<SourceError> errors_;
    std::map<std::string, std::pair<int, NameKind>> labels_;
    std::map<int, Declaration*> rooms_, nouns_, creatures_, messages_;
    std::set<Kind> seenText_;
    std::set<int> synonymSet_;
    std::map<const void*, std::set<std::string>> explicit_;
    GameData game_;
};

}  // namespace

std::string SourceError::ToString() const {
    return File + ":" + std::to_string(Line) + ": " + What;
}

BuildResult ParseSource(std::string_view text, const std::string& fileName) {
    BuildResult result = Builder(text, fileName).Run();
    if (result.Ok() && result.Game.BaseName.empty()) result.Game.BaseName = "GAME";
    return result;
}

}  // namespace yarne::build
