// Printer 1 as a file, at the path the run options give.
// It is ready while the file can be opened for appending.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace yarne {

class FilePrinter {
  public:
    explicit FilePrinter(std::string path);
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    std::uint8_t PrintByte(std::uint8_t b);
    std::uint8_t Status();
    void Flush();

  private:
    bool Open();
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace yarne
