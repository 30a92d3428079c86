/*
 * Builds the table of built-in verb words once, on first use, and finds a word's slot by searching
 * that same table from slot 0 up.
 */
#include "parser/vocabulary.h"

#include <string>

namespace yarne {
namespace {

// The position here is the slot number (ANY is 0, NORTH is 1), so a word put in the middle would
// renumber all those after it.
constexpr std::array<const char*, 56> kNamedVerbs{
    "ANY",        "NORTH",
    "SOUTH",      "EAST",
    "WEST",       "SOUTHEAST",
    "SOUTHWEST",  "NORTHEAST",
    "NORTHWEST",  "UP",
    "DOWN",       "ENTER",
    "EXIT",       "SPECIAL",
    "THROW",      "OPEN",
    "CLOSE",      "LOCK",
    "UNLOCK",     "LOOK",
    "EXAMINE",    "CHANGE_LOCATIONS",
    "READ",       "EAT",
    "DRINK",      "SCORE",
    "ATTACK",     "WAIT",
    "YELL",       "PUT",
    "QUIT",       "TELL",
    "INVENTORY",  "GET",
    "ASK",        "TURN",
    "PUSH",       "PULL",
    "PLAY",       "LIST",
    "SHOW",       "DROP",
    "LIST_EXITS", "BRIEF",
    "VERBOSE",    "SAVE",
    "RESTORE",    "LIGHT",
    "EXTINGUISH", "FIRE",
    "HELP",       "WEAR",
    "REMOVE",     "SCRIPT",
    "UNSCRIPT",   "MAGIC_WORD",
};

std::array<Word, kVerbCount> MakeBuiltInVerbNames() {
    std::array<Word, kVerbCount> names;
    for (std::size_t i = 0; i < kNamedVerbs.size(); ++i) names[i] = kNamedVerbs[i];
    // The fifty author's verbs interleave: 56 DUMMY_VERB1, 57 DUMMY_VERB26,
    // 58 DUMMY_VERB2, ... 105 DUMMY_VERB50.
    for (int k = 0; k < 25; ++k) {
        // The last pass, k = 24, fills slots 104 and 105 with DUMMY_VERB25 and DUMMY_VERB50, which
        // is exactly the end of the table.
        names[56 + 2 * k] = "DUMMY_VERB" + std::to_string(k + 1);
        names[57 + 2 * k] = "DUMMY_VERB" + std::to_string(k + 26);
    }
    return names;
}

}  // namespace

const std::array<Word, kVerbCount>& BuiltInVerbNames() {
    // A static local, so the reference handed out stays valid after the call.
    static const std::array<Word, kVerbCount> names = MakeBuiltInVerbNames();
    return names;
}

int BuiltInVerbSlot(std::string_view word) {
    const auto& names = BuiltInVerbNames();
    for (int i = 0; i < kVerbCount; ++i)
        if (names[i] == word) return i;
    return -1;
}

}  // namespace yarne
