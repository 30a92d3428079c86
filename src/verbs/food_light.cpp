// EAT, DRINK, READ, LIGHT and EXTINGUISH.
#include "verbs/food_light.h"

#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "texts/description.h"
#include "verbs/agreement.h"
#include "verbs/each_noun.h"
#include "verbs/examine.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// The noun record of a thing number. A creature, and a word that named
// nothing, have no noun record: every noun flag reads as clear for them.
const NounRecord& NounFlagsOf(const GameParts& g, int n) {
    static const NounRecord kNoFlags{};
    const NounRecord* noun = NounAt(g.Play.World, n);
    return noun ? *noun : kNoFlags;
}

// EAT and DRINK differ only in the flag they test and in their words.
struct Consuming {
    bool NounRecord::*Flag;
    const char* NothingHere;
    std::string (*NotHere)(const std::string& noun, bool plural);
    std::string (*Refusal)(const std::string& noun);
};

const Consuming kEating{
    &NounRecord::Edible,
    "There's nothing here to eat!",
    [](const std::string& noun, bool plural) {
        return "The " + noun + " " + IsAre(plural) + " not here to eat!";
    },
    [](const std::string& noun) { return "Eat the " + noun + "? You must be kidding!"; },
};

const Consuming kDrinking{
    &NounRecord::Drinkable,
    "There's nothing here to drink!",
    // Always "is", plural or not.
    [](const std::string& noun, bool) { return "The " + noun + " is not here to drink."; },
    [](const std::string& noun) { return "You must be joking about drinking the " + noun + "!"; },
};

void Consume(GameParts& g, const Consuming& how, const Word& word);

// Every present thing with the flag, in ascending order: each is swallowed
// as the thing it is, whatever other thing shares its name.
void ConsumeAll(GameParts& g, const Consuming& how) {
    ForEachNounWhere(
        g,
        [&](int n, const NounRecord& noun) { return IsPresent(g.Play.World, n) && noun.*how.Flag; },
        [&](int n, const Word& name) { Swallow(g, n, LowerCase(name.view())); }, how.NothingHere);
}

void Consume(GameParts& g, const Consuming& how, const Word& word) {
    if (word == "ALL") {
        ConsumeAll(g, how);
        return;
    }
    const int n = NounNumberOf(g, word.view(), g.Play.Parsed.ObjectAdjective);
    const std::string noun = LowerCase(word.view());
    const NounRecord& flags = NounFlagsOf(g, n);
    if (!IsPresent(g.Play.World, n))
        OutLn(g, how.NotHere(noun, flags.Plural));
    else if (!(flags.*how.Flag))
        OutLn(g, how.Refusal(noun));
    else
        Swallow(g, n, noun);
}

void PrintPoisoning(GameParts& g) {
    OutLn(g, "After only a moment, you begin to sense a bitter taste,");
    OutLn(g, "and your vision blurs. In only seconds, you slip to your");
    OutLn(g, "knees and your throat closes. You gasp unsuccessfully");
    OutLn(g, "for air.");
}

// The words LIGHT, EXTINGUISH and TURN ... ON/OFF answer in.
struct LightWords {
    const char* On;
    const char* Off;
};

LightWords LightWordsFor(const Word& verb) {
    if (verb == "LIGHT" || verb == "EXTINGUISH") return {"lit", "extinguished"};
    return {"on", "off"};
}

// The light source a word names, or nullptr after the refusal.
NounRecord* LightSourceNamed(GameParts& g, const Word& word, std::string& noun) {
    const std::string upper = TrimUpper(word.view());
    NounRecord* source =
        NounAt(g.Play.World, NounNumberOf(g, upper, g.Play.Parsed.ObjectAdjective));
    noun = LowerCase(upper);
    if (!source || !source->LightSource) {
        OutLn(g, "Sorry, I don't know how to do that with the " + noun);
        return nullptr;
    }
    return source;
}

void SwitchLight(GameParts& g, const Word& word, bool on) {
    std::string noun;
    NounRecord* source = LightSourceNamed(g, word, noun);
    if (!source) return;
    const LightWords words = LightWordsFor(g.Play.Parsed.Verb);
    std::string answer = "The " + noun + " " + IsAre(source->Plural);
    if (on)
        answer += source->IsOn ? std::string(" already ") + words.On + "!"
                               : std::string(" now ") + words.On + "!";
    else
        answer += source->IsOn ? std::string(" now ") + words.Off + "!"
                               : std::string(" not even ") + words.On + "!";
    source->IsOn = on;
    OutLn(g, answer);
}

}  // namespace

void EatNoun(GameParts& g, const Word& noun) {
    Consume(g, kEating, noun);
}

void DrinkNoun(GameParts& g, const Word& noun) {
    Consume(g, kDrinking, noun);
}

void Swallow(GameParts& g, int n, std::string_view noun) {
    OutLn(g, "The " + std::string(noun) +
                 " slides down your throat, and your stomach quickly is full.");
    const NounRecord& flags = NounFlagsOf(g, n);
    const bool poisonous = flags.Poisonous;
    // A fixed thing (a well, a spring, a fruit tree) can be had again and again.
    if (flags.Movable) SetLocation(g.Play.World, n, kNowhere);
    if (poisonous) {
        PrintPoisoning(g);
        g.Play.World.State.PlayerDead = true;
    }
}

void ReadNoun(GameParts& g, const Word& word) {
    if (word == "ALL") {
        OutLn(g, kOneAtATime);
        return;
    }
    const int n = NounNumberOf(g, word.view(), g.Play.Parsed.ObjectAdjective);
    const NounRecord& flags = NounFlagsOf(g, n);
    const std::string noun = LowerCase(word.view());
    if (!IsPresent(g.Play.World, n)) {
        OutLn(g, "The " + noun + " " + IsAre(flags.Plural) + " not here --" + " which makes " +
                     ItThem(flags.Plural) + " difficult to read!");
    } else if (!flags.Readable) {
        OutLn(g, "It is somewhat difficult to read the " + noun + "...let me try to describe " +
                     ItThem(flags.Plural) + ".");
        ExamineNoun(g, Word(noun));
    } else {
        PrintDescription(g, "TEXT", n);
    }
}

void LightNoun(GameParts& g, const Word& noun) {
    SwitchLight(g, noun, true);
}

void ExtinguishNoun(GameParts& g, const Word& noun) {
    SwitchLight(g, noun, false);
}

}  // namespace yarne
