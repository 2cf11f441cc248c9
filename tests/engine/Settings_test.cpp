/*
 * Checks how program settings are read from an INI file and written back. Tests put a text into a
 * temporary settings.ini, load it into a TSettings and compare fields, the whole structure or the
 * bytes that a save leaves. The load stores the path in FileName, and the save takes its target
 * from there, so a structure filled by hand needs FileName before it is saved. Together they fix
 * which values fall back to a default, what an existing file keeps, and how failures are reported.
 */
#include "Errors.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "UnwritableFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace orvimo;
namespace fs = std::filesystem;

using orvimo::test::ReadFile;
using orvimo::test::TempDir;
using orvimo::test::UnwritableFile;
using orvimo::test::WriteFile;

namespace {

// The expected defaults, written out by hand so that a change of a default in the engine shows up
// here. FileName is part of the comparison, hence the parameter.
TSettings Defaults(const fs::path& fileName) {
    TSettings s;
    s.FileName = fileName;
    s.SizeRestriction = true;
    s.WindowHeight = 500;
    s.WindowWidth = 792;
    s.MaximizedWindow = false;
    s.MinSize = 32;
    s.MaxSize = 8388608;
    s.PictureWidth = 16;
    s.PixelSize = 2;
    s.CompressionType = 2;
    s.Divisible = true;
    s.Divisor = 32;
    s.HasPointer = true;
    s.VisualizationType = 0;
    s.BPP = 4;
    // This is 2^32 - 0x08000000. Added to a pointer word in 32 bits it takes the base away:
    // 0x08000100 + 0xF8000000 wraps to 0x100.
    s.PtReference = 0xF8000000;
    s.HexTextMode = 0;
    return s;
}

// Compared byte for byte, so the order of sections and keys counts. Booleans are written as 0 or 1
// and PtReference as hexadecimal without a prefix. The key of PictureWidth is spelled PitureWidth
// in the file; under another spelling, files already saved would lose their value.
const char* const DefaultFileText = "[Settings]\n"
                                    "WindowHeight=500\n"
                                    "WindowWidth=792\n"
                                    "MaximizedWindow=0\n"
                                    "CompressionType=2\n"
                                    "SizeRestriction=1\n"
                                    "[Filters]\n"
                                    "MinSize=32\n"
                                    "MaxSize=8388608\n"
                                    "Divisible=1\n"
                                    "Divisor=32\n"
                                    "HasPointer=1\n"
                                    "PtReference=F8000000\n"
                                    "[Visualization]\n"
                                    "Type=0\n"
                                    "BPP=4\n"
                                    "PitureWidth=16\n"
                                    "PixelSize=2\n"
                                    "HexTextMode=0\n";

} // namespace

TEST(Settings, NoFileGivesTheDefaultsAndASaveWritesAllKeysInOrder) {
    TempDir dir;
    TSettings settings;
    // A missing file is no error: the fields get their defaults, and loading does not create the
    // file.
    LoadSettings(settings, (dir / "settings.ini"));
    EXPECT_EQ(settings, Defaults((dir / "settings.ini")));
    EXPECT_FALSE(fs::exists((dir / "settings.ini")));

    SaveSettings(settings);
    EXPECT_EQ(ReadFile((dir / "settings.ini")), DefaultFileText);
}

