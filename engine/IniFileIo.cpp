// Reading an INI file from disk and replacing it whole, never leaving half a file behind.
#include "Errors.h"
#include "IniFile.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {

namespace {

namespace fs = std::filesystem;

enum class ReadResult { Missing, Read, Unusable };

// Reads no more than the cap and one chunk, whatever size the file claims, so that a file that
// grows while it is read cannot make us allocate without bound.
ReadResult ReadWhole(const fs::path& path, std::string& text) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return ReadResult::Missing;
    // A folder, a pipe or a device is no settings file; opening a pipe would even block.
    if (ec || !fs::is_regular_file(status))
        return ReadResult::Unusable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Unusable;
    std::array<char, 65536> chunk{};
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > IniFile::MaxFileSize) {
            text.clear();
            return ReadResult::Unusable;
        }
        text.append(chunk.data(), got);
    }
    if (in.bad()) {
        text.clear();
        return ReadResult::Unusable;
    }
    return ReadResult::Read;
}

// Closes the descriptor and removes the file it was made for unless released.
class TempFile {
public:
    TempFile(int fd, fs::path path) : Fd_(fd), Path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (Fd_ >= 0)
            ::close(Fd_);
        if (!Path_.empty())
            ::unlink(Path_.c_str());
    }
    int Fd() const { return Fd_; }
    const fs::path& Path() const { return Path_; }
    bool Close() {
        const int fd = std::exchange(Fd_, -1);
        return ::close(fd) == 0;
    }
    void Release() { Path_.clear(); }

private:
    int Fd_;
    fs::path Path_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const auto written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new name beside the target that no other file holds; O_EXCL makes the choice safe.
int CreateBeside(const fs::path& target, mode_t mode, fs::path& tempPath) {
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate +=
            ".tmp" + std::to_string(::getpid()) + "-" + std::to_string((seed + attempt) % 1000000);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            tempPath = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The file that a save replaces: the target of a link, so the link itself stays.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            return resolved;
    }
    return path;
}

bool ReplaceFile(const fs::path& fileName, std::string_view text) {
    const fs::path target = ResolveTarget(fileName);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return false;

    fs::path tempPath;
    // A new file gets the usual 0666 less the umask; an old file's mode is copied below.
    const int fd = CreateBeside(target, existed ? S_IRUSR | S_IWUSR : 0666, tempPath);
    if (fd < 0)
        return false;
    TempFile temp(fd, tempPath);
    if (existed) {
        // Keeping the owner works only for a privileged process; the mode always can.
        [[maybe_unused]] const int chownResult = ::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0 || !temp.Close())
        return false;
    if (::rename(temp.Path().c_str(), target.c_str()) != 0)
        return false;
    temp.Release();

    // The rename itself reaches the disk with the folder's entry.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

IniFile::IniFile(std::filesystem::path fileName) : FileName_(std::move(fileName)) {
    std::string text;
    switch (ReadWhole(FileName_, text)) {
    case ReadResult::Missing:
        break;
    case ReadResult::Read:
        Parse(text);
        break;
    case ReadResult::Unusable:
        Replaceable_ = false;
        break;
    }
}

void IniFile::UpdateFile() const {
    if (!Replaceable_ || FileName_.empty() || !ReplaceFile(FileName_, Text()))
        throw EIniFileException("Unable to write to " + FileName_.string());
}

} // namespace orvimo
