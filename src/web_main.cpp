// YARNE in a web page: the engine with the browser's screen, keys and disk.
// The page starts the program with its options ("--seed N" for ?seed=N)
// and the game's base name; the game's files and its saves come from the
// page.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/web/web_disk.h"
#include "frontend/web/web_platform.h"
#include "shell/ending.h"
#include "startup/startup.h"

namespace {

// clang-format off
EM_JS(void, web_ended, (int status, const char* message), {
    Module.web.ended(status, UTF8ToString(message));
});
// clang-format on

// The page's options, taken off the front of the parameters. The page has
// YARNE's own commands, undo, the notes, and the game kept in its store
// after every step, offered again on the next visit.
yarne::RunOptions TakePageOptions(std::vector<std::string>& params) {
    yarne::RunOptions run;
    run.Additions = {.Commands = true,
                     .Notes = true,
                     .AutosaveKept = true,
                     .AutosaveOn = true,
                     .EndChoices = true,
                     .LineEditing = true};
    while (params.size() >= 2 && params[0] == "--seed") {
        run.Seed = yarne::ReadSeed(params[1]);
        params.erase(params.begin(), params.begin() + 2);
    }
    return run;
}

}  // namespace

// Whatever ends the program, the screen is shown and the page is told why,
// with the terminal program's status.
int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    const yarne::RunOptions run = TakePageOptions(params);
    std::unique_ptr<yarne::Platform> platform;
    std::optional<yarne::WebDisk> disk;
    return yarne::RunToTheEnd(
        platform,
        [&] {
            platform = std::make_unique<yarne::WebPlatform>();
            disk.emplace();
            yarne::PlayYarne(*platform, *disk, run, params);
        },
        {}, [](const yarne::ProgramExit& end) { web_ended(end.Status, end.Message.c_str()); });
}
