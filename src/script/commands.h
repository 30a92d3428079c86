// The author's command entries and the script state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/fixed_string.h"
#include "world/records.h"
#include "world/world.h"

namespace yarne {

struct CommandTable {
    // Entries 1..CommandEntryCount are Entries[1..]; Entries[0] is unused.
    std::vector<CommandEntry> Entries = std::vector<CommandEntry>(1);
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
