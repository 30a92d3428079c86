/*
 * Writes a Markdown table of the built-in verbs, joining hand-written text with facts looked up at
 * run time. The hand-written part is the list of meanings; for each of its entries the slot, the
 * other spellings and the words taken are asked of the vocabulary, the parser's short forms and
 * foldings, and the dispatch rows. The verb's name is the key that ties these together, so it must
 * be spelled here as it is there. The texts go into the cells as they are, so a vertical bar in
 * one would split its cell.
 */
#include "builder/verb_reference.h"

#include "parser/parser.h"
#include "state/vocabulary.h"
#include "turn/dispatch.h"

namespace yarne::build {
namespace {

// Shared by the twelve directions from NORTH to EXIT, so an edit here changes twelve rows of the
// table.
constexpr std::string_view kWalk =
    "walks that way when the room's exit leads to a room; a hostile creature in a lit room blocks "
    "the way";
constexpr std::string_view kWalkReads =
    "the room's exit, creatures' `Hostile` and `Follows`, `LightRequirement`";
constexpr std::string_view kNothing = "nothing: \"Sorry, you can't do that....\"";

constexpr std::string_view kIntroduction =
    "Every built-in verb, by its slot (the place of its name among the verbs;\n"
    "`command` lines name it). The parser folds what the player types into\n"
    "these names before anything else: its short forms and the words folded\n"
    "into it (\"also typed as\"), the game's own `synonym` words for it, and a\n"
    "room's `RoomWords`. Any other first word is \"I don't understand ... as a\n"
    "verb.\": GO EAST and X are no verbs until a `synonym` line makes them\n"
    "some. The command entries of the verb's slot run first; what is left to\n"
    "the verb itself is \"what it does by itself\". A verb that takes a noun\n"
    "answers \"You need to specify a noun!\" without one.\n";

// Puts each word in backquotes with commas between; an empty list gives an empty cell. The inner
// parentheses are needed: without them the separator and the backquote, both plain literals, would
// be added to each other, which does not compile.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + ("`" + w + "`");
    return out;
}

// With no default case, a compiler that checks enum switches can point out a value added to
// VerbWords and not handled here. Such a value would otherwise give an empty string, the same as
// None.
std::string WordsTaken(VerbWords takes) {
    switch (takes) {
        case VerbWords::Noun:
            return "NOUN";
        case VerbWords::NounOrAll:
            return "NOUN or ALL";
        case VerbWords::NounPrepositionObject:
            return "NOUN [PREPOSITION OBJECT]";
        case VerbWords::None:
            break;
    }
    return "";
}

// The words a verb takes, from its rows of the dispatch.
std::string Takes(std::string_view verb) {
    // These slots get their answer before the dispatch rows are looked at, so a row for one of
    // them would not change the table.
    const int slot = BuiltInVerbSlot(verb);
    if (slot >= 1 && slot <= 13) return "nothing (a noun is left alone)";
    std::vector<std::string> nouns;
    // The first row of the verb without a fixed noun settles the answer and drops the nouns
    // gathered so far. The noun list after the loop appears only when the verb's rows all name a
    // noun: two rows, for EXITS and SCORE, would give both words.
    for (const BuiltInVerbRow& row : BuiltInVerbRows()) {
        if (row.Verb != verb) continue;
        if (!row.Noun.empty()) {
            nouns.emplace_back(row.Noun);
            continue;
        }
        const std::string words = WordsTaken(row.Takes);
        // Square brackets mark words that may be left out: a row that takes Noun gives NOUN when
        // NeedsNoun is set and [NOUN] when it is not.
        if (row.NeedsNoun) return words;
        return words.empty() ? "nothing (a noun is left alone)" : "[" + words + "]";
    }
    // An empty list here means that no dispatch row carries this verb, which a name misspelt in
    // VerbMeanings would cause as well.
    if (!nouns.empty()) return "the noun " + Join(nouns);
    return "anything (scripts only)";
}

// Makes a std::string of the view, because the row is put together by a chain of + on strings.
std::string Cell(std::string_view text) {
    return text.empty() ? "" : std::string(text);
}

}  // namespace

