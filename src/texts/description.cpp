// The description store: looking texts up by kind and number, reading their
// lines from the ".D$$" file, filling in the placeholders and paging.
#include "texts/description.h"

#include <array>
#include <span>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "texts/room_description.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Where the entry of one kind lives for a number; nullptr outside the table.
using RefLookup = const DescriptionRef* (*)(const DescriptionIndex&, int);

// Returns a pointer into the table itself, so the index must outlive it. The sign is tested before
// the cast because a negative number would turn into a huge unsigned one; with 100 entries, 99 is
// the last number accepted and 100 gives nullptr.
template <std::size_t N>
const DescriptionRef* At(const std::array<DescriptionRef, N>& table, int i) {
    return (i >= 0 && static_cast<std::size_t>(i) < N) ? &table[i] : nullptr;
}

// Room numbers index their table directly, without a shift, so the elements below kFirstRoom are
// not reachable from here.
const DescriptionRef* RoomTable(const std::array<DescriptionRef, 200>& t, int n) {
    return n >= kFirstRoom ? At(t, n) : nullptr;
}
// Noun numbers are shifted down so that kFirstNoun lands on element 0; lower numbers give nullptr.
const DescriptionRef* NounTable(const std::array<DescriptionRef, 100>& t, int n) {
    return n >= kFirstNoun ? At(t, n - kFirstNoun) : nullptr;
}

struct KindEntry {
    std::string_view Keyword;
    RefLookup Lookup;
};

// Each row pairs a keyword with the numbering rule of its table. The lambdas capture nothing,
// which is what lets them convert to the plain function pointer RefLookup. INTRO ignores the
// number, as there is a single entry.
constexpr std::array<KindEntry, 12> kKinds{{
    {"ROOM_DESCR", [](const DescriptionIndex& x, int n) { return RoomTable(x.RoomDescr, n); }},
    {"SPECIAL", [](const DescriptionIndex& x, int n) { return RoomTable(x.Special, n); }},
    // Rooms keep their help and nouns their description in one shared table.
    {"HELP", [](const DescriptionIndex& x,
                int n) { return n >= kFirstRoom ? At(x.HelpNounDescr, n) : nullptr; }},
    {"NOUN_DESCR", [](const DescriptionIndex& x,
                      int n) { return n >= kFirstRoom ? At(x.HelpNounDescr, n) : nullptr; }},
    {"PUSH_DESCR", [](const DescriptionIndex& x, int n) { return NounTable(x.PushDescr, n); }},
    {"PULL_DESCR", [](const DescriptionIndex& x, int n) { return NounTable(x.PullDescr, n); }},
    {"TURN_DESCR", [](const DescriptionIndex& x, int n) { return NounTable(x.TurnDescr, n); }},
    {"PLAY_DESCR", [](const DescriptionIndex& x, int n) { return NounTable(x.PlayDescr, n); }},
    {"TEXT", [](const DescriptionIndex& x, int n) { return NounTable(x.Text, n); }},
    {"CREATURE_DESCR",
     [](const DescriptionIndex& x, int n) {
         return n >= kFirstCreature ? At(x.CreatureDescr, n - kFirstCreature) : nullptr;
     }},
    {"MESSAGE",
     [](const DescriptionIndex& x, int n) { return n >= 1 ? At(x.Messages, n) : nullptr; }},
    {"INTRO", [](const DescriptionIndex& x, int) { return &x.Intro; }},
}};

// The keyword must match exactly, including case. An unknown kind and a number outside its table
// both come back as a default entry, so the caller cannot tell them apart.
DescriptionRef LookUp(const DescriptionIndex& index, std::string_view kind, int number) {
    for (const KindEntry& k : kKinds) {
        if (k.Keyword != kind) continue;
        const DescriptionRef* ref = k.Lookup(index, number);
        return ref ? *ref : DescriptionRef{};
    }
    return {};
}

// The kind is not passed in, so the number alone decides: a noun without a PUSH_DESCR gets its
// short description, just as it would without a NOUN_DESCR. Nouns are tried before creatures.
void PrintFallback(GameParts& g, int number) {
    if (const NounRecord* noun = NounAt(g.Play.World, number))
        OutLn(g, noun->ShortDescription.view());
    else if (const CreatureRecord* c = CreatureAt(g.Play.World, number))
        OutLn(g, c->ShortDescription.view());
    else
        OutLn(g, "Sorry, I can't describe that.");
}

