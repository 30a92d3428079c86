// The player's long options and the game given by a path, before the game's
// own parameters are read.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yarne {
namespace {

using Args = std::vector<std::string>;

// A value may be the next argument or follow "=" in the same one. An argument with a blank in it,
// such as "out file.prn", stays whole. Reading stops at the first argument that is no option, here
// GAME, and everything from there on is kept in order in Params.
TEST(Options, AreReadBeforeTheGamesParameters) {
    ProgramOptions o = ReadProgramOptions({"--plain", "--no-paging", "--strict", "--seed", "42",
                                           "--printer", "out file.prn", "GAME", "/L"});
    EXPECT_TRUE(o.Error.empty()) << o.Error;
    EXPECT_TRUE(o.Plain);
    EXPECT_TRUE(o.NoPaging);
    EXPECT_TRUE(o.Strict);
    EXPECT_EQ(o.Seed, "42");
    EXPECT_EQ(o.Printer, "out file.prn");
    EXPECT_EQ(o.Params, (Args{"GAME", "/L"}));
    // A game named without a folder is looked for in the current one.
    EXPECT_EQ(o.GameFolder, ".");

    EXPECT_FALSE(o.PrinterRaw);

    o = ReadProgramOptions({"--seed=7", "--printer=P.PRN", "--printer-raw", "GAME"});
    EXPECT_EQ(o.Seed, "7");
    EXPECT_EQ(o.Printer, "P.PRN");
    EXPECT_TRUE(o.PrinterRaw);
    EXPECT_EQ(o.Params, Args{"GAME"});
}

// The autosave's default is the front end's; the last of the two options wins.
TEST(Options, AutosaveOnOffOrTheDefault) {
    // Three states, not two: nullopt says the player asked for nothing, which must stay apart from
    // a plain false so that the default can be chosen later.
    EXPECT_EQ(ReadProgramOptions({"GAME"}).Autosave, std::nullopt);
    EXPECT_EQ(ReadProgramOptions({"--autosave", "GAME"}).Autosave, true);
    EXPECT_EQ(ReadProgramOptions({"--no-autosave", "GAME"}).Autosave, false);
    EXPECT_EQ(ReadProgramOptions({"--no-autosave", "--autosave", "GAME"}).Autosave, true);
}

// The first argument that is no option closes the options for good. "--" does the same and is
// itself dropped, so "--no-paging" after it becomes the first parameter, in the place of the
// game's name.
TEST(Options, AfterTheGameAreTheGamesParameters) {
    // "--plain" as a second parameter goes to the game (and shows its usage).
    ProgramOptions o = ReadProgramOptions({"GAME", "--plain"});
    EXPECT_FALSE(o.Plain);
    EXPECT_EQ(o.Params, (Args{"GAME", "--plain"}));
    // "--" ends the options.
    o = ReadProgramOptions({"--plain", "--", "--no-paging", "X"});
    EXPECT_TRUE(o.Plain);
    EXPECT_FALSE(o.NoPaging);
    EXPECT_EQ(o.Params, (Args{"--no-paging", "X"}));
    // No arguments at all is a valid call that gives no parameters.
    EXPECT_TRUE(ReadProgramOptions({}).Params.empty());
}

// The message quotes the argument as given. An option that takes no value is unknown when it has
// one, so "--help=yes" is named whole. A missing value and an empty one differ: "--seed" at the
// end needs a value, while "--seed" with "" has one that is not a number. Digits alone count, so a
// sign or a trailing letter is refused.
TEST(Options, MistakesAreNamed) {
    struct Case {
        Args Given;
        const char* Error;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed", ""}, "option '--seed' needs a whole number, not ''"},
        {{"--seed", "12x"}, "option '--seed' needs a whole number, not '12x'"},
        {{"--seed", "+3"}, "option '--seed' needs a whole number, not '+3'"},
        {{"--printer"}, "option '--printer' needs a value"},
        {{"--printer", ""}, "option '--printer' needs a file name"},
        {{"--plain", "--nope", "GAME"}, "unknown option '--nope'"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its first argument, so no case may have an empty Given.
        SCOPED_TRACE(c.Given.front());
        EXPECT_EQ(ReadProgramOptions(c.Given).Error, c.Error);
    }
}

TEST(Options, HelpAndVersionAreAnswered) {
    EXPECT_TRUE(ReadProgramOptions({"--help", "GAME"}).Help);
    EXPECT_TRUE(ReadProgramOptions({"--version"}).Version);
    // Found at position 0, so the text has to begin with these words; the rest is free to change.
    EXPECT_EQ(HelpText().find("Usage: yarne "), 0u);
    EXPECT_EQ(VersionText().find("yarne "), 0u);
}

// The run options: an option given wins over its variable, a variable over
// the default; a seed that is no number is no seed (the clock gives one).
TEST(RunOptions, ComeFromTheOptionsThenTheVariables) {
    struct Case {
        Args Given;
        const char* SeedVariable;
        const char* PrinterVariable;
        std::optional<std::uint32_t> Seed;
        std::string PrinterPath;
        bool PrinterNamed;  // the player's name, not the default
    };
    // An empty variable counts as unset for both options. "12x" gives no seed, not 12. The number
    // 4294967297 is 2^32 + 1 and wraps to 1 in 32 bits instead of being refused.
    // "--printer=YARNE.PRN" gives the same path as the default but still counts as named by the
    // player, which the path alone could not tell.
    const Case cases[] = {
        {{"GAME"}, nullptr, nullptr, std::nullopt, "YARNE.PRN", false},
        {{"GAME"}, "12", "P.PRN", 12u, "P.PRN", true},
        {{"--seed", "7", "--printer", "Q.PRN", "GAME"}, "12", "P.PRN", 7u, "Q.PRN", true},
        {{"--printer=YARNE.PRN", "GAME"}, nullptr, nullptr, std::nullopt, "YARNE.PRN", true},
        {{"GAME"}, "", "", std::nullopt, "YARNE.PRN", false},
        {{"GAME"}, "12x", nullptr, std::nullopt, "YARNE.PRN", false},
        {{"GAME"}, "4294967297", nullptr, 1u, "YARNE.PRN", false},
    };
    for (const Case& c : cases) {
        const RunOptions run =
            RunOptionsFrom(ReadProgramOptions(c.Given), c.SeedVariable, c.PrinterVariable);
        EXPECT_EQ(run.Seed, c.Seed) << c.Given.front();
        EXPECT_EQ(run.PrinterPath, c.PrinterPath) << c.Given.front();
        EXPECT_EQ(run.PrinterNamed, c.PrinterNamed) << c.Given.front();
    }
}

// A YARNE_SEED the run cannot use is said once; one it uses, or one that
// --seed overrides, is not.
TEST(RunOptions, ASeedVariableThatIsNoNumberIsSaid) {
    struct Case {
        Args Given;
        const char* SeedVariable;
        std::string Warning;
    };
    // Unset and empty are silent, as is "twelve" when --seed gives 7, since the variable is then
    // not needed. In the last case the escape character comes out as the four visible characters
    // \x1b, so printing the warning cannot send a command to the terminal.
    const Case cases[] = {
        {{"GAME"}, nullptr, ""},
        {{"GAME"}, "", ""},
        {{"GAME"}, "12", ""},
        {{"--seed", "7", "GAME"}, "twelve", ""},
        {{"GAME"},
         "twelve",
         "YARNE_SEED is not a whole number ('twelve'): ignored, the clock seeds the random "
         "numbers"},
        {{"GAME"},
         "12x\x1b[2J",
         "YARNE_SEED is not a whole number ('12x\\x1b[2J'): ignored, the clock seeds the random "
         "numbers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeedVariableWarning(ReadProgramOptions(c.Given), c.SeedVariable), c.Warning)
            << (c.SeedVariable ? c.SeedVariable : "unset");
}

// Paging is the reverse of the option's NoPaging, so it is on unless refused. Each call builds its
// result anew: the --strict of the second does not show in the third.
TEST(RunOptions, CarryPagingAndStrict) {
    RunOptions run = RunOptionsFrom(ReadProgramOptions({"GAME"}), nullptr, nullptr);
    EXPECT_TRUE(run.Paging);
    EXPECT_FALSE(run.Strict);
    EXPECT_TRUE(run.UpperCaseEcho);
    EXPECT_FALSE(run.PrinterRaw);
    run = RunOptionsFrom(ReadProgramOptions({"--no-paging", "--strict", "GAME"}), nullptr, nullptr);
    EXPECT_FALSE(run.Paging);
    EXPECT_TRUE(run.Strict);
    run = RunOptionsFrom(ReadProgramOptions({"--printer-raw", "GAME"}), nullptr, nullptr);
    EXPECT_TRUE(run.PrinterRaw);
    EXPECT_FALSE(run.Strict);
}

// YARNE's additions for a run of the terminal program: none under --strict;
// the autosave as asked, else where the screen is drawn; the notes only for
// a player at a terminal.
TEST(RunOptions, CarryTheAdditionsForWhereTheProgramRuns) {
    struct Case {
        Args Given;
        Surroundings Where;
        bool Commands;
        bool Notes;
        bool AutosaveKept;
        bool AutosaveOn;
    };
    // Left at its defaults: no player at a terminal and no drawn screen.
    const Surroundings pipe;
    const Surroundings plain{.PlayerAtTerminal = true, .ScreenDrawn = false};
    const Surroundings screen{.PlayerAtTerminal = true, .ScreenDrawn = true};
    // AutosaveKept is lost only under --strict, while AutosaveOn also depends on the request and
    // the place. The pipe has it off until --autosave asks for it, the drawn screen has it on
    // until --no-autosave refuses. --strict wins even over an explicit --autosave.
    const Case cases[] = {
        {{"GAME"}, pipe, true, false, true, false},
        {{"GAME"}, plain, true, true, true, false},
        {{"GAME"}, screen, true, true, true, true},
        {{"--autosave", "GAME"}, pipe, true, false, true, true},
        {{"--no-autosave", "GAME"}, screen, true, true, true, false},
        {{"--strict", "GAME"}, screen, false, false, false, false},
        {{"--strict", "--autosave", "GAME"}, pipe, false, false, false, false},
    };
    for (const Case& c : cases) {
        const RunAdditions a =
            RunOptionsFrom(ReadProgramOptions(c.Given), nullptr, nullptr, c.Where).Additions;
        const std::string name = c.Given.front() +
                                 (c.Where.PlayerAtTerminal ? " at a terminal" : "") +
                                 (c.Where.ScreenDrawn ? " drawn" : "");
        EXPECT_EQ(a.Commands, c.Commands) << name;
        EXPECT_EQ(a.Notes, c.Notes) << name;
        EXPECT_EQ(a.AutosaveKept, c.AutosaveKept) << name;
        EXPECT_EQ(a.AutosaveOn, c.AutosaveOn) << name;
        // Commands is false in just the --strict cases, so it also tells when the version is left
        // empty. Otherwise the version is the text of --version without its last character.
        EXPECT_EQ(a.Version, c.Commands ? VersionText().substr(0, VersionText().size() - 1) : "")
            << name;
    }
}

// The split is at the last slash. "/LANTERN" keeps "/" as its folder, since an empty one would
// lose the root, and "games/" leaves an empty name. "/L" and "/b" look like paths at the root but
// stay whole, with "." as the folder.
TEST(GamePath, SplitsTheFolderOffTheBaseName) {
    struct Case {
        const char* Param;
        const char* Folder;
        const char* Name;
    };
    const Case cases[] = {
        {"LANTERN", ".", "LANTERN"},
        {"build/games/lantern/LANTERN", "build/games/lantern", "LANTERN"},
        {"../my games/LANTERN", "../my games", "LANTERN"},
        {"/usr/share/yarne/lantern/LANTERN", "/usr/share/yarne/lantern", "LANTERN"},
        {"/LANTERN", "/", "LANTERN"},
        {"games/", "games", ""},
        // The game's own switches are no paths.
        {"/L", ".", "/L"},
        {"/b", ".", "/b"},
        {" /L ", ".", " /L "},
        {"?", ".", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Param);
        GamePath p = SplitGamePath(c.Param);
        EXPECT_EQ(p.Folder, c.Folder);
        EXPECT_EQ(p.Name, c.Name);
    }
    // Only the game's own parameter is split: "dir/GAME" becomes the folder "dir" and the
    // parameter "GAME", while "/B" passes through unchanged.
    ProgramOptions o = ReadProgramOptions({"--plain", "dir/GAME", "/B"});
    EXPECT_EQ(o.GameFolder, "dir");
    EXPECT_EQ(o.Params, (Args{"GAME", "/B"}));
}

}  // namespace
}  // namespace yarne
