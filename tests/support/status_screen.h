// A plain-stream platform that also keeps the status line: what was last
// written in the full-screen window from its first row on, and the colours
// it was written in.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "frontend/plain/plain_platform.h"

namespace yarne::testing {

class StatusScreen : public PlainPlatform {
  public:
    using PlainPlatform::PlainPlatform;
    void SetWindow(Window w) override {
        full_ = (w == Window::FullScreen);
        PlainPlatform::SetWindow(w);
    }
    void SetColours(int fg, int bg) override { colours_ = {fg, bg}; }
    void GotoXY(int, int row) override {
        if (full_ && row == 1) status.clear();
    }
    void Write(std::string_view text) override {
        if (full_) {
            status += text;
            statusColours = colours_;
        }
        PlainPlatform::Write(text);
    }
    std::string status;
    std::pair<int, int> statusColours;

  private:
    bool full_ = false;
    std::pair<int, int> colours_;
};

}  // namespace yarne::testing
