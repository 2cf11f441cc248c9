/*
 * Rearranges a palette by working out, for each target entry, which source entry to copy, and
 * turns a point of the grid into an entry number.
 */
#include "PaletteOps.h"

namespace orvimo {

TPalette MovePalette(const TPalette& palette, TPaletteMove move) {
    TPalette moved{};
    for (size_t i = 0; i < moved.size(); ++i) {
        const size_t r = i / 16;
        const size_t c = i % 16;
        size_t from = i;
        switch (move) {
        case TPaletteMove::RowsUp:
            from = (i + 16) % 256;
            break;
        case TPaletteMove::RowsDown:
            // Adding 240 stands for subtracting 16 without going below zero in unsigned
            // arithmetic: entry 0 takes 240.
            from = (i + 240) % 256;
            break;
        case TPaletteMove::EntriesForward:
            from = (i + 255) % 256;
            break;
        case TPaletteMove::EntriesBack:
            from = (i + 1) % 256;
            break;
        case TPaletteMove::ReverseRows:
            from = 16 * (15 - r) + c;
            break;
        case TPaletteMove::ReverseColumns:
            from = 16 * r + 15 - c;
            break;
        }
        moved[i] = palette[from];
    }
    return moved;
}

uint8_t PaletteGridEntry(int x, int y) {
    // In 64 bits the sum cannot overflow, whatever point the pointer gives.
    const int64_t entry = int64_t(y / 16) * 16 + x / 16;
    // The remainder keeps the sign of entry, hence the second fold: y = -16 with x = 0 gives -16,
    // then 240.
    return static_cast<uint8_t>(((entry % 256) + 256) % 256);
}

} // namespace orvimo
