// Fuzz target: resuming an autosave. The input is the autosave's file; the
// demo game is started with the autosave on, checks the file (its saved
// game, its game's digest and the facts after it), asks whether to resume
// it (answered wrongly first, then Y) and is played on for a few commands,
// undo among them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace {

struct Resume {
    yarne::fuzz::KeysPlatform Screen;
    yarne::MemoryDisk Disk;

    Resume() {
        for (const auto& [extension, bytes] : yarne::fuzz::DemoGameFiles())
            Disk.GameFiles[yarne::fuzz::kGameName + extension] = bytes;
    }
};

Resume& Demo() {
    static Resume demo;
    return demo;
}

constexpr const char* kKeys =
    "x\n\ny\n\nN\nLOOK\nEXAMINE IT\nCOLORS\nNORTH\n/UNDO\n/REDO\nINVENTORY\nSCORE\nSOUTH\n"
    "/UNDO\nQUIT\nY\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Demo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Resume& demo = Demo();
    demo.Disk.Saves.clear();
    demo.Disk.Saves[std::string(yarne::fuzz::kGameName) + ".AUTOSAVE"] =
        std::string(reinterpret_cast<const char*>(data), size);
    demo.Screen.SetKeys(kKeys);
    const yarne::RunOptions run{
        .Seed = 1,
        .Additions = {.Commands = true, .Notes = true, .AutosaveKept = true, .AutosaveOn = true}};
    yarne::fuzz::Run(
        [&] { yarne::PlayYarne(demo.Screen, demo.Disk, run, {yarne::fuzz::kGameName}); });
    return 0;
}
