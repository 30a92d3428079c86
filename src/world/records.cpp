#include "world/records.h"

#include <algorithm>

namespace yarne {
namespace {

// Reads little-endian fields at fixed offsets of one record.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int16_t I16(std::size_t at) const {
        return static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    bool Bool(std::size_t at) const { return bytes_[at] != 0; }
    std::uint8_t Byte(std::size_t at) const { return bytes_[at]; }
    template <std::size_t N>
    FixedString<N> Str(std::size_t at) const {
        std::size_t len = std::min<std::size_t>(bytes_[at], N);
        const char* p = reinterpret_cast<const char*>(bytes_.data() + at + 1);
        return FixedString<N>(std::string_view(p, len));
    }

private:
    std::span<const std::uint8_t> bytes_;
};

class FieldWriter {
public:
    explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {
        std::fill(bytes_.begin(), bytes_.end(), 0);
    }

    void I16(std::size_t at, std::int16_t v) {
        auto u = static_cast<std::uint16_t>(v);
        bytes_[at] = static_cast<std::uint8_t>(u & 0xFF);
        bytes_[at + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    void Bool(std::size_t at, bool v) { bytes_[at] = v ? 1 : 0; }
    void Byte(std::size_t at, std::uint8_t v) { bytes_[at] = v; }
    template <std::size_t N>
    void Str(std::size_t at, const FixedString<N>& s) {
        bytes_[at] = static_cast<std::uint8_t>(s.size());
        std::copy(s.str().begin(), s.str().end(), bytes_.begin() + at + 1);
    }

private:
    std::span<std::uint8_t> bytes_;
};

}  // namespace

RoomRecord DecodeRoom(std::span<const std::uint8_t, kRoomRecordSize> bytes) {
    FieldReader f(bytes);
    RoomRecord r;
    r.Name = f.Str<30>(0);
    r.RoomVerb = f.Str<22>(31);
    r.RoomWords = f.Str<80>(54);
    for (int i = 0; i < kExitCount; ++i) r.Exits[i] = f.I16(135 + 2 * i);
    r.PassageDestination = f.I16(159);
    r.Described = f.Bool(161);
    r.PassageKey = f.I16(162);
    r.LockedDoor = f.Bool(164);
    r.ContentsCount = f.I16(165);
    r.Points = f.I16(167);
    r.LightRequirement = f.I16(169);
    r.EndsGame = f.Bool(171);
    r.WinsGame = f.Bool(172);
    return r;
}

std::array<std::uint8_t, kRoomRecordSize> EncodeRoom(const RoomRecord& r) {
    std::array<std::uint8_t, kRoomRecordSize> out{};
    FieldWriter f(out);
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
    return out;
}

NounRecord DecodeNoun(std::span<const std::uint8_t, kNounRecordSize> bytes) {
    FieldReader f(bytes);
    NounRecord n;
    n.Name = f.Str<22>(0);
    n.ShortDescription = f.Str<80>(23);
    n.Adjective = f.Str<22>(104);
    n.Plural = f.Bool(127);
    n.PositionText = f.Str<22>(128);
    n.IsAnchor = f.Bool(151);
    n.PositionAnchor = f.I16(152);
    n.MatchSynonyms = f.Bool(154);
    n.Synonyms = f.Str<80>(155);
    n.Location = f.I16(236);
    n.Weight = f.I16(238);
    n.Size = f.I16(240);
    n.Key = f.I16(242);
    n.Pushable = f.Bool(244);
    n.Pullable = f.Bool(245);
    n.Turnable = f.Bool(246);
    n.Playable = f.Bool(247);
    n.Readable = f.Bool(248);
    n.IsOn = f.Bool(249);
    n.Closable = f.Bool(250);
    n.IsOpen = f.Bool(251);
    n.Lockable = f.Bool(252);
    n.IsLocked = f.Bool(253);
    n.Edible = f.Bool(254);
    n.Wearable = f.Bool(255);
    n.Drinkable = f.Bool(256);
    n.Poisonous = f.Bool(257);
    n.Movable = f.Bool(258);
    n.LightSource = f.Bool(259);
    n.CanShoot = f.Bool(260);
    n.Shots = f.I16(261);
    n.Points = f.I16(263);
    n.ContentsCount = f.I16(265);
    n.Spare = f.Byte(267);
    return n;
}

std::array<std::uint8_t, kNounRecordSize> EncodeNoun(const NounRecord& n) {
    std::array<std::uint8_t, kNounRecordSize> out{};
    FieldWriter f(out);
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
    f.Byte(267, n.Spare);
    return out;
}

CreatureRecord DecodeCreature(std::span<const std::uint8_t, kCreatureRecordSize> bytes) {
    FieldReader f(bytes);
    CreatureRecord c;
    c.Name = f.Str<22>(0);
    c.ShortDescription = f.Str<80>(23);
    c.Adjective = f.Str<22>(104);
    c.MatchSynonyms = f.Bool(127);
    c.Synonyms = f.Str<80>(128);
    c.Follows = f.Bool(209);
    c.Location = f.I16(210);
    c.Weapon = f.I16(212);
    c.Hostile = f.Bool(214);
    c.Points = f.I16(215);
    c.ContentsCount = f.I16(217);
    c.Provocations = f.I16(219);
    c.ProvocationLimit = f.I16(221);
    c.Patience = f.I16(223);
    c.Anger = f.I16(225);
    c.Gender = f.Byte(227);
    return c;
}

std::array<std::uint8_t, kCreatureRecordSize> EncodeCreature(const CreatureRecord& c) {
    std::array<std::uint8_t, kCreatureRecordSize> out{};
    FieldWriter f(out);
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
    f.Byte(227, c.Gender);
    return out;
}

CommandEntry DecodeCommandEntry(std::span<const std::uint8_t, kCommandEntrySize> bytes) {
    FieldReader f(bytes);
    CommandEntry e;
    e.TargetSlot = f.I16(0);
    e.VerbWord = f.Str<22>(2);
    e.NounWord = f.Str<22>(25);
    e.ObjectWord = f.Str<22>(48);
    for (int i = 0; i < kTokenWords; ++i) e.Tokens[i] = f.I16(71 + 2 * i);
    return e;
}

std::array<std::uint8_t, kCommandEntrySize> EncodeCommandEntry(const CommandEntry& e) {
    std::array<std::uint8_t, kCommandEntrySize> out{};
    FieldWriter f(out);
    f.I16(0, e.TargetSlot);
    f.Str(2, e.VerbWord);
    f.Str(25, e.NounWord);
    f.Str(48, e.ObjectWord);
    for (int i = 0; i < kTokenWords; ++i) f.I16(71 + 2 * i, e.Tokens[i]);
    return out;
}

}  // namespace yarne
