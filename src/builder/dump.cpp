// Reading a set of game files back (through the player's own loader) and
// writing them out as builder source.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "builder/game_data.h"
#include "game/load.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/platform.h"
#include "state/commands.h"
#include "state/tokens.h"
#include "state/vocabulary.h"
#include "texts/description.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// Turns a set of game files into builder source text in two steps. ReadGameFiles runs the player's
// loader into a LoadedGame, and CopyGame moves the result into the builder's GameData. DumpSource
// hands that to a SourceWriter, whose constructor names the rooms, nouns, creatures and messages
// before its sections write to one shared stream. Names must come first because a room may refer
// to a noun that is declared further down. Fields that equal the builder's defaults are left out,
// so the source shows what differs. Text stays in the PC character set until DumpSource converts
// the whole of it.
constexpr int kSetExitCode = 138;  // its first parameter is an exit, 1 NORTH ... 12 EXIT

// "NORTH" as the source writes its keys: "North".
std::string Capitalised(std::string_view word) {
    // Needed because substr(1) on an empty view throws std::out_of_range.
    if (word.empty()) return {};
    return std::string(word.substr(0, 1)) + LowerCase(word.substr(1));
}

// What the player's loader fills.
struct LoadedGame {
    World W;
    Vocabulary Vocab;
    DescriptionStore Descriptions;
    CommandTable Commands;
};

// The lines of a text file, each without its CR LF or LF.
std::vector<std::string> SplitFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A final line end adds no empty line: "a\r\nb\r\n" gives two lines, "a\n\nb" gives three with
    // the middle one empty, and an empty file gives none.
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        // A last line without LF runs to the end of the bytes; pos then passes the size and the
        // loop stops.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Copies out the run of fixed-size records that ref names, each a length byte followed by its
// characters. A Start of 0 or less means no text at all, which differs from a text with a Length
// of 0: that one comes back present but without lines.
Text ReadText(const std::string& records, const DescriptionRef& ref) {
    if (ref.Start <= 0) return std::nullopt;
    std::vector<std::string> lines;
    for (long i = 0; i < ref.Length; ++i) {
        std::size_t at = static_cast<std::size_t>(ref.Start + i) * kDescriptionRecordSize;
        // A reference that runs past the last whole record gives the lines that are there instead
        // of failing.
        if (at + kDescriptionRecordSize > records.size()) break;
        // The first byte of a record is its text length; a length byte of 200 is cut to 80.
        std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(records[at]), 80);
        lines.push_back(records.substr(at + 1, n));
    }
    return lines;
}

// Appends to the lists in out, so out must start empty; ReadGameFiles resets it first. The lists
// begin at the lowest number of their kind, so index i holds the thing numbered first + i, which
// SourceWriter relies on to get the numbers back.
void CopyGame(const LoadedGame& g, const std::string& records, GameData& out) {
    const GameState& s = g.W.State;
    const DescriptionIndex& index = g.Descriptions.Index;
    out.StartRoom = s.StartRoom;
    out.TreasureRoom = s.TreasureRoom;
    out.MaxScore = s.MaxScore;
    out.LastRoom = s.LastRoom;
    out.LastNoun = s.LastNoun;
    out.LastCreature = s.LastCreature;
    out.CarriedCount = s.CarriedCount;
    out.WornCount = s.WornCount;
    out.HasCommands = s.HasCommands;
    for (int v = 0; v < kVerbCount; ++v) out.VerbSynonyms[v] = g.Vocab.VerbSynonyms[v].str();
    out.Intro = ReadText(records, index.Intro);
    for (int m = 1; m <= kMessageCount; ++m) out.Messages[m] = ReadText(records, index.Messages[m]);
    for (int r = kFirstRoom; r <= s.LastRoom; ++r) {
        // The loaded Rooms are indexed by room number itself, while Nouns and Creatures are
        // indexed from their first number.
        out.Rooms.push_back(g.W.Rooms[r]);
        out.RoomTexts.push_back({ReadText(records, index.RoomDescr[r]),
                                 ReadText(records, index.HelpNounDescr[r]),
                                 ReadText(records, index.Special[r])});
    }
    for (int n = kFirstNoun; n <= s.LastNoun; ++n) {
        const int i = n - kFirstNoun;
        // HelpNounDescr is indexed by the full number, for it serves rooms and nouns alike; the
        // other noun texts use the offset i. The six texts must stay in the order of kTexts in
        // SourceWriter::Nouns.
        out.Nouns.push_back(g.W.Nouns[i]);
        out.NounTexts.push_back(
            {ReadText(records, index.HelpNounDescr[n]), ReadText(records, index.PushDescr[i]),
             ReadText(records, index.PullDescr[i]), ReadText(records, index.Text[i]),
             ReadText(records, index.TurnDescr[i]), ReadText(records, index.PlayDescr[i])});
    }
    for (int c = kFirstCreature; c <= s.LastCreature; ++c) {
        out.Creatures.push_back(g.W.Creatures[c - kFirstCreature]);
        out.CreatureTexts.push_back(ReadText(records, index.CreatureDescr[c - kFirstCreature]));
    }
    if (s.HasCommands) {
        // Element 0 of the loaded table is skipped, so entry 1 lands at index 0. The slot ranges
        // still count from 1, and SourceWriter::Commands adds the 1 back before it looks a number
        // up.
        out.Entries.assign(g.Commands.Entries.begin() + 1, g.Commands.Entries.end());
        out.FirstEntry = g.Commands.VerbFirstEntry;
        out.LastEntry = g.Commands.VerbLastEntry;
    }
}

