/*
 * Converts text between code page 437 and UTF-8 in both directions, and checks what is reported
 * when a character has no place in the set or the input is not UTF-8.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace yarne {
namespace {

// Two bytes sharing one UTF-8 form could not both come back, so this also proves the table one to
// one for 1 to 255.
TEST(Cp437, EveryByteComesBackFromItsUtf8Form) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437, TheFirstCharacterTheSetLacksIsNamedWithItsColumn) {
    struct Case {
        std::string Utf8;
        std::size_t Column;
        std::string Character;
        bool NotUtf8;
    };
    const Case cases[] = {
        {"\u20ac", 1, "\u20ac", false},
        {"a\u00e9\u2603\u20ac", 3, "\u2603", false},
        {"ab\xe9", 3, "\\xE9", true},      // a Latin-1 byte
        {"a\xc0\xaf", 2, "\\xC0", true},   // an overlong form of '/'
        {"\xe2\x94", 1, "\\xE2", true},    // cut short
        {"x\xe2\x94x", 2, "\\xE2", true},  // a continuation byte missing
        {"\xf0\x9f\x98\x80", 1, "\U0001F600", false},
    };
    for (const Case& c : cases) {
        Cp437Miss miss;
        EXPECT_EQ(Utf8ToCp437(c.Utf8, &miss), std::nullopt) << c.Utf8;
        EXPECT_EQ(miss.Column, c.Column) << c.Utf8;
        EXPECT_EQ(miss.Character, c.Character) << c.Utf8;
        EXPECT_EQ(miss.NotUtf8, c.NotUtf8) << c.Utf8;
    }
}

TEST(Cp437, BoxDrawingIsThePcSetsOwn) {
    EXPECT_EQ(Utf8ToCp437("\u250c\u2500\u2510 \u2502"), std::string("\xda\xc4\xbf \xb3"));
}

}  // namespace
}  // namespace yarne
