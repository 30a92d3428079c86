// Printer 1 as a file: YARNE_PRINTER, or YARNE.PRN in the current directory.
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

    // The path from the environment, or YARNE.PRN.
    static std::string DefaultPath();

  private:
    bool Open();
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace yarne
