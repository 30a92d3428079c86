// The disk: the only way the game reads and writes files. The game's own
// files (and the order form) are read by name; saved games are listed,
// read, written and renamed by name. Names are matched ignoring case, since
// game disks were copied with upper- and lower-case names alike.
//
// The ordinary disk is a folder of the file system (FolderDisk); tests, fuzz
// targets and the browser use one kept in memory (MemoryDisk).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yarne {

class Disk {
  public:
    virtual ~Disk() = default;

    // --- The game's files, read only ---
    // The whole file, or nothing when there is no readable file of that name.
    virtual std::optional<std::string> ReadGameFile(std::string_view name) = 0;
    virtual bool GameFileExists(std::string_view name) = 0;

    // --- Saved games ---
    // The names of the saved games whose extension is ".$AV" (any case), in
    // no particular order.
    virtual std::vector<std::string> ListSaves() = 0;
    virtual std::optional<std::string> ReadSave(std::string_view name) = 0;
    virtual bool SaveExists(std::string_view name) = 0;
    // Writes the whole file, replacing any file of that name, and makes it
    // last (flushed to the medium). False when any part of that failed; the
    // file may then hold part of the bytes.
    virtual bool WriteSave(std::string_view name, std::string_view bytes) = 0;
    // Replaces `to` with `from` in one step. False when it failed; both are
    // then as they were.
    virtual bool RenameSave(std::string_view from, std::string_view to) = 0;
    virtual void RemoveSave(std::string_view name) = 0;
    // Free bytes where saves are written; nothing when that cannot be told.
    virtual std::optional<std::uint64_t> FreeSpace() = 0;

    // Whether the running program can be found again after the player was
    // asked to change disks.
    virtual bool ProgramPresent() = 0;
};

// The lines of a text file: CR LF, LF or a lone CR ends a line, a Ctrl-Z
// byte ends the file. A last line without its line end still counts.
std::vector<std::string> TextLines(std::string_view bytes);

// The lines of a text file read one after another.
class TextLineReader {
  public:
    explicit TextLineReader(std::string_view bytes) : lines_(TextLines(bytes)) {}
    bool AtEnd() const { return next_ >= lines_.size(); }
    // The next line; "" at the end of the file.
    std::string ReadLine() { return AtEnd() ? std::string() : lines_[next_++]; }

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace yarne
