// Growing the ROM image and the one rewrite of the ROM file: through a new file renamed over
// the old one where that keeps all an in-place write keeps, in place where it would not, and
// never leaving a half-written file where a new file could be made.
#include "Errors.h"
#include "RomFile.h"

#include <gtest/gtest.h>

#include "FileLimits.h"
#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvimo;
using orvimo::test::FileSizeLimit;
using orvimo::test::Immutable;
using orvimo::test::ReadFile;
using orvimo::test::TempDir;
using orvimo::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Follows symbolic links. A failed call is recorded as a test failure and gives a zeroed
// structure, so the caller goes on with defined values.
struct stat Stat(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TArr Bytes(const std::string& text) {
    return TArr(text.begin(), text.end());
}

// Sorted because a directory iterator promises no order. Comparing the whole list is how the tests
// notice a temporary file left behind by a rewrite.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only EInOutError is turned into text; another exception type escapes and fails the test. A
// rewrite that succeeds gives "no error", which matches none of the expected messages.
std::string ErrorOf(const fs::path& rom, const TArr& image) {
    try {
        RewriteRomFile(rom, image);
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(GrowRom, LengthensWithZerosOrChangesNothing) {
    struct Case {
        uint64_t newEnd;
        size_t size;
    };
    // An end inside or at the end of the image changes nothing, as growing never shortens. 1015 is
    // taken exactly, without rounding, and bytes 1000 to 1014 must be zero.
    for (const Case c : {Case{500, 1000}, Case{1000, 1000}, Case{1015, 1015}}) {
        TArr rom(1000, 0xAB);
        uint32_t romSize = 1000;
        GrowRom(rom, romSize, c.newEnd);
        ASSERT_EQ(rom.size(), c.size) << c.newEnd;
        EXPECT_EQ(romSize, c.size);
        EXPECT_EQ(rom[999], 0xAB);
        for (size_t i = 1000; i < rom.size(); ++i)
            EXPECT_EQ(rom[i], 0) << i;
    }
}

TEST(GrowRom, RefusesAnEndPast32BitsAndChangesNothing) {
    TArr rom(16, 1);
    uint32_t romSize = 16;
    try {
        // This end is 2^32. Cut to 32 bits it would be 0 and look like an image that needs no
        // growth, so it has to be compared in 64 bits.
        GrowRom(rom, romSize, kMaxRomSize + 1);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "The ROM cannot grow past 4 GiB - 1 bytes.");
    }
    EXPECT_EQ(rom, TArr(16, 1));
    EXPECT_EQ(romSize, 16u);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro and Clang through __has_feature. That test stands in an
// #if of its own because a preprocessor without __has_feature could not parse the call.
#define ORVIMO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIMO_ASAN 1
#endif
#endif

TEST(GrowRom, RefusesMemoryThatCannotBeHad) {
#ifdef ORVIMO_ASAN
    GTEST_SKIP() << "the sanitizer's allocator does not return a failure";
#else
    // Room for everything but a 4 GiB image.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    std::ifstream status("/proc/self/statm");
    unsigned long pages = 0;
    // The first number in statm is the size of the process's address space in pages, the quantity
    // RLIMIT_AS limits.
    status >> pages;
    rlimit limit = old;
    // Leaves 512 MiB above what is in use: enough for the test itself, far too little for 4 GiB.
    // Only the soft limit is lowered, so a process without privileges can raise it again.
    limit.rlim_cur = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    TArr rom(16, 1);
    uint32_t romSize = 16;
    // The message is kept and compared only after the old limit is back, so a failing check can
    // allocate what it needs for its report.
    std::string message = "no error";
    try {
        GrowRom(rom, romSize, kMaxRomSize);
    } catch (const EngineError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_AS, &old);
    EXPECT_EQ(message, "Not enough memory to lengthen the ROM.");
    // A failed growth must leave the array and the size beside it as they were, still in step with
    // each other.
    EXPECT_EQ(rom, TArr(16, 1));
    EXPECT_EQ(romSize, 16u);
#endif
}

TEST(RewriteRomFile, ReplacesTheFileKeepingItsModeOwnerAndBytesPastTheImage) {
    TempDir dir;
    const fs::path rom = dir / "a.gba";
    struct Case {
        std::string before;
        std::string image;
        std::string after;
    };
    for (const Case& c : {Case{"0123456789", "abcdefghij", "abcdefghij"},
                          // grown on disk since the load: the file is never shortened
                          Case{"0123456789XYZ", "abcdefghij", "abcdefghijXYZ"},
                          // the image grew
                          Case{"0123", "abcdefghij", "abcdefghij"}}) {
        WriteFile(rom, c.before);
        // Set explicitly because the mode of a fresh file depends on the umask.
        ASSERT_EQ(::chmod(rom.c_str(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            // Giving a file to another owner takes root. Without root the ids compared below are
            // the ones the file was created with.
            ASSERT_EQ(::chown(rom.c_str(), 1234, 5678), 0);
        }
        const struct stat before = Stat(rom);

        RewriteRomFile(rom, Bytes(c.image));

        EXPECT_EQ(ReadFile(rom), c.after);
        const struct stat after = Stat(rom);
        // Both files exist until the rename, so they cannot share an inode number.
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
        // The mask removes the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"a.gba"});
    }
}

TEST(RewriteRomFile, ThroughALinkReplacesTheFileItNames) {
    TempDir dir;
    fs::create_directory(dir / "roms");
    WriteFile(dir / "roms" / "real.gba", "old!");
    // The target is relative to the link's own folder, so the rewrite has to resolve it from there
    // and not from the working directory.
    fs::create_symlink("roms/real.gba", dir / "link.gba");

    RewriteRomFile(dir / "link.gba", Bytes("new!"));

    // A rename over the link's own name would put a regular file in its place and leave real.gba
    // old.
    EXPECT_TRUE(fs::is_symlink(dir / "link.gba"));
    EXPECT_EQ(ReadFile(dir / "roms" / "real.gba"), "new!");
    EXPECT_EQ(Names(dir / "roms"), std::vector<std::string>{"real.gba"});
}

TEST(RewriteRomFile, RefusesAFileThatIsGoneWithoutMakingIt) {
    TempDir dir;
    const fs::path rom = dir / "gone.gba";
    EXPECT_EQ(ErrorOf(rom, Bytes("data")),
              "Cannot open file \"" + rom.string() + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(rom));
}

TEST(RewriteRomFile, RefusesAFileNoOneMayWriteAndLeavesIt) {
    TempDir dir;
    const fs::path rom = dir / "ro.gba";
    WriteFile(rom, "old bytes");
    // Taking away the write permission would not do here, since root passes that check.
    const Immutable locked(rom);
    if (!locked.Set())
        GTEST_SKIP() << "the file system keeps no immutable attribute here";
    EXPECT_EQ(ErrorOf(rom, Bytes("new bytes")),
              "Cannot open file \"" + rom.string() + "\". Operation not permitted");
    EXPECT_EQ(ReadFile(rom), "old bytes");
}

TEST(RewriteRomFile, WritesInPlaceAFileWithOtherLinks) {
    TempDir dir;
    const fs::path rom = dir / "a.gba";
    WriteFile(rom, "0123456789");
    // A rename would move only the name a.gba to the new file and leave b.gba with the old bytes,
    // so both names must still lead to one inode.
    fs::create_hard_link(rom, dir / "b.gba");
    const struct stat before = Stat(rom);

    RewriteRomFile(rom, Bytes("abcd"));

    EXPECT_EQ(Stat(rom).st_ino, before.st_ino);
    // Four bytes are written over ten and the file is not truncated.
    EXPECT_EQ(ReadFile(rom), "abcd456789");
    EXPECT_EQ(ReadFile(dir / "b.gba"), "abcd456789");
}

TEST(RewriteRomFile, WritesInPlaceWhenTheFolderTakesNoNewFile) {
    TempDir dir;
    const fs::path folder = dir / "roms";
    fs::create_directory(folder);
    const fs::path rom = folder / "a.gba";
    WriteFile(rom, "0123456789");
    const struct stat before = Stat(rom);
    // An immutable folder takes no new names and no renames, but the files in it can still be
    // written.
    const Immutable locked(folder);
    if (!locked.Set())
        GTEST_SKIP() << "the file system keeps no immutable attribute here";

    RewriteRomFile(rom, Bytes("abcdefghijkl"));

    EXPECT_EQ(Stat(rom).st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(rom), "abcdefghijkl");
}

TEST(RewriteRomFile, WritesInPlaceWhenTheOwnerCannotBeKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user that this one may write";
    TempDir dir;
    const fs::path folder = dir / "shared";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    // The outer folder must be opened as well, or the child's user could not reach the one inside.
    fs::permissions(dir.Path(), fs::perms::all);
    const fs::path rom = folder / "a.gba";
    WriteFile(rom, "0123456789");
    ASSERT_EQ(::chown(rom.c_str(), 4321, 4321), 0);
    ASSERT_EQ(::chmod(rom.c_str(), 0666), 0);
    const struct stat before = Stat(rom);

    // Another user may make a file in the folder, but cannot give it the ROM's owner.
    const pid_t child = ::fork();
    // The rewrite runs in a child because giving up root cannot be undone, and the parent still
    // has to check and clean up.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes tell the outcomes apart: 1 when the user could not be changed, 2 when the
        // rewrite threw, 0 when it finished. The child leaves by _exit, so no destructors or test
        // runner code run a second time.
        int code = 1;
        // The group goes first, because after setuid the process may no longer change it.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            try {
                RewriteRomFile(rom, Bytes("abcd"));
                code = 0;
            } catch (...) {
                code = 2;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const struct stat after = Stat(rom);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(ReadFile(rom), "abcd456789");
    // A new file that could not be given the owner must be gone again.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"a.gba"});
}

TEST(RewriteRomFile, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    TempDir dir;
    const fs::path rom = dir / "a.gba";
    const std::string old(64 * 1024, 'o');
    WriteFile(rom, old);
    std::string message;
    {
        // The file system is full once 16 KiB of the new file are written.
        const FileSizeLimit full(16 * 1024);
        ASSERT_TRUE(full.Active());
        message = ErrorOf(rom, TArr(64 * 1024, 'n'));
    }
    // The limit shows as the system's text for EFBIG. The block above has ended by now, so the
    // checks run without it.
    EXPECT_EQ(message, "Cannot write file \"" + rom.string() + "\". File too large");
    EXPECT_EQ(ReadFile(rom), old);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"a.gba"});
}

TEST(RewriteRomFile, AFailedWriteInPlaceIsReported) {
    TempDir dir;
    const fs::path rom = dir / "a.gba";
    WriteFile(rom, std::string(1024, 'o'));
    // The second link forces the write in place.
    fs::create_hard_link(rom, dir / "b.gba");
    std::string message;
    {
        const FileSizeLimit full(16 * 1024);
        ASSERT_TRUE(full.Active());
        message = ErrorOf(rom, TArr(64 * 1024, 'n'));
    }
    // Only the report is checked. In place there is no second copy, so the contents after a
    // failure are not promised.
    EXPECT_EQ(message, "Cannot write file \"" + rom.string() + "\". File too large");
}
