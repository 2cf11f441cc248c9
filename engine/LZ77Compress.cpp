// The LZ77 encoder: greedy longest match of 3 to 18 bytes within 4096 bytes back, the nearest
// distance among equal lengths. Hash chains over 3-byte prefixes, walked nearest first, find
// exactly the match that trying every distance in turn would find, without the cost.
#include "LZ77.h"

#include <algorithm>
#include <array>
#include <memory>

namespace orvimo {

namespace {

constexpr uint32_t kWindow = 4096;
constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kMaxMatch = 18;
constexpr uint32_t kHashBits = 16;
constexpr uint32_t kSizeLimit = 1u << 24;

struct TMatch {
    uint32_t Length = 0;
    uint32_t Distance = 0;
};

// Every earlier position whose 3-byte prefix hashes alike, newest first. The whole source is
// at hand, so a position is linked as soon as the search has passed it, even when its prefix
// runs into the bytes being matched: matches at distance 1 and 2 are found like any other.
class TMatchFinder {
public:
    TMatchFinder(const uint8_t* src, uint32_t length, uint32_t smallestDistance)
        : Src(src), Length(length), MinDistance(smallestDistance),
          Head(std::make_unique<std::array<int32_t, 1u << kHashBits>>()) {
        Head->fill(-1);
        Prev.fill(-1);
    }

    TMatch Find(uint32_t i) {
        // A prefix needs 3 bytes; a position nearer the end than that can match nothing.
        const uint32_t linkEnd = Length >= 2 ? std::min(i, Length - 2) : 0;
        for (; Linked < linkEnd; ++Linked) {
            const uint32_t h = Hash(Linked);
            Prev[Linked % kWindow] = (*Head)[h];
            (*Head)[h] = static_cast<int32_t>(Linked);
        }
        TMatch best;
        if (i + kMinMatch > Length) {
            return best;
        }
        const uint32_t maxLen = std::min(kMaxMatch, Length - i);
        const uint8_t* cur = Src + i;
        for (int32_t j = (*Head)[Hash(i)]; j >= 0; j = Prev[static_cast<uint32_t>(j) % kWindow]) {
            const uint32_t d = i - static_cast<uint32_t>(j);
            if (d > kWindow) {
                break; // the chain only grows older from here
            }
            const uint8_t* cand = Src + j;
            // Only a match longer than the best so far counts, so it must agree at that byte.
            if (d < MinDistance || cand[best.Length] != cur[best.Length]) {
                continue;
            }
            uint32_t k = 0;
            while (k < maxLen && cand[k] == cur[k]) {
                ++k;
            }
            if (k >= kMinMatch && k > best.Length) {
                best = {k, d};
                if (k == maxLen) {
                    break;
                }
            }
        }
        return best;
    }

private:
    uint32_t Hash(uint32_t at) const {
        const uint32_t key = Src[at] | static_cast<uint32_t>(Src[at + 1]) << 8 |
                             static_cast<uint32_t>(Src[at + 2]) << 16;
        return (key * 0x9E3779B1u) >> (32 - kHashBits);
    }

    const uint8_t* Src;
    uint32_t Length;
    uint32_t MinDistance;
    uint32_t Linked = 0;
    std::unique_ptr<std::array<int32_t, 1u << kHashBits>> Head;
    // Indexed by position modulo the window: a slot is reused only once its position has
    // left the window.
    std::array<int32_t, kWindow> Prev;
};

} // namespace

int32_t CompressLZ(const TArr& src, TArr& dst, uint32_t length, uint8_t m) {
    // The size field holds 24 bits, and an empty source has no first byte to start with.
    if (length == 0 || length >= kSizeLimit || length > src.size()) {
        return 0;
    }
    TArr out;
    out.reserve(4 + length + length / 8 + 1);
    out.push_back(0x10);
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(length >> 16));
    out.push_back(0x00);
    out.push_back(src[0]); // the first byte is always a literal
    size_t flagAt = 4;
    unsigned bitsUsed = 1;

    TMatchFinder finder(src.data(), length, static_cast<uint32_t>(m) + 1);
    uint32_t i = 1;
    while (i < length) {
        if (bitsUsed == 8) {
            flagAt = out.size();
            out.push_back(0x00);
            bitsUsed = 0;
        }
        const TMatch match = finder.Find(i);
        if (match.Length == 0) {
            out.push_back(src[i]);
            ++i;
        } else {
            const uint32_t dist = match.Distance - 1;
            out.push_back(static_cast<uint8_t>((match.Length - kMinMatch) << 4 | dist >> 8));
            out.push_back(static_cast<uint8_t>(dist & 0xFF));
            out[flagAt] = static_cast<uint8_t>(out[flagAt] | 0x80u >> bitsUsed);
            i += match.Length;
        }
        ++bitsUsed;
    }
    dst = std::move(out);
    return static_cast<int32_t>(dst.size());
}

} // namespace orvimo
