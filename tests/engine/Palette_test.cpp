/*
 * Checks the conversion between 256-entry palettes and 15-bit GBA colour words, and the loading
 * and saving of palettes as ACT and raw GBA files. The in-memory tests pin the bit layout, the
 * rounding and the refusal of ranges that do not fit. The file tests write bytes into a temporary
 * folder, load or save through the engine and compare entries or bytes. Palettes are filled with a
 * marker colour before a load or conversion, so that an entry left alone can be told from one set
 * to black.
 */
#include "Errors.h"
#include "FileIO.h"
#include "Palette.h"

#include <gtest/gtest.h>

#include "FileLimits.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvimo;
namespace fs = std::filesystem;

namespace {

// TPalEntry holds blue first, then green, red and the reserved byte, so the arguments are turned
// round here: Rgb(248, 0, 0) is {0, 0, 248, 0}.
TPalEntry Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return TPalEntry{b, g, r, 0};
}

TPalette Filled(TPalEntry e) {
    TPalette p;
    p.fill(e);
    return p;
}

class PaletteFiles : public ::testing::Test {
protected:
    // Temp must stay declared before Dir. Members are initialized in order of declaration, and Dir
    // is a reference into Temp.
    orvimo::test::TempDir Temp;
    const fs::path& Dir = Temp.Path();
};

} // namespace

TEST(GBAColorsToPal, ReadsChannelsAndIgnoresBit15) {
    struct Case {
        uint16_t word;
        TPalEntry entry;
    };
    // Red is the low five bits, green the next five, blue the five above, and each is multiplied
    // by 8. 0x801F has red 31, giving 248, and its bit 15 changes nothing; 0x0421 has 1 in each
    // channel, giving 8.
    const Case cases[] = {
        {0x7FFF, Rgb(248, 248, 248)}, {0x801F, Rgb(248, 0, 0)}, {0x03E0, Rgb(0, 248, 0)},
        {0x7C00, Rgb(0, 0, 248)},     {0x0421, Rgb(8, 8, 8)},
    };
    for (const auto& c : cases) {
        const TArr src = {static_cast<uint8_t>(c.word & 0xFF), static_cast<uint8_t>(c.word >> 8)};
        TPalette pal = Filled(Rgb(1, 2, 3));
        GBAColorsToPal(pal, src, 0, 1);
        EXPECT_EQ(pal[0], c.entry) << c.word;
        // One colour was asked for, so entry 1 must turn black and not keep the marker (1, 2, 3).
        EXPECT_EQ(pal[1], TPalEntry{}) << c.word;
    }
}

TEST(GBAColorsToPal, CountDecidesWhatIsReadAndBlackened) {
    // Two bytes of offset and exactly 256 colours. A count of 300 would need 600 bytes, so it
    // passes only if the count is cut to 256 before the range is checked.
    TArr src(2 + 512);
    for (size_t i = 2; i < src.size(); i += 2)
        src[i] = 0x1F; // red 248 in every colour after the offset
    struct Case {
        uint16_t count;
        size_t converted;
    };
    for (const Case c : {Case{0, 0}, Case{16, 16}, Case{256, 256}, Case{300, 256}}) {
        TPalette pal = Filled(Rgb(9, 9, 9));
        GBAColorsToPal(pal, src, 2, c.count);
        for (size_t i = 0; i < 256; ++i)
            EXPECT_EQ(pal[i], i < c.converted ? Rgb(248, 0, 0) : TPalEntry{})
                << "count " << c.count << " entry " << i;
    }
}

TEST(GBAColorsToPal, RefusesColoursPastTheArray) {
    // 16 colours need 32 bytes, one more than there are.
    const TArr src(31);
    TPalette pal = Filled(Rgb(5, 5, 5));
    EXPECT_THROW(GBAColorsToPal(pal, src, 0, 16), EngineError);
    // In 32 bits this offset plus 2 bytes wraps to 1, which would seem to fit.
    EXPECT_THROW(GBAColorsToPal(pal, src, 0xFFFFFFFF, 1), EngineError);
    // The range is checked before any entry is blackened, so a refusal leaves the palette as it
    // was.
    EXPECT_EQ(pal[0], Rgb(5, 5, 5));
    // No colours need no bytes, so an offset at the very end is accepted.
    EXPECT_NO_THROW(GBAColorsToPal(pal, src, 31, 0));
}

TEST(PalToGBAColors, DropsLowBitsAndWritesOnlyItsBytes) {
    TPalette pal{};
    pal[0] = Rgb(255, 255, 255);
    pal[1] = Rgb(8, 8, 0);
    pal[2] = Rgb(7, 0, 0);
    TArr dst(10, 0xAA);
    PalToGBAColors(pal, dst, 2, 3);
    // White becomes 31 in each channel, 0x7FFF, stored low byte first as 255, 127. (8, 8, 0)
    // becomes 1 + 1 * 32 = 33, and red 7 is lost because 7 / 8 is 0. The 0xAA bytes on both sides
    // show that nothing outside the six bytes is written.
    EXPECT_EQ(dst, (TArr{0xAA, 0xAA, 255, 127, 33, 0, 0, 0, 0xAA, 0xAA}));
}

