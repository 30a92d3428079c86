// Fuzz target: a small game written in the builder's source format, played
// with typed lines, so that what a command entry leaves behind meets the
// lines that follow it. The input is the source, a marker line "@@KEYS@@",
// then the keys typed from the first key of start-up on. An input whose
// source does not build is passed over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"

namespace {

constexpr std::string_view kMarker = "@@KEYS@@\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace yarne;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kMarker);
    if (marker == std::string_view::npos) return 0;
    build::BuildResult built = build::ParseSource(input.substr(0, marker), "fuzz.src");
    if (!built.Ok() || built.Game.BaseName.empty()) return 0;
    MemoryDisk disk;
    for (const auto& [extension, bytes] : build::EncodeGameFiles(built.Game))
        disk.GameFiles[built.Game.BaseName + extension] = bytes;
    fuzz::KeysPlatform screen;
    screen.SetKeys(input.substr(marker + kMarker.size()));
    auto game = std::make_unique<Game>(screen, disk, RunOptions{.Seed = 1});
    fuzz::Run([&] { RunYarne(*game, {built.Game.BaseName}); });
    return 0;
}