// Built once, on the first call, and shared through the reference. The entries hold views and not
// copies: they may point at literals or at the constants above, which last as long as the program,
// but not at a string built on the fly. The order here is the order of the printed rows; nothing
// sorts them by slot.
const std::vector<VerbMeaning>& VerbMeanings() {
    static const std::vector<VerbMeaning> meanings = {
        {"ANY", "nothing; `command ANY` entries run on every turn", ""},
        {"NORTH", kWalk, kWalkReads},
        {"SOUTH", kWalk, kWalkReads},
        {"EAST", kWalk, kWalkReads},
        {"WEST", kWalk, kWalkReads},
        {"SOUTHEAST", kWalk, kWalkReads},
        {"SOUTHWEST", kWalk, kWalkReads},
        {"NORTHEAST", kWalk, kWalkReads},
        {"NORTHWEST", kWalk, kWalkReads},
        {"UP", kWalk, kWalkReads},
        {"DOWN", kWalk, kWalkReads},
        {"ENTER", kWalk, kWalkReads},
        {"EXIT", kWalk, kWalkReads},
        {"SPECIAL", "nothing: \"You can't go special from here!\"", ""},
        {"THROW", "throws a carried noun at a creature (only its `Weapon` kills it) or at a noun",
         "the creature's `Weapon`, `Hostile`, `ProvocationLimit`, the noun's `IsOpen`"},
        {"OPEN", "opens a `Closable` noun; a locked one only WITH its `Key`, here or carried",
         "`Closable`, `IsOpen`, `IsLocked`, `Key`"},
        {"CLOSE", "closes a `Closable` noun", "`Closable`, `IsOpen`"},
        {"LOCK", "locks a closed `Lockable` noun with its `Key`", "`Lockable`, `IsOpen`, `Key`"},
        {"UNLOCK", "unlocks a closed `Lockable` noun with its `Key`",
         "`Lockable`, `IsLocked`, `IsOpen`, `Key`"},
        {"LOOK", "describes the room in full after the command", "the room's `Description`"},
        {"EXAMINE", "shows a present noun's or creature's `Description`; DOOR answers by the room",
         "`Description`, `LockedDoor`"},
        {"CHANGE_LOCATIONS",
         "takes the room's passage when the noun or creature is its `PassageKey` in the room",
         "`PassageDestination`, `PassageKey`, `Special`"},
        {"READ", "shows a `Readable` noun's `Text`; otherwise describes it", "`Readable`, `Text`"},
        {"EAT", "eats an `Edible` noun here (used up when `Movable`; `Poisonous` kills)",
         "`Edible`, `Movable`, `Poisonous`"},
        {"DRINK", "drinks a `Drinkable` noun here (used up when `Movable`; `Poisonous` kills)",
         "`Drinkable`, `Movable`, `Poisonous`"},
        {"SCORE", "shows the score", "`Points`, `TreasureRoom`, `MaxScore`"},
        {"ATTACK",
         "provokes a creature: a hostile one attacks once provoked `ProvocationLimit` times",
         "`Hostile`, `Provocations`, `ProvocationLimit`"},
        {"WAIT", "\"Time passes...\"", ""},
        {"YELL", "a long scream", ""},
        {"PUT", "puts a present noun IN an open container, or by another noun (ON, UNDER, ...)",
         "`Size`, `Closable`, `IsOpen`"},
        {"QUIT", "asks, and ends the game", ""},
        {"TELL", "a polite refusal: conversations are the game's scripts", "`Gender`"},
        {"INVENTORY", "lists what the player carries and wears", "`Location`"},
        {"GET", "takes a `Movable` noun (ALL: everything movable lying here)",
         "`Movable`, `Weight`, `Size`"},
        {"ASK", "a polite refusal: conversations are the game's scripts", "`Gender`"},
        {"TURN",
         "shows a `Turnable` noun's `Turn` text, or takes the room's passage; TURN ... ON and OFF "
         "switch a light source",
         "`Turnable`, `Turn`, `LightSource`, `PassageKey`"},
        {"PUSH", "shows a `Pushable` noun's `Push` text, or takes the room's passage",
         "`Pushable`, `Push`, `PassageKey`"},
        {"PULL", "shows a `Pullable` noun's `Pull` text, or takes the room's passage",
         "`Pullable`, `Pull`, `PassageKey`"},
        {"PLAY", "shows a `Playable` noun's `Play` text, or takes the room's passage",
         "`Playable`, `Play`, `PassageKey`"},
        {"LIST", "LIST EXITS lists the room's exits", "the room's exits"},
        {"SHOW", "SHOW EXITS lists the exits, SHOW SCORE shows the score", "the room's exits"},
        {"DROP", "drops a carried noun in the room (ALL: everything)", "`Location`"},
        {"LIST_EXITS", "lists the room's exits", "the room's exits"},
        {"BRIEF",
         "prints nothing; the mode is saved with the game, but no description depends on it", ""},
        {"VERBOSE", "prints nothing, as BRIEF", ""},
        {"SAVE", "saves the game", ""},
        {"RESTORE", "restores a saved game", ""},
        {"LIGHT", "lights a `LightSource` noun, wherever it is", "`LightSource`, `IsOn`"},
        {"EXTINGUISH", "puts out a `LightSource` noun, wherever it is", "`LightSource`, `IsOn`"},
        {"FIRE", "fires a weapon that shoots (`CanShoot`, `Shots`) at a creature",
         "`CanShoot`, `Shots`, the creature's `Weapon`"},
        {"HELP", "shows the room's `Help`, or \"Sorry, you're on your own here.\"", "`Help`"},
        {"WEAR", "wears a `Wearable` noun (ALL: everything wearable lying here)",
         "`Wearable`, `Movable`, `Weight`, `Size`"},
        {"REMOVE", "drops a worn or carried noun in the room (ALL: everything worn)", "`Location`"},
        {"SCRIPT", "starts echoing the game to the printer", ""},
        {"UNSCRIPT", "stops echoing the game to the printer", ""},
        {"MAGIC_WORD", "takes the room's passage when its `PassageKey` is none",
         "`PassageDestination`, `PassageKey`, `Special`"},
        {"DUMMY_VERB1", kNothing, ""},
    };
    return meanings;
}

