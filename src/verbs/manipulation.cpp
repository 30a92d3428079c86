// TURN, PUSH (and TOUCH), PULL, PLAY, CHANGE_LOCATIONS and MAGIC_WORD: the
// author's response texts for things, and the rooms' special passages.
#include "verbs/manipulation.h"

#include <array>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "texts/description.h"
#include "verbs/agreement.h"
#include "verbs/food_light.h"
#include "verbs/movement.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// The thing a verb acts on: its number and its word in lower case.
struct Target {
    int Number = 0;
    std::string Word;
};

Target TargetOf(GameParts& g, const Word& word) {
    return {NounNumberOf(g, word.view(), g.Play.Parsed.ObjectAdjective), LowerCase(word.view())};
}

// PLAY and CHANGE_LOCATIONS take the parsed object when the noun word names
// nothing (PLAY GAME WITH BALL).
Target TargetOrObject(GameParts& g, const Word& word) {
    Target t = TargetOf(g, word);
    if (t.Number == 0 && !g.Play.Parsed.Object.empty()) t = TargetOf(g, g.Play.Parsed.Object);
    return t;
}

// The current room's special passage, when it leads to a room. A passage
// whose destination is no room of the game would leave the player nowhere,
// so it counts as no passage at all.
int PassageDestinationOf(const GameParts& g) {
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    if (!room || room->PassageDestination == 0) return 0;
    return IsRoom(g.Play.World, room->PassageDestination) ? room->PassageDestination : 0;
}

// Opens the passage when `thing` is its key and lies here or is carried (not
// worn). True when the player went through.
bool TryPassage(GameParts& g, int thing, bool capable) {
    const int destination = PassageDestinationOf(g);
    if (destination == 0 || !capable) return false;
    if (CurrentRoomRecord(g.Play.World)->PassageKey != thing) return false;
    const std::int16_t where = EffectiveLocation(g.Play.World, thing);
    if (where != g.Play.World.State.CurrentRoom && where != kCarried) return false;
    TakeSpecialPassage(g, destination);
    return true;
}

// A noun's own text for a verb, followed by a line holding a single blank;
// the fallback line when the noun has none.
using RefTable = std::array<DescriptionRef, 100>;

void Respond(GameParts& g, std::string_view kind, const RefTable& table, int noun,
             const std::string& fallback) {
    const DescriptionRef* ref = IsNoun(g.Play.World, noun) ? &table[noun - kFirstNoun] : nullptr;
    if (ref && ref->Start >= 1 && ref->Length >= 1) {
        PrintDescription(g, kind, noun);
        OutBlankLine(g);
    } else {
        OutLn(g, fallback);
    }
}

void SeeNo(GameParts& g, const Target& t) {
    OutLn(g, "I see no " + t.Word + " here.");
}

// A creature touched by the player answers by its temper and its kind.
void CreatureFeelsTouch(GameParts& g, const CreatureRecord& c, const std::string& name) {
    const bool person = c.Gender == 1 || c.Gender == 2;
    const std::string him = GenderWords(c.Gender).Object;
    if (!person && c.Hostile)
        OutLn(g, "The " + name + " growls and snaps at your hand as you " + "reach toward it.");
    else if (!person)
        OutLn(g, "The " + name + " makes a pleasant sound as you pat it " + "gently on the head.");
    else if (c.Hostile)
        OutLn(g, "The " + name + " scowls and pushes your hand away as you " + "reach toward " +
                     him + ".");
    else
        OutLn(g, "The " + name + " smiles as your hand touches " + him + ".");
}

std::string PlayedWith(const std::string& verb, const std::string& noun) {
    return "You " + verb + " the " + noun + " for a while. " + "Nothing significant happens.";
}

}  // namespace

void TurnNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (NamesAll(noun, object)) return OutLn(g, kOneAtATime);
    const Word& word = noun.empty() ? object : noun;
    const Target t = TargetOf(g, word);
    if (!IsPresent(g.Play.World, t.Number)) return SeeNo(g, t);
    const NounRecord* thing = NounAt(g.Play.World, t.Number);
    if (!thing) return OutLn(g, "I don't know how to turn the " + t.Word);
    if (TryPassage(g, t.Number, thing->Turnable)) return;
    if (thing->Turnable)
        Respond(g, "TURN_DESCR", g.Story.Descriptions.Index.TurnDescr, t.Number,
                "Turning the " + t.Word + " doesn't seem to accomplish anything.");
    else if (thing->LightSource && preposition == "ON")
        LightNoun(g, word);
    else if (thing->LightSource)
        ExtinguishNoun(g, word);  // TURN LAMP alone puts the lamp out
    else
        OutLn(g, "You can't seem to turn the " + t.Word + ".");
}

