/*
 * Checks an INI reader and writer that keeps the file as text, looks keys up without regard to
 * case and changes just the lines it is told to. Most reading and editing tests work on text in
 * memory through FromText and compare Text() with the exact expected result. The saving tests
 * follow one order: put a file in a temporary folder, load it, write a key, call UpdateFile, then
 * look at the disk. They cover both ways a save can go, replacing the file or rewriting it in
 * place, and that a refused save leaves the old file as it was.
 */
#include "Errors.h"
#include "IniFile.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "UnwritableFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvimo;
namespace fs = std::filesystem;

using orvimo::test::ReadFile;
using orvimo::test::TempDir;
using orvimo::test::UnwritableFile;
using orvimo::test::WriteFile;

namespace {

// Counts the direct entries of the folder, so that a temporary file left behind by a save shows up
// as one too many.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

} // namespace

TEST(ParseIniInteger, ReadsDecimalAndHexadecimalWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        bool reads;
        int32_t value;
    };
    // Hexadecimal may fill all 32 bits and is taken as a bit pattern, so $FFFFFFFF is -1, while
    // decimal must fit the signed range and 2147483648 is refused. Blanks are skipped in front of
    // the number but not behind it or after the sign.
    const Case cases[] = {
        {"12", true, 12},
        {"  \t12", true, 12},
        {"-5", true, -5},
        {"+5", true, 5},
        {"0010", true, 10},
        {"000000000000000000001", true, 1},
        {"$40", true, 64},
        {"0x40", true, 64},
        {"0XfF", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"12 ", false, 0},
        {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        // A value no case expects, to show that a failed parse leaves the caller's variable
        // untouched.
        int32_t value = 12345;
        EXPECT_EQ(ParseIniInteger(c.text, value), c.reads) << '"' << c.text << '"';
        if (c.reads)
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(value, 12345) << '"' << c.text << '"';
    }
}

TEST(IniFile, ReadsKeysAsWindowsProfileFilesDo) {
    // The text starts with a UTF-8 byte order mark, mixes comments and stray lines with keys,
    // repeats a section and ends without a line break, so each lookup below has something to get
    // wrong.
    const auto ini = IniFile::FromText("x.ini", "\xEF\xBB\xBF"
                                                "orphan=1\r\n"
                                                "; Comment=1\r\n"
                                                "[Main]\r\n"
                                                "  Width  =  640  \r\n"
                                                "width=1\r\n"
                                                "#Height=5\r\n"
                                                "Quoted=\"a b\"\r\n"
                                                "Half=\"a\r\n"
                                                "odd line\r\n"
                                                "Empty=\r\n"
                                                "[ other ]\r\n"
                                                "Width=7\r\n"
                                                "[MAIN]\r\n"
                                                "Depth=3");
    EXPECT_EQ(ini.ReadInteger("main", "WIDTH", 0), 640); // the first of a name counts
    EXPECT_EQ(ini.ReadInteger("Other", "width", 0), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Depth", 0), 3); // a section repeated reads as one
    EXPECT_EQ(ini.ReadString("Main", "Quoted", ""), "a b");
    // Quotes are removed as a pair; a single opening quote belongs to the value.
    EXPECT_EQ(ini.ReadString("Main", "Half", ""), "\"a");
    // An empty value counts as present, so the string read returns it and not the default. As a
    // number it does not parse, so the integer read falls back to 9.
    EXPECT_EQ(ini.ReadString("Main", "Empty", "def"), "");
    EXPECT_EQ(ini.ReadInteger("Main", "Empty", 9), 9);
    EXPECT_TRUE(ini.HasKey("Main", "Empty"));
    EXPECT_FALSE(ini.HasKey("Main", "Height"));
    EXPECT_FALSE(ini.HasKey("Main", "; Comment"));
    // A key above the first section header belongs to no section, and an empty section name does
    // not reach it either.
    EXPECT_FALSE(ini.HasKey("", "orphan"));
    EXPECT_EQ(ini.ReadString("Missing", "Width", "def"), "def");
    EXPECT_TRUE(ini.ReadBool("Main", "Depth", false));
    EXPECT_FALSE(ini.ReadBool("Main", "Missing", false));
}

TEST(IniFile, WritingAKeyLeavesEveryOtherLineAsItStands) {
    auto ini = IniFile::FromText("x.ini", "; my settings\n"
                                          "[Main]\n"
                                          "  Width = 640\n"
                                          "junk\n"
                                          "Height=480\n"
                                          "\n"
                                          "; about Extra\n"
                                          "[Extra]\n"
                                          "Keep=yes\n");
    // The line keeps its indent, its spelling of the key and the spaces around the equals sign;
    // just the value is exchanged.
    ini.WriteInteger("MAIN", "width", 800);
    // A new key goes after the section's last line that is not blank. Here that is Height, so the
    // blank line and the comment above Extra stay with the next section.
    ini.WriteBool("Main", "Fullscreen", true);
    ini.WriteString("Extra", "Added", "v");
    ini.WriteString("New", "Key", "value");
    EXPECT_EQ(ini.Text(), "; my settings\n"
                          "[Main]\n"
                          "  Width = 800\n"
                          "junk\n"
                          "Height=480\n"
                          "Fullscreen=1\n"
                          "\n"
                          "; about Extra\n"
                          "[Extra]\n"
                          "Keep=yes\n"
                          "Added=v\n"
                          "[New]\n"
                          "Key=value\n");
}

TEST(IniFile, AddedLinesFollowTheFilesLineEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Added lines use CRLF where the file does and LF where it has no line end to copy. A last
    // line without an end is closed first, or the new key would run on from A=0. The byte order
    // mark stays in front.
    const Case cases[] = {
        {"", "[S]\nK=1\n"},
        {"[S]\r\nA=0\r\n", "[S]\r\nA=0\r\nK=1\r\n"},
        {"[S]\r\nK=0\r\n", "[S]\r\nK=1\r\n"},
        {"[S]\r\nA=0", "[S]\r\nA=0\r\nK=1\r\n"},
        {"[T]\nA=0", "[T]\nA=0\n[S]\nK=1\n"},
        {"[S]", "[S]\nK=1\n"},
        {"\xEF\xBB\xBF[S]\nK=0\n", "\xEF\xBB\xBF[S]\nK=1\n"},
    };
    for (const auto& c : cases) {
        auto ini = IniFile::FromText("x.ini", c.text);
        ini.WriteInteger("S", "K", 1);
        EXPECT_EQ(ini.Text(), c.expected) << c.text;
    }
}

TEST(IniFile, AValueWithALineBreakCannotSplitItsLine) {
    auto ini = IniFile::FromText("x.ini", "");
    // CR and LF each become one space, hence two spaces after the a. Left as they are, they would
    // start a new section when the text is read again.
    ini.WriteString("S", "K", "a\r\n[Evil]\nX=1");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "a  [Evil] X=1");
    EXPECT_FALSE(ini.HasKey("Evil", "X"));
}

