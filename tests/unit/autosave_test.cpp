// The autosave kept whole and resumed exactly, the game's digest, kept
// games that cannot be resumed, the notes that name a disk's trouble, and
// the parser's memory taken back by undo. Played from a disk in memory.
#include "game/autosave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "console/console.h"
#include "demo_game.h"
#include "game/autosave_file.h"
#include "game/load.h"
#include "game/meta_commands.h"
#include "game/notes.h"
#include "game/save.h"
#include "game/save_file.h"
#include "platform/memory_disk.h"
#include "platform/sha256.h"
#include "startup/startup.h"
#include "state/history.h"
#include "state/play_state.h"
#include "test_game.h"
#include "texts/room_description.h"
#include "turn/main_loop.h"

namespace yarne {
namespace {

using testing::BuiltFiles;
using testing::DemoFiles;
using testing::GameFiles;
using testing::WalkthroughLines;

// A small game whose every-turn entries give points for the first command
// and for arriving somewhere not yet seen, whose hall shows the verb of the
// last command, and whose SAVE answers for itself once 7 was chosen.
constexpr const char* kShrine = R"(game SHRINE
room hall
  Name Hall
  Description
  | The hall. You might $VERB$ here.
  North yard
room yard
  Name Yard
  Description
  | The yard.
  South hall
  North cell
room cell
  Name Cell
  Description
  | The cell.
  South yard
noun coin
  Short A coin
  Location hall
  Description
  | A worn coin.
noun bread
  Short Some bread
  Location hall
  Description
  | A crust of bread.
creature monk
  Short A monk
  Location hall
  Gender she
  Description
  | A quiet monk.
message 1
| (five points for a first command)
message 2
| (three points for new ground)
message 3
| (the number seven remembered)
synonym DUMMY_VERB1 CHOOSE
command ANY
  IfFirstCommand AddScore 5 ShowMessage 1
command ANY
  IfArrivedUndescribed AddScore 3 ShowMessage 2
command DUMMY_VERB1
  AskNumber 1 10 CommandDone
command SAVE
  IfNumberEq 7 ShowMessage 3 CommandDone
)";

const GameFiles& ShrineFiles() {
    static const GameFiles files = BuiltFiles(kShrine, "SHRINE");
    return files;
}

constexpr const char* kEndOfKeys = "#END";

// Counts the keys read, so that a test can tell where play stands in them.
struct CountingPlatform : PlainPlatform {
    using PlainPlatform::PlainPlatform;
    std::size_t KeysRead = 0;
    int ReadKey() override {
        const int k = PlainPlatform::ReadKey();
        ++KeysRead;
        return k;
    }
};

// A game loaded and at its first prompt, with YARNE's additions and the
// autosave on; the keys are what is typed from there.
struct Session {
    Session(const GameFiles& files, const std::string& name, const std::string& keys,
            const MemoryDisk* disk = nullptr)
        : t(keys + kEndOfKeys + "\n") {
        if (disk) t.disk = *disk;
        t.disk.GameFiles = files;
        Game& g = t.g;
        g.Extras.Commands = true;
        g.Extras.Autosave.Available = true;
        g.Extras.Autosave.On = true;
        g.Console.Paging = false;
        ReadCommandLineArgs(g, {name});
        InitVerbNames(g);
        g.Play.World.State.FirstCommandPending = true;
        LoadGame(g);
        DescribeRoom(g, Detail::AsNeeded);
        StartHistory(g.Extras.History, g.Play);
    }

    // Reads and plays one line as the main loop does; false once the game is
    // over or the keys have run out.
    bool PlayNext() {
        Game& g = t.g;
        try {
            g.Play.Parsed.PreviousVerb = " ";
            const Line typed = ReadPromptLine(g);
            if (typed == kEndOfKeys) return false;
            if (IsOwnCommand(g, typed)) {
                RunOwnCommand(g, typed);
                return true;
            }
            if (PlayLine(g, typed)) return false;
            AfterPlayedLine(g, typed);
            return true;
        } catch (const ProgramExit&) {
            return false;
        }
    }
    void PlayAll() {
        while (PlayNext()) {
        }
    }
    // Resumes the autosave on the disk (answering the question with the
    // first key line) and starts the history as the main loop would.
    bool Resume() {
        const bool resumed = OfferResume(t.g);
        StartHistory(t.g.Extras.History, t.g.Play);
        return resumed;
    }
    std::string Kept() { return t.disk.Saves["SHRINE.AUTOSAVE"]; }

