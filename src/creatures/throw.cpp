// THROW: at a creature, at another noun, or simply down.
#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "creatures/combat.h"
#include "creatures/combat_shared.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "verbs/taking.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// The words are upper case and compared exactly, so a preposition has to be tested before
// LowerCase is applied to it. ThrowNoun does it in that order.
constexpr std::array<std::string_view, 6> kThrowPrepositions{"AT", "TO",     "ACROSS",
                                                             "IN", "INSIDE", "INTO"};

bool IsThrowPreposition(std::string_view word) {
    for (std::string_view p : kThrowPrepositions)
        if (word == p) return true;
    return false;
}

// The words of one throw, in lower case, with the numbers they stand for.
struct ThrowWords {
    std::string Thrown;       // T
    std::string Target;       // C or O
    std::string Preposition;  // P
    // Both numbers stay 0 until ThrowNoun has looked the words up. The throw functions decide by
    // these numbers; the strings above serve the messages.
    int ThrownNumber = 0;
    int TargetNumber = 0;
};

// Only a noun can be thrown, and only one the player carries or wears.
const NounRecord* ThrowableInHand(const GameParts& g, int thrown) {
    const NounRecord* noun = NounAt(g.Play.World, thrown);
    if (!noun) return nullptr;
    // The effective location is asked for here, not the record's own Location field. Worn things
    // pass as well as carried ones, so they can be thrown without being taken off first.
    const std::int16_t at = EffectiveLocation(g.Play.World, thrown);
    return at == kCarried || at == kWorn ? noun : nullptr;
}

// The shared answer when ThrowableInHand gives null, which covers both a number that is no noun
// and a noun that is somewhere else.
void NotCarried(GameParts& g, const ThrowWords& w) {
    OutLn(g, "You don't have the " + w.Thrown + ".");
}

// The opening lines of five of the six creature outcomes. SplashesFriend words its own opening,
// because a liquid that reaches a friend is not called a direct hit.
void SoarsToward(GameParts& g, const ThrowWords& w) {
    OutLn(g, "The " + w.Thrown + " soars through the air toward the " + w.Target + ".");
    OutLn(g, "It's a direct hit!");
}

// --- At a creature ---

void HostileVanishes(GameParts& g, const ThrowWords& w, const GenderWordSet& gw) {
    SoarsToward(g, w);
    OutLn(g, "The " + w.Target + " " + gw.ScreamVerb + " angrily and writhes in agony as");
    // Starting from a std::string makes each + join text; two plain character pointers could not
    // be added.
    OutLn(g, std::string(gw.Subject) + " fades away in a cloud of green smoke.");
}

// Prints the text and changes nothing. HitCreature calls Provoke afterwards and leaves the thrown
// thing in the room.
void BouncesOff(GameParts& g, const ThrowWords& w, const GenderWordSet& gw) {
    SoarsToward(g, w);
    OutLn(g, "Unfortunately, the " + w.Thrown + " merely bounces off the " + w.Target + "'s" +
                 " head,");
    OutLn(g, std::string("and appears to make ") + gw.Object + " quite angry.");
}

// The hostile creature is provoked here just as by a solid thing, but HitCreature then sends the
// liquid to kNowhere, to match the evaporation told in the text.
void SplashesHostile(GameParts& g, const ThrowWords& w, const GenderWordSet& gw) {
    const std::string object = gw.Object;
    SoarsToward(g, w);
    OutLn(g,
          "The " + w.Thrown + " splashes against the " + w.Target + " soaking " + object + " and");
    OutLn(g, "clearly angering " + object + ". Although the " + w.Thrown + " evaporates quickly,");
    OutLn(g, "the " + w.Target + " doesn't seem to like you.");
}

// The friendly creature disappears as a hostile one would when hit by its own weapon; only the
// words differ. The thrown thing stays behind in the room.
void FriendVanishes(GameParts& g, const ThrowWords& w, const GenderWordSet& gw) {
    SoarsToward(g, w);
    OutLn(g, "The " + w.Target + " " + gw.ScreamVerb + " and gives you a puzzled look, as if");
    OutLn(g, std::string(gw.Subject) + " couldn't understand why you would want to hurt " +
                 gw.Object + ".");
    OutLn(g, std::string(gw.CapitalSubject) +
                 " writhes in agony and fades away in a cloud of white smoke,");
    OutLn(g, "but never seems even a bit angry; only confused, upset, and perhaps betrayed.");
}

