// Reading a compiled game: the ".DA1" text file of numbers and word lists,
// the room, noun and creature record files, the command entries, and the
// description file that stays open for the whole run.
//
// The game files come from the compiler, but a damaged or hand-edited set
// must not take the program down with it: a file that is missing, ends
// early or holds counts beyond the capacities ends start-up with one line
// naming the file and what is wrong (exit status 1).
#include "game/load.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "platform/disk.h"
#include "platform/sha256.h"
#include "script/interpreter.h"
#include "state/game.h"
#include "texts/description.h"
#include "world/records.h"
#include "world/text.h"

namespace yarne {
namespace {

// Ends start-up by throwing, so callers need no error path of their own: what follows a failed
// check does not run.
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw ProgramExit{1, file + ": " + what};
}

// What the report says when a game file could not be read.
std::string Trouble(GameFileTrouble why) {
    // The two cases that only break share the general text after the switch.
    switch (why) {
        case GameFileTrouble::Folder:
            return "this is a folder, not a game file";
        case GameFileTrouble::NotAFile:
            return "the file is missing or cannot be read (a pipe or a device stands there)";
        case GameFileTrouble::TooLarge:
            return "the file is far larger than any game file (over " +
                   std::to_string(kMaxGameFileBytes >> 20) + " MB)";
        case GameFileTrouble::Missing:
        case GameFileTrouble::Unreadable:
            break;
    }
    return "the file is missing or cannot be read";
}

// Returns the file's whole contents or does not return at all. The disk is asked for the reason
// only once the read has failed.
std::string ReadFile(Disk& disk, const std::string& name) {
    std::optional<std::string> bytes = disk.ReadGameFile(name);
    if (!bytes) Fail(name, Trouble(disk.WhyNoGameFile(name)));
    return std::move(*bytes);
}

// The ".DA1" file, read line by line with the line number kept for reports.
class Da1Reader {
  public:
    // The parameter is moved from, so the file is read by the member name_. That works because
    // name_ is declared before file_ and is therefore initialised first.
    Da1Reader(Disk& disk, std::string name)
        : name_(std::move(name)), file_(ReadFile(disk, name_)) {}

    // A number line: leading blanks skipped, the rest of the line ignored.
    std::int16_t Number(std::string_view what) {
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
        // first: "  +12 rooms" gives 12. A blank line leaves an empty range, which is reported as
        // a missing number.
        std::string line = Next(what);
        std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos) at = line.size();
        const char* first = line.data() + at;
        const char* last = line.data() + line.size();
        if (first != last && *first == '+') ++first;
        long value = 0;
        auto [end, ec] = std::from_chars(first, last, value);
        // The value is parsed as a long and then held to 16 bits, so 40000 is reported here
        // instead of wrapping to a negative number in the cast below.
        if (ec == std::errc::result_out_of_range ||
            (ec == std::errc() && (value < INT16_MIN || value > INT16_MAX)))
            Fail(name_, "line " + std::to_string(line_) + " (" + std::string(what) +
                            "): the number is out of range");
        if (ec != std::errc() || end == first)
            Fail(name_, "line " + std::to_string(line_) + " (" + std::string(what) +
                            "): a number was expected");
        return static_cast<std::int16_t>(value);
    }

    // A text line of at most `width` characters; the rest is ignored.
    std::string Text(std::string_view what, std::size_t width) {
        std::string line = Next(what);
        if (line.size() > width) line.resize(width);
        return line;
    }

    // Takes two lines, the start and then the length. They are separate statements because the
    // order of the two reads is the order in the file.
    DescriptionRef Ref(std::string_view what) {
        DescriptionRef r;
        r.Start = Number(what);
        r.Length = Number(what);
        return r;
    }

  private:
    std::string Next(std::string_view what) {
        // line_ counts the lines already read, so the one that is missing is line_ + 1.
        if (file_.AtEnd())
            Fail(name_, "the file ends before line " + std::to_string(line_ + 1) + " (" +
                            std::string(what) + ")");
        // Counted before the line is handed out, so that a report from Number names the line it
        // has just read.
        ++line_;
        return file_.ReadLine();
    }

