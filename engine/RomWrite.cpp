// Growing the ROM image and rewriting the ROM file.
#include "RomFile.h"

#include "Errors.h"
#include "FileIO.h"
#include "FileReplace.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {

namespace {

// Closes the descriptor on every way out.
class OpenRom {
public:
    explicit OpenRom(int fd) : m_fd(fd) {}
    OpenRom(const OpenRom&) = delete;
    OpenRom& operator=(const OpenRom&) = delete;
    ~OpenRom() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

[[noreturn]] void ThrowWriteError(const std::filesystem::path& fileName, int errorNumber) {
    throw EInOutError(FileErrorMessage("Cannot write", fileName, errorNumber));
}

// The old way, for a file a rename would change: the image over the file from its first byte,
// every count checked, flushed before it is reported done.
void WriteInPlace(OpenRom& rom, const std::filesystem::path& fileName,
                  std::span<const uint8_t> image) {
    size_t done = 0;
    while (done < image.size()) {
        const ssize_t n =
            ::pwrite(rom.Get(), image.data() + done, image.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowWriteError(fileName, errno);
        }
        if (n == 0) {
            ThrowWriteError(fileName, ENOSPC);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(rom.Get()) != 0 && errno != EINVAL) {
        ThrowWriteError(fileName, errno);
    }
    if (::close(rom.Release()) != 0) {
        ThrowWriteError(fileName, errno);
    }
}

} // namespace

void GrowRom(TArr& rom, uint32_t& romSize, uint64_t newEnd) {
    if (newEnd <= rom.size()) {
        return;
    }
    if (newEnd > kMaxRomSize) {
        throw EngineError("The ROM cannot grow past 4 GiB - 1 bytes.");
    }
    try {
        rom.resize(static_cast<size_t>(newEnd));
    } catch (const std::bad_alloc&) {
        throw EngineError("Not enough memory to lengthen the ROM.");
    }
    romSize = static_cast<uint32_t>(rom.size());
}

void RewriteRomFile(const std::filesystem::path& fileName, std::span<const uint8_t> image) {
    // Opened as the old rewrite opened it: never created, and refused when it cannot be
    // written, so the rename below never does what the old write could not.
    OpenRom rom(::open(fileName.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (rom.Get() < 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    struct stat st {};
    if (::fstat(rom.Get(), &st) != 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    if (CanReplaceByRename(st)) {
        if (auto replacement = TReplacement::Create(fileName, &st)) {
            replacement->Write(image);
            // The file is never shortened: what it holds past the image stays.
            if (static_cast<uint64_t>(st.st_size) > image.size()) {
                replacement->CopyRest(rom.Get(), image.size());
            }
            replacement->Commit();
            return;
        }
    }
    WriteInPlace(rom, fileName, image);
}

} // namespace orvimo
