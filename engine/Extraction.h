// The files that extraction writes for a block: their names, built from one base name, and
// their contents, the unpacked bytes, the packed bytes as they stand in the ROM image, or the
// tile picture as a BMP file.
#pragma once

#include "LZList.h"
#include "Palette.h"

#include <cstdint>
#include <filesystem>

namespace orvimo {

enum class TExtractKind {
    Unpacked, // ").bin": the block's Data; the name carries CompressedSize
    Raw,      // ").lz": its packed bytes; the name carries Size
    Bitmap,   // ").bmp": its tile picture; the name carries CompressedSize
};

// What a picture of the bitmap kind is drawn with; taken once per command.
struct TBitmapLook {
    TPalette Palette{};
    uint32_t TilesPerRow = 16;
    uint8_t BPP = 4;
};

// base + "_" + Offset as 8 upper-case hex digits + " (" + the kind's size + the kind's tail.
// The base is used exactly as given, extension and all. For the unpacked and the bitmap kind
// the block must be decoded, so that CompressedSize is the one the decoding measured.
std::filesystem::path ExtractFileName(const std::filesystem::path& base, const TLZElem& block,
                                      TExtractKind kind);

// The file's bytes. The unpacked and the bitmap kind decode the block on first use; the raw
// kind does not, and never reads past the ROM image (a block whose packed bytes would run past
// its end gives the bytes up to the end).
TArr ExtractContents(TLZElem& block, const TArr& rom, TExtractKind kind, const TBitmapLook& look);

// Builds the file of one block and writes it under its name; returns the name. Throws
// EInOutError naming the file when it cannot be created or written whole.
std::filesystem::path ExtractBlock(TLZElem& block, const TArr& rom, TExtractKind kind,
                                   const std::filesystem::path& base, const TBitmapLook& look);

} // namespace orvimo
