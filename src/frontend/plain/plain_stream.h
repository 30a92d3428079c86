// The two ends of the plain stream: keys read from standard input in
// blocks, and text gathered in a buffer that goes out in large writes.
// Either end is a file descriptor (the program) or a C++ stream (tests).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace yarne {

class PlainInput {
  public:
    explicit PlainInput(std::istream& in) : stream_(&in) {}
    explicit PlainInput(int fd) : fd_(fd) {}

    // The next byte, or -1 at the end of the input. May wait for it.
    int Next();
    // The byte Next would give, without taking it; -1 at the end.
    int Peek();
    // Whether Next can answer at once, without waiting for the writer.
    bool Waiting();

  private:
    bool Fill();  // false at the end of the input (or a read error)

    std::istream* stream_ = nullptr;
    int fd_ = -1;
    std::array<char, 4096> block_{};
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

class PlainOutput {
  public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    explicit PlainOutput(std::ostream& out) : stream_(&out) {}
    explicit PlainOutput(int fd) : fd_(fd) {}

    // One byte of the PC character set, sent on as UTF-8.
    void PutCp437(unsigned char byte) {
        if (byte < 0x80 && used_ < kCapacity) {
            buffer_[used_++] = static_cast<char>(byte);
            return;
        }
        PutWide(byte);
    }
    // Bytes below 0x80 that need no conversion, in one piece.
    void PutAscii(std::string_view run) {
        if (used_ + run.size() > kCapacity) {
            for (char c : run) PutCp437(static_cast<unsigned char>(c));
            return;
        }
        std::memcpy(buffer_.data() + used_, run.data(), run.size());
        used_ += run.size();
    }
    // Bytes sent on as they are: UTF-8 already, or a terminal's control
    // sequence.
    void PutBytes(std::string_view bytes) {
        for (char c : bytes) {
            if (used_ == kCapacity && !Drain()) return;
            buffer_[used_++] = c;
        }
    }
    // Writes out what is gathered. False when it could not be written; the
    // reason is then in Error().
    bool Drain();
    const std::string& Error() const { return error_; }

  private:
    void PutWide(unsigned char byte);
    bool WriteAll(const char* bytes, std::size_t size);

    std::ostream* stream_ = nullptr;
    int fd_ = -1;
    std::array<char, kCapacity> buffer_{};
    std::size_t used_ = 0;
    std::string error_;
};

}  // namespace yarne
