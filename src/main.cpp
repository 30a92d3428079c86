// YARNE: plays adventure games compiled with the Tessmark kit.
#include <csignal>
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
#include "platform/control_bytes.h"
#include "startup/startup.h"
#include "state/game.h"

namespace {

// --help, --version and mistakes in the options: answered before any game
// starts. Returns the exit status, or -1 when the game should start.
int AnswerOptions(const yarne::ProgramOptions& options) {
    if (!options.Error.empty()) {
        std::cerr << "yarne: " << yarne::ControlBytesEscaped(options.Error) << "\n"
                  << "Try 'yarne --help' for more information.\n";
        return 2;
    }
    if (!options.Help && !options.Version) return -1;
    std::cout << (options.Help ? yarne::HelpText() : yarne::VersionText()) << std::flush;
    if (std::cout) return 0;
    std::cerr << "yarne: cannot write to the standard output\n";
    return 1;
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
    // Output nobody reads any more (a closed pipe) is a failed write, said
    // in one line with status 1, not a silent death by SIGPIPE; the same for
    // a printer pipe whose reader went away.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const yarne::ProgramOptions options =
        yarne::ReadProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (int status = AnswerOptions(options); status >= 0) return status;
    const yarne::RunOptions run =
        yarne::RunOptionsFrom(options, std::getenv("YARNE_SEED"), std::getenv("YARNE_PRINTER"));

    if (const std::string warning = yarne::SeedVariableWarning(options, std::getenv("YARNE_SEED"));
        !warning.empty())
        std::cerr << "yarne: " << warning << "\n";

    yarne::FilePrinter printer(run.PrinterPath, run.PrinterNamed ? yarne::PrinterName::Given
                                                                 : yarne::PrinterName::Default);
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
