// Whole-file reads and writes that report failures as EInOutError naming the file, so every
// file command of the program fails with the same kind of message.
#pragma once

#include "LZList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orvimo {

// "<action> file \"<name>\". <reason>", e.g. "Cannot open file \"a.gba\". No such file or
// directory"; the name is the path as UTF-8.
std::string FileErrorMessage(std::string_view action, const std::filesystem::path& fileName,
                             std::string_view reason);
// The message for a failed system call with the given errno value.
std::string FileErrorMessage(std::string_view action, const std::filesystem::path& fileName,
                             int errorNumber);

// The whole of a regular file, as long as it is when opened.
TArr ReadWholeFile(const std::filesystem::path& fileName);
// At most maxBytes from the start of a regular file; a shorter file gives fewer bytes.
TArr ReadFileHead(const std::filesystem::path& fileName, size_t maxBytes);

// Creates the file (emptying an existing one) and writes the bytes.
void WriteWholeFile(const std::filesystem::path& fileName, std::span<const uint8_t> bytes);
// Writes the bytes over the file from its first byte without shortening it; bytes of a
// longer file past them stay. Creates the file when it does not exist.
void OverwriteFile(const std::filesystem::path& fileName, std::span<const uint8_t> bytes);

// A file opened for writing, closed when it goes out of scope. Write and Close report every
// failure, a short write (a full disk) included.
class TFileWriter {
public:
    enum class Mode { Truncate, Overwrite };
    explicit TFileWriter(std::filesystem::path fileName, Mode mode = Mode::Truncate);
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;
    ~TFileWriter();

    void Write(std::span<const uint8_t> bytes);
    void Close();

private:
    std::filesystem::path FileName_;
    int Fd_ = -1;
};

} // namespace orvimo
