#include "walkthrough.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "startup/startup.h"
#include "state/game.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne::tools {
namespace {

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "";
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// Runs of blanks and line ends as one blank, without blanks at the ends.
std::string Flattened(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

bool IsWholeNumber(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && s.size() < 6 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Expectation {
    const char* Word;
    Step::Kind What;
    bool TakesText;
};
constexpr Expectation kExpectations[] = {
    {"expect", Step::Expect, true},
    {"score", Step::Score, true},
    {"room", Step::Room, true},
    {"won", Step::Won, false},
};

// The game seen through the plain stream: the keys come from the
// walkthrough, the screen is kept as text, and before each line is typed
// the expectations that stand above it are checked.
class WalkPlatform : public Platform {
  public:
    WalkPlatform(const std::vector<Step>& steps, const std::string& fileName)
        : steps_(steps), file_(fileName) {}

    Game* Played = nullptr;
    std::optional<std::string> Failure;

    // As in the plain stream: the status line (drawn in the full-screen
    // window) is not shown, nor are carriage returns.
    void Write(std::string_view text) override {
        if (window_ == Window::FullScreen) return;
        for (char c : text)
            if (c != '\r') screen_.push_back(c);
    }
    void SetWindow(Window w) override { window_ = w; }
    ScreenPos CursorPosition() override { return {}; }
    void GotoXY(int, int) override {}
    void ClearWindow() override {}
    void SetCursorShape(CursorShape) override {}
    void SetColours(int, int) override {}
    bool IsMonochrome() override { return false; }
    bool ShowsStatusLine() override { return false; }
    void Flush() override {}
    bool KeyPressed() override { return true; }
    int ReadKey() override {
        if (typed_ >= line_.size()) {
            if (!NextLine()) throw ProgramExit{0, {}};
            typed_ = 0;
        }
        const char c = line_[typed_++];
        if (c != '\n') return static_cast<unsigned char>(c);
        responseStart_ = screen_.size();
        return kKeyEnter;
    }
    std::string ReadLine() override {
        std::string line;
        for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) line.push_back(static_cast<char>(k));
        Write(line + "\n");
        responseStart_ = screen_.size();
        return line;
    }
    std::uint8_t PrintByte(std::uint8_t) override { return kPrinterReadyStatus; }
    std::uint8_t PrinterStatus() override { return kPrinterReadyStatus; }
    void Delay(int) override {}
    void Tone(int, int) override {}

    // After the game has ended: the expectations that follow are checked; a
    // line still to type is a failure.
    void CheckTheRest() {
        while (!Failure && next_ < steps_.size()) {
            const Step& s = steps_[next_++];
            if (s.What == Step::Type)
                Fail(s, "the game has ended, and this line cannot be typed");
            else
                Check(s);
        }
    }

  private:
    // Checks the expectations up to the next line to type; false at the end
    // of the walkthrough. A failed expectation stops the game.
    bool NextLine() {
        while (next_ < steps_.size() && steps_[next_].What != Step::Type) {
            Check(steps_[next_++]);
            if (Failure) throw ProgramExit{1, {}};
        }
        if (next_ >= steps_.size()) return false;
        const Step& s = steps_[next_++];
        line_ = Utf8ToCp437(s.Text).value_or(s.Text) + "\n";
        return true;
    }

    std::string Response() const { return Cp437ToUtf8(screen_.substr(responseStart_)); }

    void Check(const Step& s) {
        const World& w = Played->Play.World;
        switch (s.What) {
            case Step::Expect:
                if (Flattened(Response()).find(Flattened(s.Text)) == std::string::npos)
                    Fail(s, "the response does not hold \"" + s.Text + "\"");
                break;
            case Step::Score: {
                const int score = TotalScore(w);
                if (std::to_string(score) != s.Text)
                    Fail(s, "the score is " + std::to_string(score) + ", not " + s.Text);
                break;
            }
            case Step::Room: {
                const RoomRecord* room = CurrentRoomRecord(w);
                const std::string name = room ? Cp437ToUtf8(room->Name.view()) : "(no room)";
                if (!SameIgnoringCase(name, s.Text))
                    Fail(s, "the room is \"" + name + "\", not \"" + s.Text + "\"");
                break;
            }
            case Step::Won:
                if (!w.State.GameWon) Fail(s, "the game is not won");
                break;
            case Step::Type:
            case Step::Comment:
                break;
        }
    }

    void Fail(const Step& s, const std::string& what) {
        Failure = file_ + ":" + std::to_string(s.Line) + ": " + what + "; the response was:\n" +
                  Response();
    }

    const std::vector<Step>& steps_;
    const std::string& file_;
    std::size_t next_ = 0;
    std::string line_;
    std::size_t typed_ = 0;
    std::string screen_;
    std::size_t responseStart_ = 0;
    Window window_ = Window::Scroll;
};

}  // namespace

std::vector<Step> ReadWalkthrough(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& errors) {
    std::vector<Step> steps;
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != '#') {
            steps.push_back({number, Step::Type, line});
            continue;
        }
        const std::string rest = Trimmed(std::string_view(line).substr(1));
        const std::string word = rest.substr(0, rest.find(' '));
        const std::string value = Trimmed(std::string_view(rest).substr(word.size()));
        Step step{number, Step::Comment, rest};
        for (const Expectation& e : kExpectations) {
            if (word != e.Word) continue;
            step = {number, e.What, value};
            const std::string at = fileName + ":" + std::to_string(number) + ": # " + word;
            if (e.TakesText == value.empty())
                errors.push_back(at +
                                 (e.TakesText ? " needs what it expects" : " takes nothing more"));
            else if (e.What == Step::Score && !IsWholeNumber(value))
                errors.push_back(at + " needs a whole number, not '" + value + "'");
        }
        steps.push_back(step);
    }
    return steps;
}

Verdict PlayWalkthrough(const build::GameData& game, const std::vector<Step>& steps,
                        const std::string& fileName, std::uint32_t seed) {
    MemoryDisk disk;
    for (const auto& [extension, bytes] : build::EncodeGameFiles(game))
        disk.GameFiles[game.BaseName + extension] = bytes;
    RunOptions options;
    options.Seed = seed;
    WalkPlatform platform(steps, fileName);
    auto played = std::make_unique<Game>(platform, disk, options);
    platform.Played = played.get();
    try {
        RunYarne(*played, {game.BaseName});
    } catch (const ProgramExit&) {
    }
    platform.CheckTheRest();
    if (platform.Failure) return {false, *platform.Failure};
    return {true, ""};
}

}  // namespace yarne::tools