TEST(IniFile, AMissingFileReadsEmptyAndIsNotCreated) {
    TempDir dir;
    const auto path = dir.Path() / "none.ini";
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
    EXPECT_EQ(ini.Text(), "");
    EXPECT_FALSE(fs::exists(path));
}

TEST(IniFile, SaveReplacesTheFileAndKeepsItsMode) {
    TempDir dir;
    const auto path = dir.Path() / "a.ini";
    WriteFile(path, "[S]\r\nK=0\r\n; note\r\n");
    // Mode 0640 is set explicitly, because a save that puts a new file in place of the old one has
    // to carry the mode over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    IniFile ini(path);
    ini.WriteInteger("S", "K", 5);
    ini.UpdateFile();

    EXPECT_EQ(ReadFile(path), "[S]\r\nK=5\r\n; note\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u); // nothing left beside it
    // A fresh object reads from disk, so this proves the saved text and not what the first object
    // holds in memory.
    EXPECT_EQ(IniFile(path).ReadInteger("s", "k", 0), 5);
}

TEST(IniFile, SaveThroughALinkReplacesItsTarget) {
    TempDir dir;
    const auto target = dir.Path() / "real.ini";
    const auto link = dir.Path() / "link.ini";
    WriteFile(target, "[S]\nK=0\n");
    // The link is relative, so the save has to resolve it against the link's folder and not the
    // working directory.
    fs::create_symlink(target.filename(), link);

    IniFile ini(link);
    ini.WriteInteger("S", "K", 3);
    ini.UpdateFile();

    // A rename onto the link's own path would have turned it into a regular file and left the
    // target with K=0.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadFile(target), "[S]\nK=3\n");
}

TEST(IniFile, FailedSaveNamesThePathAndLeavesTheOldFile) {
    TempDir dir;
    const auto folderPath = dir.Path() / "folder.ini";
    fs::create_directory(folderPath);
    WriteFile(folderPath / "inside", "x");
    const auto missingFolder = dir.Path() / "no such folder" / "settings.ini";

    // Two ways to fail: the path is a folder that is not empty, and the path's parent does not
    // exist. The single entry counted at the end shows that the missing folder was not created
    // either.
    for (const auto& path : {folderPath, missingFolder}) {
        IniFile ini(path);
        ini.WriteInteger("S", "K", 1);
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "no error for " << path;
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
        }
    }
    EXPECT_TRUE(fs::is_directory(folderPath));
    EXPECT_EQ(ReadFile(folderPath / "inside"), "x");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Renaming over a read-only file needs only the folder's leave; the save asks the file.
TEST(IniFile, ASaveRefusesAFileThatCannotBeOpenedForWriting) {
    // Records whether any of the ways worked for this user. If none did, the test is reported as
    // skipped, not as passed without having checked anything.
    bool made = false;
    for (const auto way : UnwritableFile::Ways) {
        TempDir dir;
        const auto path = dir.Path() / "settings.ini";
        WriteFile(path, "[S]\nK=0\n");
        const UnwritableFile unwritable(path, way);
        if (!unwritable.Made())
            continue;
        made = true;
        // Read after the file was made unwritable, to be compared with what the refused save
        // leaves.
        const std::string before = ReadFile(path);

        IniFile ini(path);
        ini.WriteInteger("S", "K", 1);
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "no error for " << UnwritableFile::Name(way);
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
        }
        EXPECT_EQ(ReadFile(path), before) << UnwritableFile::Name(way);
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << UnwritableFile::Name(way);
    }
    if (!made)
        GTEST_SKIP() << "no file here refuses writing to this user";
}

