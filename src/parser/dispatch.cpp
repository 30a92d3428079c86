// The built-in verbs, tried in a fixed order: the first row that applies runs.
#include "parser/dispatch.h"

#include <array>

#include "console/console.h"
#include "game/game.h"
#include "game/score.h"
#include "parser/parser.h"
#include "verbs/movement.h"

namespace yarne {
namespace {

// The words of one command, bundled so that the row functions below share one signature. The
// members are references: a Words is good only while the arguments of DispatchVerb live, and no
// row may keep it.
struct Words {
    const Word& Verb;
    const Word& Noun;
    const Word& Preposition;
    const Word& Object;
};

// One verb's test and its action. Both are plain function pointers, so a row's lambdas cannot
// capture; what they need has to come in through g and w. The test sees a const Game and leaves
// changes to Run.
struct DispatchRow {
    bool (*Applies)(const Game& g, const Words& w);
    void (*Run)(Game& g, const Words& w);
};

bool IsVerb(const Words& w, const char* verb) { return w.Verb == verb; }

void NotYetBuilt(Game& g, const Words&) { OutLn(g, "Sorry, you can't do that...."); }

// Rows whose verbs have no noun test come first; then the noun is required.
const std::array<DispatchRow, 21> kRows{{
    {[](const Game& g, const Words& w) { return IsMovementVerb(g, w.Verb.view()); },
     [](Game& g, const Words& w) { GoDirection(g, w.Verb.view()); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "LOOK"); },
     [](Game& g, const Words&) {
         // LOOK prints nothing here; it only clears the Described mark of the current room, and
         // does nothing when that room has no record.
         if (RoomRecord* r = CurrentRoomRecord(g.W)) r->Described = false;
     }},
    {[](const Game&, const Words& w) {
         // SHOW is shared with the exits row below, and the noun decides: SHOW SCORE stops here,
         // SHOW EXITS goes on to that row, and a bare SHOW falls through to the row that asks for
         // a noun.
         return IsVerb(w, "SCORE") || (IsVerb(w, "SHOW") && w.Noun == "SCORE");
     },
     [](Game& g, const Words&) { EndGame(g); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "INVENTORY"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "HELP"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "WAIT"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "SCRIPT"); },
     [](Game& g, const Words&) { StartTranscript(g); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "UNSCRIPT"); },
     [](Game& g, const Words&) { StopTranscript(g); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "YELL"); }, NotYetBuilt},
    {[](const Game&, const Words& w) {
         // LIST needs its noun here, so LIST alone ends at the request for a noun, while
         // LIST_EXITS is complete in itself.
         return ((IsVerb(w, "LIST") || IsVerb(w, "SHOW")) && w.Noun == "EXITS") ||
                IsVerb(w, "LIST_EXITS");
     },
     [](Game& g, const Words&) { ListExits(g, g.W.State.CurrentRoom); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "VERBOSE"); },
     [](Game& g, const Words&) { g.W.State.Verbose = true; }},
    {[](const Game&, const Words& w) { return IsVerb(w, "BRIEF"); },
     [](Game& g, const Words&) { g.W.State.Verbose = false; }},
    {[](const Game&, const Words& w) { return IsVerb(w, "QUIT"); },
     [](Game& g, const Words&) { ConfirmQuit(g); }},
    {[](const Game&, const Words& w) { return IsVerb(w, "ATTACK"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "FIRE"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "SAVE"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "RESTORE"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return IsVerb(w, "MAGIC_WORD"); }, NotYetBuilt},
    {[](const Game&, const Words& w) { return w.Noun.empty(); },
     [](Game& g, const Words&) { OutLn(g, "You need to specify a noun!"); }},
    // The verbs that act on a noun (GET, DROP, OPEN, ...) join here as they
    // are built; until then they answer as verbs without a handler do.
    {[](const Game&, const Words& w) { return !w.Verb.empty(); },
     [](Game& g, const Words&) { OutLn(g, "Sorry, you can't do that...."); }},
    {[](const Game&, const Words&) { return true; }, [](Game&, const Words&) {}},
}};

}  // namespace

void DispatchVerb(Game& g, const Word& verb, const Word& noun, const Word& preposition,
                  const Word& object) {
    // Filled by position from four arguments of one type: swapping two would still compile, so
    // keep the order of the members.
    Words w{verb, noun, preposition, object};
    for (const auto& row : kRows) {
        if (row.Applies(g, w)) {
            row.Run(g, w);
            // Without this return the general rows at the end would run too: VERBOSE alone would
            // also ask for a noun.
            return;
        }
    }
}

}  // namespace yarne
