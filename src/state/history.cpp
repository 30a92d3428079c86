/*
 * Finds what a line changed by comparing the marked records with h.Now, the history's own copy of
 * the game, and moves the resulting steps between Back and Ahead. StartHistory fills that copy;
 * RecordStep then stores the differences as a step, while AbsorbChanges brings the copy up to date
 * and stores none. UndoStep and RedoStep absorb first, then write one side of a step into both the
 * world and the copy, so that the two agree at the next comparison.
 */
#include "state/history.h"

#include <bit>
#include <cstring>

namespace yarne {
namespace {

template <typename T>
bool SameBytes(const T& a, const T& b) {
    // Sound only while T has no padding bytes, which play_state.cpp asserts for the three kinds of
    // changing fields.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The record `n`'s fields as the world has them, against what the history
// holds: when they differ, the change goes into `step` (when there is one)
// and the history takes the new fields.
template <typename Fields, typename Record, typename Take>
void Compare(std::vector<RecordChange<Fields>>* step, int n, const Record& r, Fields& held,
             Take take) {
    Fields now;
    take(r, now);
    if (SameBytes(now, held)) return;
    if (step) step->push_back({static_cast<std::int16_t>(n), held, now});
    held = now;
}

// A number that names no record falls through all three tests and is passed over, so callers may
// hand in gaps.
void CompareRecord(UndoHistory& h, const World& w, int n, StepChanges* step) {
    if (const RoomRecord* r = RoomAt(w, n))
        Compare(step ? &step->Rooms : nullptr, n, *r, h.Now.Rooms[n], TakeRoomChanges);
    else if (const NounRecord* r = NounAt(w, n))
        Compare(step ? &step->Nouns : nullptr, n, *r, h.Now.Nouns[n - kFirstNoun], TakeNounChanges);
    else if (const CreatureRecord* r = CreatureAt(w, n))
        Compare(step ? &step->Creatures : nullptr, n, *r, h.Now.Creatures[n - kFirstCreature],
                TakeCreatureChanges);
}

// Every touched record compared, the marks cleared.
void CompareTouched(UndoHistory& h, World& w, StepChanges* step) {
    TouchedRecords& t = w.Touched;
    if (t.All) {
        for (int n = kFirstRoom; n <= kMaxCreature; ++n) CompareRecord(h, w, n, step);
    } else {
        for (std::size_t word = 0; word < t.Bits.size(); ++word) {
            // The AND clears the lowest set bit, so each pass takes one record: bits 1 and 3 of
            // word 1 give n = 65, then 67.
            for (std::uint64_t bits = t.Bits[word]; bits != 0; bits &= bits - 1) {
                const int n = static_cast<int>(word * 64) + std::countr_zero(bits);
                CompareRecord(h, w, n, step);
            }
        }
    }
    t = {};
}

// One side of a step put into the world and into what the history holds.
template <bool After>
void PutSide(UndoHistory& h, Play& play, const StepChanges& step) {
    World& w = play.World;
    w.State = After ? step.After : step.Before;
    h.Now.State = w.State;
    h.Script = After ? step.ScriptAfter : step.ScriptBefore;
    play.Script = h.Script;
    h.Parser = After ? step.ParserAfter : step.ParserBefore;
    PutParserMemory(h.Parser, play.Parsed);
    // Only the records listed in the step are written; others keep what they hold now.
    for (const auto& c : step.Rooms) {
        h.Now.Rooms[c.Number] = After ? c.After : c.Before;
        PutRoomChanges(h.Now.Rooms[c.Number], w.Rooms[c.Number]);
    }
    for (const auto& c : step.Nouns) {
        NounChanges& held = h.Now.Nouns[c.Number - kFirstNoun];
        held = After ? c.After : c.Before;
        PutNounChanges(held, w.Nouns[c.Number - kFirstNoun]);
    }
    for (const auto& c : step.Creatures) {
        CreatureChanges& held = h.Now.Creatures[c.Number - kFirstCreature];
        held = After ? c.After : c.Before;
        PutCreatureChanges(held, w.Creatures[c.Number - kFirstCreature]);
    }
}

}  // namespace

void StartHistory(UndoHistory& h, Play& p) {
    h.Started = true;
    h.Now = TakePlayState(p.World);
    h.Script = p.Script;
    h.Parser = TakeParserMemory(p.Parsed);
    h.Back.clear();
    h.Ahead.clear();
    p.World.Touched = {};
}

bool RecordStep(UndoHistory& h, Play& p, const Line& typed) {
    if (!h.Started) return false;
    World& w = p.World;
    StepChanges step;
    CompareTouched(h, w, &step);
    step.ScriptBefore = h.Script;
    step.ScriptAfter = p.Script;
    step.ParserBefore = h.Parser;
    step.ParserAfter = TakeParserMemory(p.Parsed);
    // Taken even when the line turns out to be no step, so the next step's ParserBefore is what
    // the latest line left.
    h.Parser = step.ParserAfter;
    // Worked out before h.Now.State takes the new state below; after that the two would always be
    // equal.
    const bool stateChanged = !(h.Now.State == w.State) || !(step.ScriptBefore == step.ScriptAfter);
    step.Before = h.Now.State;
    step.After = w.State;
    h.Now.State = w.State;
    h.Script = step.ScriptAfter;
    // Leaving here keeps Ahead, so a line that changed nothing does not end the chance to redo.
    if (!stateChanged && step.Rooms.empty() && step.Nouns.empty() && step.Creatures.empty())
        return false;
    step.Typed = typed;
    if (h.Back.size() >= static_cast<std::size_t>(kUndoDepth)) h.Back.pop_front();
    h.Back.push_back(std::move(step));
    h.Ahead.clear();
    return true;
}

void AbsorbChanges(UndoHistory& h, Play& p) {
    if (!h.Started) return;
    CompareTouched(h, p.World, nullptr);
    h.Now.State = p.World.State;
    h.Script = p.Script;
    h.Parser = TakeParserMemory(p.Parsed);
}

const StepChanges* UndoStep(UndoHistory& h, Play& p) {
    if (h.Back.empty()) return nullptr;
    // Without this, changes made since the last step would still differ from h.Now and be counted
    // into the next typed line's step.
    AbsorbChanges(h, p);
    h.Ahead.push_back(std::move(h.Back.back()));
    h.Back.pop_back();
    PutSide<false>(h, p, h.Ahead.back());
    // Points into Ahead, so it holds only until that vector next changes.
    return &h.Ahead.back();
}

const StepChanges* RedoStep(UndoHistory& h, Play& p) {
    if (h.Ahead.empty()) return nullptr;
    AbsorbChanges(h, p);
    // Needs no depth check: steps reach Ahead only from Back, so this refills room that an undo
    // made.
    h.Back.push_back(std::move(h.Ahead.back()));
    h.Ahead.pop_back();
    PutSide<true>(h, p, h.Back.back());
    return &h.Back.back();
}

}  // namespace yarne
