// The action tokens, codes 86..156, and the shared operations they use.
// Numbers that name nothing the action expects (a missing thing or room, a
// command without a noun, a flag, counter or variable out of range) change
// nothing.
#include "script/actions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "script/token_handlers.h"
#include "state/parts.h"
#include "state/random.h"
#include "texts/description.h"
#include "verbs/inventory.h"
#include "verbs/score.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {

// Loops until an answer fits, and writes TypedNumber only then, so a refused answer never reaches
// the script state. With 5 and 1 the bounds are swapped: 7 is asked again, 3 is kept.
void AskNumber(GameParts& g, int low, int high) {
    if (high < low) std::swap(low, high);
    std::int16_t n = 0;
    while (true) {
        Out(g, "What number");
        // Equal bounds mean "no range": the prompt names none, and the test after the read lets
        // the first answer through whatever it is.
        if (low == high)
            Out(g, " ? ");
        else
            Out(g, " (from " + Decimal(low) + " to " + Decimal(high) + ") ? ");
        n = ExtractNumber(ReadCommandLine(g).view());
        if (low == high || (low <= n && n <= high)) break;
    }
    g.Play.Script.TypedNumber = n;
}

void PoseQuestion(GameParts& g, int number) {
    // Cleared before the checks, so that a number out of range or a question without a text leaves
    // the answer counted as wrong, not the result of an earlier question.
    g.Play.Script.AnswerCorrect = false;
    if (number < 0 || number >= static_cast<int>(g.Story.Commands.QuestionTexts.size())) return;
    const Line& question = g.Story.Commands.QuestionTexts[number];
    // "NONE" is the text the question slots start with, and marks a slot as unused; nothing is
    // printed or read for it.
    if (question == "NONE") return;
    Out(g, question.str() + " ");
    Line answer = ReadCommandLine(g);
    const Line& wanted = g.Story.Commands.AnswerTexts[number];
    // The wanted text may stand anywhere in the answer: with KEY wanted, both KEY and THE KEYS are
    // right. An empty wanted text is ruled out first, because a search for an empty string
    // succeeds in every answer.
    g.Play.Script.AnswerCorrect =
        !wanted.empty() && answer.view().find(wanted.view()) != std::string_view::npos;
}

void SetExit(GameParts& g, int direction, int room, bool trace) {
    World& w = g.Play.World;
    RoomRecord* here = CurrentRoomRecord(w);
    // Everything is checked before anything is written, so a bad number cannot leave a link made
    // on one side only. Room 0 passes because it asks for removal.
    if (!here || direction < 1 || direction > kExitCount || (room != 0 && !IsRoom(w, room))) return;
    // Directions count from 1 in the script but the Exits array counts from 0; `d` and `o` are
    // both array places, and the trace prints them as such, so direction 1 shows as 0.
    int d = direction - 1;
    int o = OppositeExit(d);
    // Read before the exit is changed: on removal this is the only way to find the room at the far
    // side.
    int old = here->Exits[d];
    if (trace) {
        OutLn(g, "Direction   = " + Decimal(d));
        OutLn(g, "Opposite    = " + Decimal(o));
        OutLn(g, "Target Room = " + Decimal(room));
        OutLn(g, "Linked Room = " + Decimal(old));
    }
    if (room == 0) {
        here->Exits[d] = 0;
        // Only the opposite exit of the old neighbour is cleared, whatever room it leads to. When
        // `old` names no room, just this side changes.
        if (RoomRecord* back = RoomAt(w, old)) back->Exits[o] = 0;
        return;
    }
    // Making a link overwrites both ends. The room this exit led to before is not touched, so its
    // own exit back to here stays as it was.
    here->Exits[d] = static_cast<std::int16_t>(room);
    // The IsRoom test above is what allows RoomAt to be used here without a null test.
    RoomAt(w, room)->Exits[o] = w.State.CurrentRoom;
}