// A folder that takes no new file beside the old one: read-only, or a name so long that no
// longer name fits beside it. The file itself is writable, so it is rewritten where it stands.
TEST(IniFile, ASaveWritesInPlaceWhereTheFolderTakesNoNewFile) {
    struct Case {
        const char* name;
        bool readOnlyFolder;
    };
    // 251 + 4 makes 255 characters, the usual limit for one file name, so a temporary name formed
    // by adding to it cannot be created.
    const std::string longName = std::string(251, 'a') + ".ini";
    const Case cases[] = {{"settings.ini", true}, {longName.c_str(), false}};
    for (const auto& c : cases) {
        TempDir dir;
        const auto path = dir.Path() / c.name;
        // The old value is longer than the new one, so a rewrite in place that did not cut the
        // file would leave old bytes at the end.
        WriteFile(path, "[S]\nK=1234567890\n; note\n");
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        if (c.readOnlyFolder) {
            fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
            // Permission bits do not hold back a privileged user such as root, for whom the folder
            // would still take a new file.
            if (::access(dir.Path().c_str(), W_OK) == 0)
                continue; // this user writes to read-only folders; the long name still tests it
        }

        IniFile ini(path);
        ini.WriteInteger("S", "K", 5);
        ini.UpdateFile();

        EXPECT_EQ(ReadFile(path), "[S]\nK=5\n; note\n") << c.name;
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode number proves that the file was rewritten and not replaced by a new one.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << c.name;
    }
}

TEST(IniFile, AnOversizedFileReadsEmptyAndIsNeverReplaced) {
    TempDir dir;
    const auto path = dir.Path() / "big.ini";
    // The 8 bytes of real content come on top of MaxFileSize, so the file is 8 bytes over the
    // limit although its key stands right at the start.
    const std::string big = "[S]\nK=5\n" + std::string(IniFile::MaxFileSize, '\n');
    WriteFile(path, big);

    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "K", 1), 1);
    ini.WriteInteger("S", "K", 2);
    // Saving has to fail here: the object holds just the new key, and writing that would wipe out
    // the content it never read. FromText follows the same rule for text that is too long.
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_EQ(fs::file_size(path), big.size());

    auto fromText = IniFile::FromText(path, big);
    EXPECT_FALSE(fromText.HasKey("S", "K"));
    EXPECT_THROW(fromText.UpdateFile(), EIniFileException);
}

TEST(IniFile, APipeIsNeitherReadNorReplaced) {
    TempDir dir;
    const auto path = dir.Path() / "pipe.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);

    IniFile ini(path); // would block if it were opened
    EXPECT_EQ(ini.ReadInteger("S", "K", 4), 4);
    ini.WriteInteger("S", "K", 2);
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    // A save that renamed a new file over the path would have turned the pipe into a regular file.
    EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo);
}