    // Must stay above file_, whose initialiser uses it.
    std::string name_;
    TextLineReader file_;
    int line_ = 0;
};

// Both ends are allowed values.
void CheckRange(const std::string& file, std::string_view what, int value, int low, int high) {
    if (value < low || value > high)
        Fail(file, std::string(what) + " is " + std::to_string(value) + ", outside " +
                       std::to_string(low) + " to " + std::to_string(high));
}

// The header lines 1 to 12.
void ReadHeader(LoadTarget& g, Da1Reader& da1, const std::string& name) {
    // The lines carry no names: a value is known by its position alone, so these reads must keep
    // the file's order. The introduction takes two lines, which makes twelve with the mark.
    GameState& s = g.World.State;
    s.StartRoom = da1.Number("start room");
    s.CurrentRoom = s.StartRoom;
    s.TreasureRoom = da1.Number("treasure room");
    s.MaxScore = da1.Number("maximum score");
    s.LastRoom = da1.Number("last room number");
    s.LastNoun = da1.Number("last noun number");
    s.LastCreature = da1.Number("last creature number");
    s.CommandEntryCount = da1.Number("number of command entries");
    s.CarriedCount = da1.Number("number of things carried");
    s.WornCount = da1.Number("number of things worn");
    g.Descriptions.Index.Intro = da1.Ref("introduction");
    // Any text other than exactly TRUE counts as no scripted commands, and then neither the verb
    // slot lines nor the ".DA5" file is read.
    s.HasCommands = da1.Text("scripted commands mark", Word::kMax) == "TRUE";

    // These limits come before anything else is read because the last numbers bound the later
    // loops, which write into tables of fixed size.
    CheckRange(name, "the last room number", s.LastRoom, 1, kMaxRoom);
    // One below the first noun is allowed and means a game without nouns: the noun loops then run
    // zero times.
    CheckRange(name, "the last noun number", s.LastNoun, kFirstNoun - 1, kMaxNoun);
    // There is no lower limit: with 0 or less, the creature lines and the ".DA4" file are skipped.
    if (s.LastCreature > kMaxCreature)
        Fail(name, "the last creature number is " + std::to_string(s.LastCreature) + ", above " +
                       std::to_string(kMaxCreature));
    CheckRange(name, "the number of command entries", s.CommandEntryCount, 0, kMaxCommandEntries);
    // Checked after the last room number, so that the range named in the report is itself a valid
    // one.
    if (!IsRoom(g.World, s.StartRoom))
        Fail(name, "the start room " + std::to_string(s.StartRoom) + " is not a room (2 to " +
                       std::to_string(s.LastRoom) + ")");
}

