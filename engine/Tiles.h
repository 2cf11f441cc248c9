// Tile data (8x8 pixels, 4 or 8 bits per pixel) to and from indexed bitmaps.
#pragma once

#include "Dib.h"

#include <cstdint>
#include <memory>

namespace orvimo {

// Lays `length` bytes of tiles out `width` tiles wide with `pal` as colour table. A length
// of 0 gives an empty bitmap.
std::unique_ptr<TDIB> TilesToDIB(const uint8_t* data, const TPalette& pal, uint32_t width,
                                 uint32_t length, uint8_t bpp);

// Cuts up to tileCount whole tiles of `bitmap`, row by row, into dst (room for
// tileCount * 8 * bpp bytes); bytes after the tiles written are left as they are.
void DIBToTiles(uint8_t* dst, const TDIB& bitmap, uint32_t tileCount);

} // namespace orvimo
