/*
 * Reads a walkthrough into steps, plays them in a game and reports on the expectations among them.
 * WalkPlatform takes the place of keyboard and screen, and the game itself drives the run: when it
 * asks for a key and the current line is used up, the platform checks the expectations above the
 * next line and then hands that line out. The run ends by a ProgramExit or by the game returning,
 * after which CheckTheRest deals with the steps left over. Outcomes point to elements of the steps
 * vector, so it must outlive the verdict and must not be changed.
 */
#include "walkthrough.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "markup.h"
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
    // Lets an expected text match a response that the game has wrapped: "a small\n  lamp " becomes
    // "a small lamp". A blank is held back until another character follows, so none is left at the
    // end.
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

// Accepts one to five digits after an optional '-': "-12345" passes, while "+5", "-" and "123456"
// do not.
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
// Words are in lower case, as MeantDirective compares a lowered first letter with them. Typed
// lines and comments have no row here.
constexpr Expectation kExpectations[] = {
    {"expect", Step::Expect, true},
    {"score", Step::Score, true},
    {"room", Step::Room, true},
    {"won", Step::Won, false},
};

// "# expect TEXT", as the walkthrough writes the expectation.
std::string DirectiveText(const Step& s) {
    for (const Expectation& e : kExpectations)
        if (e.What == s.What)
            return std::string("# ") + e.Word + (s.Text.empty() ? "" : " ") + s.Text;
    return "# " + s.Text;
}

