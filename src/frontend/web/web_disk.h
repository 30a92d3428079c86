// The browser's disk: the game's files in memory, handed over by the page,
// and the saved games in the page's lasting store (IndexedDB in the
// browser), which every tab of the page shares. The saves are read from the
// store again whenever they are listed, checked or read, so that a save made
// in another tab meanwhile is seen; every change is written to the store
// before it counts as done.
//
// One tab at a time owns a game's autosave: ClaimAutosave answers whether
// this one does (the page holds the game's lock for as long as it plays it).
// The page never writes, removes or hands over the autosave of a game
// another tab owns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_disk.h"

namespace yarne {

class WebDisk : public MemoryDisk {
  public:
    WebDisk();

    GameFileTrouble WhyNoGameFile(std::string_view name) override;
    std::vector<std::string> ListSaves() override;
    std::vector<std::string> ListShortNames() override;
    std::string SavesPlace() override { return "this browser"; }
    std::optional<std::string> ReadSave(std::string_view name) override;
    bool SaveExists(std::string_view name) override;
    bool WriteSave(std::string_view name, std::string_view bytes) override;
    bool RenameSave(std::string_view from, std::string_view to) override;
    bool RemoveSave(std::string_view name) override;
    bool ClaimAutosave(std::string_view name) override;

  private:
    std::vector<std::string> tooLarge_;  // game files the page did not read, being too large

    void TakeGameFiles();  // the game files the page has handed over
    void ReadStore();      // the saves as the store holds them now
};

}  // namespace yarne
