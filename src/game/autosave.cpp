#include "game/autosave.h"

#include "console/console.h"
#include "game/colours.h"
#include "game/save.h"
#include "game/save_file.h"
#include "platform/disk.h"
#include "state/game.h"
#include "texts/room_description.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr std::string_view kExtension = ".AUTOSAVE";

bool AnswerIsYes(const Line& answer) {
    return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

std::string RoomNameOf(const Game& g, int room) {
    const RoomRecord* r = RoomAt(g.World, room);
    if (!r) return "?";
    std::string name = r->Name.str();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The colours a start gives the game: the default ones, or those of the
// title file's colour line.
void UseStartingColours(Game& g) {
    SetColours(g, "DEFAULT");
    const std::optional<std::string> title = g.Disk.ReadGameFile(g.Files.TitleFile.view());
    if (!title) return;
    const Line first = TextLineReader(*title).ReadLine();
    if (TrimUpper(first.view()).starts_with("COLOR")) SetColours(g, first.view());
}

void ShowResumedRoom(Game& g) {
    ClearScreen(g);
    OutLn(g);
    DescribeRoom(g, Detail::Full);
}

}  // namespace

std::string AutosaveName(const Game& g) {
    return g.Files.BaseName.str() + std::string(kExtension);
}

void WriteAutosave(Game& g) {
    AutosaveState& a = g.Extras.Autosave;
    if (!a.On) return;
    const std::string bytes = EncodeSavedGame(RunningSaveHeader(g), TakePlayState(g.World));
    if (WriteSaveSafely(g.Disk, AutosaveName(g), bytes)) {
        a.FailureSaid = false;
        return;
    }
    if (a.FailureSaid) return;
    a.FailureSaid = true;
    OutLn(g, "[The game could not be kept in " + AutosaveName(g) +
                 " (is the disk full?); play goes on.]");
}

void RemoveAutosave(Game& g) {
    if (g.Extras.Autosave.On) g.Disk.RemoveSave(AutosaveName(g));
}

bool ClaimAutosave(Game& g) {
    AutosaveState& a = g.Extras.Autosave;
    if (!a.On) return true;
    const std::string name = AutosaveName(g);
    if (!g.Disk.ClaimAutosave(name)) {
        a.On = false;
        return false;
    }
    g.Disk.RemoveLeftovers(name);
    return true;
}

void SayAutosaveHeld(Game& g) {
    OutLn(g, "[" + g.Files.BaseName.str() +
                 " is being played in another window: this one keeps no autosave.]");
}

bool AutosaveWaiting(Game& g) {
    return g.Extras.Autosave.On && g.Disk.SaveExists(AutosaveName(g));
}

bool OfferResume(Game& g) {
    if (!AutosaveWaiting(g)) return false;
    const std::string name = AutosaveName(g);
    const std::optional<std::string> bytes = g.Disk.ReadSave(name);
    DecodedState kept = DecodeSavedState(RunningSaveHeader(g), TakePlayState(g.World),
                                         bytes.value_or(std::string()));
    OutLn(g);
    if (!bytes || kept.Problem != SaveFileProblem::None) {
        OutLn(g, "[The game kept in " + name + " is damaged or from another game:");
        OutLn(g, " it cannot be resumed, and the game starts afresh.]");
        WaitForReturn(g);
        return false;
    }
    const GameState& s = kept.Restored.State;
    OutLn(g, "[The game kept from last time: " + RoomNameOf(g, s.CurrentRoom) + ", move " +
                 Decimal(s.TurnCount) + ".]");
    Out(g, "Resume it (Y), or start afresh (N)? ");
    if (!AnswerIsYes(ReadCommandLine(g))) return false;
    PutSavedState(g, kept.Restored);
    UseStartingColours(g);
    ShowResumedRoom(g);
    return true;
}

}  // namespace yarne
