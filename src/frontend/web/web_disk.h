// The browser's disk: the game's files and saved games in memory, with every
// change to the saves written through to the page's lasting store (IndexedDB
// in the browser) before it counts as done. The page hands over the game's
// files and the saves it holds for this game, and later any save the player
// uploads; they are taken in whenever the disk is next used.
#pragma once

#include <string>
#include <string_view>

#include "platform/memory_disk.h"

namespace yarne {

class WebDisk : public MemoryDisk {
  public:
    WebDisk();

    std::vector<std::string> ListSaves() override;
    std::optional<std::string> ReadSave(std::string_view name) override;
    bool SaveExists(std::string_view name) override;
    bool WriteSave(std::string_view name, std::string_view bytes) override;
    bool RenameSave(std::string_view from, std::string_view to) override;
    void RemoveSave(std::string_view name) override;

  private:
    void TakeIncoming();  // the files the page has handed over since the last call
};

}  // namespace yarne
