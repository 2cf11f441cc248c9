// The grey default palettes, ACT files and the 15-bit GBA colour in both directions.
#include "Palette.h"

#include "Errors.h"
#include "FileIO.h"
#include "FileReplace.h"

#include <algorithm>

namespace orvimo {

namespace {

constexpr size_t ActFileSize = 768;

TPalEntry Gray(uint8_t level) {
    return TPalEntry{level, level, level, 0};
}

// Callers keep their colours inside the array; this only stops a slip from reading or
// writing past its end.
void CheckRange(const TArr& array, uint32_t offset, uint64_t bytes) {
    // The sum is made in 64 bits, so an offset near 2^32 cannot wrap round to a small value and
    // pass the test.
    if (uint64_t(offset) + bytes > array.size())
        throw EngineError("The colours run past the end of the data.");
}

} // namespace

void MakeGrayPal16(TPalette& pal) {
    pal.fill(TPalEntry{});
    // The step of 17 spreads 16 levels over the whole range, as 17 * 15 = 255; entries 16 to 255
    // stay black from the fill above.
    for (int i = 0; i < 16; ++i)
        pal[i] = Gray(static_cast<uint8_t>(17 * i));
}

void MakeGrayPal256(TPalette& pal) {
    for (int i = 0; i < 256; ++i)
        pal[i] = Gray(static_cast<uint8_t>(i));
}

void LoadACTPal(TPalette& pal, const std::filesystem::path& fileName) {
    // Entries past the end of a short file stay black: the buffer starts out zero.
    std::array<uint8_t, ActFileSize> buffer{};
    const TArr head = ReadFileHead(fileName, ActFileSize);
    std::copy(head.begin(), head.end(), buffer.begin());
    // The file stores red first and the entry stores blue first, so each triple is taken back to
    // front.
    for (size_t i = 0; i < 256; ++i)
        pal[i] = TPalEntry{buffer[3 * i + 2], buffer[3 * i + 1], buffer[3 * i], 0};
}

void SaveACTPal(const TPalette& pal, const std::filesystem::path& fileName,
                const std::function<void()>& afterCreate) {
    std::array<uint8_t, ActFileSize> bytes{};
    for (size_t i = 0; i < 256; ++i) {
        bytes[3 * i] = pal[i].Red;
        bytes[3 * i + 1] = pal[i].Green;
        bytes[3 * i + 2] = pal[i].Blue;
    }
    ReplaceFileContents(fileName, bytes, afterCreate);
}

void LoadGBAPal(TPalette& pal, const std::filesystem::path& fileName) {
    const TArr bytes = ReadFileHead(fileName, kGBAPalFileSize);
    // Halving drops a trailing odd byte: 5 bytes give 2 colours. The read comes first, so if it
    // throws, pal is untouched.
    GBAColorsToPal(pal, bytes, 0, static_cast<uint16_t>(bytes.size() / 2));
}

TArr GBAPalBytes(const TPalette& pal) {
    TArr bytes(kGBAPalFileSize);
    PalToGBAColors(pal, bytes, 0, 256);
    return bytes;
}

void SaveGBAPal(const TPalette& pal, const std::filesystem::path& fileName) {
    ReplaceFileContents(fileName, GBAPalBytes(pal));
}

void GBAColorsToPal(TPalette& pal, const TArr& src, uint32_t offset, uint16_t count) {
    // Clamped before the range check, so a count of 300 asks for 512 bytes of src, not 600.
    const size_t n = std::min<size_t>(count, 256);
    CheckRange(src, offset, 2 * uint64_t(n));
    const uint8_t* p = src.data() + offset;
    for (size_t i = 0; i < n; ++i) {
        // Red is in the low five bits, green in the next five and blue above them; bit 15 is
        // ignored. Shifting each field left by 3 leaves its low bits 0, so the brightest value,
        // 31, becomes 248 and not 255.
        const unsigned w = p[2 * i] | unsigned(p[2 * i + 1]) << 8;
        pal[i] = TPalEntry{static_cast<uint8_t>(((w >> 10) & 31) << 3),
                           static_cast<uint8_t>(((w >> 5) & 31) << 3),
                           static_cast<uint8_t>((w & 31) << 3), 0};
    }
    std::fill(pal.begin() + static_cast<std::ptrdiff_t>(n), pal.end(), TPalEntry{});
}

void PalToGBAColors(const TPalette& pal, TArr& dst, uint32_t offset, uint32_t count) {
    // Refused rather than clamped, and before dst is touched: a larger count would read past the
    // last entry of pal.
    if (count > 256)
        throw EngineError("A palette holds no more than 256 colours.");
    CheckRange(dst, offset, 2 * uint64_t(count));
    uint8_t* p = dst.data() + offset;
    for (size_t i = 0; i < count; ++i) {
        // The low three bits of each channel are lost: 255 is stored as 31 and loads again as 248.
        // Colours that came from GBAColorsToPal are already multiples of 8 and survive unchanged.
        const unsigned w = unsigned(pal[i].Red >> 3) | unsigned(pal[i].Green >> 3) << 5 |
                           unsigned(pal[i].Blue >> 3) << 10;
        p[2 * i] = static_cast<uint8_t>(w & 0xFF);
        p[2 * i + 1] = static_cast<uint8_t>(w >> 8);
    }
}

uint32_t GetPalColor(const TPalette& pal, uint8_t index) {
    const TPalEntry& e = pal[index];
    return uint32_t(e.Red) | uint32_t(e.Green) << 8 | uint32_t(e.Blue) << 16;
}

void SetPalColor(TPalette& pal, uint8_t index, uint32_t color) {
    // Reserved keeps its value, and the top byte of color is ignored.
    TPalEntry& e = pal[index];
    e.Red = static_cast<uint8_t>(color & 0xFF);
    e.Green = static_cast<uint8_t>((color >> 8) & 0xFF);
    e.Blue = static_cast<uint8_t>((color >> 16) & 0xFF);
}

} // namespace orvimo
