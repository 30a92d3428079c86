// YARNE: plays adventure games compiled with the Tessmark kit.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/folder_disk.h"
#include "host/printer.h"
#include "platform/control_bytes.h"
#include "shell/config.h"
#include "shell/demo.h"
#include "shell/ending.h"
#include "shell/options.h"
#include "shell/select.h"
#include "startup/startup.h"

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

// The options of the command line, with the player's options file before
// them when the run reads it; a line of the file not taken is said on
// standard error and the run goes on.
yarne::ProgramOptions ReadOptions(const std::vector<std::string>& args) {
    yarne::ProgramOptions options = yarne::ReadProgramOptions(args);
    if (!yarne::ReadsConfigFile(options, yarne::PlaysOnTerminal())) return options;
    const yarne::ConfigOptions config = yarne::ReadConfigFile(
        yarne::ConfigFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    for (const std::string& warning : config.Warnings) std::cerr << "yarne: " << warning << "\n";
    return yarne::WithConfigOptions(config, args);
}

}  // namespace

int main(int argc, char** argv) {
    // Output nobody reads any more (a closed pipe) is a failed write, said
    // in one line with status 1, not a silent death by SIGPIPE; the same for
    // a printer pipe whose reader went away.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const yarne::ProgramOptions options =
        ReadOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (int status = AnswerOptions(options); status >= 0) return status;
    const yarne::RunOptions run =
        yarne::RunOptionsFrom(options, std::getenv("YARNE_SEED"), std::getenv("YARNE_PRINTER"),
                              {.PlayerAtTerminal = yarne::PlaysOnTerminal(),
                               .ScreenDrawn = yarne::DrawsOnTerminal(options.Plain)});

    if (const std::string warning = yarne::SeedVariableWarning(options, std::getenv("YARNE_SEED"));
        !warning.empty())
        std::cerr << "yarne: " << warning << "\n";

    yarne::FilePrinter printer(run.PrinterPath, run.PrinterNamed ? yarne::PrinterName::Given
                                                                 : yarne::PrinterName::Default);
    std::unique_ptr<yarne::Platform> platform =
        yarne::CreatePlatform(printer, options.Plain, options.Strict,
                              {.Flow = options.Flow, .Paging = !options.NoPaging});
    yarne::FolderDisk disk(options.GameFolder, ".");
    const int status = yarne::RunToTheEnd(
        platform, [&] { yarne::PlayYarne(*platform, disk, run, options.Params); },
        {});  // the printer file is written byte by byte: nothing is held back
    // No game named at all: after the usage text, where the demo is.
    if (status == 2 && options.Params.empty())
        std::cerr << "yarne: " << yarne::NoGameNamedHint(yarne::DemoGamePath()) << "\n";
    return status;
}
