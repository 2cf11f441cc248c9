// The block scan: every 4-byte-aligned offset of a ROM image that looks like an LZ77 header is
// walked with CheckLZStream, and each accepted block is appended to the found-block list.
#pragma once

#include "LZList.h"

#include <cstdint>
#include <functional>

namespace orvimo {

// Called on the scan's calling thread with the number of 4-byte words tested so far: every
// 65536 words and once at the end with the total, floor(romSize / 4), in increasing order.
using TScanProgress = std::function<void(uint32_t wordsDone)>;

// Tests every offset k = 0, 4, 8, ... with k + 4 <= romSize whose byte is 0x10 and whose
// 24-bit size field is 1 to 8388608, and appends each accepted block with AddLZElem. The list
// is not emptied first: a new ROM's caller clears it. The progress callback may be empty.
// The words are tested on every core, but the list and the reports come out as one loop over
// the words in ascending order would give them, all on the calling thread; an exception from
// the callback ends the scan once the other threads have stopped.
void ScanLZBlocks(const TArr& rom, int64_t romSize, TLZList& list, const TScanProgress& progress);

} // namespace orvimo
