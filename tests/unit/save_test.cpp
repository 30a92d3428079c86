// SAVE and RESTORE on a disk in memory: the file's lines, the round trip,
// the names, the listing, the prompts, and every way a save or a restore
// can fail without harming the old save or the running game.
#include "game/save.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "platform/memory_disk.h"
#include "state/game.h"
#include "test_game.h"
#include "turn/main_loop.h"
#include "world_builder.h"

namespace yarne {
namespace {

using namespace yarne::testing;

// A disk in memory that fails where a test asks it to.
class FaultyDisk : public MemoryDisk {
  public:
    // Unset means writes behave normally. Once set, it stays in force for each later write until a
    // test resets it or replaces the disk.
    std::optional<std::size_t> WriteFailsAfter;  // bytes that reach the file first
    bool RenameFails = false;
    // Each call to FreeSpace takes one answer from the front, so a test can script what successive
    // disks report. An entry without a value stands for free space that can't be told.
    std::deque<std::optional<std::uint64_t>> FreeAnswers;  // then Free
    // Tests read this to learn whether the game went through the step that asks for the game disk
    // again.
    int ProgramChecks = 0;

    bool WriteSave(std::string_view name, std::string_view bytes) override {
        if (!WriteFailsAfter) return MemoryDisk::WriteSave(name, bytes);
        // The part that fits is really stored before the failure is reported, so the caller has a
        // partial file to clean up. The min keeps a limit larger than the text from mattering:
        // everything is written, yet the answer is still false.
        MemoryDisk::WriteSave(name, bytes.substr(0, std::min(*WriteFailsAfter, bytes.size())));
        return false;
    }
    bool RenameSave(std::string_view from, std::string_view to) override {
        // With RenameFails set the base class isn't called, so both files stay as they were.
        return !RenameFails && MemoryDisk::RenameSave(from, to);
    }
    std::optional<std::uint64_t> FreeSpace() override {
        if (FreeAnswers.empty()) return Free;
        auto answer = FreeAnswers.front();
        FreeAnswers.pop_front();
        return answer;
    }
    bool ProgramPresent() override {
        ++ProgramChecks;
        return true;
    }
};

// Joins lines with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// A small world shared by the tests: rooms 2 to 4, nouns 200 to 202 and creature 300, with the
// player in room 2. Tests that count lines in the file depend on these sizes, so a noun or room
// added here shifts their indexes.
class Save : public ::testing::Test, public BasicTestGame<PlainPlatform, FaultyDisk> {
  protected:
    void SetUp() override {
        MakeWorld(g, 4, 202, 300);
        g.Story.Files.GameIdentity = "TEST.DAT";
        GameState& s = g.Play.World.State;
        s.TurnCount = 7;
        // Two saves and one restore so far. A successful save makes the first number 3 and a
        // successful restore makes the second 2; a failed one must leave them at 2 and 1.
        g.Play.World.Files = {2, 1};
        s.Score = -5;
        s.TreasureRoom = 3;
        s.MaxScore = 40;
        s.CurrentLife = 2;
        s.Verbose = false;
        // The first and last elements of the arrays get values of their own, so a loop that starts
        // late or stops early shows up in the file.
        s.Flags[0] = true;
        s.Flags[255] = true;
        s.TurnCounters[9] = -1;
        s.ScriptVariables[0] = -300;
        s.ScriptVariables[9] = 32767;
        g.Play.World.Rooms[2].Described = true;
        g.Play.World.Rooms[2].Exits[kExitNorth] = 3;
        g.Play.World.Rooms[3].Exits[kExitSouth] = 2;
        g.Play.World.Rooms[3].Exits[kExitExit] = -2;
        Noun(g, 200).Name = "LAMP";
        Noun(g, 200).ShortDescription = "A brass lamp";
        Noun(g, 200).IsOpen = true;
        Noun(g, 200).IsOn = true;
        Noun(g, 201).Name = "GUN";
        Noun(g, 201).ShortDescription = "A gun";
        Noun(g, 201).IsLocked = true;
        Noun(g, 201).CanShoot = true;
        Noun(g, 201).Shots = 6;
        Noun(g, 202).Name = "MAT";
        Noun(g, 202).ShortDescription = "A mat";
        // Location 1 is the player's hands, which is why the saved carried count is 1 while room 2
        // holds just the other two nouns.
        Place(g, 200, 1);
        Place(g, 201, 2);
        Place(g, 202, 2);
        Noun(g, 201).PositionText = "under the mat";
        // The link is set by hand to agree with the text above it. The file stores the text but
        // not the link, so a restore has to work the link out again.
        Noun(g, 201).PositionAnchor = 202;
        Noun(g, 202).IsAnchor = true;
        Creature(g, 300).Name = "TROLL";
        Creature(g, 300).ShortDescription = "A troll";
        Place(g, 300, 3);
        Creature(g, 300).Provocations = 2;
        Creature(g, 300).Anger = -1;
        Creature(g, 300).Follows = true;
        s.LastDescribedRoom = 2;
    }

