// The description store: the author's texts, kept in the ".D$$" file of
// 81-byte line records, and the index of where each text starts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yarne {

inline constexpr std::size_t kDescriptionRecordSize = 81;
inline constexpr int kMessageCount = 250;

struct DescriptionRef {
    std::int16_t Start = 0;   // first record; 0 or less: no text
    std::int16_t Length = 0;  // number of lines
};

struct DescriptionIndex {
    std::array<DescriptionRef, 200> RoomDescr{};      // by room 2..199
    std::array<DescriptionRef, 200> Special{};        // by room 2..199
    std::array<DescriptionRef, 300> HelpNounDescr{};  // HELP for rooms, NOUN_DESCR for nouns
    std::array<DescriptionRef, 100> PushDescr{};      // by noun - 200
    std::array<DescriptionRef, 100> PullDescr{};
    std::array<DescriptionRef, 100> Text{};
    std::array<DescriptionRef, 100> TurnDescr{};
    std::array<DescriptionRef, 100> PlayDescr{};
    std::array<DescriptionRef, 100> CreatureDescr{};           // by creature - 300
    std::array<DescriptionRef, kMessageCount + 1> Messages{};  // by message 1..250
    DescriptionRef Intro;
};

struct DescriptionStore {
    DescriptionIndex Index;
    std::string Records;   // the whole ".D$$" file: 81-byte line records
    std::string FileName;  // for error reports
};

}  // namespace yarne
