// What YARNE's notes say of a failed file: the disk's reason.
#pragma once

#include <string>

namespace yarne {

struct Game;

// The system's reason for the disk's last failure, after ": ", or nothing
// when the disk cannot tell.
std::string ReasonOf(Game& g);

}  // namespace yarne
