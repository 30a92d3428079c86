#include "game/notes.h"

#include "console/console.h"
#include "platform/disk.h"
#include "state/game.h"

namespace yarne {
namespace {

constexpr std::size_t kNoteColumns = 80;

}  // namespace

std::string NoteLines(std::string_view text) {
    std::string out;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > kNoteColumns) {
            out += line + "\n";
            line.clear();
        }
        line += line.empty() && !out.empty() ? " " : line.empty() ? "" : " ";
        line += word;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

void SayNote(Game& g, std::string_view text) {
    const std::string lines = NoteLines(text);
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        OutLn(g, std::string_view(lines).substr(at, end - at));
        at = end + 1;
    }
}

std::string ReasonOf(Game& g) {
    const std::string reason = g.Disk.LastTrouble();
    return reason.empty() ? std::string() : ": " + reason;
}

}  // namespace yarne
