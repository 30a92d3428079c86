/*
 * Works out where things are by following Location from a thing to what holds it, and derives
 * presence, load, light and score from that. EffectiveLocation looks through open nouns, and
 * OwnerRoom repeats it to get past closed nouns and creatures as well. The contents counts are
 * stored numbers that AdjustContentsCount changes and ContentsCountOf reads back, not results of a
 * walk.
 */
#include "world/queries.h"

#include "world/text.h"

namespace yarne {
namespace {

// The stored Location of a noun or creature; 0 for other numbers.
std::int16_t StoredLocation(const World& w, int n) {
    if (const NounRecord* noun = NounAt(w, n)) return noun->Location;
    if (const CreatureRecord* c = CreatureAt(w, n)) return c->Location;
    return 0;
}

// A game file or a script can put a container inside its own contents, so
// no walk takes more steps than there are things.
constexpr int kMaxWalk = (kMaxNoun - kFirstNoun + 1) + (kMaxCreature - kFirstCreature + 1);

}  // namespace

std::int16_t DirectLocation(const World& w, int n) {
    return StoredLocation(w, n);
}

// With noun 201 inside noun 210 in room 5, the result is 5 while 210 is open and 210 while it is
// closed. Rooms, carried, worn and creatures are not nouns, so the walk ends at them.
std::int16_t EffectiveLocation(const World& w, int n) {
    if (n == 0) return 0;
    std::int16_t loc = StoredLocation(w, n);
    for (int step = 0; step < kMaxWalk; ++step) {
        const NounRecord* container = NounAt(w, loc);
        if (!container || !container->IsOpen) break;
        loc = container->Location;
    }
    return loc;
}

bool IsPresent(const World& w, int n) {
    std::int16_t loc = EffectiveLocation(w, n);
    return loc == w.State.CurrentRoom || loc == kCarried || loc == kWorn;
}

// Noun 201 in closed noun 210, held by creature 300 in room 5, goes 201, 210, 300, 5. A room
// number is returned unchanged, and a number without a record ends at 0.
std::int16_t OwnerRoom(const World& w, int n) {
    std::int16_t place = static_cast<std::int16_t>(n);
    for (int step = 0; step <= kMaxWalk; ++step) {
        // Worn is 1000, above the first noun, so it needs its own test: looked up as a thing it
        // would turn into nowhere.
        if (place < kFirstNoun || place == kWorn) return place;
        place = EffectiveLocation(w, place);
    }
    return place;
}

namespace {

template <typename Field>
std::int16_t CarriedSum(const World& w, Field field) {
    // A carried container adds its own value and each noun inside it, open or closed, adds its own
    // too. Worn things end at 1000 and are left out.
    int sum = 0;
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        if (OwnerRoom(w, n) == kCarried) sum += field(*NounAt(w, n));
    return static_cast<std::int16_t>(sum);
}

}  // namespace

std::int16_t CarriedWeight(const World& w) {
    return CarriedSum(w, [](const NounRecord& r) { return r.Weight; });
}

std::int16_t CarriedSize(const World& w) {
    return CarriedSum(w, [](const NounRecord& r) { return r.Size; });
}

// Nowhere and numbers without a record fall through every branch and change nothing. The look-ups
// on a changeable world also mark the record as touched, which undo relies on.
void AdjustContentsCount(World& w, int where, int delta) {
    auto add = [delta](std::int16_t& count) { count = static_cast<std::int16_t>(count + delta); };
    if (where == kWorn)
        add(w.State.WornCount);
    else if (where == kCarried)
        add(w.State.CarriedCount);
    else if (RoomRecord* r = RoomAt(w, where))
        add(r->ContentsCount);
    else if (NounRecord* n = NounAt(w, where))
        add(n->ContentsCount);
    else if (CreatureRecord* c = CreatureAt(w, where))
        add(c->ContentsCount);
}

Word AdjectiveOf(const World& w, int n) {
    Word adjective;
    if (const NounRecord* noun = NounAt(w, n))
        adjective = noun->Adjective;
    else if (const CreatureRecord* c = CreatureAt(w, n))
        adjective = c->Adjective;
    // A stored adjective of one blank means none, so callers can test for an empty word.
    if (adjective == " ") return Word();
    return LowerCase(adjective.view());
}

bool IsLit(const World& w) {
    const RoomRecord* room = CurrentRoomRecord(w);
    int need = room ? room->LightRequirement : 0;
    if (need <= 0) return true;
    // Worn things do not count as at hand here, unlike in IsPresent.
    auto atHand = [&](int n) {
        std::int16_t loc = EffectiveLocation(w, n);
        return loc == kCarried || loc == w.State.CurrentRoom;
    };
    // A requirement of 2 or more is read as the number of one noun: 210 asks for noun 210 at hand,
    // whether or not it is on. A requirement of 1 goes on to the loop, where a light source that
    // is on will do.
    if (need >= 2) return IsNoun(w, need) && atHand(need);
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) {
        const NounRecord* noun = NounAt(w, n);
        if (noun->IsOn && noun->LightSource && atHand(n)) return true;
    }
    return false;
}

std::int16_t ContentsCountOf(const World& w, int location) {
    if (location == kWorn) return w.State.WornCount;
    if (location == kCarried) return w.State.CarriedCount;
    if (const RoomRecord* r = RoomAt(w, location)) return r->ContentsCount;
    if (const NounRecord* n = NounAt(w, location)) return n->ContentsCount;
    if (const CreatureRecord* c = CreatureAt(w, location)) return c->ContentsCount;
    return 0;
}

Word LowerNameOf(const World& w, int n) {
    std::string_view name;
    if (n < kFirstNoun) {
        if (const RoomRecord* r = RoomAt(w, n)) name = r->Name.view();
    } else if (n < kFirstCreature) {
        if (const NounRecord* noun = NounAt(w, n)) name = noun->Name.view();
    } else if (const CreatureRecord* c = CreatureAt(w, n)) {
        name = c->Name.view();
    }
    return Word(LowerCase(name));
}

// The sum is kept in an int and narrowed once at the end.
std::int16_t TotalScore(const World& w) {
    int score = w.State.Score;
    for (int r = kFirstRoom; r <= LastRoomNumber(w); ++r)
        if (w.Rooms[r].Described) score += w.Rooms[r].Points;
    // Only a real room can be the treasure room: with none set, things that
    // are nowhere do not score.
    const bool hasTreasureRoom = IsRoom(w, w.State.TreasureRoom);
    // The two conditions are joined in one test so that a noun scores once even when the player
    // stands in the treasure room. A noun shut in a closed container there has the container as
    // its effective place and does not score.
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        if (IsPresent(w, n) || (hasTreasureRoom && EffectiveLocation(w, n) == w.State.TreasureRoom))
            score += NounAt(w, n)->Points;
    for (int c = kFirstCreature; c <= LastCreatureNumber(w); ++c)
        if (IsPresent(w, c)) score += CreatureAt(w, c)->Points;
    return static_cast<std::int16_t>(score);
}

}  // namespace yarne
