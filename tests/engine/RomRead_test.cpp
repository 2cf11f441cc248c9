// Reading the ROM file whole: every byte of files of every size, and the files it refuses,
// each with the message that names the file and the reason.
#include "Errors.h"
#include "RomFile.h"

#include <gtest/gtest.h>

#include "FileLimits.h"
#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace orvimo {
namespace {

namespace fs = std::filesystem;

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "no error";
}

std::string Refusal(const fs::path& file, const std::string& reason) {
    return "Cannot open file \"" + file.string() + "\". " + reason;
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

TEST(RomRead, ReadsEveryByte) {
    const test::TempDir temp;
    // Empty, shorter than a word, and longer than the pieces the file is read in.
    for (const size_t size : {size_t{0}, size_t{3}, (size_t{3} << 20) + 5}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i * 7 + i / 4096);
        }
        const fs::path file = temp.Write("rom" + std::to_string(size) + ".gba", bytes);
        const TArr rom = ReadRomFile(file);
        EXPECT_EQ(std::string(rom.begin(), rom.end()), bytes) << size;
    }
}

TEST(RomRead, RefusesWhatCannotBeOpenedForReadingAndWriting) {
    const test::TempDir temp;
    const fs::path missing = temp / "missing.gba";
    EXPECT_EQ(MessageOf([&] { ReadRomFile(missing); }), Refusal(missing, Reason(ENOENT)));
    EXPECT_EQ(MessageOf([&] { ReadRomFile(temp.Path()); }), Refusal(temp.Path(), Reason(EISDIR)));

    // A named pipe opens for reading and writing, but has no size to read.
    const fs::path pipe = temp / "pipe.gba";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(MessageOf([&] { ReadRomFile(pipe); }), Refusal(pipe, "Not a regular file"));

    // The program that runs cannot be opened for writing, not even by root; a user who may
    // not write it at all is refused for that first.
    const fs::path running = fs::read_symlink("/proc/self/exe");
    const int busy = ::access(running.c_str(), W_OK) == 0 ? ETXTBSY : EACCES;
    EXPECT_EQ(MessageOf([&] { ReadRomFile(running); }), Refusal(running, Reason(busy)));
}

TEST(RomRead, RefusesAFileThatCannotBeWritten) {
    const test::TempDir temp;
    // An immutable file cannot be opened for writing by anyone, root included.
    const fs::path immutable = temp.Write("immutable.gba", "ROM");
    const test::Immutable locked(immutable);
    if (locked.Set()) {
        EXPECT_EQ(MessageOf([&] { ReadRomFile(immutable); }), Refusal(immutable, Reason(EPERM)));
    }
    // Root passes the permission check of a read-only file.
    const fs::path readOnly = temp.Write("read-only.gba", "ROM");
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() != 0) {
        EXPECT_EQ(MessageOf([&] { ReadRomFile(readOnly); }), Refusal(readOnly, Reason(EACCES)));
    } else if (!locked.Set()) {
        GTEST_SKIP() << "root on a file system without the immutable attribute";
    }
}

TEST(RomRead, RefusesAFileOver4GiBMinus1BeforeReadingIt) {
    const test::TempDir temp;
    const fs::path large = temp / "large.nds";
    temp.Write(large.filename(), "");
    // Sparse: it takes no room on the disk, and a read of it would take 4 GiB of memory.
    std::error_code ec;
    fs::resize_file(large, uint64_t{1} << 32, ec);
    if (ec) {
        GTEST_SKIP() << "the file system holds no file of 4 GiB: " << ec.message();
    }
    EXPECT_EQ(MessageOf([&] { ReadRomFile(large); }),
              Refusal(large, "The file is larger than 4 GiB - 1 bytes"));
}

} // namespace
} // namespace orvimo
