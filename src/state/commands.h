// The author's command entries and the script state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/fixed_string.h"
#include "world/records.h"
#include "world/world.h"

namespace yarne {

struct TokenCall;
// The handler of a condition token (the script's token tables hold them).
using ConditionHandler = bool (*)(TokenCall&);

// What a scan asks of every entry it passes, worked out once per entry.
struct EntryKey {
    bool Target = false;  // a redirection target: never matched
    bool AnyVerb = false, AnyNoun = false, AnyObject = false;
    bool MatchesAll = false;  // no target, and ANY for all three words
    // When the entry opens with a condition that only reads the game and no
    // OR follows it, that condition decides whether the entry does anything
    // at all: FirstTest is its handler (nullptr otherwise), with its
    // parameters and its NOT.
    ConditionHandler FirstTest = nullptr;
    bool FirstNegated = false;
    std::int16_t FirstP1 = 0, FirstP2 = 0;
};

// The author's command entries, and the questions and answers of their
// PoseQuestion.
struct CommandTable {
    // Entries 1..CommandEntryCount are Entries[1..]; Entries[0] is unused.
    std::vector<CommandEntry> Entries = std::vector<CommandEntry>(1);
    // Keys[i] belongs to Entries[i]: both are only ever set together, by
    // ReplaceCommandEntries (script/interpreter.h).
    std::vector<EntryKey> Keys = std::vector<EntryKey>(1);
    std::array<std::int16_t, kVerbSlots> VerbFirstEntry{};
    std::array<std::int16_t, kVerbSlots> VerbLastEntry{};
    std::array<Line, 10> QuestionTexts{"NONE", "NONE", "NONE", "NONE", "NONE",
                                       "NONE", "NONE", "NONE", "NONE", "NONE"};
    std::array<Line, 10> AnswerTexts{"NONE", "NONE", "NONE", "NONE", "NONE",
                                     "NONE", "NONE", "NONE", "NONE", "NONE"};
};

// The author's flag 0 turns the trace of the command scripts on.
inline constexpr int kTraceFlag = 0;

// What the command scripts keep from one turn to the next besides the world:
// the number typed and the answer given to their questions, and whether the
// player arrived in a room not yet seen. Undo and the autosave take them as
// one value.
struct ScriptMarks {
    std::int16_t TypedNumber = 0;
    bool AnswerCorrect = false;
    bool ArrivedUndescribed = false;
    bool operator==(const ScriptMarks&) const = default;
};

// The player arrived in a room: the scripts' mark of a room not seen before.
inline void MarkArrival(ScriptMarks& m, bool roomSeenBefore) {
    m.ArrivedUndescribed = !roomSeenBefore;
}

}  // namespace yarne
