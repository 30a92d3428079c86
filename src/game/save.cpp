// SAVE and RESTORE: the changeable part of the world to and from a text
// file on the disk, with the disk-swapping prompts of floppy-disk machines.
#include "game/save.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "console/console.h"
#include "game/notes.h"
#include "game/save_file.h"
#include "parser/parser.h"
#include "platform/control_bytes.h"
#include "state/game.h"
#include "texts/room_description.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr std::string_view kExtension = ".$AV";
constexpr std::size_t kMaxListed = 31;
constexpr double kNeededForNewFile = 20;  // kilobytes
constexpr double kNeededForOverwrite = 0.1;
constexpr double kSpaceMargin = 1.05;

constexpr std::string_view kReturnPrompt = "Hit RETURN when ready to proceed ";
constexpr std::string_view kBadName = "Sorry, that name can't be used for a saved game.";
constexpr std::string_view kNotSaved = "Disk error - the game was not saved.";
constexpr std::string_view kDamaged = "Saved game unreadable or damaged - can't restore";

bool IsUnsafeInName(std::string_view name) {
    if (name.find("..") != std::string_view::npos) return true;
    return std::any_of(name.begin(), name.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127 || c == '/' || c == '\\' || c == ':';
    });
}

// The saved game's own number of description records.
long DescriptionRecordCount(const Game& g) {
    return static_cast<long>(g.Story.Descriptions.Records.size() / kDescriptionRecordSize);
}

SaveHeader RunningHeader(const Game& g) {
    return {g.Story.Files.GameIdentity.str(), DescriptionRecordCount(g)};
}

// Free kilobytes where saves go; a disk that cannot tell has room enough.
double FreeKilobytes(Game& g) {
    std::optional<std::uint64_t> bytes = g.Disk.FreeSpace();
    if (!bytes) return std::numeric_limits<double>::infinity();
    return (static_cast<double>(*bytes) + 500) / 1000;
}

// A real number rounded to whole units, right-aligned in 5 characters.
std::string Kilobytes(double k) {
    return PaddedLeft(Decimal(std::lround(k)), 5, ' ');
}

void WaitForLine(Game& g) {
    g.Console.Platform.ReadLine();
}

bool AnswerIsYes(const Line& answer) {
    return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

// Asks for a fresh disk until there is room; true when the disk was changed.
bool MakeRoom(Game& g, double needed, double free) {
    if (!(needed * kSpaceMargin > free)) return false;
    do {
        OutBlankLine(g);
        OutLn(g,
              "Save files require approximately " + Kilobytes(needed) + " K bytes of disk space.");
        OutLn(g, "There are currently " + Kilobytes(free) + " K bytes free on your disk.");
        OutBlankLine(g);
        OutLn(g, "Please insert a fresh disk (already FORMATed).");
        OutBlankLine(g);
        Out(g, kReturnPrompt);
        WaitForLine(g);
        free = FreeKilobytes(g);
    } while (!(needed * kSpaceMargin < free));
    return true;
}

// Asks for the game disk until the program can be found on it again.
void AskForGameDisk(Game& g, bool emptyLineAfter) {
    do {
        OutBlankLine(g);
        OutLn(g, "Please re-insert the Adventure Game Disk now.");
        OutBlankLine(g);
        Out(g, kReturnPrompt);
        WaitForLine(g);
        if (emptyLineAfter) OutBlankLine(g);
    } while (!g.Disk.ProgramPresent());
}

// After a save, which file it went to and where, for a player who reads
// notes.
void SaySavedWhere(Game& g, const std::string& name) {
    if (!g.Console.Notes) return;
    const std::string place = g.Disk.SavesPlace();
    SayNote(
        g, ControlBytesEscaped("[Saved as " + name + (place.empty() ? "" : " in " + place) + ".]"));
}

// Puts the save in place of `name` in one step, so an old save stays whole
// until the new one is. SaveCount rises only once the save is in place.
void WriteSavedGame(Game& g, const std::string& name) {
    PlayState saved = TakePlayState(g.Play.World);
    saved.Files.SaveCount = static_cast<std::int16_t>(saved.Files.SaveCount + 1);
    if (!WriteSaveSafely(g.Disk, name, EncodeSavedGame(RunningHeader(g), saved))) {
        OutLn(g, kNotSaved);
        if (g.Console.Notes) SayNote(g, "[" + name + " could not be written" + ReasonOf(g) + ".]");
        return;
    }
    g.Play.World.Files.SaveCount = saved.Files.SaveCount;
    SaySavedWhere(g, name);
}

// The part of a listed file name before its first ".".
std::string ListedName(std::string_view file) {
    return std::string(file.substr(0, file.find('.')));
}

std::vector<std::string> SortedSaves(Game& g) {
    std::vector<std::string> files = g.Disk.ListSaves();
    std::sort(files.begin(), files.end());
    return files;
}

// A file's first line, as a saved game's names the game it was saved from.
std::string FirstLine(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find_first_of("\r\n\x1a")));
}

