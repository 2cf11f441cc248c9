// Whole-file reads and writes over the POSIX calls, which give the errno behind a failure.
#include "FileIO.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {

namespace fs = std::filesystem;

std::string FileErrorMessage(std::string_view action, const fs::path& fileName,
                             std::string_view reason) {
    const std::u8string name = fileName.u8string();
    std::string text(action);
    text += " file \"";
    text.append(name.begin(), name.end());
    text += "\". ";
    text += reason;
    return text;
}

std::string FileErrorMessage(std::string_view action, const fs::path& fileName, int errorNumber) {
    return FileErrorMessage(action, fileName, std::generic_category().message(errorNumber));
}

namespace {

// Takes errno by value, so the caller's error number is fixed before building the message can
// change errno.
[[noreturn]] void ThrowFileError(std::string_view action, const fs::path& fileName,
                                 int errorNumber) {
    throw EInOutError(FileErrorMessage(action, fileName, errorNumber));
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : Fd_(fd) {}
    // Not copyable, since two owners would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    int Get() const { return Fd_; }

private:
    int Fd_;
};

// Reads at most maxBytes. O_NONBLOCK keeps a named pipe from blocking the open, and only
// regular files are read, so a device such as /dev/zero cannot make us read without end.
TArr ReadFile(const fs::path& fileName, size_t maxBytes) {
    Descriptor fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        ThrowFileError("Cannot open", fileName, errno);
    // Asks the open descriptor rather than the path, so the type and size belong to the very file
    // that is read below, even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        ThrowFileError("Cannot open", fileName, errno);
    // A read-only open succeeds on a directory, so it has to be turned away here; EISDIR gives the
    // system's own wording.
    if (S_ISDIR(st.st_mode))
        ThrowFileError("Cannot open", fileName, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw EInOutError(FileErrorMessage("Cannot open", fileName, "Not a regular file"));

    // A negative size becomes 0 before the unsigned cast. The minimum is taken in 64 bits, so the
    // result fits size_t: a 10-byte file with maxBytes 4 gives 4.
    const auto fileSize = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(fileSize, maxBytes));
    TArr bytes(wanted);
    size_t got = 0;
    // One read may deliver less than asked, so the loop goes on from where the last one stopped.
    // Bytes added to the file after the fstat are not picked up.
    while (got < wanted) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, wanted - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError("Cannot read", fileName, errno);
        }
        if (n == 0)
            break; // the file shrank since it was opened
        got += static_cast<size_t>(n);
    }
    // Cuts off the zero-filled tail that remains when the file ended early.
    bytes.resize(got);
    return bytes;
}

} // namespace

TArr ReadWholeFile(const fs::path& fileName) {
    return ReadFile(fileName, std::numeric_limits<size_t>::max());
}

TArr ReadFileHead(const fs::path& fileName, size_t maxBytes) {
    return ReadFile(fileName, maxBytes);
}

TFileWriter::TFileWriter(fs::path fileName, Mode mode) : FileName_(std::move(fileName)) {
    // Without O_TRUNC the old bytes stay until they are written over, which is what Overwrite
    // relies on.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Truncate ? O_TRUNC : 0);
    Fd_ = ::open(FileName_.c_str(), flags, 0666);
    if (Fd_ < 0)
        ThrowFileError(mode == Mode::Truncate ? "Cannot create" : "Cannot open", FileName_, errno);
}

// A failing close goes unreported here, because a destructor must not throw; call Close after the
// last Write to learn of it.
TFileWriter::~TFileWriter() {
    if (Fd_ >= 0)
        ::close(Fd_);
}

void TFileWriter::Write(std::span<const uint8_t> bytes) {
    // After Close the descriptor is -1, so a late Write throws with EBADF, even for an empty span.
    if (Fd_ < 0)
        ThrowFileError("Cannot write", FileName_, EBADF);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(Fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError("Cannot write", FileName_, errno);
        }
        // write() stores nothing without an error only when the device has no room left.
        if (n == 0)
            ThrowFileError("Cannot write", FileName_, ENOSPC);
        done += static_cast<size_t>(n);
    }
}

void TFileWriter::Close() {
    // The member is cleared before closing, so the destructor does not close the number again when
    // this throws, and a second Close does nothing.
    const int fd = std::exchange(Fd_, -1);
    if (fd >= 0 && ::close(fd) != 0)
        ThrowFileError("Cannot write", FileName_, errno);
}

void WriteWholeFile(const fs::path& fileName, std::span<const uint8_t> bytes) {
    // The old content is gone once this line succeeds; a Write that fails later leaves the file
    // with only the bytes stored so far.
    TFileWriter writer(fileName, TFileWriter::Mode::Truncate);
    writer.Write(bytes);
    writer.Close();
}

void OverwriteFile(const fs::path& fileName, std::span<const uint8_t> bytes) {
    // Writing 3 bytes over a 10-byte file changes the first 3 and keeps the other 7.
    TFileWriter writer(fileName, TFileWriter::Mode::Overwrite);
    writer.Write(bytes);
    writer.Close();
}

} // namespace orvimo
