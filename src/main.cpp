// YARNE: plays adventure games compiled with the Tessmark kit.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/select.h"
#include "game/game.h"
#include "game/startup.h"
#include "host/folder_disk.h"
#include "host/printer.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    yarne::FilePrinter printer(yarne::FilePrinter::DefaultPath());
    std::unique_ptr<yarne::Platform> platform = yarne::CreatePlatform(printer);
    std::vector<std::string> params(argv + 1, argv + argc);
    yarne::FolderDisk disk;
    yarne::ProgramExit exit;
    try {
        auto game = std::make_unique<yarne::Game>(*platform, disk);
        yarne::RunYarne(*game, params);
    } catch (const yarne::ProgramExit& e) {
        exit = e;
    }
    try {
        platform->Flush();
    } catch (const yarne::ProgramExit& e) {
        if (exit.Status == 0 && exit.Message.empty()) exit = e;  // the last words were lost
    }
    platform.reset();  // gives the terminal back
    if (!exit.Message.empty()) std::cerr << "yarne: " << exit.Message << "\n";
    return exit.Status;
}
