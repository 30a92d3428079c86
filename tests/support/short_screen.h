// The plain stream standing in for a terminal of 80 x 24: the game's screen
// is one row short.
#pragma once

#include "frontend/plain/plain_platform.h"

namespace yarne::testing {

class ShortScreen : public PlainPlatform {
  public:
    using PlainPlatform::PlainPlatform;
    int ScreenRows() override { return kScreenRows - 1; }
};

}  // namespace yarne::testing
