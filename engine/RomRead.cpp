// Reading the ROM file whole, in one pass over memory: a 256 MiB image should cost the copy
// out of the file and little else.
#include "RomFile.h"

#include "Errors.h"
#include "FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {

namespace {

// Bytes zeroed and read at a time: small enough that the zeroing the array does when it
// grows stays in the cache, where the read then overwrites it, instead of being one more
// pass over the whole image in memory.
constexpr size_t kReadChunk = size_t{1} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Has the kernel supply the pages of the reserved storage in one call rather than one fault
// per page as the read first touches them. Only a hint: where it is not supported nothing
// changes but the speed.
void PrefaultStorage(TArr& bytes) {
#ifdef MADV_POPULATE_WRITE
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0 || bytes.capacity() == 0) {
        return;
    }
    const auto mask = static_cast<uintptr_t>(page) - 1;
    const auto begin = (reinterpret_cast<uintptr_t>(bytes.data()) + mask) & ~mask;
    const auto end = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.capacity()) & ~mask;
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
#else
    (void)bytes;
#endif
}

} // namespace

TArr ReadRomFile(const std::filesystem::path& fileName) {
    // The later rewrite needs the file writable; asking for it now fails the open at once,
    // before the old ROM is given up. O_NONBLOCK keeps a named pipe from blocking the open.
    const Descriptor fd(::open(fileName.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    // Only a regular file has a size to read; a device could be read without end.
    if (!S_ISREG(st.st_mode)) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, "Not a regular file"));
    }
    const auto fileSize = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
    if (fileSize > kMaxRomSize) {
        throw EInOutError(
            FileErrorMessage("Cannot open", fileName, "The file is larger than 4 GiB - 1 bytes"));
    }

    const auto wanted = static_cast<size_t>(fileSize);
    TArr bytes;
    bytes.reserve(wanted);
    PrefaultStorage(bytes);
    size_t got = 0;
    while (got < wanted) {
        const size_t ask = std::min(kReadChunk, wanted - got);
        bytes.resize(got + ask);
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, ask);
        if (n < 0) {
            if (errno == EINTR) {
                bytes.resize(got);
                continue;
            }
            throw EInOutError(FileErrorMessage("Cannot read", fileName, errno));
        }
        got += static_cast<size_t>(n);
        bytes.resize(got);
        if (n == 0) {
            break; // the file shrank since it was opened
        }
    }
    return bytes;
}

} // namespace orvimo
