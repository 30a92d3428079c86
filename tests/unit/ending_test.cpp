// The program's way out when something inside it goes wrong: what the game
// printed before the fault still reaches the player, and the status says so.
#include "shell/ending.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "frontend/plain/plain_platform.h"
#include "host/printer.h"

namespace yarne {
namespace {

// Holds the input and the printer a PlainPlatform is built on. The tests declare it and the output
// stream before the platform, so both outlive it and the output can still be read once the
// platform is gone.
struct PlainRun {
    std::istringstream in;
    FilePrinter printer{"/dev/null"};
};

TEST(Ending, AnExceptionStillShowsTheOutputBeforeIt) {
    PlainRun run;
    std::ostringstream out;
    std::unique_ptr<Platform> platform = std::make_unique<PlainPlatform>(run.in, out, run.printer);
    ::testing::internal::CaptureStderr();
    // The unique_ptr itself is handed over and the lambda captures it by reference, so RunToTheEnd
    // can destroy the platform and the test sees the pointer turn null.
    const int status = RunToTheEnd(platform, [&] {
        platform->Write("What Now? \r\n");
        throw std::out_of_range("basic_string::substr");
    });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "yarne: internal error: basic_string::substr\n");
    EXPECT_EQ(status, kInternalErrorStatus);
    // The plain platform puts out the CR LF as a bare line feed.
    EXPECT_EQ(out.str(), "What Now? \n");
    EXPECT_EQ(platform, nullptr);  // the terminal is given back
}

TEST(Ending, ControlBytesOfAMessageAreShownAsEscapesLineByLine) {
    PlainRun run;
    std::ostringstream out;
    std::unique_ptr<Platform> platform = std::make_unique<PlainPlatform>(run.in, out, run.printer);
    ::testing::internal::CaptureStderr();
    // ESC is shown as the text \x1b and the bell as \a, so the message cannot clear the screen,
    // while its line feed still breaks the line. The second "yarne: " belongs to the message: the
    // prefix is put on once, not on every line.
    RunToTheEnd(platform, [&] { throw ProgramExit{0, "no game X\x1b[2J\a found\nyarne: second"}; });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "yarne: no game X\\x1b[2J\\a found\nyarne: second\n");
}

TEST(Ending, AProgramExitKeepsItsStatusAndMessage) {
    PlainRun run;
    std::ostringstream out;
    std::unique_ptr<Platform> platform = std::make_unique<PlainPlatform>(run.in, out, run.printer);
    bool printerFlushed = false;
    ::testing::internal::CaptureStderr();
    const int status = RunToTheEnd(
        platform,
        [&] {
            platform->Write("Bye\r\n");
            throw ProgramExit{1, "cannot write to the standard output: No space left on device"};
        },
        [&] { printerFlushed = true; });
    // The third argument must run although play ends by a throw, or printer output would be lost
    // on this way out.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "yarne: cannot write to the standard output: No space left on device\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "Bye\n");
    EXPECT_TRUE(printerFlushed);
}

// Output that cannot be written at the end turns a good end into a failed
// one; a note the game left on its way out is still said.
TEST(Ending, LostLastWordsAreAFailure) {
    struct Unwritable : PlainPlatform {
        using PlainPlatform::PlainPlatform;
        // Fails as on a full disk, so a second ProgramExit arrives after the one that play threw.
        void Flush() override {
            throw ProgramExit{1, "cannot write to the standard output: No space left on device"};
        }
    };
    PlainRun run;
    std::ostringstream out;
    std::unique_ptr<Platform> platform = std::make_unique<Unwritable>(run.in, out, run.printer);
    ::testing::internal::CaptureStderr();
    // Play asks for status 0 with a note, then the flush fails with status 1: both messages are
    // said, the game's first, and the failing status wins.
    const int status = RunToTheEnd(platform, [&] { throw ProgramExit{0, "no game NOPE found"}; });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "yarne: no game NOPE found\n"
              "yarne: cannot write to the standard output: No space left on device\n");
    EXPECT_EQ(status, 1);
}

