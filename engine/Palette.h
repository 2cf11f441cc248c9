// The 256-colour palette in bitmap colour-table layout, the GBA 15-bit colour and ACT files.
#pragma once

#include "LZList.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace orvimo {

struct TPalEntry {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;
    bool operator==(const TPalEntry&) const = default;
};
static_assert(sizeof(TPalEntry) == 4);

using TPalette = std::array<TPalEntry, 256>;

void MakeGrayPal16(TPalette& pal);
void MakeGrayPal256(TPalette& pal);

// Reads up to 768 bytes of red, green, blue triples; entries a short file does not reach
// are black. Throws EInOutError when the file cannot be opened.
void LoadACTPal(TPalette& pal, const std::filesystem::path& fileName);

// Creates the new file, calls `afterCreate` (the program shows the file name there), then
// writes the 768 bytes. The new file is made beside an existing one and renamed over it, so a
// failure leaves that one whole. Throws EInOutError when the file cannot be created or
// written.
void SaveACTPal(const TPalette& pal, const std::filesystem::path& fileName,
                const std::function<void()>& afterCreate = {});

// A GBA palette file: GBA colours, 2 bytes each, colour 0 first, no header.
constexpr size_t kGBAPalFileSize = 512;
// Reads a file of any length: its first min(256, length / 2) colours, the other entries
// black; a trailing odd byte and everything past 512 bytes are ignored. Throws EInOutError
// when the file cannot be opened, leaving the palette as it was.
void LoadGBAPal(TPalette& pal, const std::filesystem::path& fileName);
// The 512 bytes of a GBA palette file for all 256 entries, bit 15 of every colour clear.
TArr GBAPalBytes(const TPalette& pal);
// Writes GBAPalBytes as the whole file, beside an existing one and renamed over it.
void SaveGBAPal(const TPalette& pal, const std::filesystem::path& fileName);

// GBA colours from src at offset into entries 0..min(count,256)-1; the other entries black
// when count < 256. Throws EngineError when the array does not hold the colours.
void GBAColorsToPal(TPalette& pal, const TArr& src, uint32_t offset, uint16_t count);

// Entries 0..count-1 as GBA colours into dst at offset (count 1 to 256). Throws EngineError
// when the array does not have room for them.
void PalToGBAColors(const TPalette& pal, TArr& dst, uint32_t offset, uint32_t count);

// red | green << 8 | blue << 16
uint32_t GetPalColor(const TPalette& pal, uint8_t index);
void SetPalColor(TPalette& pal, uint8_t index, uint32_t color);

} // namespace orvimo