// Reads the header first, since its numbers tell how many lines each later part has. One read too
// many or too few would shift the meaning of everything after it.
void ReadDa1(Disk& disk, const Word& baseName, LoadTarget& g) {
    const std::string name = GameFileName(baseName, ".DA1").str();
    Da1Reader da1(disk, name);
    ReadHeader(g, da1, name);
    const GameState& s = g.World.State;
    DescriptionIndex& index = g.Descriptions.Index;

    // Without the mark the file goes straight on to the verb synonyms, so reading slots here would
    // swallow those lines.
    if (s.HasCommands) {
        for (int slot = 0; slot < kVerbSlots; ++slot) {
            g.Commands.VerbFirstEntry[slot] = da1.Number("first entry of a verb slot");
            g.Commands.VerbLastEntry[slot] = da1.Number("last entry of a verb slot");
        }
    }
    for (auto& synonyms : g.Vocabulary.VerbSynonyms)
        synonyms = da1.Text("verb synonyms", Line::kMax);
    // An index built from earlier synonyms no longer fits the lines just read.
    g.Vocabulary.SynonymsIndexed = false;
    // Messages count from 1, so entry 0 is not filled here.
    for (int m = 1; m <= kMessageCount; ++m) index.Messages[m] = da1.Ref("message index");
    // The references are grouped by room, not by table: six lines for one room, then six for the
    // next.
    for (int r = kFirstRoom; r <= s.LastRoom; ++r) {
        index.RoomDescr[r] = da1.Ref("room description index");
        // Rooms and nouns share this table, both placed by their own number, so the two number
        // ranges must not overlap.
        index.HelpNounDescr[r] = da1.Ref("room help index");
        index.Special[r] = da1.Ref("room special index");
    }
    for (int n = kFirstNoun; n <= s.LastNoun; ++n) {
        // The other noun tables start at the first noun: noun kFirstNoun + 2 is entry 2 in them.
        const int i = n - kFirstNoun;
        index.HelpNounDescr[n] = da1.Ref("noun description index");
        index.PushDescr[i] = da1.Ref("noun push index");
        index.PullDescr[i] = da1.Ref("noun pull index");
        index.Text[i] = da1.Ref("noun text index");
        index.TurnDescr[i] = da1.Ref("noun turn index");
        index.PlayDescr[i] = da1.Ref("noun play index");
    }
    if (s.LastCreature > 0) {
        for (int c = kFirstCreature; c <= s.LastCreature; ++c)
            index.CreatureDescr[c - kFirstCreature] = da1.Ref("creature description index");
    }
}

// Decodes records first..last of a record file through `store`.
template <std::size_t Size, typename Store>
void ReadRecords(Disk& disk, const std::string& name, std::string_view what, int first, int last,
                 Store store) {
    // The file is read even when no records are needed, so it must be there in any case.
    const std::string file = ReadFile(disk, name);
    // The division drops an incomplete record at the end: with records of 100 bytes, a file of 250
    // holds 2. Records beyond those needed are ignored.
    const long held = static_cast<long>(file.size() / Size);
    const long needed = last >= first ? last - first + 1 : 0;
    if (held < needed)
        Fail(name, "the file is short: it holds " + std::to_string(held) + " of the " +
                       std::to_string(needed) + " " + std::string(what) + " records needed (" +
                       std::to_string(Size) + " bytes each)");
    // One buffer serves all records, so `store` must decode it at once and not keep a reference to
    // it.
    std::array<std::uint8_t, Size> bytes{};
    for (int n = first; n <= last; ++n) {
        const std::size_t at = static_cast<std::size_t>(n - first) * Size;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(file.data()) + at, Size, bytes.begin());
        store(n, bytes);
    }
}

// Relies on ReadDa1 having filled and checked the last numbers, which set how many records are
// read from each file.
void ReadRecordFiles(Disk& disk, const Word& baseName, LoadTarget& g) {
    const GameState& s = g.World.State;
    World& w = g.World;
    // Rooms are stored under their own number, while nouns and creatures are stored from entry 0.
    ReadRecords<kRoomRecordSize>(disk, GameFileName(baseName, ".DA2").str(), "room", kFirstRoom,
                                 s.LastRoom,
                                 [&](int n, const auto& b) { w.Rooms[n] = DecodeRoom(b); });
    ReadRecords<kNounRecordSize>(
        disk, GameFileName(baseName, ".DA3").str(), "noun", kFirstNoun, s.LastNoun,
        [&](int n, const auto& b) { w.Nouns[n - kFirstNoun] = DecodeNoun(b); });
    if (s.LastCreature > 0)
        ReadRecords<kCreatureRecordSize>(
            disk, GameFileName(baseName, ".DA4").str(), "creature", kFirstCreature, s.LastCreature,
            [&](int n, const auto& b) { w.Creatures[n - kFirstCreature] = DecodeCreature(b); });
    if (s.HasCommands) {
        // Entries count from 1, so 3 of them need a vector of 4, with entry 0 left as made.
        std::vector<CommandEntry> entries(static_cast<std::size_t>(s.CommandEntryCount) + 1);
        ReadRecords<kCommandEntrySize>(
            disk, GameFileName(baseName, ".DA5").str(), "command entry", 1, s.CommandEntryCount,
            [&](int n, const auto& b) { entries[n] = DecodeCommandEntry(b); });
        // Handed over only when complete: a short file has thrown before this, and the table's old
        // entries are still in place.
        ReplaceCommandEntries(g.Commands, std::move(entries));
    }
}

