// A game on a plain-stream platform with typed keys and captured output.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "frontend/plain/plain_platform.h"
#include "host/folder_disk.h"
#include "host/printer.h"
#include "state/game.h"

namespace yarne::testing {

// Screen is the plain-stream platform or a test's own kind of it; Drive is
// the current directory as a disk, or a test's own disk.
template <typename Screen = PlainPlatform, typename Drive = FolderDisk>
struct BasicTestGame {
    explicit BasicTestGame(std::string keys = {}, std::string printerPath = "/dev/null")
        : in(std::move(keys)), printer(std::move(printerPath)), io(in, out, printer), g(io, disk) {}

    // Everything written so far (UTF-8, LF line ends).
    std::string Output() {
        io.Flush();
        return out.str();
    }
    void ClearOutput() {
        io.Flush();
        out.str({});
    }

    std::istringstream in;
    std::ostringstream out;
    FilePrinter printer;
    Screen io;
    Drive disk;
    Game g;
};

using TestGame = BasicTestGame<>;

}  // namespace yarne::testing
