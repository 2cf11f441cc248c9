// The encoder search's constants and its comparisons of bytes, eight at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvimo::lz77 {

inline constexpr uint32_t kWindow = 4096;
inline constexpr uint32_t kMaxMatch = 18;
inline constexpr uint64_t kShortMask = 0xFFFFFF;               // the first 3 bytes of a word
inline constexpr uint64_t kSevenBytes = 0x00FFFFFFFFFFFFFFull; // the steps between 8 bytes

inline uint64_t Load64(const uint8_t* p) {
    uint64_t x = 0;
    std::memcpy(&x, p, 8);
    return x;
}

// The first eight bytes at p, of which only `room` may be read; the rest count as 0.
inline uint64_t LoadUpTo8(const uint8_t* p, uint32_t room) {
    if (room >= 8) {
        return Load64(p);
    }
    uint64_t x = 0;
    for (uint32_t b = 0; b < room; ++b) {
        x |= static_cast<uint64_t>(p[b]) << (8 * b);
    }
    return x;
}

// Length of the common prefix of a and b, at most cap bytes; reads nothing past cap.
inline uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t cap) {
    uint32_t k = 0;
    while (k + 8 <= cap) {
        const uint64_t x = Load64(a + k) ^ Load64(b + k);
        if (x != 0) {
            return k + static_cast<uint32_t>(std::countr_zero(x) / 8);
        }
        k += 8;
    }
    while (k < cap && a[k] == b[k]) {
        ++k;
    }
    return k;
}

// The common prefix of a and b, which agree in their first 8 bytes, up to 18 bytes: two words
// compared, the second overlapping the first, and no loop.
inline uint32_t FullLength(const uint8_t* a, const uint8_t* b) {
    const uint64_t near = Load64(a + 8) ^ Load64(b + 8);
    const uint64_t far = Load64(a + 10) ^ Load64(b + 10);
    const uint32_t inFar =
        far == 0 ? kMaxMatch : 10 + static_cast<uint32_t>(std::countr_zero(far) / 8);
    return near == 0 ? inFar : 8 + static_cast<uint32_t>(std::countr_zero(near) / 8);
}

// The bytes of a word that hold a run of `run` (3 to 7) equal bytes and the one after it.
inline uint64_t RunKeyMask(uint32_t run) {
    return ~uint64_t{0} >> (8 * (7 - run));
}

// How many of the first `cap` bytes at p equal `value`, eight at a time.
inline uint32_t RunLength(const uint8_t* p, uint8_t value, uint32_t cap) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    uint32_t k = 0;
    while (k + 8 <= cap) {
        const uint64_t x = Load64(p + k) ^ pattern;
        if (x != 0) {
            return k + static_cast<uint32_t>(std::countr_zero(x) / 8);
        }
        k += 8;
    }
    while (k < cap && p[k] == value) {
        ++k;
    }
    return k;
}

} // namespace orvimo::lz77
