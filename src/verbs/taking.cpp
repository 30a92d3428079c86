// GET, WEAR, DROP and REMOVE, alone and with ALL.
//
// Each verb has a routine that acts on a thing already numbered; the
// single-noun form numbers the typed word first, and the ALL forms hand over
// each walked noun's own number, so that two nouns of one name, or a noun
// known only by its synonyms, are each acted on in turn.
#include "verbs/taking.h"

#include <string>
#include <utility>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "verbs/agreement.h"
#include "verbs/each_noun.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// The player's strength and carrying space, the same in every game.
constexpr int kStrength = 100;
constexpr int kCarryingSpace = 100;

// A thing as the messages name it: its word in lower case and its adjective.
struct Named {
    int Number;
    std::string Word;
    std::string Adjective;
};

Named NameThing(const GameParts& g, int n, const Word& word) {
    return {n, LowerCase(word.view()), AdjectiveOf(g.Play.World, n).str()};
}

std::string TheAdjectiveWord(const Named& t) {
    return " the " + t.Adjective + " " + t.Word;
}

std::string TypedVerb(const GameParts& g) {
    return g.Play.Parsed.TypedVerb.str();
}

// Taking or wearing a noun ends its placement, and that of everything
// placed by it.
void ClearPlacement(World& w, int n) {
    NounRecord* noun = NounAt(w, n);
    if (!noun) return;
    noun->PositionText = "none";
    if (!noun->IsAnchor) return;
    for (int m = kFirstNoun; m <= LastNounNumber(w); ++m) {
        if (NounAt(std::as_const(w), m)->PositionAnchor != n) continue;
        NounRecord* placed = NounAt(w, m);
        placed->PositionAnchor = 0;
        placed->PositionText = "none";
    }
    noun->IsAnchor = false;
}

// A creature cannot be taken or worn; it says so in its own way.
void CreatureReacts(GameParts& g, const CreatureRecord& c, const std::string& word) {
    const GenderWordSet& gw = GenderWords(c.Gender);
    const std::string subject = gw.Subject;
    const std::string object = gw.Object;
    if (c.Hostile) {
        OutLn(g, "As you reach out to take the " + word + ", " + subject + " " + gw.SnarlVerb);
        OutLn(g,
              "at you. " + std::string(gw.CapitalSubject) + " doesn't seem to want to cooperate.");
        return;
    }
    OutLn(g, "As you reach for " + object + ", the " + word + " seems happy to be touched");
    OutLn(g, "but as soon as " + subject + " realizes that you want to take ");
    OutLn(g, object + ", " + subject + " slips from your grasp.");
}

void NotHereTo(GameParts& g, const Named& t) {
    OutBlankLine(g);
    OutLn(g, "Sorry, but there " + std::string(IsAre(g.Play.World, t.Number)) + " no " + t.Word +
                 " here to " + TypedVerb(g) + ".");
}

void Impossible(GameParts& g, const Named& t) {
    OutLn(g, "Sorry, but it is impossible to " + TypedVerb(g) + " the " + t.Word + ".");
}

// What the player already carries, plus this noun, must stay within the
// strength and the carrying space. True when the load is refused.
bool LoadRefused(GameParts& g, const NounRecord& noun, const Named& t) {
    if (CarriedWeight(g.Play.World) + noun.Weight > kStrength) {
        OutLn(g, "You aren't strong enough to carry your current load ");
        OutLn(g, "plus the " + t.Word + ".");
        return true;
    }
    if (CarriedSize(g.Play.World) + noun.Size > kCarryingSpace) {
        OutLn(g, "Your load would be too bulky to manage if you took the " + t.Word + ".");
        return true;
    }
    return false;
}

// The checks of GET, in order; true when one refuses.
bool TakeRefused(GameParts& g, const NounRecord* noun, const Named& t) {
    if (noun && noun->Location == kCarried) {
        OutLn(g, "You already have" + TheAdjectiveWord(t) + "!");
        return true;
    }
    if (!noun || !IsPresent(g.Play.World, t.Number)) {
        NotHereTo(g, t);
        return true;
    }
    if (!noun->Movable) {
        Impossible(g, t);
        return true;
    }
    if (noun->Weight > kStrength) {
        OutLn(g, "Too heavy! You aren't strong enough to carry the " + t.Word + ".");
        return true;
    }
    if (noun->Size > kCarryingSpace) {
        OutLn(g,
              "The " + t.Word + " " + IsAre(g.Play.World, t.Number) + " far too bulky to carry.");
        return true;
    }
    return LoadRefused(g, *noun, t);
}

