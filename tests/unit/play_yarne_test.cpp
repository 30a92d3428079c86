// The one way every front end starts a game: a platform, a disk and the run's
// options, YARNE's additions among them. Whole runs of a small game built
// into a disk in memory.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "frontend/plain/plain_platform.h"
#include "host/printer.h"
#include "platform/memory_disk.h"
#include "startup/startup.h"

namespace yarne {
namespace {

constexpr const char* kSource = R"(game TWO
StartRoom hall
room hall
  Name Great Hall
  Description
  | A great hall. A study lies north.
  North study
room study
  Name Study
  Description
  | A quiet study.
  South hall
intro
| Two rooms.
)";

// The plain stream, remembering whether the undo key was switched on.
class KeysPlatform : public PlainPlatform {
  public:
    using PlainPlatform::PlainPlatform;
    void UseUndoKey(bool on) override { UndoKey = on; }
    std::optional<bool> UndoKey;
};

// A disk in memory on which the saved game KEPT cannot be written.
class RefusingDisk : public MemoryDisk {
  public:
    bool WriteSave(std::string_view name, std::string_view bytes) override {
        return !name.starts_with("KEPT") && MemoryDisk::WriteSave(name, bytes);
    }
};

struct Played {
    std::string Output;
    std::optional<bool> UndoKey;
    std::vector<std::string> Saves;
};

// Plays TWO with `keys` from the start to the end of the keys.
Played PlayTwo(const RunOptions& options, const std::string& keys) {
    build::BuildResult built = build::ParseSource(kSource, "two.src");
    for (const auto& e : built.Errors) ADD_FAILURE() << e.ToString();
    RefusingDisk disk;
    for (const auto& [extension, bytes] : build::EncodeGameFiles(built.Game))
        disk.GameFiles["TWO" + extension] = bytes;
    std::istringstream in(keys);
    std::ostringstream out;
    FilePrinter printer("/dev/null");
    KeysPlatform screen(in, out, printer);
    try {
        PlayYarne(screen, disk, options, {"TWO"});
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.Status, 0);
    }
    screen.Flush();
    Played run{out.str(), screen.UndoKey, {}};
    for (const auto& [name, bytes] : disk.Saves) run.Saves.push_back(name);
    return run;
}

// From the start to the first move.
constexpr const char* kStart = R"(

             Created using: The Tessmark Adventure Kit, version 1.0
           Tessmark is a trademark of Brenvale. All rights reserved.
              Tessmark was written by the Brenvale authoring team
                                  Distributed by
                                    Brenvale
                               Box 17, Orrin Quay
                          Lowmarsh, Saltree Vale 4021
 
            Reading data, please wait (should take 10 to 15 seconds)
 Two rooms.

                    -- Hit <RETURN> to continue --



A great hall. A study lies north.

What Now? NORTH

A quiet study.
)";

constexpr const char* kKeys = "\nNORTH\n/VERSION\n/UNDO\nSAVE\nKEPT\n";

constexpr const char* kWithAdditions = R"(
What Now? /VERSION
yarne 9.9

What Now? /UNDO
[Undone: NORTH]

A great hall. A study lies north.

What Now? SAVE

Name to save under (1-8 characters, CR to abort): KEPT
Disk error - the game was not saved.
[KEPT.$AV could not be written.]

What Now? )";

constexpr const char* kAsTheGameIs = R"(
What Now? /VERSION

I don't understand VERSION as a verb.

What Now? /UNDO

I don't understand UNDO as a verb.

What Now? SAVE

Name to save under (1-8 characters, CR to abort): KEPT
Disk error - the game was not saved.

What Now? )";

const RunAdditions kAll{.Commands = true,
                        .Notes = true,
                        .AutosaveKept = true,
                        .AutosaveOn = true,
                        .Version = "yarne 9.9"};

TEST(PlayYarne, GivesTheGameTheAdditionsTheRunAsksFor) {
    const Played run = PlayTwo({.Additions = kAll}, kKeys);
    EXPECT_EQ(run.Output, std::string(kStart) + kWithAdditions);
    EXPECT_EQ(run.UndoKey, true);
    EXPECT_EQ(run.Saves, std::vector<std::string>{"TWO.AUTOSAVE"});
}

TEST(PlayYarne, GivesNoAdditionsUnderStrictOrUnasked) {
    for (const RunOptions& options :
         {RunOptions{.Strict = true, .Additions = kAll}, RunOptions{}}) {
        const Played run = PlayTwo(options, kKeys);
        EXPECT_EQ(run.Output, std::string(kStart) + kAsTheGameIs);
        EXPECT_EQ(run.UndoKey, false);
        EXPECT_EQ(run.Saves, std::vector<std::string>{});
    }
}

// An autosave the front end cannot keep is not kept, whatever else asks.
TEST(PlayYarne, KeepsNoAutosaveTheFrontEndCannotKeep) {
    RunAdditions additions = kAll;
    additions.AutosaveKept = false;
    const Played run = PlayTwo({.Additions = additions}, "\nNORTH\n/AUTOSAVE ON\n");
    EXPECT_EQ(run.Output,
              std::string(kStart) +
                  "\nWhat Now? /AUTOSAVE ON\n[There is no autosave here.]\n\nWhat Now? ");
    EXPECT_EQ(run.Saves, std::vector<std::string>{});
}

}  // namespace
}  // namespace yarne