    testing::BasicTestGame<CountingPlatform, MemoryDisk> t;
};

std::string Lines(const std::vector<std::string>& lines, std::size_t from = 0) {
    std::string keys;
    for (std::size_t i = from; i < lines.size(); ++i) keys += lines[i] + "\n";
    return keys;
}

int LineCount(std::string_view keys) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), '\n'));
}

// --- SHA-256 and the game's digest ---

TEST(Sha256, TheStandardTestVectors) {
    const struct {
        std::string Message;
        const char* Digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message.substr(0, 60));
        EXPECT_EQ(Sha256Hex(c.Message), c.Digest);
        // The same given in uneven pieces, across the block boundaries.
        Sha256 pieces;
        for (std::size_t at = 0, step = 1; at < c.Message.size(); at += step, step = step * 3 % 97)
            pieces.Add(std::string_view(c.Message).substr(at, step));
        EXPECT_EQ(HexDigest(pieces.Finish()), c.Digest);
    }
}

// The page works out the same digest for its shelf: this literal is the
// one its own test checks.
TEST(GameDigest, OfATinyTwoFileGame) {
    MemoryDisk disk;
    disk.GameFiles["TINY.DAT"] = "TINY\n";
    disk.GameFiles["TINY.TTL"] = "Hello\r\n";
    EXPECT_EQ(GameDigest(disk, Word("TINY")),
              "ceae1bb761eceeb446709adfbd3a4da3ccfe36a5048c89de7dd07d2ca65e78f3");
}

// The page's shelf works the digest out in the browser: its test holds the
// same game and the same figure (tests/web/web_test.mjs, "digest"), and the
// order form, which is no game file, counts for neither.
TEST(GameDigest, TheSameAsThePagesOwnExample) {
    MemoryDisk disk;
    disk.GameFiles["tiny.d$$"] = "A line.\r\n";
    disk.GameFiles["ORDERFRM.QEX"] = "order";
    disk.GameFiles["TINY.DAT"] = std::string("\0\1", 2);
    EXPECT_EQ(GameDigest(disk, Word("TINY")),
              "49f983b31c0f7ac4951a0a89335501c055cdca69b27d9a2405639d915662df1c");
}

TEST(GameDigest, EveryFileInItsOrderAndAMissingOneAddsNothing) {
    MemoryDisk disk;
    const std::vector<std::string> order{"DAT", "TTL", "INS", "DA1", "DA2",
                                         "DA3", "DA4", "DA5", "D$$"};
    std::string all;
    for (const std::string& extension : order) {
        const std::string bytes = "bytes of " + extension + "\r\n";
        disk.GameFiles["G." + extension] = bytes;
        all += extension + " " + std::to_string(bytes.size()) + "\n" + bytes;
    }
    disk.GameFiles["G.XYZ"] = "not the game's";
    EXPECT_EQ(GameDigest(disk, Word("G")), Sha256Hex(all));
    const std::string before = GameDigest(disk, Word("G"));
    disk.GameFiles["G.DA3"][0] = 'B';
    EXPECT_NE(GameDigest(disk, Word("G")), before);
    disk.GameFiles.erase("G.DA3");
    disk.GameFiles.erase("G.INS");
    std::string without;
    for (const std::string& extension : order) {
        if (extension == "DA3" || extension == "INS") continue;
        const std::string bytes = "bytes of " + extension + "\r\n";
        without += extension + " " + std::to_string(bytes.size()) + "\n" + bytes;
    }
    EXPECT_EQ(GameDigest(disk, Word("G")), Sha256Hex(without));
}

// --- The file ---

