// The insertion of new data into the ROM image and the rules of its bitmap source.
#include "Insertion.h"

#include "BlockData.h"
#include "Errors.h"
#include "LZ77.h"
#include "RomFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orvimo {

namespace {

// The stream's size field has 24 bits.
constexpr uint64_t kPackLimit = uint64_t(1) << 24;

} // namespace

TInsertion PackInsertion(const TArr& source, uint8_t compressionType) {
    const uint64_t size = source.size();
    if (size == 0) {
        throw EngineError("The source is empty: there is nothing to insert.");
    }
    const bool packed = compressionType != kNoCompression;
    // The size field is 24 bits wide, so 16777215 bytes still pack and 16777216 are refused;
    // unpacked data has no such field and skips this test.
    if (packed && size >= kPackLimit) {
        throw EngineError("The source is " + std::to_string(size) +
                          " bytes long, and a packed block holds at most " +
                          std::to_string(kPackLimit - 1) + " bytes.");
    }
    // Tested on the 64-bit size, before it is narrowed to the 32-bit Size below.
    if (size > kMaxRomSize) {
        throw EngineError("The source is " + std::to_string(size) +
                          " bytes long, more than a ROM can hold.");
    }
    TInsertion insertion;
    insertion.Size = static_cast<uint32_t>(size);
    insertion.Packed = packed;
    if (packed) {
        // Any value other than 0 and the VRAM safe one packs with m = 0.
        const uint8_t m = compressionType == kCompressLZ77VramSafe ? 1 : 0;
        insertion.NewSize =
            static_cast<uint32_t>(CompressLZ(source, insertion.Stream, insertion.Size, m));
    } else {
        // Stream stays empty here: WriteInsertion copies straight from the source, so it must be
        // handed the same bytes again.
        insertion.NewSize = insertion.Size;
    }
    return insertion;
}

void SetInsertOffset(TInsertion& insertion, uint32_t offset) {
    // Summed in 64 bits, since an offset near 2^32 would wrap and pass the test. The end is
    // exclusive, so data may stop exactly at the limit; a refusal leaves the earlier Offset in
    // place.
    const uint64_t end = uint64_t(offset) + insertion.NewSize;
    if (end > kMaxRomSize) {
        throw EngineError("The new data would end at byte " + std::to_string(end) +
                          ", past the largest ROM of " + std::to_string(kMaxRomSize) + " bytes.");
    }
    insertion.Offset = offset;
}

TLZElem* BlockAtOffset(TLZList& list, uint32_t offset, const TArr& rom) {
    TLZElem* block = FindLZElem(list, offset);
    if (block != nullptr) {
        DecodeOnFirstUse(*block, rom);
    }
    return block;
}

std::string InsertQuestion(std::string_view offsetText, const TLZElem* current, uint32_t newSize,
                           uint64_t end, uint32_t romSize) {
    std::string text = "Offset: ";
    text += offsetText;
    text += "\r\nCurrent data size: ";
    text += current != nullptr ? std::to_string(current->CompressedSize) + " bytes." : "N/A.";
    text += "\r\nNew data size: " + std::to_string(newSize) + " bytes.";
    // The end is exclusive too: data that stops exactly at romSize needs no growth and gets no
    // warning.
    if (end > romSize) {
        text += "\r\nRom will be resized to " + std::to_string(end) + " bytes!";
    }
    text += "\r\nDo you want to continue?";
    return text;
}

TLZElem* WriteInsertion(TInsertion& insertion, TArr& source, TArr& rom, uint32_t& romSize,
                        TLZList& list) {
    // Growth comes first because it can throw, and because it may move the image's storage:
    // rom.data() is taken only afterwards.
    GrowRom(rom, romSize, insertion.End());
    const uint8_t* bytes = insertion.Packed ? insertion.Stream.data() : source.data();
    std::memcpy(rom.data() + insertion.Offset, bytes, insertion.NewSize);
    if (!insertion.Packed) {
        return nullptr;
    }
    TLZElem* node = AddLZElem(list, insertion.Offset, insertion.Size, insertion.NewSize);
    node->CompressedSize = insertion.NewSize;
    // The node keeps the very bytes that were packed: no copy of a large source.
    node->Data = std::move(source);
    // Data already holds the unpacked bytes, so nothing is left to decode from the ROM. The
    // caller's source has been moved from and no longer holds its content.
    node->Decoded = true;
    return node;
}

std::unique_ptr<TDIB> MakeInsertBitmap(const LoadedBitmap& chosen, int bpp,
                                       const TPalette& palette) {
    if (chosen.Width() < 8 || chosen.Height() < 8) {
        throw EngineError("The bitmap is " + std::to_string(chosen.Width()) + " x " +
                          std::to_string(chosen.Height()) +
                          " pixels and holds no whole tile of 8 x 8 pixels.");
    }
    auto bitmap = std::make_unique<TDIB>();
    bitmap->SetBitCount(bpp);
    bitmap->ColorTable() = chosen.IsIndexed() ? chosen.ColorTable() : palette;
    bitmap->SetSize(chosen.Width(), chosen.Height());
    DrawNearest(chosen, *bitmap);
    return bitmap;
}

std::vector<TOutlinePoint> InsertOutline(int64_t cols, int64_t tileCount) {
    if (tileCount < 1 || cols < 1) {
        return {};
    }
    // With 4 columns and 10 tiles the line runs (0, 0), (33, 0), (33, 17), (17, 17), (17, 25), (0,
    // 25), (0, 0): two full rows, then a step in for the 2 tiles left over. With 3 tiles it is a
    // plain box, 25 wide and 9 high.
    std::vector<TOutlinePoint> points{{0, 0}};
    const int64_t x = std::min(tileCount, cols) * 8 + 1;
    points.push_back({x, 0});
    int64_t y = tileCount > cols ? tileCount / cols * 8 + 1 : 9;
    points.push_back({x, y});
    if (tileCount > cols && tileCount % cols != 0) {
        const int64_t x2 = tileCount % cols * 8 + 1;
        points.push_back({x2, y});
        y += 8;
        points.push_back({x2, y});
    }
    points.push_back({0, y});
    points.push_back({0, 0});
    return points;
}

std::optional<int32_t> TileCountAt(int x, int y, int zoom, int cols, int rows) {
    // A zoom below 1 counts as 1, which also keeps the divisions below from dividing by zero.
    const int z = std::max(zoom, 1);
    const int64_t px = std::max<int64_t>(int64_t(x) / z + 2, 0);
    const int64_t py = std::max<int64_t>(int64_t(y) / z - 1, 0);
    if (px >= int64_t(cols) * 8 || py >= int64_t(rows) * 8) {
        return std::nullopt;
    }
    // The 1-pixel left margin comes off px, and px 0 is held in the first column. At zoom 2 with 4
    // columns and 4 rows, the point (20, 20) gives px 12 and py 9: column 11 / 8 + 1 = 2, plus one
    // full row of 4, makes 6 tiles. py / 8 must be divided before it is multiplied, so that only
    // whole rows count.
    return static_cast<int32_t>(std::max<int64_t>(px - 1, 0) / 8 + 1 + py / 8 * cols);
}

} // namespace orvimo