Line ReadDescriptionLine(GameParts& g, long record) {
    const DescriptionStore& store = g.Story.Descriptions;
    // The division drops an incomplete record at the end of the data, so a record that passes the
    // check below has all its bytes and bytes[0] exists.
    const auto records = static_cast<long>(store.Records.size() / kDescriptionRecordSize);
    if (record < 0 || record >= records)
        throw ProgramExit{1, store.FileName + ": record " + std::to_string(record) +
                                 " is past the end of the file"};
    std::string_view bytes(store.Records);
    bytes = bytes.substr(static_cast<std::size_t>(record) * kDescriptionRecordSize,
                         kDescriptionRecordSize);
    // The first byte of a record is the text length. It goes through an unsigned type because a
    // plain char may be signed, and a length above 127 would then become a huge size. The result
    // is cut to what a Line can hold.
    std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[0]), Line::kMax);
    return Line(bytes.substr(1, length));
}

// "#VAR", one digit, "#": the digit's value. The character after each
// "#VAR" is taken as its index and removed; a "#VAR" with nothing after it
// (at the very end of the line) is removed itself, so the scan always ends.
template <std::size_t N>
void FillNumbered(std::string_view tag, const std::array<std::int16_t, N>& values, Line& line) {
    std::size_t at;
    while ((at = line.view().find(tag)) != std::string_view::npos) {
        std::string s = line.str();
        const std::size_t next = at + tag.size();
        if (next >= s.size()) {
            s.erase(at);
            line = s;
            continue;
        }
        const char c = s[next];
        // Taking the digit out first leaves the bare closed tag to replace: with values[3] at 12,
        // "#VAR3# coins" becomes "#VAR# coins" and then "12 coins".
        s.erase(next, 1);
        line = s;
        if (c >= '0' && c <= '9') {
            Word full(tag);  // the tag closed by "#", as it stands in the line now
            full.append("#");
            // The digit is used as an index without a check, so the array passed in must have at
            // least ten elements.
            ReplaceAll(full.view(), Decimal(values[c - '0']), line, false);
        }
    }
}

// The words come from the latest parsed command. The adjective is not stored there: the noun is
// first resolved to its number and the adjective looked up from that, whether or not the line uses
// it.
void FillWords(GameParts& g, Line& line) {
    const ParsedCommand& command = g.Play.Parsed;
    Word adjective =
        AdjectiveOf(g.Play.World, NounNumberOf(g, command.Noun.view(), command.LookupAdjective));
    ReplaceAll("$ADJECTIVE$", adjective.view(), line, true);
    ReplaceAll("$PREPOSITION$", command.Preposition.view(), line, true);
    ReplaceAll("$NOUN$", command.Noun.view(), line, true);
    ReplaceAll("$VERB$", command.TypedVerb.view(), line, true);
    ReplaceAll("$OBJECT$", command.Object.view(), line, true);
    ReplaceAll("$NAME$", command.AddresseeName.view(), line, false);
}

// Paging is checked before a line is printed and the line counted afterwards. A length of zero or
// less prints nothing.
void PrintLines(GameParts& g, const DescriptionRef& ref) {
    for (long i = 0; i < ref.Length; ++i) {
        PagingCheck(g);
        Line line = ReadDescriptionLine(g, static_cast<long>(ref.Start) + i);
        // The numbered placeholders are filled before the words, so a "#VAR" that arrives through
        // one of the player's own words is printed as it stands.
        FillNumbered("#VAR", g.Play.World.State.ScriptVariables, line);
        FillNumbered("#CTR", g.Play.World.State.TurnCounters, line);
        // Lines without a "$" skip the noun lookup that FillWords does.
        if (line.view().find('$') != std::string_view::npos) FillWords(g, line);
        OutLn(g, line.view());
        CountLines(g);
    }
}

}  // namespace

void PrintDescription(GameParts& g, std::string_view kind, int number) {
    const DescriptionRef ref = LookUp(g.Story.Descriptions.Index, kind, number);
    // A start of 0 means there is no text, so record 0 of the store cannot be printed through
    // here.
    if (ref.Start <= 0)
        PrintFallback(g, number);
    else
        PrintLines(g, ref);
    // This depends on the number alone, not on the kind, and also follows the fallback text. Depth
    // 2 gives the container wording in ListContents.
    if (const NounRecord* noun = NounAt(g.Play.World, number); noun && noun->IsOpen)
        ListContents(g, number, 2);
}

// A sign is not read: "-5" gives 5. Later runs are ignored, so "12B7" gives 12.
std::int16_t ExtractNumber(std::string_view text) {
    const std::size_t first = text.find_first_of("0123456789");
    if (first == std::string_view::npos) return 0;
    std::size_t end = text.find_first_not_of("0123456789", first);
    if (end == std::string_view::npos) end = text.size();
    // Digits after the tenth are dropped before parsing; a run that fails to parse counts as 0.
    std::string_view digits = text.substr(first, std::min<std::size_t>(end - first, 10));
    return Low16(ParseDecimal(digits).value_or(0));
}

}  // namespace yarne