// The checks of WEAR, in order; true when one refuses.
bool WearRefused(GameParts& g, const NounRecord* noun, const Named& t) {
    if (noun && noun->Location == kWorn) {
        OutLn(g, "You are already wearing" + TheAdjectiveWord(t) + "!");
        return true;
    }
    if (!noun || !IsPresent(g.Play.World, t.Number)) {
        NotHereTo(g, t);
        OutBlankLine(g);
        return true;
    }
    if (!noun->Wearable) {
        OutLn(g, "Sorry, but" + TheAdjectiveWord(t) + " can't be worn.");
        return true;
    }
    if (!noun->Movable) {
        Impossible(g, t);
        return true;
    }
    if (noun->Weight > kStrength) {
        OutLn(g, "Too heavy! You aren't strong enough to wear the " + t.Word + ".");
        return true;
    }
    if (noun->Size > kCarryingSpace) {
        OutLn(g, "The " + t.Word + " " + IsAre(g.Play.World, t.Number) + " far too bulky to wear.");
        return true;
    }
    return LoadRefused(g, *noun, t);
}

void TakeThing(GameParts& g, int n, const Word& word) {
    const Named t = NameThing(g, n, word);
    if (t.Word == "door") {
        const RoomRecord* room = CurrentRoomRecord(g.Play.World);
        OutLn(g, room && room->LockedDoor ? "The door won't budge." : "The doorway won't budge.");
        return;
    }
    if (const CreatureRecord* c = CreatureAt(g.Play.World, n)) {
        CreatureReacts(g, *c, t.Word);
        return;
    }
    if (TakeRefused(g, NounAt(g.Play.World, n), t)) return;
    SetLocation(g.Play.World, n, kCarried);
    ClearPlacement(g.Play.World, n);
    OutLn(g, "You are now carrying" + TheAdjectiveWord(t) + ".");
}

void WearThing(GameParts& g, int n, const Word& word) {
    const Named t = NameThing(g, n, word);
    if (const CreatureRecord* c = CreatureAt(g.Play.World, n)) {
        CreatureReacts(g, *c, t.Word);
        return;
    }
    if (WearRefused(g, NounAt(g.Play.World, n), t)) return;
    SetLocation(g.Play.World, n, kWorn);
    ClearPlacement(g.Play.World, n);
    OutLn(g, "You are now wearing" + TheAdjectiveWord(t) + ".");
}

// DROP and REMOVE alike: a carried or worn noun goes down in the room.
void DropThing(GameParts& g, int n, const Word& word) {
    const Named t = NameThing(g, n, word);
    const NounRecord* noun = NounAt(g.Play.World, n);
    if (noun && (noun->Location == kCarried || noun->Location == kWorn)) {
        SetLocation(g.Play.World, n, g.Play.World.State.CurrentRoom);
        OutLn(g, "You " + TypedVerb(g) + TheAdjectiveWord(t) + ".");
        return;
    }
    OutLn(g, "You don't seem to have" + TheAdjectiveWord(t) + ".");
}

bool LiesHere(const GameParts& g, const NounRecord& noun) {
    return noun.Location == g.Play.World.State.CurrentRoom;
}

}  // namespace

void TakeNoun(GameParts& g, const Word& noun) {
    TakeThing(g, NounNumberOf(g, noun.view(), g.Play.Parsed.ObjectAdjective), noun);
}

void WearNoun(GameParts& g, const Word& noun) {
    WearThing(g, NounNumberOf(g, noun.view(), g.Play.Parsed.ObjectAdjective), noun);
}

void DropNoun(GameParts& g, const Word& noun) {
    DropThing(g, NounNumberOf(g, noun.view(), g.Play.Parsed.ObjectAdjective), noun);
}

void TakeAll(GameParts& g) {
    ForEachNounWhere(
        g, [&g](int, const NounRecord& r) { return LiesHere(g, r) && r.Movable; },
        [&g](int n, const Word& name) { TakeThing(g, n, name); },
        "There is nothing here that can be taken!");
}

void WearAll(GameParts& g) {
    ForEachNounWhere(
        g, [&g](int, const NounRecord& r) { return LiesHere(g, r) && r.Wearable; },
        [&g](int n, const Word& name) { WearThing(g, n, name); },
        "There is nothing here that can be worn!");
}

void DropAll(GameParts& g) {
    ForEachNounWhere(
        g, [](int, const NounRecord& r) { return r.Location == kCarried; },
        [&g](int n, const Word& name) { DropThing(g, n, name); }, "You weren't carrying anything!");
}

void RemoveAll(GameParts& g) {
    ForEachNounWhere(
        g, [](int, const NounRecord& r) { return r.Location == kWorn; },
        [&g](int n, const Word& name) { DropThing(g, n, name); }, "You weren't wearing anything!");
}

}  // namespace yarne
