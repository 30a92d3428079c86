// The player's options file: where it is, which lines it takes, and the
// command line over it.
#include "shell/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace yarne {
namespace {

using Lines = std::vector<std::string>;

// Works out the path from the two environment values, given as arguments so that the test need not
// change the environment. Null and empty count as not set, and with neither value usable the path
// is empty. The later tests follow the same road: the text gives options and warnings,
// ReadsConfigFile decides whether the file is wanted, and WithConfigOptions puts the command line
// over what was read.
TEST(ConfigFile, IsFoundUnderXdgConfigHomeElseHome) {
    EXPECT_EQ(ConfigFilePath("/x/conf", "/home/p"), "/x/conf/yarne/options");
    EXPECT_EQ(ConfigFilePath(nullptr, "/home/p"), "/home/p/.config/yarne/options");
    EXPECT_EQ(ConfigFilePath("", "/home/p"), "/home/p/.config/yarne/options");
    // A relative XDG_CONFIG_HOME is no place: the one under HOME is used.
    EXPECT_EQ(ConfigFilePath("conf", "/home/p"), "/home/p/.config/yarne/options");
    EXPECT_EQ(ConfigFilePath(nullptr, nullptr), "");
    EXPECT_EQ(ConfigFilePath(nullptr, ""), "");
}

TEST(ConfigFile, TakesThePlayersChoicesOneALine) {
    // Blanks, tabs and the CR of a CR LF are cut from both ends before a line is judged, so an
    // indented # is still a comment. The last line counts without a line break. Opposite choices
    // are both kept in order, to be settled when the options are applied.
    const ConfigOptions c = ReadConfigText(
        "# my options\n--plain\n\n  --no-paging\t\r\n   # indented comment\n--no-autosave\n"
        "--autosave\n--printer-raw\n--flow",
        "F");
    EXPECT_EQ(c.Options, (Lines{"--plain", "--no-paging", "--no-autosave", "--autosave",
                                "--printer-raw", "--flow"}));
    EXPECT_TRUE(c.Warnings.empty());
}

TEST(ConfigFile, NamesEveryLineItDoesNotTake) {
    const ConfigOptions c = ReadConfigText(
        "--plain\n--seed 3\n--seed=3\n--strict\n--printer OUT\n--printer=OUT\nLANTERN\n--colour\n"
        "--plain --no-paging\n--no-config\n--help\n--\n--bell\x07\n",
        "/h/.config/yarne/options");
    EXPECT_EQ(c.Options, Lines{"--plain"});
    EXPECT_EQ(
        c.Warnings,
        (Lines{
            "/h/.config/yarne/options:2: '--seed 3' is for the command line only, line ignored",
            "/h/.config/yarne/options:3: '--seed=3' is for the command line only, line ignored",
            "/h/.config/yarne/options:4: '--strict' is for the command line only, line ignored",
            "/h/.config/yarne/options:5: '--printer OUT' is for the command line only, line "
            "ignored",
            "/h/.config/yarne/options:6: '--printer=OUT' is for the command line only, line "
            "ignored",
            "/h/.config/yarne/options:7: 'LANTERN' is not an option, line ignored",
            "/h/.config/yarne/options:8: unknown option '--colour', line ignored",
            "/h/.config/yarne/options:9: unknown option '--plain --no-paging', line ignored",
            "/h/.config/yarne/options:10: '--no-config' is for the command line only, line ignored",
            "/h/.config/yarne/options:11: '--help' is for the command line only, line ignored",
            "/h/.config/yarne/options:12: '--' is for the command line only, line ignored",
            "/h/.config/yarne/options:13: unknown option '--bell\\a', line ignored",
        }));
}

TEST(ConfigFile, IsReadOnlyAtATerminalAndNotWhenTurnedOff) {
    struct Case {
        std::vector<std::string> args;
        bool atTerminal;
        bool reads;
    };
    // The decision needs the command line read first, without the file. A script's run, --strict
    // and --no-config keep the file out, and so do --help, --version and an option that is not
    // known.
    const Case cases[] = {
        {{"GAME"}, true, true},
        {{"GAME"}, false, false},
        {{"--no-config", "GAME"}, true, false},
        {{"--strict", "GAME"}, true, false},
        {{"--help"}, true, false},
        {{"--version"}, true, false},
        {{"--nonsense", "GAME"}, true, false},
        {{"--plain", "GAME"}, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsConfigFile(ReadProgramOptions(c.args), c.atTerminal), c.reads)
            << c.args.front() << " at a terminal: " << c.atTerminal;
}

TEST(ConfigFile, TheCommandLineOverridesIt) {
    const ConfigOptions c = ReadConfigText("--autosave\n--plain\n", "F");
    // The file's options come first and the command line's after them, so the later --no-autosave
    // wins while --plain from the file stays.
    ProgramOptions o = WithConfigOptions(c, {"--no-autosave", "GAME", "/L"});
    EXPECT_EQ(o.Autosave, false);
    EXPECT_TRUE(o.Plain);
    EXPECT_EQ(o.Params, (Lines{"GAME", "/L"}));
    // After "--" the word --plain is a parameter, not an option. The file's options still count,
    // which shows that the marker does not reach back to them.
    o = WithConfigOptions(c, {"--", "--plain"});
    EXPECT_EQ(o.Autosave, true);
    EXPECT_EQ(o.Params, Lines{"--plain"});
}

TEST(ConfigFile, ThatIsNotThereGivesNothingAndAFolderIsNamed) {
    // Having no options file is the normal case and gives no warning, and the empty path counts
    // the same. A folder in its place is worth a warning, since something is there that cannot be
    // read as options.
    EXPECT_TRUE(ReadConfigFile("/no/such/folder/options").Options.empty());
    EXPECT_TRUE(ReadConfigFile("/no/such/folder/options").Warnings.empty());
    EXPECT_TRUE(ReadConfigFile("").Warnings.empty());
    EXPECT_EQ(ReadConfigFile("/").Warnings, Lines{"/: not a file, not read"});
}

// The file itself: read as its text is, and refused whole when too large
// for an options file.
TEST(ConfigFile, IsReadWithinItsLimit) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "yarne-config-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "options").string();
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the file is read. Binary mode keeps the CR LF as written.
    std::ofstream(path, std::ios::binary) << "--no-paging\r\n# and\r\n--nope\r\n";
    ConfigOptions c = ReadConfigFile(path);
    EXPECT_EQ(c.Options, Lines{"--no-paging"});
    EXPECT_EQ(c.Warnings, Lines{path + ":3: unknown option '--nope', line ignored"});
    // The comment line alone fills 64 KiB, and the rest takes the file 9 bytes past that. The
    // --plain after it would be a good line, so the empty options show that no part of the file is
    // used.
    std::ofstream(path, std::ios::binary) << std::string(64 * 1024, '#') << "\n--plain\n";
    c = ReadConfigFile(path);
    EXPECT_TRUE(c.Options.empty());
    EXPECT_EQ(c.Warnings, Lines{path + ": larger than 64 KiB, not read"});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace yarne
