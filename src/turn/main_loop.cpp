#include "turn/main_loop.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "console/console.h"
#include "creatures/hostility.h"
#include "game/autosave.h"
#include "game/colours.h"
#include "game/meta_commands.h"
#include "game/order_form.h"
#include "game/save.h"
#include "parser/parser.h"
#include "script/interpreter.h"
#include "state/game.h"
#include "texts/room_description.h"
#include "turn/death.h"
#include "turn/dispatch.h"
#include "verbs/score.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Status line columns (1-based).
constexpr int kNameColumn = 2;
constexpr int kScoreColumn = 58;
constexpr int kMovesColumn = 72;

std::string StatusTemplate() {
    return std::string(50, ' ') + "SCORE:" + std::string(9, ' ') + "MOVE:" + std::string(10, ' ');
}

void PutAt(std::string& line, int column, std::string_view text) {
    std::size_t at = static_cast<std::size_t>(column - 1);
    if (at >= line.size()) return;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// A declined QUIT leaves this verb, which no end test matches, so that play
// goes on. It stays the parser's memory until the next parse: a COLORS line,
// an undo and the autosave read it.
constexpr const char* kDeclinedQuitVerb = "qwerty";

// A sentence that failed to parse is never a QUIT, whatever its first word.
bool IsQuit(const Game& g) {
    return !g.Play.Parsed.CommandFailed &&
           (g.Play.Parsed.Verb == "QUIT" || g.Play.Parsed.Verb == "Q");
}

bool GameIsOver(const Game& g) {
    const GameState& s = g.Play.World.State;
    return IsQuit(g) || s.PlayerDead || s.GameWon || s.GameEnded;
}

// After a colour command the whole screen is drawn again.
void RedrawScreen(Game& g) {
    g.Console.Platform.SetWindow(Window::FullScreen);
    UseTextColours(g);
    ClearScreen(g);
    DrawStatusLine(g);
    g.Console.Platform.SetWindow(Window::Scroll);
    UseTextColours(g);
    ClearScreen(g);
}

void ColourCommand(Game& g) {
    SetColours(g, g.Turn.InputLine.view());
    RedrawScreen(g);
    OutBlankLine(g);
    DescribeRoom(g, Detail::Full);
}

void OrderFormCommand(Game& g) {
    PrintOrderForm(g);
    ClearScreen(g);
    OutBlankLine(g);
    OutLn(g, "You just received 10 extra points for printing the order form.");
    g.Play.World.State.Score = static_cast<std::int16_t>(g.Play.World.State.Score + 10);
    OutBlankLine(g);
    DescribeRoom(g, Detail::Full);
}

// Cuts the next sentence off the input line at " THEN " or " AND ".
void CutSentence(Game& g) {
    TurnRecord& t = g.Turn;
    std::string_view line = t.InputLine.view();
    std::size_t p1 = line.find(" THEN ");
    std::size_t p2 = line.find(" AND ");
    if (p1 == std::string_view::npos && p2 == std::string_view::npos) {
        t.Sentence = t.InputLine;
        t.MoreSentences = false;
        return;
    }
    t.MoreSentences = true;
    t.CompoundLine = true;
    std::size_t p = std::min(p1, p2);
    // After " AND " the rest starts behind its trailing blank; after " THEN "
    // it starts with that blank.
    t.Sentence = line.substr(0, p);
    t.InputLine = std::string(line.substr(std::min(p + 5, line.size())));
}

// The author's scripts: every-turn entries, the entries for anyone, then
// the command's own slot while no entry has done the command. Returns
// whether one has.
bool RunTurnScripts(Game& g) {
    ParsedCommand& c = g.Play.Parsed;
    Word anyVerb("ANY"), anyNoun("ANY"), anyObject("ANY");
    // The every-turn entries see no addressee.
    bool done = RunCommandScripts(g, g.Random, {0, 0}, anyVerb, anyNoun, anyObject) ==
                ScriptEnd::CommandDone;
    if (c.Addressee != 0 && c.Addressee != kAnyone &&
        RunCommandScripts(g, g.Random, {kAnyone, c.Addressee}, c.Verb, c.Noun, c.Object) ==
            ScriptEnd::CommandDone)
        done = true;
    if (!done)
        done = RunCommandScripts(g, g.Random, {c.Addressee, c.Addressee}, c.Verb, c.Noun,
                                 c.Object) == ScriptEnd::CommandDone;
    return done;
}

// Whether the room the player is in wins or ends the game.
void MarkRoomsEnd(World& w) {
    const RoomRecord* room = CurrentRoomRecord(w);
    w.State.GameWon = room && room->WinsGame;
    w.State.GameEnded = room && room->EndsGame;
}

void CountedTurn(Game& g) {
    GameState& s = g.Play.World.State;
    ParsedCommand& c = g.Play.Parsed;
    // The old program let the count wrap round to negative numbers.
    if (g.Options.Strict || s.TurnCount < std::numeric_limits<std::int16_t>::max()) ++s.TurnCount;
    ++g.Turn.TurnsRun;
    s.FirstCommand = s.FirstCommandPending;
    s.FirstCommandPending = false;
    const bool done = s.HasCommands && RunTurnScripts(g);
    if (!done && DispatchVerb(g, c.Verb, c.Noun, c.Preposition, c.Object) == VerbEnd::QuitDeclined)
        c.Verb = kDeclinedQuitVerb;
    DescribeRoom(g, c.Verb == "LOOK" || c.Verb == "L" ? Detail::Full : Detail::AsNeeded);
    CreaturePhase(g);
    MarkRoomsEnd(g.Play.World);
}

void RunSentences(Game& g) {
    while (true) {
        CutSentence(g);
        const TurnRecord& t = g.Turn;
        g.Play.Parsed = ParseCommand(g, g.Play.Parsed, t.Sentence,
                                     {t.InputLine.view(), t.CompoundLine || t.MoreSentences});
        g.Play.Parsed.PreviousVerb = g.Play.Parsed.Verb;
        if (!g.Play.Parsed.CommandFailed) CountedTurn(g);
        if (g.Play.World.State.PlayerDead && !g.Play.World.State.GameEnded) HandleDeath(g);
        CountLines(g, 2);
        if (GameIsOver(g) || g.Play.Parsed.CommandFailed || !g.Turn.MoreSentences) return;
    }
}

// The total score for the status line, worked out again only when a turn
// was run or the score or room changed since it was last drawn.
std::int16_t StatusScore(Game& g) {
    StatusFigures& f = g.Turn.Status;
    const GameState& s = g.Play.World.State;
    if (!f.Known || f.TurnsRun != g.Turn.TurnsRun || f.Score != s.Score ||
        f.Room != s.CurrentRoom) {
        f = {true, g.Turn.TurnsRun, s.Score, s.CurrentRoom, TotalScore(g.Play.World)};
    }
    return f.TotalScore;
}

// Reads and plays lines at the prompt until the game is over; the line that
// ended it.
Line PlayUntilOver(Game& g) {
    while (true) {
        if (g.Console.Platform.ShowsStatusLine()) {
            ScreenPos cursor = g.Console.Platform.CursorPosition();
            g.Console.Platform.SetWindow(Window::FullScreen);
            DrawStatusLine(g);
            g.Console.Platform.SetWindow(Window::Scroll);
            g.Console.Platform.GotoXY(cursor.Column, cursor.Row);
        }

        UseTextColours(g);
        OutBlankLine(g);
        Out(g, "What Now? ");
        g.Play.Parsed.PreviousVerb = " ";
        const Line typed = ReadPromptLine(g);
        if (PlayTypedLine(g, typed)) return typed;
    }
}

[[noreturn]] void EndProgram(Game& g) {
    g.Console.Platform.SetCursorShape(CursorShape::Normal);
    throw ProgramExit{0, {}};
}

// What the player chose when the game was over.
enum class EndChoice { PlayOn, Restart, Quit };
enum class EndAnswer { Undo, Restore, Restart, Quit, Other };

struct EndWord {
    std::string_view Word;
    EndAnswer Answer;
};
constexpr std::array<EndWord, 6> kEndWords{{
    {"UNDO", EndAnswer::Undo},
    {"U", EndAnswer::Undo},
    {"RESTORE", EndAnswer::Restore},
    {"RESTART", EndAnswer::Restart},
    {"QUIT", EndAnswer::Quit},
    {"Q", EndAnswer::Quit},
}};

EndAnswer AskAtEnd(Game& g) {
    OutBlankLine(g);
    Out(g, "Would you like to UNDO the last move, RESTORE a saved game, RESTART or QUIT? ");
    const std::string answer = TrimUpper(ReadCommandLine(g).view());
    for (const EndWord& w : kEndWords)
        if (answer == w.Word) return w.Answer;
    return EndAnswer::Other;
}

// The game goes on from a restored game: the marks of the end are the
// restored game's, and the restore is a step.
void PlayOnRestored(Game& g) {
    GameState& s = g.Play.World.State;
    s.PlayerDead = false;
    MarkRoomsEnd(g.Play.World);
    RecordStep(g.Extras.History, g.Play, Line("RESTORE"));
    WriteAutosave(g);
    g.Turn.Status.Known = false;
}

// Asks until the answer is one of the four. UNDO takes back the line that
// ended the game (kept as a step first); a RESTORE that restored nothing
// asks again. The autosave holds the game as it was before the last line
// until the player has chosen.
EndChoice ChooseAtEnd(Game& g, const Line& last) {
    while (true) {
        switch (AskAtEnd(g)) {
            case EndAnswer::Undo:
                OutBlankLine(g);
                RecordStep(g.Extras.History, g.Play, last);
                UndoLastMove(g);
                g.Turn.Status.Known = false;
                return EndChoice::PlayOn;
            case EndAnswer::Restore:
                OutBlankLine(g);
                if (RestoreGame(g)) {
                    PlayOnRestored(g);
                    return EndChoice::PlayOn;
                }
                break;
            case EndAnswer::Restart:
                return EndChoice::Restart;
            case EndAnswer::Quit:
                return EndChoice::Quit;
            case EndAnswer::Other:
                break;
        }
    }
}

}  // namespace

