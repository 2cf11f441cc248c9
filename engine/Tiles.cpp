// Tile data to and from indexed bitmaps. Tile bytes hold the left pixel in the low nibble,
// bitmap bytes in the high one, so 4-bit bytes pass with their nibbles swapped.
#include "Tiles.h"

#include "Errors.h"

#include <cstring>

namespace orvimo {

namespace {

// One pixel row of a tile: 4 bytes with their nibbles swapped, or 8 bytes as they are. Fixed
// sizes let the compiler turn each row into one load and one store.
template <int Bpp> inline void CopyTileRow(uint8_t* dst, const uint8_t* src) {
    if constexpr (Bpp == 8) {
        std::memcpy(dst, src, 8);
    } else {
        uint32_t v;
        std::memcpy(&v, src, 4);
        v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
        std::memcpy(dst, &v, 4);
    }
}

inline uint8_t SwapNibbles(uint8_t b) {
    return static_cast<uint8_t>((b >> 4) | (b << 4));
}

template <int Bpp> void LayOut(TDIB& dib, const uint8_t* data, uint32_t width, uint32_t length) {
    constexpr size_t TileBytes = 8 * Bpp;
    const size_t tileRowBytes = TileBytes * width;
    const int tileRows = dib.Height() / 8;
    const size_t fullRows = length / tileRowBytes;

    // Whole tile rows bitmap row by bitmap row, so that the writes run straight on.
    for (size_t j = 0; j < fullRows; ++j) {
        const uint8_t* tileRow = data + j * tileRowBytes;
        for (int l = 0; l < 8; ++l) {
            uint8_t* row = dib.ScanLine(static_cast<int>(8 * j) + l);
            const uint8_t* src = tileRow + Bpp * size_t(l);
            for (size_t k = 0; k < width; ++k)
                CopyTileRow<Bpp>(row + Bpp * k, src + TileBytes * k);
        }
    }

    // The last, partly filled tile row in data order.
    size_t n = fullRows * tileRowBytes;
    for (int j = static_cast<int>(fullRows); j < tileRows && n < length; ++j) {
        uint8_t* rows[8];
        for (int l = 0; l < 8; ++l)
            rows[l] = dib.ScanLine(8 * j + l);
        for (size_t k = 0; k < width && n < length; ++k) {
            const size_t column = Bpp * k;
            if (length - n >= TileBytes) {
                for (int l = 0; l < 8; ++l, n += Bpp)
                    CopyTileRow<Bpp>(rows[l] + column, data + n);
                continue;
            }
            // The partly filled last tile fills its pixel rows from the top, byte by byte.
            for (int l = 0; l < 8; ++l)
                for (size_t m = 0; m < Bpp && n < length; ++m, ++n)
                    rows[l][column + m] = Bpp == 4 ? SwapNibbles(data[n]) : data[n];
        }
    }
}

template <int Bpp> void Cut(uint8_t* dst, const TDIB& bitmap, uint32_t tileCount) {
    const int across = bitmap.Width() / 8;
    const int down = bitmap.Height() / 8;
    uint32_t t = 0;
    for (int j = 0; j < down && t < tileCount; ++j) {
        const uint8_t* rows[8];
        for (int l = 0; l < 8; ++l)
            rows[l] = bitmap.ScanLine(8 * j + l);
        for (int k = 0; k < across && t < tileCount; ++k, ++t) {
            const size_t column = Bpp * size_t(k);
            for (int l = 0; l < 8; ++l, dst += Bpp)
                CopyTileRow<Bpp>(dst, rows[l] + column);
        }
    }
}

} // namespace

std::unique_ptr<TDIB> TilesToDIB(const uint8_t* data, const TPalette& pal, uint32_t width,
                                 uint32_t length, uint8_t bpp) {
    if (width == 0)
        throw EngineError("A picture must be at least one tile wide.");
    auto dib = std::make_unique<TDIB>();
    dib->SetBitCount(bpp);
    dib->ColorTable() = pal;
    if (length == 0)
        return dib; // no tiles: an empty bitmap, whatever the width

    const size_t tileBytes = 8 * size_t(bpp);
    const uint64_t tiles = (uint64_t(length) + tileBytes - 1) / tileBytes;
    const uint64_t tileRows = (tiles + width - 1) / width;
    const uint64_t pixelsAcross = 8 * uint64_t(width);
    const uint64_t pixelsDown = 8 * tileRows;
    if (pixelsAcross > uint64_t(TDIB::MaxDimension) || pixelsDown > uint64_t(TDIB::MaxDimension))
        throw EngineError("The picture is too large.");
    dib->SetSize(static_cast<int>(pixelsAcross), static_cast<int>(pixelsDown));

    if (bpp == 4)
        LayOut<4>(*dib, data, width, length);
    else
        LayOut<8>(*dib, data, width, length);
    return dib;
}

void DIBToTiles(uint8_t* dst, const TDIB& bitmap, uint32_t tileCount) {
    if (bitmap.BitCount() == 4)
        Cut<4>(dst, bitmap, tileCount);
    else
        Cut<8>(dst, bitmap, tileCount);
}

} // namespace orvimo