// The letters to change, add, drop or swap with the next to make one word
// the other, ignoring case.
std::size_t LettersApart(std::string_view x, std::string_view y) {
    const std::string a = LowerCase(x), b = LowerCase(y);
    // d[i][j] is the distance between the first i letters of a and the first j of b. Row and
    // column 0 stand for an empty word, which is as far away as the other word is long.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours in swapped order cost 1 instead of the 2 of two changes, so "socre"
            // is 1 from "score". Both indexes must be above 1, as the step looks two letters back.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The directive that the first word of a comment line seems meant to be:
// the same in other letters, or, starting with its letter, one letter from
// a short one or two from "expect". A comment is free to start otherwise.
const Expectation* MeantDirective(std::string_view word) {
    // An exact directive is returned as well, so the caller has to compare the spelling. "Score"
    // and "scores" give "score", and "except", two letters off, gives "expect"; "want" is two from
    // "won" and stays a comment.
    if (word.empty()) return nullptr;
    for (const Expectation& e : kExpectations) {
        const std::string_view name = e.Word;
        const std::size_t most = name.size() >= 6 ? 2 : 1;
        if (SameIgnoringCase(word, name) ||
            (LowerCase(word.substr(0, 1)) == name.substr(0, 1) && LettersApart(word, name) <= most))
            return &e;
    }
    return nullptr;
}

// The game seen through the plain stream: the keys come from the
// walkthrough, the screen is kept as text, and before each line is typed
// the expectations that stand above it are checked.
class WalkPlatform : public Platform {
  public:
    // Both the steps and the file name are kept by reference, so they must outlive the platform.
    // An expectation starts as not reached, and stays so if the run stops before it.
    WalkPlatform(const std::vector<Step>& steps, const std::string& fileName, bool keepGoing)
        : steps_(steps), file_(fileName), keepGoing_(keepGoing) {
        for (const Step& s : steps_)
            if (s.What != Step::Type && s.What != Step::Comment)
                Outcomes.push_back({&s, Outcome::NotReached, {}});
    }

    // Set after construction, because the game itself needs the platform to be built. Check reads
    // the game's state through it, so it must be set before the first key is asked for.
    Game* Played = nullptr;
    std::vector<Outcome> Outcomes;  // in walkthrough order
    bool Failed = false;

    // As in the plain stream: the status line (drawn in the full-screen
    // window) is not shown, nor are carriage returns.
    void Write(std::string_view text) override {
        // `screen_` grows over the whole run and keeps the game's CP437 bytes; Response cuts out
        // and converts the part that is wanted.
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
        // `line_` is empty at the start, so the first key asked for already fetches a line. By the
        // time a new line is needed, the game has written its whole response to the last one,
        // which makes this the moment to check.
        if (typed_ >= line_.size()) {
            if (!NextLine()) throw ProgramExit{0, {}};
            typed_ = 0;
        }
        const char c = line_[typed_++];
        if (c != '\n') return static_cast<unsigned char>(c);
        // Enter ends the line, so what is written from here on is the response to it.
        responseStart_ = screen_.size();
        return kKeyEnter;
    }
    std::string ReadLine() override {
        std::string line;
        for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) line.push_back(static_cast<char>(k));
        // The typed line is echoed so that it stands on the screen text, and the start of the
        // response then moves past it. Otherwise "# expect lamp" could match the player's own
        // "take lamp".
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
        // When the walkthrough ran out first, nothing is left to do. When the game ended by
        // itself, expectations up to the next typed line are still checked against its last
        // response.
        while (!Stopped() && next_ < steps_.size()) {
            const Step& s = steps_[next_++];
            if (s.What != Step::Type) {
                Check(s);
                continue;
            }
            // A line to type has no outcome from the constructor, and Fail needs one to write
            // into. Sorting by line puts the new one in its place among the others.
            Outcomes.push_back({&s, Outcome::NotReached, {}});
            std::stable_sort(Outcomes.begin(), Outcomes.end(),
                             [](const auto& a, const auto& b) { return a.Of->Line < b.Of->Line; });
            Fail(s, "the game has ended, and this line cannot be typed");
            return;  // what follows it cannot be checked
        }
    }

  private:
    // Checks the expectations up to the next line to type; false at the end
    // of the walkthrough. A failed expectation stops the game.
    bool NextLine() {
        // `next_` moves on before the check, so a step is checked once even when the run is
        // stopped by it. The exception leads out of the game from deep inside its key reading;
        // PlayWalkthrough catches it.
        while (next_ < steps_.size() && steps_[next_].What != Step::Type) {
            Check(steps_[next_++]);
            if (Stopped()) throw ProgramExit{1, {}};
        }
        if (next_ >= steps_.size()) return false;
        const Step& s = steps_[next_++];
        // The line end stands for Enter, so a blank line in the walkthrough types Enter alone.
        // Text that has no CP437 form is typed with its bytes as they are.
        line_ = Utf8ToCp437(s.Text).value_or(s.Text) + "\n";
        return true;
    }

    std::string Response() const { return Cp437ToUtf8(screen_.substr(responseStart_)); }

    bool Stopped() const { return Failed && !keepGoing_; }

    Outcome& OutcomeOf(const Step& s) {
        // Compares addresses, not contents, so `s` must be the element of `steps_` itself. It must
        // have an outcome, as the result of the search is used without a test.
        return *std::find_if(Outcomes.begin(), Outcomes.end(),
                             [&](const Outcome& o) { return o.Of == &s; });
    }

    void Check(const Step& s) {
        const World& w = Played->Play.World;
        // Marked as held first; Fail changes that if the test below goes wrong.
        if (s.What != Step::Comment && s.What != Step::Type) OutcomeOf(s).What = Outcome::Held;
        switch (s.What) {
            case Step::Expect:
                if (Flattened(Response()).find(Flattened(s.Text)) == std::string::npos)
                    Fail(s, "the response does not hold \"" + s.Text + "\"");
                break;
            case Step::Score: {
                const int score = TotalScore(w);
                // Numbers are compared as text, so the walkthrough has to write the score as
                // std::to_string does.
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
        Outcome& o = OutcomeOf(s);
        o.What = Outcome::Failed;
        // Begins like "walk.txt:12: the score is 5, not 10; the response was:". JUnitReport uses
        // this first line alone as the failure's message.
        o.Report = file_ + ":" + std::to_string(s.Line) + ": " + what + "; the response was:\n" +
                   Response();
        Failed = true;
    }

    const std::vector<Step>& steps_;
    const std::string& file_;
    bool keepGoing_ = false;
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
    // Raised before a line is looked at, so the first line is 1, as editors count.
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line end runs to the end of the text; `pos` then goes past the end
        // and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != '#') {
            // Blank lines are steps too, and press Enter in the game.
            steps.push_back({number, Step::Type, line});
            continue;
        }
        // One '#' is taken off, so "## score is low" has "#" as its first word, which is no
        // directive and resembles none.
        const std::string rest = Trimmed(std::string_view(line).substr(1));
        const std::string word = rest.substr(0, rest.find(' '));
        const std::string value = Trimmed(std::string_view(rest).substr(word.size()));
        Step step{number, Step::Comment, rest};
        // A near miss is an error, since as a comment it would silently check nothing. The step is
        // still added and the reading goes on, so that all mistakes come out together.
        const Expectation* meant = MeantDirective(word);
        if (meant && word != meant->Word)
            errors.push_back(fileName + ":" + std::to_string(number) + ": '# " + word +
                             "' is not a directive; did you mean '# " + meant->Word +
                             "'? (a comment that starts with such a word is written '## ...')");
        for (const Expectation& e : kExpectations) {
            if (word != e.Word) continue;
            step = {number, e.What, value};
            const std::string at = fileName + ":" + std::to_string(number) + ": # " + word;
            // The two are equal in the two wrong cases: text needed but none given (both true), or
            // none allowed but some given (both false).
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
                        const std::string& fileName, std::uint32_t seed, bool keepGoing) {
    // The game is encoded into its files and put on a disk in memory, so a run reads and writes
    // nothing in the real game's folder through this disk.
    MemoryDisk disk;
    for (const auto& [extension, bytes] : build::EncodeGameFiles(game))
        disk.GameFiles[game.BaseName + extension] = bytes;
    RunOptions options;
    options.Seed = seed;
    WalkPlatform platform(steps, fileName, keepGoing);
    // Declared outside the try block, because CheckTheRest still reads the game's state after the
    // game has ended.
    auto played = std::make_unique<Game>(platform, disk, options);
    platform.Played = played.get();
    try {
        RunYarne(*played, {game.BaseName});
    } catch (const ProgramExit&) {
    }
    platform.CheckTheRest();
    // Made after CheckTheRest, which can still add a failure. The outcomes are moved out, so the
    // platform has none from here on.
    Verdict verdict{!platform.Failed, "", std::move(platform.Outcomes)};
    for (const Outcome& o : verdict.Outcomes) {
        if (o.What != Outcome::Failed) continue;
        // Keeps the reports apart when several expectations failed; without keepGoing there is one
        // at most.
        if (!verdict.Report.empty() && !verdict.Report.ends_with("\n")) verdict.Report += "\n";
        verdict.Report += o.Report;
    }
    return verdict;
}

namespace {

std::string SuiteHead(const std::string& suite, std::size_t tests, int failures, int errors,
                      int skipped) {
    // `suite` is put in as it is, so callers must pass it through MarkupEscaped first.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n  <testsuite name=\"" +
           suite + "\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
           std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" skipped=\"" +
           std::to_string(skipped) + "\">\n";
}

constexpr const char* kSuiteEnd = "  </testsuite>\n</testsuites>\n";

}  // namespace

std::string JUnitMistakes(const std::vector<std::string>& mistakes, const std::string& fileName) {
    const std::string suite = MarkupEscaped(fileName);
    // A mistake counts as an error, not a failure, as no game was played: three mistakes give
    // tests 3, failures 0, errors 3.
    std::string out = SuiteHead(suite, mistakes.size(), 0, static_cast<int>(mistakes.size()), 0);
    for (const std::string& m : mistakes)
        out += "    <testcase classname=\"" + suite + "\" name=\"" + MarkupEscaped(m) +
               "\">\n      <error message=\"" + MarkupEscaped(m) + "\"/>\n    </testcase>\n";
    return out + kSuiteEnd;
}

std::string JUnitReport(const Verdict& verdict, const std::string& fileName) {
    int failures = 0;
    int skipped = 0;
    for (const Outcome& o : verdict.Outcomes) {
        // A comparison adds 1 or 0, so one pass counts both kinds; what is in neither count has
        // held.
        failures += o.What == Outcome::Failed;
        skipped += o.What == Outcome::NotReached;
    }
    const std::string suite = MarkupEscaped(fileName);
    std::string out = SuiteHead(suite, verdict.Outcomes.size(), failures, 0, skipped);
    for (const Outcome& o : verdict.Outcomes) {
        const std::string line = std::to_string(o.Of->Line);
        // A typed line is among the outcomes only when the game ended before it, and is then named
        // by its own text.
        const std::string what = o.Of->What == Step::Type ? o.Of->Text : DirectiveText(*o.Of);
        out += "    <testcase classname=\"" + suite + "\" name=\"" +
               MarkupEscaped(fileName + ":" + line + ": " + what) + "\"";
        if (o.What == Outcome::Held) {
            out += "/>\n";
            continue;
        }
        out += ">\n";
        if (o.What == Outcome::NotReached) {
            out += "      <skipped message=\"not reached: an earlier expectation failed\"/>\n";
        } else {
            // With no line end in the report, find gives npos and the whole report is the message.
            const std::string first = o.Report.substr(0, o.Report.find('\n'));
            out += "      <failure message=\"" + MarkupEscaped(first) + "\">" +
                   MarkupEscaped(o.Report) + "</failure>\n";
        }
        out += "    </testcase>\n";
    }
    return out + kSuiteEnd;
}

}  // namespace yarne::tools