namespace {

GameState& State(TokenCall& c) {
    return c.G.Play.World.State;
}
// Read afresh at each call, so once an action has moved the player, the later actions of the same
// entry work on the new room.
int Here(TokenCall& c) {
    return State(c).CurrentRoom;
}
// The noun of the player's command, for the Subject actions; the Thing actions take their number
// from P1 instead.
int Subject(TokenCall& c) {
    return c.G.Play.Parsed.NounNumber;
}

// Every noun lying directly at `from` that passes `keep` goes to `to`, in
// ascending order.
template <typename Keep>
void MoveNounsAt(TokenCall& c, int from, int to, Keep keep) {
    // Each noun is tested on the location it has when its turn comes. The record is only read
    // here, through a const world, and the change itself goes through SetLocation.
    for (int n = kFirstNoun; n <= LastNounNumber(c.G.Play.World); ++n) {
        const NounRecord* noun = NounAt(std::as_const(c.G.Play.World), n);
        if (noun->Location == from && keep(*noun)) SetLocation(c.G.Play.World, n, to);
    }
}

// The other thing must exist, since its location is what gets copied. The copy is made once: if
// the other thing moves later, this one does not go with it.
void MoveThingWithLocationOf(TokenCall& c, int thing, int other) {
    if (IsThing(c.G.Play.World, other))
        SetLocation(c.G.Play.World, thing, DirectLocation(c.G.Play.World, other));
}

// A noun flag set by an action; a number that names no noun changes nothing.
template <bool NounRecord::*Field, bool Value>
void SetNounFlag(TokenCall& c, int n) {
    // The field and its value are template arguments, so the open and lock actions share this one
    // null test.
    if (NounRecord* noun = NounAt(c.G.Play.World, n)) noun->*Field = Value;
}

// Only a creature has this mark; the number of a room or a noun finds no creature record and is
// passed over.
void SetFollows(TokenCall& c, bool follows) {
    if (CreatureRecord* creature = CreatureAt(c.G.Play.World, c.P1)) creature->Follows = follows;
}

// Keeps the low 16 bits of a sum worked out in int, so values run round at the ends: 32767 + 1
// becomes -32768.
std::int16_t Wrap(int value) {
    return static_cast<std::int16_t>(value);
}

// A whole word read as a decimal number (an optional sign, then up to ten
// digits and nothing else); 0 otherwise or from 2^31 on, else its low 16 bits.
std::int16_t WholeNumber(std::string_view word) {
    // A sign allows one more character, so that ten digits fit either way. The limit counts
    // leading zeros too: eleven digits without a sign give 0, even 00000000001.
    const bool signed_ = !word.empty() && (word.front() == '-' || word.front() == '+');
    if (word.size() > (signed_ ? 11u : 10u)) return 0;
    // Text that is no number gives 0, just as a typed 0 does. A larger number loses its high bits:
    // 70000 gives 70000 - 65536 = 4464.
    return Low16(ParseDecimal(word).value_or(0));
}

// --- Moving the player ---
TokenFlow MovePlayer(TokenCall& c) {
    // Tested before the followers are moved; otherwise a bad number could send them off while the
    // player stays.
    if (!IsRoom(c.G.Play.World, c.P1)) return TokenFlow::Continue;
    // The followers go first, because Here still gives the room being left. After CurrentRoom is
    // set, it would give the new room and they would be looked for there.
    MoveFollowers(c.G.Play.World, Here(c), c.P1);
    State(c).CurrentRoom = c.P1;
    return TokenFlow::Continue;
}
// Draws among the rooms of the range (either way round) other than the
// current one; with none, the player stays.
TokenFlow MovePlayerRandom(TokenCall& c) {
    // The range is put in order and cut to the rooms that exist: 9 and 4 in a game whose last room
    // is 7 give rooms 4 to 7.
    int low = std::max<int>(std::min(c.P1, c.P2), kFirstRoom);
    int high = std::min<int>(std::max(c.P1, c.P2), State(c).LastRoom);
    std::vector<int> rooms;
    // The current room is left out before the draw, so one draw is enough and the others keep
    // equal places. In room 5, the range 4 to 7 gives the list 4, 6, 7.
    for (int r = low; r <= high; ++r)
        if (r != Here(c)) rooms.push_back(r);
    if (rooms.empty()) return TokenFlow::Continue;
    // The drawn room replaces P1, so that MovePlayer can do the move with its own checks and take
    // the followers along.
    c.P1 = static_cast<std::int16_t>(rooms[RandomBelow(c.Random, static_cast<int>(rooms.size()))]);
    return MovePlayer(c);
}

// --- Moving things ---
TokenFlow CarryThing(TokenCall& c) {
    SetLocation(c.G.Play.World, c.P1, kCarried);
    return TokenFlow::Continue;
}
TokenFlow WearThing(TokenCall& c) {
    SetLocation(c.G.Play.World, c.P1, kWorn);
    return TokenFlow::Continue;
}
// Does not ask whether the thing was carried, which is why the table can use it for LeaveThing and
// BringThing as well.
TokenFlow DropThing(TokenCall& c) {
    SetLocation(c.G.Play.World, c.P1, Here(c));
    return TokenFlow::Continue;
}
TokenFlow CarrySubject(TokenCall& c) {
    SetLocation(c.G.Play.World, Subject(c), kCarried);
    return TokenFlow::Continue;
}
TokenFlow WearSubject(TokenCall& c) {
    SetLocation(c.G.Play.World, Subject(c), kWorn);
    return TokenFlow::Continue;
}
// Also serves LeaveSubject and BringSubject, since it too moves the noun from any location.
TokenFlow DropSubject(TokenCall& c) {
    SetLocation(c.G.Play.World, Subject(c), Here(c));
    return TokenFlow::Continue;
}
// Worn nouns have a location of their own and stay on the player; DropAllWorn deals with those.
TokenFlow DropAllCarried(TokenCall& c) {
    MoveNounsAt(c, kCarried, Here(c), [](const NounRecord&) { return true; });
    return TokenFlow::Continue;
}
TokenFlow DropAllWorn(TokenCall& c) {
    MoveNounsAt(c, kWorn, Here(c), [](const NounRecord&) { return true; });
    return TokenFlow::Continue;
}
TokenFlow SendThing(TokenCall& c) {
    SetLocation(c.G.Play.World, c.P1, c.P2);
    return TokenFlow::Continue;
}
TokenFlow SendSubject(TokenCall& c) {
    SetLocation(c.G.Play.World, Subject(c), c.P1);
    return TokenFlow::Continue;
}
// Nouns with negative points are passed over and stay with the player; those worth 0 go.
TokenFlow SendAllCarried(TokenCall& c) {
    MoveNounsAt(c, kCarried, c.P1, [](const NounRecord& n) { return n.Points > -1; });
    return TokenFlow::Continue;
}
TokenFlow SendValuables(TokenCall& c) {
    // The bound itself does not count: with P2 at 5, a noun worth 5 stays carried and one worth 6
    // is sent.
    int above = c.P2;
    MoveNounsAt(c, kCarried, c.P1, [above](const NounRecord& n) { return n.Points > above; });
    return TokenFlow::Continue;
}
// The thing keeps its record and number, so a later action can bring it back from kNowhere.
TokenFlow VanishThing(TokenCall& c) {
    SetLocation(c.G.Play.World, c.P1, kNowhere);
    return TokenFlow::Continue;
}
TokenFlow VanishSubject(TokenCall& c) {
    SetLocation(c.G.Play.World, Subject(c), kNowhere);
    return TokenFlow::Continue;
}
TokenFlow SwapThings(TokenCall& c) {
    // Both must exist before either moves, or one thing would be moved with no partner to take its
    // place.
    if (!IsThing(c.G.Play.World, c.P1) || !IsThing(c.G.Play.World, c.P2))
        return TokenFlow::Continue;
    // Both locations are read before the first write. With one thing in room 3 and the other
    // carried, the first becomes carried and the second lies in room 3; reading `a` after the
    // write would leave both carried.
    int a = DirectLocation(c.G.Play.World, c.P1);
    int b = DirectLocation(c.G.Play.World, c.P2);
    SetLocation(c.G.Play.World, c.P1, b);
    SetLocation(c.G.Play.World, c.P2, a);
    return TokenFlow::Continue;
}
TokenFlow JoinThing(TokenCall& c) {
    MoveThingWithLocationOf(c, c.P1, c.P2);
    return TokenFlow::Continue;
}
TokenFlow JoinSubject(TokenCall& c) {
    MoveThingWithLocationOf(c, Subject(c), c.P1);
    return TokenFlow::Continue;
}

// --- Creatures that follow ---
TokenFlow StartFollowing(TokenCall& c) {
    SetFollows(c, true);
    return TokenFlow::Continue;
}
TokenFlow StopFollowing(TokenCall& c) {
    SetFollows(c, false);
    return TokenFlow::Continue;
}
// Sends the creatures ahead while the player stays: CurrentRoom is not changed here, unlike in
// MovePlayer.
TokenFlow SendFollowers(TokenCall& c) {
    if (IsRoom(c.G.Play.World, c.P1)) MoveFollowers(c.G.Play.World, Here(c), c.P1);
    return TokenFlow::Continue;
}

// --- Opening and locking ---
TokenFlow OpenThing(TokenCall& c) {
    SetNounFlag<&NounRecord::IsOpen, true>(c, c.P1);
    return TokenFlow::Continue;
}
TokenFlow CloseThing(TokenCall& c) {
    SetNounFlag<&NounRecord::IsOpen, false>(c, c.P1);
    return TokenFlow::Continue;
}
TokenFlow LockThing(TokenCall& c) {
    SetNounFlag<&NounRecord::IsLocked, true>(c, c.P1);
    return TokenFlow::Continue;
}
TokenFlow UnlockThing(TokenCall& c) {
    SetNounFlag<&NounRecord::IsLocked, false>(c, c.P1);
    return TokenFlow::Continue;
}
TokenFlow OpenSubject(TokenCall& c) {
    SetNounFlag<&NounRecord::IsOpen, true>(c, Subject(c));
    return TokenFlow::Continue;
}
TokenFlow CloseSubject(TokenCall& c) {
    SetNounFlag<&NounRecord::IsOpen, false>(c, Subject(c));
    return TokenFlow::Continue;
}
TokenFlow LockSubject(TokenCall& c) {
    SetNounFlag<&NounRecord::IsLocked, true>(c, Subject(c));
    return TokenFlow::Continue;
}
TokenFlow UnlockSubject(TokenCall& c) {
    SetNounFlag<&NounRecord::IsLocked, false>(c, Subject(c));
    return TokenFlow::Continue;
}

// --- Text and the screen ---
TokenFlow MessageFromRange(TokenCall& c) {
    // The two numbers may come either way round: 7 and 4 draw from the same messages as 4 and 7.
    PrintDescription(c.G, "MESSAGE",
                     RandomBetween(c.Random, std::min(c.P1, c.P2), std::max(c.P1, c.P2)));
    return TokenFlow::Continue;
}
TokenFlow ReportScore(TokenCall& c) {
    EndGame(c.G);
    return TokenFlow::Continue;
}
TokenFlow ReportInventory(TokenCall& c) {
    ShowInventory(c.G);
    return TokenFlow::Continue;
}
TokenFlow PauseForKey(TokenCall& c) {
    WaitForReturn(c.G);
    return TokenFlow::Continue;
}
TokenFlow PassTime(TokenCall& c) {
    OutLn(c.G, "Time passes...");
    return TokenFlow::Continue;
}
TokenFlow WaitSeconds(TokenCall& c) {
    // The milliseconds are held in 16 bits without a sign: 65 seconds give 65000, while 66 give
    // 66000 - 65536 = 464.
    c.G.Console.Platform.Delay(static_cast<std::uint16_t>(c.P1 * 1000));
    return TokenFlow::Continue;
}
TokenFlow BlankScreen(TokenCall& c) {
    ClearScreen(c.G);
    return TokenFlow::Continue;
}
// One number can name a room, a noun or a creature, and the kind picks the section the text comes
// from. Where the thing is at the moment plays no part, and a number of no kind prints nothing.
TokenFlow ShowDescription(TokenCall& c) {
    const World& w = c.G.Play.World;
    if (IsRoom(w, c.P1))
        PrintDescription(c.G, "ROOM_DESCR", c.P1);
    else if (IsNoun(w, c.P1))
        PrintDescription(c.G, "NOUN_DESCR", c.P1);
    else if (IsCreature(w, c.P1))
        PrintDescription(c.G, "CREATURE_DESCR", c.P1);
    return TokenFlow::Continue;
}
TokenFlow ForgetRoom(TokenCall& c) {
    // Clears the mark on the current room only, so that it counts as not yet described.
    if (RoomRecord* room = CurrentRoomRecord(c.G.Play.World)) room->Described = false;
    return TokenFlow::Continue;
}
TokenFlow ShowMessage(TokenCall& c) {
    PrintDescription(c.G, "MESSAGE", c.P1);
    return TokenFlow::Continue;
}
TokenFlow EmptyLine(TokenCall& c) {
    OutBlankLine(c.G);
    CountLines(c.G);
    return TokenFlow::Continue;
}
TokenFlow PlayTone(TokenCall& c) {
    // A negative length is raised to 0 before it reaches the platform; the pitch is passed on as
    // the script gives it.
    c.G.Console.Platform.Tone(c.P1, std::max<int>(c.P2, 0));
    return TokenFlow::Continue;
}

// --- Questions and exits ---
TokenFlow AskNumberToken(TokenCall& c) {
    AskNumber(c.G, c.P1, c.P2);
    return TokenFlow::Continue;
}
TokenFlow PoseQuestionToken(TokenCall& c) {
    PoseQuestion(c.G, c.P1);
    return TokenFlow::Continue;
}
TokenFlow SetExitToken(TokenCall& c) {
    // The trace setting of this call is handed on, so the link's details are printed only while
    // tracing.
    SetExit(c.G, c.P1, c.P2, c.Trace);
    return TokenFlow::Continue;
}

// --- Flags, counters, variables and the score ---
template <typename Change>
TokenFlow ChangeFlag(TokenCall& c, Change change) {
    // The range test guards both the read and the write, so the three flag actions need supply
    // only the new value.
    if (IsFlagNumber(c.P1)) State(c).Flags[c.P1] = change(State(c).Flags[c.P1]);
    return TokenFlow::Continue;
}
TokenFlow RaiseFlag(TokenCall& c) {
    return ChangeFlag(c, [](bool) { return true; });
}
TokenFlow LowerFlag(TokenCall& c) {
    return ChangeFlag(c, [](bool) { return false; });
}
TokenFlow FlipFlag(TokenCall& c) {
    return ChangeFlag(c, [](bool f) { return !f; });
}
// StartCounter comes here with 1 and StopCounter with 0. Starting a counter that already runs
// therefore sets it back to 1.
TokenFlow SetCounter(TokenCall& c, std::int16_t value) {
    if (IsCounterNumber(c.P1)) State(c).TurnCounters[c.P1] = value;
    return TokenFlow::Continue;
}
TokenFlow StartCounter(TokenCall& c) {
    return SetCounter(c, 1);
}
TokenFlow StopCounter(TokenCall& c) {
    return SetCounter(c, 0);
}

// Variable p1 becomes change(its value); ignored out of range.
template <typename Change>
TokenFlow ChangeVar(TokenCall& c, Change change) {
    if (IsVariableNumber(c.P1)) {
        // The change is worked out in int and wrapped only when stored, so `change` may go past 16
        // bits: 32000 + 1000 is kept as -32536.
        std::int16_t& v = State(c).ScriptVariables[c.P1];
        v = Wrap(change(v));
    }
    return TokenFlow::Continue;
}
// The value of variable p2; nothing happens when p2 is out of range.
template <typename Change>
TokenFlow ChangeVarByVar(TokenCall& c, Change change) {
    if (!IsVariableNumber(c.P2)) return TokenFlow::Continue;
    // Copied before the change, so P1 and P2 may name the same variable: adding it to itself
    // doubles it, subtracting gives 0.
    int other = State(c).ScriptVariables[c.P2];
    return ChangeVar(c, [&](int v) { return change(v, other); });
}
TokenFlow SetVar(TokenCall& c) {
    return ChangeVar(c, [&](int) { return c.P2; });
}
TokenFlow AddToVar(TokenCall& c) {
    return ChangeVar(c, [&](int v) { return v + c.P2; });
}
TokenFlow SubtractFromVar(TokenCall& c) {
    return ChangeVar(c, [&](int v) { return v - c.P2; });
}
TokenFlow AddVarToVar(TokenCall& c) {
    return ChangeVarByVar(c, [](int v, int other) { return v + other; });
}
TokenFlow SubtractVarFromVar(TokenCall& c) {
    return ChangeVarByVar(c, [](int v, int other) { return v - other; });
}
// A negative p2 draws from p2 to 0.
TokenFlow RandomVar(TokenCall& c) {
    // Tested here as well as in ChangeVar, so that a bad variable number does not use up a random
    // draw and shift the later ones of a seeded run.
    if (!IsVariableNumber(c.P1)) return TokenFlow::Continue;
    // Zero is always one end of the range: P2 at 6 asks for 0 to 6, and P2 at -3 for -3 to 0.
    int drawn = RandomBetween(c.Random, std::min<int>(0, c.P2), std::max<int>(0, c.P2));
    return ChangeVar(c, [drawn](int) { return drawn; });
}
// Uses the word as typed, not the noun's number. A word that is no whole number still changes the
// variable: it sets it to 0.
TokenFlow VarFromNoun(TokenCall& c) {
    std::int16_t value = WholeNumber(c.Words.Noun.view());
    return ChangeVar(c, [value](int) { return value; });
}
TokenFlow VarFromObject(TokenCall& c) {
    std::int16_t value = WholeNumber(c.Words.Object.view());
    return ChangeVar(c, [value](int) { return value; });
}
TokenFlow AddScore(TokenCall& c) {
    // The sum is made in int and wrapped like a variable, so a score can run past either end of 16
    // bits and change its sign.
    State(c).Score = Wrap(State(c).Score + c.P1);
    return TokenFlow::Continue;
}
TokenFlow SubtractScore(TokenCall& c) {
    State(c).Score = Wrap(State(c).Score - c.P1);
    return TokenFlow::Continue;
}

// --- Ending the game ---
TokenFlow WinningRoom(TokenCall& c) {
    // Marks the room and goes on with the entry; the game is not ended at this point. The mark
    // belongs to the room, not to this turn.
    if (RoomRecord* room = CurrentRoomRecord(c.G.Play.World)) room->WinsGame = true;
    return TokenFlow::Continue;
}
TokenFlow EndingRoom(TokenCall& c) {
    if (RoomRecord* room = CurrentRoomRecord(c.G.Play.World)) room->EndsGame = true;
    return TokenFlow::Continue;
}

// --- Controlling the scan ---
TokenFlow PlayerDies(TokenCall& c) {
    // The death is only noted here, for the caller to act on. Returning EndCommand, as CommandDone
    // does, keeps further actions from running for a dead player.
    State(c).PlayerDead = true;
    return TokenFlow::EndCommand;
}
// This handler and the three after it change no state; their whole effect is the value returned to
// the scan.
TokenFlow Redirect(TokenCall&) {
    return TokenFlow::Redirect;
}
TokenFlow EntryStop(TokenCall&) {
    return TokenFlow::EndEntry;
}
TokenFlow ScanStop(TokenCall&) {
    return TokenFlow::EndScan;
}
TokenFlow CommandDone(TokenCall&) {
    return TokenFlow::EndCommand;
}

// Every action's handler, in the token table's order; tokens that do the same
// share one.
constexpr std::array<ActionEntry, kActionCount> kActions{{
    {"MovePlayer", MovePlayer},
    {"MovePlayerRandom", MovePlayerRandom},
    {"CarryThing", CarryThing},
    {"WearThing", WearThing},
    {"DropThing", DropThing},
    {"LeaveThing", DropThing},
    {"CarrySubject", CarrySubject},
    {"WearSubject", WearSubject},
    {"DropSubject", DropSubject},
    {"LeaveSubject", DropSubject},
    {"DropAllCarried", DropAllCarried},
    {"DropAllWorn", DropAllWorn},
    {"PlayerDies", PlayerDies},
    {"BringThing", DropThing},
    {"SendThing", SendThing},
    {"BringSubject", DropSubject},
    {"SendSubject", SendSubject},
    {"SendAllCarried", SendAllCarried},
    {"SendValuables", SendValuables},
    {"VanishThing", VanishThing},
    {"VanishSubject", VanishSubject},
    {"SwapThings", SwapThings},
    {"JoinThing", JoinThing},
    {"JoinSubject", JoinSubject},
    {"StartFollowing", StartFollowing},
    {"StopFollowing", StopFollowing},
    {"SendFollowers", SendFollowers},
    {"Redirect", Redirect},
    {"MessageFromRange", MessageFromRange},
    {"OpenThing", OpenThing},
    {"CloseThing", CloseThing},
    {"LockThing", LockThing},
    {"UnlockThing", UnlockThing},
    {"OpenSubject", OpenSubject},
    {"CloseSubject", CloseSubject},
    {"LockSubject", LockSubject},
    {"UnlockSubject", UnlockSubject},
    {"ReportScore", ReportScore},
    {"AddScore", AddScore},
    {"SubtractScore", SubtractScore},
    {"ReportInventory", ReportInventory},
    {"PauseForKey", PauseForKey},
    {"PassTime", PassTime},
    {"WaitSeconds", WaitSeconds},
    {"BlankScreen", BlankScreen},
    {"ShowDescription", ShowDescription},
    {"ForgetRoom", ForgetRoom},
    {"ShowMessage", ShowMessage},
    {"EmptyLine", EmptyLine},
    {"PlayTone", PlayTone},
    {"AskNumber", AskNumberToken},
    {"PoseQuestion", PoseQuestionToken},
    {"SetExit", SetExitToken},
    {"RaiseFlag", RaiseFlag},
    {"LowerFlag", LowerFlag},
    {"FlipFlag", FlipFlag},
    {"StartCounter", StartCounter},
    {"StopCounter", StopCounter},
    {"SetVar", SetVar},
    {"AddToVar", AddToVar},
    {"SubtractFromVar", SubtractFromVar},
    {"AddVarToVar", AddVarToVar},
    {"SubtractVarFromVar", SubtractVarFromVar},
    {"RandomVar", RandomVar},
    {"VarFromNoun", VarFromNoun},
    {"VarFromObject", VarFromObject},
    {"WinningRoom", WinningRoom},
    {"EndingRoom", EndingRoom},
    {"EntryStop", EntryStop},
    {"ScanStop", ScanStop},
    {"CommandDone", CommandDone},
}};
// A token's code is given by its row alone, so a row added, dropped or moved would shift those
// after it. This check turns such a slip into a build error.
static_assert(FollowsTheTokenTable(kActions, kFirstActionCode), "action i must name token 86 + i");

}  // namespace

ActionHandler ActionFor(int code) {
    // Both ends are tested before the subtraction, which keeps the index within the table. Code 86
    // gives row 0, code 98 gives row 12 (PlayerDies) and 156 the last row, 70; a code outside gets
    // a null handler, which the caller must test for.
    if (code < kFirstActionCode || code > kLastTokenCode) return nullptr;
    return kActions[code - kFirstActionCode].Run;
}

}  // namespace yarne