// ---------------------------------------------------------------- writing source

// Names for the things of a dumped game, made from their own names.
class Labels {
  public:
    // Rooms, nouns and creatures all go into byNumber_, which works as long as their number ranges
    // do not overlap.
    std::string Make(int number, std::string_view name, std::string_view prefix) {
        return Make(number, name, prefix, byNumber_);
    }
    // Messages are numbered apart from the things, but share their names.
    std::string MakeMessage(int number, std::string_view text) {
        return Make(number, text, "message", byMessage_);
    }
    // True for message labels too, as both kinds enter the same set.
    bool IsUsed(const std::string& label) const { return used_.count(label) > 0; }
    std::string OfMessage(int number) const {
        auto it = byMessage_.find(number);
        return it != byMessage_.end() ? it->second : std::to_string(number);
    }

  private:
    std::string Make(int number, std::string_view name, std::string_view prefix,
                     std::map<int, std::string>& into) {
        // Letters and digits are kept in lower case, and a run of anything else becomes one
        // underscore, dropped at either end: "BRASS  LAMP!" gives "brass_lamp".
        std::string label;
        for (char c : LowerCase(name)) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            if (ok)
                label += c;
            else if (!label.empty() && label.back() != '_')
                label += '_';
        }
        while (!label.empty() && label.back() == '_') label.pop_back();
        // A label must start with a letter and must not be "none". Message 7 starting "3 coins
        // fall" therefore becomes "message7", as does one with no words at all.
        if (label.empty() || label[0] < 'a' || label[0] > 'z' || label == "none")
            label = std::string(prefix) + std::to_string(number);
        // Words that would be taken for something other than a label: Place writes "carried" and
        // "worn", Commands writes "anybody" and "everybody".
        static const std::set<std::string> kReserved = {"nowhere", "carried", "worn", "anybody",
                                                        "everybody"};
        // The first holder keeps the plain name and a later one gets its number added: rooms 5 and
        // 9, both "Hall", become "hall" and "hall_9".
        if (kReserved.count(label) || used_.count(label)) label += "_" + std::to_string(number);
        used_.insert(label);
        into[number] = label;
        return label;
    }

  public:
    // A thing's label, or its number.
    std::string Of(int number) const {
        // Gaps get no label in MakeLabels, and game files may refer to numbers they do not hold;
        // both come out as digits.
        auto it = byNumber_.find(number);
        return it != byNumber_.end() ? it->second : std::to_string(number);
    }

  private:
    // One set for both maps, so a message that starts with a room's name gets the number suffix.
    std::set<std::string> used_;
    std::map<int, std::string> byNumber_;
    std::map<int, std::string> byMessage_;
};

