/*
 * Copies the changing part of the world into a PlayState and back, and tells whether two such
 * values are the same game. Each kind of record has a Take and a Put function naming the same
 * fields, and TakePlayState and PutPlayState run them over the loaded records. Records are
 * compared as raw bytes, the game state field by field.
 */
#include "game/play_state.h"

#include <cstring>

namespace yarne {
namespace {

// SameBytes needs records without padding, whose bytes could differ between equal values.
// CreatureChanges has four 2-byte numbers and two 1-byte bools, 10 bytes; a third bool would make
// 11, padded to 12, and the build would stop here.
static_assert(std::has_unique_object_representations_v<RoomChanges>);
static_assert(std::has_unique_object_representations_v<NounChanges>);
static_assert(std::has_unique_object_representations_v<CreatureChanges>);

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The game state field by field (it has padding between its fields).
bool SameState(const GameState& a, const GameState& b) {
    // A field added to GameState has to be added here too, or games that differ only in it count
    // as the same.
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

void TakeRoom(const RoomRecord& r, RoomChanges& c) {
    c.Exits = r.Exits;
    c.ContentsCount = r.ContentsCount;
    c.Described = r.Described;
    c.EndsGame = r.EndsGame;
    c.WinsGame = r.WinsGame;
    c.LockedDoor = r.LockedDoor;
}

// Mirrors TakeRoom: a field left out of either one would not come back with an undo or a restore.
void PutRoom(const RoomChanges& c, RoomRecord& r) {
    r.Exits = c.Exits;
    r.ContentsCount = c.ContentsCount;
    r.Described = c.Described;
    r.EndsGame = c.EndsGame;
    r.WinsGame = c.WinsGame;
    r.LockedDoor = c.LockedDoor;
}

void TakeNoun(const NounRecord& r, NounChanges& c) {
    c.Location = r.Location;
    c.ContentsCount = r.ContentsCount;
    c.Shots = r.Shots;
    c.PositionAnchor = r.PositionAnchor;
    c.PositionText = r.PositionText;
    c.IsAnchor = r.IsAnchor;
    c.IsOn = r.IsOn;
    c.IsOpen = r.IsOpen;
    c.IsLocked = r.IsLocked;
    c.CanShoot = r.CanShoot;
}

void PutNoun(const NounChanges& c, NounRecord& r) {
    r.Location = c.Location;
    r.ContentsCount = c.ContentsCount;
    r.Shots = c.Shots;
    r.PositionAnchor = c.PositionAnchor;
    r.PositionText = c.PositionText;
    r.IsAnchor = c.IsAnchor;
    r.IsOn = c.IsOn;
    r.IsOpen = c.IsOpen;
    r.IsLocked = c.IsLocked;
    r.CanShoot = c.CanShoot;
}

void TakeCreature(const CreatureRecord& r, CreatureChanges& c) {
    c.Location = r.Location;
    c.ContentsCount = r.ContentsCount;
    c.Provocations = r.Provocations;
    c.Anger = r.Anger;
    c.Follows = r.Follows;
    c.Hostile = r.Hostile;
}

void PutCreature(const CreatureChanges& c, CreatureRecord& r) {
    r.Location = c.Location;
    r.ContentsCount = c.ContentsCount;
    r.Provocations = c.Provocations;
    r.Anger = c.Anger;
    r.Follows = c.Follows;
    r.Hostile = c.Hostile;
}

}  // namespace

// Slots past the last loaded record are not written: a reused `into` keeps its old values there,
// and SameGame compares those as well.
void TakePlayState(const World& w, PlayState& into) {
    into.State = w.State;
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n) TakeRoom(w.Rooms[n], into.Rooms[n]);
    // Nouns and creatures are stored from slot 0, so noun kFirstNoun + 2 goes to slot 2; rooms use
    // their own number.
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        TakeNoun(*NounAt(w, n), into.Nouns[n - kFirstNoun]);
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        TakeCreature(*CreatureAt(w, n), into.Creatures[n - kFirstCreature]);
}

PlayState TakePlayState(const World& w) {
    // Starting from default values makes the unused slots equal in values taken this way.
    PlayState p{};
    TakePlayState(w, p);
    return p;
}

void PutPlayState(const PlayState& p, World& w) {
    // The state goes in first because it holds LastRoom, LastNoun and LastCreature, which bound
    // the loops below.
    w.State = p.State;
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
