// ATTACK: with a weapon it becomes shooting or throwing; without one the
// player tries to strangle the creature.
#include <string>

#include "console/console.h"
#include "creatures/combat.h"
#include "creatures/combat_shared.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "world/text.h"

namespace yarne {
namespace {

// The answer repeats the verb as it stands in the parsed command, so it fits whichever word the
// player typed; FIRE has its own fixed wording for the same refusal.
void NoLivingTarget(GameParts& g) {
    OutLn(g, "It would really make more sense to specify some living thing");
    OutLn(g, "to " + g.Play.Parsed.TypedVerb.str() +
                 ". Hostility really requires a target of some sort.");
}

// Only tells the story: BareHands records the provocation afterwards. The pronouns and the snarl
// all come from the creature's gender words, so they agree.
void ShrugsOff(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    OutLn(g, "[With your bare hands]");
    OutLn(g, "You grab the " + name + " with your hands and attempt to");
    OutLn(g, std::string("strangle ") + gw.Object + ". " + gw.CapitalSubject +
                 " slips easily from your grasp and");
    OutLn(g, std::string(gw.SnarlVerb) + " at you, preparing to respond with an attack. ");
    OutLn(g, "You leap out of way just in time.");
    OutBlankLine(g);
}

void WrithesFree(GameParts& g, const std::string& name, const GenderWordSet& gw) {
    OutLn(g, "[With your bare hands]");
    OutLn(g, "You grab the " + name + " with your hands and attempt to");
    OutLn(g, std::string("strangle ") + gw.Object + ". " + gw.CapitalSubject +
                 " writhes in your fingers, and slips");
    OutLn(g, std::string("free, scratching you in the process. ") + gw.CapitalSubject +
                 " crawls away");
    OutLn(g, "from you, gasping for breath.");
    OutLn(g, " The " + name + " seems puzzled and confused by your");
    OutLn(g, "actions, and seems upset, but not hostile.");
}

void BareHands(GameParts& g, const Word& noun, int c) {
    const std::string name = LowerCase(noun.view());
    const CreatureRecord* creature = CreatureAt(g.Play.World, c);
    if (!creature) {
        OutLn(g, "There is no " + name + " here.");
        return;
    }
    const GenderWordSet& gw = GenderWords(creature->Gender);
    if (creature->Hostile) {
        ShrugsOff(g, name, gw);
        // The failed attempt still adds one to a hostile creature's provocations; a friendly one's
        // record stays as it was.
        Provoke(g, c);
    } else {
        WrithesFree(g, name, gw);
    }
}

}  // namespace

void Attack(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (NamesAll(noun, object)) {
        OutLn(g, kOneAtATime);
        return;
    }
    if (!NamesCreature(g, noun)) {
        NoLivingTarget(g);
        return;
    }
    const int c = CreatureNumberOf(g, noun, g.Play.Parsed.ObjectAdjective);
    // Without WITH the weapon is 0. A number below kFirstNoun, whatever was typed, falls through
    // to bare hands.
    const int weapon =
        preposition == "WITH" ? NounNumberOf(g, object, g.Play.Parsed.ObjectAdjective) : 0;
    // Shooting weapons are tested first because the next branch takes every noun. Only CanShoot
    // counts here, so an empty gun still goes to Fire, which has the answer for it. The throw
    // needs the words turned round: ATTACK TROLL WITH AXE becomes THROW AXE AT TROLL.
    if (weapon >= kFirstNoun && ShootingWeapon(g, weapon))
        Fire(g, noun, preposition, object);
    else if (weapon >= kFirstNoun)
        ThrowNoun(g, object, Word("AT"), noun);
    else
        BareHands(g, noun, c);
}

}  // namespace yarne
