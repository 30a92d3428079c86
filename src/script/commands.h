// The author's command entries and the script state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/fixed_string.h"
#include "world/records.h"
#include "world/world.h"

namespace yarne {

// What a scan asks of every entry it passes, worked out once per entry.
struct EntryKey {
    bool Target = false;  // a redirection target: never matched
    bool AnyVerb = false, AnyNoun = false, AnyObject = false;
};

struct CommandTable {
    // Entries 1..CommandEntryCount are Entries[1..]; Entries[0] is unused.
    std::vector<CommandEntry> Entries = std::vector<CommandEntry>(1);
    // Keys[i] belongs to Entries[i]. The interpreter fills them when their
    // number differs from the entries'; whoever replaces entries clears them.
    std::vector<EntryKey> Keys;
    std::array<std::int16_t, kVerbSlots> VerbFirstEntry{};
    std::array<std::int16_t, kVerbSlots> VerbLastEntry{};
};

struct ScriptState {
    std::array<Line, 10> QuestionTexts{"NONE", "NONE", "NONE", "NONE", "NONE",
                                       "NONE", "NONE", "NONE", "NONE", "NONE"};
    std::array<Line, 10> AnswerTexts{"NONE", "NONE", "NONE", "NONE", "NONE",
                                     "NONE", "NONE", "NONE", "NONE", "NONE"};
    std::int16_t TypedNumber = 0;
    bool AnswerCorrect = false;
    bool ArrivedUndescribed = false;
    std::int16_t SavedAddressee = 0;
};

}  // namespace yarne
