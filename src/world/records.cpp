/*
 * Converts rooms, nouns, creatures and command entries to and from byte blocks of fixed size.
 * Decode and Encode run the same layout function with a FieldReader or a FieldWriter, whose
 * methods share names and argument order, so one list of offsets serves both directions. The
 * offsets leave no gaps: a number takes two bytes, a flag one, and a string its maximum length
 * plus one. A new or resized field therefore shifts all offsets after it and changes the record
 * size constant.
 */
#include "world/records.h"

#include <algorithm>

namespace yarne {
namespace {

// Each record's layout is written once, as a list of (offset, field) pairs
// walked by either a reader or a writer.

class FieldReader {
  public:
    // Offsets are not checked against the span here; they stay inside because the public functions
    // take spans of the exact record size.
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void I16(std::size_t at, std::int16_t& v) const {
        // The low byte comes first. Bytes FE FF combine to 65534, which the cast turns into -2.
        v = static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    // Any byte but 0 reads as true, while the writer stores 1, so encoding a decoded record can
    // change such a byte.
    void Bool(std::size_t at, bool& v) const { v = bytes_[at] != 0; }
    void Byte(std::size_t at, std::uint8_t& v) const { v = bytes_[at]; }
    template <std::size_t N>
    void Str(std::size_t at, FixedString<N>& s) const {
        // The first byte is the length. Limiting it to N keeps the read inside this field,
        // whatever the byte says.
        std::size_t len = std::min<std::size_t>(bytes_[at], N);
        const char* p = reinterpret_cast<const char*>(bytes_.data() + at + 1);
        // The assignment copies the characters, so the record does not depend on the bytes
        // afterwards.
        s = std::string_view(p, len);
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

class FieldWriter {
  public:
    explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {
        // Str writes just the characters in use, so this fill is what makes the rest of each
        // string field zero.
        std::fill(bytes_.begin(), bytes_.end(), 0);
    }

    void I16(std::size_t at, std::int16_t v) {
        // Going through the unsigned type makes the shift give the plain high byte for negative
        // values: -2 is stored as FE FF.
        auto u = static_cast<std::uint16_t>(v);
        bytes_[at] = static_cast<std::uint8_t>(u & 0xFF);
        bytes_[at + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    void Bool(std::size_t at, bool v) { bytes_[at] = v ? 1 : 0; }
    void Byte(std::size_t at, std::uint8_t v) { bytes_[at] = v; }
    template <std::size_t N>
    void Str(std::size_t at, const FixedString<N>& s) {
        // The size fits in one byte because FixedString allows fewer than 256 characters.
        bytes_[at] = static_cast<std::uint8_t>(s.size());
        std::copy(s.view().begin(), s.view().end(), bytes_.begin() + at + 1);
    }

  private:
    std::span<std::uint8_t> bytes_;
};

// Room is deduced as const when writing and as changeable when reading, which is why it is a
// template parameter. The twelve exits fill bytes 135 to 158, so the next field starts at 159.
template <typename Codec, typename Room>
void RoomLayout(Codec& f, Room& r) {
    f.Str(0, r.Name);
    f.Str(31, r.RoomVerb);
    f.Str(54, r.RoomWords);
    for (int i = 0; i < kExitCount; ++i) f.I16(135 + 2 * i, r.Exits[i]);
    f.I16(159, r.PassageDestination);
    f.Bool(161, r.Described);
    f.I16(162, r.PassageKey);
    f.Bool(164, r.LockedDoor);
    f.I16(165, r.ContentsCount);
    f.I16(167, r.Points);
    f.I16(169, r.LightRequirement);
    f.Bool(171, r.EndsGame);
    f.Bool(172, r.WinsGame);
}

template <typename Codec, typename Noun>
void NounLayout(Codec& f, Noun& n) {
    f.Str(0, n.Name);
    f.Str(23, n.ShortDescription);
    f.Str(104, n.Adjective);
    f.Bool(127, n.Plural);
    f.Str(128, n.PositionText);
    f.Bool(151, n.IsAnchor);
    f.I16(152, n.PositionAnchor);
    f.Bool(154, n.MatchSynonyms);
    f.Str(155, n.Synonyms);
    f.I16(236, n.Location);
    f.I16(238, n.Weight);
    f.I16(240, n.Size);
    f.I16(242, n.Key);
    f.Bool(244, n.Pushable);
    f.Bool(245, n.Pullable);
    f.Bool(246, n.Turnable);
    f.Bool(247, n.Playable);
    f.Bool(248, n.Readable);
    f.Bool(249, n.IsOn);
    f.Bool(250, n.Closable);
    f.Bool(251, n.IsOpen);
    f.Bool(252, n.Lockable);
    f.Bool(253, n.IsLocked);
    f.Bool(254, n.Edible);
    f.Bool(255, n.Wearable);
    f.Bool(256, n.Drinkable);
    f.Bool(257, n.Poisonous);
    f.Bool(258, n.Movable);
    f.Bool(259, n.LightSource);
    f.Bool(260, n.CanShoot);
    f.I16(261, n.Shots);
    f.I16(263, n.Points);
    f.I16(265, n.ContentsCount);
    // Kept so that this byte survives decoding and encoding.
    f.Byte(267, n.Spare);
}

template <typename Codec, typename Creature>
void CreatureLayout(Codec& f, Creature& c) {
    f.Str(0, c.Name);
    f.Str(23, c.ShortDescription);
    f.Str(104, c.Adjective);
    f.Bool(127, c.MatchSynonyms);
    f.Str(128, c.Synonyms);
    f.Bool(209, c.Follows);
    f.I16(210, c.Location);
    f.I16(212, c.Weapon);
    f.Bool(214, c.Hostile);
    f.I16(215, c.Points);
    f.I16(217, c.ContentsCount);
    f.I16(219, c.Provocations);
    f.I16(221, c.ProvocationLimit);
    f.I16(223, c.Patience);
    f.I16(225, c.Anger);
    // Stored as it is, even above 2; GenderWords handles such values when they are used.
    f.Byte(227, c.Gender);
}

template <typename Codec, typename Entry>
void CommandEntryLayout(Codec& f, Entry& e) {
    f.I16(0, e.TargetSlot);
    f.Str(2, e.VerbWord);
    f.Str(25, e.NounWord);
    f.Str(48, e.ObjectWord);
    // Thirty words of two bytes from 71 end at 130, the last byte of the entry.
    for (int i = 0; i < kTokenWords; ++i) f.I16(71 + 2 * i, e.Tokens[i]);
}

// The layout arrives as a generic lambda because a function template cannot itself be passed
// before its codec type is known.
template <typename Record, std::size_t Size, typename Layout>
Record Decode(std::span<const std::uint8_t, Size> bytes, Layout layout) {
    FieldReader reader(bytes);
    Record r;
    layout(reader, r);
    return r;
}

// Size comes first because callers must name it, while the record type is deduced from the
// argument.
template <std::size_t Size, typename Record, typename Layout>
std::array<std::uint8_t, Size> Encode(const Record& r, Layout layout) {
    std::array<std::uint8_t, Size> out{};
    FieldWriter writer(out);
    layout(writer, r);
    return out;
}

}  // namespace

// The fixed extent lets the compiler reject an array of another size.
RoomRecord DecodeRoom(std::span<const std::uint8_t, kRoomRecordSize> bytes) {
    return Decode<RoomRecord>(bytes, [](auto& f, auto& r) { RoomLayout(f, r); });
}
NounRecord DecodeNoun(std::span<const std::uint8_t, kNounRecordSize> bytes) {
    return Decode<NounRecord>(bytes, [](auto& f, auto& r) { NounLayout(f, r); });
}
CreatureRecord DecodeCreature(std::span<const std::uint8_t, kCreatureRecordSize> bytes) {
    return Decode<CreatureRecord>(bytes, [](auto& f, auto& r) { CreatureLayout(f, r); });
}
CommandEntry DecodeCommandEntry(std::span<const std::uint8_t, kCommandEntrySize> bytes) {
    return Decode<CommandEntry>(bytes, [](auto& f, auto& r) { CommandEntryLayout(f, r); });
}

std::array<std::uint8_t, kRoomRecordSize> EncodeRoom(const RoomRecord& r) {
    return Encode<kRoomRecordSize>(r, [](auto& f, auto& x) { RoomLayout(f, x); });
}
std::array<std::uint8_t, kNounRecordSize> EncodeNoun(const NounRecord& n) {
    return Encode<kNounRecordSize>(n, [](auto& f, auto& x) { NounLayout(f, x); });
}
std::array<std::uint8_t, kCreatureRecordSize> EncodeCreature(const CreatureRecord& c) {
    return Encode<kCreatureRecordSize>(c, [](auto& f, auto& x) { CreatureLayout(f, x); });
}
std::array<std::uint8_t, kCommandEntrySize> EncodeCommandEntry(const CommandEntry& e) {
    return Encode<kCommandEntrySize>(e, [](auto& f, auto& x) { CommandEntryLayout(f, x); });
}

}  // namespace yarne
