#include "game/history.h"

namespace yarne {
namespace {

constexpr int kRingSize = kUndoDepth + 1;

int Next(int i) {
    return (i + 1) % kRingSize;
}
int Previous(int i) {
    return (i + kRingSize - 1) % kRingSize;
}

}  // namespace

void StartHistory(UndoHistory& h, const World& w) {
    // Every entry is made once, zeroed, so that states compare byte by byte.
    // The last one is a scratch entry for a line typed while steps can be
    // redone: they stay until the line proves to be a step.
    if (h.Ring.empty()) h.Ring.resize(kRingSize + 1);
    h.Current = 0;
    h.Back = 0;
    h.Forward = 0;
    TakePlayState(w, h.Ring[0].State);
    h.Ring[0].Typed.clear();
}

bool HistoryStarted(const UndoHistory& h) {
    return !h.Ring.empty();
}

bool RecordStep(UndoHistory& h, const World& w, const Line& typed) {
    if (h.Ring.empty()) return false;
    HistoryEntry& next = h.Ring[Next(h.Current)];
    HistoryEntry& probe = h.Forward > 0 ? h.Ring[kRingSize] : next;
    TakePlayState(w, probe.State);
    if (SameGame(probe.State, h.Ring[h.Current].State)) {
        // No step, but the file counts may have moved: they stay current.
        h.Ring[h.Current].State.State.SaveCount = w.State.SaveCount;
        h.Ring[h.Current].State.State.RestoreCount = w.State.RestoreCount;
        return false;
    }
    if (&probe != &next) next.State = probe.State;
    next.Typed = typed;
    h.Current = Next(h.Current);
    if (h.Back < kUndoDepth) ++h.Back;
    h.Forward = 0;
    return true;
}

void RetakeCurrent(UndoHistory& h, const World& w) {
    if (!h.Ring.empty()) TakePlayState(w, h.Ring[h.Current].State);
}

HistoryMove StepBack(UndoHistory& h) {
    if (h.Ring.empty() || h.Back == 0) return {};
    const HistoryEntry* left = &h.Ring[h.Current];
    h.Current = Previous(h.Current);
    --h.Back;
    ++h.Forward;
    return {left, &h.Ring[h.Current]};
}

HistoryMove StepForward(UndoHistory& h) {
    if (h.Ring.empty() || h.Forward == 0) return {};
    const HistoryEntry* left = &h.Ring[h.Current];
    h.Current = Next(h.Current);
    --h.Forward;
    ++h.Back;
    return {left, &h.Ring[h.Current]};
}

const PlayState& CurrentState(const UndoHistory& h) {
    return h.Ring[h.Current].State;
}

}  // namespace yarne
