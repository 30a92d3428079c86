// Plays a two-room game on the engine alone, as a front end starts it: the
// game files are built in memory and served by a MemoryDisk, the keys come
// from a string and the screen is a string. Exits 0 when the transcript is
// as expected.
#include <iostream>
#include <string>

#include "builder/game_data.h"
#include "builder/source.h"
#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "startup/startup.h"

namespace {

// Keys from a string; the screen is kept as text with CR LF made LF.
class ScriptedPlatform : public yarne::Platform {
  public:
    explicit ScriptedPlatform(std::string keys) : keys_(std::move(keys)) {}
    std::string Screen;

    // Dropping CR here lets the expected transcript be written with plain LF line ends.
    void Write(std::string_view text) override {
        for (char c : text)
            if (c != '\r') Screen.push_back(c);
    }
    // Window and cursor calls do nothing, so text lands in Screen in the order it is written, not
    // where it would show. That is why the expected transcript has each status line below the room
    // text.
    void SetWindow(yarne::Window) override {}
    yarne::ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(yarne::CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    void Flush() override {}
    bool KeyPressed() override { return next_ < keys_.size(); }
    int ReadKey() override {
        // Running out of keys ends the game by exception with status 0, so the script needs no
        // quit command.
        if (next_ >= keys_.size()) throw yarne::ProgramExit{0, {}};
        const char c = keys_[next_++];
        // The cast keeps bytes above 127 from turning into negative key codes where char is
        // signed.
        return c == '\n' ? yarne::kKeyEnter : static_cast<unsigned char>(c);
    }
    std::string ReadLine() override {
        std::string line;
        while (next_ < keys_.size() && keys_[next_] != '\n') line.push_back(keys_[next_++]);
        // A last line without its '\n' is dropped, neither returned nor echoed. The throw comes
        // before the echo, so the transcript can stop right after a prompt.
        if (next_ >= keys_.size()) throw yarne::ProgramExit{0, {}};
        ++next_;
        // Typed text reaches the transcript through this echo, as in "What Now? NORTH"; ReadKey
        // echoes nothing.
        Screen += line + "\n";
        return line;
    }
    std::uint8_t PrintByte(std::uint8_t) override { return yarne::kPrinterReadyStatus; }
    std::uint8_t PrinterStatus() override { return yarne::kPrinterReadyStatus; }
    void Delay(int) override {}
    void Tone(int, int) override {}

  private:
    std::string keys_;
    std::size_t next_ = 0;
};

constexpr const char* kSource = R"(game TWO
StartRoom hall
room hall
  Name Great Hall
  Description
  | A great hall. A study lies north.
  North study
room study
  Name Study
  Description
  | A quiet study.
  South hall
intro
| Two rooms.
)";

// Compared byte for byte, so the spaces that end the status lines and the last prompt matter. MOVE
// goes from 0 to 3 over the three commands, LOOK included.
constexpr const char* kExpected = R"(

             Created using: The Tessmark Adventure Kit, version 1.0
           Tessmark is a trademark of Brenvale. All rights reserved.
              Tessmark was written by the Brenvale authoring team
                                  Distributed by
                                    Brenvale
                               Box 17, Orrin Quay
                          Lowmarsh, Saltree Vale 4021
 
            Reading data, please wait (should take 10 to 15 seconds)
 Two rooms.

                    -- Hit <RETURN> to continue --



A great hall. A study lies north.
 Great Hall                                       SCORE: 0       MOVE: 0        
What Now? NORTH

A quiet study.
 Study                                            SCORE: 0       MOVE: 1        
What Now? LOOK

A quiet study.
 Study                                            SCORE: 0       MOVE: 2        
What Now? SOUTH

A great hall. A study lies north.
 Great Hall                                       SCORE: 0       MOVE: 3        
What Now? )";

}  // namespace

int main() {
    yarne::build::BuildResult built = yarne::build::ParseSource(kSource, "two.src");
    for (const auto& e : built.Errors) std::cerr << e.ToString() << "\n";
    if (!built.Ok()) return 1;
    yarne::MemoryDisk disk;
    for (const auto& [extension, bytes] : yarne::build::EncodeGameFiles(built.Game))
        disk.GameFiles["TWO" + extension] = bytes;

    // The first newline answers the RETURN prompt after the introduction; three commands follow,
    // and the fourth "What Now?" finds no keys left.
    ScriptedPlatform screen("\nNORTH\nLOOK\nSOUTH\n");
    // Stays -1 if PlayYarne returns without throwing ProgramExit, which then counts as a failure.
    int status = -1;
    try {
        yarne::PlayYarne(screen, disk, yarne::RunOptions{}, {"TWO"});
    } catch (const yarne::ProgramExit& e) {
        status = e.Status;
    }
    if (status != 0 || screen.Screen != kExpected) {
        std::cerr << "status " << status << ", screen:\n" << screen.Screen;
        return 1;
    }
    return 0;
}
