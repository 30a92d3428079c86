/*
 * Encodes game records into fixed-size byte arrays, checks chosen bytes at their offsets, then
 * decodes the bytes and compares fields with the originals. The offsets are spelled out as
 * numbers, so moving a field makes a test fail even when encoder and decoder still agree with each
 * other. The last test works on types instead of bytes and pins how the fields of a struct are
 * counted.
 */
#include "world/records.h"

#include <gtest/gtest.h>

#include <array>

#include "world/field_count.h"
#include "world/world.h"

namespace yarne {
namespace {

TEST(Records, RoomRoundTripsThroughItsBytes) {
    RoomRecord r;
    r.Name = "Cellar";
    r.RoomVerb = "DUMMY_VERB1";
    r.RoomWords = " DIG SHOVEL ";
    r.Exits = {3, -1, 0, 199, 1, 2, 3, 4, 5, 6, 7, 8};
    r.PassageDestination = 9;
    r.Described = true;
    r.PassageKey = 205;
    r.LightRequirement = 1;
    r.WinsGame = true;
    auto bytes = EncodeRoom(r);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[135], 3);
    // Exits are 16-bit and start at 135, so the second one, -1, fills 137 and 138 with 0xFF.
    EXPECT_EQ(bytes[137], 0xFF);
    EXPECT_EQ(bytes[138], 0xFF);
    EXPECT_EQ(bytes[172], 1);
    RoomRecord back = DecodeRoom(bytes);
    EXPECT_EQ(back.Name, "Cellar");
    EXPECT_EQ(back.RoomWords, " DIG SHOVEL ");
    EXPECT_EQ(back.Exits, r.Exits);
    EXPECT_EQ(back.PassageKey, 205);
    EXPECT_TRUE(back.Described);
    EXPECT_TRUE(back.WinsGame);
    EXPECT_FALSE(back.EndsGame);
}

TEST(Records, LengthByteAboveTheWidthReadsAsTheWidth) {
    std::array<std::uint8_t, kNounRecordSize> bytes{};
    bytes[0] = 200;  // name field is 22 wide
    for (int i = 1; i <= 22; ++i) bytes[i] = 'A';
    bytes[23] = 'Z';  // first byte of the next field, never part of the name
    NounRecord n = DecodeNoun(bytes);
    EXPECT_EQ(n.Name.size(), 22u);
    EXPECT_EQ(n.Name, std::string(22, 'A'));
}

TEST(Records, NounAndCreatureFieldsSitAtTheirOffsets) {
    NounRecord n;
    n.Location = 1000;
    n.Points = -5;
    n.CanShoot = true;
    n.Spare = 7;
    auto nb = EncodeNoun(n);
    // The low byte comes first: 1000 is 0x03E8, so 236 holds 0xE8 and 237 holds 0x03.
    EXPECT_EQ(nb[236] | (nb[237] << 8), 1000);
    EXPECT_EQ(nb[260], 1);
    EXPECT_EQ(nb[267], 7);
    EXPECT_EQ(DecodeNoun(nb).Points, -5);

    CreatureRecord c;
    c.Gender = 2;
    c.Patience = 3;
    c.Hostile = true;
    auto cb = EncodeCreature(c);
    EXPECT_EQ(cb[227], 2);
    EXPECT_EQ(cb[223], 3);
    EXPECT_EQ(cb[214], 1);
    EXPECT_EQ(DecodeCreature(cb).Patience, 3);
}

TEST(Records, CommandEntryKeepsItsThirtyTokenWords) {
    CommandEntry e;
    e.TargetSlot = 2036;
    e.VerbWord = "PUSH";
    e.NounWord = "NOUN";
    e.ObjectWord = "ANY";
    for (int i = 0; i < kTokenWords; ++i) e.Tokens[i] = static_cast<std::int16_t>(i * 7 - 3);
    auto bytes = EncodeCommandEntry(e);
    // The first token is 0 * 7 - 3 = -3, which is 0xFFFD as 16 bits; a negative token must keep
    // its sign on the way back.
    EXPECT_EQ(bytes[71] | (bytes[72] << 8), 0xFFFD);
    CommandEntry back = DecodeCommandEntry(bytes);
    EXPECT_EQ(back.TargetSlot, 2036);
    EXPECT_EQ(back.NounWord, "NOUN");
    EXPECT_EQ(back.Tokens, e.Tokens);
}

// The count that guards the hand-written field lists: an array, a text and
// a record inside count one each; a field added counts one more.
TEST(Records, FieldCountCountsEachFieldOnce) {
    struct Small {
        std::int16_t Number = 0;
        std::array<bool, 8> Marks{};
        Word Name;
        FileCounts Files;
    };
    struct Larger {
        std::int16_t Number = 0;
        std::array<bool, 8> Marks{};
        Word Name;
        FileCounts Files;
        bool Added = false;
    };
    // Counted down to single elements, Small would give 1 + 8 + 1 + 2 = 12 instead of 4.
    EXPECT_EQ(FieldCount<Small>(), 4u);
    EXPECT_EQ(FieldCount<Larger>(), 5u);
    EXPECT_EQ(FieldCount<FileCounts>(), 2u);
}

}  // namespace
}  // namespace yarne
