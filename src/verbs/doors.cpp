// OPEN, CLOSE, LOCK and UNLOCK, for nouns and for the room's own doors.
//
// The room's doors are scenery: the words DOOR and DOORS, when no noun of
// that name stands in the room, only get an answer chosen by the room's
// LockedDoor flag. Each verb has a routine that acts on a thing already
// numbered; the ALL forms hand over each walked noun's own number.
#include "verbs/doors.h"

#include <array>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "verbs/agreement.h"
#include "verbs/each_noun.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

enum DoorVerb { kOpen, kClose, kUnlock, kLock, kDoorVerbCount };

// The answers about the room's doors: with LockedDoor set, and clear.
struct DoorAnswer {
    const char* Locked;
    const char* Clear;
};
constexpr std::array<DoorAnswer, kDoorVerbCount> kDoorAnswers{{
    {"You try your best, but the door won't open!",
     "Open what door? There isn't any closed door here!"},
    {"The door is already closed!", "None of the doors here seem to be closable!"},
    {"Nice try, but you can't seem to unlock the door.", "All the doors here are already open!"},
    {"The door is already locked!", "You can't lock these doors!"},
}};

// The words of one command about a thing, lowered for the messages, with
// the numbers they name. DoorTest is the number the door words are tested
// with: the parsed noun's, or the walked noun's in an ALL form.
struct Target {
    int DoorTest = 0;
    int Noun = 0;
    int Object = 0;
    Word NounWord;  // as given, upper case
    Word Preposition;
    Word ObjectWord;
    std::string NounText;
    std::string ObjectText;
    std::string Adjective;
};

Target MakeTarget(GameParts& g, int doorTest, int noun, const Word& word, const Word& preposition,
                  const Word& object) {
    Target t;
    t.DoorTest = doorTest;
    t.Noun = noun;
    t.Object = object.empty() ? 0 : NounNumberOf(g, object.view(), g.Play.Parsed.ObjectAdjective);
    t.NounWord = word;
    t.Preposition = preposition;
    t.ObjectWord = object;
    t.NounText = LowerCase(word.view());
    t.ObjectText = LowerCase(object.view());
    t.Adjective = AdjectiveOf(g.Play.World, noun).str();
    return t;
}

// The single-noun form: the typed word is numbered here.
Target ParsedTarget(GameParts& g, const Word& word, const Word& preposition, const Word& object) {
    return MakeTarget(g, g.Play.Parsed.NounNumber,
                      NounNumberOf(g, word.view(), g.Play.Parsed.ObjectAdjective), word,
                      preposition, object);
}

std::string TheAdjectiveNoun(const Target& t) {
    return "The " + t.Adjective + " " + t.NounText;
}

const char* IsAreNoun(const GameParts& g, const Target& t) {
    return IsAre(g.Play.World, t.Noun);
}

// True when the words are about the room's own doors; the answer is printed.
bool AnswerDoorWords(GameParts& g, DoorVerb verb, const Target& t) {
    if (!(t.NounWord == "DOOR" || t.NounWord == "DOORS")) return false;
    if (EffectiveLocation(g.Play.World, t.DoorTest) == g.Play.World.State.CurrentRoom) return false;
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    const DoorAnswer& answer = kDoorAnswers[verb];
    OutLn(g, room && room->LockedDoor ? answer.Locked : answer.Clear);
    return true;
}

// A creature's record has none of the noun flags: NounAt gives nullptr for
// it, and every flag then reads as clear.
void OpenTarget(GameParts& g, const Target& t) {
    if (AnswerDoorWords(g, kOpen, t)) return;
    if (!(t.Preposition.empty() || t.Preposition == "WITH")) {
        OutLn(g, "I'm not sure what you mean by that.");
        return;
    }
    if (!IsPresent(g.Play.World, t.Noun)) {
        OutLn(g, "There " + std::string(IsAreNoun(g, t)) + " no " + t.Adjective + " " + t.NounText +
                     " here.");
        return;
    }
    if (!t.ObjectWord.empty() && !IsPresent(g.Play.World, t.Object)) {
        OutLn(g, "There " + std::string(IsAre(g.Play.World, t.Object)) + " no " + t.ObjectText +
                     " here.");
        return;
    }
    NounRecord* noun = NounAt(g.Play.World, t.Noun);
    if (!noun || !noun->Closable) {
        OutLn(g, "There doesn't seem to be any way to open the " + t.NounText + ".");
        return;
    }
    if (noun->IsOpen) {
        OutLn(g, TheAdjectiveNoun(t) + " " + IsAreNoun(g, t) + " already open!");
        return;
    }
    if (!noun->IsLocked) {
        noun->IsOpen = true;
        OutLn(g, TheAdjectiveNoun(t) + " " + IsAreNoun(g, t) + " now open.");
        return;
    }
    // WITH and nothing after it is no tool at all.
    if (t.Preposition.empty() || t.ObjectWord.empty()) {
        OutLn(g, "You need to unlock " + std::string(ItThem(g.Play.World, t.Noun)) + " first!");
    } else if (t.Object != noun->Key) {
        OutLn(g, "You can't open the " + t.NounText + " with the " + t.ObjectText + "!");
    } else {
        noun->IsLocked = false;
        noun->IsOpen = true;
        OutLn(g, "You have opened the " + t.Adjective + " " + t.NounText + " with the " +
                     t.ObjectText + ".");
    }
}