TEST(PalToGBAColors, RefusesRoomTooSmallOrTooManyColours) {
    TPalette pal{};
    TArr dst(32);
    // Offset 2 plus 32 bytes ends at 34, past the 32 there are.
    EXPECT_THROW(PalToGBAColors(pal, dst, 2, 16), EngineError);
    EXPECT_THROW(PalToGBAColors(pal, dst, 0, 257), EngineError);
    EXPECT_NO_THROW(PalToGBAColors(pal, dst, 0, 16));
}

TEST(GBAColors, RoundTripsWordsAndLosesLowBitsOfEntries) {
    TArr words(512);
    for (size_t i = 0; i < 256; ++i) {
        // Odd entries get bit 15 flipped, so that the way back has something to drop. The mask is
        // needed because 255 * 131 + 0x8000 is 66173, more than 16 bits hold.
        const unsigned w = unsigned(i * 131 + 0x8000 * (i & 1)) & 0xFFFF;
        words[2 * i] = static_cast<uint8_t>(w);
        words[2 * i + 1] = static_cast<uint8_t>(w >> 8);
    }
    TPalette pal;
    GBAColorsToPal(pal, words, 0, 256);
    TArr back(512);
    PalToGBAColors(pal, back, 0, 256);
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(back[2 * i], words[2 * i]);
        EXPECT_EQ(back[2 * i + 1], words[2 * i + 1] & 0x7F);
    }

    TPalette entries{};
    entries[0] = Rgb(13, 200, 255);
    TArr w(2);
    PalToGBAColors(entries, w, 0, 1);
    GBAColorsToPal(entries, w, 0, 1);
    // Each channel falls to a multiple of 8: 13 to 8 and 255 to 248, while 200 already is one.
    EXPECT_EQ(entries[0], Rgb(8, 200, 248));
}

TEST(GrayPalettes, HoldTheirLevels) {
    TPalette pal = Filled(Rgb(1, 1, 1));
    MakeGrayPal16(pal);
    // 1118481 is 0x111111, level 17 in each channel. Sixteen levels in steps of 17 end at 15 * 17
    // = 255.
    EXPECT_EQ(GetPalColor(pal, 1), 1118481u);
    EXPECT_EQ(pal[15], Rgb(255, 255, 255));
    EXPECT_EQ(pal[16], TPalEntry{});
    EXPECT_EQ(pal[255], TPalEntry{});
    MakeGrayPal256(pal);
    EXPECT_EQ(pal[128], Rgb(128, 128, 128));
    EXPECT_EQ(pal[255], Rgb(255, 255, 255));
}

TEST(PalColor, ValueIsRedGreenBlueUpward) {
    TPalette pal{};
    pal[0] = Rgb(1, 0, 0);
    pal[1] = Rgb(0, 1, 0);
    pal[2] = Rgb(0, 0, 1);
    EXPECT_EQ(GetPalColor(pal, 0), 1u);
    EXPECT_EQ(GetPalColor(pal, 1), 256u);
    EXPECT_EQ(GetPalColor(pal, 2), 65536u);

    pal[3].Reserved = 7;
    SetPalColor(pal, 3, 0xFF102030);
    // The value is split from the low byte up: 0x30 is red, 0x20 green, 0x10 blue. The top byte
    // 0xFF is dropped and Reserved keeps its 7.
    EXPECT_EQ(pal[3], (TPalEntry{0x10, 0x20, 0x30, 7}));
}

TEST_F(PaletteFiles, ActRoundTripsAndSaveAlwaysLeaves768Bytes) {
    const fs::path file = Dir / "pal.act";
    {
        std::ofstream out(file, std::ios::binary);
        // Longer than a palette file, so a save that only overwrote the start would leave 1000
        // bytes.
        out << std::string(1000, '\x55');
    }
    TPalette pal{};
    pal[0] = Rgb(10, 11, 12);
    pal[255] = Rgb(1, 2, 3);
    bool called = false;
    SaveACTPal(pal, file, [&] {
        called = true;
        // While the name is shown the new file exists, empty, beside the old one, still whole.
        EXPECT_EQ(fs::file_size(file), 1000u);
        std::vector<uintmax_t> others;
        for (const auto& entry : fs::directory_iterator(Dir))
            if (entry.path() != file)
                others.push_back(entry.file_size());
        EXPECT_EQ(others, std::vector<uintmax_t>{0u});
    });
    EXPECT_TRUE(called);
    ASSERT_EQ(fs::file_size(file), 768u);
    const TArr bytes = ReadWholeFile(file);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[1], 11);
    EXPECT_EQ(bytes[2], 12);
    // Entries are three bytes, red, green, blue, so entry 255 starts at 765 and its blue is the
    // last byte.
    EXPECT_EQ(bytes[767], 3);

    TPalette loaded = Filled(Rgb(9, 9, 9));
    LoadACTPal(loaded, file);
    EXPECT_EQ(loaded, pal);
}

