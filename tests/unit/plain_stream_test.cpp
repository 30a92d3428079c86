// The plain stream's two ends: input taken in blocks, output gathered and
// written in blocks, with the PC characters made UTF-8 on the way.
#include "frontend/plain/plain_stream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontend/plain/plain_platform.h"
#include "host/printer.h"

namespace yarne {
namespace {

std::string Gathered(const std::string& cp437) {
    std::ostringstream out;
    PlainOutput o(out);
    for (char c : cp437) o.PutCp437(static_cast<unsigned char>(c));
    EXPECT_TRUE(o.Drain());
    return out.str();
}

TEST(PlainOutput, KeepsEveryByteInOrderAcrossManyBufferfuls) {
    std::string text;
    for (int i = 0; text.size() < 3 * PlainOutput::kCapacity + 17; ++i)
        text += "Line " + std::to_string(i) + " of the walk.\n";
    EXPECT_EQ(Gathered(text), text);
}

TEST(PlainOutput, ALongCharacterThatMeetsAFullBufferComesOutWhole) {
    // Box-drawing characters are three bytes in UTF-8; the ASCII prefix puts
    // one of them at each possible place across the end of the buffer.
    for (std::size_t prefix = PlainOutput::kCapacity - 3; prefix <= PlainOutput::kCapacity;
         ++prefix) {
        const std::string text = std::string(prefix, 'a') + "\xC4\xC4" + "b";
        EXPECT_EQ(Gathered(text), std::string(prefix, 'a') + "\u2500\u2500" + "b") << prefix;
    }
}

TEST(PlainOutput, NothingIsWrittenBeforeItIsDrained) {
    std::ostringstream out;
    PlainOutput o(out);
    o.PutCp437('x');
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(o.Drain());
    EXPECT_EQ(out.str(), "x");
}

TEST(PlainOutput, AFailedWriteIsReportedAndStaysFailed) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    PlainOutput o(out);
    o.PutCp437('x');
    EXPECT_FALSE(o.Drain());
    EXPECT_FALSE(o.Error().empty());
    out.clear();
    o.PutCp437('y');
    EXPECT_FALSE(o.Drain());
    EXPECT_EQ(out.str(), "");
}

TEST(PlainInput, GivesEveryByteThenTheEnd) {
    std::istringstream in(std::string("AB\r\n") + std::string(5000, 'z'));
    PlainInput i(in);
    EXPECT_TRUE(i.Waiting());
    EXPECT_EQ(i.Next(), 'A');
    EXPECT_EQ(i.Peek(), 'B');
    EXPECT_EQ(i.Next(), 'B');
    EXPECT_EQ(i.Next(), '\r');
    EXPECT_EQ(i.Next(), '\n');
    for (int k = 0; k < 5000; ++k) ASSERT_EQ(i.Next(), 'z') << k;
    EXPECT_EQ(i.Next(), -1);
    EXPECT_EQ(i.Peek(), -1);
}

// The platform over those ends: the text before a key read is all there by
// the time the read gives up at the end of the input.
TEST(PlainPlatform, EverythingWrittenBeforeTheEndOfInputIsShown) {
    std::istringstream in("LOOK\n");
    std::ostringstream out;
    FilePrinter printer("/dev/null");
    PlainPlatform io(in, out, printer);
    io.Write("What Now? ");
    EXPECT_EQ(io.ReadLine(), "LOOK");
    io.Write("It is dark.\r\n");
    try {
        io.ReadKey();
        ADD_FAILURE() << "the end of the input should end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.Status, 0);
    }
    EXPECT_EQ(out.str(), "What Now? LOOK\nIt is dark.\n");
}

// The answer to a RETURN pause keeps what a line holds (80 characters) and
// echoes that; the rest up to the line end is read and dropped, and the
// next line is read as it was typed.
TEST(PlainPlatform, ALineReadKeepsWhatALineHolds) {
    struct Case {
        const char* Name;
        std::string Typed;
        std::string Kept;
    };
    const std::string a80(80, 'a');
    const Case cases[] = {
        {"Short", "go on", "go on"},
        {"EightyCharacters", a80, a80},
        {"OneMore", a80 + "b", a80},
        {"AMegabyte", a80 + std::string(1 << 20, 'b'), a80},
        // Characters past the limit were never kept: Backspace takes back kept ones.
        {"BackspaceTakesBackKeptCharacters", a80 + "bc\b\bd", std::string(78, 'a') + "d"},
        {"ControlBytesCountButDoNotShow", std::string(80, '\x1b') + "zzz", std::string(80, '\x1b')},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.Typed + "\nnext\n");
        std::ostringstream out;
        FilePrinter printer("/dev/null");
        PlainPlatform io(in, out, printer);
        EXPECT_EQ(io.ReadLine(), c.Kept) << c.Name;
        EXPECT_EQ(io.ReadLine(), "next") << c.Name;
        io.Flush();
        std::string shown = c.Kept;
        std::erase(shown, '\x1b');
        EXPECT_EQ(out.str(), shown + "\nnext\n") << c.Name;
    }
}

TEST(PlainPlatform, AFailedWriteEndsTheProgramWithStatusOne) {
    std::istringstream in("");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    FilePrinter printer("/dev/null");
    PlainPlatform io(in, out, printer);
    io.Write("lost");
    try {
        io.Flush();
        ADD_FAILURE() << "a lost write should end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.Status, 1);
        EXPECT_NE(e.Message.find("cannot write"), std::string::npos);
    }
}

}  // namespace
}  // namespace yarne
