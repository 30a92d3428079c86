// Text from the command line in a message on standard error: no control
// byte reaches the terminal, everything else stays as it was.
#include "platform/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace yarne {
namespace {

TEST(ControlBytesEscaped, ShowsEachControlByteAsItsCEscape) {
    struct Case {
        std::string Text;
        std::string Shown;
    };
    const Case cases[] = {
        {"LANTERN", "LANTERN"},
        {"my games/caf\xC3\xA9 \\ \"x\" ~", "my games/caf\xC3\xA9 \\ \"x\" ~"},
        {"\x1b[31mRED\a", "\\x1b[31mRED\\a"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\b\t\n\v\f\r", "\\b\\t\\n\\v\\f\\r"},
        {"\x01\x06\x0e\x1f\x7f", "\\x01\\x06\\x0e\\x1f\\x7f"},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlBytesEscaped(c.Text), c.Shown) << c.Shown;
}

}  // namespace
}  // namespace yarne
