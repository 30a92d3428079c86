/*
 * Feeds sequences of keys to the line editor one at a time and checks the line they leave. Small
 * helpers turn text and scan codes into key lists, which a table of cases pairs with the expected
 * text, cursor and last outcome; one parameterised test plays each case on a new line against a
 * shared history. Separate tests cover what the table holds fixed, such as undo being on and the
 * length limit, and how entered lines are remembered.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yarne {
namespace {

// The true marks a scan code. Without it Up, 72, would be the same key as the letter H, and Left,
// 75, the same as K.
EditKey Scan(int code) {
    return {code, true};
}
const EditKey kUp = Scan(72), kDown = Scan(80), kLeft = Scan(75), kRight = Scan(77),
              kHome = Scan(71), kEnd = Scan(79), kDelete = Scan(83), kPageUp = Scan(73),
              kInsert = Scan(82), kF2 = Scan(60);
// A control key's code is the letter's place in the alphabet: U is 21, P is 16, N is 14.
const EditKey kBackspace{8}, kEscape{27}, kCtrlU{21}, kUndo{kKeyUndo}, kCtrlP{16}, kCtrlN{14};

std::vector<EditKey> Typed(const std::string& text) {
    std::vector<EditKey> keys;
    // The cast keeps bytes above 127 from becoming negative codes. Control characters pass through
    // as keys too, so "look\r" ends with Enter, code 13.
    for (char c : text) keys.push_back({static_cast<unsigned char>(c)});
    return keys;
}

// Joins key lists in the order they are pressed, so a case can mix typed text with special keys.
std::vector<EditKey> operator+(std::vector<EditKey> a, const std::vector<EditKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EditCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    std::vector<EditKey> Keys;
    // True as at the command prompt, false as at a question, where cursor and function keys start
    // no shortcut.
    bool Shortcuts;
    std::string Text;  // the line after the keys
    // Counts the characters before the cursor. After "get la" it is 6, Left makes it 5, and typing
    // m there gives "get lma" with the cursor at 6.
    std::size_t Cursor;
    EditOutcome Last;  // what the last key did
};

// Oldest first. Up after "GET" searches from the end for lines with that prefix: "GET KEY", then
// "GET LAMP", then nothing older, so the line stays.
const LineHistory kHistory{"GET LAMP", "OPEN DOOR", "GO NORTH", "GET KEY", "LOOK"};

class EditLineKeyTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineKeyTest, EditsTheLine) {
    const EditCase& c = GetParam();
    EditedLine line;
    EditOutcome last = EditOutcome::Unchanged;
    // The same line goes through all the keys, so each acts on what the one before left; the
    // outcomes before the last are overwritten unchecked.
    for (const EditKey& k : c.Keys)
        last = EditLineKey(line, k, kHistory, {.Shortcuts = c.Shortcuts, .Undo = true});
    EXPECT_EQ(line.Text, c.Text);
    EXPECT_EQ(line.Cursor, c.Cursor);
    EXPECT_EQ(last, c.Last);
}

// Up on an empty line is a shortcut, so Ctrl-P is what recalls there. In
// EditingARecallStartsAgain, Ctrl-P gives "LOOK", two backspaces leave "LO" and typing makes
// "LOOK" again; Up then searches afresh with that prefix and finds "LOOK". Had the first recall
// gone on, Up would have moved to the older "GET KEY".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditLineKeyTest,
    ::testing::Values(
        // On an empty line the keys keep their old meaning.
        EditCase{"UpOnEmptyLineIsAShortcut", {kUp}, true, "", 0, EditOutcome::Shortcut},
        EditCase{"LeftOnEmptyLineIsAShortcut", {kLeft}, true, "", 0, EditOutcome::Shortcut},
        EditCase{"DeleteOnEmptyLineIsAShortcut", {kDelete}, true, "", 0, EditOutcome::Shortcut},
        EditCase{"CursorKeyAtAQuestionDoesNothing", {kLeft}, false, "", 0, EditOutcome::Unchanged},
        EditCase{"QuestionMarkOnEmptyLine", Typed("?"), false, "", 0, EditOutcome::KeyChart},
        EditCase{"MinusOnEmptyLine", Typed("-"), false, "", 0, EditOutcome::Up},
        EditCase{"PlusOnEmptyLine", Typed("+"), true, "", 0, EditOutcome::Down},
        EditCase{"BackspaceOnEmptyLine", {kBackspace}, true, "", 0, EditOutcome::Unchanged},
        EditCase{"EscapeOnEmptyLine", {kEscape}, true, "", 0, EditOutcome::Unchanged},
        EditCase{"CtrlUOnEmptyLineUndoes", {kCtrlU}, true, "", 0, EditOutcome::Undo},
        EditCase{"UndoKeyOnEmptyLineUndoes", {kUndo}, true, "", 0, EditOutcome::Undo},
        // Once a character is typed they edit it.
        EditCase{"LeftThenTypeInserts", Typed("get la") + std::vector{kLeft} + Typed("m"), true,
                 "get lma", 6, EditOutcome::Edited},
        EditCase{"HomeAndEnd", Typed("ab") + std::vector{kHome, kRight} + Typed("x"), true, "axb",
                 2, EditOutcome::Edited},
        EditCase{"EndAfterHome", Typed("ab") + std::vector{kHome, kEnd}, true, "ab", 2,
                 EditOutcome::Edited},
        EditCase{"LeftStopsAtTheStart", Typed("a") + std::vector{kLeft, kLeft}, true, "a", 0,
                 EditOutcome::Unchanged},
        EditCase{"RightStopsAtTheEnd", Typed("a") + std::vector{kRight}, true, "a", 1,
                 EditOutcome::Unchanged},
        EditCase{"BackspaceAtTheCursor", Typed("abc") + std::vector{kLeft, kBackspace}, true, "ac",
                 1, EditOutcome::Edited},
        EditCase{"DeleteAtTheCursor", Typed("abc") + std::vector{kHome, kDelete}, true, "bc", 0,
                 EditOutcome::Edited},
        EditCase{"DeleteAtTheEnd", Typed("abc") + std::vector{kDelete}, true, "abc", 3,
                 EditOutcome::Unchanged},
        EditCase{"OtherCursorPadKeysDoNothing", Typed("ab") + std::vector{kPageUp, kInsert}, true,
                 "ab", 2, EditOutcome::Unchanged},
        EditCase{"FunctionKeyAfterText", Typed("get la") + std::vector{kF2}, true, "get la", 6,
                 EditOutcome::Shortcut},
        EditCase{"FunctionKeyAtAQuestion", Typed("a") + std::vector{kF2}, false, "a", 1,
                 EditOutcome::Unchanged},
        EditCase{"MinusPlusQuestionAreCharacters", Typed("x-ray+?"), true, "x-ray+?", 7,
                 EditOutcome::Edited},
        EditCase{"EscapeErases", Typed("abc") + std::vector{kEscape} + Typed("d"), true, "d", 1,
                 EditOutcome::Edited},
        EditCase{"CtrlUErases", Typed("sou") + std::vector{kCtrlU}, true, "", 0,
                 EditOutcome::Edited},
        EditCase{"UndoKeyErases", Typed("sou") + std::vector{kUndo}, true, "", 0,
                 EditOutcome::Edited},
        EditCase{"EnterCompletes", Typed("look\r"), true, "look", 4, EditOutcome::Enter},
        EditCase{"OtherControlKeysDoNothing", Typed("a\x01\x07"), true, "a", 1,
                 EditOutcome::Unchanged},
        // The history.
        EditCase{"UpRecallsByPrefix", Typed("GET") + std::vector{kUp}, true, "GET KEY", 7,
                 EditOutcome::Edited},
        EditCase{"UpAgainRecallsOlder", Typed("GET") + std::vector{kUp, kUp}, true, "GET LAMP", 8,
                 EditOutcome::Edited},
        EditCase{"UpPastTheOldestStays", Typed("GET") + std::vector{kUp, kUp, kUp}, true,
                 "GET LAMP", 8, EditOutcome::Unchanged},
        EditCase{"DownGoesBackTowardTheNewest", Typed("GET") + std::vector{kUp, kUp, kDown}, true,
                 "GET KEY", 7, EditOutcome::Edited},
        EditCase{"DownPastTheNewestGivesTheTextTyped",
                 Typed("GET") + std::vector{kUp, kDown, kDown}, true, "GET", 3,
                 EditOutcome::Unchanged},
        EditCase{"NoLineWithThePrefix", Typed("XYZ") + std::vector{kUp}, true, "XYZ", 3,
                 EditOutcome::Unchanged},
        EditCase{"CtrlPOnEmptyLine", {kCtrlP}, true, "LOOK", 4, EditOutcome::Edited},
        EditCase{"CtrlPTwice", {kCtrlP, kCtrlP}, true, "GET KEY", 7, EditOutcome::Edited},
        EditCase{"CtrlNBack", {kCtrlP, kCtrlP, kCtrlN}, true, "LOOK", 4, EditOutcome::Edited},
        EditCase{"CtrlNOnEmptyLine", {kCtrlN}, true, "", 0, EditOutcome::Unchanged},
        EditCase{"EditingARecallStartsAgain",
                 std::vector{kCtrlP, kBackspace, kBackspace} + Typed("OK") + std::vector{kUp}, true,
                 "LOOK", 4, EditOutcome::Edited},
        EditCase{"RecallAtAQuestion", Typed("OPEN") + std::vector{kUp}, false, "OPEN DOOR", 9,
                 EditOutcome::Edited}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EditLineKey, UndoOffLeavesAnEmptyLineAlone) {
    EditedLine line;
    // Differs from the table's CtrlUOnEmptyLineUndoes in the Undo rule, so that rule alone decides
    // between Undo and Unchanged here.
    EXPECT_EQ(EditLineKey(line, kCtrlU, {}, {.Shortcuts = true, .Undo = false}),
              EditOutcome::Unchanged);
}

TEST(EditLineKey, AFullLineTakesNoMore) {
    EditedLine line;
    const EditRules rules{.MaxLength = 3};
    for (const EditKey& k : Typed("abcd")) EditLineKey(line, k, {}, rules);
    EXPECT_EQ(line.Text, "abc");
    EditLineKey(line, kHome, {}, rules);
    // With the cursor at the start, a full line must refuse the character too, neither overwriting
    // nor pushing the last one out.
    EXPECT_EQ(EditLineKey(line, {'x'}, {}, rules), EditOutcome::Unchanged);
    EXPECT_EQ(line.Text, "abc");
}

TEST(RememberLine, KeepsTheRunsLinesNewestLast) {
    LineHistory history;
    // The empty line and the immediate repeat of "LOOK" are not kept.
    for (const char* line : {"LOOK", "", "LOOK", "GET LAMP"}) RememberLine(history, line);
    EXPECT_EQ(history, (LineHistory{"LOOK", "GET LAMP"}));
    // Seven lines too many have now been offered: "LOOK", "GET LAMP" and the numbers 0 to 4 drop
    // off the old end, which leaves "5" in front.
    for (std::size_t i = 0; i < kHistoryLines + 5; ++i) RememberLine(history, std::to_string(i));
    EXPECT_EQ(history.size(), kHistoryLines);
    EXPECT_EQ(history.front(), "5");
    EXPECT_EQ(history.back(), std::to_string(kHistoryLines + 4));
}

}  // namespace
}  // namespace yarne
