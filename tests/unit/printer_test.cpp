// The printer file: what stands at its name decides whether SCRIPT may write
// there. The program's own name (YARNE.PRN) takes only an ordinary file and
// never follows a link; a name the player gave may also be a device or a
// named pipe. No open waits: each test would be ended by its alarm if one did.
#include "host/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace yarne {
namespace {

namespace fs = std::filesystem;

// Opens FilePrinter on real files, links, pipes and devices and checks its status, the bytes that
// arrive and the text of Trouble. The fixture makes a temporary folder, Plant puts something at
// the printer's name, and only then does a test create the printer. PrinterName::Default must
// refuse whatever is not a plain file of its own and leave it untouched. PrinterName::Given
// follows links and accepts devices and pipes that have a reader.
std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder with the printer's name in it, and a folder "outside" that
// a planted link points into. A hang ends the test program (SIGALRM).
class PrinterFolder : public ::testing::Test {
  protected:
    // Each test gets its own twenty seconds, since TearDown cancels whatever is left of them.
    void SetUp() override {
        ::alarm(20);
        // mkdtemp writes the final name over the X's, so this must be an array that can be
        // changed, not a pointer to a literal.
        char pattern[] = "/tmp/yarne-printer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(Outside());
    }
    void TearDown() override {
        ::alarm(0);
        // remove_all deletes a link itself and does not follow it, so a planted link to /dev/null
        // costs only the link.
        fs::remove_all(root_);
    }
    fs::path Name() const { return root_ / "YARNE.PRN"; }
    fs::path Outside() const { return root_ / "outside"; }
    // Only a path: the file exists once Plant has written it, and for a dangling link it is never
    // made.
    fs::path Victim() const { return Outside() / "victim"; }

    // A failed ASSERT leaves this helper only, not the test that called it. The cast keeps bytes
    // above 127 from arriving as negative numbers where char is signed.
    static void Print(FilePrinter& printer, std::string_view text) {
        for (char c : text)
            ASSERT_EQ(printer.PrintByte(static_cast<std::uint8_t>(c)), kPrinterReadyStatus);
    }

