// Fuzz target: typed lines through the main loop of the demo game, started
// up to its first prompt. The input is the keys: the lines typed, with the
// answers to any question they raise, and YARNE's own "/" commands.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "turn/main_loop.h"

namespace {

// YARNE's own commands, undo and the autosave (to the disk in memory) too.
yarne::fuzz::StartedGame& Demo() {
    static yarne::fuzz::StartedGame demo(
        {.Seed = 1, .Additions = {.Commands = true, .AutosaveKept = true, .AutosaveOn = true}});
    return demo;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Demo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto game = Demo().Copy(std::string_view(reinterpret_cast<const char*>(data), size));
    yarne::fuzz::Run([&] { yarne::PlayGame(*game); });
    return 0;
}
