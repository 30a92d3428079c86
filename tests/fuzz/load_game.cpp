// Fuzz target: a whole game read from bytes through the disk. The input is
// the game's files one after another, each ended by the marker line
// "@@FILE@@": .DA1, .DA2, .DA3, .DA4, .DA5, .D$$, .TTL, .INS (the files the
// input does not reach are missing). The game is then started and its first
// room looked at.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"

namespace {

constexpr std::string_view kMarker = "@@FILE@@\n";
constexpr std::array<const char*, 8> kExtensions{".DA1", ".DA2", ".DA3", ".DA4",
                                                 ".DA5", ".D$$", ".TTL", ".INS"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace yarne;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    MemoryDisk disk;
    disk.GameFiles["FUZZ.DAT"] = "";
    for (const char* extension : kExtensions) {
        if (input.empty()) break;
        const std::size_t end = input.find(kMarker);
        disk.GameFiles[std::string("FUZZ") + extension] = std::string(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + kMarker.size());
    }
    fuzz::KeysPlatform screen;
    screen.SetKeys("\nN\nLOOK\nINVENTORY\nNORTH\n");
    auto game = std::make_unique<Game>(screen, disk, RunOptions{.Seed = 1});
    fuzz::Run([&] { RunYarne(*game, {"FUZZ"}); });
    return 0;
}
