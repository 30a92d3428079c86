// The source reader's declarations: their numbers and the names they
// define, and the names a value may use.
#include <climits>

#include "builder/source_reader.h"
#include "state/descriptions.h"
#include "world/text.h"
#include "world/world.h"

namespace yarne::build {
namespace {

// Gives the declarations their numbers and resolves the names that later values use.
// NumberDeclarations must run before the lookups: through DefineLabel it fills labels_, which Ref
// then reads beside the fixed place names that kReserved keeps out of it. Each label carries its
// kind, so Ref can refuse a noun where a room is expected. A declaration that cannot be numbered
// is reported and left without a number, which is how Fill knows to pass over it.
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

// A kind of declaration's numbers: the first, the last, those taken and
// the next one free.
struct Range {
    int First, Max;
    // Points at the reader's own map, so a number entered through it is seen by the later passes.
    std::map<int, Declaration*>* Taken;
    int Next;
};

}  // namespace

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

// Takes one kind at a time: a mask of several matches no case and falls to the default.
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

// A mask of room and noun gives "a room or a noun". Defined numbers are not in the list, so a mask
// of that kind alone gives an empty string.
std::string Expected(unsigned allowed) {
    std::string out;
    for (unsigned k : {kRoomKind, kNounKind, kCreatureKind, kMessageKind}) {
        if (!(allowed & k)) continue;
        if (!out.empty()) out += " or ";
        out += KindName(k);
    }
    return out;
}

// Rooms, nouns, creatures, messages and defines share one table of names, so a room and a noun
// cannot both be called lamp. The first to claim a name keeps it; a later one is reported and
// leaves the table unchanged.
void SourceReader::DefineLabel(int line, const std::string& label, int value, NameKind kind) {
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

void SourceReader::NumberDeclarations() {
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
                // Both mistakes here are only reported; the heading still counts as seen.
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
        // Name and number may come in either order, so "cellar 7" and "7 cellar" read alike. A
        // second number or a second name clears ok.
        for (const std::string& a : d.Args) {
            if (auto n = ParseInteger(a); n && !number)
                number = n;
            else if (!n && d.Label.empty())
                d.Label = a;
            else
                ok = false;
        }
        if (!ok) {
            Error(d.Line, std::string("a ") + what + " declaration takes a name, a number or both");
            continue;
        }
        int n = number ? static_cast<int>(*number) : r->Next;
        if (n < r->First || n > r->Max) {
            Error(d.Line, std::string("a ") + what + " number must lie between " +
                              std::to_string(r->First) + " and " + std::to_string(r->Max) +
                              ", not " + std::to_string(n));
            continue;
        }
        // The earlier declaration keeps the number, and the later one gets neither number nor
        // name.
        if (taken->count(n)) {
            Error(d.Line, std::string(what) + " " + std::to_string(n) +
                              " is already declared on line " + std::to_string((*taken)[n]->Line));
            continue;
        }
        // Set only once the checks have passed. The map keeps a pointer to d itself, so the
        // elements of decls_ must stay where they are from here on.
        d.Number = n;
        (*taken)[n] = &d;
        // Counting goes on from the number used last, not from the highest: an unnumbered message
        // after message 5 gets 6, but after a later message 2 it gets 3.
        r->Next = n + 1;
        // Comes after the numbering, so a declaration whose name is refused still keeps its
        // number.
        if (!d.Label.empty()) DefineLabel(d.Line, d.Label, n, KindOf(d.What));
    }
    // Defines are read after the numbering, so when a define and a declaration share a name the
    // define is reported, wherever the two stand in the source.
    for (const SourceLine& l : decls_.front().Lines) {
        if (!SameIgnoringCase(l.Key, "define")) continue;
        auto words = SplitWords(l.Value);
        // The value must be written as a number, since names are not looked up here; "define limit
        // 40000" fails because it is above 32767.
        std::optional<long> v = words.size() == 2 ? ParseInteger(words[1]) : std::nullopt;
        if (!v || *v < INT16_MIN || *v > INT16_MAX) {
            Error(l.Number, "define needs a name and a number");
            continue;
        }
        DefineLabel(l.Number, words[0], static_cast<int>(*v), kDefinedKind);
    }
    if (rooms_.empty()) Error(decls_.front().Line + 1, "the game has no rooms");
}

NameKind SourceReader::KindOf(Kind k) {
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

// The declared names of the kinds in `allowed` (all for kAnyKind), and
// the fixed place names.
std::vector<std::string_view> SourceReader::NamesOf(unsigned allowed) const {
    // The views point into the keys of labels_, so they hold only while those labels stay in the
    // map.
    std::vector<std::string_view> names;
    for (const auto& [label, value] : labels_)
        if (allowed == kAnyKind || (allowed & value.second)) names.emplace_back(label);
    // Added whatever `allowed` says, because Ref accepts these names for every kind.
    for (std::string_view fixed : {"nowhere", "carried", "worn", "anybody", "everybody"})
        names.push_back(fixed);
    return names;
}

// A number, a declared name or one of the fixed place names. A name of
// a kind that `allowed` leaves out is a mistake; numbers are taken as
// they are.
std::optional<std::int16_t> SourceReader::Ref(int line, std::string_view word, unsigned allowed) {
    // The transparent comparison lets find take a string_view without building a string first.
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
        // Only a word shaped like a name gets a suggestion, drawn from the names that would be
        // accepted here.
        Error(line, IsLabel(word)
                        ? "'" + std::string(word) + "' is not declared" +
                              DidYouMean(word, NamesOf(allowed))
                        : "'" + std::string(word) + "' is neither a number nor a declared name");
        return std::nullopt;
    }
    // Catches what the cast below would wrap: 40000 would turn into -25536.
    if (v < INT16_MIN || v > INT16_MAX) {
        Error(line, "the number " + std::string(word) + " does not fit in 16 bits");
        return std::nullopt;
    }
    return static_cast<std::int16_t>(v);
}
}  // namespace yarne::build
