// Undo and redo, YARNE's own "/" commands and the autosave, played on the
// demo game from a disk in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "console/console.h"
#include "demo_game.h"
#include "game/autosave.h"
#include "game/load.h"
#include "game/meta_commands.h"
#include "game/save_file.h"
#include "platform/memory_disk.h"
#include "startup/startup.h"
#include "state/history.h"
#include "state/play_state.h"
#include "test_game.h"
#include "texts/room_description.h"
#include "turn/main_loop.h"

namespace yarne {
namespace {

// The plain stream has no undo key; here Ctrl-U gives it, as the terminal's
// platform does.
struct UndoKeyPlatform : PlainPlatform {
    using PlainPlatform::PlainPlatform;
    int ReadKey() override {
        const int k = PlainPlatform::ReadKey();
        return k == 21 ? kKeyUndo : k;
    }
};

using Demo = testing::BasicTestGame<UndoKeyPlatform, MemoryDisk>;

using testing::DemoFiles;
using testing::WalkthroughLines;

std::string Keys(const std::vector<std::string>& lines) {
    std::string keys;
    for (const std::string& line : lines) keys += line + "\n";
    return keys;
}

// The line that ends the keys given to a test game: read, it stops play
// before the input runs out (after which nothing more would be written).
constexpr const char* kEndOfKeys = "#END";

// The demo loaded and at its first prompt, with YARNE's additions on; the
// keys are what is typed from there.
struct DemoGame {
    explicit DemoGame(const std::string& keys, MemoryDisk* disk = nullptr)
        : t(keys + kEndOfKeys + "\n") {
        if (disk) t.disk = *disk;
        t.disk.GameFiles = DemoFiles();
        Game& g = t.g;
        g.Extras.Commands = true;
        g.Extras.Version = "yarne 9.9";
        g.Console.Paging = false;
        ReadCommandLineArgs(g, {"LANTERN"});
        InitVerbNames(g);
        LoadGame(g);
        DescribeRoom(g, Detail::AsNeeded);
        StartHistory(g.Extras.History, g.Play);
    }

    // Reads and plays one line as the main loop does; false once the game is
    // over or the keys have run out.
    bool PlayNext() {
        Game& g = t.g;
        try {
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
    // A "/" command run directly, its output returned.
    std::string Own(const char* line) {
        t.ClearOutput();
        RunOwnCommand(t.g, Line(line));
        return t.Output();
    }
    PlayState Now() const { return TakePlayState(t.g.Play.World); }

    Demo t;
};

// Plays the walkthrough but its winning line, checking after every line
// that the history holds the game exactly (nothing changed went unseen).
TEST(Undo, TheHistoryFollowsEveryChangeOfAWholeGame) {
    std::vector<std::string> lines = WalkthroughLines();
    lines.resize(lines.size() - 2);  // "light beacon" wins, "look" is never read
    DemoGame d(Keys(lines));
    const PlayState start = d.Now();
    const ScriptMarks scriptAtStart = d.t.g.Play.Script;
    int lineCount = 0;
    while (d.PlayNext()) {
        ++lineCount;
        ASSERT_TRUE(SameGame(d.t.g.Extras.History.Now, d.Now())) << "after line " << lineCount;
    }
    const PlayState end = d.Now();
    const int steps = static_cast<int>(d.t.g.Extras.History.Back.size());
    EXPECT_GT(steps, 40);

    for (int i = 0; i < steps; ++i) ASSERT_NE(d.Own("/UNDO").find("[Undone: "), std::string::npos);
    EXPECT_EQ(d.Own("/UNDO"), "[Nothing to undo.]\n");
    EXPECT_TRUE(SameGame(d.Now(), start));
    EXPECT_EQ(d.t.g.Play.Script, scriptAtStart);

    for (int i = 0; i < steps; ++i) ASSERT_NE(d.Own("/REDO").find("[Redone: "), std::string::npos);
    EXPECT_EQ(d.Own("/REDO"), "[Nothing to redo.]\n");
    EXPECT_TRUE(SameGame(d.Now(), end));
}

TEST(Undo, ALineOfSeveralSentencesIsOneStep) {
    DemoGame d("north and east and get key\n");
    const PlayState before = d.Now();
    d.PlayAll();
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 3);
    EXPECT_EQ(d.Own("/undo").substr(0, 41), "[Undone: NORTH AND EAST AND GET KEY]\n\nYou");
    EXPECT_TRUE(SameGame(d.Now(), before));
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 0);
}

TEST(Undo, ALineThatChangedNothingIsNoStep) {
    // A refused sentence, a meta-command and an unknown one change nothing.
    DemoGame d("north\nxyzzy plugh\n/help\n/nonsense\n");
    d.PlayAll();
    EXPECT_EQ(d.t.g.Extras.History.Back.size(), 1u);
    EXPECT_NE(d.Own("/UNDO").find("[Undone: NORTH]"), std::string::npos);
}

TEST(Undo, KeepsTheLastHundredSteps) {
    std::string keys;
    for (int i = 0; i < 110; ++i) keys += i % 2 ? "south\n" : "north\n";
    DemoGame d(keys);
    d.PlayAll();
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 110);
    for (int i = 0; i < kUndoDepth; ++i)
        ASSERT_NE(d.Own("/UNDO").find("[Undone: "), std::string::npos);
    EXPECT_EQ(d.Own("/UNDO"), "[Nothing to undo.]\n");
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 10);
}

