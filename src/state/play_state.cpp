/*
 * Copies the changing fields between the world and a PlayState, record by record up to the last
 * number in use, and compares two such values. Array slots past those last numbers are neither
 * taken nor put back.
 */
#include "state/play_state.h"

#include <cstring>

namespace yarne {
namespace {

// SameBytes relies on these: a padding byte could make equal records look different.
static_assert(std::has_unique_object_representations_v<RoomChanges>);
static_assert(std::has_unique_object_representations_v<NounChanges>);
static_assert(std::has_unique_object_representations_v<CreatureChanges>);

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void TakePlayState(const World& w, PlayState& into) {
    into.State = w.State;
    into.Files = w.Files;
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n)
        TakeRoomChanges(w.Rooms[n], into.Rooms[n]);
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        TakeNounChanges(*NounAt(w, n), into.Nouns[n - kFirstNoun]);
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        TakeCreatureChanges(*CreatureAt(w, n), into.Creatures[n - kFirstCreature]);
}

PlayState TakePlayState(const World& w) {
    // Cleared first because SameGame compares whole arrays, unused slots included.
    PlayState p{};
    TakePlayState(w, p);
    return p;
}

void PutPlayState(const PlayState& p, World& w) {
    w.State = p.State;
    w.Files = p.Files;
    // The undo history looks only at marked records, so each one must be marked for it to notice
    // values replaced here.
    w.Touched.All = true;
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n) PutRoomChanges(p.Rooms[n], w.Rooms[n]);
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        PutNounChanges(p.Nouns[n - kFirstNoun], *NounAt(w, n));
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n)
        PutCreatureChanges(p.Creatures[n - kFirstCreature], *CreatureAt(w, n));
}

bool SameGame(const PlayState& a, const PlayState& b) {
    return a.State == b.State && SameBytes(a.Rooms, b.Rooms) && SameBytes(a.Nouns, b.Nouns) &&
           SameBytes(a.Creatures, b.Creatures);
}

}  // namespace yarne
