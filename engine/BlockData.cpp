/*
 * Serves a block's bytes unpacked or packed; PackedBytes takes its length from CompressedSize,
 * which DecodeOnFirstUse sets when it decodes.
 */
#include "BlockData.h"

#include "LZ77.h"

#include <algorithm>

namespace orvimo {

void DecodeOnFirstUse(TLZElem& block, const TArr& rom) {
    if (block.Decoded) {
        return;
    }
    const int32_t consumed = DecompressLZ(rom, block.Data, block.Offset);
    block.Data.resize(block.Size);
    block.CompressedSize = static_cast<uint32_t>(consumed);
    block.Decoded = true;
}

std::span<const uint8_t> PackedBytes(const TLZElem& block, const TArr& rom) {
    // Checked first, as the subtraction below would wrap around.
    if (block.Offset >= rom.size()) {
        return {};
    }
    const size_t length = std::min<size_t>(block.CompressedSize, rom.size() - block.Offset);
    return {rom.data() + block.Offset, length};
}

} // namespace orvimo
