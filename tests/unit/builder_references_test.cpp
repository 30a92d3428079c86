// The builder's checks of references: a room, noun, creature or message that
// the game does not have is a file:line mistake, by name or by number; what
// the game has, none (0) where a field allows it, and the fixed places pass.
// Also the token reference written from the token table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/source.h"
#include "builder/token_reference.h"
#include "state/tokens.h"

namespace yarne::build {
namespace {

// A hall (2), a cellar (5), a lamp (200), a box (201), a cat (300) and the
// messages 1 and 3; `body` follows.
std::string Game(const std::string& body) {
    // The numbers leave gaps for the tests to hit: there is no room 3 or 4 and no message 2. The
    // name seven is declared, but no message has its number, so it resolves and still refers to
    // nothing.
    return "room hall\nroom cellar 5\nnoun lamp\nnoun box\ncreature cat\n"
           "message one 1\n| One.\nmessage three 3\n| Three.\ndefine seven 7\n" +
           body;
}
// Ten lines come before it: five rooms and things, two messages of two lines each, and the define.
// A line added there must be counted here, or the expected positions are off.
constexpr int kBodyLine = 11;  // the first line of `body`

std::vector<std::string> Errors(const std::string& source) {
    std::vector<std::string> out;
    for (const auto& e : ParseSource(source, "g.src").Errors) out.push_back(e.ToString());
    return out;
}

// Turns a line counted from 0 within the body into the full error text: for 1 it writes 11 + 1, so
// the text starts with g.src:12.
std::string At(int bodyLine, const std::string& what) {
    return "g.src:" + std::to_string(kBodyLine + bodyLine) + ": " + what;
}

struct Dangling {
    const char* Name;
    const char* Body;
    int Line;  // within the body, from 0
    // Holds the message alone; At puts the file and line in front.
    const char* Error;
};

class MissingReference : public testing::TestWithParam<Dangling> {};

TEST_P(MissingReference, IsAMistakeAtItsLine) {
    const Dangling& c = GetParam();
    EXPECT_EQ(Errors(Game(c.Body)), std::vector<std::string>{At(c.Line, c.Error)});
}

// Some numbers lie just one past what the game has: 202 after lamp (200) and box (201), 301 after
// the cat (300). The lambda makes Name the end of the test's name, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Builder, MissingReference,
    testing::Values(
        Dangling{"ShowMessageByNumber", "command GET\n  ShowMessage 2 CommandDone\n", 1,
                 "ShowMessage: the game has no message 2"},
        Dangling{"ShowMessageByDefinedName", "command GET\n  ShowMessage seven\n", 1,
                 "ShowMessage: the game has no message seven (7)"},
        Dangling{"MessageFromRangeEnd", "command GET\n  MessageFromRange 1 9\n", 1,
                 "MessageFromRange: the game has no message 9"},
        Dangling{"MessageFromRangeMiddle", "command GET\n  MessageFromRange one three\n", 1,
                 "MessageFromRange: the game has no message 2, between 1 and 3"},
        Dangling{"MovePlayerToAGap", "command GET\n  MovePlayer 3\n", 1,
                 "MovePlayer: the game has no room 3"},
        Dangling{"MovePlayerRandomOverGaps", "command GET\n\n  MovePlayerRandom hall 4\n", 2,
                 "MovePlayerRandom: the game has no room 4"},
        Dangling{"IfRoomEqNoRoom", "command ANY\n  IfRoomEq 1 CommandDone\n", 1,
                 "IfRoomEq: the game has no room 1"},
        Dangling{"CarryThingNoNoun", "command GET\n  CarryThing 202\n", 1,
                 "CarryThing: the game has no noun or creature 202"},
        Dangling{"StartFollowingNoCreature", "command GET\n  StartFollowing 301\n", 1,
                 "StartFollowing: the game has no noun or creature 301"},
        Dangling{"SendThingNoPlace", "command GET\n  SendThing lamp 150\n", 1,
                 "SendThing: the game has no room, noun or creature 150"},
        Dangling{"SetExitNoRoom", "command GET\n  SetExit 1 6\n", 1,
                 "SetExit: the game has no room 6"},
        Dangling{"ExitToAGap", "room porch 6\n  North 4\n", 1, "North: the game has no room 4"},
        Dangling{"PassageNoRoom", "room porch 6\n  Passage 150\n", 1,
                 "Passage: the game has no room 150"},
        Dangling{"NounLocationNoRoom", "noun rope\n  Location 9\n", 1,
                 "Location: the game has no room or noun or creature 9"},
        Dangling{"KeyNoNoun", "noun chest\n  Key 250\n", 1, "Key: the game has no noun 250"},
        Dangling{"WeaponNoNoun", "creature dog\n  Weapon 299\n", 1,
                 "Weapon: the game has no noun 299"},
        Dangling{"LightNoNoun", "room porch 6\n  Light 2\n", 1, "Light: the game has no noun 2"},
        Dangling{"TreasureRoomNoRoom", "TreasureRoom 7\n", 0,
                 "TreasureRoom: the game has no room 7"}),
    [](const testing::TestParamInfo<Dangling>& info) { return std::string(info.param.Name); });

TEST(Builder, ReferencesToWhatTheGameHasPass) {
    // Some numbers here match nothing in the game and pass because they are not references:
    // IfRoomGt 150 only compares, Light 1 is a level and not a noun, and 300 and 999 are a flag
    // and a value. Raw takes its number as it stands, even 133, the code of ShowMessage, with 77
    // after it. The 0 of South, TreasureRoom and SetExit means none.
    const char* body =
        "room porch 6\n  North hall\n  South 0\n  Passage cellar\n  Light 1\n"
        "noun rope\n  Location worn\n  Key box\nnoun bag\n  Location carried\n"
        "creature dog\n  Location cat\n  Weapon lamp\nTreasureRoom 0\n"
        "command GET\n  IfRoomEq hall IfRoomGt 150 IfRoomLt 7\n  ShowMessage 1 ShowMessage "
        "three MessageFromRange 1 1\n  SendThing lamp nowhere SendThing cat carried\n"
        "command DROP\n  SetExit 1 0 SetExit 2 cellar MovePlayerRandom 5 6\n  ShowDescription 0 "
        "StartFollowing cat\n  IfFlagOn 300 SetVar 12 999 Raw 133 Raw 77\n";
    EXPECT_EQ(Errors(Game(body)), std::vector<std::string>{});
}

TEST(Builder, CheckReferencesNoTakesNumbersAsTheyAre) {
    // Room 4, message 2, room 150 and noun 299 do not exist, and the cases above show each of them
    // refused while the checks are on.
    const char* body =
        "CheckReferences no\nroom porch 6\n  North 4\ncommand GET\n"
        "  ShowMessage 2 MovePlayer 150 CarryThing 299\n";
    EXPECT_EQ(Errors(Game(body)), std::vector<std::string>{});
    // Names are still checked: an undeclared name is no number.
    EXPECT_EQ(Errors(Game("CheckReferences no\ncommand GET\n  ShowMessage nothing\n")),
              std::vector<std::string>{At(2, "'nothing' is not declared")});
    EXPECT_EQ(Errors(Game("CheckReferences maybe\n")),
              std::vector<std::string>{At(0, "CheckReferences takes yes or no, not 'maybe'")});
}

TEST(Builder, ANameOfAnotherKindIsNoMessage) {
    // The kind is checked as the name is resolved, so lamp is refused for being a noun and not as
    // a missing message 200.
    EXPECT_EQ(Errors(Game("command GET\n  ShowMessage lamp\n")),
              std::vector<std::string>{At(1, "'lamp' is a noun, where a message is expected")});
    EXPECT_EQ(Errors(Game("command GET\n  MovePlayer one\n")),
              std::vector<std::string>{At(1, "'one' is a message, where a room is expected")});
}

TEST(TokenReference, ListsEveryTokenWithItsParametersAndMeaning) {
    const std::string reference = TokenReference();
    for (const TokenInfo& t : Tokens()) {
        SCOPED_TRACE(t.Name);
        EXPECT_STRNE(t.Meaning, "");
        // Joined as the reference prints them: IfThingAt gives "thing, place", and a token without
        // parameters leaves the cell empty.
        std::string params;
        for (int p = 0; p < t.Params; ++p)
            params += (p ? ", " : "") + std::string(TokenParamName(t.Kinds[p]));
        const std::string row = "| " + std::to_string(t.Code) + " | `" + t.Name + "` | " + params +
                                " | " + t.Meaning + " |\n";
        EXPECT_NE(reference.find(row), std::string::npos) << row;
    }
    // The loop takes its expected rows from the token table, so a wrong entry there would go
    // unnoticed. These two rows are written out to pin code, parameters and wording.
    EXPECT_NE(reference.find("| 133 | `ShowMessage` | message | prints message p1 |"),
              std::string::npos);
    EXPECT_NE(reference.find("| 19 | `IfThingAt` | thing, place | thing p1 is at place p2 |"),
              std::string::npos);
    // Conditions, then Not and Or, then the actions.
    EXPECT_LT(reference.find("### Conditions"), reference.find("| 83 |"));
    // The sections break around these codes: 83 stands before the Not and Or heading, 85 before
    // Actions, and 86 after it.
    EXPECT_LT(reference.find("| 83 |"), reference.find("### Not and Or"));
    EXPECT_LT(reference.find("| 85 |"), reference.find("### Actions"));
    EXPECT_LT(reference.find("### Actions"), reference.find("| 86 |"));
}

}  // namespace
}  // namespace yarne::build