TEST(Undo, ANewStepEndsWhatCouldBeRedone) {
    DemoGame d("north\nsouth\n/undo\nnorth\n/redo\n");
    d.PlayAll();
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 2);
    EXPECT_EQ(d.Own("/REDO"), "[Nothing to redo.]\n");
}

// RESTORE is a step of its own; the counts of saves and restores are not
// taken back.
TEST(Undo, TakesBackARestoreButNotTheFileCounts) {
    DemoGame d("get lamp\nsave\nkept\nnorth\nrestore\nkept\n");
    d.PlayAll();
    const GameState& s = d.t.g.Play.World.State;
    const FileCounts& files = d.t.g.Play.World.Files;
    EXPECT_EQ(s.CurrentRoom, d.t.g.Play.World.State.StartRoom);
    EXPECT_EQ(files, (FileCounts{1, 1}));
    EXPECT_NE(d.Own("/UNDO").find("[Undone: RESTORE]"), std::string::npos);
    EXPECT_NE(s.CurrentRoom, s.StartRoom);  // back in the courtyard
    d.Own("/UNDO");                         // NORTH
    d.Own("/UNDO");                         // SAVE
    EXPECT_NE(d.Own("/UNDO").find("[Undone: GET LAMP]"), std::string::npos);
    EXPECT_EQ(files, (FileCounts{1, 1}));
    EXPECT_EQ(s.TurnCount, 0);
}

