// Builds BMP files in memory for the bitmap tests, as writers of each header form make them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvimo::testbmp {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits, low byte first, as BMP stores its numbers; higher bits are dropped.
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites four bytes in place, so a test can change one field of a finished file. The caller
// must keep at + 4 within the size.
inline void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP as a writer of the given header form would make it. Raw pixel values come from
// `raw` with y counted from the top; 24-bit values are stored low byte first (blue).
struct BmpSpec {
    // 12 is the core header, 40 the info header, and 108 and 124 are the longer versions 4 and 5.
    uint32_t headerSize = 40;
    uint32_t bpp = 8;
    int32_t width = 3;
    int32_t height = 2; // negative: rows top-down
    // 0 means plain pixels, 3 means that the channels are given by masks.
    uint32_t compression = 0;
    std::vector<uint32_t> masks;               // red, green, blue
    std::vector<std::array<uint8_t, 3>> table; // blue, green, red
    // Written as it is and not derived from the table, so a test can make the two disagree; 0
    // stands for the full table of the depth.
    uint32_t colorsUsed = 0;
    std::function<uint32_t(int, int)> raw = [](int x, int y) { return uint32_t(x + 3 * y); };
};

// Computes the offsets first, because the file header names the pixel offset before header, masks
// and table are written. What follows must then add up to exactly that offset.
inline Bytes BuildBmp(const BmpSpec& s) {
    const bool core = s.headerSize == 12;
    const size_t entry = core ? 3 : 4;
    // Only the 40-byte header has its masks behind it, as 12 extra bytes; in the longer headers
    // they are header fields at the same position.
    const bool trailingMasks = s.headerSize == 40 && s.compression == 3;
    const uint32_t tableStart = 14 + s.headerSize + (trailingMasks ? 12 : 0);
    const uint32_t pixelOffset = tableStart + uint32_t(s.table.size() * entry);
    const int h = s.height < 0 ? -s.height : s.height;
    // Rows are padded to whole groups of four bytes: 5 pixels of 4 bits are 20 bits, (20 + 31) /
    // 32 is 1, so 4 bytes.
    const size_t stride = (size_t(s.width) * s.bpp + 31) / 32 * 4;

    Bytes b = {'B', 'M'};
    Put32(b, pixelOffset + uint32_t(stride * h));
    Put32(b, 0);
    Put32(b, pixelOffset);
    Put32(b, s.headerSize);
    if (core) {
        Put16(b, uint32_t(s.width));
        Put16(b, uint32_t(s.height));
        Put16(b, 1);
        Put16(b, s.bpp);
    } else {
        Put32(b, uint32_t(s.width));
        Put32(b, uint32_t(s.height));
        Put16(b, 1);
        Put16(b, s.bpp);
        Put32(b, s.compression);
        Put32(b, uint32_t(stride * h));
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, s.colorsUsed);
        Put32(b, 0);
        for (uint32_t m : s.masks)
            Put32(b, m);
        // Fills the rest of a 108- or 124-byte header with zeros. After a 40-byte header nothing
        // is left to add.
        b.resize(14 + s.headerSize + (trailingMasks ? 12 : 0));
    }
    for (const auto& e : s.table) {
        b.insert(b.end(), e.begin(), e.end());
        if (!core)
            b.push_back(0);
    }
    for (int r = 0; r < h; ++r) {
        // A positive height stores the bottom row first: with three rows, r = 0 writes y = 2.
        const int y = s.height < 0 ? r : h - 1 - r;
        Bytes row(stride);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = s.raw(x, y);
            const size_t bit = size_t(x) * s.bpp;
            if (s.bpp < 8) {
                // The left pixel takes the high bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0.
                // A raw value wider than the depth would spill into its neighbours.
                row[bit / 8] |= uint8_t(v << (8 - s.bpp - bit % 8));
            } else {
                for (size_t i = 0; i < s.bpp / 8; ++i)
                    row[bit / 8 + i] = uint8_t(v >> (8 * i));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// The first two channels alone keep the colours apart for up to 256 entries. Entry 2 is blue 2,
// green 253, red 74.
inline std::vector<std::array<uint8_t, 3>> DistinctTable(size_t n) {
    std::vector<std::array<uint8_t, 3>> t(n);
    for (size_t i = 0; i < n; ++i)
        t[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 37)};
    return t;
}

// Packs a table colour the way ColorAt returns it, red in the low byte: entry 2 above gives
// 0x02FD4A.
inline uint32_t ColorOf(const std::array<uint8_t, 3>& bgr) {
    return uint32_t(bgr[2]) | uint32_t(bgr[1]) << 8 | uint32_t(bgr[0]) << 16;
}

} // namespace orvimo::testbmp
