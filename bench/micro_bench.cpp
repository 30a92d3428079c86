// In-process figures on MAXGAME: loading the game files, one turn, one scan
// of the every-turn command entries, and printing one description. The
// screen takes the text and throws it away, so only the engine is timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/load.h"
#include "host/folder_disk.h"
#include "platform/platform.h"
#include "script/interpreter.h"
#include "startup/startup.h"
#include "state/game.h"
#include "texts/description.h"
#include "texts/room_description.h"
#include "turn/main_loop.h"

namespace {

class NullScreen : public yarne::Platform {
  public:
    void Write(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void SetWindow(yarne::Window) override {}
    yarne::ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(yarne::CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    bool ShowsStatusLine() override { return false; }
    void Flush() override {}
    bool KeyPressed() override { return true; }
    int ReadKey() override { return yarne::kKeyEnter; }
    std::string ReadLine() override { return {}; }
    std::uint8_t PrintByte(std::uint8_t) override { return yarne::kPrinterReadyStatus; }
    std::uint8_t PrinterStatus() override { return yarne::kPrinterReadyStatus; }
    void Delay(int) override {}
    void Tone(int, int) override {}
};

// A loaded MAXGAME with the verb names filled, standing in its first room.
struct Loaded {
    NullScreen screen;
    yarne::FolderDisk disk{YARNE_MAXGAME_DIR};
    yarne::Game g{screen, disk};

    Loaded() {
        g.Story.Files.BaseName = "MAXGAME";
        yarne::InitVerbNames(g);
        yarne::LoadGame(g);
    }
};

void LoadGameFiles(benchmark::State& state) {
    NullScreen screen;
    yarne::FolderDisk disk{YARNE_MAXGAME_DIR};
    for (auto _ : state) {
        auto g = std::make_unique<yarne::Game>(screen, disk);
        g->Story.Files.BaseName = "MAXGAME";
        yarne::InitVerbNames(*g);
        yarne::LoadGame(*g);
        benchmark::DoNotOptimize(g->Play.World.State.LastRoom);
    }
}
BENCHMARK(LoadGameFiles);

// A typed line played whole: parse, scripts, built-in verb, description,
// creatures. East and west in turn, so every turn walks into a room.
void OneTurn(benchmark::State& state) {
    auto game = std::make_unique<Loaded>();
    const yarne::Line east("EAST"), west("WEST");
    bool out = true;
    for (auto _ : state) {
        yarne::PlayLine(game->g, out ? east : west);
        out = !out;
    }
}
BENCHMARK(OneTurn);

// The every-turn entries (slot 0) scanned once for a command nobody handles.
void EveryTurnScan(benchmark::State& state) {
    auto game = std::make_unique<Loaded>();
    yarne::Word any("ANY"), noun("ANY"), object("ANY");
    for (auto _ : state) {
        game->g.Play.Parsed.Addressee = 0;
        yarne::RunCommandScripts(game->g, game->g.Random, {0, 0}, any, noun, object);
    }
}
BENCHMARK(EveryTurnScan);

void RoomDescription(benchmark::State& state) {
    auto game = std::make_unique<Loaded>();
    for (auto _ : state) {
        game->g.Console.LinesOutput = 0;
        yarne::PrintDescription(game->g, "ROOM_DESCR", 2);
    }
}
BENCHMARK(RoomDescription);

}  // namespace

BENCHMARK_MAIN();
