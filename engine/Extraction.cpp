// Names and contents of the extraction's files.
#include "Extraction.h"

#include "BlockData.h"
#include "FileIO.h"
#include "Tiles.h"

#include <cstdio>
#include <string>

namespace orvimo {

std::filesystem::path ExtractFileName(const std::filesystem::path& base, const TLZElem& block,
                                      TExtractKind kind) {
    // The size in the name follows the kind. A raw block at offset 0x1A2B0 with Size 512 gets
    // "_0001A2B0 (512).lz" after the base, while the other two kinds print CompressedSize.
    const uint32_t size = kind == TExtractKind::Raw ? block.Size : block.CompressedSize;
    const char* tail = kind == TExtractKind::Unpacked ? ").bin"
                       : kind == TExtractKind::Raw    ? ").lz"
                                                      : ").bmp";
    // The longest result is 26 characters (1 + 8 + 2 + 10 digits + 5) and a terminator, so 40
    // holds any 32-bit offset and size.
    char middle[40];
    std::snprintf(middle, sizeof middle, "_%08X (%u%s", static_cast<unsigned>(block.Offset),
                  static_cast<unsigned>(size), tail);
    // Appended to the base's own bytes, so that whatever the user typed stays as typed.
    return std::filesystem::path(base.native() + middle);
}

TArr ExtractContents(TLZElem& block, const TArr& rom, TExtractKind kind, const TBitmapLook& look) {
    if (kind == TExtractKind::Raw) {
        const std::span<const uint8_t> packed = PackedBytes(block, rom);
        return TArr(packed.begin(), packed.end());
    }
    // Must come before Data is read; the raw branch has already returned, so it leaves the block
    // undecoded.
    DecodeOnFirstUse(block, rom);
    if (kind == TExtractKind::Unpacked) {
        return block.Data;
    }
    const auto picture =
        TilesToDIB(block.Data.data(), look.Palette, look.TilesPerRow, block.Size, look.BPP);
    return picture->SaveToBytes();
}

std::filesystem::path ExtractBlock(TLZElem& block, const TArr& rom, TExtractKind kind,
                                   const std::filesystem::path& base, const TBitmapLook& look) {
    // Contents come before the name because decoding settles the CompressedSize that
    // ExtractFileName prints.
    const TArr contents = ExtractContents(block, rom, kind, look);
    std::filesystem::path fileName = ExtractFileName(base, block, kind);
    WriteWholeFile(fileName, contents);
    return fileName;
}

} // namespace orvimo
