// The ROM file: read whole when it is opened, grown in memory, and rewritten whole after
// every change the program makes to it.
#pragma once

#include "LZList.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace orvimo {

// The largest ROM that offsets and sizes of 32 bits can hold.
constexpr uint64_t kMaxRomSize = 0xFFFFFFFFu;

// The whole file. It must open for reading and writing, since the program rewrites it later:
// a read-only file fails with EInOutError, as does a file larger than kMaxRomSize, which is
// refused before anything is read.
TArr ReadRomFile(const std::filesystem::path& fileName);

// Lengthens the image to newEnd bytes, the new bytes 0, and sets romSize to match. An end
// past kMaxRomSize, or memory that cannot be had, throws EngineError and changes nothing. An
// end within the image changes nothing either.
void GrowRom(TArr& rom, uint32_t& romSize, uint64_t newEnd);

// Writes the whole image over the ROM file from its first byte, never shortening it: into a
// new file beside it that is flushed and renamed over it, so that a failure leaves the old file
// whole, or in place where a rename would change more than the content (other hard links, an
// owner that cannot be kept, a folder that takes no new file). A file that does not exist or
// cannot be opened for writing is refused with EInOutError and left as it was; a failed write
// throws EInOutError naming the file.
void RewriteRomFile(const std::filesystem::path& fileName, std::span<const uint8_t> image);

} // namespace orvimo