// The one outcome where the creature is neither provoked nor removed and the thing still lands in
// the room.
void FriendPuzzled(GameParts& g, const ThrowWords& w, const GenderWordSet& gw) {
    SoarsToward(g, w);
    OutLn(g, "The " + w.Target + " " + gw.ScreamVerb + " and gives you a puzzled look,");
    OutLn(g, std::string("clearly confused by your actions. ") + gw.CapitalSubject + " retreats a");
    OutLn(g, "few inches, watching you more carefully than before, but");
    OutLn(g, "still doesn't seem hostile.");
}

void SplashesFriend(GameParts& g, const ThrowWords& w) {
    OutLn(g, "The " + w.Thrown + " soars through the air and splashes onto the " + w.Target + ".");
    OutLn(g, "The " + w.Target + " shakes off the " + w.Thrown + ", which evaporates quickly.");
    OutLn(g, "The " + w.Target + " seems quite puzzled by your actions, but still doesn't");
    OutLn(g, "seem hostile.");
}

// The thing always hits. Its own weapon makes the creature vanish; a liquid
// evaporates; anything else lands in the room.
void HitCreature(GameParts& g, const ThrowWords& w, const NounRecord& thrown) {
    // ThrowAtCreature has already checked that this creature is here and that the thing is in
    // hand, so neither is tested again.
    const int c = w.TargetNumber;
    const CreatureRecord& creature = *CreatureAt(g.Play.World, c);
    const GenderWordSet& gw = GenderWords(creature.Gender);
    // The weapon is matched by noun number: a creature whose Weapon is 210 vanishes when noun 210
    // hits it, whatever word the player used for it.
    const bool ownWeapon = creature.Weapon == w.ThrownNumber;
    const bool liquid = thrown.Drinkable;
    int landsAt = g.Play.World.State.CurrentRoom;
    // The weapon is tested before the liquid, so a drinkable thing that is also the creature's
    // weapon makes it vanish and lands in the room instead of evaporating.
    if (creature.Hostile && ownWeapon) {
        HostileVanishes(g, w, gw);
        CreatureVanishes(g, c);
    } else if (creature.Hostile && !liquid) {
        BouncesOff(g, w, gw);
        Provoke(g, c);
    } else if (creature.Hostile) {
        SplashesHostile(g, w, gw);
        Provoke(g, c);
        landsAt = kNowhere;
    } else if (ownWeapon) {
        FriendVanishes(g, w, gw);
        CreatureVanishes(g, c);
    } else if (!liquid) {
        FriendPuzzled(g, w, gw);
    } else {
        SplashesFriend(g, w);
        landsAt = kNowhere;
    }
    // Each branch comes through here, so a thing that was thrown never stays in the player's
    // hands. It ends up either in the current room or at kNowhere.
    SetLocation(g.Play.World, w.ThrownNumber, landsAt);
}

// The carried test comes first: with neither the thing in hand nor the creature present, the
// player hears about the thing. The second message repeats the verb as typed, as in "here to throw
// at."
void ThrowAtCreature(GameParts& g, const ThrowWords& w) {
    const NounRecord* thrown = ThrowableInHand(g, w.ThrownNumber);
    if (!thrown)
        NotCarried(g, w);
    else if (!CreatureIsHere(g, w.TargetNumber))
        OutLn(g, "Sorry, but there is no " + w.Target + " here to " +
                     g.Play.Parsed.TypedVerb.str() + " " + w.Preposition + ".");
    else
        HitCreature(g, w, *thrown);
}

// --- At a noun ---

void SplashesAgainst(GameParts& g, const ThrowWords& w, const char* it, bool open) {
    // One sentence runs across two calls, so both choices must follow the same flag: "sloshes into
    // and around it" for an open target, "splashes against it" for a closed one.
    OutLn(g, "The " + w.Thrown + " soars through the air toward the " + w.Target +
                 (open ? ", and sloshes" : ", and splashes"));
    OutLn(g, std::string(open ? "into and around " : "against ") + it +
                 ". For a moment, everything is soaked with " + w.Thrown + ",");
    OutLn(g, "but the liquid quickly evaporates.");
}

// The wording mirrors where HitNoun puts the thing: "in" an open target, "next to" a closed one.
// Change the two together.
void LandsBy(GameParts& g, const ThrowWords& w, const char* it, bool open) {
    OutLn(g, "The " + w.Thrown + " soars through the air toward the " + w.Target + ", and lands");
    if (open)
        OutLn(g, std::string("in ") + it + " with a \"thunk.\"");
    else
        OutLn(g, std::string("with a \"thud\" next to ") + it + ".");
}