// Keeps the whole file in memory. The name is kept too, for the reports of CheckTextInFile.
void ReadDescriptionFile(Disk& disk, const Word& baseName, DescriptionStore& store) {
    store.FileName = GameFileName(baseName, ".D$$").str();
    store.Records = ReadFile(disk, store.FileName);
}

// Every text the index names must lie inside the description file: a file
// cut short is reported now, not when play first needs the missing lines.
// `whose` names the text for the report; it is only asked when one is due.
template <typename Whose>
void CheckTextInFile(const DescriptionStore& store, const DescriptionRef& ref, Whose whose) {
    if (ref.Start <= 0 || ref.Length <= 0) return;  // no text, or one of no lines
    // Whole records only, counted from 0: Start 5 and Length 3 need records 5 to 7, so the file
    // must hold at least 8.
    const long held = static_cast<long>(store.Records.size() / kDescriptionRecordSize);
    const long last = static_cast<long>(ref.Start) + ref.Length - 1;
    if (last < held) return;
    const std::string records =
        last == ref.Start ? "record " + std::to_string(last)
                          : "records " + std::to_string(ref.Start) + " to " + std::to_string(last);
    Fail(store.FileName, "the file is short: " + whose() + " needs " + records +
                             ", and the file holds " + std::to_string(held) +
                             (held == 1 ? " record" : " records") + " of " +
                             std::to_string(kDescriptionRecordSize) + " bytes");
}

// Checks the entries of a range of numbers in one table. `numberOfFirstEntry` is the number that
// entry 0 stands for: 0 where the table is indexed by the number itself, kFirstNoun or
// kFirstCreature where it starts at the first thing.
template <std::size_t N>
void CheckTable(const DescriptionStore& store, const std::array<DescriptionRef, N>& table,
                std::string_view kind, std::string_view thing, int firstNumber, int lastNumber,
                int numberOfFirstEntry) {
    for (int n = firstNumber; n <= lastNumber; ++n) {
        const auto at = static_cast<std::size_t>(n - numberOfFirstEntry);
        if (at < N)
            CheckTextInFile(store, table[at], [&] {
                return "the " + std::string(kind) + " text of " + std::string(thing) + " " +
                       std::to_string(n);
            });
    }
}

// The first text that does not fit ends start-up, so the order here decides which one is named
// when several are cut off.
void CheckDescriptionIndex(const GameState& s, const DescriptionStore& store) {
    const DescriptionIndex& x = store.Index;
    CheckTextInFile(store, x.Intro, [] { return std::string("the INTRO text"); });
    CheckTable(store, x.Messages, "MESSAGE", "message", 1, kMessageCount, 0);
    CheckTable(store, x.RoomDescr, "ROOM_DESCR", "room", kFirstRoom, s.LastRoom, 0);
    CheckTable(store, x.HelpNounDescr, "HELP", "room", kFirstRoom, s.LastRoom, 0);
    CheckTable(store, x.Special, "SPECIAL", "room", kFirstRoom, s.LastRoom, 0);
    // The same table as for the room help above, now over the noun numbers and reported under
    // another name.
    CheckTable(store, x.HelpNounDescr, "NOUN_DESCR", "noun", kFirstNoun, s.LastNoun, 0);
    CheckTable(store, x.PushDescr, "PUSH_DESCR", "noun", kFirstNoun, s.LastNoun, kFirstNoun);
    CheckTable(store, x.PullDescr, "PULL_DESCR", "noun", kFirstNoun, s.LastNoun, kFirstNoun);
    CheckTable(store, x.Text, "TEXT", "noun", kFirstNoun, s.LastNoun, kFirstNoun);
    CheckTable(store, x.TurnDescr, "TURN_DESCR", "noun", kFirstNoun, s.LastNoun, kFirstNoun);
    CheckTable(store, x.PlayDescr, "PLAY_DESCR", "noun", kFirstNoun, s.LastNoun, kFirstNoun);
    CheckTable(store, x.CreatureDescr, "CREATURE_DESCR", "creature", kFirstCreature, s.LastCreature,
               kFirstCreature);
}

