// Edits of the palette as the palette grid shows it, 16 rows of 16 entries: the moves of the
// palette buttons and the entry under a point of the grid.
#pragma once

#include "Palette.h"

#include <cstdint>

namespace orvimo {

enum class TPaletteMove : uint8_t {
    RowsUp,         // entry i := P[(i + 16) mod 256]: row 0 becomes row 15
    RowsDown,       // entry i := P[(i + 240) mod 256]: row 15 becomes row 0
    EntriesForward, // entry i := P[(i + 255) mod 256]: entry 255 becomes entry 0
    EntriesBack,    // entry i := P[(i + 1) mod 256]: entry 0 becomes entry 255
    ReverseRows,    // entry 16r + c := P[16 (15 - r) + c]
    ReverseColumns, // entry 16r + c := P[16r + 15 - c]
};

TPalette MovePalette(const TPalette& palette, TPaletteMove move);

// The grid draws entry 16r + c in the 16-pixel cell at (16c, 16r). The entry under (x, y):
// ((y div 16) * 16 + x div 16) mod 256, the divisions truncating toward zero, folded into 0 to
// 255 so that a point outside the grid still names an entry.
uint8_t PaletteGridEntry(int x, int y);

} // namespace orvimo
