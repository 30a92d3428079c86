/*
 * Handles the player's death: asks whether to resurrect, then either moves the player to the start
 * room or leaves the game over. CurrentLife picks the question and PlayerDead carries the result
 * back to the caller, which tests it to see whether play goes on.
 */
#include "turn/death.h"

#include "console/console.h"
#include "state/game.h"
#include "texts/description.h"

namespace yarne {
namespace {

// Lives after the third resurrection are not given.
constexpr int kLastResurrectedLife = 3;

void AskFirstTime(Game& g) {
    OutLn(g, "Oh dear, you seem to have gotten yourself killed.");
    OutBlankLine(g);
    Out(g, "Would you like me try to get you resurrected?.... ");
}

void AskAgain(Game& g) {
    OutLn(g, "Oh you clumsy oaf, you've gone and done it again!");
    OutLn(g, "I don't know how long I can keep patching you up....");
    Out(g, "Would you like me try to get you resurrected again?.... ");
}

void OutOfLives(Game& g) {
    g.Play.World.State.PlayerDead = true;
    OutLn(g, "I'm all out of orange smoke, and you've used all of");
    OutLn(g, "your available lives. Better luck next time!");
}

// Back at the start, keeping everything else.
void Resurrect(Game& g) {
    GameState& s = g.Play.World.State;
    s.FirstCommandPending = true;
    ++s.CurrentLife;
    s.CurrentRoom = s.StartRoom;
    OutLn(g, "I'll try...but don't blame me if something goes wr@#%&&");
    OutBlankLine(g);
    OutLn(g, "                 ---- POOF----");
    OutBlankLine(g);
    OutLn(g, "You are engulfed in a cloud of thick orange smoke, and");
    OutLn(g, "you emerge coughing and gasping, and find that");
    OutLn(g, "you must start all over ...");
    OutBlankLine(g);
    RestartLineCount(g, 9);
    // Printed directly rather than through DescribeRoom, so Described and LastDescribedRoom are
    // left as they were.
    PrintDescription(g, "ROOM_DESCR", s.CurrentRoom);
}

void Decline(Game& g) {
    g.Play.World.State.PlayerDead = true;
    OutLn(g, "OKay. If you're so smart, do it yourself! I'm leaving!");
}

}  // namespace

void HandleDeath(Game& g) {
    GameState& s = g.Play.World.State;
    s.FirstCommandPending = false;
    OutBlankLine(g);
    s.PlayerDead = false;
    // The rest of a compound line is dropped, so its sentences are not played after the death.
    g.Turn.MoreSentences = false;
    // A life count below 1 (from an edited saved game) asks the first question.
    if (s.CurrentLife > kLastResurrectedLife) {
        OutOfLives(g);
        return;
    }
    if (s.CurrentLife <= 1)
        AskFirstTime(g);
    else
        AskAgain(g);
    const Line answer = ReadCommandLine(g);
    OutBlankLine(g);
    // Only the first character counts, so "yeah" accepts; an empty answer declines.
    if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'))
        Resurrect(g);
    else
        Decline(g);
}

}  // namespace yarne
