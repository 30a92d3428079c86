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

// No game's file comes near this size: the largest, the description file,
// holds at most 65,534 records of 81 bytes (about 5.3 MB). Anything larger
// is not a game file and is not read.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t{16} << 20;

// Why a game file could not be read.
enum class GameFileTrouble {
    Missing,     // no file of that name, or it cannot be opened
    Folder,      // a folder stands under that name
    NotAFile,    // a pipe, a device or a socket stands under that name
    TooLarge,    // larger than kMaxGameFileBytes
    Unreadable,  // reading it failed part way
};

// A save named with at most this many characters gets no extension.
inline constexpr std::size_t kShortNameLength = 3;

class Disk {
  public:
    virtual ~Disk() = default;

    // --- The game's files, read only ---
    // The whole file, or nothing when there is no readable file of that name.
    virtual std::optional<std::string> ReadGameFile(std::string_view name) = 0;
    // Whether there is an ordinary file of that name that can be read.
    virtual bool GameFileExists(std::string_view name) = 0;
    // Why ReadGameFile gave nothing for that name.
    virtual GameFileTrouble WhyNoGameFile(std::string_view) { return GameFileTrouble::Missing; }
    // Where the game's files are looked for, as the player would name it
    // (a folder); empty when there is nothing to name.
    virtual std::string GameFilesPlace() { return {}; }

    // --- Saved games ---
    // The names of the saved games whose extension is ".$AV" (any case), in
    // no particular order.
    virtual std::vector<std::string> ListSaves() = 0;
    // The names of 1 to 3 characters of the files where saves go (a save
    // named so has no extension), in no particular order.
    virtual std::vector<std::string> ListShortNames() { return {}; }
    // Where saves are written, as the player would name it ("~/adventures");
    // empty when there is nothing to name.
    virtual std::string SavesPlace() { return {}; }
    virtual std::optional<std::string> ReadSave(std::string_view name) = 0;
    virtual bool SaveExists(std::string_view name) = 0;
    // Writes the whole file, replacing any file of that name, and makes it
    // last (flushed to the medium). False when any part of that failed; the
    // file may then hold part of the bytes.
    virtual bool WriteSave(std::string_view name, std::string_view bytes) = 0;
    // Replaces `to` with `from` in one step. False when it failed; both are
    // then as they were.
    virtual bool RenameSave(std::string_view from, std::string_view to) = 0;
    // False when a file of that name stays (it could not be removed); no file
    // of that name is no failure.
    virtual bool RemoveSave(std::string_view name) = 0;
    // Puts a whole new file in place of `name`: the old file, if any, stays
    // whole until the new one is complete and lasting, and what stands under
    // the name afterwards is an ordinary file of this disk. False when it
    // failed; `name` is then as it was. This disk's own writes and renames
    // do it under `name` + ".TMP"; a disk that can make a fresh file of its
    // own does better.
    virtual bool ReplaceSave(std::string_view name, std::string_view bytes);
    // Free bytes where saves are written; nothing when that cannot be told.
    virtual std::optional<std::uint64_t> FreeSpace() = 0;
    // Why the last WriteSave, RenameSave, ReplaceSave or RemoveSave that
    // failed did so, in the system's words ("Permission denied"); empty when
    // this disk cannot tell.
    virtual std::string LastTrouble() { return {}; }

    // --- The autosave's owner ---
    // Claims the autosave named `name` for this run: true when no other
    // running program holds it. The claim lasts while this disk does, and is
    // let go however the program ends. A disk only this program uses is
    // always free.
    virtual bool ClaimAutosave(std::string_view) { return true; }
    // Removes what interrupted writes of `name` left behind (temporaries no
    // write will finish); called only while the claim on it is held.
    virtual void RemoveLeftovers(std::string_view) {}

    // Whether the running program can be found again after the player was
    // asked to change disks.
    virtual bool ProgramPresent() = 0;
};

// No line of a game's text files comes near this length (they hold at most
// 80 characters): a longer line is cut here while it is read, the rest of it
// up to its line end skipped.
inline constexpr std::size_t kMaxTextLine = 4096;

// The lines of a text file: CR LF, LF or a lone CR ends a line, a Ctrl-Z
// byte ends the file. A last line without its line end still counts. Lines
// are cut at kMaxTextLine characters.
std::vector<std::string> TextLines(std::string_view bytes);

// The lines of a text file read one after another, each found only when it
// is asked for.
class TextLineReader {
  public:
    explicit TextLineReader(std::string bytes);
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // The next line; "" at the end of the file.
    std::string ReadLine();

  private:
    std::string bytes_;
    std::size_t at_ = 0;
};

}  // namespace yarne
