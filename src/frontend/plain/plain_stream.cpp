/*
 * Reads input in blocks and gathers output in a buffer, over a C++ stream when stream_ is set and
 * a file descriptor otherwise. Next and Peek refill through Fill once the block is used up; output
 * leaves through Drain and WriteAll. Both ends remember their finish: after ended_ or error_ is
 * set, nothing more is read or written.
 */
#include "frontend/plain/plain_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"

namespace yarne {

bool PlainInput::Fill() {
    if (ended_) return false;
    at_ = end_ = 0;
    if (stream_) {
        // Asking for the whole block here would wait until it was full or the input ended; one
        // byte is enough to go on.
        stream_->read(block_.data(), 1);
        end_ = static_cast<std::size_t>(stream_->gcount());
        // Whatever else is already there comes along without waiting.
        if (end_ > 0)
            end_ += static_cast<std::size_t>(stream_->readsome(
                block_.data() + 1, static_cast<std::streamsize>(block_.size() - 1)));
    } else {
        while (true) {
            ssize_t got = ::read(fd_, block_.data(), block_.size());
            if (got < 0 && errno == EINTR) continue;
            end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
            break;
        }
    }
    ended_ = end_ == 0;
    return !ended_;
}

int PlainInput::Next() {
    if (at_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(block_[at_++]);
}

int PlainInput::Peek() {
    if (at_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(block_[at_]);
}

bool PlainInput::Waiting() {
    // After the end Next gives -1 at once, so that counts as not waiting.
    if (at_ < end_ || ended_) return true;
    if (stream_) return stream_->rdbuf()->in_avail() > 0;
    pollfd p{fd_, POLLIN, 0};
    while (true) {
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        // The end of the input (a hang-up) or an error does not wait either.
        return ready > 0;
    }
}

void PlainOutput::PutWide(unsigned char byte) {
    // Keeps room for the longest encoding, as the copy below checks no bounds: at 65533 used
    // bytes, 65537 exceeds 65536 and the buffer drains first.
    if (used_ + 4 > kCapacity && !Drain()) return;
    if (byte < 0x80) {
        buffer_[used_++] = static_cast<char>(byte);
        return;
    }
    std::string encoded;  // at most 3 bytes: held in the string itself
    AppendCp437AsUtf8(encoded, byte);
    std::memcpy(buffer_.data() + used_, encoded.data(), encoded.size());
    used_ += encoded.size();
}

bool PlainOutput::WriteAll(const char* bytes, std::size_t size) {
    if (stream_) {
        stream_->write(bytes, static_cast<std::streamsize>(size));
        stream_->flush();
        if (!*stream_) error_ = "the output stream failed";
        return static_cast<bool>(*stream_);
    }
    // A write may take just part: 4096 of 10000 bytes leaves 5904 for the next round.
    while (size > 0) {
        ssize_t put = ::write(fd_, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        if (put <= 0) {
            error_ = put < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool PlainOutput::Drain() {
    if (!error_.empty()) {
        used_ = 0;
        return false;
    }
    std::size_t size = used_;
    // Emptied before writing, so bytes of a failed write are not sent again.
    used_ = 0;
    if (size == 0 && !stream_) return true;
    return WriteAll(buffer_.data(), size);
}

}  // namespace yarne
