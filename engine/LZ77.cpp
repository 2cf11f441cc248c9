// The LZ77 decoder and the stream test. Both walk the same token grammar; the test only
// measures, the decoder writes. Neither ever reads outside the byte array it is given.
#include "LZ77.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvimo {

namespace {

// Where the tokens of a group lie, for each flag byte: the number of references, and where
// each reference begins, counted from the group's first token (a mask of 0 for the slots past
// the last reference, whose place 0 is then read for nothing).
struct TGroupShape {
    uint8_t Refs = 0;
    std::array<uint8_t, 8> At{};
    std::array<uint8_t, 8> Mask{};
};

constexpr std::array<TGroupShape, 256> MakeGroupShapes() {
    std::array<TGroupShape, 256> shapes{};
    for (unsigned flags = 0; flags < 256; ++flags) {
        TGroupShape& g = shapes[flags];
        unsigned at = 0;
        for (int bit = 7; bit >= 0; --bit) {
            if ((flags >> bit) & 1u) {
                g.At[g.Refs] = static_cast<uint8_t>(at);
                g.Mask[g.Refs] = 0x0F;
                ++g.Refs;
            }
            at += 1 + ((flags >> bit) & 1u);
        }
    }
    return shapes;
}

constexpr std::array<TGroupShape, 256> kGroupShapes = MakeGroupShapes();

// In a group the last token begins at most 14 bytes past the first (seven references before
// it), and a reference there must have its copy length of up to 18 before the end of the ROM;
// a group makes at most 8 x 18 bytes; and no distance is above 4096.
constexpr int64_t kGroupReach = 14 + 18;
constexpr uint32_t kGroupOutput = 8 * 18;
constexpr uint32_t kMaxDistance = 4096;

// Bytes of the header that lie outside the source count as 0.
uint32_t HeaderSize(const TArr& src, uint64_t offset) {
    uint32_t size = 0;
    for (uint64_t b = 0; b < 3; ++b) {
        const uint64_t at = offset + 1 + b;
        if (at < src.size()) {
            size |= static_cast<uint32_t>(src[at]) << (8 * b);
        }
    }
    return size;
}

// The stream ended (or gave out) with `produced` bytes written: the rest of the output is 0,
// including whatever a word-wide copy wrote ahead.
int32_t GaveOut(TArr& dst, uint32_t produced, uint64_t consumed) {
    std::fill(dst.begin() + produced, dst.end(), uint8_t{0});
    return static_cast<int32_t>(consumed);
}

} // namespace

int32_t DecompressLZ(const TArr& src, TArr& dst, uint32_t offset) {
    const uint64_t srcSize = src.size();
    const uint64_t off = offset;
    const uint32_t size = HeaderSize(src, off);
    // Whatever a damaged stream cannot produce is 0.
    dst.assign(size, 0);
    if (off >= srcSize) {
        return 0;
    }
    if (off + 4 > srcSize) {
        return static_cast<int32_t>(srcSize - off);
    }

    const uint8_t* s = src.data();
    uint8_t* out = dst.data();
    uint64_t p = off + 4;
    uint32_t produced = 0;
    while (produced < size && p < srcSize) {
        const unsigned flags = s[p++];
        if (flags == 0 && p + 8 <= srcSize && produced + 8 <= size) {
            std::memcpy(out + produced, s + p, 8); // eight literals
            p += 8;
            produced += 8;
            continue;
        }
        for (int bit = 7; bit >= 0 && produced < size; --bit) {
            if ((flags & (1u << bit)) == 0) {
                if (p >= srcSize) {
                    return GaveOut(dst, produced, p - off);
                }
                out[produced++] = s[p++];
                continue;
            }
            if (p + 2 > srcSize) {
                return GaveOut(dst, produced, p - off);
            }
            const uint32_t n = std::min<uint32_t>((s[p] >> 4) + 3, size - produced);
            const uint32_t d = ((s[p] & 0x0Fu) << 8 | s[p + 1]) + 1;
            p += 2;
            if (d >= 8 && d <= produced && produced + 24 <= size) {
                // Whole words at a time: with a distance of 8 or more each word's source is
                // already written. The last word may run past n, inside the output; what it
                // wrote there is overwritten by what follows, or cleared if the stream ends.
                for (uint32_t done = 0; done < n; done += 8) {
                    std::memcpy(out + produced + done, out + produced + done - d, 8);
                }
                produced += n;
                continue;
            }
            uint32_t done = 0;
            if (d > produced) {
                // A reference before the first output byte: the missing bytes read as 0.
                done = std::min(n, d - produced);
                std::fill(out + produced, out + produced + done, uint8_t{0});
            }
            // Byte by byte on purpose: a distance below the length repeats what it produces.
            for (; done < n; ++done) {
                out[produced + done] = out[produced + done - d];
            }
            produced += n;
        }
    }
    return GaveOut(dst, produced, p - off);
}

int32_t CheckLZStream(const TArr& rom, uint32_t offset, int64_t romSize) {
    // Never trust a ROM size beyond the bytes that are really there.
    const int64_t limit = std::min<int64_t>(romSize, static_cast<int64_t>(rom.size()));
    const int64_t off = offset;
    if (off + 4 > limit) {
        return 0;
    }
    const uint8_t* s = rom.data();
    const uint32_t size = s[off + 1] | static_cast<uint32_t>(s[off + 2]) << 8 |
                          static_cast<uint32_t>(s[off + 3]) << 16;
    if (size == 0) {
        return 0; // no block is empty: a first token would already "finish" it
    }
    int64_t p = off + 4;
    uint32_t produced = 0;
    for (;;) {
        if (p >= limit) {
            return 0;
        }
        const unsigned flags = s[p++];
        if (flags == 0 && p + 8 <= limit && produced + 8 < size) {
            // Eight literals that neither leave the ROM nor finish the block.
            p += 8;
            produced += 8;
            continue;
        }
        if (produced >= kMaxDistance && produced + kGroupOutput < size && p + kGroupReach < limit) {
            // No token of this group can refer before the block, leave the ROM or finish the
            // block: the group only moves on, by its references' lengths, which are summed
            // without a branch on the flag bits (packed data makes them unpredictable).
            const TGroupShape& g = kGroupShapes[flags];
            uint32_t lengths = 0;
            for (size_t i = 0; i < 8; ++i) {
                lengths += static_cast<uint32_t>(s[p + g.At[i]] >> 4) & g.Mask[i];
            }
            produced += 8u + 2u * g.Refs + lengths; // a literal makes 1, a reference 3 + length
            p += 8 + g.Refs;
            continue;
        }
        for (int bit = 7; bit >= 0; --bit) {
            if ((flags & (1u << bit)) == 0) {
                if (p >= limit) {
                    return 0;
                }
                ++p;
                ++produced;
            } else {
                if (p + 2 > limit) {
                    return 0;
                }
                const uint32_t n = (s[p] >> 4) + 3u;
                const uint32_t d = ((s[p] & 0x0Fu) << 8 | s[p + 1]) + 1;
                if (d > produced) {
                    return 0;
                }
                // Stricter than keeping the token's two bytes inside: the copy length must
                // also fit before the end of the ROM.
                if (p + n >= limit) {
                    return 0;
                }
                produced += n;
                p += 2;
            }
            if (produced >= size) {
                return static_cast<int32_t>(p - off);
            }
        }
    }
}

} // namespace orvimo
