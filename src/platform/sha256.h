// SHA-256 (FIPS 180-4), for naming a game by its files' contents.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace yarne {

// The digest built up from pieces of bytes given one after another.
class Sha256 {
  public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<std::uint8_t, 32> Finish();

  private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;      // bytes waiting in block_
    std::uint64_t length_ = 0;  // bytes added in all
};

// 64 lower-case hexadecimal digits.
std::string HexDigest(const std::array<std::uint8_t, 32>& digest);
// The digest of `bytes`, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace yarne