// Sets the starting values that the game files do not give, so that nothing of what the target
// held before carries over in them. The room numbers and counts come from ReadHeader.
void ResetState(GameState& s) {
    s.PlayerDead = false;
    s.CurrentLife = 1;
    s.TurnCount = 0;
    s.GameWon = false;
    s.GameEnded = false;
    s.Verbose = true;
    s.TurnCounters.fill(0);
    s.ScriptVariables.fill(0);
    s.Flags.fill(false);
}

}  // namespace

// The extension brings its own dot: "GAME" and ".DA1" give "GAME.DA1".
Word GameFileName(const Word& baseName, std::string_view extension) {
    return Word(baseName.str() + std::string(extension));
}

// Fills the caller's own objects through the references in `into`, step by step. A failure throws
// midway and leaves them partly filled, so they are not to be played from after that.
void LoadGameFiles(Disk& disk, const Word& baseName, LoadTarget into) {
    ResetState(into.World.State);
    into.World.Files = {};
    // The gender and plural word tables are constants of the world model.
    ReadDa1(disk, baseName, into);
    // Needs the counts from the ".DA1" file, so it cannot go first.
    ReadRecordFiles(disk, baseName, into);
    ReadDescriptionFile(disk, baseName, into.Descriptions);
    // Compares the index from the ".DA1" file with the size of the description file, so both must
    // have been read.
    CheckDescriptionIndex(into.World.State, into.Descriptions);
    // Comes last, when the nouns and creatures are decoded.
    IndexThingNames(into.Vocabulary, into.World);
}

void LoadGame(Game& g) {
    LoadGameFiles(g.Disk, g.Story.Files.BaseName,
                  {g.Play.World, g.Story.Vocabulary, g.Story.Descriptions, g.Story.Commands});
    // The digest is the autosave's alone: a run without one reads the
    // files no second time (see KeptGameDigest).
    if (g.Extras.Autosave.On) KeptGameDigest(g);
}

// Works the digest out at the first call and keeps it; an empty one means not yet done. Later
// calls return the kept text even if the files have changed on disk since. This also serves an
// autosave turned on after loading.
const std::string& KeptGameDigest(Game& g) {
    if (g.Story.Files.Digest.empty())
        g.Story.Files.Digest = GameDigest(g.Disk, g.Story.Files.BaseName);
    return g.Story.Files.Digest;
}

std::string GameDigest(Disk& disk, const Word& baseName) {
    // The order and the names are part of the result: any change to this list gives other digests,
    // and DecodeAutosave then reports autosaves kept under the old ones as GameChanged.
    static constexpr std::array<std::string_view, 9> kExtensions{"DAT", "TTL", "INS", "DA1", "DA2",
                                                                 "DA3", "DA4", "DA5", "D$$"};
    Sha256 sha;
    for (const std::string_view extension : kExtensions) {
        const std::optional<std::string> bytes =
            disk.ReadGameFile(GameFileName(baseName, "." + std::string(extension)).view());
        // Not every game has all nine files. One that cannot be read adds nothing, so its turning
        // up later changes the digest.
        if (!bytes) continue;
        // The name and size go in front of the bytes, as in "DA1 1200" and a line feed. Without
        // them, bytes moved from the end of one file to the start of the next would give the same
        // digest.
        sha.Add(extension);
        sha.Add(" " + Decimal(static_cast<long>(bytes->size())) + "\n");
        sha.Add(*bytes);
    }
    return HexDigest(sha.Finish());
}

}  // namespace yarne