TEST(OwnCommands, HelpVersionAndUnknownOnes) {
    DemoGame d("");
    const std::string help = d.Own("/HELP");
    for (const char* name : {"/HELP", "/UNDO", "/REDO", "/AUTOSAVE", "/VERSION"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_EQ(d.Own("/version"), "yarne 9.9\n");
    EXPECT_EQ(d.Own("/look"), "[/LOOK is not one of YARNE's commands: type /HELP for them.]\n");
    EXPECT_EQ(d.t.g.Play.World.State.TurnCount, 0);
}

// For a player who reads notes: UNDO and REDO the game did not understand
// point to YARNE's own, and so does the game's own HELP; /HELP names the
// keys and the game's commands too. Without the notes nothing is added.
TEST(OwnCommands, PointersFollowTheGamesOwnAnswers) {
    const struct {
        const char* Typed;
        const char* Pointer;
    } cases[] = {
        {"UNDO", "[To take back the last move, type /UNDO.]\n"},
        {"redo it", "[To play a move taken back again, type /REDO.]\n"},
        {"HELP", "[YARNE's own commands and keys: type /HELP.]\n"},
    };
    for (const auto& c : cases) {
        for (const bool notes : {true, false}) {
            DemoGame d("");
            d.t.g.Console.Notes = notes;
            d.t.ClearOutput();
            PlayTypedLine(d.t.g, Line(c.Typed));
            const std::string out = d.t.Output();
            EXPECT_EQ(out.ends_with(c.Pointer), notes) << c.Typed << "\n" << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '/'), notes ? 1 : 0) << c.Typed << "\n"
                                                                              << out;
        }
    }
    DemoGame d("");
    EXPECT_EQ(d.Own("/HELP").find("Keys, and"), std::string::npos);
    d.t.g.Console.Notes = true;
    const std::string help = d.Own("/HELP");
    for (const char* name : {"\n  ?  ", "\n  Ctrl-U ", "\n  SAVE ", "\n  RESTORE ", "\n  SCRIPT ",
                             "\n  COLORS ", "\n  QUIT "})
        EXPECT_NE(help.find(name), std::string::npos) << name << "\n" << help;
    // The line editor's keys, where it edits the line.
    EXPECT_EQ(help.find("\n  Up/Down "), std::string::npos) << help;
    d.t.g.Console.LineEditing = true;
    const std::string editing = d.Own("/HELP");
    for (const char* name : {"\n  Left/Right ", "\n  Up/Down ", "\n  Ctrl-P/N ", "\n  Esc "})
        EXPECT_NE(editing.find(name), std::string::npos) << name << "\n" << editing;
}

TEST(OwnCommands, OffTheyAreTypedLinesAsBefore) {
    Demo t("/look\n");
    EXPECT_FALSE(IsOwnCommand(t.g, Line("/LOOK")));
    t.g.Extras.Commands = true;
    EXPECT_TRUE(IsOwnCommand(t.g, Line("/LOOK")));
    EXPECT_FALSE(IsOwnCommand(t.g, Line(" /LOOK")));
}

// Ctrl-U at the prompt takes back the last step, even with part of a line
// typed; at a question it is no key.
TEST(UndoKey, EntersTheUndoLineAtThePromptOnly) {
    DemoGame d("north\nsou\x15quit\n\x15n\n");
    d.PlayAll();
    const std::string out = d.t.Output();
    EXPECT_NE(out.find("SOU\b \b\b \b\b \b/UNDO\n[Undone: NORTH]"), std::string::npos) << out;
    EXPECT_NE(out.find("(y/n) N"), std::string::npos) << out;
    EXPECT_EQ(d.t.g.Play.World.State.CurrentRoom, d.t.g.Play.World.State.StartRoom);
}

TEST(Autosave, WrittenAfterEveryStepAndResumedWithItsCounts) {
    MemoryDisk disk;
    {
        DemoGame d("get lamp\nsave\nkept\nnorth\n", &disk);
        d.t.g.Extras.Autosave.On = true;
        d.PlayAll();
        disk = d.t.disk;
    }
    ASSERT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 1u);
    EXPECT_EQ(disk.ListSaves(), std::vector<std::string>{"KEPT.$AV"});  // RESTORE lists no autosave
    {
        DemoGame d("y\n", &disk);
        d.t.g.Extras.Autosave.On = true;
        d.t.ClearOutput();
        EXPECT_TRUE(OfferResume(d.t.g));
        const std::string out = d.t.Output();
        EXPECT_NE(out.find("[The game kept from last time: Courtyard, move 3.]"), std::string::npos)
            << out;
        const GameState& s = d.t.g.Play.World.State;
        EXPECT_EQ(s.TurnCount, 3);
        EXPECT_EQ(d.t.g.Play.World.Files, (FileCounts{1, 0}));
        EXPECT_NE(s.CurrentRoom, s.StartRoom);
    }
}

}  // namespace
}  // namespace yarne

