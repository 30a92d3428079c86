// The status row as --flow shows it in one line (and as the window's
// title): the room, the score and the moves, from the row the game draws.
#include <gtest/gtest.h>

#include <string>

#include "frontend/terminal/flow_platform.h"

namespace yarne {
namespace {

// The game's 80-column row: the name from column 2, "SCORE:" at 51 with
// the score at 58, "MOVE:" at 66 with the moves at 72.
std::string StatusRow(const std::string& name, const std::string& score, const std::string& moves) {
    std::string row(80, ' ');
    row.replace(50, 6, "SCORE:");
    row.replace(65, 5, "MOVE:");
    row.replace(1, name.size(), name);
    row.replace(57, score.size(), score);
    row.replace(71, moves.size(), moves);
    return row;
}

TEST(FlowStatus, TheRoomScoreAndMovesInOneLine) {
    struct Case {
        std::string Row;
        std::string Shown;
    };
    const Case cases[] = {
        {StatusRow("Gatehouse", "0", "0"), "Gatehouse \u2014 Score: 0 \u2014 Moves: 0"},
        {StatusRow("Great hall of the keep", "125", "32767"),
         "Great hall of the keep \u2014 Score: 125 \u2014 Moves: 32767"},
        {StatusRow("", "-5", "3"), "Score: -5 \u2014 Moves: 3"},
        // A PC character of a room's name shown as its glyph.
        {StatusRow("Caf\x82", "1", "2"), "Caf\u00e9 \u2014 Score: 1 \u2014 Moves: 2"},
        // A row that is no status row is shown as it is, without its blanks.
        {"   Something else   ", "Something else"},
        {std::string(80, ' '), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusSummary(c.Row), c.Shown) << c.Row;
}

}  // namespace
}  // namespace yarne