TEST(Settings, ValueTextsReadAsTheyStand) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        bool (*check)(const TSettings&);
    };
    // BPP and CompressionType are cut to a byte before they are checked: 264 - 256 gives 8 and 256
    // gives 0, while 5 bits or type 3 fall back to the default. PitureWidth is not cut, so 300
    // stays. Integers take 0x or $ for hexadecimal; text that is no number, or 9999999999, which
    // exceeds 32 bits, gives the default. PtReference is hexadecimal without a prefix: an empty
    // text is 0, and of nine digits the low 32 bits remain, so 1F8000000 reads as F8000000.
    const Case cases[] = {
        {"Settings", "MaximizedWindow", "2", [](const TSettings& s) { return s.MaximizedWindow; }},
        {"Settings", "SizeRestriction", "0", [](const TSettings& s) { return !s.SizeRestriction; }},
        {"Visualization", "BPP", "abc", [](const TSettings& s) { return s.BPP == 4; }},
        {"Visualization", "BPP", "260", [](const TSettings& s) { return s.BPP == 4; }},
        {"Visualization", "BPP", "264", [](const TSettings& s) { return s.BPP == 8; }},
        {"Visualization", "BPP", "5", [](const TSettings& s) { return s.BPP == 4; }},
        {"Filters", "Divisor", "0x40", [](const TSettings& s) { return s.Divisor == 64; }},
        {"Filters", "Divisor", "$40", [](const TSettings& s) { return s.Divisor == 64; }},
        {"Filters", "Divisor", "-3", [](const TSettings& s) { return s.Divisor == -3; }},
        {"Filters", "MinSize", "-1", [](const TSettings& s) { return s.MinSize == -1; }},
        {"Filters", "MaxSize", "9999999999",
         [](const TSettings& s) { return s.MaxSize == 8388608; }},
        {"Filters", "PtReference", "", [](const TSettings& s) { return s.PtReference == 0; }},
        {"Filters", "PtReference", "1F8000000",
         [](const TSettings& s) { return s.PtReference == 0xF8000000; }},
        {"Filters", "PtReference", "f8000000",
         [](const TSettings& s) { return s.PtReference == 0xF8000000; }},
        {"Filters", "PtReference", "08000000",
         [](const TSettings& s) { return s.PtReference == 0x08000000; }},
        {"Visualization", "PitureWidth", "300",
         [](const TSettings& s) { return s.PictureWidth == 300; }},
        {"Visualization", "PixelSize", "0", [](const TSettings& s) { return s.PixelSize == 2; }},
        {"Visualization", "PixelSize", "4", [](const TSettings& s) { return s.PixelSize == 2; }},
        {"Visualization", "PixelSize", "3", [](const TSettings& s) { return s.PixelSize == 3; }},
        {"Settings", "CompressionType", "3",
         [](const TSettings& s) { return s.CompressionType == 2; }},
        {"Settings", "CompressionType", "256",
         [](const TSettings& s) { return s.CompressionType == 0; }},
        {"Visualization", "Type", "2", [](const TSettings& s) { return s.VisualizationType == 0; }},
        {"Visualization", "Type", "1", [](const TSettings& s) { return s.VisualizationType == 1; }},
        {"Visualization", "HexTextMode", "7",
         [](const TSettings& s) { return s.HexTextMode == 0; }},
        {"Visualization", "HexTextMode", "1",
         [](const TSettings& s) { return s.HexTextMode == 1; }},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The file is written anew for each case with a single key, so no value carries over from
        // the case before.
        WriteFile((dir / "settings.ini"),
                  std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
        TSettings settings;
        LoadSettings(settings, (dir / "settings.ini"));
        EXPECT_TRUE(c.check(settings)) << c.key << "=" << c.value;
    }
}

TEST(Settings, PtReferenceIsWrittenBackInUpperCase) {
    TempDir dir;
    WriteFile((dir / "settings.ini"), "[Filters]\nPtReference=f800000a\n");
    TSettings settings;
    LoadSettings(settings, (dir / "settings.ini"));
    SaveSettings(settings);
    // The line breaks around the text make this match a whole line, and the search is
    // case-sensitive.
    EXPECT_NE(ReadFile((dir / "settings.ini")).find("\nPtReference=F800000A\n"), std::string::npos);
}

TEST(Settings, WhatIsSavedLoadsBackUnchanged) {
    TempDir dir;
    // The fields changed below all differ from their defaults. A key that was not saved or not
    // read would come back as its default and break the comparison.
    TSettings saved = Defaults((dir / "settings.ini"));
    saved.SizeRestriction = false;
    saved.WindowHeight = 612;
    saved.WindowWidth = 1024;
    saved.MaximizedWindow = true;
    // Negative sizes, and the zero divisor below, are kept as they are; loading does not limit
    // their range.
    saved.MinSize = -7;
    saved.MaxSize = 4096;
    saved.PictureWidth = 256;
    saved.PixelSize = 3;
    saved.CompressionType = 0;
    saved.Divisible = false;
    saved.Divisor = 0;
    saved.HasPointer = false;
    saved.VisualizationType = 1;
    saved.BPP = 8;
    saved.PtReference = 0x0000ABCD;
    saved.HexTextMode = 1;
    SaveSettings(saved);

    TSettings loaded;
    LoadSettings(loaded, (dir / "settings.ini"));
    EXPECT_EQ(loaded, saved);
}

TEST(Settings, ASaveKeepsForeignSectionsKeysAndComments) {
    TempDir dir;
    // Section and key names differ in case from those the program writes, one key has spaces
    // around its equals sign, and lines end in CR LF. The Filters section is missing, and Theme
    // and Recent are unknown to the program.
    WriteFile((dir / "settings.ini"), "; hand-edited\r\n"
                                      "[settings]\r\n"
                                      "windowheight=600\r\n"
                                      "Theme=dark\r\n"
                                      "\r\n"
                                      "[Recent]\r\n"
                                      "File1=C:\\roms\\a.gba\r\n"
                                      "[VISUALIZATION]\r\n"
                                      "bpp = 8\r\n");
    TSettings settings;
    LoadSettings(settings, (dir / "settings.ini"));
    // Names match without regard to case, and the spaces around the equals sign are not part of
    // the value.
    EXPECT_EQ(settings.WindowHeight, 600);
    EXPECT_EQ(settings.BPP, 8);

    settings.WindowHeight = 700;
    SaveSettings(settings);
    // A changed value is replaced in its line, which keeps the spelling of its key. The line "bpp
    // = 8" keeps even its spaces, as its value is the same. Missing keys go after the last key of
    // their section, before the blank line, and a missing section goes to the end of the file. New
    // lines take the CR LF of the file.
    EXPECT_EQ(ReadFile((dir / "settings.ini")), "; hand-edited\r\n"
                                                "[settings]\r\n"
                                                "windowheight=700\r\n"
                                                "Theme=dark\r\n"
                                                "WindowWidth=792\r\n"
                                                "MaximizedWindow=0\r\n"
                                                "CompressionType=2\r\n"
                                                "SizeRestriction=1\r\n"
                                                "\r\n"
                                                "[Recent]\r\n"
                                                "File1=C:\\roms\\a.gba\r\n"
                                                "[VISUALIZATION]\r\n"
                                                "bpp = 8\r\n"
                                                "Type=0\r\n"
                                                "PitureWidth=16\r\n"
                                                "PixelSize=2\r\n"
                                                "HexTextMode=0\r\n"
                                                "[Filters]\r\n"
                                                "MinSize=32\r\n"
                                                "MaxSize=8388608\r\n"
                                                "Divisible=1\r\n"
                                                "Divisor=32\r\n"
                                                "HasPointer=1\r\n"
                                                "PtReference=F8000000\r\n");
}

