#include "builder/entry_facts.h"

#include <algorithm>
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

bool In(const int* first, const int* last, int code) {
    return std::find(first, last, code) != last;
}

struct Token {
    int Code = 0;
    int P1 = 0;
    int P2 = 0;
    bool Negated = false;
};

// The tokens of an entry, up to the zero words that pad it.
std::vector<Token> TokensOf(const CommandEntry& e) {
    std::size_t end = e.Tokens.size();
    while (end > 0 && e.Tokens[end - 1] == 0) --end;
    std::vector<Token> out;
    bool negated = false;
    for (std::size_t i = 0; i < end;) {
        const int code = e.Tokens[i++];
        if (code < 0 || code > kLastTokenCode) break;
        if (code == kTokenNot) {
            negated = true;
            continue;
        }
        Token t{code, 0, 0, negated};
        negated = false;
        const int params = Tokens()[static_cast<std::size_t>(code)].Params;
        if (params > 0) t.P1 = i < e.Tokens.size() ? e.Tokens[i] : 0;
        if (params > 1) t.P2 = i + 1 < e.Tokens.size() ? e.Tokens[i + 1] : 0;
        i += static_cast<std::size_t>(std::max(params, 0));
        out.push_back(t);
    }
    return out;
}

bool IsRoomCondition(const Token& t) {
    return !t.Negated && (t.Code == kIfRoomEq || t.Code == kIfRoomGt || t.Code == kIfRoomLt);
}

std::set<int> RoomsMeeting(const GameData& game, const Token& t) {
    std::set<int> rooms;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        const bool meets = t.Code == kIfRoomEq   ? r == t.P1
                           : t.Code == kIfRoomGt ? r > t.P1
                                                 : r < t.P1;
        if (meets && IsGameRoom(game, r)) rooms.insert(r);
    }
    return rooms;
}

// The conditions are groups joined by Or; a group made of room conditions
// alone tells the rooms the entry may run in.
std::optional<std::set<int>> RoomsOf(const GameData& game, const std::vector<Token>& tokens) {
    std::optional<std::set<int>> rooms;
    for (std::size_t i = 0; i < tokens.size() && tokens[i].Code < kFirstActionCode;) {
        std::set<int> group;
        bool allRooms = true;
        for (;;) {
            if (tokens[i].Code == kTokenOr) {
                ++i;
                if (i >= tokens.size()) break;
                continue;
            }
            if (IsRoomCondition(tokens[i])) {
                const auto meeting = RoomsMeeting(game, tokens[i]);
                group.insert(meeting.begin(), meeting.end());
            } else {
                allRooms = false;
            }
            ++i;
            if (i >= tokens.size() || tokens[i].Code != kTokenOr) break;
        }
        if (!allRooms) continue;
        if (!rooms) {
            rooms = group;
        } else {
            std::set<int> both;
            std::set_intersection(rooms->begin(), rooms->end(), group.begin(), group.end(),
                                  std::inserter(both, both.begin()));
            rooms = both;
        }
    }
    return rooms;
}

void NoteAction(EntryFacts& f, const Token& t) {
    if (t.Code == kSetExit) f.Exits.push_back({t.P1, t.P2});
    if (t.Code == kMovePlayer) f.Moves.push_back(t.P1);
    if (t.Code == kMovePlayerRandom)
        for (int r = t.P1; r <= t.P2 && r <= kMaxRoom; ++r) f.Moves.push_back(r);
    if (t.Code == kShowMessage) f.Messages.insert(t.P1);
    if (t.Code == kMessageFromRange)
        for (int m = std::max(t.P1, 1); m <= t.P2 && m <= 250; ++m) f.Messages.insert(m);
    if (t.Code == kAddScore) f.Points += t.P1;
    if (In(std::begin(kPlacesFirst), std::end(kPlacesFirst), t.Code)) f.Placed.insert(t.P1);
    if (In(std::begin(kPlacesBoth), std::end(kPlacesBoth), t.Code)) {
        f.Placed.insert(t.P1);
        f.Placed.insert(t.P2);
    }
    if (In(std::begin(kPlacesSubject), std::end(kPlacesSubject), t.Code)) f.PlacesSubject = true;
}

}  // namespace

bool IsGameRoom(const GameData& game, int room) {
    const int i = room - kFirstRoom;
    return i >= 0 && i < static_cast<int>(game.Rooms.size()) && !(game.Rooms[i].Name == "none");
}

std::vector<EntryFacts> ReadEntryFacts(const GameData& game) {
    std::vector<EntryFacts> out;
    for (const CommandEntry& e : game.Entries) {
        const std::vector<Token> tokens = TokensOf(e);
        EntryFacts f;
        f.Rooms = RoomsOf(game, tokens);
        for (const Token& t : tokens)
            if (t.Code >= kFirstActionCode) NoteAction(f, t);
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace yarne::build
