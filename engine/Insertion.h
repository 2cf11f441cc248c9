// Writing new data into the ROM image: the source checked and packed, the question put to the
// user, the bytes copied in and the found-block list brought up to date; and the rules of the
// bitmap source: the working bitmap, the outline of the chosen tiles and the tile a point picks.
#pragma once

#include "Dib.h"
#include "LZList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvimo {

// CompressionType: how the new data goes in.
constexpr uint8_t kNoCompression = 0;
constexpr uint8_t kCompressLZ77 = 1;
constexpr uint8_t kCompressLZ77VramSafe = 2;

// The data of one "Insert", from the packing on.
struct TInsertion {
    uint32_t Offset = 0;
    uint32_t Size = 0;    // the source bytes
    uint32_t NewSize = 0; // the bytes written: the stream's length when packed, else Size
    bool Packed = false;
    TArr Stream; // the packed bytes, when packed

    uint64_t End() const { return uint64_t(Offset) + NewSize; }
};

// Packs the source bytes as CompressionType asks (1 plain, 2 VRAM safe, 0 not at all). An
// empty source, and with packing chosen one of 2^24 bytes or more (more than the stream's size
// field holds), is refused with EngineError before anything is packed.
TInsertion PackInsertion(const TArr& source, uint8_t compressionType);

// Sets the offset; an offset at which the new data would end past the largest ROM that 32-bit
// offsets can hold is refused with EngineError.
void SetInsertOffset(TInsertion& insertion, uint32_t offset);

// The block listed at exactly `offset`, decoded on first use, or none.
TLZElem* BlockAtOffset(TLZList& list, uint32_t offset, const TArr& rom);

// The confirmation's text, its lines joined by CR LF: the offset as typed, the current block's
// packed length (or "N/A."), the new size, the size the ROM grows to when it grows, and the
// question.
std::string InsertQuestion(std::string_view offsetText, const TLZElem* current, uint32_t newSize,
                           uint64_t end, uint32_t romSize);

// Grows the image (zero bytes) when the data runs past its end, copies the bytes in and, for
// packed data, adds or reuses the node at the offset, which takes `source` over as its
// unpacked Data. Returns that node, or none for unpacked data, which leaves the list alone.
// A ROM that cannot grow throws EngineError and nothing changes.
TLZElem* WriteInsertion(TInsertion& insertion, TArr& source, TArr& rom, uint32_t& romSize,
                        TLZList& list);

// The working bitmap of a bitmap source: the chosen bitmap redrawn at `bpp` bits per pixel by
// the nearest colour, with the chosen bitmap's own colour table when it has one (8 bits per
// pixel or fewer) and `palette` otherwise. A bitmap narrower or lower than one tile is refused
// with EngineError.
std::unique_ptr<TDIB> MakeInsertBitmap(const LoadedBitmap& chosen, int bpp,
                                       const TPalette& palette);

struct TOutlinePoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TOutlinePoint&) const = default;
};

// The closed line around the first `tileCount` tiles of a preview picture whose tiles start
// at (1, 1), from (0, 0) back to (0, 0). It runs along the margin and over the first pixels
// outside the counted tiles. A count below 1 has no outline; a count past the bitmap's tiles
// outlines rows below it. `cols` is at least 1.
std::vector<TOutlinePoint> InsertOutline(int64_t cols, int64_t tileCount);

// The tile count that a double-click at (x, y) of the preview, shown at `zoom`, picks: the
// tiles up to and including the one under the point. The preview stretches its picture,
// margin included, over the bitmap's own size times the zoom, so a point is taken to lie 2
// pixels further right and 1 pixel higher than its screen place says. None when the point
// lies right of the last whole tile column or below the last whole tile row.
std::optional<int32_t> TileCountAt(int x, int y, int zoom, int cols, int rows);

} // namespace orvimo
