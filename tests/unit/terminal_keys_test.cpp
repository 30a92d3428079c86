// The terminal key decoder: escape sequences of the common terminals become
// PC keys (27 + scan code), unfinished sequences wait for more bytes.
#include "frontend/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "key_pieces.h"

namespace yarne {
namespace {

using Codes = std::vector<int>;

// The keys as the PC keyboard delivers them: an extended key is 27 followed
// by its scan code.
Codes PcKeyCodes(const std::vector<KeyEvent>& keys) {
    Codes codes;
    for (const auto& k : keys) {
        if (k.Extended) codes.push_back(27);
        codes.push_back(k.Code);
    }
    return codes;
}

Codes Decode(std::string_view bytes, bool complete = true) {
    return PcKeyCodes(DecodeKeys(bytes, complete).Keys);
}

struct KeyCase {
    const char* Name;
    std::string Bytes;
    Codes Expected;
};

class WholeSequences : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WholeSequences, DecodeToPcKeys) {
    const KeyCase& c = GetParam();
    DecodedKeys d = DecodeKeys(c.Bytes, false);
    EXPECT_EQ(PcKeyCodes(d.Keys), c.Expected) << c.Name;
    EXPECT_EQ(d.Consumed, c.Bytes.size()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, WholeSequences,
    ::testing::Values(
        // xterm CSI and SS3 (application cursor mode) cursor keys
        KeyCase{"csi up", "\x1b[A", {27, 72}}, KeyCase{"csi down", "\x1b[B", {27, 80}},
        KeyCase{"csi right", "\x1b[C", {27, 77}}, KeyCase{"csi left", "\x1b[D", {27, 75}},
        KeyCase{"csi home", "\x1b[H", {27, 71}}, KeyCase{"csi end", "\x1b[F", {27, 79}},
        KeyCase{"ss3 up", "\x1bOA", {27, 72}}, KeyCase{"ss3 left", "\x1bOD", {27, 75}},
        KeyCase{"ss3 home", "\x1bOH", {27, 71}}, KeyCase{"ss3 end", "\x1bOF", {27, 79}},
        KeyCase{"ctrl up", "\x1b[1;5A", {27, 72}},
        // VT220 ESC [ n ~
        KeyCase{"home 1~", "\x1b[1~", {27, 71}}, KeyCase{"insert", "\x1b[2~", {27, 82}},
        KeyCase{"delete", "\x1b[3~", {27, 83}}, KeyCase{"end 4~", "\x1b[4~", {27, 79}},
        KeyCase{"page up", "\x1b[5~", {27, 73}}, KeyCase{"page down", "\x1b[6~", {27, 81}},
        KeyCase{"rxvt home", "\x1b[7~", {27, 71}}, KeyCase{"rxvt end", "\x1b[8~", {27, 79}},
        KeyCase{"shift delete", "\x1b[3;2~", {27, 83}},
        // function keys in every form
        KeyCase{"ss3 F1", "\x1bOP", {27, 59}}, KeyCase{"ss3 F2", "\x1bOQ", {27, 60}},
        KeyCase{"ss3 F3", "\x1bOR", {27, 61}}, KeyCase{"ss3 F4", "\x1bOS", {27, 62}},
        KeyCase{"csi F1 modified", "\x1b[1;2P", {27, 59}}, KeyCase{"vt F1", "\x1b[11~", {27, 59}},
        KeyCase{"vt F4", "\x1b[14~", {27, 62}}, KeyCase{"F5", "\x1b[15~", {27, 63}},
        KeyCase{"F6", "\x1b[17~", {27, 64}}, KeyCase{"F7", "\x1b[18~", {27, 65}},
        KeyCase{"F8", "\x1b[19~", {27, 66}}, KeyCase{"F9", "\x1b[20~", {27, 67}},
        KeyCase{"F10", "\x1b[21~", {27, 68}}, KeyCase{"linux F1", "\x1b[[A", {27, 59}},
        KeyCase{"linux F3", "\x1b[[C", {27, 61}}, KeyCase{"linux F5", "\x1b[[E", {27, 63}},
        // ordinary keys
        KeyCase{"letters", "go n", {'g', 'o', ' ', 'n'}}, KeyCase{"enter cr", "\r", {13}},
        KeyCase{"enter lf", "\n", {13}}, KeyCase{"backspace del", "\x7f", {8}},
        KeyCase{"backspace bs", "\b", {8}},
        KeyCase{"ctrl-c ignored",
                "a\x03"
                "b",
                {'a', 'b'}},
        KeyCase{"keypad enter", "\x1bOM", {13}}, KeyCase{"keypad minus", "\x1bOm", {'-'}},
        KeyCase{"keypad 7", "\x1bOw", {'7'}},
        // UTF-8 into the PC character set, and what it lacks dropped
        KeyCase{"e acute", "\xc3\xa9", {130}}, KeyCase{"box corner", "\xe2\x94\x8c", {218}},
        KeyCase{"no pc glyph",
                "a\xe2\x82\xac"
                "b",
                {'a', 'b'}},
        KeyCase{"stray continuation",
                "a\x80"
                "b",
                {'a', 'b'}},
        // Esc followed by a key that starts no sequence: both keys
        KeyCase{"esc shift-h", "\x1bH", {27, 72}}, KeyCase{"esc esc", "\x1b\x1b[A", {27, 27, 72}},
        // keys the PC has not, and broken sequences, are dropped
        KeyCase{"unknown csi", "\x1b[99~x", {'x'}}, KeyCase{"focus event", "\x1b[Ix", {'x'}},
        KeyCase{"broken csi", "\x1b[1\x01x", {1, 'x'}},
        KeyCase{"run of keys", "\x1b[Aa\x1bOP\x1b[6~\r", {27, 72, 'a', 27, 59, 27, 81, 13}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The bytes of one key may arrive in pieces: decoding stops in front of an
// unfinished sequence and finishes it once the rest has come.
TEST(TerminalKeys, UnfinishedSequencesWaitForTheRest) {
    struct Piece {
        std::string Bytes;
        Codes Keys;
        std::size_t Consumed;
    };
    const std::vector<Piece> cases{
        {"\x1b", {}, 0},     {"\x1b[", {}, 0},  {"\x1b[1", {}, 0},          {"\x1b[15", {}, 0},
        {"\x1bO", {}, 0},    {"\x1b[[", {}, 0}, {"ab\x1b[", {'a', 'b'}, 2}, {"\xe2\x94", {}, 0},
        {"x\xc3", {'x'}, 1},
    };
    for (const auto& c : cases) {
        DecodedKeys d = DecodeKeys(c.Bytes, false);
        EXPECT_EQ(PcKeyCodes(d.Keys), c.Keys) << testing::PrintToString(c.Bytes);
        EXPECT_EQ(d.Consumed, c.Consumed) << testing::PrintToString(c.Bytes);
    }
    // The rest arrives: the whole key.
    EXPECT_EQ(Decode(std::string("\x1b[15") + "~", false), (Codes{27, 63}));
}

// When nothing more comes in time, an Esc was the Esc key and what followed
// it was typed.
TEST(TerminalKeys, TimedOutTailIsTakenAsTyped) {
    EXPECT_EQ(Decode("\x1b"), (Codes{27}));
    EXPECT_EQ(Decode("\x1bO"), (Codes{27, 'O'}));
    EXPECT_EQ(Decode("\x1b[1"), (Codes{27, '[', '1'}));
    EXPECT_EQ(Decode("x\xc3"), (Codes{'x'}));  // half a character is dropped
    DecodedKeys d = DecodeKeys("\x1b[", true);
    EXPECT_EQ(d.Consumed, 2u);
}

TEST(TerminalKeys, OverlongSequenceIsDroppedNotWaitedFor) {
    std::string junk = "\x1b[" + std::string(40, '1');
    DecodedKeys d = DecodeKeys(junk, false);
    EXPECT_TRUE(d.Keys.empty());
    EXPECT_EQ(d.Consumed, junk.size());
}

TEST(TerminalKeys, ExtendedKeysAreDistinctFromTypedCodes) {
    // Cursor up and Esc + H give the same PC codes but not the same keys: the
    // standard line read ignores one and takes the other.
    EXPECT_EQ(DecodeKeys("\x1b[A", true).Keys, (std::vector<KeyEvent>{{72, true}}));
    EXPECT_EQ(DecodeKeys("\x1bH", true).Keys, (std::vector<KeyEvent>{{27, false}, {'H', false}}));
}

}  // namespace
// A sequence longer than 32 bytes that came in two reads used to become
// typed characters; in one read it was dropped. Every cut now gives the keys
// of the whole.
TEST(KeyDecoder, EveryReadBoundaryGivesTheKeysOfTheWhole) {
    const std::vector<std::string> inputs{
        "\x1b[" + std::string(40, '1') + "~x",
        "\x1b[" + std::string(40, '1') + "!!Ay",
        "\x1b[" + std::string(35, ';') + "\x1b[Aa",
        "\x1b[" + std::string(31, '1') + "~",  // 34 bytes: too long for a key
        "a\x1b[15~\x1bOP\x1b[[A\xe2\x94\x80\x1bxq\r\n",
        "\x1b[" + std::string(50, ' ') + "5z",
    };
    for (const std::string& in : inputs) {
        const std::vector<KeyEvent> whole = FedInPieces(in, {});
        for (std::size_t cut = 0; cut <= in.size(); ++cut)
            EXPECT_EQ(FedInPieces(in, {cut}), whole)
                << testing::PrintToString(in) << " cut at " << cut;
        std::vector<std::size_t> everyByte(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) everyByte[i] = i;
        EXPECT_EQ(FedInPieces(in, everyByte), whole) << testing::PrintToString(in);
    }
    EXPECT_EQ(PcKeyCodes(FedInPieces(inputs[0], {20})), (Codes{'x'}));
    EXPECT_EQ(PcKeyCodes(FedInPieces(inputs[2], {20})), (Codes{27, 72, 'a'}));
}

TEST(KeyDecoder, WaitsOnlyInsideAKey) {
    KeyDecoder d;
    d.Feed("ab");
    EXPECT_FALSE(d.Unfinished());
    d.Feed("\x1b[1");
    EXPECT_TRUE(d.Unfinished());
    d.Feed("5~");
    EXPECT_FALSE(d.Unfinished());
    EXPECT_EQ(PcKeyCodes(d.TakeKeys()), (Codes{'a', 'b', 27, 63}));
    EXPECT_TRUE(d.TakeKeys().empty());
    d.Feed("\x1b");
    d.Finish();  // nothing more came: Esc alone
    EXPECT_EQ(PcKeyCodes(d.TakeKeys()), (Codes{27}));
}

}  // namespace yarne
