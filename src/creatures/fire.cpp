// FIRE and SHOOT: every shot fired hits and uses one of the weapon's shots.
#include <string>

#include "console/console.h"
#include "creatures/combat.h"
#include "creatures/combat_shared.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

void NoLivingTarget(GameParts& g) {
    OutLn(g, "It would really make more sense to specify some living");
    OutLn(g, "creature. Hostility really requires a target of some sort.");
}

// FIRE TROLL, FIRE TROLL WITH BANANA.
void NoUsableWeapon(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    const std::string target = LowerCase(noun.view());
    // A word of one character or none counts as not given. Fire uses the same limit for the
    // preposition, so a command sent here for lack of one gets the question, and the second answer
    // is left for an object that is no known noun.
    if (object.size() <= 1 || preposition.size() <= 1)
        OutLn(g, "You need to specify what you want to use to shoot at the " + target + "!");
    else
        OutLn(g, "Using the " + LowerCase(object.view()) + " to kill the " + target +
                     " doesn't make much sense!");
}

// The weapon may be carried or in the current room. PickUpIfLying relies on this test having
// passed: what is not in the room is then already in the player's hands.
bool WeaponAtHand(const GameParts& g, int weapon) {
    const std::int16_t at = EffectiveLocation(g.Play.World, weapon);
    return at == kCarried || at == g.Play.World.State.CurrentRoom;
}

// A weapon lying in the room is picked up before the shot.
void PickUpIfLying(GameParts& g, int weapon, const std::string& gun) {
    if (EffectiveLocation(g.Play.World, weapon) != g.Play.World.State.CurrentRoom) return;
    OutLn(g, "You reach down to get the " + gun + ".  You fumble and almost drop it.");
    // The weapon stays carried after the shot, so the next FIRE finds it in hand and skips the
    // fumbling.
    SetLocation(g.Play.World, weapon, kCarried);
}

// Like the three texts after it, this changes nothing in the world; TheShot pairs each with its
// effect on the creature.
void HostileDies(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    OutLn(g, "The " + name + " " + gw.ScreamVerb + " angrily, and writhes in agony and ");
    OutLn(g, "fades away in a cloud of green smoke.");
}

void HostileSurvives(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    const std::string subject = gw.Subject;
    OutLn(g, "The " + name + " " + gw.ScreamVerb + " angrily, and falls to the floor");
    OutLn(g, "for a moment. Then " + subject + " leaps up and eyes you quite");
    OutLn(g, "angrily. Though wounded, " + subject + " seems no less dangerous");
    OutLn(g, "or hostile.");
}

void FriendDies(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    const std::string subject = gw.Subject;
    OutLn(g, "The " + name + " " + gw.ScreamVerb + " and gives you a puzzled look");
    OutLn(g, "as if " + subject + " couldn't understand why you would want");
    OutLn(g, std::string("to hurt ") + gw.Object + ". " + gw.CapitalSubject +
                 " writhes in agony and fades away in a cloud ");
    OutLn(g, "of white smoke, but never seems even a bit angry; only confused, upset,");
    OutLn(g, "and perhaps betrayed.");
}

void FriendSurvives(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    const std::string subject = gw.Subject;
    OutLn(g, "The " + name + " is knocked back by the force of the shot, and " + gw.ScreamVerb);
    OutLn(g, "as " + subject + " falls to the floor. After a moment,");
    OutLn(g, subject + " rises, wounded and confused by your unexpected actions.");
    OutLn(g, std::string(gw.CapitalSubject) +
                 " retreats a few inches, watching you more carefully than ");
    OutLn(g, "before, but still doesn't seem hostile.");
}

// The shot always hits: the creature's own weapon makes it vanish, anything
// else wounds it, and a hostile creature takes that as a provocation.
void TheShot(GameParts& g, int c, int weapon, const std::string& name, const std::string& gun) {
    // The record is used without a null test because Fire comes here only after CreatureIsHere,
    // which is false for a number without a creature.
    const CreatureRecord& creature = *CreatureAt(g.Play.World, c);
    const GenderWordSet& gw = GenderWords(creature.Gender);
    // The match is by noun number: if the creature's Weapon is 12, a shot from noun 12 makes it
    // vanish, and one from noun 13 only wounds it.
    const bool ownWeapon = creature.Weapon == weapon;
    OutLn(g, "You aim the " + gun + " at the " + name + " and pull the trigger.");
    OutLn(g, "It's a direct hit!");
    if (creature.Hostile && ownWeapon) {
        HostileDies(g, name, gw);
        // The creature's location becomes kNowhere while its record stays, so the references taken
        // above remain good.
        CreatureVanishes(g, c);
    } else if (creature.Hostile) {
        HostileSurvives(g, name, gw);
        // Each wounding shot adds one provocation. A wounded friend gets none, and its Hostile
        // flag is not touched, so a later shot is again judged as one at a friend.
        Provoke(g, c);
    } else if (ownWeapon) {
        FriendDies(g, name, gw);
        CreatureVanishes(g, c);
    } else {
        FriendSurvives(g, name, gw);
    }
}

}  // namespace

// The words are copied because the AT form exchanges them. The checks run from the wording of the
// command to the state of the world, and the first that fails gives the only answer.
void Fire(GameParts& g, const Word& nounWord, const Word& prepositionWord, const Word& objectWord) {
    Word noun = nounWord, preposition = prepositionWord, object = objectWord;
    if (NamesAll(noun, object)) {
        OutLn(g, kOneAtATime);
        return;
    }
    if (preposition == "AT") {  // FIRE GUN AT TROLL is FIRE TROLL WITH GUN
        std::swap(noun, object);
        preposition = "WITH";
    }
    // This has to follow the exchange: in FIRE GUN AT TROLL the noun was GUN until then, and the
    // command would be refused for want of a living target.
    if (!NamesCreature(g, noun)) {
        NoLivingTarget(g);
        return;
    }
    if (!IsNounWord(g, object) || preposition.size() <= 1) {
        NoUsableWeapon(g, noun, preposition, object);
        return;
    }
    const int c = CreatureNumberOf(g, noun, g.Play.Parsed.ObjectAdjective);
    const int weapon = NounNumberOf(g, object, g.Play.Parsed.ObjectAdjective);
    const std::string name = LowerCase(noun.view());
    const std::string gun = LowerCase(object.view());
    // Null when the noun cannot shoot. The chain below tests for that before it reads Shots.
    NounRecord* gunRecord = ShootingWeapon(g, weapon);
    // Absence is reported before unfitness, so a banana that is elsewhere is said to be missing,
    // not unable to shoot. All four refusals come before the pick-up, so a refused shot moves
    // nothing and uses no ammunition.
    if (!WeaponAtHand(g, weapon))
        OutLn(g, "Sorry, but there is no " + gun + " here.");
    else if (!gunRecord)
        OutLn(g, "You can't seem to get the " + gun + " to shoot!");
    else if (gunRecord->Shots < 1)
        OutLn(g, "The " + gun + " seems to be empty!");
    else if (!CreatureIsHere(g, c))
        OutLn(g, "There is no " + name + " here.");
    else {
        PickUpIfLying(g, weapon, gun);
        TheShot(g, c, weapon, name, gun);
        // Shots is at least 1 here, so it cannot go below 0. Every outcome of the shot costs one:
        // a gun with 1 left fires, drops to 0, and is reported empty at the next try.
        --gunRecord->Shots;
    }
}

}  // namespace yarne
