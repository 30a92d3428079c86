#include "creatures/hostility.h"

#include <cstdint>

#include "console/console.h"
#include "state/parts.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

void AdvanceTurnCounters(GameParts& g) {
    for (auto& counter : g.Play.World.State.TurnCounters)
        if (counter > 0) ++counter;
}

bool SharesRoomWithPlayer(const GameParts& g, const CreatureRecord& c) {
    return c.Location == g.Play.World.State.CurrentRoom;
}

void PrintJawsAttack(GameParts& g) {
    OutLn(g, "Its mouth opens to reveal");
    OutLn(g, "teeth grotesquely out of porportion to the rest");
    OutLn(g, "of its body, a fact you notice as those same");
    OutLn(g, "teeth tear your flesh into tiny pieces.");
}

void PrintHandsAttack(GameParts& g) {
    OutLn(g, "Hands suddenly grasp our throat and begin to");
    OutLn(g, "squeeze and squeeze and squeeze!!");
    OutLn(g, "You fight for breath, but the struggle is in vain.");
}

// The creature kills the player.
void CreatureAttacks(GameParts& g, const CreatureRecord& c) {
    OutBlankLine(g);
    OutLn(g, "The " + LowerCase(c.Name.view()) + " seems to calm down for a moment,");
    OutLn(g, "but suddenly attacks.");
    if (c.Gender == 0)
        PrintJawsAttack(g);
    else
        PrintHandsAttack(g);
    g.Play.World.State.PlayerDead = true;
}

bool ProvokedTooOften(const GameParts& g, const CreatureRecord& c) {
    return SharesRoomWithPlayer(g, c) && c.Provocations >= c.ProvocationLimit && c.Hostile &&
           IsLit(g.Play.World);
}

bool CountsDown(const GameParts& g, const CreatureRecord& c) {
    return SharesRoomWithPlayer(g, c) && c.Hostile && c.Patience > 0 && IsLit(g.Play.World);
}

// One more turn of waiting: a warning on the last two turns, then the
// attack. An anger loaded at or above the patience attacks at once.
void LosePatienceOnce(GameParts& g, CreatureRecord& c) {
    const int anger = c.Anger + 1;
    if (anger >= c.Patience) {
        CreatureAttacks(g, c);
        c.Anger = 0;
        return;
    }
    c.Anger = static_cast<std::int16_t>(anger);
    if (anger > c.Patience - 3)
        OutLn(g, "  The " + LowerCase(c.Name.view()) + " seems to be getting angrier!");
}

void CreatureReacts(GameParts& g, CreatureRecord& c) {
    if (ProvokedTooOften(g, c)) {
        CreatureAttacks(g, c);
        c.Provocations = 0;
    } else if (CountsDown(g, c)) {
        LosePatienceOnce(g, c);
    } else {
        c.Anger = 0;
    }
}

// Only a creature with the player, or one still angry, can change in a
// turn: any other is left as it is, and not handed out for change.
bool MayReact(const GameParts& g, const CreatureRecord& c) {
    return SharesRoomWithPlayer(g, c) || c.Anger != 0;
}

}  // namespace

void CreaturePhase(GameParts& g) {
    AdvanceTurnCounters(g);
    const World& w = g.Play.World;
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        if (MayReact(g, *CreatureAt(w, n))) CreatureReacts(g, *CreatureAt(g.Play.World, n));
}

}  // namespace yarne
