// A walkthrough: every line the player types, from the first key of
// start-up, one a line (an empty line is a RETURN), with expectations
// between them that are checked from the game's own state, spending no turn:
//
//   # expect TEXT   the last response holds TEXT (blanks and line ends
//                   count as one blank)
//   # score N       the score the status line shows
//   # room NAME     the name of the player's room (case ignored)
//   # won           the game is won
//
// Any other line that starts with "#" is a comment, but for one whose first
// word is a directive in other letters ("# Expect") or a letter or two from
// one ("# expects", "# rooom"): that is a mistake, reported with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/game_data.h"

namespace yarne::tools {

struct Step {
    enum Kind { Type, Expect, Score, Room, Won, Comment };
    int Line = 0;
    Kind What = Type;
    std::string Text;  // what is typed, or what is expected
};

// The steps of a walkthrough; a malformed expectation is reported as
// "file:line: ..." in `errors`.
std::vector<Step> ReadWalkthrough(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& errors);

// What became of one expectation, or of a line that could not be typed.
struct Outcome {
    enum Kind { Held, Failed, NotReached };
    const Step* Of = nullptr;
    Kind What = NotReached;
    std::string Report;  // for a failure: what failed, and the response it was checked against
};

struct Verdict {
    bool Passed = false;
    std::string Report;             // every failure's report, in walkthrough order
    std::vector<Outcome> Outcomes;  // each expectation, and a line typed after the end
};

// Plays the game in the plain stream with the random numbers from `seed`,
// typing the walkthrough's lines and checking its expectations; stops at
// the first one that fails, or with `keepGoing` plays on to the end.
Verdict PlayWalkthrough(const build::GameData& game, const std::vector<Step>& steps,
                        const std::string& fileName, std::uint32_t seed, bool keepGoing = false);

// The verdict as a JUnit XML report: one test suite named after the
// walkthrough, one test case for each expectation.
std::string JUnitReport(const Verdict& verdict, const std::string& fileName);
// The mistakes that keep a walkthrough from being played, as a JUnit XML
// report: a test case in error for each.
std::string JUnitMistakes(const std::vector<std::string>& mistakes, const std::string& fileName);

}  // namespace yarne::tools
