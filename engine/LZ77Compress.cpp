// The LZ77 encoder: greedy longest match of 3 to 18 bytes within 4096 bytes back, the nearest
// distance among equal lengths, written token by token.
#include "LZ77.h"
#include "LZ77CompressFinder.h"

#include <algorithm>

namespace orvimo {

namespace {

constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kSizeLimit = 1u << 24;

} // namespace

int32_t CompressLZ(const TArr& src, TArr& dst, uint32_t length, uint8_t m) {
    // The size field holds 24 bits, and an empty source has no first byte to start with.
    if (length == 0 || length >= kSizeLimit || length > src.size()) {
        return 0;
    }
    // Written in place, reusing the destination's room, unless it is the source itself.
    TArr scratch;
    TArr& out = &dst == &src ? scratch : dst;
    // Room for the longest stream there can be: every byte a literal, a flag byte per eight.
    out.resize(4 + size_t(length) + (size_t(length) + 7) / 8);
    uint8_t* o = out.data();
    o[0] = 0x10;
    o[1] = static_cast<uint8_t>(length);
    o[2] = static_cast<uint8_t>(length >> 8);
    o[3] = static_cast<uint8_t>(length >> 16);
    o[4] = 0x00;
    o[5] = src[0]; // the first byte is always a literal
    size_t at = 6;
    size_t flagAt = 4;
    unsigned bitsUsed = 1;

    if (length <= kMinMatch) {
        // No match fits after the first byte: the rest are literals too.
        std::copy(src.begin() + 1, src.begin() + length, o + at);
        out.resize(at + length - 1);
        if (&out == &scratch) {
            dst = std::move(scratch);
        }
        return static_cast<int32_t>(dst.size());
    }
    lz77::TMatchFinder finder(src.data(), length, static_cast<uint32_t>(m) + 1);
    uint32_t i = 1;
    while (i < length) {
        if (bitsUsed == 8) {
            flagAt = at;
            o[at++] = 0x00;
            bitsUsed = 0;
        }
        const lz77::TMatch match = finder.Find(i);
        if (match.Length == 0) {
            o[at++] = src[i];
            ++i;
        } else {
            const uint32_t dist = match.Distance - 1;
            o[at++] = static_cast<uint8_t>((match.Length - kMinMatch) << 4 | dist >> 8);
            o[at++] = static_cast<uint8_t>(dist & 0xFF);
            o[flagAt] = static_cast<uint8_t>(o[flagAt] | 0x80u >> bitsUsed);
            i += match.Length;
        }
        ++bitsUsed;
    }
    out.resize(at);
    if (&out == &scratch) {
        dst = std::move(scratch);
    }
    return static_cast<int32_t>(dst.size());
}

} // namespace orvimo
