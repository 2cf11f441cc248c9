// The LZ77 stream of the GBA BIOS (type 0x10): decoder, encoder and stream test.
#pragma once

#include "LZList.h"

#include <cstdint>

namespace orvimo {

// Unpacks the block whose type byte is at `offset` of `src` into `dst`, which afterwards
// holds exactly the header's size in bytes. Returns the compressed length consumed. A stream
// that runs past the end of `src` or refers before its first output byte never reads outside
// either array; the bytes it cannot produce are 0.
int32_t DecompressLZ(const TArr& src, TArr& dst, uint32_t offset);

// Packs the first `length` bytes of `src` into `dst` (replaced) with the greedy longest-match
// search, distances tried from m + 1 (m = 1 gives a VRAM-safe stream). Returns the stream's
// length. A length of 0, of 2^24 or more, or beyond the end of `src` is refused: the result
// is 0 and `dst` is left untouched.
int32_t CompressLZ(const TArr& src, TArr& dst, uint32_t length, uint8_t m);

// Walks the stream at `offset` of `rom` (whose first `romSize` bytes count) without writing
// anything. Returns 0 when the stream is rejected, else its compressed length (at least 6).
int32_t CheckLZStream(const TArr& rom, uint32_t offset, int64_t romSize);

} // namespace orvimo
