#include "startup/startup.h"

#include <memory>

#include "console/console.h"
#include "game/autosave.h"
#include "game/colours.h"
#include "game/load.h"
#include "parser/parser.h"
#include "platform/control_bytes.h"
#include "platform/disk.h"
#include "state/game.h"
#include "state/vocabulary.h"
#include "texts/description.h"
#include "texts/room_description.h"
#include "turn/main_loop.h"
#include "world/text.h"

namespace yarne {
namespace {

// The credits banner, centred line by line. A line of nullptr stands for
// the single blank written without a line end.
constexpr const char* kCredits[] = {
    "Created using: The Tessmark Adventure Kit, version 1.0",
    "Tessmark is a trademark of Brenvale. All rights reserved.",
    "Tessmark was written by the Brenvale authoring team",
    nullptr,
    "Distributed by",
    "Brenvale",
    "Box 17, Orrin Quay",
    "Lowmarsh, Saltree Vale 4021",
    nullptr,
};

void ShowUsage(Game& g) {
    OutLn(g);
    OutLn(g, "Command format: YARNE filename");
    OutLn(g, " (where \"filename\" is 1..8 characters; do not specify any file extension.)");
    if (!g.Options.Strict)
        OutLn(g, " (A folder before the name, and an extension such as .DAT, are accepted too.)");
    OutLn(g);
}

// The status of a run that could not start: a command line naming no game,
// or more than one, is 2; a game not found is 1. Asking for the usage text
// is no failure. The old program ended every one of them with 0, as
// --strict still does.
enum class NoStart { AskedForUsage, WrongCommandLine, GameNotFound };

int NoStartStatus(const Game& g, NoStart why) {
    if (g.Options.Strict) return 0;
    constexpr int kStatus[] = {0, 2, 1};
    return kStatus[static_cast<int>(why)];
}

void ShowMissingData(Game& g) {
    OutLn(g);
    OutLn(g, "Final version data file not present on default drive.");
    OutLn(g, "You need to compile your adventure, before playing it.");
    OutLn(g, "(i.e., First \"GRELT MIRELOCK\")");
    OutLn(g, "YARNE program terminated.");
}

// The extensions of a game's own files: a game named with one of them, as
// a shell's completion gives it, is the game of that base name.
constexpr std::string_view kGameExtensions[] = {".DAT", ".DA1", ".DA2", ".DA3", ".DA4",
                                                ".DA5", ".D$$", ".TTL", ".INS"};

Word WithoutGameExtension(const Word& name) {
    for (std::string_view ext : kGameExtensions)
        if (name.size() > ext.size() && name.view().ends_with(ext))
            return Word(name.view().substr(0, name.size() - ext.size()));
    return name;
}

// The one line for standard error when no game is found: which files were
// looked for, and where. Control bytes typed in the name or the folder are
// shown as escapes, never sent to the terminal.
std::string NoGameLine(Game& g) {
    const Word& base = g.Story.Files.BaseName;
    const std::string place = g.Disk.GameFilesPlace();
    if (base.empty()) return "no game named" + (place.empty() ? "" : " in " + place);
    std::string message =
        "no game " + base.str() + " found: looked for " + g.Story.Files.GameIdentity.str() +
        ", or " + GameFileName(base, ".D$$").str() + " with " + GameFileName(base, ".DA1").str() +
        " and " + GameFileName(base, ".DA2").str();
    if (!place.empty()) message += " in " + place;
    return message;
}

std::string NoGameMessage(Game& g) {
    return ControlBytesEscaped(NoGameLine(g));
}

bool IsSwitch(const Word& p, std::string_view letter) {
    return p == letter || p.view() == std::string("/") + std::string(letter);
}

void FormFileNames(Game& g, const Word& base) {
    GameFiles& f = g.Story.Files;
    f.BaseName = base;
    f.GameIdentity = GameFileName(base, ".DAT");
    f.TitleFile = GameFileName(base, ".TTL");
    f.DescriptionFile = GameFileName(base, ".D$$");
    f.InstructionsFile = GameFileName(base, ".INS");
}

// The verb names and the game's files.
void PrepareGame(Game& g) {
    InitVerbNames(g);
    g.Play.World.State.Score = 0;
    LoadGame(g);
}

}  // namespace

bool FileExists(Game& g, std::string_view name) {
    return g.Disk.GameFileExists(Word(name).view());
}

void ReadCommandLineArgs(Game& g, const std::vector<std::string>& params) {
    g.Console.UpperCaseEcho = g.Options.UpperCaseEcho;
    std::array<Word, 4> p;  // parameters 1..3
    for (std::size_t i = 0; i < 3 && i < params.size(); ++i)
        p[i + 1] = TrimUpper(Word(params[i]).view());
    std::size_t count = params.size();

    if (IsSwitch(p[2], "L")) {
        g.Console.UpperCaseEcho = false;
        p[2] = p[3];
        --count;
    } else if (IsSwitch(p[2], "B")) {  // BIOS output: looks the same on a modern screen
        p[2] = p[3];
        --count;
    }
    if (IsSwitch(p[3], "L")) {
        g.Console.UpperCaseEcho = false;
        --count;
    } else if (IsSwitch(p[3], "B")) {
        --count;
    }

    if (count == 1 && (p[1] == "?" || p[1] == "HELP")) {
        ShowUsage(g);
        throw ProgramExit{NoStartStatus(g, NoStart::AskedForUsage), {}};
    }
    if (count != 1) {
        ShowUsage(g);
        throw ProgramExit{NoStartStatus(g, NoStart::WrongCommandLine), {}};
    }
    FormFileNames(g, g.Options.Strict ? p[1] : WithoutGameExtension(p[1]));
    const Word& base = g.Story.Files.BaseName;
    if (FileExists(g, GameFileName(base, ".D$$")) && FileExists(g, GameFileName(base, ".DA1")) &&
        FileExists(g, GameFileName(base, ".DA2"))) {
        g.Story.Files.HasCompiledData = true;
    } else if (!FileExists(g, g.Story.Files.GameIdentity)) {
        ShowMissingData(g);
        throw ProgramExit{NoStartStatus(g, NoStart::GameNotFound),
                          g.Options.Strict ? std::string() : NoGameMessage(g)};
    }
}

void WriteCentred(Game& g, std::string_view text) {
    Line line(text);
    if (g.Console.LinesOutput >= 23 - RowsShort(g)) {
        PagePause(g);
        RestartLineCount(g);
    }
    std::string_view s = line.view();
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
    OutLn(g, std::string((kScreenColumns - s.size()) / 2, ' ') + std::string(s));
    CountLines(g);
}

void ShowTitle(Game& g) {
    SetColours(g, "DEFAULT");
    g.Console.Transcript = false;
    OutLn(g);
    RestartLineCount(g, 1);

    if (const auto titleFile = g.Disk.ReadGameFile(g.Story.Files.TitleFile.view())) {
        TextLineReader title(*titleFile);
        Line line = title.ReadLine();
        if (TrimUpper(line.view()).starts_with("COLOR")) {
            SetColours(g, line.view());
            line = title.ReadLine();
        }
        UseInputColours(g);
        ClearScreen(g);
        if (!title.AtEnd()) {
            while (true) {
                if (line.empty())
                    g.Console.Platform.Write("\r\n");
                else
                    WriteCentred(g, line.view());
                line = title.ReadLine();
                if (line == "END OF FILE" || title.AtEnd()) break;
            }
        }
    }

    UseTextColours(g);
    OutLn(g);
    CountLines(g);
    for (const char* credit : kCredits) {
        if (credit)
            WriteCentred(g, credit);
        else
            Out(g, " ");
    }
    CountLines(g, 2);
    g.Console.Platform.Delay(5000);
    // What was typed while the title stood would skip the introduction unseen.
    if (g.Console.LineEditing) g.Console.Platform.DropTypedKeys();
    OutLn(g);
    if (g.Story.Files.HasCompiledData)
        WriteCentred(g, "Reading data, please wait (should take 10 to 15 seconds)");
    RestartLineCount(g, 1);
    Out(g, " ");
}

void ShowInstructions(Game& g) {
    if (!FileExists(g, g.Story.Files.InstructionsFile)) {
        ClearScreen(g);
        return;
    }
    Out(g, "Would you like to read the instructions ? ");
    Line answer = ReadCommandLine(g);
    if (!answer.empty() && UpperCase(answer.view().substr(0, 1)) == "N") {
        ClearScreen(g);
        return;
    }
    ClearScreen(g);
    TextLineReader file(g.Disk.ReadGameFile(g.Story.Files.InstructionsFile.view()).value_or(""));
    int counter = 0;
    while (true) {
        if (++counter >= 22 - RowsShort(g)) {
            PagePause(g);
            counter = 0;
        }
        Line line = file.ReadLine();
        OutLn(g, line.view());
        if (line.view().find("END OF FILE") != std::string_view::npos || file.AtEnd()) break;
    }
    WaitForReturn(g);
    ClearScreen(g);
}

void InitVerbNames(Game& g) {
    g.Story.Vocabulary.VerbSynonyms.fill(Line("none"));
    g.Story.Vocabulary.SynonymsIndexed = false;
    g.Story.Vocabulary.VerbNames = BuiltInVerbNames();
}

namespace {

void MarkStart(Game& g) {
    g.Play.World.State.FirstCommandPending = true;
    g.Play.World.State.LastDescribedRoom = kNoRoomDescribed;
}

// The title, the introduction and the instructions, then play from the
// first room. `loaded`: the game's files were read already.
void PlayFromStart(Game& g, bool loaded, bool owner) {
    ShowTitle(g);
    if (!loaded) PrepareGame(g);
    ClearScreen(g);
    PrintDescription(g, "INTRO", 0);
    WaitForReturn(g);
    ClearScreen(g);
    ShowInstructions(g);
    RestartLineCount(g);
    OutLn(g);
    OutLn(g);
    if (!owner) {
        SayAutosaveHeld(g);
        OutLn(g);
    }
    DescribeRoom(g, Detail::AsNeeded);
    PlayGame(g);
}

// Before the game is played again from the start: everything of the game
// as its files gave it is read again; the session's own stays.
void ForgetTheGame(Game& g) {
    const GameFiles files = g.Story.Files;
    auto story = std::make_unique<Story>();
    story->Files = files;
    g.Story = std::move(*story);
    auto play = std::make_unique<Play>();
    g.Play = std::move(*play);
    g.Turn = {};
    g.Extras.Autosave.Written = false;
    MarkStart(g);
}

[[noreturn]] void StartAndPlay(Game& g, const std::vector<std::string>& params) {
    g.Random.seed(g.Options.Seed ? *g.Options.Seed : ClockSeed());
    g.Console.Transcript = false;
    ReadCommandLineArgs(g, params);
    g.Console.Platform.SetCursorShape(CursorShape::Hidden);
    MarkStart(g);
    // A game kept in an autosave is offered before the title: it needs the
    // game loaded to name the room. Only the autosave's owner offers it.
    const bool owner = ClaimAutosave(g);
    const bool kept = AutosaveWaiting(g);
    if (kept) {
        PrepareGame(g);
        if (OfferResume(g))
            PlayGame(g);
        else
            PlayFromStart(g, true, owner);
    } else {
        PlayFromStart(g, false, owner);
    }
    // The player chose at the end to play again from the start: no kept game
    // is offered then.
    while (true) {
        ForgetTheGame(g);
        PlayFromStart(g, false, owner);
    }
}

}  // namespace

void UseAdditions(Game& g) {
    const RunAdditions wanted = g.Options.Strict ? RunAdditions{} : g.Options.Additions;
    g.Extras.Commands = wanted.Commands;
    g.Extras.Notes = wanted.Notes;
    g.Extras.EndChoices = wanted.Commands && wanted.EndChoices;
    g.Extras.Version = wanted.Version;
    g.Console.LineEditing = wanted.LineEditing;
    g.Extras.Autosave.Available = wanted.AutosaveKept;
    g.Extras.Autosave.On = wanted.AutosaveKept && wanted.AutosaveOn;
    g.Console.Platform.UseUndoKey(wanted.Commands);
}

// The run state is large: it is kept on the heap, not on the stack.
void PlayYarne(Platform& platform, Disk& disk, const RunOptions& run,
               const std::vector<std::string>& params) {
    auto game = std::make_unique<Game>(platform, disk, run);
    UseAdditions(*game);
    RunYarne(*game, params);
}

// However the run ends, the transcript's last line is printed. (A player who
// leaves at a wait, with Ctrl-C at the terminal's size notice, finds the game
// in the autosave written after the last step.) It catches: the page's build
// names it among the only routines that do, so it stays a routine of its own.
[[gnu::noinline]] void RunYarne(Game& g, const std::vector<std::string>& params) {
    g.Console.Notes = g.Extras.Notes;
    try {
        StartAndPlay(g, params);
    } catch (const ProgramExit&) {
        FinishTranscript(g);
        throw;
    }
}

}  // namespace yarne
