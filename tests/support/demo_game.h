// The demo game and small games built in memory, for tests that play the
// whole program on a memory disk: the tree's files, the game files built
// from source, the walkthrough's typed lines, and a whole run with the
// autosave on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "startup/startup.h"
#include "test_game.h"

namespace yarne::testing {

using GameFiles = std::map<std::string, std::string>;

// A file of the source tree, by its path from the tree's top.
inline std::string ReadTreeFile(const std::filesystem::path& relative) {
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(root / relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game files of `source`, named NAME.DAT and so on; a source that does
// not build fails the test.
inline GameFiles BuiltFiles(const std::string& source, const std::string& name) {
    build::BuildResult r = build::ParseSource(source, "fixture.src");
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    GameFiles named;
    for (const auto& [extension, bytes] : build::EncodeGameFiles(r.Game))
        named[name + extension] = bytes;
    return named;
}

inline const GameFiles& DemoFiles() {
    static const GameFiles files = BuiltFiles(ReadTreeFile("games/lantern/lantern.src"), "LANTERN");
    return files;
}

// The lines typed in the walkthrough case, from the instructions' answer on.
inline std::vector<std::string> WalkthroughLines() {
    std::istringstream text(ReadTreeFile("tests/transcript/cases/lantern_walkthrough.case"));
    std::vector<std::string> lines;
    bool input = false;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with("===")) {
            input = line == "=== input";
            continue;
        }
        if (input) lines.push_back(line);
    }
    return lines;
}

// The whole program on the game `name`, as `yarne NAME` runs it, with the
// autosave on and no paging; `setUp` makes the run's other choices. Returns
// the output; `disk` is left as the run left it.
template <typename Drive, typename SetUp>
std::string RunWithAutosave(Drive& disk, const std::string& keys, const std::string& name,
                            const GameFiles& files, SetUp setUp) {
    BasicTestGame<PlainPlatform, Drive> t(keys);
    t.disk = disk;
    t.disk.GameFiles = files;
    t.g.Extras.Commands = true;
    t.g.Extras.Autosave.Available = true;
    t.g.Extras.Autosave.On = true;
    t.g.Console.Paging = false;
    setUp(t.g);
    try {
        RunYarne(t.g, {name});
    } catch (const ProgramExit&) {
    }
    disk = t.disk;
    return t.Output();
}

}  // namespace yarne::testing
