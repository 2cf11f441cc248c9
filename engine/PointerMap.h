// The pointer map of a ROM: which of its 4-byte words some pointer word of the ROM points into.
#pragma once

#include "LZList.h"

#include <cstdint>
#include <vector>

namespace orvimo {

// One entry per whole 4-byte word of the first romSize bytes, each 0 or 1. Entry t div 4 is
// 1 when some whole word w of the ROM is a multiple of 4 and t = w + ptReference (modulo
// 2^32) lies inside a whole word. The test of alignment is made on the word, not on t, so
// with a ptReference that is no multiple of 4 the word holding t is marked.
std::vector<uint8_t> BuildPointerMap(const TArr& rom, uint32_t romSize, uint32_t ptReference);

} // namespace orvimo
