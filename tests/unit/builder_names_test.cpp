// The builder and names: exits named by their direction, a dump that writes
// directions and messages by name and still builds the same bytes, the
// nearest declared name offered for a misspelt one, and every character a
// line holds that the PC character set lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"

namespace yarne::build {
namespace {

// For sources that should parse: an error fails the test, yet r.Game is still returned and the
// test goes on.
GameData Build(std::string_view source) {
    BuildResult r = ParseSource(source, "t.src");
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    return r.Game;
}

std::vector<std::string> Errors(std::string_view source) {
    std::vector<std::string> out;
    // The loop refers to a member of the temporary result, which keeps the whole result alive
    // until the loop ends. Reaching Errors through a function call would not do so before C++23.
    for (const auto& e : ParseSource(source, "t.src").Errors) out.push_back(e.ToString());
    return out;
}

TEST(BuilderNames, SetExitTakesADirectionByName) {
    struct Case {
        const char* Direction;
        std::int16_t Number;
    };
    // Case does not matter in a direction, and a plain number is taken as it is.
    const Case cases[] = {{"north", 1},     {"South", 2}, {"EAST", 3},
                          {"northeast", 5}, {"up", 9},    {"southwest", 8},
                          {"enter", 11},    {"exit", 12}, {"4", 4}};
    for (const Case& c : cases) {
        const GameData g = Build(std::string("room hall\nroom nave\ncommand PULL\n  SetExit ") +
                                 c.Direction + " nave\n");
        ASSERT_EQ(g.Entries.size(), 1u);
        // Tokens holds the action's code and then its parameters: 138 for SetExit, the exit, the
        // room. Rooms count from 2 and hall comes first, so nave is 3, and SetExit EAST nave gives
        // 138, 3, 3.
        EXPECT_EQ(g.Entries[0].Tokens[0], 138) << c.Direction;
        EXPECT_EQ(g.Entries[0].Tokens[1], c.Number) << c.Direction;
        EXPECT_EQ(g.Entries[0].Tokens[2], 3) << c.Direction;
    }
    // A declared name is the number it names, even one spelt like a way.
    const GameData g = Build("define up 7\nroom hall\ncommand PULL\n  SetExit up 0\n");
    // As a direction, up gave 9 in the cases above; here the define wins.
    EXPECT_EQ(g.Entries[0].Tokens[1], 7);
    // Elsewhere a direction is no name.
    EXPECT_EQ(Errors("room hall\ncommand PULL\n  RaiseFlag north\n"),
              std::vector<std::string>{"t.src:3: 'north' is not declared"});
}

TEST(BuilderNames, ADumpWritesDirectionsAndMessagesByName) {
    // Messages 1 and 5 share a text, and the last one, given no number, follows 5 as 6 and has no
    // words. The dump takes names from the text: hello_there_traveller for 1 instead of greeting,
    // the same with _5 added to keep it distinct, and message6 where there is nothing to take.
    const char* source = R"(room hall
  North nave
room nave
message greeting
| Hello there, traveller.
message 5
| Hello there, traveller.
message
|
command PULL
  IfRoomEq hall SetExit north nave ShowMessage greeting CommandDone
command PUSH
  MessageFromRange 5 6 SetExit exit 0 SetExit 13 hall
)";
    const GameData g = Build(source);
    const std::string dumped = DumpSource(g);
    // Exit 12 comes back as the word exit, while 13 stays a number.
    for (const char* line :
         {"message hello_there_traveller 1\n", "message hello_there_traveller_5 5\n",
          "message message6 6\n", "  SetExit north nave\n", "  ShowMessage hello_there_traveller\n",
          "  MessageFromRange hello_there_traveller_5 message6\n", "  SetExit exit 0\n",
          "  SetExit 13 hall\n"})
        EXPECT_NE(dumped.find(line), std::string::npos) << line << "\n" << dumped;
    BuildResult again = ParseSource(dumped, "dumped.src");
    for (const auto& e : again.Errors) ADD_FAILURE() << e.ToString() << "\n" << dumped;
    // Names may differ between the source and its dump, but the encoded files may not.
    EXPECT_EQ(EncodeGameFiles(again.Game), EncodeGameFiles(g)) << dumped;
}

TEST(BuilderNames, ADumpKeepsTheNumberOfAnExitNamedLikeAThing) {
    // The room "Up" is named up in the dump, so SetExit up would name it.
    const GameData g = Build("room hall\nroom up\n  Name Up\ncommand PULL\n  SetExit 9 up\n");
    const std::string dumped = DumpSource(g);
    // The room up is the second one, so it is number 3. If the exit were written as up too, it
    // would no longer stand for 9 once the dump is parsed.
    EXPECT_NE(dumped.find("  SetExit 9 up\n"), std::string::npos) << dumped;
    BuildResult again = ParseSource(dumped, "dumped.src");
    EXPECT_TRUE(again.Ok()) << dumped;
    EXPECT_EQ(EncodeGameFiles(again.Game), EncodeGameFiles(g)) << dumped;
}

TEST(BuilderNames, AMisspeltNameGetsTheNearestDeclaredOne) {
    struct Case {
        const char* Body;
        const char* Error;
    };
    const Case cases[] = {
        {"room nave\n  North churchyrd\n",
         "t.src:6: 'churchyrd' is not declared; did you mean churchyard?"},
        {"noun key\n  Location churchyardd\n",
         "t.src:6: 'churchyardd' is not declared; did you mean churchyard?"},
        {"command GET\n  ShowMessage gretting\n",
         "t.src:6: 'gretting' is not declared; did you mean greeting?"},
        {"noun box\n  Location carryed\n",
         "t.src:6: 'carryed' is not declared; did you mean carried?"},
        // Only a name of the kind the place wants is offered.
        {"noun box\n  Key lanten\n", "t.src:6: 'lanten' is not declared; did you mean lantern?"},
        {"room crypt\n  North lanten\n", "t.src:6: 'lanten' is not declared"},
        {"room crypt\n  North belfry\n", "t.src:6: 'belfry' is not declared"},
    };
    const std::string head = "room churchyard\nnoun lantern\nmessage greeting\n| Hi.\n";
    for (const Case& c : cases)
        EXPECT_EQ(Errors(head + c.Body), std::vector<std::string>{c.Error}) << c.Body;
}

// Verb names need no declaration, so these sources have no common head. The verb of a command is
// reported in capitals: extinguih becomes EXTINGUIH.
TEST(BuilderNames, AMisspeltVerbNameGetsTheNearestOne) {
    struct Case {
        const char* Source;
        const char* Error;
    };
    const Case cases[] = {
        {"room hall\ncommand DUMY_VERB1\n  CommandDone\n",
         "t.src:2: 'DUMY_VERB1' is not a verb name (ANY, GET, DUMMY_VERB1 ...); did you mean "
         "DUMMY_VERB1?"},
        {"room hall\ncommand extinguih\n  CommandDone\n",
         "t.src:2: 'EXTINGUIH' is not a verb name (ANY, GET, DUMMY_VERB1 ...); did you mean "
         "EXTINGUISH?"},
        {"synonym DUMMYVERB2 RING\nroom hall\n",
         "t.src:1: 'DUMMYVERB2' is not a verb name (for example GET or DUMMY_VERB1); did you "
         "mean DUMMY_VERB2?"},
        {"room hall\n  RoomVerb PUSHH\n",
         "t.src:2: 'PUSHH' is not a verb name; did you mean PUSH?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Errors(c.Source), std::vector<std::string>{c.Error}) << c.Source;
}

TEST(BuilderNames, EveryCharacterTheSetLacksIsReported) {
    // Columns count characters from 1, not bytes. Two spaces, Name and a space fill 1 to 7, so the
    // euro sign is at 8; it takes three bytes but one column, which puts the snowman at 14 and the
    // stray byte at 17. The byte E9 would open a three-byte sequence, but the y after it cannot
    // continue one. The parentheses around the vector keep the macro from splitting it at its
    // commas.
    EXPECT_EQ(Errors("room hall\n  Name \u20ac and \u2603 x\xe9y\n"),
              (std::vector<std::string>{
                  "t.src:2: the line holds a character that the PC character set lacks: "
                  "'\u20ac' at column 8",
                  "t.src:2: the line holds a character that the PC character set lacks: "
                  "'\u2603' at column 14",
                  "t.src:2: the line is not UTF-8 at column 17 (the byte \\xE9)"}));
}

}  // namespace
}  // namespace yarne::build