// What a throw at a thing meets: a noun, or a creature reached by a word
// that is no creature's (one known by a synonym only stands in the parsed
// command under its own name); a creature is never open and never plural.
struct ThrowTarget {
    bool Exists = false;
    bool Open = false;
    bool Plural = false;
    std::int16_t Location = kNowhere;
};

// Nouns are looked up before creatures. The braces fill ThrowTarget in the order its members are
// declared, so Open and Plural, both bool, would be swapped silently if those members were
// reordered.
ThrowTarget TargetThing(const GameParts& g, int o) {
    if (const NounRecord* noun = NounAt(g.Play.World, o))
        return {true, noun->IsOpen, noun->Plural, noun->Location};
    if (const CreatureRecord* creature = CreatureAt(g.Play.World, o))
        return {true, false, false, creature->Location};
    // No such thing: Exists is false, and ThrowAtNoun then answers that there is none here, in the
    // singular because Plural is false too.
    return {};
}

// A liquid evaporates; anything else lands inside an open target or beside
// a closed one.
void HitNoun(GameParts& g, const ThrowWords& w, const NounRecord& thrown,
             const ThrowTarget& target) {
    const char* it = ItThem(target.Plural);
    int landsAt = kNowhere;
    if (thrown.Drinkable) {
        SplashesAgainst(g, w, it, target.Open);
    } else {
        LandsBy(g, w, it, target.Open);
        // A noun's number can serve as a location just as a room's can. Thrown at open noun 215,
        // the thing gets location 215; thrown at a closed noun whose Location is 7, it gets 7.
        landsAt = target.Open ? w.TargetNumber : target.Location;
    }
    SetLocation(g.Play.World, w.ThrownNumber, landsAt);
}

void ThrowAtNoun(GameParts& g, const ThrowWords& w) {
    const NounRecord* thrown = ThrowableInHand(g, w.ThrownNumber);
    const ThrowTarget target = TargetThing(g, w.TargetNumber);
    // Exists is tested first, so the effective location is asked for only when the number belongs
    // to a noun or creature.
    const bool targetHere = target.Exists && EffectiveLocation(g.Play.World, w.TargetNumber) ==
                                                 g.Play.World.State.CurrentRoom;
    // Numbers are compared, not words, so two different words for one noun still count as throwing
    // it at itself. This answer comes before the carried test and is given even for a thing not in
    // hand.
    if (w.ThrownNumber == w.TargetNumber)
        OutLn(g, "Sorry, but it is impossible to " + g.Play.Parsed.TypedVerb.str() + " the " +
                     w.Thrown + " " + w.Preposition + " itself!");
    else if (!thrown)
        NotCarried(g, w);
    else if (!targetHere)
        OutLn(g, std::string("There ") + IsAre(target.Plural) + " no " + w.Target + " here.");
    else
        HitNoun(g, w, *thrown, target);
}

}  // namespace

// Sorts out the command before anything is looked up: "all" is refused, even for a plain throw; a
// throw without a preposition is a drop; an unknown preposition ends it. What is left goes to the
// creature or the noun path, each of which does its own carried and presence checks.
void ThrowNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (NamesAll(noun, object)) {
        OutLn(g, kOneAtATime);
        return;
    }
    if (preposition.empty()) {
        DropNoun(g, noun);
        return;
    }
    if (!IsThrowPreposition(preposition)) {
        OutLn(g, " I don't understand what you mean.");
        return;
    }
    ThrowWords w;
    // The lower-case copies are for the messages; the lookups below are given the words as the
    // parser left them.
    w.Thrown = LowerCase(noun.view());
    w.Target = LowerCase(object.view());
    w.Preposition = LowerCase(preposition.view());
    w.ThrownNumber = NounNumberOf(g, noun, g.Play.Parsed.ObjectAdjective);
    // The kind of word picks the path and the lookup that goes with it. TargetNumber must be set
    // before the call, since the throw functions read it from w.
    if (IsCreatureWord(g, object)) {
        w.TargetNumber = CreatureNumberOf(g, object, g.Play.Parsed.ObjectAdjective);
        ThrowAtCreature(g, w);
    } else {
        w.TargetNumber = NounNumberOf(g, object, g.Play.Parsed.ObjectAdjective);
        ThrowAtNoun(g, w);
    }
}

}  // namespace yarne
