// TELL (TALK TO, TALK WITH) and ASK: the built-in answers when no script
// holds a conversation. Presence is not tested: a person elsewhere answers.
#include "verbs/conversation.h"

#include <string>

#include "console/console.h"
#include "state/parts.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr const char* kOnePersonAtATime =
    "You can only talk with one person at a time about one subject at a time!";
constexpr const char* kNothingLearnt =
    "However, you don't learn anything that you didn't already know.";

// The creature the parsed noun resolved to, or nullptr.
const CreatureRecord* Addressed(const GameParts& g) {
    // Reads the number already stored in Parsed, not the word handed to the verb, so the callers'
    // word arguments only feed the ALL test and the message text.
    return CreatureAt(g.Play.World, g.Play.Parsed.NounNumber);
}

// A creature that is not a person (gender 1 or 2) only listens.
bool OnlyListens(const CreatureRecord& c) {
    // Any other gender value, 0 included, counts as no person; CreatureFeelsTouch in
    // manipulation.cpp draws the same line.
    return c.Gender != 1 && c.Gender != 2;
}

// Expects the noun already lowered, as both callers do.
void Listens(GameParts& g, const std::string& noun) {
    OutLn(g, "The " + noun + " just listens to you, but remains strangely silent.");
}

}  // namespace

// The tests run from ALL to no creature, then to a creature that only listens, and the object
// matters only for a person. The preposition is ignored, and no game state changes.
void TellNoun(GameParts& g, const Word& nounWord, const Word&, const Word& objectWord) {
    const std::string noun = LowerCase(nounWord.view());
    const std::string object = LowerCase(objectWord.view());
    // The words were lowered above, hence "all" here where NamesAll compares with "ALL".
    if (noun == "all" || object == "all") return OutLn(g, kOnePersonAtATime);
    const CreatureRecord* c = Addressed(g);
    if (!c) {
        // One sentence over two lines: for "lamp" the second reads "lamp can't talk back!".
        OutLn(g, "Talking with the " + noun + " is kind of silly, since the ");
        OutLn(g, noun + " can't talk back!");
    } else if (OnlyListens(*c)) {
        Listens(g, noun);
    } else if (object.empty()) {
        OutLn(g, "You spend a few minutes in pleasant conversation with the " + noun + ".");
        OutLn(g, kNothingLearnt);
    } else {
        // No full stop, because the subject follows on the next line.
        OutLn(g, "You spend a few minutes in pleasant conversation with the " + noun);
        OutLn(g, "chatting about the " + object + ".");
        OutLn(g, kNothingLearnt);
    }
}

void AskNoun(GameParts& g, const Word& nounWord, const Word&, const Word& objectWord) {
    const std::string noun = LowerCase(nounWord.view());
    const std::string object = LowerCase(objectWord.view());
    if (noun == "all" || object == "all") return OutLn(g, kOnePersonAtATime);
    const CreatureRecord* c = Addressed(g);
    if (!c) {
        OutLn(g, "Asking the " + noun + " questions is kind of silly, since the ");
        OutLn(g, noun + " can't answer back!");
    } else if (OnlyListens(*c)) {
        // Comes before the empty-object test, so a non-person asked about nothing stays silent
        // instead of prompting for ABOUT.
        Listens(g, noun);
    } else if (object.empty()) {
        OutLn(g, "You must ask the " + noun + " ABOUT something!");
    } else {
        OutLn(g, "The " + noun + " tells you all about the " + object + ",but the " + noun);
        OutLn(g, "isn't exactly a fountain of knowledge and you don't learn");
        OutLn(g, "anything that you didn't already know.");
    }
}

}  // namespace yarne
