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

std::vector<std::string> Warnings(const std::string& source) {
    BuildResult r = ParseSource(source, "w.src");
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    std::vector<std::string> out;
    for (const auto& w : CheckGame(r.Game, r.Where, "w.src")) out.push_back(w.ToString());
    return out;
}

struct Mistake {
    const char* Name;
    const char* Wrong;
    const char* Warning;  // the one warning of `Wrong`
    const char* Mended;   // no warning
};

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
     "w.src:2: warning: no script shows message 1",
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
};

class BuilderCheck : public ::testing::TestWithParam<Mistake> {};

TEST_P(BuilderCheck, WarnsOfTheMistakeAndNotOfItsMending) {
    const Mistake& m = GetParam();
    EXPECT_EQ(Warnings(m.Wrong), std::vector<std::string>{m.Warning});
    EXPECT_EQ(Warnings(m.Mended), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Mistakes, BuilderCheck, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string DemoSource() {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "games" / "lantern" / "lantern.src";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BuilderCheckDemo, TheDemoGivesNoWarningFromItsSourceOrItsFiles) {
    EXPECT_EQ(Warnings(DemoSource()), std::vector<std::string>{});
    BuildResult built = ParseSource(DemoSource(), "lantern.src");
    MemoryDisk disk;
    for (const auto& [extension, bytes] : EncodeGameFiles(built.Game))
        disk.GameFiles["LANTERN" + extension] = bytes;
    GameData read;
    ASSERT_EQ(ReadGameFiles(disk, "LANTERN", read), "");
    EXPECT_EQ(Warnings(DumpSource(read)), std::vector<std::string>{});
}

TEST(BuilderCheckDemo, AMistakeInGameFilesIsFoundOnTheLineOfTheirDump) {
    BuildResult built = ParseSource("room hall\nnoun gem\n", "gem.src");
    MemoryDisk disk;
    for (const auto& [extension, bytes] : EncodeGameFiles(built.Game))
        disk.GameFiles["GAME" + extension] = bytes;
    GameData read;
    ASSERT_EQ(ReadGameFiles(disk, "GAME", read), "");
    const std::string dump = DumpSource(read);
    const auto warnings = Warnings(dump);
    ASSERT_EQ(warnings.size(), 1u);
    const std::size_t colon = warnings[0].find(':', 6);
    const int line = std::stoi(warnings[0].substr(6, colon - 6));
    std::istringstream lines(dump);
    std::string text;
    for (int i = 0; i < line; ++i) std::getline(lines, text);
    EXPECT_EQ(text.rfind("noun ", 0), 0u) << warnings[0] << "\n" << dump;
}

}  // namespace
}  // namespace yarne::build