void CloseTarget(GameParts& g, const Target& t) {
    if (!IsPresent(g.Play.World, t.Noun)) {
        if (AnswerDoorWords(g, kClose, t)) return;
        OutLn(g, TheAdjectiveNoun(t) + " " + IsAreNoun(g, t) + " not here!");
        return;
    }
    NounRecord* noun = NounAt(g.Play.World, t.Noun);
    if (!noun || !noun->Closable) {
        OutLn(g, "The " + t.NounText + " can't be closed!");
        return;
    }
    if (!noun->IsOpen) {
        OutLn(g, "The " + t.NounText + " isn't open!");
        return;
    }
    noun->IsOpen = false;
    OutLn(g, TheAdjectiveNoun(t) + " " + IsAreNoun(g, t) + " now closed.");
}

// The words of LOCK and UNLOCK where they differ.
struct LockVerb {
    DoorVerb Verb;
    const char* Word;  // "unlock" or "lock"
    const char* NotLockable;
};
constexpr LockVerb kUnlockWords{kUnlock, "unlock", " can't be locked or unlocked!"};
constexpr LockVerb kLockWords{kLock, "lock", " can't be locked!"};

// The state tests of UNLOCK and LOCK; true when one refuses.
bool StateRefuses(GameParts& g, const LockVerb& v, const NounRecord& noun, const Target& t) {
    const std::string it = ItThem(g.Play.World, t.Noun);
    if (v.Verb == kUnlock) {
        if (!noun.IsLocked) {
            OutLn(g, "The " + t.NounText + " isn't locked!");
            return true;
        }
        if (noun.IsOpen) {
            OutLn(g, "The " + t.NounText + " " + IsAreNoun(g, t) + " open. Why unlock " + it + "?");
            return true;
        }
        return false;
    }
    if (noun.IsLocked) {
        OutLn(g, "The " + t.NounText + " " + IsAreNoun(g, t) + " already locked!");
        return true;
    }
    if (noun.IsOpen) {
        OutLn(g, TheAdjectiveNoun(t) + " has to be closed before you can lock " + it + "!");
        return true;
    }
    return false;
}

void LockOrUnlockTarget(GameParts& g, const LockVerb& v, const Target& t) {
    if (AnswerDoorWords(g, v.Verb, t)) return;
    if (!(t.Preposition == "WITH")) {
        OutLn(g, "What a strange request!  I really can't figure out what you mean by that.");
        OutLn(g, "Perhaps, you need to specify a tool to " + std::string(v.Word) + " the " +
                     t.NounText + " with.");
        g.Play.Parsed.CommandFailed = true;
        return;
    }
    if (!IsPresent(g.Play.World, t.Noun)) {
        OutLn(g, TheAdjectiveNoun(t) + " " + IsAreNoun(g, t) + " not here.");
        return;
    }
    if (EffectiveLocation(g.Play.World, t.Object) != kCarried) {
        OutLn(g, "You aren't carrying the " + t.ObjectText + "!");
        return;
    }
    NounRecord* noun = NounAt(g.Play.World, t.Noun);
    if (!noun || !noun->Lockable) {
        OutLn(g, "The " + t.NounText + v.NotLockable);
        return;
    }
    if (StateRefuses(g, v, *noun, t)) return;
    if (t.Object != noun->Key) {
        OutLn(g, "You can't seem to " + std::string(v.Word) + " the " + t.NounText + " with the " +
                     t.ObjectText + ".");
        return;
    }
    noun->IsLocked = v.Verb == kLock;
    if (v.Verb == kUnlock)
        OutLn(g, "You have now unlocked the " + t.Adjective + " " + t.NounText + ", using the " +
                     t.ObjectText + ".");
    else
        OutLn(g, "You have now locked the " + t.Adjective + " " + t.NounText +
                     " securely with the " + t.ObjectText + ".");
}

// The ALL forms: every present noun with the verb's flag, in rising number,
// by its own number and name, with the command's preposition and object.
template <typename Act>
void ForEachPresentWith(GameParts& g, bool NounRecord::*flag, const Word& preposition,
                        const Word& object, const char* none, Act act) {
    ForEachNounWhere(
        g,
        [&g, flag](int n, const NounRecord& noun) {
            return IsPresent(g.Play.World, n) && noun.*flag;
        },
        [&](int n, const Word& name) { act(MakeTarget(g, n, n, name, preposition, object)); },
        none);
}

}  // namespace

void OpenNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (noun == "ALL")
        return ForEachPresentWith(g, &NounRecord::Closable, preposition, object,
                                  "There's nothing here to open!",
                                  [&g](const Target& t) { OpenTarget(g, t); });
    OpenTarget(g, ParsedTarget(g, noun, preposition, object));
}

void CloseNoun(GameParts& g, const Word& noun) {
    if (noun == "ALL")
        return ForEachPresentWith(g, &NounRecord::Closable, {}, {},
                                  "There's nothing here to close!",
                                  [&g](const Target& t) { CloseTarget(g, t); });
    CloseTarget(g, ParsedTarget(g, noun, {}, {}));
}

void LockNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (noun == "ALL")
        return ForEachPresentWith(g, &NounRecord::Lockable, preposition, object,
                                  "There's nothing here to lock!",
                                  [&g](const Target& t) { LockOrUnlockTarget(g, kLockWords, t); });
    LockOrUnlockTarget(g, kLockWords, ParsedTarget(g, noun, preposition, object));
}

void UnlockNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    if (noun == "ALL")
        return ForEachPresentWith(
            g, &NounRecord::Lockable, preposition, object, "There's nothing here to unlock!",
            [&g](const Target& t) { LockOrUnlockTarget(g, kUnlockWords, t); });
    LockOrUnlockTarget(g, kUnlockWords, ParsedTarget(g, noun, preposition, object));
}

}  // namespace yarne