    fs::path root_;
};

// What is planted at the name before SCRIPT.
enum class Planted { Link, DanglingLink, HardLink, Fifo, Folder, Device };

// The victim is written before a hard link is made because a hard link needs an existing file. The
// device is reached through a link to /dev/null, so under the default name it is refused as a
// link.
void Plant(Planted what, const fs::path& at, const fs::path& victim) {
    switch (what) {
        case Planted::Link:
            std::ofstream(victim) << "precious\n";
            fs::create_symlink(victim, at);
            break;
        case Planted::DanglingLink:
            fs::create_symlink(victim, at);
            break;
        case Planted::HardLink:
            std::ofstream(victim) << "precious\n";
            fs::create_hard_link(victim, at);
            break;
        case Planted::Fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            break;
        case Planted::Folder:
            fs::create_directory(at);
            break;
        case Planted::Device:
            fs::create_symlink("/dev/null", at);
            break;
    }
}

// Name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores. Reason is the end of the expected Trouble text.
struct RefusedCase {
    const char* Name;
    Planted What;
    const char* Reason;
};

class PrinterRefuses : public PrinterFolder, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PrinterRefuses, WhatIsNoFileAtItsOwnName) {
    const RefusedCase& c = GetParam();
    Plant(c.What, Name(), Victim());
    // False for the dangling link, where an open that followed it would create the victim; the
    // later comparison catches that.
    const bool victimWas = fs::exists(Victim());
    FilePrinter printer(Name().string(), PrinterName::Default);
    EXPECT_EQ(printer.Status(), kPrinterErrorStatus);
    EXPECT_EQ(printer.PrintByte('x'), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(), Name().string() + " could not be opened: " + c.Reason);
    // Nothing was written or made outside, and what was planted stays.
    EXPECT_EQ(fs::exists(Victim()), victimWas);
    if (victimWas) {
        EXPECT_EQ(Contents(Victim()), "precious\n");
    }
    // symlink_status looks at the entry itself. A plain exists would follow the dangling link and
    // report nothing there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(Name())));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, PrinterRefuses,
    ::testing::Values(
        RefusedCase{"Link", Planted::Link, "it is a link, not a file"},
        RefusedCase{"DanglingLink", Planted::DanglingLink, "it is a link, not a file"},
        RefusedCase{"HardLink", Planted::HardLink, "it is a hard link, not a file of its own"},
        RefusedCase{"FifoWithoutReader", Planted::Fifo, "it is a named pipe, not a file"},
        RefusedCase{"Folder", Planted::Folder, "it is a folder, not a file"},
        RefusedCase{"LinkToADevice", Planted::Device, "it is a link, not a file"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The inner block ends the first printer before the second opens the same name, so "one" survives
// only if opening appends. The file is read while the second printer still lives, so its bytes
// must not wait for the destructor.
TEST_F(PrinterFolder, ItsOwnNameIsMadeAndAppendedTo) {
    {
        FilePrinter printer(Name().string(), PrinterName::Default);
        EXPECT_EQ(printer.Status(), kPrinterReadyStatus);
        Print(printer, "one\n");
        EXPECT_EQ(printer.Trouble(), "");
    }
    FilePrinter again(Name().string(), PrinterName::Default);
    Print(again, "two\n");
    EXPECT_EQ(Contents(Name()), "one\ntwo\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Name())));
}

// Opened without O_NONBLOCK, the reading end would itself wait for a writer and the test would
// hang.
TEST_F(PrinterFolder, AFifoWithAReaderIsNoFileAtItsOwnNameEither) {
    Plant(Planted::Fifo, Name(), Victim());
    // A reader waiting at the pipe: the printer still does not write to it.
    const int reader = ::open(Name().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer(Name().string(), PrinterName::Default);
    EXPECT_EQ(printer.Status(), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(),
              Name().string() + " could not be opened: it is a named pipe, not a file");
    char byte;
    // With no writer read gives 0, and with a silent one -1; either way no byte came through.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// The same link that the default name refuses is followed here, and the new text goes after the
// old. A folder is refused even when the player names it.
TEST_F(PrinterFolder, AGivenNameFollowsItsLinkAndMayBeADevice) {
    Plant(Planted::Link, Name(), Victim());
    FilePrinter printer(Name().string(), PrinterName::Given);
    EXPECT_EQ(printer.Status(), kPrinterReadyStatus);
    Print(printer, "more\n");
    EXPECT_EQ(Contents(Victim()), "precious\nmore\n");
    FilePrinter device("/dev/null", PrinterName::Given);
    EXPECT_EQ(device.Status(), kPrinterReadyStatus);
    FilePrinter folder(Outside().string(), PrinterName::Given);
    EXPECT_EQ(folder.Status(), kPrinterErrorStatus);
}

// An ordinary open for writing would wait until some program reads the pipe, so the printer has to
// find out without waiting.
TEST_F(PrinterFolder, AGivenPipeWithoutAReaderIsNotReadyAtOnce) {
    Plant(Planted::Fifo, Name(), Victim());
    FilePrinter printer(Name().string(), PrinterName::Given);
    EXPECT_EQ(printer.Status(), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(),
              Name().string() + " could not be opened: no program is reading from that pipe");
}

TEST_F(PrinterFolder, AGivenPipeWithAReaderGetsEveryByteAndWritesWait) {
    Plant(Planted::Fifo, Name(), Victim());
    // The reader must be there before the printer opens, or the pipe would count as not ready.
    const int reader = ::open(Name().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer(Name().string(), PrinterName::Given);
    ASSERT_EQ(printer.Status(), kPrinterReadyStatus);
    // More than a pipe holds: the writes wait for the reader instead of
    // failing as a pipe opened without waiting would.
    const std::string text(256 * 1024, 'p');
    std::string got;
    // Waiting reads are switched on first, because an empty pipe would otherwise give -1 and end
    // the loop early. The main thread looks at got only after the join.
    std::thread drain([&] {
        ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
        char block[4096];
        // The loop counts bytes because the printer keeps the pipe open, so no end of file would
        // come to stop it.
        while (got.size() < text.size()) {
            const ssize_t n = ::read(reader, block, sizeof block);
            if (n <= 0) break;
            got.append(block, static_cast<std::size_t>(n));
        }
    });
    Print(printer, text);
    drain.join();
    ::close(reader);
    EXPECT_EQ(got.size(), text.size());
    EXPECT_EQ(printer.Trouble(), "");
}

// On Linux /dev/full opens normally and fails each write for lack of space, which separates a
// write error from an open error. Asking for the status again gives ready and clears the old
// message.
TEST(Printer, AFailedWriteSaysWhyAndTheNextOpenTriesAgain) {
    FilePrinter printer("/dev/full");
    ASSERT_EQ(printer.Status(), kPrinterReadyStatus);
    EXPECT_EQ(printer.PrintByte('x'), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(), "/dev/full could not be written: No space left on device");
    EXPECT_EQ(printer.Status(), kPrinterReadyStatus);
    EXPECT_EQ(printer.Trouble(), "");
}

TEST(Printer, ANameThatCannotBeOpenedGivesTheSystemsReason) {
    FilePrinter printer("/nonexistent-dir/yarne.prn");
    EXPECT_EQ(printer.Status(), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(),
              "/nonexistent-dir/yarne.prn could not be opened: No such file or directory");
}

// The escape byte alone becomes a question mark and the printable [2J after it stays, so a
// terminal showing the message would not clear its screen.
TEST(Printer, ControlBytesInTheNameAreNotShown) {
    FilePrinter printer("/nonexistent-dir/a\x1b[2Jb");
    EXPECT_EQ(printer.Status(), kPrinterErrorStatus);
    EXPECT_EQ(printer.Trouble(),
              "/nonexistent-dir/a?[2Jb could not be opened: No such file or directory");
}

}  // namespace
}  // namespace yarne
