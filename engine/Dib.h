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
    // Bounds of the pixel store; SetSize throws EngineError past them.
    static constexpr int MaxDimension = 1 << 24;
    static constexpr size_t MaxStoreBytes = size_t(1) << 30;

    TDIB() = default;

    int BitCount() const { return BitCount_; }
    // 4 or 8 (anything else throws EngineError); remakes the pixel store.
    void SetBitCount(int bpp);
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

    // Colour index of one pixel; a pixel outside the bitmap throws EngineError.
    uint8_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint8_t index);

    // The uncompressed BMP: 14-byte file header, 40-byte info header, 16 or 256 colours,
    // rows bottom-up padded to 4 bytes. An empty bitmap gives the headers and the colours
    // with no pixel rows.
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
// colour table) or true colour (16, 24, 32 bits, held as colour values per pixel).
class LoadedBitmap {
public:
    // Larger pictures are refused as "Invalid DIB." before their pixels are allocated.
    static constexpr int MaxDimension = 1 << 20;
    static constexpr uint64_t MaxPixels = uint64_t(1) << 26;

    int BitCount() const { return BitCount_; }
    bool IsIndexed() const { return BitCount_ <= 8; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // The file's colour table, entries it does not give black (indexed bitmaps only).
    const TPalette& ColorTable() const { return ColorTable_; }
    // Colour of a pixel as red | green << 8 | blue << 16; (0, 0) is the top left.
    uint32_t ColorAt(int x, int y) const;
    // Colour index of a pixel of an indexed bitmap (0 for a true-colour one).
    uint8_t IndexAt(int x, int y) const;
    // The pixel stores, top row first: indices (indexed) or colour values (true colour).
    const std::vector<uint8_t>& Indices() const { return Indices_; }
    const std::vector<uint32_t>& Colors() const { return Colors_; }

    // Throws EInvalidGraphic "Invalid DIB." for anything that is not a BMP we read.
    static LoadedBitmap FromBytes(std::span<const uint8_t> bytes);
    static LoadedBitmap FromFile(const std::filesystem::path& fileName); // + EInOutError

private:
    friend class BmpReader;
    void CheckPixel(int x, int y) const;

    int BitCount_ = 0;
    int Width_ = 0;
    int Height_ = 0;
    TPalette ColorTable_{};
    std::vector<uint8_t> Indices_; // indexed: one byte per pixel, top row first
    std::vector<uint32_t> Colors_; // true colour: one value per pixel, top row first
};

// Draws `src` onto `dst` at (0, 0): every pixel takes the entry of dst's colour table nearest
// to its colour, among the first 16 entries at 4 bits per pixel. A colour that stands in the
// table gets its lowest entry of that colour, any other the nearest by squared RGB distance
// (the lowest entry among equals). Only the part that both bitmaps cover is drawn.
void DrawNearest(const LoadedBitmap& src, TDIB& dst);

} // namespace orvimo
