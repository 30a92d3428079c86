// The autosave's one owner: a second run of the game in the same folder,
// while the first plays, keeps no autosave and leaves the first one's
// alone. Whole runs of a small game on the folder disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "built_game.h"
#include "host/folder_disk.h"
#include "startup/startup.h"
#include "test_game.h"

namespace yarne {
namespace {

constexpr const char* kSource =
    "game CELL\n"
    "room cell\n"
    "  North yard\n"
    "  Description\n"
    "  | A bare cell.\n"
    "room yard\n"
    "  South cell\n"
    "  Description\n"
    "  | A small yard.\n";

constexpr const char* kStart = "\n";  // the introduction's pause

// A run of `yarne CELL` in the current folder with the autosave on, as on
// the terminal's screen; returns what it wrote.
std::string PlayCell(const std::string& keys) {
    testing::TestGame t(keys);
    t.g.Extras.Commands = true;
    t.g.Extras.Autosave.Available = true;
    t.g.Extras.Autosave.On = true;
    try {
        RunYarne(t.g, {"CELL"});
    } catch (const ProgramExit&) {
    }
    return t.Output();
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t FilesHere() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."), {}));
}

// Everything the second run writes from the room on, to the end.
constexpr const char* kSecondRun =
    "\n"
    "\n"
    "[CELL is being played in another window: this one keeps no autosave.]\n"
    "\n"
    "A bare cell.\n"
    "\n"
    "What Now? NORTH\n"
    "\n"
    "A small yard.\n"
    "\n"
    "What Now? /AUTOSAVE ON\n"
    "[CELL is being played in another window: this one keeps no autosave.]\n"
    "\n"
    "What Now? /AUTOSAVE OFF\n"
    "[Autosave is off.]\n"
    "\n"
    "What Now? QUIT\n"
    "\n"
    "Are you sure you want to quit now? (y/n) Y\n"
    "OK - quitting game.\n"
    "You have seen 2 locations (out of 2), in 2 turns.\n"
    "Your score is 0 out of a possible 0 points.\n"
    "(This game was saved 0 times and restored 0 times.)\n";

TEST(AutosaveOwner, ASecondRunKeepsNoneAndLeavesTheOwnersAlone) {
    testing::BuiltGame built(kSource);
    PlayCell(std::string(kStart) + "NORTH\n");
    const std::string kept = Contents("CELL.AUTOSAVE");
    ASSERT_FALSE(kept.empty());
    const std::size_t files = FilesHere();

    auto owner = std::make_unique<FolderDisk>();  // the first run, still playing
    ASSERT_TRUE(owner->ClaimAutosave("CELL.AUTOSAVE"));
    const std::string second =
        PlayCell(std::string(kStart) + "NORTH\n/AUTOSAVE ON\n/AUTOSAVE OFF\nQUIT\nY\n");
    EXPECT_EQ(second.find("Resume it"), std::string::npos) << second;
    const std::size_t room = second.find("\n\n[CELL is being");
    ASSERT_NE(room, std::string::npos) << second;
    EXPECT_EQ(second.substr(room), kSecondRun);
    EXPECT_EQ(Contents("CELL.AUTOSAVE"), kept);
    EXPECT_EQ(FilesHere(), files + 1);  // and the owner's lock file

    // The owner gone, however it went, the next run owns the autosave and
    // offers it.
    owner.reset();
    const std::string third = PlayCell("N\n" + std::string(kStart) + "NORTH\nSOUTH\n");
    EXPECT_NE(third.find("[The game kept from last time: yard, move 1.]"), std::string::npos)
        << third;
    EXPECT_EQ(third.find("another window"), std::string::npos) << third;
    EXPECT_NE(Contents("CELL.AUTOSAVE"), kept);
    EXPECT_EQ(FilesHere(), files);  // its lock file went with it
}

// The owner's start removes what its interrupted writes left, and nothing
// else; a run that does not own the autosave removes nothing.
TEST(AutosaveOwner, TheOwnersStartRemovesItsStaleTemporaries) {
    testing::BuiltGame built(kSource);
    const char* stale = "CELL.AUTOSAVE.TMP1234abcd";
    const char* saving = "KEPT.$AV.TMP1234abcd";  // a SAVE another run may be writing
    std::ofstream(stale) << "part of a game";
    std::ofstream(saving) << "part of a save";
    {
        FolderDisk owner;
        ASSERT_TRUE(owner.ClaimAutosave("CELL.AUTOSAVE"));
        PlayCell(kStart);
        EXPECT_TRUE(std::filesystem::exists(stale));
    }
    PlayCell(kStart);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(saving));
}

}  // namespace
}  // namespace yarne