// The first words of a text, to name it by: "The lamp flickers." gives
// "The lamp flickers".
std::string FirstWords(const Text& text, std::size_t count) {
    std::string words;
    std::size_t taken = 0;
    if (!text) return words;
    // Counting goes on over line ends: the lines "Help" and "me now" with a count of 3 give "Help
    // me now". An absent or blank text gives an empty string, and Labels then falls back on its
    // prefix.
    for (const std::string& line : *text) {
        std::istringstream in(line);
        std::string w;
        while (taken < count && in >> w) {
            words += (words.empty() ? "" : " ") + w;
            ++taken;
        }
        if (taken == count) break;
    }
    return words;
}

// Strips spaces only, not tabs; a string of nothing but spaces gives an empty one.
std::string Trimmed(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Looks at a to z alone, so accented letters of the PC character set do not count as lower case.
bool HasLower(std::string_view s) {
    for (char c : s)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

// Values as the source reader will take them back.
std::string PlainValue(std::string_view v) {
    // Quotes guard what a bare value would lose: an empty value, spaces at either end, or a
    // leading quote mark. "old lamp" needs none, " lamp" does.
    if (v.empty() || Trimmed(v) != v || v.front() == '"') return "\"" + std::string(v) + "\"";
    return std::string(v);
}
std::string WordValue(std::string_view v) {
    // LAMP goes bare but Lamp is quoted, so that its lower-case letters are marked as meant.
    if (HasLower(v)) return "\"" + std::string(v) + "\"";
    return PlainValue(v);
}
std::string ListValue(std::string_view v) {
    std::string t = Trimmed(v);
    // A list goes bare only when it has exactly one space at each end, as in " LAMP LANTERN ",
    // which is written LAMP LANTERN. With "LAMP " or a lone space the spacing would be lost, so
    // the whole value is quoted as it stands.
    if (!t.empty() && !HasLower(t) && t.front() != '"' && " " + t + " " == v) return t;
    return "\"" + std::string(v) + "\"";
}
std::string EntryWordValue(std::string_view w) {
    // The three words of a command stand on one line with spaces between them, so a word that
    // holds a space, or is empty, needs quotes to keep its place.
    bool plain =
        !w.empty() && !HasLower(w) && w.find(' ') == std::string_view::npos && w.front() != '"';
    return plain ? std::string(w) : "\"" + std::string(w) + "\"";
}

// Writes one game once: the sections append to out_, so a second call of Write would repeat the
// text. The GameData is held by reference and must outlive the writer.
class SourceWriter {
  public:
    explicit SourceWriter(const GameData& g) : g_(g) { MakeLabels(); }

    std::string Write() {
        Settings();
        Texts();
        Rooms();
        Nouns();
        Creatures();
        Commands();
        return out_.str();
    }

  private:
    void MakeLabels() {
        // The order decides who keeps the plain name on a clash: rooms, then nouns, creatures and
        // messages. With a room and a noun both called "Lamp", the room is "lamp" and the noun
        // gets its number added.
        for (std::size_t i = 0; i < g_.Rooms.size(); ++i)
            if (!IsGap(i))
                labels_.Make(kFirstRoom + static_cast<int>(i), g_.Rooms[i].Name.view(), "room");
        for (std::size_t i = 0; i < g_.Nouns.size(); ++i)
            if (!IsGapNoun(i))
                labels_.Make(kFirstNoun + static_cast<int>(i), g_.Nouns[i].Name.view(), "noun");
        for (std::size_t i = 0; i < g_.Creatures.size(); ++i)
            if (!IsGapCreature(i))
                labels_.Make(kFirstCreature + static_cast<int>(i), g_.Creatures[i].Name.view(),
                             "creature");
        for (int m = 1; m <= kMessageCount; ++m)
            if (g_.Messages[m]) labels_.MakeMessage(m, FirstWords(g_.Messages[m], 3));
    }

    // A room the builder makes by itself when the numbering skips it.
    bool IsGap(std::size_t i) const {
        // Comparing the encoded bytes covers all that the file stores of a room. A text that is
        // present but has no lines still differs from an absent one, so such a room is written
        // out.
        return EncodeRoom(g_.Rooms[i]) == EncodeRoom(DefaultRoom("none")) &&
               g_.RoomTexts[i] == std::array<Text, kRoomTextCount>{};
    }

    // The same test as for rooms, on the noun's record and its texts. Nouns() must skip exactly
    // what MakeLabels skipped, so both ask here.
    bool IsGapNoun(std::size_t i) const {
        return EncodeNoun(g_.Nouns[i]) == EncodeNoun(DefaultNoun("none")) &&
               g_.NounTexts[i] == std::array<Text, kNounTextCount>{};
    }
    bool IsGapCreature(std::size_t i) const {
        return EncodeCreature(g_.Creatures[i]) == EncodeCreature(DefaultCreature("none")) &&
               !g_.CreatureTexts[i];
    }

    // A location may be one of two special numbers instead of a room, noun or creature, so those
    // are tested before the labels.
    std::string Place(int n) const {
        if (n == kCarried) return "carried";
        if (n == kWorn) return "worn";
        return labels_.Of(n);
    }
    // Labels of rooms and things share one map, so a number below the first noun is written as
    // digits; otherwise a key field holding a room's number would show the room's name.
    std::string Thing(int n) const { return n >= kFirstNoun ? labels_.Of(n) : std::to_string(n); }
    std::string Room(int n) const { return n >= kFirstRoom ? labels_.Of(n) : std::to_string(n); }

    void Settings() {
        out_ << "# " << g_.BaseName << ", written back from its game files\n\n";
        out_ << "game " << g_.BaseName << "\n";
        // Game files may refer to what they do not hold: kept as they are.
        out_ << "CheckReferences no\n";
        out_ << "StartRoom " << Room(g_.StartRoom) << "\n";
        if (g_.TreasureRoom) out_ << "TreasureRoom " << Room(g_.TreasureRoom) << "\n";
        if (g_.MaxScore) out_ << "MaxScore " << g_.MaxScore << "\n";
        // The carried and worn counts are worked out from the locations, and a line is written
        // only where the stored count disagrees. With two things carried and a stored 3, the
        // source says CarriedCount 3; with a stored 2 it says nothing.
        int carried = 0, worn = 0;
        for (const NounRecord& n : g_.Nouns) {
            carried += n.Location == kCarried;
            worn += n.Location == kWorn;
        }
        for (const CreatureRecord& c : g_.Creatures) {
            carried += c.Location == kCarried;
            worn += c.Location == kWorn;
        }
        if (g_.CarriedCount != carried) out_ << "CarriedCount " << g_.CarriedCount << "\n";
        if (g_.WornCount != worn) out_ << "WornCount " << g_.WornCount << "\n";
        // Needs a line only when the flag disagrees with the entries, such as a game marked as
        // having commands whose list is empty.
        if (g_.HasCommands != !g_.Entries.empty())
            out_ << "HasCommands " << (g_.HasCommands ? "yes" : "no") << "\n";
        // Slot 0 is passed over, and a single space is the blank list that needs no line.
        for (int v = 1; v < kVerbCount; ++v)
            if (g_.VerbSynonyms[v] != " ")
                out_ << "synonym " << VerbName(v) << " " << ListValue(g_.VerbSynonyms[v]) << "\n";
    }

    static std::string VerbName(int slot) { return BuiltInVerbNames()[slot].str(); }

    void TextBlock(const std::string& heading, const Text& text, const char* indent = "") {
        // An absent text writes nothing, while a present one without lines still writes its
        // heading, which keeps the two apart.
        if (!text) return;
        out_ << indent << heading << "\n";
        // The bar and one space come before the text, so a line's own leading spaces survive after
        // them; an empty line is a bare bar.
        for (const std::string& line : *text)
            out_ << indent << "|" << (line.empty() ? "" : " " + line) << "\n";
    }

    void Texts() {
        if (g_.Title) {
            std::vector<std::string> lines = *g_.Title;
            // A closing END OF FILE line is kept out of the source. Only the last line is tested,
            // so the same words further up stay.
            if (!lines.empty() && lines.back() == "END OF FILE") lines.pop_back();
            out_ << "\n";
            TextBlock("title", lines);
        }
        if (g_.Instructions) {
            out_ << "\n";
            TextBlock("instructions", *g_.Instructions);
        }
        if (g_.Intro) {
            out_ << "\n";
            TextBlock("intro", g_.Intro);
        }
        for (int m = 1; m <= kMessageCount; ++m) {
            if (!g_.Messages[m]) continue;
            out_ << "\n";
            // The number is written each time, unlike in Head, so gaps between messages need no
            // tracking.
            TextBlock("message " + labels_.OfMessage(m) + " " + std::to_string(m), g_.Messages[m]);
        }
    }

    // Writes the declaration line, with the number when it is not the next one.
    void Head(const char* what, int number, int& next) {
        // With rooms 10, 11 and 14 in use, 10 being the expected start, only the last is written
        // with its number, and next then becomes 15.
        out_ << "\n" << what << " " << labels_.Of(number);
        if (number != next) out_ << " " << number;
        out_ << "\n";
        next = number + 1;
    }

    // Value and fallback must have the same type or T cannot be deduced, hence the std::int16_t{0}
    // in the calls. The shown text is worked out by the caller even when no line is written, so it
    // must be valid for default values too.
    template <typename T>
    void Field(std::string_view key, const T& value, const T& fallback, const std::string& shown) {
        if (!(value == fallback)) out_ << "  " << key << " " << shown << "\n";
    }
    // A set flag is its bare key and a cleared one adds "no": an IsAnchor expected to be true but
    // stored false gives "IsAnchor no".
    void Flag(const char* key, bool value, bool fallback = false) {
        if (value != fallback) out_ << "  " << key << (value ? "" : " no") << "\n";
    }
    void Number(const char* key, std::int16_t value, std::int16_t fallback = 0) {
        Field(key, value, fallback, std::to_string(value));
    }

    void Rooms() {
        int next = kFirstRoom;
        for (std::size_t i = 0; i < g_.Rooms.size(); ++i) {
            if (IsGap(i)) continue;
            const int number = kFirstRoom + static_cast<int>(i);
            const RoomRecord& r = g_.Rooms[i];
            Head("room", number, next);
            // The label stands in as the default name, so a room named "hall" needs no Name line
            // while "Hall" does.
            const RoomRecord d = DefaultRoom(labels_.Of(number));
            Field("Name", r.Name, d.Name, PlainValue(r.Name.view()));
            Field("RoomVerb", r.RoomVerb, d.RoomVerb, WordValue(r.RoomVerb.view()));
            Field("RoomWords", r.RoomWords, d.RoomWords, ListValue(r.RoomWords.view()));
            for (int e = 0; e < kExitCount; ++e)
                Field(Capitalised(kDirectionWords[e]), r.Exits[e], std::int16_t{0},
                      Room(r.Exits[e]));
            Field("PassageDestination", r.PassageDestination, std::int16_t{0},
                  Room(r.PassageDestination));
            Flag("Described", r.Described);
            Field("PassageKey", r.PassageKey, std::int16_t{0}, Thing(r.PassageKey));
            Flag("LockedDoor", r.LockedDoor);
            Number("Points", r.Points);
            Field("LightRequirement", r.LightRequirement, std::int16_t{0},
                  Thing(r.LightRequirement));
            Flag("EndsGame", r.EndsGame);
            Flag("WinsGame", r.WinsGame);
            // Written only when the stored count differs from the number of nouns and creatures
            // located in this room.
            Number("ContentsCount", r.ContentsCount, Count(number));
            const auto& t = g_.RoomTexts[i];
            TextBlock("Description", t[kRoomDescription], "  ");
            TextBlock("Help", t[kRoomHelp], "  ");
            TextBlock("Special", t[kRoomSpecial], "  ");
        }
    }

    // Counts direct contents only: a coin in a box in a room counts for the box, not for the room.
    std::int16_t Count(int place) const {
        int n = 0;
        for (const NounRecord& x : g_.Nouns) n += x.Location == place;
        for (const CreatureRecord& x : g_.Creatures) n += x.Location == place;
        return static_cast<std::int16_t>(n);
    }

    void Nouns() {
        int next = kFirstNoun;
        for (std::size_t i = 0; i < g_.Nouns.size(); ++i) {
            if (IsGapNoun(i)) continue;
            const int number = kFirstNoun + static_cast<int>(i);
            const NounRecord& n = g_.Nouns[i];
            Head("noun", number, next);
            // The default name is the label in capitals and the default short description the
            // label itself. LAMP labelled "lamp" needs no Name line; a second LAMP has a suffixed
            // label, so its Name is written.
            NounRecord d = DefaultNoun(UpperCase(labels_.Of(number)));
            d.ShortDescription = labels_.Of(number);
            // A noun that another one names as its PositionAnchor is expected to be an anchor.
            // IsAnchor is written only when the stored flag says otherwise, in either direction.
            bool anchor = false;
            for (const NounRecord& x : g_.Nouns) anchor = anchor || x.PositionAnchor == number;
            Field("Name", n.Name, d.Name, WordValue(n.Name.view()));
            Field("ShortDescription", n.ShortDescription, d.ShortDescription,
                  PlainValue(n.ShortDescription.view()));
            Field("Adjective", n.Adjective, d.Adjective, WordValue(n.Adjective.view()));
            Flag("Plural", n.Plural);
            Field("PositionText", n.PositionText, d.PositionText,
                  PlainValue(n.PositionText.view()));
            Flag("IsAnchor", n.IsAnchor, anchor);
            Field("PositionAnchor", n.PositionAnchor, std::int16_t{0}, Thing(n.PositionAnchor));
            Flag("MatchSynonyms", n.MatchSynonyms);
            Field("Synonyms", n.Synonyms, d.Synonyms, ListValue(n.Synonyms.view()));
            Field("Location", n.Location, std::int16_t{0}, Place(n.Location));
            Number("Weight", n.Weight);
            Number("Size", n.Size);
            Field("Key", n.Key, std::int16_t{0}, Thing(n.Key));
            const std::pair<const char*, bool> flags[] = {
                {"Pushable", n.Pushable},   {"Pullable", n.Pullable},
                {"Turnable", n.Turnable},   {"Playable", n.Playable},
                {"Readable", n.Readable},   {"IsOn", n.IsOn},
                {"Closable", n.Closable},   {"IsOpen", n.IsOpen},
                {"Lockable", n.Lockable},   {"IsLocked", n.IsLocked},
                {"Edible", n.Edible},       {"Wearable", n.Wearable},
                {"Drinkable", n.Drinkable}, {"Poisonous", n.Poisonous},
                {"Movable", n.Movable},     {"LightSource", n.LightSource},
                {"CanShoot", n.CanShoot}};
            for (const auto& [key, value] : flags) Flag(key, value);
            Number("Shots", n.Shots);
            Number("Points", n.Points);
            Number("ContentsCount", n.ContentsCount, Count(number));
            Number("Spare", n.Spare);
            const auto& t = g_.NounTexts[i];
            // Same order as the NounTexts filled in CopyGame; a change to one without the other
            // would put texts under the wrong headings.
            static const char* kTexts[kNounTextCount] = {"Description", "Push", "Pull",
                                                         "Text",        "Turn", "Play"};
            for (int k = 0; k < kNounTextCount; ++k) TextBlock(kTexts[k], t[k], "  ");
        }
    }

    void Creatures() {
        int next = kFirstCreature;
        for (std::size_t i = 0; i < g_.Creatures.size(); ++i) {
            if (IsGapCreature(i)) continue;
            const int number = kFirstCreature + static_cast<int>(i);
            const CreatureRecord& c = g_.Creatures[i];
            Head("creature", number, next);
            // Defaults are taken from the label in the same way as for nouns.
            CreatureRecord d = DefaultCreature(UpperCase(labels_.Of(number)));
            d.ShortDescription = labels_.Of(number);
            Field("Name", c.Name, d.Name, WordValue(c.Name.view()));
            Field("ShortDescription", c.ShortDescription, d.ShortDescription,
                  PlainValue(c.ShortDescription.view()));
            Field("Adjective", c.Adjective, d.Adjective, WordValue(c.Adjective.view()));
            Flag("MatchSynonyms", c.MatchSynonyms);
            Field("Synonyms", c.Synonyms, d.Synonyms, ListValue(c.Synonyms.view()));
            Flag("Follows", c.Follows);
            Field("Location", c.Location, std::int16_t{0}, Place(c.Location));
            Field("Weapon", c.Weapon, std::int16_t{0}, Thing(c.Weapon));
            Flag("Hostile", c.Hostile);
            Number("Points", c.Points);
            Number("Provocations", c.Provocations);
            Number("ProvocationLimit", c.ProvocationLimit);
            Number("Patience", c.Patience);
            Number("Anger", c.Anger);
            // A value past the end of the names is written as a number, which also keeps the index
            // in range.
            Field(
                "Gender", c.Gender, std::uint8_t{0},
                c.Gender < kGenderNames.size() ? kGenderNames[c.Gender] : std::to_string(c.Gender));
            Number("ContentsCount", c.ContentsCount, Count(number));
            TextBlock("Description", g_.CreatureTexts[i], "  ");
        }
    }

    // The slot whose range holds entry `number`, or -1.
    int SlotOf(int number) const {
        // Both ends of a range belong to it, a negative LastEntry marks an empty slot, and the
        // lowest slot wins where ranges overlap.
        for (int s = 0; s < kVerbSlots; ++s)
            if (g_.LastEntry[s] >= 0 && g_.FirstEntry[s] <= number && number <= g_.LastEntry[s])
                return s;
        return -1;
    }

    // Finds the slot of a built-in verb by exact spelling, case included; other words give -1.
    static int VerbSlot(std::string_view verb) {
        for (int s = 0; s < kVerbCount; ++s)
            if (VerbName(s) == verb) return s;
        return -1;
    }

    void Commands() {
        for (std::size_t i = 0; i < g_.Entries.size(); ++i) {
            const CommandEntry& e = g_.Entries[i];
            const int number = static_cast<int>(i) + 1;
            const int slot = SlotOf(number);
            out_ << "\n";
            // A redirection target normally goes out with the entry before it and is stepped over
            // below. One that is met here was not claimed by that entry, so only a remark is left
            // of it.
            if (e.TargetSlot >= kRedirectBase || slot < 0) {
                out_ << "# entry " << number
                     << (slot < 0 ? " lies in no verb slot" : " is a redirection target")
                     << " and is left out\n";
                continue;
            }
            out_ << "command ";
            // An entry filed under its own verb needs no addressee. A word that is no built-in
            // verb gives -1, which never equals the slot here, so "to" is then written.
            if (slot != VerbSlot(e.VerbWord.view()))
                out_ << "to "
                     << (slot == kAnyone     ? "anybody"
                         : slot == kEveryone ? "everybody"
                                             : labels_.Of(slot))
                     << " ";
            out_ << EntryWordValue(e.VerbWord.view()) << " " << EntryWordValue(e.NounWord.view())
                 << " " << EntryWordValue(e.ObjectWord.view()) << "\n";
            // When the next entry was written as this one's target, the extra step keeps it from
            // being written again.
            if (Tokens(e, i + 1 < g_.Entries.size() ? &g_.Entries[i + 1] : nullptr)) ++i;
        }
    }

    // A token parameter: the name of the room or thing it stands for where
    // the token takes one, else the number.
    std::string Parameter(int code, int which, int value) const {
        // Parameters count from 1 and Kinds from 0. A room-or-none value of 0 matches no case
        // below and ends up as the digit 0.
        const TokenParamKind kind = yarne::Tokens()[code].Kinds[which == 1 ? 0 : 1];
        if (kind == kPlaceParam) return Place(value);
        if (kind == kRoomParam || kind == kThingParam) return labels_.Of(value);
        if (kind == kMessageParam) return labels_.OfMessage(value);
        if (kind == kRoomOrNoneParam && value != 0) return labels_.Of(value);
        // A thing or message named like the direction keeps the number.
        if (code == kSetExitCode && which == 1 && value >= 1 && value <= kExitCount) {
            // The value counts from 1 and the words from 0, so 1 gives "north".
            const std::string way = LowerCase(kDirectionWords[static_cast<std::size_t>(value - 1)]);
            if (!labels_.IsUsed(way)) return way;
        }
        return std::to_string(value);
    }

    // Writes the token list; true when the next entry was written as the
    // redirection target.
    bool Tokens(const CommandEntry& e, const CommandEntry* next) {
        // Zeros at the end are padding. A last parameter that is 0 is not lost: the loop reads
        // parameters from the full array, so cutting stops only new tokens from starting in the
        // padding.
        int last = kTokenWords - 1;
        while (last >= 0 && e.Tokens[last] == 0) --last;
        bool usedNext = false;
        bool negated = false;
        for (int k = 0; k <= last;) {
            const int w = e.Tokens[k];
            // What follows a Not stays on its line, after one space instead of the indent.
            out_ << (negated ? " " : "  ");
            negated = false;
            // Must come before the table lookup, which a code outside the range would overrun. The
            // word is kept as a bare number and reading goes on with the next one.
            if (w < 0 || w > kLastTokenCode) {
                out_ << "Raw " << w << "\n";
                ++k;
                continue;
            }
            const TokenInfo& t = yarne::Tokens()[w];
            // The parameters must end within the array: a token with one parameter in the last
            // word has no room for it, so its code is written raw.
            if (k + t.Params >= kTokenWords) {
                out_ << "Raw " << w << "\n";
                ++k;
                continue;
            }
            out_ << t.Name;
            for (int p = 1; p <= t.Params; ++p) out_ << " " << Parameter(w, p, e.Tokens[k + p]);
            k += t.Params + 1;
            if (w == kTokenNot) {
                negated = true;
                continue;
            }
            // The next entry holds the words to run instead. Its TargetSlot is the slot plus
            // kRedirectBase, and the slot is spelled out only when it is not the verb's own.
            if (w == kTokenRedirect && next && next->TargetSlot >= kRedirectBase) {
                const int slot = next->TargetSlot - kRedirectBase;
                if (slot != VerbSlot(next->VerbWord.view())) out_ << " slot " << slot;
                out_ << " " << EntryWordValue(next->VerbWord.view()) << " "
                     << EntryWordValue(next->NounWord.view()) << " "
                     << EntryWordValue(next->ObjectWord.view());
                usedNext = true;
            }
            out_ << "\n";
        }
        // A Not with nothing after it has left its line open.
        if (negated) out_ << "\n";
        return usedNext;
    }

    const GameData& g_;
    Labels labels_;
    std::ostringstream out_;
};

}  // namespace

// Returns an empty string on success, else the reason. If the loader gives up, game keeps its
// former contents, because it is replaced only after loading.
std::string ReadGameFiles(Disk& disk, const std::string& baseName, GameData& game) {
    std::string error;
    try {
        auto g = std::make_unique<LoadedGame>();
        const Word base(UpperCase(baseName));
        LoadGameFiles(disk, base, {g->W, g->Vocab, g->Descriptions, g->Commands});
        // CopyGame appends to the lists, so leftovers of an earlier game must go first.
        game = GameData{};
        game.BaseName = base.str();
        CopyGame(*g, g->Descriptions.Records, game);
        // Found as the player finds them, ignoring case.
        if (auto title = disk.ReadGameFile(game.BaseName + ".TTL"))
            game.Title = SplitFileLines(*title);
        // Title and instructions are optional: a file that is not found leaves its field unset,
        // and the writer then omits the section.
        if (auto ins = disk.ReadGameFile(game.BaseName + ".INS"))
            game.Instructions = SplitFileLines(*ins);
    } catch (const ProgramExit& e) {
        // An empty message would read as success, so it gets a text of its own.
        error = e.Message.empty() ? "cannot read the game" : e.Message;
    }
    return error;
}

// The game files hold the PC character set; the source is UTF-8.
std::string DumpSource(const GameData& game) {
    // Converting last lets the writer's quoting tests work on single bytes.
    return Cp437ToUtf8(SourceWriter(game).Write());
}

}  // namespace yarne::build
