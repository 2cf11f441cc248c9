// The indexed bitmap: its pixel store, saving it as an uncompressed BMP, and drawing a loaded
// bitmap onto it with nearest-colour matching.
#include "Dib.h"

#include "Errors.h"
#include "FileIO.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace orvimo {

namespace {

size_t RowBytesFor(int width, int bpp) {
    return bpp == 4 ? (size_t(width) + 1) / 2 : size_t(width);
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

void TDIB::SetBitCount(int bpp) {
    if (bpp != 4 && bpp != 8)
        throw EngineError("Bitmaps of " + std::to_string(bpp) +
                          " bits per pixel are not supported.");
    const int old = BitCount_;
    BitCount_ = bpp;
    try {
        SetSize(Width_, Height_);
    } catch (...) {
        BitCount_ = old; // the store of the old depth is still in place
        throw;
    }
}

void TDIB::SetSize(int width, int height) {
    if (width < 0 || height < 0 || width > MaxDimension || height > MaxDimension)
        throw EngineError("The picture is too large.");
    const size_t rowBytes = RowBytesFor(width, BitCount_);
    if (height != 0 && rowBytes > MaxStoreBytes / size_t(height))
        throw EngineError("The picture is too large.");
    // Build the new store first so that a failed allocation leaves the bitmap as it was.
    std::vector<uint8_t> pixels(rowBytes * size_t(height));
    Pixels_ = std::move(pixels);
    Width_ = width;
    Height_ = height;
    RowBytes_ = rowBytes;
}

void TDIB::Clear() {
    std::fill(Pixels_.begin(), Pixels_.end(), uint8_t{0});
}

uint8_t TDIB::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_)
        throw EngineError("Pixel outside the bitmap.");
    const uint8_t* row = ScanLine(y);
    if (BitCount_ == 8)
        return row[x];
    const uint8_t b = row[x / 2];
    return (x & 1) ? (b & 0x0F) : (b >> 4);
}

void TDIB::SetPixel(int x, int y, uint8_t index) {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_)
        throw EngineError("Pixel outside the bitmap.");
    uint8_t* row = ScanLine(y);
    if (BitCount_ == 8) {
        row[x] = index;
        return;
    }
    uint8_t& b = row[x / 2];
    b = (x & 1) ? uint8_t((b & 0xF0) | (index & 0x0F)) : uint8_t((b & 0x0F) | (index << 4));
}

std::vector<uint8_t> TDIB::SaveToBytes() const {
    const uint32_t colors = BitCount_ == 4 ? 16 : 256;
    // BMP rows are padded to whole 32-bit words.
    const size_t stride = (size_t(Width_) * size_t(BitCount_) + 31) / 32 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(stride * size_t(Height_));
    const uint32_t pixelOffset = 14 + 40 + 4 * colors;

    std::vector<uint8_t> out;
    out.reserve(size_t(pixelOffset) + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, pixelOffset + imageSize);
    PutU32(out, 0);
    PutU32(out, pixelOffset);

    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(Width_));
    PutU32(out, static_cast<uint32_t>(Height_));
    PutU16(out, 1);
    PutU16(out, static_cast<uint32_t>(BitCount_));
    PutU32(out, 0); // no compression
    PutU32(out, imageSize);
    PutU32(out, 0); // horizontal resolution
    PutU32(out, 0); // vertical resolution
    PutU32(out, 0); // colours used: all that the depth reaches
    PutU32(out, 0); // important colours: all

    for (uint32_t i = 0; i < colors; ++i) {
        const TPalEntry& e = ColorTable_[i];
        out.push_back(e.Blue);
        out.push_back(e.Green);
        out.push_back(e.Red);
        out.push_back(0);
    }

    // The store already holds rows in the BMP pixel layout; only the order and the padding
    // differ.
    out.resize(size_t(pixelOffset) + imageSize);
    uint8_t* dst = out.data() + pixelOffset;
    for (int y = Height_ - 1; y >= 0; --y, dst += stride)
        std::memcpy(dst, ScanLine(y), RowBytes_);
    return out;
}