// The page is told the end the terminal program says on standard error: the
// same status, the same message, after the screen is shown.
TEST(Ending, TheReportGetsTheStatusAndMessageOfStandardError) {
    struct Case {
        const char* Name;
        std::function<void()> Fault;
        int Status;
        // Expected text without the "yarne: " prefix, which standard error adds; when it is empty,
        // not even the prefix is printed.
        std::string Message;
    };
    // An int has no what() to quote, so throw 7 gets a fixed text.
    const Case cases[] = {
        {"internal fault", [] { throw std::out_of_range("basic_string::substr"); },
         kInternalErrorStatus, "internal error: basic_string::substr"},
        {"something not an exception", [] { throw 7; }, kInternalErrorStatus,
         "internal error: an unknown exception"},
        {"damaged game",
         [] {
             throw ProgramExit{1, "POSTERN.DA1: record 3 is cut short"};
         },
         1, "POSTERN.DA1: record 3 is cut short"},
        {"quit",
         [] {
             throw ProgramExit{0, {}};
         },
         0, ""},
    };
    for (const Case& c : cases) {
        PlainRun run;
        std::ostringstream out;
        std::unique_ptr<Platform> platform =
            std::make_unique<PlainPlatform>(run.in, out, run.printer);
        // Stays empty if the report is not called, which the ASSERT_TRUE below catches before the
        // value is dereferenced.
        std::optional<ProgramExit> told;
        std::string shownWhenTold;
        ::testing::internal::CaptureStderr();
        const int status = RunToTheEnd(
            platform,
            [&] {
                platform->Write("What Now? \r\n");
                c.Fault();
            },
            {},
            [&](const ProgramExit& end) {
                told = end;
                // Runs inside RunToTheEnd: a pointer still set here would mean the report came
                // before the platform was closed. Copying the output at this moment shows that the
                // text was already out, not added later.
                shownWhenTold = platform ? "the platform is still open" : out.str();
            });
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(told) << c.Name;
        EXPECT_EQ(told->Status, c.Status) << c.Name;
        EXPECT_EQ(told->Message, c.Message) << c.Name;
        EXPECT_EQ(status, c.Status) << c.Name;
        EXPECT_EQ(said, c.Message.empty() ? "" : "yarne: " + c.Message + "\n") << c.Name;
        EXPECT_EQ(shownWhenTold, "What Now? \n") << c.Name;
    }
}

TEST(EndingDeathTest, TerminateIsReportedAsAnInternalError) {
    const std::string path = ::testing::TempDir() + "ending_terminate.report";
    // A file from an earlier run would let the last check pass without this run writing anything.
    std::remove(path.c_str());
    // EXPECT_EXIT runs this in a child process, so nothing it sets in memory comes back to the
    // test; the report travels through a file instead.
    auto play = [&] {
        PlainRun run;
        std::ostringstream out;
        std::unique_ptr<Platform> platform =
            std::make_unique<PlainPlatform>(run.in, out, run.printer);
        RunToTheEnd(
            platform, [] { std::terminate(); }, {},
            [&](const ProgramExit& end) {
                // The temporary stream closes at the end of this statement, so the report is in
                // the file before the process ends.
                std::ofstream(path, std::ios::binary) << end.Status << " " << end.Message;
            });
    };
    // The pattern need only match part of standard error and stops before the parentheses, which a
    // regular expression would read as a group; the file check covers the whole message.
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(kInternalErrorStatus),
                "yarne: internal error: the program was stopped");
    std::ifstream written(path, std::ios::binary);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), "70 internal error: the program was stopped (std::terminate)");
}

TEST(EndingDeathTest, TerminateStillShowsTheOutputBeforeIt) {
    const std::string path = ::testing::TempDir() + "ending_terminate.out";
    std::remove(path.c_str());
    auto play = [&] {
        PlainRun run;
        // std::terminate destroys no locals, so bytes still in this stream's buffer would be lost
        // with the child process.
        std::ofstream out(path, std::ios::binary);
        out << std::unitbuf;  // as the program's own output, nothing held by the stream
        std::unique_ptr<Platform> platform =
            std::make_unique<PlainPlatform>(run.in, out, run.printer);
        RunToTheEnd(platform, [&] {
            platform->Write("You see a lamp.\r\n");
            std::terminate();
        });
    };
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(kInternalErrorStatus),
                "yarne: internal error: the program was stopped");
    std::ifstream written(path, std::ios::binary);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), "You see a lamp.\n");
}

}  // namespace
}  // namespace yarne
