// yarne-test: plays a walkthrough file in a game and checks the expectations
// it holds (see walkthrough.h): exit 0 when they all hold, 1 with the first
// one that failed and the response around it (with --keep-going, every one
// that failed), 2 for a mistake in the walkthrough or the command line.
// --junit FILE writes the outcome as a JUnit XML report too.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_input.h"
#include "walkthrough.h"

namespace {

constexpr const char* kUsage =
    "usage: yarne-test [--keep-going] [--junit FILE] WALKTHROUGH [SOURCE|[DIRECTORY/]NAME]\n"
    "\n"
    "Plays the game with a fixed seed, typing the lines of WALKTHROUGH and\n"
    "checking its '# expect TEXT', '# score N', '# room NAME' and '# won'\n"
    "lines. The game is a source file or a set of game files; without one it\n"
    "is the source beside the walkthrough with the same name and '.src'.\n"
    "\n"
    "  --keep-going   report every expectation that fails, not only the first\n"
    "  --junit FILE   write a JUnit XML report of the expectations to FILE\n";

// Fixed, so that a walkthrough meets the same random choices in each run.
constexpr std::uint32_t kSeed = 1;

}  // namespace

namespace {

struct Options {
    bool Help = false;
    bool KeepGoing = false;
    std::string JUnit;
    std::vector<std::string> Args;  // the walkthrough and the game
};

// Gives nothing for a command line that cannot be used, and main then prints the usage and returns
// 2. Options and names may come in any order.
std::optional<Options> ReadOptions(const std::vector<std::string>& words) {
    Options o;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "-h" || w == "--help") {
            o.Help = true;
        } else if (w == "--keep-going") {
            o.KeepGoing = true;
        } else if (w == "--junit" && i + 1 < words.size()) {
            // Takes the next word whatever it looks like. When "--junit" is the last word, or
            // "--junit=" has no name after it, the test for '-' below refuses it.
            o.JUnit = words[++i];
        } else if (w.starts_with("--junit=") && w.size() > 8) {
            o.JUnit = w.substr(8);
        } else if (w.starts_with("-")) {
            return std::nullopt;
        } else {
            o.Args.push_back(w);
        }
    }
    // Asking for help needs no walkthrough, so the count of names is not tested then.
    if (!o.Help && (o.Args.empty() || o.Args.size() > 2)) return std::nullopt;
    return o;
}

bool WriteJUnit(const std::string& path, const std::string& report) {
    std::ofstream out(path, std::ios::binary);
    out << report;
    // Closing writes out what is still buffered, so a full disk shows in the stream's state only
    // after this. A file that could not be opened fails the same test.
    out.close();
    if (out) return true;
    std::cerr << path << ": cannot write the JUnit report\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ReadOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options && options->Help) {
        std::cout << kUsage;
        return 0;
    }
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    const std::vector<std::string>& args = options->Args;
    const std::string walkPath = args[0];
    // The extension is replaced, not added: "walks/cave.txt" gives "walks/cave.src".
    const std::string game =
        args.size() == 2 ? args[1]
                         : std::filesystem::path(walkPath).replace_extension(".src").string();
    std::ifstream in(walkPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << walkPath << ": cannot read the file\n";
        return 2;
    }
    std::vector<std::string> errors;
    const auto steps = yarne::tools::ReadWalkthrough(text.str(), walkPath, errors);
    for (const auto& e : errors) std::cerr << e << "\n";
    // All mistakes are shown at once and the game is not loaded. The report's own success does not
    // matter here, as the exit code is 2 either way.
    if (!errors.empty()) {
        if (!options->JUnit.empty())
            WriteJUnit(options->JUnit, yarne::tools::JUnitMistakes(errors, walkPath));
        return 2;
    }
    yarne::tools::Loaded loaded = yarne::tools::LoadSourceOrGame(game);
    if (!loaded.Ok) return 2;
    // The outcomes in the verdict point into `steps`, so `steps` must stay alive and unchanged
    // until the JUnit report is made.
    const auto verdict = yarne::tools::PlayWalkthrough(loaded.Result.Game, steps, walkPath, kSeed,
                                                       options->KeepGoing);
    // Written before the verdict is looked at, so passed and failed runs both leave a report. One
    // that cannot be written gives 2, even when an expectation failed.
    if (!options->JUnit.empty() &&
        !WriteJUnit(options->JUnit, yarne::tools::JUnitReport(verdict, walkPath)))
        return 2;
    if (!verdict.Passed) {
        std::cout << verdict.Report;
        if (!verdict.Report.ends_with("\n")) std::cout << "\n";
        return 1;
    }
    return 0;
}
