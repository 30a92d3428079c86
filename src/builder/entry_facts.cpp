#include "builder/entry_facts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "state/tokens.h"

namespace yarne::build {
namespace {

// The codes of the tokens the facts are read from, by their names in the
// token table.
int CodeOf(std::string_view name) {
    return TokenCodeOf(name).value_or(-1);
}
const int kIfRoomEq = CodeOf("IfRoomEq");
const int kIfRoomGt = CodeOf("IfRoomGt");
const int kIfRoomLt = CodeOf("IfRoomLt");
const int kMovePlayer = CodeOf("MovePlayer");
const int kMovePlayerRandom = CodeOf("MovePlayerRandom");
const int kMessageFromRange = CodeOf("MessageFromRange");
const int kAddScore = CodeOf("AddScore");
const int kShowMessage = CodeOf("ShowMessage");
const int kSetExit = CodeOf("SetExit");

// The things an action puts in play: the tokens that take a thing to the
// player, the room or a place (the first parameter, or both where both are
// things), and those that act on the command's noun.
const int kPlacesFirst[] = {CodeOf("CarryThing"), CodeOf("WearThing"),  CodeOf("DropThing"),
                            CodeOf("LeaveThing"), CodeOf("BringThing"), CodeOf("SendThing"),
                            CodeOf("JoinThing")};
const int kPlacesBoth[] = {CodeOf("SwapThings")};
const int kPlacesSubject[] = {CodeOf("CarrySubject"), CodeOf("WearSubject"),  CodeOf("DropSubject"),
                              CodeOf("LeaveSubject"), CodeOf("BringSubject"), CodeOf("SendSubject"),
                              CodeOf("JoinSubject")};
// The actions that unlock or open a noun, or the command's noun.
const int kOpensThing[] = {CodeOf("UnlockThing"), CodeOf("OpenThing")};
const int kOpensSubject[] = {CodeOf("UnlockSubject"), CodeOf("OpenSubject")};
// The actions after which no later entry of the scan is tried.
const int kStopsTheScan[] = {CodeOf("CommandDone"), CodeOf("ScanStop"), CodeOf("PlayerDies"),
                             kTokenRedirect};

template <std::size_t N>
bool In(const int (&codes)[N], int code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The tokens of an entry, up to the zero words that pad it.
std::vector<EntryToken> TokensOf(const CommandEntry& e) {
    std::size_t end = e.Tokens.size();
    while (end > 0 && e.Tokens[end - 1] == 0) --end;
    std::vector<EntryToken> out;
    bool negated = false;
    for (std::size_t i = 0; i < end;) {
        const int word = static_cast<int>(i);
        const int code = e.Tokens[i++];
        if (code < 0 || code > kLastTokenCode) break;
        if (code == kTokenNot) {
            negated = true;
            continue;
        }
        EntryToken t{code, 0, 0, negated, word};
        negated = false;
        const int params = Tokens()[static_cast<std::size_t>(code)].Params;
        if (params > 0) t.P1 = i < e.Tokens.size() ? e.Tokens[i] : 0;
        if (params > 1) t.P2 = i + 1 < e.Tokens.size() ? e.Tokens[i + 1] : 0;
        i += static_cast<std::size_t>(std::max(params, 0));
        out.push_back(t);
    }
    return out;
}

bool IsRoomCondition(const EntryToken& t) {
    return t.Code == kIfRoomEq || t.Code == kIfRoomGt || t.Code == kIfRoomLt;
}

std::set<int> RoomsMeeting(const GameData& game, const EntryToken& t) {
    std::set<int> rooms;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        const bool meets = t.Code == kIfRoomEq   ? r == t.P1
                           : t.Code == kIfRoomGt ? r > t.P1
                                                 : r < t.P1;
        if (meets != t.Negated && IsGameRoom(game, r)) rooms.insert(r);
    }
    return rooms;
}

// Splits the conditions before the first action as the interpreter joins
// them: A B Or C D holds when A and (B or (C and D)) hold.
EntryConditions ConditionsOf(const std::vector<EntryToken>& tokens) {
    EntryConditions c;
    std::vector<EntryToken>* run = &c.MustHold;
    for (std::size_t i = 0; i < tokens.size() && tokens[i].Code < kFirstActionCode; ++i) {
        if (tokens[i].Code != kTokenOr) {
            run->push_back(tokens[i]);
            continue;
        }
        if (c.Alternatives.empty()) {
            if (c.MustHold.empty()) continue;
            c.Alternatives.push_back({c.MustHold.back()});
            c.MustHold.pop_back();
        }
        c.Alternatives.emplace_back();
        run = &c.Alternatives.back();
    }
    return c;
}

// Rooms in both; nothing stands for every room.
std::optional<std::set<int>> Both(const std::optional<std::set<int>>& a,
                                  const std::optional<std::set<int>>& b) {
    if (!a) return b;
    if (!b) return a;
    std::set<int> both;
    std::set_intersection(a->begin(), a->end(), b->begin(), b->end(),
                          std::inserter(both, both.begin()));
    return both;
}

std::optional<std::set<int>> RoomsOf(const GameData& game, const EntryConditions& c) {
    std::optional<std::set<int>> rooms = RoomsMeetingAll(game, c.MustHold);
    if (c.Alternatives.empty()) return rooms;
    std::set<int> any;
    for (const auto& alternative : c.Alternatives) {
        const auto meeting = RoomsMeetingAll(game, alternative);
        if (!meeting) return rooms;  // one alternative holds in every room
        any.insert(meeting->begin(), meeting->end());
    }
    return Both(rooms, any);
}

int AlwaysStopsWith(const std::vector<EntryToken>& tokens) {
    for (const EntryToken& t : tokens) {
        if (t.Code < kFirstActionCode || t.Negated) return 0;
        if (In(kStopsTheScan, t.Code)) return t.Code;
    }
    return 0;
}

void NoteAction(EntryFacts& f, const EntryToken& t) {
    if (t.Code == kSetExit) f.Exits.push_back({t.P1, t.P2});
    if (t.Code == kMovePlayer) f.Moves.push_back(t.P1);
    if (t.Code == kMovePlayerRandom)
        for (int r = t.P1; r <= t.P2 && r <= kMaxRoom; ++r) f.Moves.push_back(r);
    if (t.Code == kShowMessage) f.Messages.insert(t.P1);
    if (t.Code == kMessageFromRange)
        for (int m = std::max(t.P1, 1); m <= t.P2 && m <= 250; ++m) f.Messages.insert(m);
    if (t.Code == kAddScore) f.Points += t.P1;
    if (In(kPlacesFirst, t.Code)) f.Placed.insert(t.P1);
    if (In(kPlacesBoth, t.Code)) {
        f.Placed.insert(t.P1);
        f.Placed.insert(t.P2);
    }
    if (In(kPlacesSubject, t.Code)) f.PlacesSubject = true;
    if (In(kOpensThing, t.Code)) f.Opened.insert(t.P1);
    if (In(kOpensSubject, t.Code)) f.OpensSubject = true;
}

}  // namespace

bool IsGameRoom(const GameData& game, int room) {
    const int i = room - kFirstRoom;
    return i >= 0 && i < static_cast<int>(game.Rooms.size()) && !(game.Rooms[i].Name == "none");
}

std::optional<std::set<int>> RoomsMeetingAll(const GameData& game,
                                             const std::vector<EntryToken>& conditions) {
    std::optional<std::set<int>> rooms;
    for (const EntryToken& t : conditions)
        if (IsRoomCondition(t)) rooms = Both(rooms, RoomsMeeting(game, t));
    return rooms;
}

std::vector<EntryFacts> ReadEntryFacts(const GameData& game) {
    std::vector<EntryFacts> out;
    for (const CommandEntry& e : game.Entries) {
        EntryFacts f;
        f.Tokens = TokensOf(e);
        f.Conditions = ConditionsOf(f.Tokens);
        f.Rooms = RoomsOf(game, f.Conditions);
        f.AlwaysStopsWith = AlwaysStopsWith(f.Tokens);
        for (const EntryToken& t : f.Tokens)
            if (t.Code >= kFirstActionCode) NoteAction(f, t);
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace yarne::build