std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(AutosaveFile, TheSavedGameThenTheSectionOfFacts) {
    Session s(ShrineFiles(), "SHRINE", "north\nexamine coin\n");
    s.PlayAll();
    const std::string kept = s.Kept();
    const std::string save =
        EncodeSavedGame(RunningSaveHeader(s.t.g), TakePlayState(s.t.g.Play.World));
    ASSERT_EQ(kept.substr(0, save.size()), save);
    const std::vector<std::string> facts = CrLfLines(kept.substr(save.size()));
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts[0], "YARNE AUTOSAVE");
    EXPECT_EQ(facts[1], "DIGEST " + s.t.g.Story.Files.Digest);
    for (const char* fact :
         {"FIRST_COMMAND_PENDING FALSE", "LAST_DESCRIBED_ROOM 3", "PARSER_PRONOUN COIN",
          "PARSER_TYPED_VERB examine", "PARSER_NOUN_NUMBER 200", "ROOM 2 FALSE FALSE FALSE",
          "NOUN 201 0 FALSE", "CREATURE 300 FALSE"})
        EXPECT_NE(std::find(facts.begin(), facts.end(), fact), facts.end()) << fact;
}

// RESTORE of an autosave copied to a ".$AV" name gives what RESTORE of a
// plain save of the same moment gives.
TEST(AutosaveFile, RestoresAsAPlainSaveWhenCopied) {
    Session s(ShrineFiles(), "SHRINE", "north\nnorth\nsave\nplain\n");
    s.PlayAll();
    MemoryDisk disk = s.t.disk;
    disk.Saves["COPY.$AV"] = disk.Saves["SHRINE.AUTOSAVE"];
    disk.Saves.erase("SHRINE.AUTOSAVE");
    auto restore = [&](const char* name) {
        Session r(ShrineFiles(), "SHRINE", std::string("restore\n") + name + "\nlook\nscore\n",
                  &disk);
        r.t.g.Extras.Autosave.On = false;
        r.t.ClearOutput();
        r.PlayAll();
        std::string out = r.t.Output();
        // The listing names both files; what follows is compared.
        out = out.substr(out.find("Name saved under"));
        out = out.substr(out.find('\n'));
        return std::make_pair(out, TakePlayState(r.t.g.Play.World));
    };
    const auto [plainOut, plainState] = restore("PLAIN");
    const auto [copyOut, copyState] = restore("COPY");
    EXPECT_EQ(copyOut, plainOut);
    EXPECT_TRUE(SameGame(copyState, plainState));
    EXPECT_NE(copyOut.find("The cell."), std::string::npos) << copyOut;
}

TEST(AutosaveFile, TextsThatHoldLineEndsAndPercentSignsComeBackWhole) {
    Session s(ShrineFiles(), "SHRINE", "");
    Game& g = s.t.g;
    g.Play.Parsed.TypedVerb = "a%b\rc\nd\x1a";
    g.Play.Parsed.PronounWord = "  two  blanks ";
    KeptGame now{TakePlayState(g.Play.World), g.Play.Script, TakeParserMemory(g.Play.Parsed)};
    const std::string bytes = EncodeAutosave(RunningSaveHeader(g), g.Story.Files.Digest, now);
    KeptGame fresh = now;
    fresh.Parser = {};
    const DecodedAutosave back =
        DecodeAutosave(RunningSaveHeader(g), g.Story.Files.Digest, fresh, bytes);
    ASSERT_EQ(back.Problem, KeptProblem::None);
    EXPECT_TRUE(back.Whole);
    EXPECT_EQ(back.Kept.Parser, now.Parser);
}

