// The builder's warnings: each shown on a small source that has the mistake,
// and absent once it is mended; the demo game gives none, from its source
// or from its game files read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/check.h"
#include "builder/source.h"
#include "platform/memory_disk.h"

namespace yarne::build {
namespace {

// Parses `source` and hands the game to CheckGame along with r.Where from the same parse, then
// returns the warnings as text in the order they come. Both calls get the name w.src, so a string
// reads, for example, w.src:2: warning: no script shows message hello.
std::vector<std::string> Warnings(const std::string& source) {
    BuildResult r = ParseSource(source, "w.src");
    // A parse error fails the running test without stopping it, since ADD_FAILURE is non-fatal,
    // and the check still runs. A test that expects no warning therefore cannot pass on a source
    // that does not parse.
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    std::vector<std::string> out;
    for (const auto& w : CheckGame(r.Game, r.Where, "w.src")) out.push_back(w.ToString());
    return out;
}

// One row of the table below. The rows are filled by position, so a member put in the middle
// shifts the strings after it in every row. The pointers refer to string literals, which live for
// the whole run, so copies of a row stay valid.
struct Mistake {
    // Ends the test's name, so GoogleTest needs it unique in the table and made of letters, digits
    // and underscores.
    const char* Name;
    const char* Wrong;
    // Compared character for character, so rewording a message in the checker means changing its
    // rows here. Long texts are adjacent literals that the compiler joins with nothing between, so
    // the space at a break has to stay inside the quotes.
    const char* Warning;  // the one warning of `Wrong`
    // Some mends lie just past the edge of a rule. With IfCounterGt bell 5, changing IfCounterLt
    // bell 3 to 9 lets 6, 7 and 8 satisfy both. In LockedDoorOpenedOnlyElsewhere, adding Or
    // IfRoomLt 3 is enough: hall is room 2, so the entry that sets the exit can now run there.
    const char* Mended;   // no warning
};

// A row is a test by itself, so the order does not matter, but both of its sources must parse.
// Rooms without a number count from 2, which some rows rely on: with hall as the only room,
// IfRoomLt 2 can never hold and IfRoomLt 3 holds in hall. Two rows come at MaxScore from either
// side: Points 5 and AddScore 3 give 8, so 7 and 9 are both wrong. With no MaxScore given, the
// room's 25 points stand against 25 + 10 = 35 with the script's.
const Mistake kMistakes[] = {
    {"HostileInTheStartRoom", "room hall\ncreature troll\n  Location hall\n  Hostile\n",
     "w.src:2: warning: creature troll is hostile with ProvocationLimit 0 in the start room: it "
     "attacks the player at once (give it a ProvocationLimit)",
     "room hall\ncreature troll\n  Location hall\n  Hostile\n  ProvocationLimit 2\n"},
    {"HostileNextToTheStartRoom",
     "room hall\n  North den\nroom den\n  South hall\ncreature troll\n  Location den\n  Hostile\n",
     "w.src:5: warning: creature troll is hostile with ProvocationLimit 0 next to the start room: "
     "it attacks the player at once (give it a ProvocationLimit)",
     "room hall\n  North den\nroom den\n  South hall\ncreature troll\n  Location den\n"},
    {"RoomNothingLeadsTo", "room hall\nroom attic\n",
     "w.src:2: warning: no exit, passage or script leads to room attic from the start room",
     "room hall\n  Up attic\nroom attic\n"},
    {"RoomOnlyAScriptInItselfLeadsTo",
     "room hall\nroom attic\ncommand DUMMY_VERB1\n  IfRoomEq attic SetExit 10 hall\n",
     "w.src:2: warning: no exit, passage or script leads to room attic from the start room",
     "room hall\nroom attic\ncommand DUMMY_VERB1\n  IfRoomEq hall SetExit 9 attic\n"},
    {"RoomAScriptMovesTo", "room hall\nroom attic 9\n",
     "w.src:2: warning: no exit, passage or script leads to room attic from the start room",
     "room hall\nroom attic 9\ncommand DUMMY_VERB1\n  MovePlayerRandom 9 9\n"},
    {"WinningRoomNothingLeadsTo", "room hall\nroom top\n  WinsGame\n",
     "w.src:2: warning: the winning room top cannot be reached: no exit, passage or script leads "
     "there from the start room",
     "room hall\n  Passage top\nroom top\n  WinsGame\n"},
    {"MessageNoScriptShows", "room hall\nmessage hello\n| Hello.\n",
     "w.src:2: warning: no script shows message hello",
     "room hall\nmessage hello\n| Hello.\ncommand LOOK\n  ShowMessage hello\n"},
    {"MessageOutsideTheRangeShown",
     "room hall\nmessage 1\n| A.\nmessage 2\n| B.\nmessage 3\n| C.\ncommand LOOK\n"
     "  MessageFromRange 1 2\n",
     "w.src:6: warning: no script shows message 3",
     "room hall\nmessage 1\n| A.\nmessage 2\n| B.\nmessage 3\n| C.\ncommand LOOK\n"
     "  MessageFromRange 1 3\n"},
    {"NounThatStartsNowhere", "room hall\nnoun gem\n",
     "w.src:2: warning: noun gem starts nowhere, and no script brings it into play",
     "room hall\nnoun gem\ncommand DUMMY_VERB1\n  BringThing gem\n"},
    {"NounBroughtAsTheCommandsNoun", "room hall\nnoun gem\ncommand DUMMY_VERB1 ANY\n  EntryStop\n",
     "w.src:2: warning: noun gem starts nowhere, and no script brings it into play",
     "room hall\nnoun gem\ncommand DUMMY_VERB1 gem\n  CarrySubject\n"},
    {"LockedDoorNoScriptOpens", "room hall\n  LockedDoor\n",
     "w.src:1: warning: room hall is marked LockedDoor, but no script changes its exits "
     "(SetExit): LockedDoor changes only what DOOR answers, so its door never opens",
     "room hall\n  LockedDoor\n  North vault\nroom vault\ncommand UNLOCK\n"
     "  IfRoomEq hall SetExit 1 vault\n"},
    {"LockedDoorOpenedByAScriptThatRunsAnywhere", "room hall\n  LockedDoor\n",
     "w.src:1: warning: room hall is marked LockedDoor, but no script changes its exits "
     "(SetExit): LockedDoor changes only what DOOR answers, so its door never opens",
     "room hall\n  LockedDoor\n  North vault\nroom vault\ncommand UNLOCK\n  SetExit 1 vault\n"},
    {"LockedDoorOpenedOnlyElsewhere",
     "room hall\n  LockedDoor\n  North vault\nroom vault\n  South hall\ncommand UNLOCK\n"
     "  Not IfRoomEq vault EntryStop\ncommand UNLOCK\n  IfRoomEq vault SetExit 1 hall\n",
     "w.src:1: warning: room hall is marked LockedDoor, but no script changes its exits "
     "(SetExit): LockedDoor changes only what DOOR answers, so its door never opens",
     "room hall\n  LockedDoor\n  North vault\nroom vault\n  South hall\ncommand UNLOCK\n"
     "  IfRoomEq vault Or IfRoomLt 3 SetExit 1 hall\n"},
    {"KeyThatCannotBeCarried",
     "room hall\nnoun chest\n  Location hall\n  Key stone\nnoun stone\n  Location hall\n",
     "w.src:2: warning: the Key of noun chest, noun stone, cannot be carried (it is not Movable)",
     "room hall\nnoun chest\n  Location hall\n  Key stone\nnoun stone\n  Location hall\n"
     "  Movable\n"},
    {"WeaponThatCannotBeCarried",
     "room hall\ncreature troll\n  Location hall\n  Weapon rock\nnoun rock\n  Location hall\n",
     "w.src:2: warning: the Weapon of creature troll, noun rock, cannot be carried (it is not "
     "Movable), so it cannot be thrown",
     "room hall\ncreature troll\n  Location hall\n  Weapon rock\nnoun rock\n  Location hall\n"
     "  Movable\n"},
    {"TreasureRoomWithNoScoredNoun", "room hall\nTreasureRoom hall\n",
     "w.src:2: warning: the game has a TreasureRoom, but no noun scores points there",
     "room hall\nTreasureRoom hall\nnoun gem\n  Location hall\n  Movable\n  Points 5\n"},
    {"MaxScoreBelowThePointsGiven",
     "room hall\n  Points 5\nMaxScore 7\ncommand DUMMY_VERB1\n  AddScore 3\n",
     "w.src:3: warning: MaxScore is 7, but the rooms, nouns and creatures give 8 points with the "
     "scripts' AddScore (each counted once)",
     "room hall\n  Points 5\nMaxScore 8\ncommand DUMMY_VERB1\n  AddScore 3\n"},
    {"MaxScoreAboveThePointsGiven",
     "room hall\n  Points 5\nMaxScore 9\ncommand DUMMY_VERB1\n  AddScore 3\n",
     "w.src:3: warning: MaxScore is 9, but the rooms, nouns and creatures give 8 points with the "
     "scripts' AddScore (each counted once)",
     "room hall\n  Points 5\nMaxScore 8\ncommand DUMMY_VERB1\n  AddScore 3\n"},
    {"MaxScoreComputedWithoutTheScriptsPoints",
     "room hall\n  Points 25\ncommand DUMMY_VERB1\n  AddScore 10\n",
     "w.src:3: warning: MaxScore is not given, so the possible score is the 25 points of the "
     "rooms, nouns and creatures, but the scripts' AddScore give 10 more (each counted once): "
     "write MaxScore 35",
     "room hall\n  Points 25\nMaxScore 35\ncommand DUMMY_VERB1\n  AddScore 10\n"},
    {"ThingsInsideEachOther", "room hall\nnoun box\n  Location bag\nnoun bag\n  Location box\n",
     "w.src:2: warning: noun box and noun bag are inside each other in a loop: none of them is in "
     "a room, so they vanish in play",
     "room hall\nnoun box\n  Location hall\nnoun bag\n  Location box\n"},
    {"ThingInsideItself", "room hall\nnoun box\n  Location box\n",
     "w.src:2: warning: noun box is inside itself: it is in no room, so it vanishes in play",
     "room hall\nnoun box\n  Location hall\n"},
    {"ThingsInALoopThroughACreature",
     "room hall\nnoun sack\n  Location troll\ncreature troll\n  Location sack\n",
     "w.src:2: warning: noun sack and creature troll are inside each other in a loop: none of "
     "them is in a room, so they vanish in play",
     "room hall\nnoun sack\n  Location troll\ncreature troll\n  Location hall\n"},
    {"DarkRoomWithNoLightSource", "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light 1\n",
     "w.src:3: warning: room cellar is dark (LightRequirement 1), but the game has no light "
     "source (LightSource) to see it by",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light 1\nnoun lamp\n  Location hall\n"
     "  Movable\n  LightSource\n"},
    {"DarkRoomWhoseLampLiesBeyondIt",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Down vault\n  Light 1\nroom vault\n"
     "  Up cellar\nnoun lamp\n  Location vault\n  Movable\n  LightSource\n",
     "w.src:3: warning: room cellar is dark (LightRequirement 1), but no light source can be "
     "carried there: none lies there or in a room reached before it, starts with the player, or "
     "is brought by a script",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Down vault\n  Light 1\nroom vault\n"
     "  Up cellar\nnoun lamp\n  Location vault\n  Movable\n  LightSource\ncommand DUMMY_VERB1\n"
     "  CarryThing lamp\n"},
    {"DarkRoomWhoseLampCannotBeCarried",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light 1\nnoun lamp\n  Location hall\n"
     "  LightSource\n",
     "w.src:3: warning: room cellar is dark (LightRequirement 1), but no light source can be "
     "carried there: none lies there or in a room reached before it, starts with the player, or "
     "is brought by a script",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light 1\nnoun lamp\n  Location cellar\n"
     "  LightSource\n"},
    {"DarkRoomThatNeedsANounThatCannotBeCarried",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light gem\nnoun gem\n  Location hall\n",
     "w.src:3: warning: room cellar is dark (LightRequirement gem), but no such noun can be "
     "carried there: none lies there or in a room reached before it, starts with the player, or "
     "is brought by a script",
     "room hall\n  Down cellar\nroom cellar\n  Up hall\n  Light gem\nnoun gem\n  Location hall\n"
     "  Movable\n"},
    {"LockedWithNoKey", "room hall\nnoun chest\n  Location hall\n  Lockable\n  Locked\n",
     "w.src:2: warning: noun chest is Lockable and Locked, but it has no Key and no script "
     "unlocks or opens it (UnlockThing, OpenThing): it stays locked",
     "room hall\nnoun chest\n  Location hall\n  Lockable\n  Locked\ncommand UNLOCK chest\n"
     "  UnlockSubject CommandDone\n"},
    {"CreatureThatStartsNowhere", "room hall\ncreature ghost\n",
     "w.src:2: warning: creature ghost starts nowhere, and no script brings it into play",
     "room hall\ncreature ghost\ncommand DUMMY_VERB1\n  BringThing ghost\n"},
    {"EntryInTwoRoomsAtOnce",
     "room churchyard\n  North nave\nroom nave\n  South churchyard\ncommand GET\n"
     "  IfRoomEq churchyard IfRoomEq nave EntryStop\n",
     "w.src:5: warning: command GET can never run: IfRoomEq churchyard and IfRoomEq nave cannot "
     "both hold",
     "room churchyard\n  North nave\nroom nave\n  South churchyard\ncommand GET\n"
     "  IfRoomEq churchyard Or IfRoomEq nave EntryStop\n"},
    {"EntryInNoRoom", "room hall\ncommand GET\n  IfRoomLt 2 EntryStop\n",
     "w.src:2: warning: command GET can never run: IfRoomLt 2 can never hold",
     "room hall\ncommand GET\n  IfRoomLt 3 EntryStop\n"},
    {"EntryWithAFlagOnAndOff",
     "room hall\ndefine lit 3\ncommand LOOK\n  IfFlagOn lit IfFlagOff lit EntryStop\n",
     "w.src:3: warning: command LOOK can never run: IfFlagOn lit and IfFlagOff lit cannot both "
     "hold",
     "room hall\ndefine lit 3\ncommand LOOK\n  IfFlagOn lit IfFlagOff 4 EntryStop\n"},
    {"EntryWithAConditionAndItsNot",
     "room hall\nnoun key\n  Location hall\n  Movable\ncommand LOOK\n"
     "  IfThingCarried key Not IfThingCarried key EntryStop\n",
     "w.src:5: warning: command LOOK can never run: IfThingCarried key and Not IfThingCarried key "
     "cannot both hold",
     "room hall\nnoun key\n  Location hall\n  Movable\ncommand LOOK\n"
     "  IfThingCarried key Not IfThingWorn key EntryStop\n"},
    {"EntryWithAThingInTwoPlaces",
     "room hall\nnoun key\n  Location hall\n  Movable\ncommand LOOK\n"
     "  IfThingCarried key IfThingAt key hall EntryStop\n",
     "w.src:5: warning: command LOOK can never run: IfThingCarried key and IfThingAt key hall "
     "cannot both hold",
     "room hall\nnoun key\n  Location hall\n  Movable\ncommand LOOK\n"
     "  IfThingCarried key Or IfThingAt key hall EntryStop\n"},
    {"EntryWithAThingCarriedAndWorn",
     "room hall\nnoun cloak\n  Location hall\n  Movable\n  Wearable\ncommand LOOK\n"
     "  IfThingCarried cloak IfThingWorn cloak EntryStop\n",
     "w.src:6: warning: command LOOK can never run: IfThingCarried cloak and IfThingWorn cloak "
     "cannot both hold",
     "room hall\nnoun cloak\n  Location hall\n  Movable\n  Wearable\ncommand LOOK\n"
     "  IfThingCarried cloak Or IfThingWorn cloak EntryStop\n"},
    {"EntryWithACounterAboveAndBelow",
     "room hall\ndefine bell 2\ncommand WAIT\n  IfCounterGt bell 5 IfCounterLt bell 3 EntryStop\n",
     "w.src:3: warning: command WAIT can never run: IfCounterGt bell 5 and IfCounterLt bell 3 "
     "cannot both hold",
     "room hall\ndefine bell 2\ncommand WAIT\n  IfCounterGt bell 5 IfCounterLt bell 9 EntryStop\n"},
    {"EntryWhoseEveryOrAlternativeClashes",
     "room hall\n  Up attic\nroom attic\n  Down hall\ncommand LOOK\n"
     "  IfRoomEq hall IfRoomEq attic Or IfFlagOn 1 IfFlagOff 1 EntryStop\n",
     "w.src:5: warning: command LOOK can never run: none of the conditions it joins with Or can "
     "hold (IfRoomEq hall and IfRoomEq attic cannot both hold; IfFlagOn 1 and IfFlagOff 1 cannot "
     "both hold)",
     "room hall\n  Up attic\nroom attic\n  Down hall\ncommand LOOK\n"
     "  IfRoomEq hall IfRoomEq attic Or IfFlagOn 1 IfFlagOff 2 EntryStop\n"},
    {"EntryForANounNoThingAnswersTo", "room hall\ncommand OPEN GATE\n  EntryStop\n",
     "w.src:2: warning: command OPEN GATE can never run: no noun or creature is named GATE",
     "room hall\ncommand OPEN DOOR\n  EntryStop\ncommand NORTH QUICKLY\n  EntryStop\n"
     "command PULL ROPE\n  EntryStop\nsynonym DUMMY_VERB2 RING\ncommand DUMMY_VERB2\n"
     "  Redirect PULL ROPE ANY\n"},
    {"EntryForASynonym",
     "room hall\nnoun lamp\n  Location hall\n  Synonyms LAMP LANTERN\n  MatchSynonyms\n"
     "command GET LANTERN\n  EntryStop\n",
     "w.src:6: warning: command GET LANTERN can never run: no noun or creature is named LANTERN "
     "(noun lamp answers to LANTERN, but its commands reach the scripts as LAMP)",
     "room hall\nnoun lamp\n  Location hall\n  Synonyms LAMP LANTERN\n  MatchSynonyms\n"
     "command GET lamp\n  EntryStop\n"},
    {"EntryShadowedByOneThatAlwaysEndsTheCommand",
     "room hall\nnoun gem\n  Location hall\n  Movable\ncommand GET ANY\n  PassTime CommandDone\n"
     "command GET gem\n  EmptyLine CommandDone\n",
     "w.src:7: warning: command GET GEM can never run: the entry before it on line 5 (command GET) "
     "always ends with CommandDone, so this one is never tried",
     "room hall\nnoun gem\n  Location hall\n  Movable\ncommand GET ANY\n  PassTime EntryStop\n"
     "command GET gem\n  EmptyLine CommandDone\n"},
    {"EveryTurnEntryShadowedByOneThatStopsTheScan",
     "room hall\ncommand ANY\n  PassTime ScanStop\ncommand ANY\n  EmptyLine\n",
     "w.src:4: warning: command ANY can never run: the entry before it on line 2 (command ANY) "
     "always ends with ScanStop, so this one is never tried",
     "room hall\ncommand ANY\n  IfFirstCommand PassTime ScanStop\ncommand ANY\n  EmptyLine\n"},
    {"SynonymsWithoutMatchSynonyms", "room hall\nnoun lamp\n  Location hall\n  Synonyms LANTERN\n",
     "w.src:2: warning: noun lamp has Synonyms but not MatchSynonyms, so the game does not "
     "understand LANTERN (MatchSynonyms makes it answer to its Synonyms only: list LAMP among "
     "them too)",
     "room hall\nnoun lamp\n  Location hall\n  Synonyms LAMP LANTERN\n  MatchSynonyms\n"},
    {"TreasureThatCannotBeMoved", "room hall\nnoun idol\n  Location hall\n  Points 5\n",
     "w.src:2: warning: noun idol has Points but is not Movable: it cannot be carried, so it "
     "scores only while the player stands beside it",
     "room hall\nnoun idol\n  Location hall\n  Points 5\n  Movable\n"},
};

class BuilderCheck : public ::testing::TestWithParam<Mistake> {};

// Runs once for each row. The mended half catches a check that is too eager: a rule that warned of
// any room marked LockedDoor would pass the first half of those rows and fail the second. Both
// halves use EXPECT, so one run reports both.
TEST_P(BuilderCheck, WarnsOfTheMistakeAndNotOfItsMending) {
    const Mistake& m = GetParam();
    // The braces make a list of exactly one string, so a second warning, or the same one twice,
    // fails the row as surely as a wrong text.
    EXPECT_EQ(Warnings(m.Wrong), std::vector<std::string>{m.Warning});
    EXPECT_EQ(Warnings(m.Mended), std::vector<std::string>{});
}

// ValuesIn copies the rows, and the lambda makes Name the suffix, so one row can be run with a
// filter such as Mistakes/BuilderCheck.WarnsOfTheMistakeAndNotOfItsMending/ThingInsideItself.
// Without the lambda the suffix would be the row's index, which shifts when a row is inserted
// above it.
INSTANTIATE_TEST_SUITE_P(Mistakes, BuilderCheck, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.Name); });

