// The terminal platform when its screen cannot be written to: a failed
// write ends the program with the reason (status 1), a terminal that has
// hung up ends it quietly. The keyboard side is a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/terminal/terminal_platform.h"
#include "host/printer.h"

namespace yarne {
namespace {

struct PseudoTerminal {
    int Master = -1;
    int Slave = -1;
    PseudoTerminal() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) return;
        Slave = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (Slave >= 0) ::close(Slave);
        if (Master >= 0) ::close(Master);
    }
};

// What Flush ended the program with; status -1 when it did not.
ProgramExit FlushOutcome(TerminalPlatform& screen) {
    try {
        screen.Write("What Now? ");
        screen.Flush();
    } catch (const ProgramExit& e) {
        return e;
    }
    return {-1, {}};
}

class TerminalOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        if (pty_.Slave < 0) GTEST_SKIP() << "no pseudo-terminal";
    }
    PseudoTerminal pty_;
    FilePrinter printer_{(std::filesystem::temp_directory_path() / "yarne-unused.prn").string()};
};

// Standard output on a full disk: the output was lost silently, status 0.
TEST_F(TerminalOutput, AFailedWriteEndsTheProgramWithTheReason) {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    {
        TerminalPlatform screen(pty_.Slave, full, printer_);
        const ProgramExit e = FlushOutcome(screen);
        EXPECT_EQ(e.Status, 1);
        EXPECT_EQ(e.Message, "cannot write to the screen: No space left on device");
        // Reported once: the way out flushes again without a second report.
        EXPECT_NO_THROW(screen.Flush());
    }
    ::close(full);
}

TEST_F(TerminalOutput, AHungUpTerminalEndsTheProgramQuietly) {
    TerminalPlatform screen(pty_.Slave, pty_.Slave, printer_);
    ::close(pty_.Master);  // the terminal window goes away
    pty_.Master = -1;
    const ProgramExit e = FlushOutcome(screen);
    EXPECT_EQ(e.Status, 0);
    EXPECT_EQ(e.Message, "");
}

TEST_F(TerminalOutput, AWritableScreenGoesOn) {
    TerminalPlatform screen(pty_.Slave, pty_.Slave, printer_);
    EXPECT_EQ(FlushOutcome(screen).Status, -1);
}

}  // namespace
}  // namespace yarne
