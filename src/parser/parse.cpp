// Parsing one sentence into verb, noun, preposition and object.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"

namespace yarne {
namespace {

// These words also count as special nouns, so they pass IsKnownNoun in the routes and are replaced
// only later, in ResolvePronouns.
bool IsPronoun(std::string_view w) {
    return w == "IT" || w == "THEM" || w == "HIM" || w == "HER";
}

// Prints at once and marks the command, but does not stop the parse: the caller has to return or
// test CommandFailed.
void Fail(GameParts& g, ParsedCommand& command, std::string_view message) {
    OutLn(g, message);
    command.CommandFailed = true;
}

// The text in `as` is joined directly to the word, so it brings its own leading blank.
void DontUnderstand(GameParts& g, ParsedCommand& command, const Word& word, std::string_view as) {
    Fail(g, command, "I don't understand " + word.str() + std::string(as));
}

void NeedPrepositionAndObject(GameParts& g, ParsedCommand& command, const Word& verb,
                              const Word& noun) {
    Fail(g, command,
         "You need a preposition and object whenever you try to \"" + verb.str() + " " +
             noun.str() + "\"!");
}

// Clears only what belongs to a single sentence. PreviousVerb, PronounWord and PronounAdjective
// must survive, because BorrowedVerbRoute and ResolvePronouns read them from the copied command.
void ResetCommand(ParsedCommand& command) {
    command.Ambiguous = false;
    command.Verb.clear();
    command.Noun.clear();
    command.Preposition.clear();
    command.Object.clear();
    command.NounAdjective.clear();
    command.ObjectAdjective.clear();
    command.NounNumber = 0;
    command.ObjectNumber = 0;
    command.CommandFailed = false;
}

// VERB [ADJECTIVE] NOUN [PREPOSITION [ADJECTIVE] OBJECT] or
// VERB PREPOSITION [ADJECTIVE] OBJECT. A bare verb and a movement verb take
// their words as they stand.
void VerbRoute(GameParts& g, ParsedCommand& command, WordList& w) {
    if (w.Count <= 1 || IsMovementVerb(g, w.W[1].view())) return;
    // GET BRASS KEY becomes GET KEY with BRASS kept aside, so the noun is at position 2 either
    // way. In GET KEY no word follows KEY, and nothing is stripped.
    command.NounAdjective = StripAdjective(g, w, 2);
    if (IsKnownNoun(g, w.W[2].view())) {
        if (w.Count <= 2) return;
        if (!IsPreposition(w.W[3].view())) {
            DontUnderstand(g, command, w.W[3], " as a preposition");
            return;
        }
        command.ObjectAdjective = StripAdjective(g, w, 4);
        // An empty object is let through: PUT LAMP IN parses with a preposition and no object.
        if (!w.W[4].empty() && !IsKnownNoun(g, w.W[4].view()))
            DontUnderstand(g, command, w.W[4], " as the object of a preposition.");
        return;
    }
    if (IsPreposition(w.W[2].view())) {
        const Word adjective = StripAdjective(g, w, 3);
        if (!IsKnownNoun(g, w.W[3].view())) {
            DontUnderstand(g, command, w.W[3], " as the object of a preposition.");
            return;
        }
        // The object is also the noun.
        const Word preposition = w.W[2];
        // LOOK UNDER RED BED has lost RED by now and becomes LOOK BED UNDER BED, with RED as the
        // adjective of both. The preposition was copied first because this line overwrites its
        // place.
        w.W[2] = w.W[3];
        w.W[4] = w.W[3];
        w.W[3] = preposition;
        command.NounAdjective = adjective;
        command.ObjectAdjective = adjective;
        return;
    }
    if (w.W[1] == "EXAMINE")
        Fail(g, command, "You see nothing unusual.");
    else
        DontUnderstand(g, command, w.W[2], " as a noun.");
}

// A sentence of a compound line without its own verb takes the previous
// sentence's verb, and for the verbs that need them a preposition and object
// from the later sentences.
void BorrowedVerbRoute(GameParts& g, ParsedCommand& command, WordList& w, std::string_view rest) {
    // With no verb in front, the adjective or noun is expected at position 1.
    command.NounAdjective = StripAdjective(g, w, 1);
    if (!IsKnownNoun(g, w.W[1].view())) {
        DontUnderstand(g, command, w.W[1], " as either a verb or a noun.");
        return;
    }
    // In PUT LAMP AND KEY IN BOX the second sentence is KEY IN BOX. It is the last one, so `rest`
    // is that sentence itself, and the result is PUT KEY IN BOX.
    if (NeedsPrepositionAndObject(command.PreviousVerb.view())) {
        PrepositionAndObject found = FindPrepositionAndObject(g, command, rest);
        if (!found.Found) {
            NeedPrepositionAndObject(g, command, command.PreviousVerb, w.W[1]);
            return;
        }
        // The noun moves to position 2 before the verb takes position 1; the other way round it
        // would be lost.
        w.W[2] = w.W[1];
        w.W[1] = command.PreviousVerb;
        w.W[3] = found.Preposition;
        w.W[4] = found.Object;
        return;
    }
    // Shifts from the back so that no word is overwritten before it is copied: LAMP after GET
    // becomes GET LAMP. Starting at 11 at most keeps k + 1 within the array; a twelfth word is
    // dropped.
    for (int k = std::min(w.Count, kMaxSentenceWords - 1); k >= 1; --k) w.W[k + 1] = w.W[k];
    w.W[1] = command.PreviousVerb;
    w.Count = std::min(w.Count + 1, kMaxSentenceWords);
}

void BorrowPrepositionAndObject(GameParts& g, ParsedCommand& command,
                                const SentenceSetting& setting) {
    // Serves the earlier sentence: PUT LAMP, followed by KEY IN BOX, takes IN and BOX from the
    // rest of the line. After a borrowed verb the preposition is already filled and this returns
    // at once.
    if (!setting.InCompoundLine || !command.Preposition.empty() ||
        !NeedsPrepositionAndObject(command.Verb.view()))
        return;
    PrepositionAndObject found = FindPrepositionAndObject(g, command, setting.RestOfLine);
    if (!found.Found) {
        NeedPrepositionAndObject(g, command, command.Verb, command.Noun);
        return;
    }
    command.Preposition = found.Preposition;
    command.Object = found.Object;
}

// IT, THEM, HIM and HER stand for the noun of the last successful sentence
// that named one itself.
void ResolvePronouns(ParsedCommand& command) {
    // The object goes first, because the noun below may replace PronounWord. After GET LAMP, PUT
    // KEY IN IT must turn IT into LAMP before KEY becomes the new pronoun word.
    if (IsPronoun(command.Object.view())) {
        command.Object = command.PronounWord;
        command.ObjectAdjective = command.PronounAdjective;
    }
    if (IsPronoun(command.Noun.view())) {
        command.Noun = command.PronounWord;
        command.NounAdjective = command.PronounAdjective;
    } else {
        command.PronounWord = command.Noun;
        command.PronounAdjective = command.NounAdjective;
    }
}

void LookUpThings(GameParts& g, ParsedCommand& command) {
    command.LookupAdjective = command.NounAdjective;
    if (!command.Noun.empty())
        command.NounNumber = NounNumberOf(g, command, command.Noun.view(), command.LookupAdjective);
    // AskWhich clears Ambiguous, so the check after the object lookup does not repeat the noun's
    // question.
    if (command.Ambiguous) AskWhich(g, command, Which::Noun);
    command.LookupAdjective = command.ObjectAdjective;
    // Skipped once the noun's question has failed. When the object is the same word as the noun,
    // NounNumberOf returns the noun's number if it has one, so LOOK UNDER BED asks at most once.
    if (!command.Object.empty() && !command.CommandFailed)
        command.ObjectNumber =
            NounNumberOf(g, command, command.Object.view(), command.LookupAdjective);
    if (command.Ambiguous) AskWhich(g, command, Which::Object);
}

// A word typed as a synonym is reported under the record's own name.
void UseRecordName(const World& w, Word& word, int number) {
    // A number without a record leaves the word as typed, which keeps words such as ALL that need
    // not name a thing.
    if (word.empty()) return;
    if (const NounRecord* n = NounAt(w, number))
        word = n->Name;
    else if (const CreatureRecord* c = CreatureAt(w, number))
        word = c->Name;
}

}  // namespace

PrepositionAndObject FindPrepositionAndObject(GameParts& g, ParsedCommand& command,
                                              std::string_view text) {
    PrepositionAndObject result;
    WordList w = Tokenise(g, command, text);
    int at = 0;
    // Stops at the first preposition; `at` stays 0 when there is none, and both result words stay
    // empty.
    for (int k = 1; k <= w.Count && at == 0; ++k)
        if (IsPreposition(w.W[k].view())) at = k;
    if (at != 0) {
        result.Preposition = w.W[at];
        // Only the local word list changes, and the adjective is not passed on: KEY IN RED BOX
        // gives IN and BOX.
        StripAdjective(g, w, at + 1);
        const Word object = WordAt(w, at + 1);
        if (IsKnownNoun(g, object.view())) result.Object = object;
    }
    result.Found = !result.Preposition.empty() && !result.Object.empty();
    return result;
}

ParsedCommand ParseCommand(GameParts& g, const ParsedCommand& previous, const Line& sentence,
                           const SentenceSetting& setting) {
    ParsedCommand command = previous;
    ResetCommand(command);
    OutBlankLine(g);
    if (sentence.empty()) {
        Fail(g, command, "Eh?");
        return command;
    }

    WordList w = Tokenise(g, command, sentence.view());
    // This call may rewrite the first word, so it has to come before the routes read the list.
    if (CanonicaliseVerb(g, command, w))
        VerbRoute(g, command, w);
    else if (setting.InCompoundLine)
        BorrowedVerbRoute(g, command, w, setting.RestOfLine);
    else
        DontUnderstand(g, command, w.W[1], " as a verb.");

    // Read by fixed position, whatever Count says: each route must leave verb, noun, preposition
    // and object at 1 to 4. They are stored even after a failure, so a failed command still
    // carries its words.
    command.Verb = w.W[1];
    command.Noun = w.W[2];
    command.Preposition = w.W[3];
    command.Object = w.W[4];
    BorrowPrepositionAndObject(g, command, setting);
    if (command.CommandFailed) return command;

    // Comes after the failure check, so a sentence that did not parse cannot change the pronoun's
    // noun, and before the lookups, which need the real word.
    ResolvePronouns(command);
    LookUpThings(g, command);
    if (command.CommandFailed) return command;
    // Renaming waits until both lookups are done, since NounNumberOf compares the object with the
    // noun as typed.
    UseRecordName(g.Play.World, command.Noun, command.NounNumber);
    UseRecordName(g.Play.World, command.Object, command.ObjectNumber);
    return command;
}

}  // namespace yarne
