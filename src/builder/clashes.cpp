/*
 * Finds conditions of one command entry that cannot hold together, or one that cannot hold by
 * itself. ClashIn takes the whole list and tries three tests in turn: the rooms the conditions
 * allow, pairs that contradict each other, and number bounds that leave no value. The first clash
 * found is returned with the tokens behind it. Conditions are told apart by codes looked up from
 * their names.
 */
#include "builder/clashes.h"

#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "script/token_handlers.h"
#include "state/tokens.h"
#include "world/world.h"

namespace yarne::build {
namespace {

// An unknown name gives -1 instead of failing, so a misspelt name in the tables below raises no
// error.
int CodeOf(std::string_view name) {
    return TokenCodeOf(name).value_or(-1);
}

// Narrows the set of allowed rooms one condition at a time; conditions that say nothing about
// rooms are skipped. Rooms {3, 4} and then {4, 5} leave {4}, and a further {6} leaves nothing,
// which is a clash.
std::optional<Clash> RoomClash(const GameData& game, const std::vector<EntryToken>& all) {
    std::optional<std::set<int>> rooms;
    std::optional<EntryToken> first;
    for (const EntryToken& t : all) {
        const auto meeting = RoomsMeetingAll(game, {t});
        if (!meeting) continue;
        // A condition that no room meets is a clash by itself. Leaving here also keeps `first`
        // valid below: the first set is met with itself and so cannot come out empty before
        // `first` is set.
        if (meeting->empty()) return Clash{t, t, true};
        std::set<int> both;
        for (int r : rooms.value_or(*meeting))
            if (meeting->count(r)) both.insert(r);
        if (both.empty()) return Clash{*first, t};
        rooms = both;
        if (!first) first = t;
    }
    return std::nullopt;
}

// Where a condition says a thing (or the command's noun, -1) is.
std::optional<std::pair<int, int>> PlaceSaid(const EntryToken& t) {
    static const std::map<int, int> kThingAt = {{CodeOf("IfThingCarried"), kCarried},
                                                {CodeOf("IfThingWorn"), kWorn},
                                                {CodeOf("IfThingNowhere"), kNowhere}};
    static const std::map<int, int> kSubjectAt = {{CodeOf("IfSubjectCarried"), kCarried},
                                                  {CodeOf("IfSubjectWorn"), kWorn},
                                                  {CodeOf("IfSubjectNowhere"), kNowhere}};
    // "Not carried" leaves many places open, so a negated condition names none.
    if (t.Negated) return std::nullopt;
    if (auto it = kThingAt.find(t.Code); it != kThingAt.end()) return std::pair{t.P1, it->second};
    if (auto it = kSubjectAt.find(t.Code); it != kSubjectAt.end()) return std::pair{-1, it->second};
    if (t.Code == CodeOf("IfThingAt")) return std::pair{t.P1, t.P2};
    if (t.Code == CodeOf("IfSubjectAt")) return std::pair{-1, t.P1};
    return std::nullopt;
}
// Both must speak of the same thing: IfThingCarried lamp clashes with IfThingWorn lamp, but not
// with IfThingWorn hat. The command's noun, -1, is compared only with itself.
bool DifferentPlaces(const EntryToken& a, const EntryToken& b) {
    const auto pa = PlaceSaid(a);
    const auto pb = PlaceSaid(b);
    return pa && pb && pa->first == pb->first && pa->second != pb->second;
}

bool Contradict(const EntryToken& a, const EntryToken& b) {
    static const std::vector<std::pair<int, int>> kOpposites = [] {
        const char* pairs[][2] = {
            {"IfThingOn", "IfThingOff"},
            {"IfThingOpen", "IfThingClosed"},
            {"IfThingLocked", "IfThingUnlocked"},
            {"IfFlagOn", "IfFlagOff"},
            {"IfCarryingSome", "IfCarryingNone"},
            {"IfWearingSome", "IfWearingNone"},
            {"IfThingNowhere", "IfThingSomewhere"},
            {"IfThingNowhere", "IfThingPresent"},
            {"IfThingNowhere", "IfThingInRoom"},
            {"IfSubjectNowhere", "IfSubjectSomewhere"},
            {"IfSubjectNowhere", "IfSubjectPresent"},
            {"IfSubjectNowhere", "IfSubjectInRoom"},
            {"IfSubjectOn", "IfSubjectOff"},
            {"IfSubjectOpen", "IfSubjectClosed"},
            {"IfSubjectLocked", "IfSubjectUnlocked"},
            {"IfAnswerRight", "IfAnswerWrong"},
        };
        std::vector<std::pair<int, int>> codes;
        for (const auto& p : pairs) codes.emplace_back(CodeOf(p[0]), CodeOf(p[1]));
        return codes;
    }();
    // Both parameters must agree before two conditions are taken as opposites: IfFlagOn 3 clashes
    // with IfFlagOff 3 but not with IfFlagOff 4.
    const bool sameParameters = a.P1 == b.P1 && a.P2 == b.P2;
    // A condition that asks the player or draws a number is drawn anew each
    // time: it and its negation may both hold.
    if (a.Code == b.Code && sameParameters && a.Negated != b.Negated)
        return a.Code < 0 || a.Code >= kConditionCount || ConditionTable()[a.Code].ReadsOnly;
    // Has to come before the parameter test, since two places for one thing are often written with
    // different parameters, as in IfThingAt lamp 5 and IfThingAt lamp 6.
    if (DifferentPlaces(a, b)) return true;
    if (a.Negated != b.Negated || !sameParameters) return false;
    for (const auto& [x, y] : kOpposites)
        if ((a.Code == x && b.Code == y) || (a.Code == y && b.Code == x)) return true;
    return false;
}

// Bounds given by the Eq, Gt and Lt conditions on one number (the
// load, a variable, a counter...) that no value meets.
std::optional<Clash> BoundsClash(const std::vector<EntryToken>& all) {
    struct Family {
        const char* Eq;
        const char* Gt;
        const char* Lt;
        bool Keyed;  // p1 names the variable or counter, p2 is the bound
    };
    static const Family kFamilies[] = {
        {"IfLoadEq", "IfLoadGt", "IfLoadLt", false},
        {"IfSubjectPointsEq", "IfSubjectPointsGt", "IfSubjectPointsLt", false},
        {"IfSubjectWeightEq", "IfSubjectWeightGt", "IfSubjectWeightLt", false},
        {"IfScoreEq", "IfScoreGt", "IfScoreLt", false},
        {"IfNumberEq", "IfNumberGt", "IfNumberLt", false},
        {"IfTurnsEq", "IfTurnsGt", "IfTurnsLt", false},
        {"IfCounterEq", "IfCounterGt", "IfCounterLt", true},
        {"IfVarEq", "IfVarGt", "IfVarLt", true},
    };
    // Starts from the whole signed 16-bit range, with no token behind either end. The values are
    // long, so adding or taking 1 at the edge does not wrap.
    struct Bounds {
        long Low = -32768, High = 32767;
        std::optional<EntryToken> LowFrom, HighFrom;
    };
    for (const Family& f : kFamilies) {
        std::map<int, Bounds> bounds;
        for (const EntryToken& t : all) {
            const bool eq = t.Code == CodeOf(f.Eq), gt = t.Code == CodeOf(f.Gt),
                       lt = t.Code == CodeOf(f.Lt);
            if (!eq && !gt && !lt) continue;
            // "Not equal" takes out a single value and moves neither end, so it is left out.
            if (eq && t.Negated) continue;
            // Each variable or counter has its own bounds; the other families use the one key 0.
            Bounds& b = bounds[f.Keyed ? t.P1 : 0];
            const long v = f.Keyed ? t.P2 : t.P1;
            // Eq: v..v; Gt: v+1.. (Not: ..v); Lt: ..v-1 (Not: v..)
            const bool raisesLow = eq || (gt && !t.Negated) || (lt && t.Negated);
            const bool lowersHigh = eq || (lt && !t.Negated) || (gt && t.Negated);
            const long low = gt ? v + 1 : v;
            const long high = lt ? v - 1 : v;
            // Only a tighter bound replaces the old one, so LowFrom and HighFrom name the
            // conditions that really set the limits.
            if (raisesLow && low > b.Low) {
                b.Low = low;
                b.LowFrom = t;
            }
            if (lowersHigh && high < b.High) {
                b.High = high;
                b.HighFrom = t;
            }
            // For one variable, Gt 5 and Lt 6 give low 6 and high 5, so nothing fits. If one end
            // still has no token, the condition has run past the range by itself, as IfScoreGt
            // 32767 does.
            if (b.Low > b.High) {
                if (!b.LowFrom || !b.HighFrom) return Clash{t, t, true};
                return Clash{*b.LowFrom, *b.HighFrom, b.LowFrom->Word == b.HighFrom->Word};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Each pair is tried once, which is enough because Contradict gives the same answer both ways
// round. An empty list has no clash.
std::optional<Clash> ClashIn(const GameData& game, const std::vector<EntryToken>& all) {
    if (auto c = RoomClash(game, all)) return c;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (Contradict(all[i], all[j])) return Clash{all[i], all[j]};
    return BoundsClash(all);
}

}  // namespace yarne::build
