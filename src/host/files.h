// The disk: game files, saved games and the order form. Names are found
// case-insensitively, component by component, since game disks were copied
// with upper- and lower-case names alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace yarne {

// The path of an existing file whose name matches `name` ignoring case, or
// nothing. An exact match is preferred.
std::optional<std::string> FindFile(std::string_view name);

// Whether the file can be opened for reading.
bool CanOpenForReading(std::string_view name);

// A text file read line by line: CR LF or LF ends a line, a Ctrl-Z byte ends
// the file.
class TextFileReader {
  public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool Open(std::string_view name);
    bool IsOpen() const { return file_ != nullptr; }
    bool AtEnd();
    // The next line without its line end; "" at the end of the file.
    std::string ReadLine();
    void Close();

  private:
    int Peek();
    std::FILE* file_ = nullptr;
    bool ended_ = false;
};

// A file of fixed-size records reached by record number.
class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    bool Open(std::string_view name, std::size_t recordSize);
    bool IsOpen() const { return file_ != nullptr; }
    // Number of whole records in the file.
    long RecordCount() const;
    // Reads record `index` (from 0) into `out`; false when it is not there.
    bool Read(long index, std::span<std::uint8_t> out);
    void Close();

  private:
    std::FILE* file_ = nullptr;
    std::size_t recordSize_ = 0;
};

// Names of the ordinary files in `folder` whose extension equals
// `extension` ignoring case (for example ".$AV"), in directory order.
std::vector<std::string> ListFilesWithExtension(const std::string& folder,
                                                std::string_view extension);

}  // namespace yarne