// Collects from two tables in their own order, short forms first. Nothing removes duplicates, so a
// word found in both tables would be listed twice.
std::vector<std::string> VerbAlsoTyped(std::string_view verb) {
    std::vector<std::string> words;
    for (const VerbShortForm& f : VerbShortForms())
        if (f.Full == verb) words.emplace_back(f.Short);
    for (const VerbFolding& f : VerbFoldings()) {
        if (f.Verb != verb) continue;
        for (std::string_view first : f.First) {
            // An empty entry holds no word and is passed over. The verb's own name is passed over
            // only where it folds alone, since that would list the verb as another spelling of
            // itself; with a second word it makes a phrase worth showing.
            if (first.empty() || (first == verb && f.Second[0].empty())) continue;
            // An empty Second[0] means that the first word is enough by itself. Each second word
            // that is not empty makes a phrase: First of A and B with Second of C and D gives A C,
            // A D, B C and B D.
            if (f.Second[0].empty()) words.emplace_back(first);
            for (std::string_view second : f.Second)
                if (!second.empty())
                    words.push_back(std::string(first) + " " + std::string(second));
        }
    }
    return words;
}

std::string VerbReference() {
    std::string out(kIntroduction);
    out += "\n| slot | verb | also typed as | takes | what it does by itself | reads |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const VerbMeaning& m : VerbMeanings()) {
        const int slot = BuiltInVerbSlot(m.Verb);
        std::string name = "`" + std::string(m.Verb) + "`";
        std::string slots = std::to_string(slot);
        // One row stands for all the fifty free verbs, so VerbMeanings needs a single entry for
        // them. The slot column runs from DUMMY_VERB1's slot to kVerbCount - 1, which holds only
        // while these verbs fill the end of the vocabulary without a gap.
        if (m.Verb == "DUMMY_VERB1") {
            name = "`DUMMY_VERB1` ... `DUMMY_VERB50`";
            slots = std::to_string(slot) + " to " + std::to_string(kVerbCount - 1);
        }
        // The lookups take m.Verb and not name, which by now carries backquotes or the text of the
        // whole range.
        out += "| " + slots + " | " + name + " | " + Join(VerbAlsoTyped(m.Verb)) + " | " +
               Takes(m.Verb) + " | " + Cell(m.Does) + " | " + Cell(m.Reads) + " |\n";
    }
    // The slots are looked up, so the numbers follow a vocabulary that moves. The order of the
    // names, 1, 26, 2, is fixed text and has to be kept in step with the interleaving by hand.
    out +=
        "\nThe fifty `DUMMY_VERB` slots are the game's own verbs: a `synonym` line\n"
        "gives each its words, and only the game's command entries give it a\n"
        "meaning. Their slots interleave: DUMMY_VERB1 is slot " +
        std::to_string(BuiltInVerbSlot("DUMMY_VERB1")) + ", DUMMY_VERB26 " +
        std::to_string(BuiltInVerbSlot("DUMMY_VERB26")) + ", DUMMY_VERB2 " +
        std::to_string(BuiltInVerbSlot("DUMMY_VERB2")) + ",\nand so on up to DUMMY_VERB50, " +
        std::to_string(BuiltInVerbSlot("DUMMY_VERB50")) + ".\n";
    return out;
}

}  // namespace yarne::build
