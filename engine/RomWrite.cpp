// Growing the ROM image and rewriting the ROM file.
#include "RomFile.h"

#include "Errors.h"
#include "FileIO.h"

#include <new>

namespace orvimo {

void GrowRom(TArr& rom, uint32_t& romSize, uint64_t newEnd) {
    if (newEnd <= rom.size()) {
        return;
    }
    if (newEnd > kMaxRomSize) {
        throw EngineError("The ROM cannot grow past 4 GiB - 1 bytes.");
    }
    try {
        rom.resize(static_cast<size_t>(newEnd));
    } catch (const std::bad_alloc&) {
        throw EngineError("Not enough memory to lengthen the ROM.");
    }
    romSize = static_cast<uint32_t>(rom.size());
}

void RewriteRomFile(const std::filesystem::path& fileName, std::span<const uint8_t> image) {
    OverwriteFile(fileName, image);
}

} // namespace orvimo
