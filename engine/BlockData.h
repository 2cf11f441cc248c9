// A found block's bytes: unpacked on first use, or packed as they stand in the ROM image.
#pragma once

#include "LZList.h"

#include <cstdint>
#include <span>

namespace orvimo {

// Unpacks the block from the ROM image when it is not Decoded yet: Data from the stream at
// Offset, CompressedSize the length the decoding consumed, Decoded set. A decoded block is
// never decoded again. Afterwards Data holds exactly Size bytes: when the ROM's bytes were
// changed under a block that was not decoded yet, its header may now name another size, and
// the bytes the stream does not give are 0.
void DecodeOnFirstUse(TLZElem& block, const TArr& rom);

// The CompressedSize bytes of the ROM image from the block's Offset on, cut at the image's end
// (only a changed ROM can put a block's end past it).
std::span<const uint8_t> PackedBytes(const TLZElem& block, const TArr& rom);

} // namespace orvimo
