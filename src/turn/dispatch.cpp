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
// none at all) and what it runs.
struct VerbRow {
    std::string_view Verb;
    std::string_view Noun;
    VerbHandler Run;
};

// A verb's handler takes the game alone, the noun, or the noun, preposition
// and object; these fit each form to a row.
// (A handler takes the game or only its parts.)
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
    {"LOOK", {}, Look},
    {"SCORE", {}, Alone<EndGame>},
    {"SHOW", "SCORE", Alone<EndGame>},
    {"INVENTORY", {}, Alone<ShowInventory>},
    {"HELP", {}, Alone<ShowHelp>},
    {"WAIT", {}, Alone<WaitTurn>},
    {"SCRIPT", {}, Alone<StartTranscript>},
    {"UNSCRIPT", {}, Alone<StopTranscript>},
    {"YELL", {}, Alone<Yell>},
    {"LIST", "EXITS", Exits},
    {"SHOW", "EXITS", Exits},
    {"LIST_EXITS", {}, Exits},
    {"VERBOSE", {}, Verbose},
    {"BRIEF", {}, Brief},
    {"QUIT", {}, Quit},
    {"ATTACK", {}, WithAllWords<Attack>},
    {"FIRE", {}, WithAllWords<Fire>},
    {"SAVE", {}, Alone<SaveGame>},
    {"RESTORE", {}, Alone<RestoreGame>},
    {"MAGIC_WORD", {}, Alone<SayMagicWord>},
}};

// The verbs that need a noun.
constexpr std::array<VerbRow, 23> kNounNeeded{{
    {"GET", {}, AllOrNoun<TakeAll, TakeNoun>},
    {"WEAR", {}, AllOrNoun<WearAll, WearNoun>},
    {"DROP", {}, AllOrNoun<DropAll, DropNoun>},
    {"REMOVE", {}, AllOrNoun<RemoveAll, DropNoun>},
    {"PUT", {}, WithAllWords<PutNoun>},
    {"THROW", {}, WithAllWords<ThrowNoun>},
    {"TELL", {}, WithAllWords<TellNoun>},
    {"ASK", {}, WithAllWords<AskNoun>},
    {"OPEN", {}, WithAllWords<OpenNoun>},
    {"CLOSE", {}, WithNoun<CloseNoun>},
    {"LOCK", {}, WithAllWords<LockNoun>},
    {"UNLOCK", {}, WithAllWords<UnlockNoun>},
    {"DRINK", {}, WithNoun<DrinkNoun>},
    {"EAT", {}, WithNoun<EatNoun>},
    {"READ", {}, WithNoun<ReadNoun>},
    {"EXAMINE", {}, WithNoun<ExamineNoun>},
    {"TURN", {}, WithAllWords<TurnNoun>},
    {"PUSH", {}, WithAllWords<PushNoun>},
    {"PULL", {}, WithAllWords<PullNoun>},
    {"PLAY", {}, WithNoun<PlayNoun>},
    {"CHANGE_LOCATIONS", {}, WithNoun<ChangeLocationsNoun>},
    {"LIGHT", {}, WithNoun<LightNoun>},
    {"EXTINGUISH", {}, WithNoun<ExtinguishNoun>},
}};

// The row for the words, or nullptr.
template <std::size_t N>
const VerbRow* RowFor(const std::array<VerbRow, N>& rows, const Words& w) {
    for (const VerbRow& row : rows)
        if (w.Verb.view() == row.Verb && (row.Noun.empty() || w.Noun.view() == row.Noun))
            return &row;
    return nullptr;
}

}  // namespace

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
