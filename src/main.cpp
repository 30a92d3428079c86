// YARNE: plays adventure games compiled with the Tessmark kit.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ending.h"
#include "frontend/options.h"
#include "frontend/select.h"
#include "host/folder_disk.h"
#include "host/printer.h"
#include "startup/startup.h"
#include "state/game.h"

namespace {

// --help, --version and mistakes in the options: answered before any game
// starts. Returns the exit status, or -1 when the game should start.
int AnswerOptions(const yarne::ProgramOptions& options) {
    if (!options.Error.empty()) {
        std::cerr << "yarne: " << options.Error << "\n"
                  << "Try 'yarne --help' for more information.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << yarne::HelpText();
        return 0;
    }
    if (options.Version) {
        std::cout << yarne::VersionText();
        return 0;
    }
    return -1;
}

// YARNE's own commands, undo and the autosave: on unless --strict; the
// autosave by default only on the terminal's screen.
void UseAdditions(yarne::Game& game, yarne::Platform& platform,
                  const yarne::ProgramOptions& options) {
    if (options.Strict) return;
    game.Extras.Commands = true;
    game.Extras.Notes = yarne::PlaysOnTerminal();
    game.Extras.Version = yarne::VersionText();
    while (!game.Extras.Version.empty() && game.Extras.Version.back() == '\n')
        game.Extras.Version.pop_back();
    game.Extras.Autosave.Available = true;
    game.Extras.Autosave.On = options.Autosave.value_or(yarne::DrawsOnTerminal(options.Plain));
    platform.UseUndoKey(true);
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const yarne::ProgramOptions options =
        yarne::ReadProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (int status = AnswerOptions(options); status >= 0) return status;
    const yarne::RunOptions run =
        yarne::RunOptionsFrom(options, std::getenv("YARNE_SEED"), std::getenv("YARNE_PRINTER"));

    yarne::FilePrinter printer(run.PrinterPath);
    std::unique_ptr<yarne::Platform> platform =
        yarne::CreatePlatform(printer, options.Plain, options.Strict);
    yarne::FolderDisk disk(options.GameFolder, ".");
    return yarne::RunToTheEnd(
        platform,
        [&] {
            auto game = std::make_unique<yarne::Game>(*platform, disk, run);
            UseAdditions(*game, *platform, options);
            yarne::RunYarne(*game, options.Params);
        },
        [&] { printer.Flush(); });
}
