// The small text helpers every part of the program shares.
#include "world/text.h"

#include <gtest/gtest.h>

namespace yarne {
namespace {

TEST(Text, PaddedLeftFillsBeforeUpToTheWidth) {
    struct Case {
        std::string_view text;
        std::size_t width;
        char fill;
        std::string padded;
    };
    const Case cases[] = {
        {"20", 5, ' ', "   20"},      {"7", 2, '0', "07"}, {"12345", 5, ' ', "12345"},
        {"123456", 5, ' ', "123456"}, {"", 3, '.', "..."}, {"-5", 5, ' ', "   -5"},
        {"abc", 0, ' ', "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaddedLeft(c.text, c.width, c.fill), c.padded) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace yarne