// The files of 1 to 3 characters whose first line names this game, sorted.
std::vector<std::string> ShortSavesOfThisGame(Game& g) {
    std::vector<std::string> names;
    const std::string identity = g.Story.Files.GameIdentity.str();
    for (std::string& name : g.Disk.ListShortNames()) {
        const std::optional<std::string> bytes = g.Disk.ReadSave(name);
        if (bytes && Word(FirstLine(*bytes)).str() == identity) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Reads, checks and applies the saved game; prints one line when it cannot.
// True when the game was restored.
bool ReadSavedGame(Game& g, const std::string& name) {
    std::optional<std::string> bytes = g.Disk.ReadSave(name);
    if (!bytes) {
        OutLn(g, kDamaged);
        return false;
    }
    DecodedState save = DecodeSavedState(RunningHeader(g), TakePlayState(g.Play.World), *bytes);
    switch (save.Problem) {
        case SaveFileProblem::OtherGame:
            OutLn(g, "Saved from game \"" + save.SavedIdentity + "\" - can't restore");
            return false;
        case SaveFileProblem::DescriptionsChanged:
            OutLn(g, "File changed since this game was saved - can't restore");
            return false;
        case SaveFileProblem::Damaged:
            OutLn(g, kDamaged);
            return false;
        case SaveFileProblem::None:
            break;
    }
    save.Restored.Files.RestoreCount =
        static_cast<std::int16_t>(save.Restored.Files.RestoreCount + 1);
    PutSavedState(g, save.Restored);
    ClearScreen(g);
    // The restored room is shown in full even when it is the one the player
    // stood in; the room's own marks stay as they were restored.
    g.Play.World.State.LastDescribedRoom = 0;
    DescribeRoom(g, Detail::AsNeeded);
    return true;
}

// Offers to look for a missing save on another disk. True when the file is
// there now; `diskChanged` tells whether the player was asked to swap.
bool FindOnAnotherDisk(Game& g, const std::string& name, bool& diskChanged) {
    OutLn(g, "File not found, can't restore " + name);
    Out(g, "Does File exists on another disk (y/n)? ");
    if (!AnswerIsYes(ReadCommandLine(g))) return false;
    OutBlankLine(g);
    OutLn(g, "Please insert the disk with the saved game on it now.");
    OutBlankLine(g);
    Out(g, kReturnPrompt);
    WaitForLine(g);
    diskChanged = true;
    if (g.Disk.SaveExists(name)) return true;
    OutLn(g, "File not found, can't restore " + name);
    return false;
}

// The typed name as a usable file name; nothing (after saying why, when
// the name is unsafe) when there is none.
std::optional<std::string> AskedName(Game& g, const Line& answer) {
    SaveName name = FormSaveName(answer.view());
    if (name.Result == SaveName::Kind::Refused) OutLn(g, kBadName);
    if (name.Result != SaveName::Kind::Usable) return std::nullopt;
    return name.Name;
}

}  // namespace

SaveHeader RunningSaveHeader(const Game& g) {
    return RunningHeader(g);
}

bool WriteSaveSafely(Disk& disk, const std::string& name, std::string_view bytes) {
    return disk.ReplaceSave(name, bytes);
}

void PutSavedState(Game& g, const PlayState& p) {
    const World before = g.Play.World;
    PutPlayState(p, g.Play.World);
    RelinkPlacedNouns(g.Play.World, before);
    IndexThingNames(g.Story.Vocabulary, g.Play.World);
}

SaveName FormSaveName(std::string_view answer) {
    SaveName result;
    std::string name = TrimUpper(answer);
    if (name.empty()) return result;
    if (IsUnsafeInName(name)) {
        result.Result = SaveName::Kind::Refused;
        return result;
    }
    if (name.size() >= 4) {
        if (name.ends_with(kExtension)) name.resize(name.size() - kExtension.size());
        name = Word(name).str() + std::string(kExtension);
    }
    result.Result = SaveName::Kind::Usable;
    result.Name = std::move(name);
    return result;
}

bool ListSavedGames(Game& g) {
    std::vector<std::string> names;
    for (const std::string& file : SortedSaves(g)) names.push_back(ListedName(file));
    // Saves named with 1 to 3 characters have no extension: the old program
    // never listed them, and a player who saved as A could not find it. They
    // are listed for a player at a terminal or in the page; the plain stream
    // from a pipe answers as the old program did.
    if (g.Console.Notes)
        for (std::string& file : ShortSavesOfThisGame(g)) names.push_back(std::move(file));
    if (names.empty()) {
        OutLn(g, "No saved files on this disk.  Please insert another disk and try again.");
        return false;
    }
    if (names.size() > kMaxListed) names.resize(kMaxListed);
    std::string line = "Saved files on this disk:";
    for (const std::string& name : names) line += " " + name;
    OutLn(g, line);
    OutBlankLine(g);
    return true;
}

void SaveGame(Game& g) {
    Out(g, "Name to save under (1-8 characters, CR to abort): ");
    const Line answer = ReadCommandLine(g);
    double needed = kNeededForNewFile;
    const double free = FreeKilobytes(g);
    std::optional<std::string> name = AskedName(g, answer);
    if (!name) return;
    if (g.Disk.SaveExists(*name)) {
        Out(g, "File exists. Overwrite (y/n)?");
        if (!AnswerIsYes(ReadCommandLine(g))) return;
        needed = kNeededForOverwrite;
    }
    const bool diskChanged = MakeRoom(g, needed, free);
    WriteSavedGame(g, *name);
    if (diskChanged) AskForGameDisk(g, true);
}

bool RestoreGame(Game& g) {
    bool diskChanged = false;
    if (!ListSavedGames(g)) {
        WaitForReturn(g);
        if (!ListSavedGames(g)) {
            AskForGameDisk(g, false);
            return false;
        }
    }
    Out(g, "Name saved under (1-8 characters, CR to abort): ");
    const Line answer = ReadCommandLine(g);
    OutBlankLine(g);
    std::optional<std::string> name = AskedName(g, answer);
    if (!name) return false;
    bool restored = false;
    if (g.Disk.SaveExists(*name) || FindOnAnotherDisk(g, *name, diskChanged))
        restored = ReadSavedGame(g, *name);
    if (diskChanged) AskForGameDisk(g, false);
    return restored;
}

}  // namespace yarne
