/*
 * Asks for confirmation before quitting and prints the closing report. The report gives death or
 * victory first, then rooms seen and turns, the score against the possible score, and the counts
 * of saves and restores. It only reads the world.
 */
#include "verbs/score.h"

#include "console/console.h"
#include "state/parts.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {

bool ConfirmQuit(GameParts& g) {
    Out(g, "Are you sure you want to quit now? (y/n) ");
    Line answer = ReadCommandLine(g);
    // Any other answer, an empty one included, means no.
    const bool confirmed = answer == "Y" || answer == "YES";
    if (confirmed) OutLn(g, "OK - quitting game.");
    return confirmed;
}

namespace {

int PossibleScore(const World& w) {
    // A positive MaxScore settles the matter; otherwise the points of all rooms, nouns and
    // creatures are added up.
    if (w.State.MaxScore > 0) return w.State.MaxScore;
    int possible = 0;
    for (int r = kFirstRoom; r <= LastRoomNumber(w); ++r) possible += w.Rooms[r].Points;
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) possible += NounAt(w, n)->Points;
    for (int c = kFirstCreature; c <= LastCreatureNumber(w); ++c)
        possible += CreatureAt(w, c)->Points;
    return static_cast<std::int16_t>(possible);
}

}  // namespace

void EndGame(GameParts& g) {
    const World& w = g.Play.World;
    if (w.State.PlayerDead) {
        OutBlankLine(g);
        OutLn(g, "*** You are dead. ***");
        OutBlankLine(g);
    }
    // Independent of the test for death, so both banners can appear.
    if (w.State.GameWon) {
        OutBlankLine(g);
        OutLn(g, "*** Congratulations. You have won the game. ***");
        OutBlankLine(g);
    }
    int seen = 0;
    int locations = 0;
    for (int r = kFirstRoom; r <= LastRoomNumber(w); ++r) {
        if (w.Rooms[r].Described) ++seen;
        // Rooms named "none" are left out of the total.
        if (!(w.Rooms[r].Name == "none")) ++locations;
    }
    OutLn(g, "You have seen " + Decimal(seen) + " locations (out of " + Decimal(locations) +
                 "), in " + Decimal(w.State.TurnCount) + " turns.");
    OutLn(g, "Your score is " + Decimal(TotalScore(g.Play.World)) + " out of a possible " +
                 Decimal(PossibleScore(w)) + " points.");
    OutLn(g, "(This game was saved " + Decimal(w.Files.SaveCount) + " times and restored " +
                 Decimal(w.Files.RestoreCount) + " times.)");
}

}  // namespace yarne