// Reads the demo from the source tree at run time, so the tree must still be where it was when the
// test was compiled. A relative __FILE__ is resolved against the working directory.
std::string DemoSource() {
    // Three steps up lead from tests/unit/builder_check_test.cpp to the root: the first leaves
    // tests/unit, the second tests, the third the directory above it. Moving the test to another
    // depth changes the count, here and in the recipes test.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "games" / "lantern" / "lantern.src";
    // Binary mode hands over the bytes as they are; text mode on Windows would turn CR LF into LF
    // before the parser sees them.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Checks the demo from its source, then again after it is built, encoded, read back and dumped.
// The second pass shows that the encoded files keep what the checker needs to stay silent, and
// that the dump itself parses, since Warnings fails the test on a parse error.
TEST(BuilderCheckDemo, TheDemoGivesNoWarningFromItsSourceOrItsFiles) {
    EXPECT_EQ(Warnings(DemoSource()), std::vector<std::string>{});
    // The errors are not looked at here, because the call above has parsed the same text and
    // reported them.
    BuildResult built = ParseSource(DemoSource(), "lantern.src");
    MemoryDisk disk;
    // The files are stored under LANTERN followed by the extension that EncodeGameFiles gives.
    // ReadGameFiles below is passed the same name, and the two must agree for the files to be
    // found.
    for (const auto& [extension, bytes] : EncodeGameFiles(built.Game))
        disk.GameFiles["LANTERN" + extension] = bytes;
    GameData read;
    // An empty string means the read succeeded; otherwise the text appears in the failure. ASSERT
    // ends the test here, so a `read` that was not filled properly is never dumped.
    ASSERT_EQ(ReadGameFiles(disk, "LANTERN", read), "");
    EXPECT_EQ(Warnings(DumpSource(read)), std::vector<std::string>{});
}

TEST(BuilderCheckDemo, TheGuidesRecipesGiveNoWarning) {
    const auto recipes = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                         "tools" / "yarne-build" / "recipes";
    // Counts the recipes, because a directory without a .src file would leave the loop with
    // nothing to check and the test would still pass.
    int checked = 0;
    // Lists this directory but not its subdirectories, in no fixed order. A missing directory
    // makes the iterator throw, which fails the test.
    for (const auto& file : std::filesystem::directory_iterator(recipes)) {
        if (file.path().extension() != ".src") continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The lever recipe's synonym is to be mended as the demo's are.
        EXPECT_EQ(Warnings(text.str()), std::vector<std::string>{}) << file.path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Follows one mistake through the files: gem has no Location and no script brings it into play.
// The line in the warning has to point into the text that DumpSource wrote, which need not be laid
// out like the two-line source, so the test takes the number out of the warning instead of
// expecting a fixed one.
TEST(BuilderCheckDemo, AMistakeInGameFilesIsFoundOnTheLineOfTheirDump) {
    BuildResult built = ParseSource("room hall\nnoun gem\n", "gem.src");
    MemoryDisk disk;
    for (const auto& [extension, bytes] : EncodeGameFiles(built.Game))
        disk.GameFiles["GAME" + extension] = bytes;
    GameData read;
    ASSERT_EQ(ReadGameFiles(disk, "GAME", read), "");
    const std::string dump = DumpSource(read);
    const auto warnings = Warnings(dump);
    // Must stop on any other count, since the lines below index warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    // The prefix w.src: fills positions 0 to 5, so the line number starts at 6 and the search from
    // there finds the colon after it. In w.src:12: warning that colon is at 8, and substr(6, 2)
    // gives 12. Another file name in Warnings would change the 6.
    const std::size_t colon = warnings[0].find(':', 6);
    const int line = std::stoi(warnings[0].substr(6, colon - 6));
    std::istringstream lines(dump);
    std::string text;
    for (int i = 0; i < line; ++i) std::getline(lines, text);
    // Searching backwards from position 0 can match only at the front, so the result is 0 when the
    // line begins with noun and a space, and npos for an indented property or another declaration.
    EXPECT_EQ(text.rfind("noun ", 0), 0u) << warnings[0] << "\n" << dump;
}

}  // namespace
}  // namespace yarne::build
