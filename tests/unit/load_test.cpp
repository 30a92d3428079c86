// Loading the game files: what lands where, the files that are read only
// when needed, and the sound end of start-up on damaged files.
#include "game/load.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "built_game.h"
#include "test_game.h"

namespace yarne {
namespace {

using testing::BuiltGame;
using testing::TestGame;

// The numbers the tests expect come from here. The hall has no number and becomes room 2; the yard
// asks for 4, which leaves 3 as a gap. The lamp is noun 200 and the box asks for 205, so the files
// hold 3 room records (2 to 4) and 6 noun records (200 to 205) for fewer things. The cat is
// creature 300.
constexpr const char* kGame = R"(
game LOADME
StartRoom yard
TreasureRoom hall
MaxScore 50
synonym GET GRAB SNATCH
synonym DUMMY_VERB1 DIG
intro
| Welcome.
message 3
| Three.
room hall
  Name Great Hall
  North yard
  Help
  | Hall help.
room yard 4
  Name Yard
  South hall
  LightRequirement 1
  Description
  | The yard.
noun lamp
  Location carried
  Description
  | The lamp.
noun coat
  Location worn
noun box 205
  Location yard
  Closable
creature cat
  Location yard
  Gender she
command GET lamp
  ShowMessage 3 CommandDone
command to cat ANY
  CommandDone
)";

// A loaded game; the output of loading (the introduction) is kept.
struct Loaded {
    explicit Loaded(const std::string& source, std::string keys = {})
        : built(source), t(std::move(keys)) {
        // LoadGame finds its files by this name, so it must be set before the load; a test can
        // damage the built files in between.
        t.g.Story.Files.BaseName = built.Name();
    }
    BuiltGame built;
    TestGame t;
};

TEST(LoadGame, FillsTheWorldFromTheGameFiles) {
    Loaded l(kGame);
    // Leftovers of an earlier game. Without them the zeros checked below would prove nothing,
    // since a new state might hold zeros anyway.
    l.t.g.Play.World.State.Flags[7] = true;
    l.t.g.Play.World.State.TurnCount = 9;
    l.t.g.Play.World.State.ScriptVariables[2] = 4;
    LoadGame(l.t.g);
    const Game& g = l.t.g;
    const GameState& s = g.Play.World.State;

    EXPECT_EQ(s.StartRoom, 4);
    EXPECT_EQ(s.CurrentRoom, 4);
    EXPECT_EQ(s.TreasureRoom, 2);
    EXPECT_EQ(s.MaxScore, 50);
    EXPECT_EQ(s.LastRoom, 4);
    // The highest number in use, not a count: there are three nouns, but the last is 205.
    EXPECT_EQ(s.LastNoun, 205);
    EXPECT_EQ(s.LastCreature, 300);
    EXPECT_EQ(s.CarriedCount, 1);
    EXPECT_EQ(s.WornCount, 1);
    EXPECT_TRUE(s.HasCommands);
    EXPECT_EQ(s.CommandEntryCount, 2);
    EXPECT_EQ(s.LastDescribedRoom, 1000);  // left as start-up set it
    EXPECT_FALSE(s.Flags[7]);
    EXPECT_EQ(s.TurnCount, 0);
    EXPECT_EQ(s.ScriptVariables[2], 0);

    EXPECT_EQ(g.Play.World.Rooms[2].Name, "Great Hall");
    EXPECT_EQ(g.Play.World.Rooms[2].Exits[kExitNorth], 4);
    EXPECT_EQ(g.Play.World.Rooms[3].Name, "none");  // a gap in the numbering
    EXPECT_EQ(g.Play.World.Rooms[4].LightRequirement, 1);
    // The box and the cat; creatures count as contents just as nouns do.
    EXPECT_EQ(g.Play.World.Rooms[4].ContentsCount, 2);
    EXPECT_EQ(NounAt(g.Play.World, 200)->Name, "LAMP");
    // Location 1 stands for carried, which is why rooms are numbered from 2.
    EXPECT_EQ(NounAt(g.Play.World, 200)->Location, 1);
    EXPECT_EQ(NounAt(g.Play.World, 202)->Name, "none");
    EXPECT_TRUE(NounAt(g.Play.World, 205)->Closable);
    EXPECT_EQ(CreatureAt(g.Play.World, 300)->Gender, 1);

    // The list leaves out GET itself and has a blank on both sides of each word; a verb without
    // synonyms holds a single blank.
    EXPECT_EQ(g.Story.Vocabulary.VerbSynonyms[33], " GRAB SNATCH ");
    EXPECT_EQ(g.Story.Vocabulary.VerbSynonyms[56], " DIG ");
    EXPECT_EQ(g.Story.Vocabulary.VerbSynonyms[1], " ");

    // GET is slot 33; the cat's slot is its number.
    EXPECT_EQ(g.Story.Commands.VerbFirstEntry[33], 1);
    EXPECT_EQ(g.Story.Commands.VerbLastEntry[33], 1);
    EXPECT_EQ(g.Story.Commands.VerbFirstEntry[300], 2);
    EXPECT_EQ(g.Story.Commands.VerbLastEntry[300], 2);
    // A slot without entries runs from 0 to -1, so a loop from first to last does nothing.
    EXPECT_EQ(g.Story.Commands.VerbFirstEntry[0], 0);
    EXPECT_EQ(g.Story.Commands.VerbLastEntry[0], -1);
    // Entries are numbered from 1, so two of them need three elements and element 0 stands for no
    // command.
    ASSERT_EQ(g.Story.Commands.Entries.size(), 3u);
    EXPECT_EQ(g.Story.Commands.Entries[1].VerbWord, "GET");
    EXPECT_EQ(g.Story.Commands.Entries[1].NounWord, "LAMP");
    // The script "ShowMessage 3 CommandDone" as numbers: 133, its argument 3, then 156. The zero
    // after them marks unused room.
    EXPECT_EQ(g.Story.Commands.Entries[1].Tokens[0], 133);
    EXPECT_EQ(g.Story.Commands.Entries[1].Tokens[1], 3);
    EXPECT_EQ(g.Story.Commands.Entries[1].Tokens[2], 156);
    EXPECT_EQ(g.Story.Commands.Entries[1].Tokens[3], 0);

    const DescriptionIndex& x = g.Story.Descriptions.Index;
    // Start 0 means that there is no text, as for message 4 below, so real texts begin at record 1
    // or later.
    EXPECT_GT(x.Intro.Start, 0);
    EXPECT_EQ(x.Messages[3].Length, 1);
    EXPECT_EQ(x.Messages[4].Start, 0);
    // Rooms and nouns share this table. Their numbers cannot meet, as rooms end at 199 and nouns
    // begin at 200.
    EXPECT_EQ(x.HelpNounDescr[2].Length, 1);    // the hall's help
    EXPECT_EQ(x.HelpNounDescr[200].Length, 1);  // the lamp's description
    EXPECT_EQ(x.RoomDescr[4].Length, 1);
    EXPECT_EQ(g.Story.Descriptions.Records.size() % kDescriptionRecordSize, 0u);
    EXPECT_GT(g.Story.Descriptions.Records.size(), 0u);

    // Loading prints nothing: start-up shows the introduction.
    EXPECT_EQ(l.t.Output(), "");
}

TEST(LoadGame, ReadsNoCreatureOrCommandFileWhenTheGameHasNone) {
    Loaded l("room hall\nnoun lamp\nintro\n| Hi.\n");
    // With both files gone, the load succeeds only if it does not try to open them.
    std::filesystem::remove(l.built.File(".DA4"));
    std::filesystem::remove(l.built.File(".DA5"));
    LoadGame(l.t.g);
    EXPECT_EQ(l.t.g.Play.World.State.LastCreature, 0);
    EXPECT_FALSE(l.t.g.Play.World.State.HasCommands);
    EXPECT_EQ(l.t.g.Story.Descriptions.Index.Intro.Length, 1);
}

// Replaces line `number` (from 1) of the CR LF text of `bytes`.
std::string WithLine(const std::string& bytes, int number, const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Relies on the last line ending in CR LF like the others.
        std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    lines[number - 1] = text;
    std::string out;
    // Puts back the line ends that the split took away, so the other lines keep their bytes.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

TEST(LoadGame, NumberLinesSkipLeadingBlanksAndIgnoreTheRest) {
    Loaded l(kGame);
    l.built.Write(".DA1", WithLine(l.built.Read(".DA1"), 3, "   77 points at most"));
    LoadGame(l.t.g);
    EXPECT_EQ(l.t.g.Play.World.State.MaxScore, 77);
}

TEST(LoadGame, OnlyTrueInCapitalsMeansCommands) {
    Loaded l(kGame);
    l.built.Write(".DA1", WithLine(l.built.Read(".DA1"), 12, "true"));
    LoadGame(l.t.g);
    EXPECT_FALSE(l.t.g.Play.World.State.HasCommands);
    // Without commands the slot lines are taken as the synonym lines.
    EXPECT_EQ(l.t.g.Story.Vocabulary.VerbSynonyms[0], "0");
}

struct BadFile {
    const char* Name;
    // Spoils the files of a freshly built game before it is loaded.
    std::function<void(const BuiltGame&)> Damage;
    // The exact message expected, or null when the game must still load.
    const char* Message;
};

TEST(LoadGame, DamagedFilesEndStartUpWithTheFileNamed) {
    auto line = [](int n, const char* text) {
        // Copies the number and the pointer, because the parameters are gone by the time the
        // damage is done; the texts are literals and stay valid.
        return [=](const BuiltGame& b) { b.Write(".DA1", WithLine(b.Read(".DA1"), n, text)); };
    };
    auto cut = [](const char* ext, std::size_t size) {
        return [=](const BuiltGame& b) { b.Write(ext, b.Read(ext).substr(0, size)); };
    };
    // The cuts are chosen at record edges. 173 * 2 + 10 bytes hold two whole room records and a
    // piece of the third, which does not count. In the D$$ file records are numbered from 0: 81 *
    // 2 bytes hold records 0 and 1, enough for the introduction in record 1 but not for message 3
    // in record 2. One byte less and record 1 is incomplete, so the introduction itself fails.
    const BadFile cases[] = {
        {"no DA1", [](const BuiltGame& b) { std::filesystem::remove(b.File(".DA1")); },
         "LOADME.DA1: the file is missing or cannot be read"},
        {"no DA3", [](const BuiltGame& b) { std::filesystem::remove(b.File(".DA3")); },
         "LOADME.DA3: the file is missing or cannot be read"},
        {"no DA4", [](const BuiltGame& b) { std::filesystem::remove(b.File(".DA4")); },
         "LOADME.DA4: the file is missing or cannot be read"},
        {"no D$$", [](const BuiltGame& b) { std::filesystem::remove(b.File(".D$$")); },
         "LOADME.D$$: the file is missing or cannot be read"},
        {"DA1 ends in the header", cut(".DA1", 10),
         "LOADME.DA1: the file ends before line 4 (last room number)"},
        {"DA1 ends in the creature lines", line(12, "TRUE"), nullptr},  // control: loads
        {"short DA2", cut(".DA2", 173 * 2 + 10),
         "LOADME.DA2: the file is short: it holds 2 of the 3 room records needed (173 bytes "
         "each)"},
        {"short DA3", cut(".DA3", 0),
         "LOADME.DA3: the file is short: it holds 0 of the 6 noun records needed (268 bytes "
         "each)"},
        {"short DA5", cut(".DA5", 131),
         "LOADME.DA5: the file is short: it holds 1 of the 2 command entry records needed "
         "(131 bytes each)"},
        {"too many rooms", line(4, "200"),
         "LOADME.DA1: the last room number is 200, outside 1 to 199"},
        {"no rooms", line(4, "0"), "LOADME.DA1: the last room number is 0, outside 1 to 199"},
        {"too many nouns", line(5, "300"),
         "LOADME.DA1: the last noun number is 300, outside 199 to 299"},
        {"nouns below 199", line(5, "150"),
         "LOADME.DA1: the last noun number is 150, outside 199 to 299"},
        {"too many creatures", line(6, "400"),
         "LOADME.DA1: the last creature number is 400, above 399"},
        {"too many entries", line(7, "401"),
         "LOADME.DA1: the number of command entries is 401, outside 0 to 400"},
        {"negative entries", line(7, "-1"),
         "LOADME.DA1: the number of command entries is -1, outside 0 to 400"},
        {"start outside the rooms", line(1, "9"),
         "LOADME.DA1: the start room 9 is not a room (2 to 4)"},
        {"no number", line(2, "hall"), "LOADME.DA1: line 2 (treasure room): a number was expected"},
        // The description index is checked against the file before anything is shown.
        {"D$$ cut after the introduction", cut(".D$$", 81 * 2),
         "LOADME.D$$: the file is short: the MESSAGE text of message 3 needs record 2, and the "
         "file holds 2 records of 81 bytes"},
        {"D$$ cut inside the introduction", cut(".D$$", 81 * 2 - 1),
         "LOADME.D$$: the file is short: the INTRO text needs record 1, and the file holds 1 "
         "record of 81 bytes"},
        {"D$$ empty", cut(".D$$", 0),
         "LOADME.D$$: the file is short: the INTRO text needs record 1, and the file holds 0 "
         "records of 81 bytes"},
        {"a folder for the DA1",
         [](const BuiltGame& b) {
             // The file has to go first, as a folder cannot be created under a name already taken.
             std::filesystem::remove(b.File(".DA1"));
             std::filesystem::create_directory(b.File(".DA1"));
         },
         "LOADME.DA1: this is a folder, not a game file"},
        {"a pipe for the DA3",
         [](const BuiltGame& b) {
             // Opening a pipe for reading normally waits for a writer, so the load must notice
             // what stands there or the test would hang.
             std::filesystem::remove(b.File(".DA3"));
             ::mkfifo(b.File(".DA3").c_str(), 0600);
         },
         "LOADME.DA3: the file is missing or cannot be read (a pipe or a device stands there)"},
        {"out of 16 bits", line(3, "40000"),
         "LOADME.DA1: line 3 (maximum score): the number is out of range"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, so one case's damage does not reach the next.
        Loaded l(kGame);
        c.Damage(l.built);
        if (!c.Message) {
            EXPECT_NO_THROW(LoadGame(l.t.g));
            continue;
        }
        try {
            LoadGame(l.t.g);
            // Reached only when LoadGame returns, that is, when the damage went unnoticed.
            ADD_FAILURE() << "loaded without complaint";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.Status, 1);
            EXPECT_EQ(e.Message, c.Message);
        }
        EXPECT_EQ(l.t.Output(), "");  // nothing of the introduction
    }
}

TEST(LoadGame, ShortDa1IsReportedAtTheLineThatIsMissing) {
    Loaded l(kGame);
    // Header (12) + slots (800) + synonyms (106) + messages (500) + 3 rooms
    // (18) + 6 nouns (72) + 1 creature (2) = 1510 lines; cut the last one.
    std::string da1 = l.built.Read(".DA1");
    // The last CR LF begins at size - 2, so a search from size - 3 finds the one before it. For
    // "a\r\nb\r\n", 6 bytes, it finds position 1, and keeping 1 + 2 bytes leaves "a\r\n".
    std::size_t at = da1.rfind("\r\n", da1.size() - 3);
    l.built.Write(".DA1", da1.substr(0, at + 2));
    try {
        LoadGame(l.t.g);
        ADD_FAILURE() << "loaded without complaint";
    } catch (const ProgramExit& e) {
        // 1509 lines remain, and the message names the first one that is missing, the second of
        // the creature's two.
        EXPECT_EQ(e.Message,
                  "LOADME.DA1: the file ends before line 1510 (creature description index)");
    }
}

}  // namespace
}  // namespace yarne
