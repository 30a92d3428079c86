// Printer 1 as a file, at the path the run options give.
// It is ready while the file can be opened for appending.
//
// The default printer file (YARNE.PRN in the current folder) is opened as a
// save would be: never through a link, and only when what stands there is
// an ordinary file. A name the player gave (--printer, YARNE_PRINTER) may
// also be a device or a named pipe, as a real printer is; the open never
// waits (a pipe nobody reads is not ready), the writes wait as a printer's do.
#pragma once

#include <cstdint>
#include <string>

namespace yarne {

enum class PrinterName {
    Default,  // the program's own choice: an ordinary file, no link followed
    Given,    // the player's: a file, a device or a named pipe
};

class FilePrinter {
  public:
    explicit FilePrinter(std::string path, PrinterName name = PrinterName::Given);
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    std::uint8_t PrintByte(std::uint8_t b);
    std::uint8_t Status();
    // Why the printer was last found not ready or stopped taking bytes: the
    // file and the system's reason ("YARNE.PRN could not be opened: it is a
    // link, not a file"); empty while it works.
    const std::string& Trouble() const { return trouble_; }
    // The printer file's path as the player would write it.
    std::string Place() const;

  private:
    bool Open();
    bool Refused(int fd);  // what was opened is no printer: said in trouble_
    void Close();
    std::string path_;
    PrinterName name_;
    int fd_ = -1;
    std::string trouble_;
};

}  // namespace yarne