// A fact that is there but unusable makes the file damaged; names not known
// are passed over.
TEST(AutosaveFile, FactsCheckedNamesNotKnownPassedOver) {
    Session s(ShrineFiles(), "SHRINE", "north\n");
    s.PlayAll();
    const std::string kept = s.Kept();
    Game& g = s.t.g;
    const KeptGame now{TakePlayState(g.Play.World), g.Play.Script, TakeParserMemory(g.Play.Parsed)};
    const struct {
        const char* Added;
        KeptProblem Problem;
    } cases[] = {
        {"SOMETHING_LATER 17 and more\r\n", KeptProblem::None},
        {"PLAYER_DEAD maybe\r\n", KeptProblem::Damaged},
        {"LAST_DESCRIBED_ROOM 99999\r\n", KeptProblem::Damaged},
        {"PARSER_NOUN_NUMBER 250\r\n", KeptProblem::Damaged},  // no such thing
        {"NOUN 200 by FALSE\r\n", KeptProblem::Damaged},
        {"NOUN 200 300 FALSE\r\n", KeptProblem::None},  // placed by the monk
        {"ROOM 3 TRUE\r\n", KeptProblem::Damaged},      // values missing
        {"PARSER_PRONOUN bad%zz\r\n", KeptProblem::Damaged},
        {"DIGEST 0000\r\n", KeptProblem::GameChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Added);
        const DecodedAutosave d =
            DecodeAutosave(RunningSaveHeader(g), g.Story.Files.Digest, now, kept + c.Added);
        EXPECT_EQ(d.Problem, c.Problem);
    }
    // The section must follow the saved game's last line.
    std::string shifted = kept;
    shifted.insert(shifted.find("YARNE AUTOSAVE"), "extra\r\n");
    EXPECT_EQ(DecodeAutosave(RunningSaveHeader(g), g.Story.Files.Digest, now, shifted).Problem,
              KeptProblem::Damaged);
}

// --- The resume gives back the game as played on ---

// Plays the demo's walkthrough; after every line, the autosave written then
// is resumed into a fresh game, the rest is played in both, and the whole
// output of the rest must be the same.
TEST(Resume, EveryMomentOfAWalkthroughPlaysOnAsTheGameDid) {
    const std::string keys = Lines(WalkthroughLines());
    Session played(DemoFiles(), "LANTERN", keys);
    std::vector<std::string> kept;
    std::vector<std::size_t> outputAt;
    std::vector<std::size_t> keysAt;  // a line may answer questions too
    std::vector<std::mt19937> random;
    played.t.ClearOutput();
    while (true) {
        outputAt.push_back(played.t.Output().size());
        keysAt.push_back(played.t.io.KeysRead);
        kept.push_back(played.t.disk.Saves["LANTERN.AUTOSAVE"]);
        random.push_back(played.t.g.Random);
        if (!played.PlayNext()) break;
    }
    const std::string whole = played.t.Output();
    ASSERT_GT(kept.size(), 40u);
    int resumes = 0;
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        if (kept[i].empty()) continue;                       // no step yet
        const std::string typed = keys + kEndOfKeys + "\n";  // as the session was given them
        ASSERT_LT(keysAt[i], typed.size());
        const std::string rest = typed.substr(keysAt[i]);
        SCOPED_TRACE("resumed before " + rest.substr(0, rest.find('\n')));
        MemoryDisk disk;
        disk.Saves["LANTERN.AUTOSAVE"] = kept[i];
        Session resumed(DemoFiles(), "LANTERN", "y\n" + rest, &disk);
        ASSERT_TRUE(resumed.Resume());
        resumed.t.g.Random = random[i];
        resumed.t.ClearOutput();
        resumed.PlayAll();
        ASSERT_EQ(resumed.t.Output(), whole.substr(outputAt[i]));
        ++resumes;
    }
    EXPECT_GT(resumes, 30);
}

