#include "state/play_state.h"

#include <cstring>

namespace yarne {
namespace {

static_assert(std::has_unique_object_representations_v<RoomChanges>);
static_assert(std::has_unique_object_representations_v<NounChanges>);
static_assert(std::has_unique_object_representations_v<CreatureChanges>);

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool SameState(const GameState& a, const GameState& b) {
    return a.CurrentRoom == b.CurrentRoom && a.StartRoom == b.StartRoom &&
           a.LastDescribedRoom == b.LastDescribedRoom && a.LastRoom == b.LastRoom &&
           a.LastNoun == b.LastNoun && a.LastCreature == b.LastCreature &&
           a.CommandEntryCount == b.CommandEntryCount && a.HasCommands == b.HasCommands &&
           a.TreasureRoom == b.TreasureRoom && a.MaxScore == b.MaxScore && a.Score == b.Score &&
           a.TurnCount == b.TurnCount && a.CurrentLife == b.CurrentLife &&
           a.CarriedCount == b.CarriedCount && a.WornCount == b.WornCount &&
           a.Verbose == b.Verbose && a.PlayerDead == b.PlayerDead && a.GameWon == b.GameWon &&
           a.GameEnded == b.GameEnded && SameBytes(a.Flags, b.Flags) &&
           SameBytes(a.TurnCounters, b.TurnCounters) &&
           SameBytes(a.ScriptVariables, b.ScriptVariables) &&
           a.FirstCommandPending == b.FirstCommandPending && a.FirstCommand == b.FirstCommand;
}

void TakePlayState(const World& w, PlayState& into) {
    into.State = w.State;
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n) TakeRoom(w.Rooms[n], into.Rooms[n]);
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        TakeNoun(*NounAt(w, n), into.Nouns[n - kFirstNoun]);
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        TakeCreature(*CreatureAt(w, n), into.Creatures[n - kFirstCreature]);
}

PlayState TakePlayState(const World& w) {
    PlayState p{};
    TakePlayState(w, p);
    return p;
}

void PutPlayState(const PlayState& p, World& w) {
    w.State = p.State;
    w.Touched.All = true;
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n) PutRoom(p.Rooms[n], w.Rooms[n]);
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        PutNoun(p.Nouns[n - kFirstNoun], *NounAt(w, n));
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        PutCreature(p.Creatures[n - kFirstCreature], *CreatureAt(w, n));
}

bool SameGame(const PlayState& a, const PlayState& b) {
    return SameState(a.State, b.State) && SameBytes(a.Rooms, b.Rooms) &&
           SameBytes(a.Nouns, b.Nouns) && SameBytes(a.Creatures, b.Creatures);
}

}  // namespace yarne
