#include "game/autosave.h"

#include "console/console.h"
#include "game/autosave_file.h"
#include "game/colours.h"
#include "game/load.h"
#include "game/notes.h"
#include "game/save.h"
#include "game/save_file.h"
#include "parser/parser.h"
#include "platform/disk.h"
#include "state/game.h"
#include "texts/room_description.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr std::string_view kExtension = ".AUTOSAVE";
constexpr std::string_view kSetAside = ".OLD";

// The answer's first letter, in upper case; 0 for an empty answer.
char FirstLetter(const Line& answer) {
    const std::string upper = TrimUpper(answer.view());
    return upper.empty() ? '\0' : upper[0];
}

std::string RoomNameOf(const Game& g, int room) {
    const RoomRecord* r = RoomAt(g.Play.World, room);
    if (!r) return "?";
    std::string name = r->Name.str();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The colours a start gives the game: the default ones, or those of the
// title file's colour line.
void UseStartingColours(Game& g) {
    SetColours(g, "DEFAULT");
    const std::optional<std::string> title = g.Disk.ReadGameFile(g.Story.Files.TitleFile.view());
    if (!title) return;
    const Line first = TextLineReader(*title).ReadLine();
    if (TrimUpper(first.view()).starts_with("COLOR")) SetColours(g, first.view());
}

void ShowResumedRoom(Game& g) {
    ClearScreen(g);
    OutLn(g);
    DescribeRoom(g, Detail::Full);
}

KeptGame RunningGame(const Game& g) {
    return {TakePlayState(g.Play.World), g.Play.Script, TakeParserMemory(g.Play.Parsed)};
}

// The game as it was kept put in place. An autosave of an earlier YARNE
// holds only a saved game: the rest stays as the start left it.
void PutKeptGame(Game& g, const DecodedAutosave& kept) {
    if (!kept.Whole || !kept.LinksKept) {
        PutSavedState(g, kept.Kept.Play);
    } else {
        PutPlayState(kept.Kept.Play, g.Play.World);
        IndexThingNames(g.Story.Vocabulary, g.Play.World);
    }
    if (!kept.Whole) return;
    g.Play.Script = kept.Kept.Script;
    PutParserMemory(kept.Kept.Parser, g.Play.Parsed);
}

std::string_view WhyRefused(KeptProblem problem) {
    switch (problem) {
        case KeptProblem::OtherGame:
            return "is from another game";
        case KeptProblem::GameChanged:
            return "is from another version of this game";
        case KeptProblem::Damaged:
        case KeptProblem::None:
            break;
    }
    return "is damaged";
}

// A kept game that cannot be resumed is set aside under the name + ".OLD"
// (in place of an older one), so that the new game's first move does not
// write over it. When it cannot be, it stays where it is and this run
// keeps no game.
void SetAside(Game& g, const std::string& name, KeptProblem problem) {
    const std::string aside = name + std::string(kSetAside);
    const std::string why = "[The game kept in " + name + " " + std::string(WhyRefused(problem)) +
                            ": it cannot be resumed";
    if (g.Disk.RenameSave(name, aside)) {
        SayNote(g, why + ". It is kept as " + aside + ", and the game starts afresh.]");
        return;
    }
    g.Extras.Autosave.On = false;
    SayNote(g, why + ", nor set aside as " + aside + ReasonOf(g) +
                   ". It stays as it is, this game is not kept, and the game starts afresh.]");
}

// Y resumes and N starts afresh; any other answer (Enter alone too) asks
// again, so that the kept game is never thrown away by a slip.
bool AnswersResume(Game& g) {
    while (true) {
        Out(g, "Resume it (Y), or start afresh (N)? ");
        const char answer = FirstLetter(ReadCommandLine(g));
        if (answer == 'Y') return true;
        if (answer == 'N') return false;
    }
}

}  // namespace

std::string AutosaveName(const Game& g) {
    return g.Story.Files.BaseName.str() + std::string(kExtension);
}

void WriteAutosave(Game& g) {
    AutosaveState& a = g.Extras.Autosave;
    if (!a.On) return;
    const std::string bytes =
        EncodeAutosave(RunningSaveHeader(g), KeptGameDigest(g), RunningGame(g));
    if (WriteSaveSafely(g.Disk, AutosaveName(g), bytes)) {
        a.FailureSaid = false;
        a.Written = true;
        return;
    }
    if (a.FailureSaid) return;
    a.FailureSaid = true;
    SayNote(g,
            "[The game could not be kept in " + AutosaveName(g) + ReasonOf(g) + "; play goes on.]");
}

void RemoveAutosave(Game& g) {
    if (!g.Extras.Autosave.On || g.Disk.RemoveSave(AutosaveName(g))) return;
    SayNote(g, "[The game kept in " + AutosaveName(g) + " could not be removed" + ReasonOf(g) +
                   "; it would be offered again at the next start.]");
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
    OutLn(g, "[" + g.Story.Files.BaseName.str() +
                 " is being played in another window: this one keeps no autosave.]");
}

bool AutosaveWaiting(Game& g) {
    return g.Extras.Autosave.On && g.Disk.SaveExists(AutosaveName(g));
}

bool OfferResume(Game& g) {
    if (!AutosaveWaiting(g)) return false;
    const std::string name = AutosaveName(g);
    const std::optional<std::string> bytes = g.Disk.ReadSave(name);
    DecodedAutosave kept;
    kept.Problem = KeptProblem::Damaged;
    if (bytes)
        kept = DecodeAutosave(RunningSaveHeader(g), KeptGameDigest(g), RunningGame(g), *bytes);
    OutLn(g);
    if (kept.Problem != KeptProblem::None) {
        SetAside(g, name, kept.Problem);
        WaitForReturn(g);
        return false;
    }
    const GameState& s = kept.Kept.Play.State;
    OutLn(g, "[The game kept from last time: " + RoomNameOf(g, s.CurrentRoom) + ", move " +
                 Decimal(s.TurnCount) + ".]");
    if (!AnswersResume(g)) return false;
    PutKeptGame(g, kept);
    UseStartingColours(g);
    ShowResumedRoom(g);
    // Shown again, the room changes nothing of the game as it was kept.
    if (kept.Whole) PutKeptGame(g, kept);
    return true;
}

}  // namespace yarne