// The scripts' first-command and new-ground tests, and the score they give,
// are those of the game played on.
TEST(Resume, TheScriptsMarksAndTheScoreAsPlayedOn) {
    const struct {
        const char* Before;
        int Moves;  // the lines typed at the prompt in Before
        const char* After;
    } cases[] = {
        {"look\n", 1, "look\nscore\n"},            // the first command's points once
        {"north\n", 1, "look\nscore\n"},           // arrived in the yard, not yet seen
        {"north\nnorth\n", 2, "south\nscore\n"},   // both marks spent
        {"examine coin\n", 1, "examine it\n"},     // the pronoun
        {"wear coin\n", 1, "colors\n"},            // the hall shows the last verb typed
        {"choose\n7\n", 1, "save\n"},              // the number the script asked for
        {"examine coin\nxyzzy\n", 2, "colors\n"},  // a refused line's verb, no move
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + "/ " + c.After);
        Session played(ShrineFiles(), "SHRINE", std::string(c.Before) + c.After);
        for (int i = 0; i < c.Moves; ++i) played.PlayNext();
        MemoryDisk disk;
        disk.Saves["SHRINE.AUTOSAVE"] = played.Kept();
        played.t.ClearOutput();
        played.PlayAll();

        Session resumed(ShrineFiles(), "SHRINE", std::string("y\n") + c.After, &disk);
        ASSERT_TRUE(resumed.Resume());
        resumed.t.ClearOutput();
        resumed.PlayAll();
        EXPECT_EQ(resumed.t.Output(), played.t.Output());
        EXPECT_EQ(resumed.t.g.Play.World.State.Score, played.t.g.Play.World.State.Score);
    }
}

// An autosave of an earlier YARNE (a saved game alone, no section) still
// resumes, by the saved game's own checks.
TEST(Resume, AnAutosaveWithoutTheSectionResumesAsBefore) {
    Session played(ShrineFiles(), "SHRINE", "north\nnorth\n");
    played.PlayAll();
    MemoryDisk disk;
    disk.Saves["SHRINE.AUTOSAVE"] =
        EncodeSavedGame(RunningSaveHeader(played.t.g), TakePlayState(played.t.g.Play.World));
    Session resumed(ShrineFiles(), "SHRINE", "y\nscore\n", &disk);
    ASSERT_TRUE(resumed.Resume());
    EXPECT_EQ(resumed.t.g.Play.World.State.CurrentRoom, played.t.g.Play.World.State.CurrentRoom);
    EXPECT_EQ(resumed.t.g.Play.World.State.TurnCount, 2);
}

// A digest that differs refuses the autosave (set aside); one without a
// digest is checked by the saved game's header alone.
TEST(Resume, AnotherVersionOfTheGameIsRefused) {
    Session played(ShrineFiles(), "SHRINE", "north\n");
    played.PlayAll();
    GameFiles changed = ShrineFiles();
    changed["SHRINE.TTL"] += " ";  // the same name, the same records
    MemoryDisk disk;
    disk.Saves["SHRINE.AUTOSAVE"] = played.Kept();
    Session refused(changed, "SHRINE", "\n", &disk);
    refused.t.ClearOutput();
    EXPECT_FALSE(refused.Resume());
    EXPECT_EQ(refused.t.Output(),
              "\n[The game kept in SHRINE.AUTOSAVE is from another version of this game: it\n"
              " cannot be resumed. It is kept as SHRINE.AUTOSAVE.OLD, and the game starts\n"
              " afresh.]\n\n                    -- Hit <RETURN> to continue --\n\n");
    EXPECT_EQ(refused.t.disk.Saves.count("SHRINE.AUTOSAVE"), 0u);
    EXPECT_EQ(refused.t.disk.Saves["SHRINE.AUTOSAVE.OLD"], played.Kept());

    disk.Saves["SHRINE.AUTOSAVE"] =
        EncodeSavedGame(RunningSaveHeader(played.t.g), TakePlayState(played.t.g.Play.World));
    Session old(changed, "SHRINE", "y\n", &disk);
    EXPECT_TRUE(old.Resume());
}

