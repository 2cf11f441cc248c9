// Reading BMP files: the OS/2 core header and the Windows info headers of 40, 108 and 124
// bytes, 1 to 32 bits per pixel, uncompressed or with bit-field masks, either row order.
// Every size the header claims is checked against the file before anything is allocated.
#include "Dib.h"

#include "Errors.h"

#include <bit>
#include <cstdlib>

namespace orvimo {

namespace {

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;

[[noreturn]] void Invalid() {
    throw EInvalidGraphic("Invalid DIB.");
}

uint32_t U16(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
}

uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// One colour channel of a bit-field pixel, brought to 8 bits. Shorter channels are shifted
// up without filling the low bits, as the GBA reads its 5-bit channels back, so a 5-5-5
// picture of GBA colours matches a palette taken from the ROM exactly.
class Channel {
public:
    Channel() = default;
    explicit Channel(uint32_t mask) : Mask_(mask) {
        if (mask == 0)
            return;
        Shift_ = std::countr_zero(mask);
        const uint32_t bits = mask >> Shift_;
        if ((bits & (bits + 1)) != 0)
            Invalid(); // the mask is not one run of bits
        Bits_ = std::popcount(bits);
    }
    uint32_t Get(uint32_t pixel) const {
        if (Mask_ == 0)
            return 0;
        const uint32_t v = (pixel & Mask_) >> Shift_;
        return Bits_ >= 8 ? v >> (Bits_ - 8) : v << (8 - Bits_);
    }

private:
    uint32_t Mask_ = 0;
    int Shift_ = 0;
    int Bits_ = 0;
};

} // namespace

class BmpReader {
public:
    static LoadedBitmap Read(std::span<const uint8_t> b);
};

LoadedBitmap BmpReader::Read(std::span<const uint8_t> b) {
    const uint64_t fileSize = b.size();
    if (fileSize < 18 || b[0] != 'B' || b[1] != 'M')
        Invalid();
    const uint64_t pixelOffset = U32(b, 10);
    const uint32_t headerSize = U32(b, 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 108 && headerSize != 124)
        Invalid();
    if (14 + uint64_t(headerSize) > fileSize)
        Invalid();

    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bpp = 0;
    uint32_t compression = BiRgb;
    uint64_t colorsUsed = 0;
    uint64_t entrySize = 4;
    if (headerSize == 12) {
        width = U16(b, 18);
        height = U16(b, 20);
        planes = U16(b, 22);
        bpp = U16(b, 24);
        entrySize = 3;
    } else {
        width = static_cast<int32_t>(U32(b, 18));
        height = static_cast<int32_t>(U32(b, 22));
        planes = U16(b, 26);
        bpp = U16(b, 28);
        compression = U32(b, 30);
        colorsUsed = U32(b, 46);
    }
    const bool topDown = height < 0;
    height = std::llabs(height);
    if (planes != 1 || width < 1 || height < 1 || width > LoadedBitmap::MaxDimension ||
        height > LoadedBitmap::MaxDimension ||
        uint64_t(width) * uint64_t(height) > LoadedBitmap::MaxPixels)
        Invalid();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Invalid();
    // RLE, JPEG, PNG and the rarer forms are not read.
    if (compression != BiRgb && !(compression == BiBitfields && (bpp == 16 || bpp == 32)))
        Invalid();

    uint64_t tableStart = 14 + uint64_t(headerSize);
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (compression == BiBitfields) {
        // A 40-byte header is followed by the three masks; the longer ones hold them.
        const uint64_t at = 14 + 40;
        if (headerSize == 40)
            tableStart += 12;
        if (at + 12 > fileSize)
            Invalid();
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(b, size_t(at) + 4 * size_t(i));
        if (bpp == 16 && ((masks[0] | masks[1] | masks[2]) >> 16) != 0)
            Invalid();
    }

    const uint64_t depthColors = bpp <= 8 ? uint64_t(1) << bpp : 0;
    const uint64_t declared = bpp <= 8 && colorsUsed == 0 ? depthColors : colorsUsed;
    if (tableStart + declared * entrySize > pixelOffset || pixelOffset > fileSize)
        Invalid();

    const uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
    if (stride * uint64_t(height) > fileSize - pixelOffset)
        Invalid();

    LoadedBitmap bmp;
    bmp.BitCount_ = static_cast<int>(bpp);
    bmp.Width_ = static_cast<int>(width);
    bmp.Height_ = static_cast<int>(height);
    const size_t w = size_t(width);
    const size_t h = size_t(height);

    if (bpp <= 8) {
        const uint64_t given = std::min(declared, depthColors);
        for (uint64_t i = 0; i < given; ++i) {
            const size_t at = size_t(tableStart + i * entrySize);
            bmp.ColorTable_[i] = TPalEntry{b[at], b[at + 1], b[at + 2], 0};
        }
        bmp.Indices_.resize(w * h);
        for (size_t r = 0; r < h; ++r) {
            const uint8_t* src = b.data() + pixelOffset + r * stride;
            uint8_t* dst = bmp.Indices_.data() + (topDown ? r : h - 1 - r) * w;
            if (bpp == 8) {
                std::copy(src, src + w, dst);
            } else if (bpp == 4) {
                for (size_t x = 0; x < w; ++x)
                    dst[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
            } else {
                for (size_t x = 0; x < w; ++x)
                    dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
            }
        }
        return bmp;
    }

    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    bmp.Colors_.resize(w * h);
    for (size_t r = 0; r < h; ++r) {
        const uint8_t* src = b.data() + pixelOffset + r * stride;
        uint32_t* dst = bmp.Colors_.data() + (topDown ? r : h - 1 - r) * w;
        if (bpp == 24) {
            for (size_t x = 0; x < w; ++x, src += 3)
                dst[x] = uint32_t(src[2]) | uint32_t(src[1]) << 8 | uint32_t(src[0]) << 16;
            continue;
        }
        for (size_t x = 0; x < w; ++x) {
            uint32_t p;
            if (bpp == 16) {
                p = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
            } else {
                const uint8_t* q = src + 4 * x;
                p = uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 |
                    uint32_t(q[3]) << 24;
            }
            dst[x] = red.Get(p) | green.Get(p) << 8 | blue.Get(p) << 16;
        }
    }
    return bmp;
}

LoadedBitmap LoadedBitmap::FromBytes(std::span<const uint8_t> bytes) {
    return BmpReader::Read(bytes);
}

} // namespace orvimo
