// What the fuzz targets share: a platform whose keys come from the input and
// whose screen is thrown away, the demo game built into a disk in memory,
// and a game started on it up to its first prompt.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "startup/startup.h"
#include "state/game.h"

namespace yarne::fuzz {

// Keys from a string ('\n' is Enter); the end of the keys ends the program,
// as the end of input does.
class KeysPlatform : public Platform {
  public:
    void SetKeys(std::string_view keys) {
        keys_.assign(keys);
        next_ = 0;
    }

    void Write(std::string_view text) override { written_ += text.size(); }
    void SetWindow(Window) override {}
    ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    void Flush() override {}
    bool KeyPressed() override { return next_ < keys_.size(); }
    int ReadKey() override {
        if (next_ >= keys_.size()) throw ProgramExit{0, {}};
        const char c = keys_[next_++];
        return c == '\n' ? kKeyEnter : static_cast<unsigned char>(c);
    }
    std::string ReadLine() override {
        std::string line;
        while (next_ < keys_.size() && keys_[next_] != '\n') line.push_back(keys_[next_++]);
        if (next_ >= keys_.size()) throw ProgramExit{0, {}};
        ++next_;
        return line;
    }
    std::uint8_t PrintByte(std::uint8_t) override { return kPrinterReadyStatus; }
    std::uint8_t PrinterStatus() override { return kPrinterReadyStatus; }
    void Delay(int) override {}
    void Tone(int, int) override {}

  private:
    std::string keys_;
    std::size_t next_ = 0;
    std::size_t written_ = 0;
};

// Numbers taken one after another from the front of the input; 0 (or the
// low end of the range) once it is used up.
class ByteSource {
  public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T InRange(T low, T high) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
        std::uint64_t value = 0;
        for (std::uint64_t seen = 0; seen < span && at_ < size_; seen = (seen << 8) | 0xFF)
            value = (value << 8) | data_[at_++];
        return static_cast<T>(
            static_cast<std::int64_t>(low) +
            static_cast<std::int64_t>(span == UINT64_MAX ? value : value % (span + 1)));
    }
    std::int16_t Int16() { return InRange<std::int16_t>(INT16_MIN, INT16_MAX); }
    bool Bool() { return InRange(0, 1) == 1; }
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Runs `play` and takes the program's end as the end of the run.
template <typename Play>
int Run(Play play) {
    try {
        play();
    } catch (const ProgramExit& e) {
        return e.Status;
    }
    return 0;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game files of the demo game, by extension.
inline std::map<std::string, std::string> DemoGameFiles() {
    const std::string source = ReadWholeFile(YARNE_FUZZ_GAME_SOURCE);
    build::BuildResult built = build::ParseSource(source, YARNE_FUZZ_GAME_SOURCE);
    if (!built.Ok() || built.Game.BaseName.empty()) std::abort();
    return build::EncodeGameFiles(built.Game);
}

inline constexpr const char* kGameName = "FUZZ";
// Start-up's keys: RETURN after the introduction, no instructions.
inline constexpr std::string_view kStartKeys = "\nN\n";

// The demo game on a memory disk, started up to its first prompt with the
// additions `run` asks for, as a front end starts it. Each run plays a copy
// of `Started`, so that every input begins from the same state.
struct StartedGame {
    KeysPlatform Screen;
    MemoryDisk Disk;
    std::unique_ptr<Game> Started;

    explicit StartedGame(const RunOptions& run = {.Seed = 1}) {
        for (const auto& [extension, bytes] : DemoGameFiles())
            Disk.GameFiles[kGameName + extension] = bytes;
        Started = std::make_unique<Game>(Screen, Disk, run);
        UseAdditions(*Started);
        Screen.SetKeys(kStartKeys);
        Run([&] { RunYarne(*Started, {kGameName}); });
    }

    // A fresh copy of the started game, to play `keys`.
    std::unique_ptr<Game> Copy(std::string_view keys) {
        Disk.Saves.clear();
        Screen.SetKeys(keys);
        return std::make_unique<Game>(*Started);
    }
};

}  // namespace yarne::fuzz
