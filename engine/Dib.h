// An indexed bitmap of 4 or 8 bits per pixel with a 256-entry colour table, rows reached
// from the top, and BMP files: saved uncompressed, loaded from the common BMP forms.
#pragma once

#include "Palette.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace orvimo {

class TDIB {
public:
    TDIB() = default;

    int BitCount() const { return BitCount_; }
    void SetBitCount(int bpp); // 4 or 8; remakes the pixel store
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // Makes the pixel store anew (all 0) with the depth in force.
    void SetSize(int width, int height);

    TPalette& ColorTable() { return ColorTable_; }
    const TPalette& ColorTable() const { return ColorTable_; }

    // Bytes per row in the pixel store (packed, no padding).
    size_t RowBytes() const { return RowBytes_; }
    uint8_t* ScanLine(int row) { return Pixels_.data() + RowBytes_ * size_t(row); }
    const uint8_t* ScanLine(int row) const { return Pixels_.data() + RowBytes_ * size_t(row); }
    void Clear();

    // Colour index of one pixel.
    uint8_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint8_t index);

    // The uncompressed BMP: 14-byte file header, 40-byte info header, 16 or 256 colours,
    // rows bottom-up padded to 4 bytes.
    std::vector<uint8_t> SaveToBytes() const;
    void SaveToFile(const std::filesystem::path& fileName) const; // throws EInOutError

private:
    int BitCount_ = 8;
    int Width_ = 0;
    int Height_ = 0;
    size_t RowBytes_ = 0;
    TPalette ColorTable_{};
    std::vector<uint8_t> Pixels_;
};

// A bitmap read from a BMP file, kept as the file gives it: indexed (1, 4 or 8 bits, with its
// colour table) or true colour (16, 24, 32 bits, held as 0xRRGGBB per pixel).
class LoadedBitmap {
public:
    int BitCount() const { return BitCount_; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // The file's colour table, entries it does not give black (indexed bitmaps only).
    const TPalette& ColorTable() const { return ColorTable_; }
    // Colour of a pixel as red | green << 8 | blue << 16; (0, 0) is the top left.
    uint32_t ColorAt(int x, int y) const;
    // Colour index of a pixel of an indexed bitmap.
    uint8_t IndexAt(int x, int y) const;

    // Throws EInvalidGraphic "Invalid DIB." for anything that is not a BMP we read.
    static LoadedBitmap FromBytes(std::span<const uint8_t> bytes);
    static LoadedBitmap FromFile(const std::filesystem::path& fileName); // + EInOutError

private:
    int BitCount_ = 0;
    int Width_ = 0;
    int Height_ = 0;
    TPalette ColorTable_{};
    std::vector<uint8_t> Indices_; // indexed: one byte per pixel, top row first
    std::vector<uint32_t> Colors_; // true colour: one value per pixel, top row first
};

// Draws `src` onto `dst` at (0, 0): every pixel takes the entry of dst's colour table nearest
// to its colour, among the first 16 entries at 4 bits per pixel. A colour that stands in the
// table gets an entry of that colour.
void DrawNearest(const LoadedBitmap& src, TDIB& dst);

} // namespace orvimo
