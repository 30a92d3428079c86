/*
 * Works out where the shown line and the new one part, and repaints from there through Platform's
 * defaults, which a front end may override.
 */
#include "platform/typed_line.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"

namespace yarne {

std::size_t SharedStart(TypedLineShown was, TypedLineShown now) {
    const auto [differs, unused] =
        std::mismatch(was.Text.begin(), was.Text.end(), now.Text.begin(), now.Text.end());
    return static_cast<std::size_t>(differs - was.Text.begin());
}

void RedrawTypedLine(Platform& screen, TypedLineShown was, TypedLineShown now) {
    // Taking the smaller value makes the first move one to the left: a cursor before the
    // difference rewrites from its own place.
    const std::size_t from = std::min(SharedStart(was, now), was.Cursor);
    if (was.Cursor > from) screen.MoveCursorBack(static_cast<int>(was.Cursor - from));
    std::string out(now.Text.substr(from));
    // From ABCD to ABX one blank covers the D, and `after` is 4.
    const std::size_t blanks = was.Text.size() - std::min(was.Text.size(), now.Text.size());
    out.append(blanks, ' ');
    if (!out.empty()) screen.Write(out);
    const std::size_t after = now.Text.size() + blanks;
    if (after > now.Cursor) screen.MoveCursorBack(static_cast<int>(after - now.Cursor));
}

void Platform::MoveCursorBack(int count) {
    if (count > 0) Write(std::string(static_cast<std::size_t>(count), '\b'));
}

void Platform::ShowTypedLine(TypedLineShown was, TypedLineShown now) {
    RedrawTypedLine(*this, was, now);
}

}  // namespace yarne