    // Replaces the whole input instead of adding to it, so the answers to all prompts of one SAVE
    // or RESTORE must be typed in a single call.
    void Type(std::string keys) { in.str(std::move(keys)); }
    // Everything the file holds, as the running game would write it now.
    std::string Saved() const { return EncodeSavedGame({"TEST.DAT", 0}, g.Play.World); }
    // Supplies the name and nothing more. A test whose save runs into a second question, such as
    // the overwrite one, has to call Type and SaveGame itself.
    void SaveAs(const std::string& name) {
        Type(name + "\n");
        SaveGame(g);
    }
    void RestoreFrom(const std::string& name) {
        Type(name + "\n");
        RestoreGame(g);
    }
};

// --- The file ---

TEST_F(Save, TheFileHoldsTheTableLineByLine) {
    // Three records of 81 characters each give the 3 on the second line of the file. Saved()
    // passes 0 there, so it matches the disk only in tests that leave the descriptions empty.
    g.Story.Descriptions.Records = std::string(3 * 81, 'x');
    SaveAs("game1");

    // Thirteen header lines. The fourth is the save count, already raised from 2 to 3: the file
    // counts the save that writes it.
    std::vector<std::string> lines = {"TEST.DAT", "3", "7", "3", "1",     "-5", "3",
                                      "40",       "2", "1", "0", "brief", "2"};
    // The 256 flags take one line each: the first, 254 unset ones, and the last.
    lines.push_back("TRUE");
    for (int i = 1; i < 255; ++i) lines.push_back("FALSE");
    lines.push_back("TRUE");
    for (int i = 0; i < 9; ++i) lines.push_back("0");
    lines.push_back("-1");
    lines.push_back("-300");
    for (int i = 1; i < 9; ++i) lines.push_back("0");
    lines.push_back("32767");
    // Rooms 2, 3, 4: the mark, the contents count, the twelve exits.
    for (auto l : {"has", "2", "3", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})
        lines.push_back(l);
    // Room 3 holds the troll, so its count is 1. Its way south to room 2 is the second exit, and
    // -2 in the last exit shows that negative exits are written with their sign.
    for (auto l : {"has not", "1", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-2"})
        lines.push_back(l);
    for (auto l : {"has not", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})
        lines.push_back(l);
    // Nouns 200, 201, 202.
    for (auto l : {"open", "on", "unlocked", "cant_shoot", "0", "1", "0", "none"})
        lines.push_back(l);
    // The eight lines of a noun are open, on, locked, can shoot, shots, location, contents count
    // and position text.
    for (auto l : {"closed", "off", "locked", "can_shoot", "6", "2", "0", "under the mat"})
        lines.push_back(l);
    for (auto l : {"closed", "off", "unlocked", "cant_shoot", "0", "2", "0", "none"})
        lines.push_back(l);
    // Creature 300.
    for (auto l : {"3", "0", "2", "-1", "TRUE"}) lines.push_back(l);

    // Exactly one file also means that no temporary file stays behind. The typed "game1" ends up
    // in capitals.
    ASSERT_EQ(disk.Saves.size(), 1u);
    EXPECT_EQ(disk.Saves.begin()->first, "GAME1.$AV");
    EXPECT_EQ(disk.Saves.begin()->second, CrLf(lines));
    EXPECT_EQ(g.Play.World.Files.SaveCount, 3);
    EXPECT_EQ(Output(), "Name to save under (1-8 characters, CR to abort): GAME1\n");
}

TEST_F(Save, ARestoreBringsBackEverySavedFieldAndKeepsTheRest) {
    SaveAs("GAME1");
    // Copied now because it is the yardstick after the restore; it holds save count 3 and restore
    // count 1.
    const std::string atSave = disk.Saves["GAME1.$AV"];

    // Change every saved field, and one that is not saved.
    GameState& s = g.Play.World.State;
    s.TurnCount = 99;
    s.Score = 12;
    s.TreasureRoom = 2;
    s.MaxScore = 1;
    s.CurrentLife = 3;
    s.CarriedCount = 0;
    s.WornCount = 1;
    s.Verbose = true;
    s.CurrentRoom = 3;
    s.Flags.fill(false);
    s.Flags[7] = true;
    s.TurnCounters.fill(4);
    s.ScriptVariables.fill(-8);
    for (int r = 2; r <= 4; ++r) {
        g.Play.World.Rooms[r].Described = !g.Play.World.Rooms[r].Described;
        g.Play.World.Rooms[r].ContentsCount = 9;
        g.Play.World.Rooms[r].Exits.fill(4);
    }
    // The switches are flipped, not set, so each differs from its saved value whatever the fixture
    // gave it. A field that the restore forgot would then be seen in the final comparison.
    for (int n = 200; n <= 202; ++n) {
        NounRecord& r = Noun(g, n);
        r.IsOpen = !r.IsOpen;
        r.IsOn = !r.IsOn;
        r.IsLocked = !r.IsLocked;
        r.CanShoot = !r.CanShoot;
        r.Shots = 1;
        r.Location = 1000;
        r.ContentsCount = 5;
        r.PositionText = "none";
        r.Weight = 33;
    }
    Creature(g, 300).Location = 2;
    Creature(g, 300).ContentsCount = 4;
    Creature(g, 300).Provocations = 0;
    Creature(g, 300).Anger = 8;
    Creature(g, 300).Follows = false;

    RestoreFrom("GAME1");
    EXPECT_EQ(g.Play.World.Files.RestoreCount, 2);  // one more than the file's
    // Put back to the file's number, since Saved() writes this count too and would otherwise
    // differ from atSave in that one line.
    g.Play.World.Files.RestoreCount = 1;
    EXPECT_EQ(Saved(), atSave);
    EXPECT_EQ(g.Play.World.Files.SaveCount, 3);
    EXPECT_EQ(Noun(g, 201).Weight, 33);  // not saved: the running value stays
}

TEST_F(Save, PlayGoesOnAfterARestoreAsItDidAfterTheSave) {
    // The SAVE turn reads its name from the typed keys.
    Type("GAME1\n");
    // The whole turn is played, not just SaveGame, so the bookkeeping around the command is part
    // of what gets compared.
    PlayLine(g, Line("SAVE"));
    ClearOutput();
    // The moves go from room 2 to 3 and back, then do the same in one line with two commands. They
    // are replayed after the restore and must print the same text, including whether a room is
    // described in full.
    const char* moves[] = {"NORTH", "LOOK", "SOUTH", "NORTH AND SOUTH"};
    for (const char* m : moves) PlayLine(g, Line(m));
    const std::string first = Output();
    const GameState after = g.Play.World.State;

    Type("GAME1\n");
    PlayLine(g, Line("RESTORE"));
    ClearOutput();
    for (const char* m : moves) PlayLine(g, Line(m));
    EXPECT_EQ(Output(), first);
    // Equal counts also show that the turn spent on RESTORE leaves the count where the turn spent
    // on SAVE left it.
    EXPECT_EQ(g.Play.World.State.TurnCount, after.TurnCount);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, after.CurrentRoom);
}

// Values that play itself can reach, though a fresh game never holds them:
// a contents count below 0 (followers move without changing counts), an
// exit to a number that is no room ("no exit"), things placed inside each
// other by scripts, and a game without creatures whose last creature
// number is below 0. A save holding them is restored as it was written.
TEST_F(Save, WhatPlayCanReachIsRestoredAsSaved) {
    g.Play.World.State.LastCreature = -1;
    g.Play.World.Rooms[3].ContentsCount = -2;
    // Rooms end at 4 and nouns at 202, so 150 lies between the two ranges and 250 lies above the
    // nouns. Neither leads anywhere, and both must come back unchanged.
    g.Play.World.Rooms[2].Exits[kExitEast] = 150;
    g.Play.World.Rooms[2].Exits[kExitWest] = 250;
    // The lamp is in the mat and the mat is in the lamp. A check that followed containers until it
    // reached a room would never finish on this pair, so a restore must not demand such a chain.
    Noun(g, 200).Location = 202;
    Noun(g, 202).Location = 200;
    Noun(g, 202).ContentsCount = -1;
    SaveAs("GAME1");
    const std::string written = disk.Saves["GAME1.$AV"];

    g.Play.World.Rooms[3].ContentsCount = 0;
    g.Play.World.Rooms[2].Exits.fill(0);
    Noun(g, 200).Location = 1;
    Noun(g, 202).Location = 2;
    Noun(g, 202).ContentsCount = 0;
    ClearOutput();
    RestoreFrom("GAME1");

    EXPECT_EQ(Output().find("can't restore"), std::string::npos) << Output();
    EXPECT_EQ(g.Play.World.Files.RestoreCount, 2);
    EXPECT_EQ(g.Play.World.Rooms[3].ContentsCount, -2);
    EXPECT_EQ(g.Play.World.Rooms[2].Exits[kExitEast], 150);
    EXPECT_EQ(g.Play.World.Rooms[2].Exits[kExitWest], 250);
    EXPECT_EQ(Noun(g, 200).Location, 202);
    EXPECT_EQ(Noun(g, 202).Location, 200);
    EXPECT_EQ(Noun(g, 202).ContentsCount, -1);
    // Saved again, the game writes the same file.
    g.Play.World.Files.RestoreCount = 1;
    // The restore count was set back to 1 first, because the restore raised it and it is one of
    // the lines compared.
    EXPECT_EQ(EncodeSavedGame({"TEST.DAT", 0}, g.Play.World), written);
}

// --- Names ---

struct NameCase {
    // Name is the file name expected from the answer in Typed; it is empty for answers that give
    // no usable name.
    const char* Typed;
    SaveName::Kind Kind;
    const char* Name;
};

// Blanks around the answer are dropped and letters become capitals. Four or more characters get
// ".$AV" unless they already end in it, while one to three stay bare: "ABCD" gives "ABCD.$AV" but
// "ABC" gives "ABC". Path parts, drive letters and control characters are refused, not stripped.
TEST(SaveNames, AreFormedFromTheAnswer) {
    const std::string long25(25, 'L');
    const NameCase cases[] = {
        {"GAME1", SaveName::Kind::Usable, "GAME1.$AV"},
        {"GAME1.$AV", SaveName::Kind::Usable, "GAME1.$AV"},
        {"  game1  ", SaveName::Kind::Usable, "GAME1.$AV"},
        {"ABCD", SaveName::Kind::Usable, "ABCD.$AV"},
        {"ABC", SaveName::Kind::Usable, "ABC"},
        {"A", SaveName::Kind::Usable, "A"},
        {"", SaveName::Kind::Empty, ""},
        {"    ", SaveName::Kind::Empty, ""},
        {"A/B", SaveName::Kind::Refused, ""},
        {"..\\GAME", SaveName::Kind::Refused, ""},
        {"..", SaveName::Kind::Refused, ""},
        {"B:GAME1", SaveName::Kind::Refused, ""},
        {"GA\x1b"
         "ME",
         SaveName::Kind::Refused, ""},
        {"GA\tME", SaveName::Kind::Refused, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        SaveName n = FormSaveName(c.Typed);
        EXPECT_EQ(n.Result, c.Kind);
        EXPECT_EQ(n.Name, c.Name);
    }
    // The extension comes after the 22-character limit, never cut by it.
    EXPECT_EQ(FormSaveName(long25).Name, std::string(22, 'L') + ".$AV");
    // The typed extension doesn't count towards the limit: 21 letters fit within 22, so all 25
    // characters come back. Cutting the whole answer at 22 would leave the letters and a lone dot.
    EXPECT_EQ(FormSaveName(std::string(21, 'L') + ".$AV").Name, std::string(21, 'L') + ".$AV");
}

TEST_F(Save, GameOneAndGameOneWithItsExtensionAreTheSameFile) {
    SaveAs("GAME1");
    // Moves the player away, so that being in room 2 afterwards can only come from the file.
    g.Play.World.State.CurrentRoom = 4;
    RestoreFrom("GAME1.$AV");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_EQ(g.Play.World.Files.RestoreCount, 2);
    ClearOutput();
    // The name now includes the extension, and the overwrite question appears, which shows that
    // both spellings reach the same file. The N then leaves it alone.
    Type("GAME1.$AV\nN\n");
    SaveGame(g);
    EXPECT_EQ(Output(),
              "Name to save under (1-8 characters, CR to abort): GAME1.$AV\n"
              "File exists. Overwrite (y/n)?N\n");
    EXPECT_EQ(disk.Saves.size(), 1u);
}

// For a player who reads notes, a save names its file (and the place the
// disk gives, none for this one); a failed one says why instead.
TEST_F(Save, ASaveIsNamedInANote) {
    const struct {
        bool Notes;
        bool Fails;
        const char* Last;
    } cases[] = {
        {true, false, "): AB\n[Saved as AB.]\n"},
        {false, false, "): AB\n"},
        {true, true, "not saved.\n[AB could not be written.]\n"},
    };
    for (const auto& c : cases) {
        g.Console.Notes = c.Notes;
        // Nothing switches this fault off again, so the failing case has to stay last in the
        // table.
        if (c.Fails) disk.WriteFailsAfter = 0;
        ClearOutput();
        Type("AB\n");
        SaveGame(g);
        EXPECT_TRUE(Output().ends_with(c.Last)) << Output();
        // Without this the next save under AB would meet an existing file and ask about
        // overwriting it, for which no answer is typed.
        disk.Saves.clear();
    }
}

// The old machines' way, kept under --strict: a short name is never listed.
TEST_F(Save, AShortNameHasNoExtensionAndIsNotListed) {
    g.Options.Strict = true;
    SaveAs("AB");
    ASSERT_EQ(disk.Saves.count("AB"), 1u);
    EXPECT_TRUE(disk.ListSaves().empty());
    // Gives the listing something to show. With no listed save, RESTORE would ask for another disk
    // and never get to the name.
    SaveAs("GAME1");
    g.Play.World.State.CurrentRoom = 4;
    ClearOutput();
    RestoreFrom("AB");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    // The 34 characters end with the N of the next prompt, so nothing, AB included, can follow
    // GAME1 in the list.
    EXPECT_EQ(Output().substr(0, 34), "Saved files on this disk: GAME1\n\nN");
}

TEST_F(Save, AnUnsafeNameIsRefusedOnBothVerbs) {
    SaveAs("../GAME1");
    EXPECT_TRUE(disk.Saves.empty());
    EXPECT_EQ(g.Play.World.Files.SaveCount, 2);
    // A listed save is needed for RESTORE to reach its name question, where the second bad name is
    // refused.
    disk.Saves["GAME1.$AV"] = Saved();
    RestoreFrom("/TMP/GAME1");
    EXPECT_EQ(g.Play.World.Files.RestoreCount, 1);
    EXPECT_EQ(Output(),
              "Name to save under (1-8 characters, CR to abort): ../GAME1\n"
              "Sorry, that name can't be used for a saved game.\n"
              "Saved files on this disk: GAME1\n\n"
              "Name saved under (1-8 characters, CR to abort): /TMP/GAME1\n\n"
              "Sorry, that name can't be used for a saved game.\n");
}

// --- Listing ---

TEST_F(Save, TheListingShowsAtMost31NamesInOrder) {
    // Stored from 32 down to 1, so the ascending list doesn't come from the order of saving. G32
    // is the one beyond the limit and must be missing.
    for (int i = 32; i >= 1; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%02d.$AV", i);
        disk.Saves[name] = "x";
    }
    // Has neither the ".$AV" ending nor a short name, so it isn't listed.
    disk.Saves["NOTE.TXT"] = "x";
    EXPECT_TRUE(ListSavedGames(g));
    std::string expected = "Saved files on this disk:";
    for (int i = 1; i <= 31; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, " G%02d", i);
        expected += name;
    }
    EXPECT_EQ(Output(), expected + "\n\n");
}

TEST_F(Save, WithNoSavesTheRestoreAsksOnceAndEnds) {
    g.Options.Strict = true;
    disk.Saves["AB"] = Saved();  // short names are never listed under --strict
    // The first RETURN answers the prompt to continue, after which the disk is looked at once
    // more. The second answers the request for the game disk.
    Type("\n\n");
    RestoreGame(g);
    EXPECT_EQ(Output(),
              "No saved files on this disk.  Please insert another disk and try again.\n"
              "\n"
              "                    -- Hit <RETURN> to continue --\n"
              "\n"
              "No saved files on this disk.  Please insert another disk and try again.\n"
              "\n"
              "Please re-insert the Adventure Game Disk now.\n"
              "\n"
              "Hit RETURN when ready to proceed \n");
    EXPECT_EQ(disk.ProgramChecks, 1);
    EXPECT_EQ(g.Play.World.Files.RestoreCount, 1);
}

// Outside --strict, the files of 1 to 3 characters whose first line names
// this game are listed after the ".$AV" saves (within the 31), and restored
// by the typed name; those of another game or of no game are not listed.
TEST_F(Save, ShortSavesOfThisGameAreListedAfterTheOthers) {
    g.Console.Notes = true;  // a player at a terminal or in the page
    // B is saved before AB, yet the list shows AB first: short names are sorted among themselves
    // and come after GAME1.
    SaveAs("B");
    SaveAs("AB");
    SaveAs("GAME1");
    // The first line names another game, so this file is left out in spite of its short name.
    disk.Saves["ZZ"] = "OTHER.DAT\r\n1\r\n";
    disk.Saves["X"] = "not a save";
    disk.Saves["LONG"] = Saved();  // no extension, but not a short name
    g.Play.World.State.CurrentRoom = 4;
    ClearOutput();
    RestoreFrom("AB");
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_EQ(Output().substr(0, Output().find('\n')), "Saved files on this disk: GAME1 AB B");
}

TEST_F(Save, ShortSavesAloneAreEnoughToRestore) {
    g.Console.Notes = true;  // a player at a terminal or in the page
    disk.Saves["A"] = Saved();
    disk.Saves["ab"] = "TEST.DATA\r\n";  // another game's identity begins the same
    g.Play.World.State.CurrentRoom = 4;
    // The answer is made upper case before the lookup, so "a" finds the file A.
    Type("a\n");
    RestoreGame(g);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 2);
    EXPECT_EQ(Output().substr(0, 30), "Saved files on this disk: A\n\nN");
}

TEST_F(Save, ShortSavesCountWithinTheListedThirtyOne) {
    g.Console.Notes = true;  // a player at a terminal or in the page
    // Thirty long names leave one place of the 31. The short name A takes it and B is dropped.
    for (int i = 1; i <= 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%02d.$AV", i);
        disk.Saves[name] = "x";
    }
    disk.Saves["A"] = Saved();
    disk.Saves["B"] = Saved();
    EXPECT_TRUE(ListSavedGames(g));
    const std::string line = Output().substr(0, Output().find('\n'));
    EXPECT_TRUE(line.ends_with(" G30 A")) << line;
}

// --- Prompts ---

TEST_F(Save, DecliningAnOverwriteKeepsTheOldSave) {
    // The content needn't be a real save: SAVE asks because the file exists, whatever is in it.
    disk.Saves["GAME1.$AV"] = "old";
    Type("GAME1\nNO\n");
    SaveGame(g);
    EXPECT_EQ(disk.Saves["GAME1.$AV"], "old");
    EXPECT_EQ(disk.Saves.size(), 1u);
    EXPECT_EQ(g.Play.World.Files.SaveCount, 2);
    EXPECT_EQ(Output(),
              "Name to save under (1-8 characters, CR to abort): GAME1\n"
              "File exists. Overwrite (y/n)?NO\n");
}

TEST_F(Save, AcceptingAnOverwriteReplacesTheSave) {
    disk.Saves["GAME1.$AV"] = "old";
    disk.Free = 0;  // the old file's room is enough
    Type("GAME1\ny\n");
    SaveGame(g);
    // The expected text is built after the save, when the count in memory is already 3, the same
    // number that the file holds.
    EXPECT_EQ(disk.Saves["GAME1.$AV"], EncodeSavedGame({"TEST.DAT", 0}, g.Play.World));
    EXPECT_EQ(g.Play.World.Files.SaveCount, 3);
    // Zero checks means that no disk was swapped, even though the free space was reported as 0.
    EXPECT_EQ(disk.ProgramChecks, 0);
}

TEST_F(Save, ShortSpaceAsksForAFreshDiskThenForTheGameDisk) {
    // The second answer is displayed as 21 K and still brings the request up again; the third lets
    // the save go on.
    disk.FreeAnswers = {10000, 20000, 21000};  // 10.5 K, then 20.5 K, then 21.5 K
    // After the name come three RETURNs: one for each of the two fresh disk requests, and one for
    // putting the game disk back.
    Type("GAME1\n\n\n\n");
    SaveGame(g);
    const std::string report =
        "\n"
        "Save files require approximately    20 K bytes of disk space.\n"
        "There are currently    %s K bytes free on your disk.\n"
        "\n"
        "Please insert a fresh disk (already FORMATed).\n"
        "\n"
        "Hit RETURN when ready to proceed \n";
    // Fills the free figure into a copy of the report, because the two requests differ only in
    // that number.
    auto with = [&](const char* free) {
        std::string r = report;
        return r.replace(r.find("%s"), 2, free);
    };
    EXPECT_EQ(Output(), "Name to save under (1-8 characters, CR to abort): GAME1\n" + with("11") +
                            with("21") +
                            "\n"
                            "Please re-insert the Adventure Game Disk now.\n"
                            "\n"
                            "Hit RETURN when ready to proceed \n"
                            "\n");
    EXPECT_EQ(disk.Saves.count("GAME1.$AV"), 1u);
    EXPECT_EQ(disk.ProgramChecks, 1);
}

TEST_F(Save, AnEmptyNameDoesNothing) {
    SaveAs("");
    // Put on the disk by the test, not by the SAVE above. It lets RESTORE get as far as the name
    // question, where blanks count as an empty answer, and it is the one file expected at the end.
    disk.Saves["GAME1.$AV"] = Saved();
    g.Play.World.State.CurrentRoom = 4;
    RestoreFrom("   ");
    EXPECT_TRUE(disk.Saves.size() == 1);
    EXPECT_EQ(g.Play.World.State.CurrentRoom, 4);
    EXPECT_EQ(g.Play.World.Files.SaveCount, 2);
}

TEST_F(Save, AMissingFileCanBeLookedForOnAnotherDisk) {
    disk.Saves["OTHER.$AV"] = Saved();
    // The keys are the name, Y for another disk, RETURN once that disk is in, and RETURN for the
    // game disk. The second miss doesn't ask about yet another disk; it goes straight to putting
    // the game disk back.
    Type("GAME1\nY\n\n\n");
    RestoreGame(g);
    EXPECT_EQ(Output(),
              "Saved files on this disk: OTHER\n"
              "\n"
              "Name saved under (1-8 characters, CR to abort): GAME1\n"
              "\n"
              "File not found, can't restore GAME1.$AV\n"
              "Does File exists on another disk (y/n)? Y\n"
              "\n"
              "Please insert the disk with the saved game on it now.\n"
              "\n"
              "Hit RETURN when ready to proceed \n"
              "File not found, can't restore GAME1.$AV\n"
              "\n"
              "Please re-insert the Adventure Game Disk now.\n"
              "\n"
              "Hit RETURN when ready to proceed \n");
}

// --- A save that fails leaves the old one whole ---

struct SaveFailure {
    // What labels the case in a failing test's output, and Break sets the fault on a fresh disk
    // that already holds the old save.
    const char* What;
    std::function<void(FaultyDisk&)> Break;
};

TEST_F(Save, AFailedSaveLeavesTheOldSaveAndTheCount) {
    const SaveFailure failures[] = {
        {"write fails half-way", [](FaultyDisk& d) { d.WriteFailsAfter = 1000; }},
        {"rename fails", [](FaultyDisk& d) { d.RenameFails = true; }},
        {"disk full, free space unknown", [](FaultyDisk& d) { d.WriteFailsAfter = 0; }},
    };
    // Taken while the player is in room 2. The failing save is tried from room 4, so its text
    // differs and any part of it that reached the old file would be noticed.
    const std::string old = Saved();
    for (const auto& f : failures) {
        SCOPED_TRACE(f.What);
        // Assigning to the same object clears the fault of the previous case, while anything that
        // refers to the disk stays valid.
        disk = FaultyDisk();
        disk.Saves["GAME1.$AV"] = old;
        f.Break(disk);
        g.Play.World.State.CurrentRoom = 4;
        ClearOutput();
        Type("GAME1\nY\n");
        SaveGame(g);
        // A failed write or rename leaves the new text under its temporary name, and the save has
        // to remove that file itself.
        EXPECT_EQ(disk.Saves.size(), 1u) << "the temporary file is gone";
        EXPECT_EQ(disk.Saves["GAME1.$AV"], old);
        EXPECT_EQ(g.Play.World.Files.SaveCount, 2);
        EXPECT_EQ(Output(),
                  "Name to save under (1-8 characters, CR to abort): GAME1\n"
                  "File exists. Overwrite (y/n)?Y\n"
                  "Disk error - the game was not saved.\n");
        g.Play.World.State.CurrentRoom = 2;
    }
}

TEST_F(Save, ANewSaveThatFailsLeavesNoFile) {
    // Ten bytes are stored before the failure. With no older save to keep, the disk must end up
    // empty.
    disk.WriteFailsAfter = 10;
    SaveAs("GAME1");
    EXPECT_TRUE(disk.Saves.empty());
    EXPECT_EQ(g.Play.World.Files.SaveCount, 2);
}

// --- A restore that fails leaves the game as it was ---

struct BadFile {
    // Damage edits the lines of a good save in place, and Message is the line that the refusal
    // must print.
    const char* What;
    std::function<void(std::vector<std::string>&)> Damage;
    const char* Message;
};

// The reverse of CrLf: getline takes off the LF and substr the CR, so "A\r\nB\r\n" gives "A" and
// "B" with no empty line at the end.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
    return lines;
}

TEST_F(Save, ARefusedRestoreChangesNothing) {
    // Before the rooms come 13 header lines, 256 flags, 10 counters and 10 variables, 289 in all.
    // Three rooms of 14 lines put the first noun at 331, and three nouns of 8 lines put the
    // creature at 355.
    constexpr int kNouns = 289 + 3 * 14;  // first noun line
    constexpr int kCreature = kNouns + 3 * 8;
    const char* damaged = "Saved game unreadable or damaged - can't restore\n";
    // Each entry spoils one thing. Score 32768 is one above the 16-bit range. Index 5 within a
    // noun is its location: 250 falls between the last noun and the first creature, and 301 is
    // past the last creature. Room 1 for the player is below the first room, 2.
    const BadFile files[] = {
        {"another game", [](auto& l) { l[0] = "OTHER.DAT"; },
         "Saved from game \"OTHER.DAT\" - can't restore\n"},
        {"descriptions changed", [](auto& l) { l[1] = "4"; },
         "File changed since this game was saved - can't restore\n"},
        {"truncated", [](auto& l) { l.pop_back(); }, damaged},
        {"cut in the flags", [](auto& l) { l.resize(100); }, damaged},
        {"empty", [](auto& l) { l.clear(); }, damaged},
        {"a letter in a number", [](auto& l) { l[2] = "1O"; }, damaged},
        {"a number too big", [](auto& l) { l[5] = "32768"; }, damaged},
        {"a plus sign", [](auto& l) { l[5] = "+5"; }, damaged},
        {"an empty number", [](auto& l) { l[kCreature + 3] = ""; }, damaged},
        {"a noun in no place", [](auto& l) { l[kNouns + 5] = "250"; }, damaged},
        {"a noun above the creatures", [](auto& l) { l[kNouns + 5] = "301"; }, damaged},
        {"a creature in no place", [](auto& l) { l[kCreature] = "5"; }, damaged},
        {"the player in no room", [](auto& l) { l[12] = "1"; }, damaged},
        {"no life left", [](auto& l) { l[8] = "0"; }, damaged},
    };
    const std::string good = Saved();
    // The creature's first line is its location, 3. If the layout of the file changes, this stops
    // the test before the cases damage the wrong lines.
    ASSERT_EQ(SplitLines(good)[kCreature], "3");
    for (const auto& f : files) {
        SCOPED_TRACE(f.What);
        std::vector<std::string> lines = SplitLines(good);
        // The running count is 7, so a restore that copied values before finding the damage would
        // show. It is set before Damage runs because some cases shorten or empty the list, after
        // which index 2 might not exist.
        lines[2] = "55";  // the turn count the file would bring back
        f.Damage(lines);
        disk.Saves["GAME1.$AV"] = CrLf(lines);
        const std::string before = Saved();
        ClearOutput();
        RestoreFrom("GAME1");
        // Compares the whole saved state before and after, so a refused file may not change even
        // one saved field.
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(g.Play.World.Files.RestoreCount, 1);
        EXPECT_EQ(Output(),
                  "Saved files on this disk: GAME1\n\n"
                  "Name saved under (1-8 characters, CR to abort): GAME1\n\n" +
                      std::string(f.Message));
    }
}

TEST_F(Save, KeywordLinesSetTheirFlagOnlyByTheFirstWord) {
    std::vector<std::string> lines = SplitLines(Saved());
    lines[11] = "VERBOSE";  // not "verbose": cleared
    lines[13] = "true";     // flag 0
    lines[14] = "TRUE";     // flag 1
    disk.Saves["GAME1.$AV"] = CrLf(lines);
    // Set against the expected result, as are the flags: the fixture has flag 0 on and flag 1 off,
    // so each value checked below must have been changed by the file.
    g.Play.World.State.Verbose = true;
    RestoreFrom("GAME1");
    EXPECT_FALSE(g.Play.World.State.Verbose);
    EXPECT_FALSE(g.Play.World.State.Flags[0]);
    EXPECT_TRUE(g.Play.World.State.Flags[1]);
}

// --- Placement links ---

TEST_F(Save, PlacedNounsAreLinkedToTheirAnchorsAgain) {
    // The text of noun 201 names the mat by a synonym, DOORMAT, and not by its own name, MAT.
    Noun(g, 202).MatchSynonyms = true;
    Noun(g, 202).Synonyms = " RUG DOORMAT ";
    Noun(g, 201).PositionText = "under the doormat";
    Noun(g, 200).PositionText = "none";
    SaveAs("GAME1");
    // Wipes the links from memory. As they aren't in the file, finding them again shows that the
    // restore rebuilt them from the texts.
    for (int n = 200; n <= 202; ++n) {
        Noun(g, n).PositionAnchor = 0;
        Noun(g, n).IsAnchor = false;
    }
    Noun(g, 200).PositionAnchor = 201;  // a stale link of an unplaced noun
    Noun(g, 201).IsAnchor = true;
    RestoreFrom("GAME1");
    EXPECT_EQ(Noun(g, 201).PositionAnchor, 202);
    EXPECT_TRUE(Noun(g, 202).IsAnchor);
    EXPECT_EQ(Noun(g, 200).PositionAnchor, 0);
    // Noun 201 loses its mark because, once the stale link is gone, no noun is placed by it.
    EXPECT_FALSE(Noun(g, 201).IsAnchor);
}

TEST(PlacementLinks, FollowThePositionTexts) {
    World w;
    w.State.LastRoom = 4;
    w.State.LastNoun = 204;
    // Nouns are numbered from 200 but stored from index 0, so noun 202 is w.Nouns[2], the form
    // used directly on the earlier copy further down.
    auto noun = [&](int n) -> NounRecord& { return w.Nouns[n - 200]; };
    for (int n = 200; n <= 204; ++n) noun(n).PositionText = "none";
    noun(200).Name = "TABLE";
    noun(200).Location = 3;
    noun(201).Name = "TABLE";  // the one in the same room wins
    noun(201).Location = 2;
    noun(202).Name = "COIN";
    noun(202).Location = 2;
    // Both tables fit the text. The coin is in room 2, so it goes to noun 201 there and not to 200
    // in room 3.
    noun(202).PositionText = "under the table";
    noun(203).Name = "CANDLESTICKHOLDER";
    noun(203).Location = 2;
    noun(204).Name = "KEY";
    noun(204).Location = 2;
    // The text is exactly 22 characters long, so its last word is just the start of
    // CANDLESTICKHOLDER and must still match that name.
    noun(204).PositionText = "behind the candlestick";  // cut at 22 characters
    World before = w;
    RelinkPlacedNouns(w, before);
    EXPECT_EQ(noun(202).PositionAnchor, 201);
    EXPECT_EQ(noun(204).PositionAnchor, 203);
    EXPECT_TRUE(noun(201).IsAnchor);
    EXPECT_TRUE(noun(203).IsAnchor);
    EXPECT_FALSE(noun(200).IsAnchor);

    // A text that names no noun keeps the link it had when it is unchanged.
    noun(202).PositionText = "hidden";
    // Copied after the text was changed, so the old and new texts are equal and the link to noun
    // 201 is kept.
    before = w;
    RelinkPlacedNouns(w, before);
    EXPECT_EQ(noun(202).PositionAnchor, 201);
    // Now the earlier text differs from "hidden". The old link no longer describes where the noun
    // is, so it becomes 0, and noun 201 stops being an anchor.
    before.Nouns[2].PositionText = "under the table";
    RelinkPlacedNouns(w, before);
    EXPECT_EQ(noun(202).PositionAnchor, 0);
    EXPECT_FALSE(noun(201).IsAnchor);
}

TEST(SavedNumbers, AreAnOptionalMinusAndDigitsWithin16Bits) {
    std::int16_t v = 0;
    EXPECT_TRUE(ParseSavedNumber("-32768", v));
    EXPECT_EQ(v, -32768);
    // Leading zeros are allowed, so the range is judged by the value and not by the number of
    // digits.
    EXPECT_TRUE(ParseSavedNumber("0032767", v));
    EXPECT_EQ(v, 32767);
    // Covers no digits, one step past either end of the range, blanks and signs in the wrong
    // place, and a number too long for 32 bits as well.
    for (const char* bad : {"", "-", "32768", "-32769", " 1", "1 ", "+1", "1-", "99999999999999"})
        EXPECT_FALSE(ParseSavedNumber(bad, v)) << bad;
}

}  // namespace
}  // namespace yarne