// Only Y and N answer the question: Enter alone, or any other answer, asks
// again.
TEST(Resume, OnlyYOrNAnswersTheQuestion) {
    Session played(ShrineFiles(), "SHRINE", "north\n");
    played.PlayAll();
    MemoryDisk disk;
    disk.Saves["SHRINE.AUTOSAVE"] = played.Kept();
    {
        Session s(ShrineFiles(), "SHRINE", "\nmaybe\n\nno\n", &disk);
        s.t.ClearOutput();
        EXPECT_FALSE(s.Resume());
        const std::string q = "Resume it (Y), or start afresh (N)? ";
        EXPECT_EQ(s.t.Output(), "\n[The game kept from last time: Yard, move 1.]\n" + q + "\n" + q +
                                    "MAYBE\n" + q + "\n" + q + "NO\n");
        EXPECT_EQ(s.t.disk.Saves.count("SHRINE.AUTOSAVE"), 1u);
    }
    {
        Session s(ShrineFiles(), "SHRINE", "x\nyes\n", &disk);
        EXPECT_TRUE(s.Resume());
        EXPECT_EQ(s.t.g.Play.World.State.TurnCount, 1);
    }
}

// --- Notes naming the disk's trouble ---

// A disk that fails every write, rename and removal, for a given reason.
struct TroubledDisk : MemoryDisk {
    std::string Reason = "Read-only file system";
    bool Failing = true;
    bool WriteSave(std::string_view name, std::string_view bytes) override {
        return !Failing && MemoryDisk::WriteSave(name, bytes);
    }
    bool RenameSave(std::string_view from, std::string_view to) override {
        return !Failing && MemoryDisk::RenameSave(from, to);
    }
    bool RemoveSave(std::string_view name) override {
        return !Failing && MemoryDisk::RemoveSave(name);
    }
    std::string LastTrouble() override { return Failing ? Reason : std::string(); }
};

// The whole program on the shrine, as `yarne SHRINE` runs it, with the
// autosave on; returns the output.
std::string RunShrine(TroubledDisk& disk, const std::string& keys, bool notes) {
    return testing::RunWithAutosave(disk, keys, "SHRINE", ShrineFiles(),
                                    [&](Game& g) { g.Extras.Notes = notes; });
}

std::string After(const std::string& out, const std::string& from) {
    const std::size_t at = out.find(from);
    return at == std::string::npos ? std::string("(not found: " + from + ")") : out.substr(at);
}

TEST(Notes, TheAutosavesFailedWriteNamesTheFileAndTheReason) {
    const struct {
        const char* Reason;
        const char* Said;
    } cases[] = {
        {"Read-only file system",
         "[The game could not be kept in SHRINE.AUTOSAVE: Read-only file system; play\n"
         " goes on.]\n\nWhat Now? "},
        {"Is a directory",
         "[The game could not be kept in SHRINE.AUTOSAVE: Is a directory; play goes on.]\n\n"
         "What Now? "},
        {"Permission denied",
         "[The game could not be kept in SHRINE.AUTOSAVE: Permission denied; play goes\n"
         " on.]\n\nWhat Now? "},
        {"", "[The game could not be kept in SHRINE.AUTOSAVE; play goes on.]\n\nWhat Now? "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason);
        TroubledDisk disk;
        disk.Reason = c.Reason;
        const std::string out = RunShrine(disk, "\nnorth\nsouth\n", false);
        EXPECT_EQ(After(out, "[The game").substr(0, std::string(c.Said).size()), c.Said);
        EXPECT_EQ(out.find("[The game", out.find("[The game") + 1), std::string::npos)
            << "said twice";
    }
}

TEST(Notes, AFailedSaveKeepsTheGamesOwnLineAndAddsTheReasonForAPlayer) {
    TroubledDisk disk;
    const std::string said = RunShrine(disk, "\nsave\nkept\n", true);
    EXPECT_NE(said.find("Disk error - the game was not saved.\n"
                        "[KEPT.$AV could not be written: Read-only file system.]\n"),
              std::string::npos)
        << said;
    const std::string plain = RunShrine(disk, "\nsave\nkept\n", false);
    EXPECT_NE(plain.find("Disk error - the game was not saved.\n[The game could not be kept"),
              std::string::npos)
        << plain;
    EXPECT_EQ(plain.find("[KEPT.$AV"), std::string::npos);
}

