// Reading the ROM file whole.
#include "RomFile.h"

#include "Errors.h"
#include "FileIO.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {

TArr ReadRomFile(const std::filesystem::path& fileName) {
    // The later rewrite needs the file writable; asking for it now fails the open at once,
    // before the old ROM is given up.
    const int fd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    struct stat st {};
    const int statResult = ::fstat(fd, &st);
    ::close(fd);
    if (statResult != 0) {
        throw EInOutError(FileErrorMessage("Cannot open", fileName, errno));
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxRomSize) {
        throw EInOutError(
            FileErrorMessage("Cannot open", fileName, "The file is larger than 4 GiB - 1 bytes"));
    }
    return ReadWholeFile(fileName);
}

} // namespace orvimo