TEST(Settings, AFailedSaveNamesTheFileAndLeavesTheOldOne) {
    TempDir dir;
    const fs::path path = dir / "settings.ini";
    WriteFile(path, "[Settings]\nWindowHeight=600\n");
    TSettings settings;
    LoadSettings(settings, path);

    // A settings file that cannot be opened for writing, or whose name a folder has taken.
    const auto unwritable = UnwritableFile::MakeAny(path);
    // Where no unwritable file can be made, a folder under the target name makes the save fail
    // instead. FileName is changed only after the load, so the file at path plays no part in that
    // save.
    if (!unwritable) {
        settings.FileName = dir / "taken";
        fs::create_directory(settings.FileName);
    }
    // Read after the obstacle is in place, so the comparison at the end covers the save alone.
    const std::string old = ReadFile(path);
    try {
        SaveSettings(settings);
        ADD_FAILURE() << "the save did not fail";
    } catch (const EIniFileException& e) {
        // The message names the file that was to be written, which is either path or the folder's
        // name.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + settings.FileName.string());
    }
    EXPECT_EQ(ReadFile(path), old);
}

TEST(Settings, ARefusedPtReferenceStillLoadsTheRestAndThenReportsIt) {
    TempDir dir;
    // The 0x that Divisor accepts is refused here: PtReference takes bare hexadecimal digits, so
    // the 0 passes and the x is the character reported. The Visualization keys stand after the bad
    // value to show that reading goes on past it.
    WriteFile((dir / "settings.ini"),
              "[Settings]\nWindowHeight=600\n"
              "[Filters]\nDivisor=16\nPtReference=0x10\n"
              "[Visualization]\nType=1\nBPP=8\nPitureWidth=20\nPixelSize=3\n"
              "HexTextMode=1\n");
    TSettings settings;
    try {
        // The exception leaves only after the other fields are set, so a caller that catches it
        // holds usable settings.
        LoadSettings(settings, (dir / "settings.ini"));
        ADD_FAILURE() << "no error for a refused PtReference";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    // PtReference is not set below: the refused text leaves it at its default, F8000000.
    TSettings expected = Defaults((dir / "settings.ini"));
    expected.WindowHeight = 600;
    expected.Divisor = 16;
    expected.VisualizationType = 1;
    expected.BPP = 8;
    expected.PictureWidth = 20;
    expected.PixelSize = 3;
    expected.HexTextMode = 1;
    EXPECT_EQ(settings, expected);
}

// The file is Windows-1252 text unless it starts with the UTF-8 mark; the message is UTF-8.
TEST(Settings, ARefusedPtReferenceIsQuotedAsTheCharacterInTheFile) {
    struct Case {
        bool utf8Mark;
        std::string value;
        std::string named;
    };
    // Only the offending character is quoted, not the value. Without the mark, byte E9 is one
    // Windows-1252 character and appears in the message as the two UTF-8 bytes of é. With the
    // mark, a character of three or four bytes is named whole and not by its first byte. The
    // values with eight digits in front show that the check does not stop once 32 bits are filled.
    const Case cases[] = {
        {false, "1\xE9", "é"}, {false, "000\x80", "€"},  {false, "F8000000\xDF", "ß"},
        {true, "12中", "中"},  {true, "F8000000😀", "😀"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // EF BB BF is the UTF-8 mark. It stands before the first section, and [Filters] must still
        // be recognized behind it.
        WriteFile(dir / "settings.ini", std::string(c.utf8Mark ? "\xEF\xBB\xBF" : "") +
                                            "[Filters]\nPtReference=" + c.value + "\n");
        TSettings settings;
        try {
            LoadSettings(settings, dir / "settings.ini");
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + c.named + "' is not a valid integer value")
                << c.value;
        }
    }
}
