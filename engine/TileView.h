// The numbers of the tile view: how many tiles a block makes and how many may stand in a row.
#pragma once

#include <cstdint>

namespace orvimo {

// A block's size field has 24 bits, so no block holds more tiles than this (at 4 bits per
// pixel). A wider row would hold blank places only, and its picture (4 Mi pixels wide) is the
// widest the view can still show at x3.
constexpr uint32_t kMaxTilesPerRow = (0xFFFFFFu + 31) / 32;

// The tiles per picture row for the width field's value: a value below 1 gives 1, one above
// kMaxTilesPerRow throws EngineError, so that no layout is ever made that no picture can have.
uint32_t TilesPerRow(int64_t value);

// The tiles that `size` bytes fill at `bpp` bits per pixel, a partly filled last tile counting
// as one: (size - 1) div (8 bpp) + 1, and 0 for no bytes.
uint32_t SizeInTiles(uint32_t size, uint8_t bpp);

} // namespace orvimo
