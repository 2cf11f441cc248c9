// Rewriting a file through a new file beside it, over the POSIX calls.
#include "FileReplace.h"

#include "Errors.h"
#include "FileIO.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace orvimo {

namespace fs = std::filesystem;

namespace {

// A name no other file of the folder has yet, hidden, and plainly ours when a crash leaves it.
fs::path TempName(const fs::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string suffix = ".orvimo-" + std::to_string(::getpid()) + "-" +
                               std::to_string(counter++) + "-" +
                               std::to_string((ticks + attempt) % 1000000007ull);
    fs::path name = target.parent_path();
    name /= "." + target.filename().native() + suffix;
    return name;
}

void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The rename is done; a folder that cannot be flushed only loses the crash safety.
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool CanReplaceByRename(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

std::optional<TReplacement> TReplacement::Create(const fs::path& target, const struct stat* like) {
    std::error_code ec;
    fs::path resolved = fs::exists(fs::symlink_status(target, ec)) ? fs::canonical(target, ec)
                                                                   : fs::absolute(target, ec);
    if (ec || resolved.filename().empty()) {
        return std::nullopt;
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = TempName(resolved, attempt);
        // An existing file's bits are set below; a new file gets what a plain create gives.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              like != nullptr ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt; // the folder takes no new file
        }
        TReplacement replacement(resolved, std::move(temp), fd, target);
        if (like != nullptr) {
            struct stat made {};
            if (::fstat(fd, &made) != 0) {
                return std::nullopt;
            }
            if ((made.st_uid != like->st_uid || made.st_gid != like->st_gid) &&
                ::fchown(fd, like->st_uid, like->st_gid) != 0) {
                return std::nullopt; // the owner cannot be kept
            }
            // After the owner: a change of owner clears the set-id bits.
            if (::fchmod(fd, like->st_mode & 07777) != 0) {
                return std::nullopt;
            }
        }
        return replacement;
    }
    return std::nullopt;
}

TReplacement::TReplacement(fs::path target, fs::path temp, int fd, fs::path reportName)
    : m_target(std::move(target)), m_temp(std::move(temp)), m_reportName(std::move(reportName)),
      m_fd(fd) {}

TReplacement::TReplacement(TReplacement&& other) noexcept
    : m_target(std::move(other.m_target)), m_temp(std::move(other.m_temp)),
      m_reportName(std::move(other.m_reportName)), m_fd(std::exchange(other.m_fd, -1)) {
    other.m_temp.clear();
}

TReplacement::~TReplacement() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
    }
}

void TReplacement::Fail(int errorNumber) const {
    throw EInOutError(FileErrorMessage("Cannot write", m_reportName, errorNumber));
}

void TReplacement::Write(std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (n == 0) {
            Fail(ENOSPC);
        }
        done += static_cast<size_t>(n);
    }
}

void TReplacement::CopyRest(int fd, uint64_t offset) {
    std::array<uint8_t, 1 << 16> buffer{};
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EInOutError(FileErrorMessage("Cannot read", m_reportName, errno));
        }
        if (n == 0) {
            return;
        }
        Write(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
        offset += static_cast<uint64_t>(n);
    }
}

void TReplacement::Commit() {
    if (::fsync(m_fd) != 0) {
        Fail(errno);
    }
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        Fail(errno);
    }
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
    }
    m_temp.clear();
    SyncFolder(m_target.parent_path());
}

namespace {

// The new file for a save over `fileName`, or nothing when it must be written in place.
std::optional<TReplacement> ReplacementFor(const fs::path& fileName) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        return errno == ENOENT ? TReplacement::Create(fileName, nullptr) : std::nullopt;
    }
    if (!CanReplaceByRename(st)) {
        return std::nullopt;
    }
    // A file that could not be opened for writing is not replaced behind its back.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw EInOutError(FileErrorMessage("Cannot create", fileName, errno));
    }
    const int statResult = ::fstat(fd, &st);
    ::close(fd);
    if (statResult != 0 || !CanReplaceByRename(st)) {
        return std::nullopt;
    }
    return TReplacement::Create(fileName, &st);
}

} // namespace

void ReplaceFileContents(const fs::path& fileName, std::span<const uint8_t> bytes,
                         const std::function<void()>& afterCreate) {
    if (std::optional<TReplacement> replacement = ReplacementFor(fileName)) {
        if (afterCreate) {
            afterCreate();
        }
        replacement->Write(bytes);
        replacement->Commit();
        return;
    }
    TFileWriter file(fileName);
    if (afterCreate) {
        afterCreate();
    }
    file.Write(bytes);
    file.Close();
}

} // namespace orvimo
