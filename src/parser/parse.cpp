// Parsing one sentence into verb, noun, preposition and object.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"

namespace yarne {
namespace {

bool IsPronoun(std::string_view w) {
    return w == "IT" || w == "THEM" || w == "HIM" || w == "HER";
}

void Fail(GameParts& g, ParsedCommand& cmd, std::string_view message) {
    OutLn(g, message);
    cmd.CommandFailed = true;
}

void DontUnderstand(GameParts& g, ParsedCommand& cmd, const Word& word, std::string_view as) {
    Fail(g, cmd, "I don't understand " + word.str() + std::string(as));
}

void NeedPrepositionAndObject(GameParts& g, ParsedCommand& cmd, const Word& verb,
                              const Word& noun) {
    Fail(g, cmd,
         "You need a preposition and object whenever you try to \"" + verb.str() + " " +
             noun.str() + "\"!");
}

void ResetCommand(ParsedCommand& cmd) {
    cmd.Ambiguous = false;
    cmd.Verb.clear();
    cmd.Noun.clear();
    cmd.Preposition.clear();
    cmd.Object.clear();
    cmd.NounAdjective.clear();
    cmd.ObjectAdjective.clear();
    cmd.NounNumber = 0;
    cmd.ObjectNumber = 0;
    cmd.CommandFailed = false;
}

// VERB [ADJECTIVE] NOUN [PREPOSITION [ADJECTIVE] OBJECT] or
// VERB PREPOSITION [ADJECTIVE] OBJECT. A bare verb and a movement verb take
// their words as they stand.
void VerbRoute(GameParts& g, ParsedCommand& cmd, WordList& w) {
    if (w.Count <= 1 || IsMovementVerb(g, w.W[1].view())) return;
    cmd.NounAdjective = StripAdjective(g, w, 2);
    if (IsKnownNoun(g, w.W[2].view())) {
        if (w.Count <= 2) return;
        if (!IsPreposition(w.W[3].view())) {
            DontUnderstand(g, cmd, w.W[3], " as a preposition");
            return;
        }
        cmd.ObjectAdjective = StripAdjective(g, w, 4);
        if (!w.W[4].empty() && !IsKnownNoun(g, w.W[4].view()))
            DontUnderstand(g, cmd, w.W[4], " as the object of a preposition.");
        return;
    }
    if (IsPreposition(w.W[2].view())) {
        const Word adjective = StripAdjective(g, w, 3);
        if (!IsKnownNoun(g, w.W[3].view())) {
            DontUnderstand(g, cmd, w.W[3], " as the object of a preposition.");
            return;
        }
        // The object is also the noun.
        const Word preposition = w.W[2];
        w.W[2] = w.W[3];
        w.W[4] = w.W[3];
        w.W[3] = preposition;
        cmd.NounAdjective = adjective;
        cmd.ObjectAdjective = adjective;
        return;
    }
    if (w.W[1] == "EXAMINE")
        Fail(g, cmd, "You see nothing unusual.");
    else
        DontUnderstand(g, cmd, w.W[2], " as a noun.");
}

// A sentence of a compound line without its own verb takes the previous
// sentence's verb, and for the verbs that need them a preposition and object
// from the later sentences.
void BorrowedVerbRoute(GameParts& g, ParsedCommand& cmd, WordList& w, std::string_view rest) {
    cmd.NounAdjective = StripAdjective(g, w, 1);
    if (!IsKnownNoun(g, w.W[1].view())) {
        DontUnderstand(g, cmd, w.W[1], " as either a verb or a noun.");
        return;
    }
    if (NeedsPrepositionAndObject(cmd.PreviousVerb.view())) {
        PrepositionAndObject found = FindPrepositionAndObject(g, cmd, rest);
        if (!found.Found) {
            NeedPrepositionAndObject(g, cmd, cmd.PreviousVerb, w.W[1]);
            return;
        }
        w.W[2] = w.W[1];
        w.W[1] = cmd.PreviousVerb;
        w.W[3] = found.Preposition;
        w.W[4] = found.Object;
        return;
    }
    for (int k = std::min(w.Count, kMaxSentenceWords - 1); k >= 1; --k) w.W[k + 1] = w.W[k];
    w.W[1] = cmd.PreviousVerb;
    w.Count = std::min(w.Count + 1, kMaxSentenceWords);
}

void BorrowPrepositionAndObject(GameParts& g, ParsedCommand& cmd, const SentenceSetting& setting) {
    if (!setting.InCompoundLine || !cmd.Preposition.empty() ||
        !NeedsPrepositionAndObject(cmd.Verb.view()))
        return;
    PrepositionAndObject found = FindPrepositionAndObject(g, cmd, setting.RestOfLine);
    if (!found.Found) {
        NeedPrepositionAndObject(g, cmd, cmd.Verb, cmd.Noun);
        return;
    }
    cmd.Preposition = found.Preposition;
    cmd.Object = found.Object;
}

// IT, THEM, HIM and HER stand for the noun of the last successful sentence
// that named one itself.
void ResolvePronouns(ParsedCommand& cmd) {
    if (IsPronoun(cmd.Object.view())) {
        cmd.Object = cmd.PronounWord;
        cmd.ObjectAdjective = cmd.PronounAdjective;
    }
    if (IsPronoun(cmd.Noun.view())) {
        cmd.Noun = cmd.PronounWord;
        cmd.NounAdjective = cmd.PronounAdjective;
    } else {
        cmd.PronounWord = cmd.Noun;
        cmd.PronounAdjective = cmd.NounAdjective;
    }
}

void LookUpThings(GameParts& g, ParsedCommand& cmd) {
    cmd.LookupAdjective = cmd.NounAdjective;
    if (!cmd.Noun.empty())
        cmd.NounNumber = NounNumberOf(g, cmd, cmd.Noun.view(), cmd.LookupAdjective);
    if (cmd.Ambiguous) AskWhich(g, cmd, Which::Noun);
    cmd.LookupAdjective = cmd.ObjectAdjective;
    if (!cmd.Object.empty() && !cmd.CommandFailed)
        cmd.ObjectNumber = NounNumberOf(g, cmd, cmd.Object.view(), cmd.LookupAdjective);
    if (cmd.Ambiguous) AskWhich(g, cmd, Which::Object);
}

// A word typed as a synonym is reported under the record's own name.
void UseRecordName(const World& w, Word& word, int number) {
    if (word.empty()) return;
    if (const NounRecord* n = NounAt(w, number))
        word = n->Name;
    else if (const CreatureRecord* c = CreatureAt(w, number))
        word = c->Name;
}

}  // namespace

PrepositionAndObject FindPrepositionAndObject(GameParts& g, ParsedCommand& cmd,
                                              std::string_view text) {
    PrepositionAndObject result;
    WordList w = Tokenise(g, cmd, text);
    int at = 0;
    for (int k = 1; k <= w.Count && at == 0; ++k)
        if (IsPreposition(w.W[k].view())) at = k;
    if (at != 0) {
        result.Preposition = w.W[at];
        StripAdjective(g, w, at + 1);
        const Word object = WordAt(w, at + 1);
        if (IsKnownNoun(g, object.view())) result.Object = object;
    }
    result.Found = !result.Preposition.empty() && !result.Object.empty();
    return result;
}

ParsedCommand ParseCommand(GameParts& g, const ParsedCommand& previous, const Line& sentence,
                           const SentenceSetting& setting) {
    ParsedCommand cmd = previous;
    ResetCommand(cmd);
    OutBlankLine(g);
    if (sentence.empty()) {
        Fail(g, cmd, "Eh?");
        return cmd;
    }

    WordList w = Tokenise(g, cmd, sentence.view());
    if (CanonicaliseVerb(g, cmd, w))
        VerbRoute(g, cmd, w);
    else if (setting.InCompoundLine)
        BorrowedVerbRoute(g, cmd, w, setting.RestOfLine);
    else
        DontUnderstand(g, cmd, w.W[1], " as a verb.");

    cmd.Verb = w.W[1];
    cmd.Noun = w.W[2];
    cmd.Preposition = w.W[3];
    cmd.Object = w.W[4];
    BorrowPrepositionAndObject(g, cmd, setting);
    if (cmd.CommandFailed) return cmd;

    ResolvePronouns(cmd);
    LookUpThings(g, cmd);
    if (cmd.CommandFailed) return cmd;
    UseRecordName(g.Play.World, cmd.Noun, cmd.NounNumber);
    UseRecordName(g.Play.World, cmd.Object, cmd.ObjectNumber);
    return cmd;
}

}  // namespace yarne
