// Fuzz target: restoring a saved game. The input is the saved-game file;
// the demo game, started up to its first prompt, restores it and is played
// on for a few commands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "turn/main_loop.h"

namespace {

yarne::fuzz::StartedGame& Demo() {
    static yarne::fuzz::StartedGame demo;
    return demo;
}

constexpr const char* kKeys =
    "RESTORE\nFUZZ\nLOOK\nINVENTORY\nSCORE\nEXAMINE LANTERN\nNORTH\nSOUTH\nWAIT\nSAVE\nAGAIN\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Demo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto game = Demo().Copy(kKeys);
    Demo().Disk.Saves["FUZZ.$AV"] = std::string(reinterpret_cast<const char*>(data), size);
    yarne::fuzz::Run([&] { yarne::PlayGame(*game); });
    return 0;
}
