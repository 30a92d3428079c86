#include "host/printer.h"

#include <utility>

#include "platform/platform.h"

namespace yarne {

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
    if (file_) std::fclose(file_);
}

bool FilePrinter::Open() {
    if (!file_) {
        file_ = std::fopen(path_.c_str(), "ab");
        // Unbuffered, so that a printer that stops taking bytes is noticed at
        // the byte it refuses.
        if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    return file_ != nullptr;
}

std::uint8_t FilePrinter::Status() {
    return Open() ? kPrinterReadyStatus : kPrinterErrorStatus;
}

std::uint8_t FilePrinter::PrintByte(std::uint8_t b) {
    if (!Open()) return kPrinterErrorStatus;
    if (std::fputc(b, file_) == EOF) {
        std::fclose(file_);
        file_ = nullptr;
        return kPrinterErrorStatus;
    }
    return kPrinterReadyStatus;
}

void FilePrinter::Flush() {
    if (file_) std::fflush(file_);
}

}  // namespace yarne
