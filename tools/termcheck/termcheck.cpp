// termcheck: a status line on row 1, numbered lines scrolling under it and
// the command-line editor at a "What Now? " prompt, each typed line echoed
// back as LINE=<line>. The line QUIT ends it.
#include <memory>
#include <string>

#include "console/console.h"
#include "host/folder_disk.h"
#include "host/printer.h"
#include "shell/select.h"
#include "state/game.h"
#include "world/text.h"

namespace {

using yarne::Game;

// The first turn writes more than a screen, so the window scrolls; later
// turns write little, so the last typed lines stay in view.
constexpr int kFirstTurnLines = 30;
constexpr int kLaterTurnLines = 2;

// Drawn as the game's main loop draws its status line.
void DrawStatusLine(Game& g, int score, int moves) {
    yarne::ScreenPos saved = g.Console.Platform.CursorPosition();
    g.Console.Platform.SetWindow(yarne::Window::FullScreen);
    yarne::UseStatusColours(g);
    g.Console.Platform.GotoXY(1, 1);
    g.Console.Platform.Write(std::string(50, ' ') + "SCORE:" + std::string(9, ' ') +
                             "MOVE:" + std::string(10, ' '));
    g.Console.Platform.GotoXY(2, 1);
    g.Console.Platform.Write("Test Room");
    g.Console.Platform.GotoXY(58, 1);
    g.Console.Platform.Write(yarne::Decimal(score));
    g.Console.Platform.GotoXY(72, 1);
    g.Console.Platform.Write(yarne::Decimal(moves));
    g.Console.Platform.SetWindow(yarne::Window::Scroll);
    g.Console.Platform.GotoXY(saved.Column, saved.Row);
}

void Run(Game& g) {
    g.Console.Platform.SetCursorShape(yarne::CursorShape::Hidden);
    yarne::UseTextColours(g);
    g.Console.Platform.SetWindow(yarne::Window::Scroll);
    yarne::ClearScreen(g);
    for (int turn = 0;; ++turn) {
        DrawStatusLine(g, turn * 10, turn);
        yarne::UseTextColours(g);
        int lines = turn == 0 ? kFirstTurnLines : kLaterTurnLines;
        for (int i = 1; i <= lines; ++i)
            yarne::OutLn(g, "Line " + yarne::Decimal(i) + " of turn " + yarne::Decimal(turn));
        yarne::OutLn(g);
        yarne::Out(g, "What Now? ");
        yarne::Line line = yarne::ReadPromptLine(g);
        yarne::OutLn(g, "LINE=" + std::string(line.view()));
        if (line == "QUIT") return;
    }
}

}  // namespace

int main() {
    yarne::FilePrinter printer("/dev/null");
    std::unique_ptr<yarne::Platform> platform = yarne::CreatePlatform(printer);
    int status = 0;
    try {
        yarne::FolderDisk disk;
        auto game = std::make_unique<Game>(*platform, disk);
        Run(*game);
    } catch (const yarne::ProgramExit& e) {
        status = e.Status;
    }
    platform->Flush();
    platform.reset();
    return status;
}