void TDIB::SaveToFile(const std::filesystem::path& fileName) const {
    WriteWholeFile(fileName, SaveToBytes());
}

void LoadedBitmap::CheckPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_)
        throw EngineError("Pixel outside the bitmap.");
}

uint32_t LoadedBitmap::ColorAt(int x, int y) const {
    CheckPixel(x, y);
    const size_t i = size_t(y) * size_t(Width_) + size_t(x);
    return IsIndexed() ? GetPalColor(ColorTable_, Indices_[i]) : Colors_[i];
}

uint8_t LoadedBitmap::IndexAt(int x, int y) const {
    CheckPixel(x, y);
    return IsIndexed() ? Indices_[size_t(y) * size_t(Width_) + size_t(x)] : 0;
}

LoadedBitmap LoadedBitmap::FromFile(const std::filesystem::path& fileName) {
    const TArr bytes = ReadWholeFile(fileName);
    return FromBytes(bytes);
}

namespace {

// The entry nearest to a colour among the candidates: squared distance over red, green and
// blue, the lowest entry among equals, so a colour of the table finds its own first entry.
class NearestColor {
public:
    NearestColor(const TPalette& table, int candidates) : Table_(table), Count_(candidates) {}

    uint8_t Find(uint32_t color) {
        if (HaveLast_ && color == LastColor_)
            return LastIndex_;
        uint8_t index;
        if (const auto it = Cache_.find(color); it != Cache_.end()) {
            index = it->second;
        } else {
            index = Search(color);
            // A photo can hold millions of colours; a bounded cache keeps memory in check.
            if (Cache_.size() >= MaxCached)
                Cache_.clear();
            Cache_.emplace(color, index);
        }
        HaveLast_ = true;
        LastColor_ = color;
        LastIndex_ = index;
        return index;
    }

private:
    static constexpr size_t MaxCached = size_t(1) << 18;

    uint8_t Search(uint32_t color) const {
        const int r = int(color & 0xFF);
        const int g = int((color >> 8) & 0xFF);
        const int b = int((color >> 16) & 0xFF);
        int best = 0;
        int bestDistance = INT32_MAX;
        for (int i = 0; i < Count_ && bestDistance != 0; ++i) {
            const TPalEntry& e = Table_[i];
            const int dr = r - e.Red;
            const int dg = g - e.Green;
            const int db = b - e.Blue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return static_cast<uint8_t>(best);
    }

    const TPalette& Table_;
    int Count_;
    std::unordered_map<uint32_t, uint8_t> Cache_;
    bool HaveLast_ = false;
    uint32_t LastColor_ = 0;
    uint8_t LastIndex_ = 0;
};

} // namespace

void DrawNearest(const LoadedBitmap& src, TDIB& dst) {
    const int width = std::min(src.Width(), dst.Width());
    const int height = std::min(src.Height(), dst.Height());
    if (width <= 0 || height <= 0)
        return;
    const bool fourBits = dst.BitCount() == 4;
    NearestColor nearest(dst.ColorTable(), fourBits ? 16 : 256);

    // An indexed source has at most 256 colours: match each entry once.
    std::array<uint8_t, 256> byIndex{};
    if (src.IsIndexed())
        for (int i = 0; i < 256; ++i)
            byIndex[i] = nearest.Find(GetPalColor(src.ColorTable(), static_cast<uint8_t>(i)));

    const size_t srcWidth = size_t(src.Width());
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dst.ScanLine(y);
        const size_t base = size_t(y) * srcWidth;
        for (int x = 0; x < width; ++x) {
            const uint8_t index = src.IsIndexed() ? byIndex[src.Indices()[base + size_t(x)]]
                                                  : nearest.Find(src.Colors()[base + size_t(x)]);
            if (!fourBits) {
                row[x] = index;
            } else {
                uint8_t& b = row[x / 2];
                b = (x & 1) ? uint8_t((b & 0xF0) | index) : uint8_t((b & 0x0F) | (index << 4));
            }
        }
    }
}

} // namespace orvimo
