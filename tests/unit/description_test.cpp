// PrintDescription on a loaded fixture game: the kinds and their tables,
// the fallback lines, paging, placeholders and the open-noun listing; and
// ExtractNumber.
#include "texts/description.h"

#include <gtest/gtest.h>

#include "built_game.h"
#include "game/load.h"
#include "test_game.h"

namespace yarne {
namespace {

using testing::BuiltGame;
using testing::TestGame;

constexpr const char* kGame = R"(
game DESCR
room hall
  Description
  | The hall.
  Help
  | Hall help.
  Special
  | Hall special.
room yard
noun lamp
  Short A red lamp
  Adjective red
  Location hall
  Description
  | The lamp.
  Push
  | Pushed.
  Pull
  | Pulled.
  Text
  | Written.
  Turn
  | Turned.
  Play
  | Played.
noun box
  Short A wooden box
  Location hall
  Closable
  Open
noun coin
  Short A gold coin
  Location box
noun bag
  Short A bag
  Location hall
  Closable
  Description
  | A closed bag.
creature cat
  Short A black cat
  Description
  | The cat.
creature dog
  Short A dog
message 1
| One.
message 2
| Line A.
| Line B.
| Line C.
message 3
message 4
| #VAR1# and #CTR0#; #VAR1# again; #VAR12#; x#VARyz; cut #VAR
message 5
| [$ADJECTIVE$] [$PREPOSITION$] [$NOUN$] [$VERB$] [$OBJECT$] [$NAME$] [#CTRq]
message 6
| $NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$$NOUN$ end
)";

struct Printing : ::testing::Test {
    explicit Printing(std::string keys = {}) : built(kGame), t(std::move(keys)) {
        t.g.Story.Files.BaseName = built.Name();
        LoadGame(t.g);
        t.ClearOutput();
        t.g.Console.LinesOutput = 0;
    }
    std::string Print(std::string_view kind, int number) {
        t.ClearOutput();
        PrintDescription(t.g, kind, number);
        return t.Output();
    }
    BuiltGame built;
    TestGame t;
};

TEST_F(Printing, EveryKindReadsItsOwnTable) {
    struct Case {
        const char* Kind;
        int Number;
        const char* Text;
    };
    const Case cases[] = {
        {"ROOM_DESCR", 2, "The hall.\n"},
        {"HELP", 2, "Hall help.\n"},
        {"SPECIAL", 2, "Hall special.\n"},
        {"NOUN_DESCR", 200, "The lamp.\n"},
        {"PUSH_DESCR", 200, "Pushed.\n"},
        {"PULL_DESCR", 200, "Pulled.\n"},
        {"TEXT", 200, "Written.\n"},
        {"TURN_DESCR", 200, "Turned.\n"},
        {"PLAY_DESCR", 200, "Played.\n"},
        {"CREATURE_DESCR", 300, "The cat.\n"},
        {"MESSAGE", 2, "Line A.\nLine B.\nLine C.\n"},
        {"INTRO", 12345, "Sorry, I can't describe that.\n"},  // this game has none
        // HELP and NOUN_DESCR share one table.
        {"HELP", 200, "The lamp.\n"},
        {"NOUN_DESCR", 2, "Hall help.\n"},
        // Absent texts: a noun's or creature's short description, or the reply.
        {"ROOM_DESCR", 3, "Sorry, I can't describe that.\n"},
        {"PUSH_DESCR", 203, "A bag\n"},
        {"CREATURE_DESCR", 301, "A dog\n"},
        {"MESSAGE", 7, "Sorry, I can't describe that.\n"},
        {"MESSAGE", 0, "Sorry, I can't describe that.\n"},
        {"MESSAGE", 251, "Sorry, I can't describe that.\n"},
        {"MESSAGE", -4, "Sorry, I can't describe that.\n"},
        {"ROOM_DESCR", 250, "Sorry, I can't describe that.\n"},
        {"message", 1, "Sorry, I can't describe that.\n"},  // kinds are exact
        {"NOTHING", 1, "Sorry, I can't describe that.\n"},
        // A text of no lines prints nothing.
        {"MESSAGE", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " " + std::to_string(c.Number));
        EXPECT_EQ(Print(c.Kind, c.Number), c.Text);
    }
}

TEST_F(Printing, OnlyPrintedLinesCountForPaging) {
    Print("MESSAGE", 2);
    EXPECT_EQ(t.g.Console.LinesOutput, 3);
    Print("MESSAGE", 9);  // the fallback line
    EXPECT_EQ(t.g.Console.LinesOutput, 3);
}

TEST_F(Printing, AnOpenNounListsWhatItHolds) {
    const char* box = "    A gold coin (in the box) \n";
    EXPECT_EQ(Print("NOUN_DESCR", 201), std::string("A wooden box\n") + box);
    // Whatever the kind, as long as the number is the open noun's.
    EXPECT_EQ(Print("MESSAGE", 201), std::string("A wooden box\n") + box);
    EXPECT_EQ(Print("HELP", 201), std::string("A wooden box\n") + box);
    EXPECT_EQ(Print("NOUN_DESCR", 203), "A closed bag.\n");
    NounAt(t.g.Play.World, 201)->IsOpen = false;
    EXPECT_EQ(Print("NOUN_DESCR", 201), "A wooden box\n");
}

TEST_F(Printing, PlaceholdersAreFilledInTheirOrder) {
    t.g.Play.World.State.ScriptVariables[1] = -3;
    t.g.Play.World.State.ScriptVariables[2] = 22;
    t.g.Play.World.State.TurnCounters[0] = 5;
    // #VAR12# reads variable 2. A "#VAR" without a digit after it takes the
    // characters after it one by one as its index, none of them a digit
    // here, up to the end of the line, where the "#VAR" itself goes.
    EXPECT_EQ(Print("MESSAGE", 4), "-3 and 5; -3 again; 22; x\n");

    ParsedCommand& command = t.g.Play.Parsed;
    command.Noun = "LAMP";
    command.Preposition = "WITH";
    command.Object = "BOX";
    command.TypedVerb = "poke";
    command.AddresseeName = "Cat";
    // The adjective comes from the noun the parser finds for the noun word;
    // which one that is belongs to the parser.
    std::string out = Print("MESSAGE", 5);
    EXPECT_NE(out.find("] [with] [lamp] [poke] [box] [Cat] [\n"), std::string::npos) << out;

    command = ParsedCommand{};
    EXPECT_EQ(Print("MESSAGE", 5), "[] [] [] [] [] [] [\n");
}

TEST_F(Printing, AFilledLineIsCutAtEightyCharacters) {
    t.g.Play.Parsed.Noun = "ABCDEFGHIJ";
    std::string eighty;
    for (int i = 0; i < 8; ++i) eighty += "abcdefghij";
    EXPECT_EQ(Print("MESSAGE", 6), eighty + "\n");
}

TEST_F(Printing, ARecordPastTheEndOfTheFileIsFatal) {
    std::string records = built.Read(".D$$");
    const DescriptionRef ref = t.g.Story.Descriptions.Index.Messages[2];
    // Keep message 2's first line only.
    t.g.Story.Descriptions.Records = records.substr(0, (ref.Start + 1) * kDescriptionRecordSize);
    try {
        Print("MESSAGE", 2);
        ADD_FAILURE() << "no error";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.Status, 1);
        EXPECT_EQ(e.Message, "DESCR.D$$: record " + std::to_string(ref.Start + 1) +
                                 " is past the end of the file");
    }
    EXPECT_EQ(t.Output(), "Line A.\n");
}

struct PrintingPaged : Printing {
    PrintingPaged() : Printing("\n") {}
};

TEST_F(PrintingPaged, PausesWhenTheCounterReachesTwentyOne) {
    t.g.Console.LinesOutput = 20;
    std::string out = Print("MESSAGE", 2);
    EXPECT_EQ(
        out, "Line A.\n\n                    -- Hit <RETURN> to continue --\n\nLine B.\nLine C.\n");
    EXPECT_EQ(t.g.Console.LinesOutput, 2);
}

TEST(ExtractNumber, FindsTheFirstRunOfDigits) {
    struct Case {
        const char* Text;
        int Value;
    };
    const Case cases[] = {
        {"I want 12 apples", 12},
        {"3rd", 3},
        {"12:30", 12},
        {"none", 0},
        {"", 0},
        {"no", 0},
        {" 42 ", 42},
        {"-7", 7},
        {"32767", 32767},
        {"32768", -32768},
        {"65535", -1},
        {"65536", 0},
        {"2147483647", -1},    // ten digits below 2^31: the low 16 bits
        {"2147483648", 0},     // 2^31 and above give 0
        {"99999999999", 0},    // only the first ten digits: 9999999999
        {"12345678901", 722},  // 1234567890, low 16 bits 0x02D2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ExtractNumber(c.Text), c.Value);
    }
}

}  // namespace
}  // namespace yarne