TEST_F(PaletteFiles, ShortActLeavesUnreachedEntriesBlackAndLongOneIsCut) {
    const fs::path file = Dir / "short.act";
    {
        std::ofstream out(file, std::ios::binary);
        out << "\x0A\x0B\x0C\x01";
    }
    TPalette pal = Filled(Rgb(9, 9, 9));
    LoadACTPal(pal, file);
    EXPECT_EQ(pal[0], Rgb(10, 11, 12));
    // The fourth byte is the red of entry 1; the channels the file does not reach count as 0.
    EXPECT_EQ(pal[1], Rgb(1, 0, 0));
    EXPECT_EQ(pal[2], TPalEntry{});

    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(768, '\x20') << "\x01\x00\xFF\xFF";
    }
    LoadACTPal(pal, file);
    EXPECT_EQ(pal, Filled(Rgb(32, 32, 32)));
}

TEST_F(PaletteFiles, FileErrorsNameTheFileAndChangeNothing) {
    // The folder does not exist, so neither opening nor creating can succeed. The name holds a
    // two-byte UTF-8 character, which the message must carry unchanged.
    const fs::path missing = Dir / "missing" / "p\xC3\xA4l.act";
    TPalette pal = Filled(Rgb(9, 9, 9));
    try {
        LoadACTPal(pal, missing);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + missing.string() + "\". No such file or directory");
    }
    EXPECT_EQ(pal, Filled(Rgb(9, 9, 9)));

    bool called = false;
    try {
        SaveACTPal(pal, missing, [&] { called = true; });
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + missing.string() + "\". No such file or directory");
    }
    EXPECT_FALSE(called);
}

TEST_F(PaletteFiles, SaveReportsAFullDisk) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TPalette pal{};
    // This device accepts an open but fails writes for lack of space, so the error has to come
    // from writing or flushing.
    EXPECT_THROW(SaveACTPal(pal, "/dev/full"), EInOutError);
}

TEST_F(PaletteFiles, GbaPaletteOfAnyLengthGivesItsWholeColours) {
    struct Case {
        size_t length;
        size_t colours;
    };
    // The number of colours is length / 2 rounded down, at most 256. The odd last byte of 33 or
    // 511 is ignored.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{32, 16}, Case{33, 16}, Case{511, 255},
                         Case{512, 256}, Case{600, 256}}) {
        const fs::path file = Dir / "pal.bin";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            for (size_t i = 0; i < c.length; ++i)
                out.put(i % 2 == 0 ? '\x1F' : '\x80'); // red 248, bit 15 set
        }
        TPalette pal = Filled(Rgb(9, 9, 9));
        LoadGBAPal(pal, file);
        for (size_t i = 0; i < 256; ++i)
            EXPECT_EQ(pal[i], i < c.colours ? Rgb(248, 0, 0) : TPalEntry{})
                << "length " << c.length << " entry " << i;
    }
    TPalette pal = Filled(Rgb(9, 9, 9));
    EXPECT_THROW(LoadGBAPal(pal, Dir / "none.bin"), EInOutError);
    EXPECT_EQ(pal, Filled(Rgb(9, 9, 9)));
}

TEST_F(PaletteFiles, GbaPaletteSavesAll256ColoursAndLoadsBackWithoutTheLowBits) {
    const fs::path file = Dir / "pal.bin";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(2000, '\xFF');
    }
    TPalette pal;
    // The casts wrap: for i = 100, blue is 300 - 256 = 44, which loads back as 40.
    for (int i = 0; i < 256; ++i)
        pal[i] = Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
    SaveGBAPal(pal, file);
    const TArr bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_EQ(bytes, GBAPalBytes(pal));
    // Bit 15 of a word is the top bit of its second byte, and a save leaves it clear.
    for (size_t i = 1; i < 512; i += 2)
        EXPECT_EQ(bytes[i] & 0x80, 0) << i;

    TPalette loaded{};
    LoadGBAPal(loaded, file);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(loaded[i],
                  Rgb(uint8_t(i & 0xF8), uint8_t((255 - i) & 0xF8), uint8_t((i * 3) & 0xF8)))
            << i;
}

TEST_F(PaletteFiles, AFailedSaveLeavesTheOldPaletteFileWhole) {
    const std::string old(768, '\x42');
    for (const char* name : {"pal.act", "pal.bin"}) {
        const fs::path file = Dir / name;
        {
            std::ofstream out(file, std::ios::binary);
            out << old;
        }
        TPalette pal{};
        {
            // 100 bytes is less than either format needs, so both saves fail partway. The limit
            // ends with this block, before the file is read back.
            const orvimo::test::FileSizeLimit full(100);
            ASSERT_TRUE(full.Active());
            if (std::string(name) == "pal.act")
                EXPECT_THROW(SaveACTPal(pal, file), EInOutError);
            else
                EXPECT_THROW(SaveGBAPal(pal, file), EInOutError);
        }
        EXPECT_EQ(orvimo::test::ReadFile(file), old) << name;
        fs::remove(file);
        // With the palette file removed, anything still here would be a leftover of the failed
        // save.
        EXPECT_TRUE(fs::is_empty(Dir)) << name;
    }
}
