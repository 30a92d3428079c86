// The built-in verbs: a movement verb walks; then the verbs that take any
// noun or none; a verb of the second table needs a noun.
//
// The handlers' names: a verb that needs a noun is its verb and "Noun"
// (TakeNoun, ThrowNoun, TellNoun), its ALL form the verb and "All"
// (TakeAll); a verb that may go without a noun is named for what it does
// (Attack, ShowInventory, WaitTurn).
#include "turn/dispatch.h"

#include <array>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "creatures/combat.h"
#include "game/save.h"
#include "parser/parser.h"
#include "state/game.h"
#include "verbs/conversation.h"
#include "verbs/doors.h"
#include "verbs/examine.h"
#include "verbs/food_light.h"
#include "verbs/inventory.h"
#include "verbs/manipulation.h"
#include "verbs/movement.h"
#include "verbs/put.h"
#include "verbs/score.h"
#include "verbs/small_verbs.h"
#include "verbs/taking.h"

namespace yarne {
namespace {

struct Words {
    const Word& Verb;
    const Word& Noun;
    const Word& Preposition;
    const Word& Object;
};

using VerbHandler = VerbEnd (*)(Game& g, const Words& w);

// A row of the table: the verb, the noun it needs (none: any noun, or
// none at all), the words its handler takes and what it runs.
struct VerbRow {
    std::string_view Verb;
    std::string_view Noun;
    VerbWords Takes;
    VerbHandler Run;
};

// A verb's handler takes the game alone, the noun, or the noun, preposition
// and object; these fit each form to a row.
// (A handler takes the game or only its parts.)
// The game's own help, then, for a player who reads notes, where YARNE's is.
void HelpAndPointer(Game& g) {
    ShowHelp(g);
    if (g.Extras.Commands && g.Console.Notes)
        SayNote(g, "[YARNE's own commands and keys: type /HELP.]");
}

template <auto Handler>
VerbEnd WithNoun(Game& g, const Words& w) {
    Handler(g, w.Noun);
    return VerbEnd::Done;
}
template <auto Handler>
VerbEnd WithAllWords(Game& g, const Words& w) {
    Handler(g, w.Noun, w.Preposition, w.Object);
    return VerbEnd::Done;
}
template <auto Handler>
VerbEnd Alone(Game& g, const Words&) {
    Handler(g);
    return VerbEnd::Done;
}
// GET ALL and the like: the ALL form, or the single noun.
template <auto AllForm, auto Single>
VerbEnd AllOrNoun(Game& g, const Words& w) {
    if (w.Noun == "ALL")
        AllForm(g);
    else
        Single(g, w.Noun);
    return VerbEnd::Done;
}

VerbEnd Look(Game& g, const Words&) {
    if (RoomRecord* r = CurrentRoomRecord(g.Play.World)) r->Described = false;
    return VerbEnd::Done;
}
VerbEnd Exits(Game& g, const Words&) {
    ListExits(g, g.Play.World.State.CurrentRoom);
    return VerbEnd::Done;
}
VerbEnd Verbose(Game& g, const Words&) {
    g.Play.World.State.Verbose = true;
    return VerbEnd::Done;
}
VerbEnd Brief(Game& g, const Words&) {
    g.Play.World.State.Verbose = false;
    return VerbEnd::Done;
}
VerbEnd Quit(Game& g, const Words&) {
    return ConfirmQuit(g) ? VerbEnd::Done : VerbEnd::QuitDeclined;
}

// The verbs that are carried out with or without a noun.
constexpr std::array<VerbRow, 20> kAnyNoun{{
    {"LOOK", {}, VerbWords::None, Look},
    {"SCORE", {}, VerbWords::None, Alone<EndGame>},
    {"SHOW", "SCORE", VerbWords::None, Alone<EndGame>},
    {"INVENTORY", {}, VerbWords::None, Alone<ShowInventory>},
    {"HELP", {}, VerbWords::None, Alone<HelpAndPointer>},
    {"WAIT", {}, VerbWords::None, Alone<WaitTurn>},
    {"SCRIPT", {}, VerbWords::None, Alone<StartTranscript>},
    {"UNSCRIPT", {}, VerbWords::None, Alone<StopTranscript>},
    {"YELL", {}, VerbWords::None, Alone<Yell>},
    {"LIST", "EXITS", VerbWords::None, Exits},
    {"SHOW", "EXITS", VerbWords::None, Exits},
    {"LIST_EXITS", {}, VerbWords::None, Exits},
    {"VERBOSE", {}, VerbWords::None, Verbose},
    {"BRIEF", {}, VerbWords::None, Brief},
    {"QUIT", {}, VerbWords::None, Quit},
    {"ATTACK", {}, VerbWords::NounPrepositionObject, WithAllWords<Attack>},
    {"FIRE", {}, VerbWords::NounPrepositionObject, WithAllWords<Fire>},
    {"SAVE", {}, VerbWords::None, Alone<SaveGame>},
    {"RESTORE", {}, VerbWords::None, Alone<RestoreGame>},
    {"MAGIC_WORD", {}, VerbWords::None, Alone<SayMagicWord>},
}};

// The verbs that need a noun.
constexpr std::array<VerbRow, 23> kNounNeeded{{
    {"GET", {}, VerbWords::NounOrAll, AllOrNoun<TakeAll, TakeNoun>},
    {"WEAR", {}, VerbWords::NounOrAll, AllOrNoun<WearAll, WearNoun>},
    {"DROP", {}, VerbWords::NounOrAll, AllOrNoun<DropAll, DropNoun>},
    {"REMOVE", {}, VerbWords::NounOrAll, AllOrNoun<RemoveAll, DropNoun>},
    {"PUT", {}, VerbWords::NounPrepositionObject, WithAllWords<PutNoun>},
    {"THROW", {}, VerbWords::NounPrepositionObject, WithAllWords<ThrowNoun>},
    {"TELL", {}, VerbWords::NounPrepositionObject, WithAllWords<TellNoun>},
    {"ASK", {}, VerbWords::NounPrepositionObject, WithAllWords<AskNoun>},
    {"OPEN", {}, VerbWords::NounPrepositionObject, WithAllWords<OpenNoun>},
    {"CLOSE", {}, VerbWords::Noun, WithNoun<CloseNoun>},
    {"LOCK", {}, VerbWords::NounPrepositionObject, WithAllWords<LockNoun>},
    {"UNLOCK", {}, VerbWords::NounPrepositionObject, WithAllWords<UnlockNoun>},
    {"DRINK", {}, VerbWords::Noun, WithNoun<DrinkNoun>},
    {"EAT", {}, VerbWords::Noun, WithNoun<EatNoun>},
    {"READ", {}, VerbWords::Noun, WithNoun<ReadNoun>},
    {"EXAMINE", {}, VerbWords::Noun, WithNoun<ExamineNoun>},
    {"TURN", {}, VerbWords::NounPrepositionObject, WithAllWords<TurnNoun>},
    {"PUSH", {}, VerbWords::NounPrepositionObject, WithAllWords<PushNoun>},
    {"PULL", {}, VerbWords::NounPrepositionObject, WithAllWords<PullNoun>},
    {"PLAY", {}, VerbWords::Noun, WithNoun<PlayNoun>},
    {"CHANGE_LOCATIONS", {}, VerbWords::Noun, WithNoun<ChangeLocationsNoun>},
    {"LIGHT", {}, VerbWords::Noun, WithNoun<LightNoun>},
    {"EXTINGUISH", {}, VerbWords::Noun, WithNoun<ExtinguishNoun>},
}};

// The row for the words, or nullptr.
template <std::size_t N>
const VerbRow* RowFor(const std::array<VerbRow, N>& rows, const Words& w) {
    for (const VerbRow& row : rows)
        if (w.Verb.view() == row.Verb && (row.Noun.empty() || w.Noun.view() == row.Noun))
            return &row;
    return nullptr;
}

template <std::size_t N>
void AddRows(std::vector<BuiltInVerbRow>& out, const std::array<VerbRow, N>& rows, bool needsNoun) {
    for (const VerbRow& row : rows) out.push_back({row.Verb, row.Noun, needsNoun, row.Takes});
}

}  // namespace

std::vector<BuiltInVerbRow> BuiltInVerbRows() {
    std::vector<BuiltInVerbRow> rows;
    AddRows(rows, kAnyNoun, false);
    AddRows(rows, kNounNeeded, true);
    return rows;
}

VerbEnd DispatchVerb(Game& g, const Word& verb, const Word& noun, const Word& preposition,
                     const Word& object) {
    const Words w{verb, noun, preposition, object};
    if (IsMovementVerb(g, verb.view())) {
        GoDirection(g, verb.view());
    } else if (const VerbRow* row = RowFor(kAnyNoun, w)) {
        return row->Run(g, w);
    } else if (noun.empty()) {
        OutLn(g, "You need to specify a noun!");
    } else if (const VerbRow* row = RowFor(kNounNeeded, w)) {
        return row->Run(g, w);
    } else if (!verb.empty()) {
        OutLn(g, "Sorry, you can't do that....");
    }
    return VerbEnd::Done;
}

}  // namespace yarne
