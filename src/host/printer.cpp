#include "host/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "host/files.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace yarne {
namespace {

// The file's name as the game's screen can show it: in the PC character set,
// with a control byte or a character the set lacks as "?".
std::string ShownName(const std::string& path) {
    std::string shown;
    for (char c : path) {
        const auto b = static_cast<unsigned char>(c);
        shown.push_back(b < 32 || b == 127 ? '?' : c);
    }
    if (std::optional<std::string> pc = Utf8ToCp437(shown)) return *pc;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) >= 128) c = '?';
    return shown;
}

// What stands at a name that is not an ordinary file, in words.
const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Whether a printer of that kind of name may write to what stands there.
// The program's own name takes an ordinary file that has no other name (a
// hard link is a file of another folder as much as a symbolic one).
bool Allowed(PrinterName name, const struct stat& st) {
    if (name == PrinterName::Default) return S_ISREG(st.st_mode) && st.st_nlink <= 1;
    return S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
}

std::string NotAllowed(PrinterName name, const struct stat& st) {
    if (S_ISREG(st.st_mode)) return "it is a hard link, not a file of its own";
    return std::string("it is ") + KindOf(st.st_mode) +
           (name == PrinterName::Default ? ", not a file" : ", not a file or a printer");
}

bool Writes(int fd, std::uint8_t b) {
    while (true) {
        const ssize_t n = ::write(fd, &b, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        return false;
    }
}

}  // namespace

FilePrinter::FilePrinter(std::string path, PrinterName name)
    : path_(std::move(path)), name_(name) {}

FilePrinter::~FilePrinter() {
    Close();
}

void FilePrinter::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FilePrinter::Refused(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        trouble_ = ShownName(path_) + " could not be opened: " + std::strerror(errno);
        return true;
    }
    if (Allowed(name_, st)) return false;
    trouble_ = ShownName(path_) + " could not be opened: " + NotAllowed(name_, st);
    return true;
}

// The open never waits: a named pipe without a reader fails at once (ENXIO)
// instead of waiting for one. Once open, the writes wait again.
bool FilePrinter::Open() {
    if (fd_ >= 0) return true;
    const bool own = name_ == PrinterName::Default;
    struct stat st {};
    // The program's own name is not even opened when something else stands
    // there (a device may do something on being opened); the check on what
    // was opened below is the one that counts.
    if (own && ::lstat(path_.c_str(), &st) == 0 && !Allowed(name_, st)) {
        trouble_ = ShownName(path_) + " could not be opened: " + NotAllowed(name_, st);
        return false;
    }
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (own) flags |= O_NOFOLLOW;
    const int fd = ::open(path_.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        std::string reason = std::strerror(error);
        if (own && error == ELOOP) reason = "it is a link, not a file";
        if (error == ENXIO && ::stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
            reason = "no program is reading from that pipe";
        trouble_ = ShownName(path_) + " could not be opened: " + reason;
        return false;
    }
    if (Refused(fd)) {
        ::close(fd);
        return false;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    fd_ = fd;
    trouble_.clear();
    return true;
}

std::uint8_t FilePrinter::Status() {
    return Open() ? kPrinterReadyStatus : kPrinterErrorStatus;
}

// Each byte is written as it comes, so that a printer that stops taking
// bytes is noticed at the byte it refuses.
std::uint8_t FilePrinter::PrintByte(std::uint8_t b) {
    if (!Open()) return kPrinterErrorStatus;
    if (Writes(fd_, b)) return kPrinterReadyStatus;
    trouble_ = ShownName(path_) + " could not be written: " + std::strerror(errno);
    Close();
    return kPrinterErrorStatus;
}

std::string FilePrinter::Place() const {
    return ShownName(PathForPlayer(path_));
}

}  // namespace yarne
