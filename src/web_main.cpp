// YARNE in a web page: the engine with the browser's screen, keys and disk.
// The page starts the program with its options ("--seed N" for ?seed=N)
// and the game's base name; the game's files and its saves come from the
// page.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/web/web_disk.h"
#include "frontend/web/web_platform.h"
#include "startup/startup.h"
#include "state/game.h"

namespace {

// clang-format off
EM_JS(void, web_ended, (int status, const char* message), {
    Module.web.ended(status, UTF8ToString(message));
});
// clang-format on

// The page's options, taken off the front of the parameters.
yarne::RunOptions TakePageOptions(std::vector<std::string>& params) {
    yarne::RunOptions run;
    while (params.size() >= 2 && params[0] == "--seed") {
        run.Seed = yarne::ReadSeed(params[1]);
        params.erase(params.begin(), params.begin() + 2);
    }
    return run;
}

}  // namespace

// Whatever ends the program, the screen is shown and the page is told why.
int main(int argc, char** argv) {
    std::optional<yarne::WebPlatform> platform;
    std::optional<yarne::WebDisk> disk;
    std::vector<std::string> params(argv + 1, argv + argc);
    const yarne::RunOptions run = TakePageOptions(params);
    yarne::ProgramExit exit;
    try {
        platform.emplace();
        disk.emplace();
        auto game = std::make_unique<yarne::Game>(*platform, *disk, run);
        // YARNE's own commands, undo, and the game kept in the page's store
        // after every step, offered again on the next visit.
        game->Extras.Commands = true;
        game->Extras.Notes = true;
        game->Extras.Autosave.Available = true;
        game->Extras.Autosave.On = true;
        platform->UseUndoKey(true);
        yarne::RunYarne(*game, params);
    } catch (const yarne::ProgramExit& e) {
        exit = e;
    } catch (const std::exception& e) {
        exit = {1, e.what()};
    } catch (...) {
        exit = {1, "an unexpected error"};
    }
    if (platform) platform->Flush();
    web_ended(exit.Status, exit.Message.c_str());
    return exit.Status;
}