TEST(Notes, AQuitThatCannotRemoveTheAutosaveSaysSo) {
    TroubledDisk disk;
    disk.Failing = false;
    RunShrine(disk, "\nnorth\n", false);
    ASSERT_EQ(disk.Saves.count("SHRINE.AUTOSAVE"), 1u);
    disk.Failing = true;
    const std::string out = RunShrine(disk, "y\nquit\ny\n", false);
    EXPECT_NE(
        out.find("OK - quitting game.\n"
                 "[The game kept in SHRINE.AUTOSAVE could not be removed: Read-only file system;\n"
                 " it would be offered again at the next start.]\n"
                 "You have seen"),
        std::string::npos)
        << out;
}

// A kept game that cannot be resumed, in a folder where it cannot be set
// aside either: it stays, and nothing writes over it.
TEST(Notes, AKeptGameThatCannotBeSetAsideStaysUntouched) {
    TroubledDisk disk;
    disk.Saves["SHRINE.AUTOSAVE"] = "SHRINE.DAT\r\nnot a number\r\n";
    disk.Failing = true;
    const std::string out = RunShrine(disk, "\n\nnorth\n", false);
    EXPECT_NE(out.find("[The game kept in SHRINE.AUTOSAVE is damaged: it cannot be resumed, nor "
                       "set\n aside as SHRINE.AUTOSAVE.OLD: Read-only file system. It stays as it "
                       "is, this\n game is not kept, and the game starts afresh.]\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("could not be kept"), std::string::npos) << out;
    EXPECT_EQ(disk.Saves["SHRINE.AUTOSAVE"], "SHRINE.DAT\r\nnot a number\r\n");
}

TEST(Notes, BrokenAtBlanksShorterThanTheScreen) {
    EXPECT_EQ(NoteLines("[short]"), "[short]\n");
    const std::string words(78, 'x');
    EXPECT_EQ(NoteLines("[" + words + " y]"), "[" + words + "\n y]\n");
    EXPECT_EQ(NoteLines("[a " + std::string(90, 'z') + " b]"),
              "[a\n " + std::string(90, 'z') + "\n b]\n");
}

// --- Undo takes back the parser's memory ---

// A line and /UNDO against never typing it: what the later lines print is
// the same.
TEST(UndoParserMemory, ALineUndoneIsALineNeverTyped) {
    const struct {
        const char* Before;
        const char* Undone;
        const char* Later;
    } cases[] = {
        {"examine coin\n", "examine bread\n", "examine it\n"},
        {"examine monk\n", "examine coin\n", "examine her\n"},
        {"wear coin\n", "north\n", "colors\n"},          // the hall shows the last verb
        {"wear coin\n", "examine bread\n", "colors\n"},  // the noun's, too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + c.Undone + c.Later);
        Session undone(ShrineFiles(), "SHRINE",
                       std::string(c.Before) + c.Undone + "/undo\n" + c.Later);
        for (int i = 0; i < LineCount(c.Before) + LineCount(c.Undone) + 1; ++i) undone.PlayNext();
        undone.t.ClearOutput();
        undone.PlayAll();
        Session never(ShrineFiles(), "SHRINE", std::string(c.Before) + c.Later);
        for (int i = 0; i < LineCount(c.Before); ++i) never.PlayNext();
        never.t.ClearOutput();
        never.PlayAll();
        EXPECT_EQ(undone.t.Output(), never.t.Output());
    }
}

// Undo and redo move the memory with the game; a refused line changes what
// the memory holds, and is no step.
TEST(UndoParserMemory, RedoGivesItBackAndARefusedLineIsNoStep) {
    Session s(ShrineFiles(), "SHRINE", "examine coin\nexamine bread\nxyzzy\n/undo\n/redo\n");
    for (int i = 0; i < 3; ++i) s.PlayNext();
    EXPECT_EQ(s.t.g.Extras.History.Back.size(), 2u);
    s.PlayNext();
    EXPECT_EQ(s.t.g.Play.Parsed.PronounWord, "COIN");
    s.PlayNext();
    EXPECT_EQ(s.t.g.Play.Parsed.PronounWord, "BREAD");
    EXPECT_EQ(s.t.g.Play.Parsed.TypedVerb, "examine");
}

}  // namespace
}  // namespace yarne
