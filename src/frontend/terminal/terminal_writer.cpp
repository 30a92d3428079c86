#include "frontend/terminal/terminal_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace yarne {
namespace {

// Writing fails with these once the terminal has hung up.
bool TerminalLost(int error) {
    return error == EIO || error == ENXIO;
}

}  // namespace

bool WriteAll(ScreenWriter& writer, std::string_view bytes, bool (*interrupted)()) {
    std::size_t done = 0;
    while (done < bytes.size() && writer.Error == 0) {
        if (interrupted()) return false;
        ssize_t n = ::write(writer.Fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{writer.Fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        writer.Error = n < 0 ? errno : EIO;  // nothing more is written
    }
    return true;
}

// A screen that cannot be written to ends the program, once: quietly when
// the terminal has gone (the end of input), else with the reason.
void ReportWriteError(ScreenWriter& writer) {
    if (writer.Error == 0 || writer.ErrorReported) return;
    writer.ErrorReported = true;
    if (TerminalLost(writer.Error)) throw ProgramExit{0, {}};
    throw ProgramExit{1, std::string("cannot write to the screen: ") + std::strerror(writer.Error)};
}

}  // namespace yarne
