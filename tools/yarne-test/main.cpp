// yarne-test: plays a walkthrough file in a game and checks the expectations
// it holds (see walkthrough.h): exit 0 when they all hold, 1 with the first
// one that failed and the response around it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_input.h"
#include "walkthrough.h"

namespace {

constexpr const char* kUsage =
    "usage: yarne-test WALKTHROUGH [SOURCE|[DIRECTORY/]NAME]\n"
    "\n"
    "Plays the game with a fixed seed, typing the lines of WALKTHROUGH and\n"
    "checking its '# expect TEXT', '# score N', '# room NAME' and '# won'\n"
    "lines. The game is a source file or a set of game files; without one it\n"
    "is the source beside the walkthrough with the same name and '.src'.\n";

constexpr std::uint32_t kSeed = 1;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.empty() || args.size() > 2 || args[0].starts_with("-")) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string walkPath = args[0];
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
    if (!errors.empty()) return 2;
    yarne::tools::Loaded loaded = yarne::tools::LoadSourceOrGame(game);
    if (!loaded.Ok) return 2;
    const auto verdict = yarne::tools::PlayWalkthrough(loaded.Result.Game, steps, walkPath, kSeed);
    if (!verdict.Passed) {
        std::cout << verdict.Report;
        if (!verdict.Report.ends_with("\n")) std::cout << "\n";
        return 1;
    }
    return 0;
}