void PushNoun(GameParts& g, const Word& noun, const Word&, const Word& object) {
    if (NamesAll(noun, object)) return OutLn(g, kOneAtATime);
    const Target t = TargetOf(g, noun);
    if (!IsPresent(g.Play.World, t.Number)) return SeeNo(g, t);
    if (const CreatureRecord* c = CreatureAt(g.Play.World, t.Number))
        return CreatureFeelsTouch(g, *c, t.Word);
    const NounRecord* thing = NounAt(g.Play.World, t.Number);
    if (!thing || TryPassage(g, t.Number, thing->Pushable)) return;
    if (thing->Pushable)
        Respond(g, "PUSH_DESCR", g.Story.Descriptions.Index.PushDescr, t.Number,
                "The " + t.Word + " cleverly ignores your touch.");
    else
        OutLn(g, "The " + t.Word + " cleverly resists your touch.");
}

void PullNoun(GameParts& g, const Word& noun, const Word&, const Word& object) {
    if (NamesAll(noun, object)) return OutLn(g, kOneAtATime);
    const Target t = TargetOf(g, noun);
    if (!IsPresent(g.Play.World, t.Number)) return SeeNo(g, t);
    const NounRecord* thing = NounAt(g.Play.World, t.Number);
    if (!thing) return OutLn(g, "Pulling the " + t.Word + " doesn't seem possible.");
    if (TryPassage(g, t.Number, thing->Pullable)) return;
    if (thing->Pullable)
        Respond(
            g, "PULL_DESCR", g.Story.Descriptions.Index.PullDescr, t.Number,
            "Pulling the " + t.Word + " doesn't seem to affect " + ItThem(thing->Plural) + " any.");
    else
        OutLn(g, "Pulling on the " + t.Word + " doesn't seem to work.");
}

void PlayNoun(GameParts& g, const Word& noun) {
    if (noun == "ALL") return OutLn(g, kOneAtATime);
    const Target t = TargetOrObject(g, noun);
    if (!IsPresent(g.Play.World, t.Number)) return SeeNo(g, t);
    const NounRecord* thing = NounAt(g.Play.World, t.Number);
    if (!thing) return OutLn(g, "Playing with the " + t.Word + " doesn't make much sense!");
    if (TryPassage(g, t.Number, thing->Playable)) return;
    if (thing->Playable)
        Respond(g, "PLAY_DESCR", g.Story.Descriptions.Index.PlayDescr, t.Number,
                PlayedWith("play with", t.Word));
    else
        OutLn(g, PlayedWith("play with", t.Word));
}

void ChangeLocationsNoun(GameParts& g, const Word& noun) {
    if (noun == "ALL") return OutLn(g, kOneAtATime);
    const Target t = TargetOrObject(g, noun);
    const std::string verb = g.Play.Parsed.TypedVerb.str();
    if (!IsPresent(g.Play.World, t.Number)) return SeeNo(g, t);
    // Nouns and creatures pass; in a game without creatures no noun does.
    if (t.Number < kFirstNoun || t.Number > g.Play.World.State.LastCreature)
        return OutLn(g, "To \"" + verb + "\" the " + t.Word + " doesn't make much sense!");
    // Any thing can be the key here, a creature too, with no capability needed.
    if (TryPassage(g, t.Number, true)) return;
    OutLn(g, PlayedWith(verb, t.Word));
}

void SayMagicWord(GameParts& g) {
    g.Play.Parsed.TypedVerb = TrimUpper(g.Play.Parsed.TypedVerb.view());
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    const int destination = PassageDestinationOf(g);
    if (destination != 0 && room->PassageKey == 0) {
        TakeSpecialPassage(g, destination);
        return;
    }
    OutLn(g, "\"" + g.Play.Parsed.TypedVerb.str() + "\" is a great word, but it doesn't seems to" +
                 " have any effect here.");
}

}  // namespace yarne
