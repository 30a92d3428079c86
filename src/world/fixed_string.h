// Length-limited strings: every word, name and line of the game has a fixed
// maximum, and text longer than that is cut without a message.
//
// The characters are held in the value itself (no allocation), and the
// unused tail is always zero, so two strings of one width compare as two
// fixed blocks of bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace yarne {

template <std::size_t N>
class FixedString {
    static_assert(N < 256, "the length is kept in one byte");

  public:
    static constexpr std::size_t kMax = N;

    FixedString() = default;
    FixedString(std::string_view s) { assign(s); }
    FixedString(const char* s) { assign(std::string_view(s)); }
    FixedString(const std::string& s) { assign(std::string_view(s)); }
    template <std::size_t M>
    FixedString(const FixedString<M>& other) {
        assign(other.view());
    }

    FixedString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    FixedString& operator=(const char* s) { return *this = std::string_view(s); }
    FixedString& operator=(const std::string& s) { return *this = std::string_view(s); }

    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        // The source may lie inside this string: move, then clear the tail.
        for (std::size_t i = 0; i < n; ++i) text_[i] = s[i];
        std::fill(text_.begin() + static_cast<std::ptrdiff_t>(n), text_.end(), '\0');
        size_ = static_cast<std::uint8_t>(n);
    }
    // Appends what still fits.
    void append(std::string_view s) {
        const std::size_t n = std::min(s.size(), N - size_);
        for (std::size_t i = 0; i < n; ++i) text_[size_ + i] = s[i];
        size_ = static_cast<std::uint8_t>(size_ + n);
    }
    void clear() {
        text_.fill('\0');
        size_ = 0;
    }

    std::string str() const { return std::string(view()); }
    std::string_view view() const { return std::string_view(text_.data(), size_); }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return text_[i]; }

    // Exact-match overloads keep comparisons with literals unambiguous.
    friend bool operator==(const FixedString& a, const FixedString& b) {
        return a.size_ == b.size_ &&
               SameChunks(a.text_, b.text_, std::make_index_sequence<kStored / 8>());
    }
    friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FixedString& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const FixedString& a, const char* b) {
        return a.view() == std::string_view(b);
    }
    template <std::size_t M>
    requires(M != N) bool operator==(const FixedString<M>& b) const { return view() == b.view(); }

  private:
    // Room for the characters, rounded up to whole 8-byte chunks.
    static constexpr std::size_t kStored = (N + 7) / 8 * 8;
    using Storage = std::array<char, kStored>;
    static std::uint64_t Chunk(const Storage& s, std::size_t at) {
        std::uint64_t v;
        std::memcpy(&v, s.data() + at, sizeof v);
        return v;
    }

    template <std::size_t... I>
    static bool SameChunks(const Storage& a, const Storage& b, std::index_sequence<I...>) {
        return ((Chunk(a, I * 8) ^ Chunk(b, I * 8)) | ...) == 0;
    }

    Storage text_{};
    std::uint8_t size_ = 0;
};

using Word = FixedString<22>;      // words, names, adjectives, file names
using RoomName = FixedString<30>;  // room names
using Line = FixedString<80>;      // input lines, description lines, word lists

}  // namespace yarne
