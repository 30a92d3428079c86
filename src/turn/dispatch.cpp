// The built-in verbs, tried in a fixed order: the first row that applies runs.
#include "turn/dispatch.h"

#include <array>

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

struct DispatchRow {
    bool (*Applies)(const Game& g, const Words& w);
    void (*Run)(Game& g, const Words& w);
};

bool IsVerb(const Words& w, const char* verb) {
    return w.Verb == verb;
}

bool IsAll(const Words& w) {
    return w.Noun == "ALL";
}

// A row of a verb that takes the noun alone, or noun, preposition and object.
template <void (*Handler)(Game&, const Word&)>
void WithNoun(Game& g, const Words& w) {
    Handler(g, w.Noun);
}
template <void (*Handler)(Game&, const Word&, const Word&, const Word&)>
void WithAllWords(Game& g, const Words& w) {
    Handler(g, w.Noun, w.Preposition, w.Object);
}
template <void (*Handler)(Game&)>
void Alone(Game& g, const Words&) {
    Handler(g);
}
// GET ALL and the like: the ALL form, or the single noun.
template <void (*AllForm)(Game&), void (*Single)(Game&, const Word&)>
void AllOrNoun(Game& g, const Words& w) {
    if (IsAll(w))
        AllForm(g);
    else
        Single(g, w.Noun);
}

// Rows whose verbs have no noun test come first; then the noun is required.
const std::array<DispatchRow, 43> kRows{{
    {[](const Game& g, const Words& w) { return IsMovementVerb(g, w.Verb.view()); },
     [](Game& g, const Words& w) { GoDirection(g, w.Verb.view()); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "LOOK"); },
     [](Game& g, const Words&) {
         if (RoomRecord* r = CurrentRoomRecord(g.World)) r->Described = false;
     }},
    {[](const Game&, const Words& w) {
         return IsVerb(w, "SCORE") || (IsVerb(w, "SHOW") && w.Noun == "SCORE");
     },
     Alone<EndGame>},
    {[](const Game&, const Words& w) { return IsVerb(w, "INVENTORY"); }, Alone<ShowInventory>},
    {[](const Game&, const Words& w) { return IsVerb(w, "HELP"); }, Alone<ShowHelp>},
    {[](const Game&, const Words& w) { return IsVerb(w, "WAIT"); }, Alone<WaitTurn>},
    {[](const Game&, const Words& w) { return IsVerb(w, "SCRIPT"); }, Alone<StartTranscript>},
    {[](const Game&, const Words& w) { return IsVerb(w, "UNSCRIPT"); }, Alone<StopTranscript>},
    {[](const Game&, const Words& w) { return IsVerb(w, "YELL"); }, Alone<Yell>},
    {[](const Game&, const Words& w) {
         return ((IsVerb(w, "LIST") || IsVerb(w, "SHOW")) && w.Noun == "EXITS") ||
                IsVerb(w, "LIST_EXITS");
     },
     [](Game& g, const Words&) { ListExits(g, g.World.State.CurrentRoom); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "VERBOSE"); },
     [](Game& g, const Words&) { g.World.State.Verbose = true; }},
    {[](const Game&, const Words& w) { return IsVerb(w, "BRIEF"); },
     [](Game& g, const Words&) { g.World.State.Verbose = false; }},
    {[](const Game&, const Words& w) { return IsVerb(w, "QUIT"); }, Alone<ConfirmQuit>},
    {[](const Game&, const Words& w) { return IsVerb(w, "ATTACK"); }, WithAllWords<Attack>},
    {[](const Game&, const Words& w) { return IsVerb(w, "FIRE"); }, WithAllWords<Fire>},
    {[](const Game&, const Words& w) { return IsVerb(w, "SAVE"); }, Alone<SaveGame>},
    {[](const Game&, const Words& w) { return IsVerb(w, "RESTORE"); }, Alone<RestoreGame>},
    {[](const Game&, const Words& w) { return IsVerb(w, "MAGIC_WORD"); }, Alone<SayMagicWord>},
    {[](const Game&, const Words& w) { return w.Noun.empty(); },
     [](Game& g, const Words&) { OutLn(g, "You need to specify a noun!"); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "GET"); }, AllOrNoun<TakeAll, TakeNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "WEAR"); }, AllOrNoun<WearAll, WearNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "DROP"); }, AllOrNoun<DropAll, DropNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "REMOVE"); },
     AllOrNoun<RemoveAll, DropNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "PUT"); }, WithAllWords<PutNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "THROW"); }, WithAllWords<Throw>},
    {[](const Game&, const Words& w) { return IsVerb(w, "TELL"); },
     [](Game& g, const Words& w) { TalkTo(g, w.Noun, w.Object); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "ASK"); },
     [](Game& g, const Words& w) { AskAbout(g, w.Noun, w.Object); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "OPEN"); }, WithAllWords<OpenNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "CLOSE"); }, WithNoun<CloseNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "LOCK"); }, WithAllWords<LockNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "UNLOCK"); }, WithAllWords<UnlockNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "DRINK"); }, WithNoun<DrinkNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "EAT"); }, WithNoun<EatNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "READ"); }, WithNoun<ReadNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "EXAMINE"); }, WithNoun<ExamineThing>},
    {[](const Game&, const Words& w) { return IsVerb(w, "TURN"); }, WithAllWords<TurnNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "PUSH"); }, WithAllWords<PushNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "PULL"); }, WithAllWords<PullNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "PLAY"); }, WithNoun<PlayNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "CHANGE_LOCATIONS"); },
     WithNoun<ChangeLocations>},
    {[](const Game&, const Words& w) { return IsVerb(w, "LIGHT"); }, WithNoun<LightNoun>},
    {[](const Game&, const Words& w) { return IsVerb(w, "EXTINGUISH"); }, WithNoun<ExtinguishNoun>},
    {[](const Game&, const Words& w) { return !w.Verb.empty(); },
     [](Game& g, const Words&) { OutLn(g, "Sorry, you can't do that...."); }},
}};

}  // namespace

void DispatchVerb(Game& g, const Word& verb, const Word& noun, const Word& preposition,
                  const Word& object) {
    Words w{verb, noun, preposition, object};
    for (const auto& row : kRows) {
        if (row.Applies(g, w)) {
            row.Run(g, w);
            return;
        }
    }
}

}  // namespace yarne
