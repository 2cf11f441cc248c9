// Tile data to and from indexed bitmaps. Tile bytes hold the left pixel in the low nibble,
// bitmap bytes in the high one, so 4-bit bytes pass with their nibbles swapped.
#include "Tiles.h"

#include "Errors.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvimo {

namespace {

constexpr std::array<uint8_t, 256> MakeSwapTable() {
    std::array<uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        t[b] = static_cast<uint8_t>((b >> 4) | ((b & 0x0F) << 4));
    return t;
}

constexpr std::array<uint8_t, 256> SwapNibbles = MakeSwapTable();

// One pixel row of a tile: bpp bytes, swapped at 4 bits per pixel.
inline void CopyTileRow(uint8_t* dst, const uint8_t* src, size_t count, bool swap) {
    if (!swap) {
        std::memcpy(dst, src, count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        dst[i] = SwapNibbles[src[i]];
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

    const bool swap = bpp == 4;
    size_t n = 0;
    for (uint64_t j = 0; j < tileRows && n < length; ++j) {
        uint8_t* rows[8];
        for (int l = 0; l < 8; ++l)
            rows[l] = dib->ScanLine(static_cast<int>(8 * j) + l);
        for (size_t k = 0; k < width && n < length; ++k) {
            const size_t column = bpp * k;
            if (length - n >= tileBytes) {
                for (int l = 0; l < 8; ++l, n += bpp)
                    CopyTileRow(rows[l] + column, data + n, bpp, swap);
                continue;
            }
            // The partly filled last tile fills its pixel rows from the top, byte by byte.
            for (int l = 0; l < 8 && n < length; ++l) {
                const size_t count = std::min<size_t>(bpp, length - n);
                CopyTileRow(rows[l] + column, data + n, count, swap);
                n += count;
            }
        }
    }
    return dib;
}

void DIBToTiles(uint8_t* dst, const TDIB& bitmap, uint32_t tileCount) {
    const size_t bpp = size_t(bitmap.BitCount());
    const bool swap = bpp == 4;
    const int across = bitmap.Width() / 8;
    const int down = bitmap.Height() / 8;
    uint32_t t = 0;
    for (int j = 0; j < down && t < tileCount; ++j) {
        const uint8_t* rows[8];
        for (int l = 0; l < 8; ++l)
            rows[l] = bitmap.ScanLine(8 * j + l);
        for (int k = 0; k < across && t < tileCount; ++k, ++t) {
            const size_t column = bpp * size_t(k);
            for (int l = 0; l < 8; ++l, dst += bpp)
                CopyTileRow(dst, rows[l] + column, bpp, swap);
        }
    }
}

} // namespace orvimo
