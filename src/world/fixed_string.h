// Length-limited strings: every word, name and line of the game has a fixed
// maximum, and text longer than that is cut without a message.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace yarne {

template <std::size_t N>
class FixedString {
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

    void assign(std::string_view s) { text_.assign(s.substr(0, std::min(s.size(), N))); }
    // Appends what still fits.
    void append(std::string_view s) {
        if (text_.size() < N) text_.append(s.substr(0, std::min(s.size(), N - text_.size())));
    }
    void clear() { text_.clear(); }

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }

    // Exact-match overloads keep comparisons with literals unambiguous.
    friend bool operator==(const FixedString& a, const FixedString& b) {
        return a.text_ == b.text_;
    }
    friend bool operator==(const FixedString& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const FixedString& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const FixedString& a, const char* b) { return a.text_ == b; }
    template <std::size_t M>
    requires(M != N) bool operator==(const FixedString<M>& b) const { return text_ == b.view(); }

  private:
    std::string text_;
};

using Word = FixedString<22>;      // words, names, adjectives, file names
using RoomName = FixedString<30>;  // room names
using Line = FixedString<80>;      // input lines, description lines, word lists

}  // namespace yarne
