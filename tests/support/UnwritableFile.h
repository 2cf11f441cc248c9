// A file that cannot be opened for writing, for the tests of a refused save. Mode bits stop
// every user but root; a file that a running program was started from stops root as well
// (writing to it fails with "text file busy"), and so does the immutable attribute where the
// user may set it. The tests thus run unprivileged and as root.
#pragma once

#include "FileLimits.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvimo::test {

class UnwritableFile {
public:
    enum class Way { ModeBits, RunningProgram, ImmutableAttribute };
    static constexpr std::array<Way, 3> Ways = {Way::ModeBits, Way::RunningProgram,
                                                Way::ImmutableAttribute};

    static const char* Name(Way way) {
        switch (way) {
        case Way::ModeBits:
            return "read-only mode";
        case Way::RunningProgram:
            return "a running program's file";
        case Way::ImmutableAttribute:
            return "the immutable attribute";
        }
        return "";
    }

    // The running-program way replaces the file's bytes with the program's.
    UnwritableFile(const std::filesystem::path& path, Way way) : m_path(path) {
        namespace fs = std::filesystem;
        std::error_code ec;
        switch (way) {
        case Way::ModeBits:
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read, ec);
            break;
        case Way::RunningProgram: {
            if (!fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing, ec))
                break;
            fs::permissions(path, fs::perms::owner_all, ec);
            char* const argv[] = {const_cast<char*>("sleep"), const_cast<char*>("600"), nullptr};
            // posix_spawn returns once the program runs, so the file is busy from here on.
            if (::posix_spawn(&m_child, path.c_str(), nullptr, nullptr, argv, environ) != 0)
                m_child = -1;
            break;
        }
        case Way::ImmutableAttribute:
            m_immutable.emplace(path);
            break;
        }
    }
    ~UnwritableFile() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        m_immutable.reset();
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False where this user may write to the file all the same (root and mode bits).
    bool Made() const {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    }

    // The first way that works for this user, or none.
    static std::unique_ptr<UnwritableFile> MakeAny(const std::filesystem::path& path) {
        for (const Way way : Ways) {
            auto file = std::make_unique<UnwritableFile>(path, way);
            if (file->Made())
                return file;
        }
        return nullptr;
    }

private:
    std::filesystem::path m_path;
    pid_t m_child = -1;
    std::optional<Immutable> m_immutable;
};

} // namespace orvimo::test