namespace yarne {
namespace {

// A disk whose saves can be made to fail, as on a full disk.
struct FullDisk : MemoryDisk {
    bool Full = false;
    bool WriteSave(std::string_view name, std::string_view bytes) override {
        return !Full && MemoryDisk::WriteSave(name, bytes);
    }
};

// The whole program on the demo, as `yarne LANTERN` runs it, with the
// autosave on; returns the output.
template <typename Drive>
std::string RunDemo(Drive& disk, const std::string& keys, bool endChoices = false) {
    return testing::RunWithAutosave(disk, keys, "LANTERN", DemoFiles(),
                                    [&](Game& g) { g.Extras.EndChoices = endChoices; });
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

constexpr const char* kResumeQuestion = "Resume it (Y), or start afresh (N)? ";

TEST(Autosave, KeptWhenTheInputEndsAndRemovedByAConfirmedQuit) {
    MemoryDisk disk;
    RunDemo(disk, "\nn\nnorth\n");
    ASSERT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 1u);
    const std::string out = RunDemo(disk, "y\nquit\nn\n");
    EXPECT_NE(out.find("Courtyard, move 1.]\n" + std::string(kResumeQuestion) + "Y"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Distributed by"), std::string::npos) << "the title was shown";
    EXPECT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 1u);  // QUIT not confirmed
    RunDemo(disk, "y\nquit\ny\n");
    EXPECT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 0u);
}

constexpr std::string_view kEndQuestion =
    "Would you like to UNDO the last move, RESTORE a saved game, RESTART or QUIT? ";

std::string WinningKeys() {
    std::vector<std::string> lines = WalkthroughLines();
    lines.pop_back();  // "look" is never read: "light beacon" wins
    return Keys(lines);
}

// At the end: any other answer asks again; U takes the winning move back
// and play goes on; RESTART plays from the title on, offering no kept game;
// a confirmed QUIT there removes the autosave.
TEST(EndChoices, UndoPlaysOnAndRestartStartsAgain) {
    MemoryDisk disk;
    const std::string out =
        RunDemo(disk, WinningKeys() + "maybe\nU\nlight beacon\nrestart\n\nno\nquit\ny\n", true);
    EXPECT_EQ(Count(out, std::string(kEndQuestion)), 3u) << out;
    EXPECT_NE(out.find(std::string(kEndQuestion) + "MAYBE\n\n" + std::string(kEndQuestion) +
                       "U\n\n[Undone: LIGHT BEACON]\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(Count(out, "*** Congratulations. You have won the game. ***"), 2u);
    EXPECT_EQ(Count(out, "Distributed by"), 2u) << "the title not shown again";
    EXPECT_EQ(Count(out, std::string(kResumeQuestion)), 0u);
    EXPECT_EQ(Count(out, "Are you sure you want to quit now?"), 1u);
    EXPECT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 0u);
}

// A RESTORE that restores nothing asks again; QUIT ends as before, the
// autosave removed. Without the choices (the plain stream from a pipe) the
// summary is the last thing written.
TEST(EndChoices, AFailedRestoreAsksAgainAndQuitEnds) {
    MemoryDisk disk;
    const std::string out = RunDemo(disk, WinningKeys() + "restore\n\n\nq\n", true);
    EXPECT_EQ(Count(out, std::string(kEndQuestion)), 2u) << out;
    EXPECT_EQ(Count(out, "No saved files on this disk."), 2u);
    EXPECT_TRUE(out.ends_with(std::string(kEndQuestion) + "Q\n")) << out;
    EXPECT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 0u);
    MemoryDisk plain;
    const std::string ended = RunDemo(plain, WinningKeys() + "quit\n");
    EXPECT_EQ(Count(ended, std::string(kEndQuestion)), 0u);
    EXPECT_TRUE(ended.ends_with("restored 0 times.)\n")) << ended;
    EXPECT_EQ(plain.Saves.count("LANTERN.AUTOSAVE"), 0u);
}

TEST(Autosave, StartingAfreshKeepsItUntilTheFirstStep) {
    MemoryDisk disk;
    RunDemo(disk, "\nn\nnorth\n");
    const std::string kept = disk.Saves["LANTERN.AUTOSAVE"];
    const std::string out = RunDemo(disk, "n\n\nn\n/help\n");
    EXPECT_NE(out.find("Distributed by"), std::string::npos) << out;
    EXPECT_EQ(disk.Saves["LANTERN.AUTOSAVE"], kept);
    RunDemo(disk, "n\n\nn\nget lamp\n");
    EXPECT_NE(disk.Saves["LANTERN.AUTOSAVE"], kept);
}

// One that cannot be resumed is said so with the reason, set aside whole
// under its name + ".OLD" (in place of an older one), and the game starts
// afresh.
TEST(Autosave, ADamagedOneIsSaidSetAsideAndTheGameStartsAfresh) {
    const struct {
        const char* Bytes;
        const char* Said;
    } cases[] = {
        {"",
         "[The game kept in LANTERN.AUTOSAVE is damaged: it cannot be resumed. It is kept\n"
         " as LANTERN.AUTOSAVE.OLD, and the game starts afresh.]\n"},
        {"LANTERN.DAT\r\n",
         "[The game kept in LANTERN.AUTOSAVE is damaged: it cannot be resumed. It is kept\n"
         " as LANTERN.AUTOSAVE.OLD, and the game starts afresh.]\n"},
        {"OTHER.DAT\r\n0\r\n",
         "[The game kept in LANTERN.AUTOSAVE is from another game: it cannot be resumed.\n"
         " It is kept as LANTERN.AUTOSAVE.OLD, and the game starts afresh.]\n"},
        {"LANTERN.DAT\r\n5\r\n",
         "[The game kept in LANTERN.AUTOSAVE is from another version of this game: it\n"
         " cannot be resumed. It is kept as LANTERN.AUTOSAVE.OLD, and the game starts\n"
         " afresh.]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        MemoryDisk disk;
        disk.Saves["LANTERN.AUTOSAVE"] = c.Bytes;
        disk.Saves["LANTERN.AUTOSAVE.OLD"] = "an older one";
        const std::string out = RunDemo(disk, "\n\nn\n");
        EXPECT_EQ(out.substr(0, out.find("\n\n", 1) + 1), "\n" + std::string(c.Said)) << out;
        EXPECT_EQ(out.find(kResumeQuestion), std::string::npos);
        EXPECT_NE(out.find("You are in the gatehouse"), std::string::npos);
        EXPECT_EQ(disk.Saves["LANTERN.AUTOSAVE.OLD"], c.Bytes);
    }
}

TEST(Autosave, AFailedWriteIsSaidOnceAndPlayGoesOn) {
    FullDisk disk;
    disk.Full = true;
    const std::string out = RunDemo(disk, "\nn\nnorth\nsouth\nnorth\n");
    EXPECT_EQ(Count(out, "could not be kept in LANTERN.AUTOSAVE"), 1u) << out;
    EXPECT_EQ(Count(out, "What Now? "), 4u);
    EXPECT_TRUE(disk.Saves.empty());
}

TEST(Autosave, NoneWhereTheFrontEndKeepsNone) {
    DemoGame d("");
    EXPECT_EQ(d.Own("/AUTOSAVE ON"), "[There is no autosave here.]\n");
    EXPECT_TRUE(d.t.disk.Saves.empty());
}

TEST(Autosave, OnAndOffByTheOwnCommand) {
    MemoryDisk disk;
    const std::string out = RunDemo(disk, "\nn\nnorth\n/autosave off\nsouth\n");
    EXPECT_NE(out.find("[Autosave is off.]"), std::string::npos);
    EXPECT_TRUE(disk.Saves.empty());
    const std::string on = RunDemo(disk, "\nn\n/autosave on\n");
    EXPECT_NE(on.find("[Autosave is on: the game is kept in LANTERN.AUTOSAVE.]"), std::string::npos)
        << on;
    EXPECT_EQ(disk.Saves.count("LANTERN.AUTOSAVE"), 1u);
}

}  // namespace
}  // namespace yarne