void DrawStatusLine(Game& g) {
    std::string line = StatusTemplate();
    // Across the whole width of a wider screen; the old program's was 80
    // columns, whatever the screen.
    if (!g.Options.Strict)
        line.resize(std::max<std::size_t>(line.size(), g.Console.Platform.ScreenColumns()), ' ');
    const RoomRecord* room = CurrentRoomRecord(g.Play.World);
    PutAt(line, kNameColumn, room ? room->Name.view() : std::string_view());
    PutAt(line, kScoreColumn, Decimal(StatusScore(g)));
    PutAt(line, kMovesColumn, Decimal(g.Play.World.State.TurnCount));
    UseStatusColours(g);
    g.Console.Platform.GotoXY(1, 1);
    g.Console.Platform.Write(line);
}

bool PlayTypedLine(Game& g, const Line& typed) {
    if (!IsOwnCommand(g, typed)) {
        if (PlayLine(g, typed)) return true;
        PointToOwnCommand(g, typed);
        AfterPlayedLine(g, typed);
    } else if (RunOwnCommand(g, typed) == OwnCommandEffect::GameMoved) {
        g.Turn.Status.Known = false;
    }
    return false;
}

bool PlayLine(Game& g, const Line& typed) {
    TurnRecord& t = g.Turn;
    t.InputLine = typed;
    NormaliseInput(t.InputLine);
    ExtractAddressee(g, t.InputLine);
    t.CompoundLine = false;
    t.MoreSentences = false;
    g.Console.Platform.SetCursorShape(CursorShape::Hidden);
    UseTextColours(g);
    RestartLineCount(g);
    if (t.InputLine.view().starts_with("COLORS"))
        ColourCommand(g);
    else if (t.InputLine == "PRINT ORDER FORM")
        OrderFormCommand(g);
    else
        RunSentences(g);
    return GameIsOver(g);
}

void PlayGame(Game& g) {
    if (g.Extras.Commands) StartHistory(g.Extras.History, g.Play);
    while (true) {
        const Line last = PlayUntilOver(g);
        const bool asks = g.Extras.EndChoices && !IsQuit(g);
        if (!asks) RemoveAutosave(g);
        EndGame(g);
        if (!asks) EndProgram(g);
        switch (ChooseAtEnd(g, last)) {
            case EndChoice::PlayOn:
                continue;
            case EndChoice::Restart:
                RemoveAutosave(g);
                return;
            case EndChoice::Quit:
                RemoveAutosave(g);
                EndProgram(g);
        }
    }
}

}  // namespace yarne
