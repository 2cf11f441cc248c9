/*
 * Bounds the tile view's row width and counts the tiles in a block.
 */
#include "TileView.h"

#include "Errors.h"

#include <string>

namespace orvimo {

uint32_t TilesPerRow(int64_t value) {
    if (value < 1)
        return 1;
    if (value > int64_t(kMaxTilesPerRow))
        throw EngineError("A picture row holds at most " + std::to_string(kMaxTilesPerRow) +
                          " tiles.");
    return static_cast<uint32_t>(value);
}

uint32_t SizeInTiles(uint32_t size, uint8_t bpp) {
    if (size == 0 || bpp == 0)
        return 0;
    // Rounds up without overflowing near the top of uint32_t: 33 bytes at 4 bpp give 32 / 32 + 1 =
    // 2.
    return (size - 1) / (8u * bpp) + 1;
}

} // namespace orvimo
