// The LZ77 encoder: greedy longest match of 3 to 18 bytes within 4096 bytes back, the nearest
// distance among equal lengths. A hash chain over 3-byte prefixes, walked nearest first, finds
// exactly the match that trying every distance in turn would find, without the cost.
#include "LZ77.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace orvimo {

namespace {

constexpr uint32_t kWindow = 4096;
constexpr uint32_t kMinMatch = 3;
constexpr uint32_t kMaxMatch = 18;
constexpr uint32_t kHashBits = 16;
constexpr uint32_t kSizeLimit = 1u << 24;
// Distances tried one by one before the chain is used: runs and short periods end there
// without the cost of linking the positions they cover.
constexpr uint32_t kProbes = 4;

struct TMatch {
    uint32_t Length = 0;
    uint32_t Distance = 0;
};

// Length of the common prefix of a and b, at most cap bytes; reads nothing past cap.
uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t cap) {
    uint32_t k = 0;
    while (k + 8 <= cap) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y) {
            return k + static_cast<uint32_t>(std::countr_zero(x ^ y) / 8);
        }
        k += 8;
    }
    while (k < cap && a[k] == b[k]) {
        ++k;
    }
    return k;
}

// How many of the first `cap` bytes at p equal `value`, eight at a time.
uint32_t RunLength(const uint8_t* p, uint8_t value, uint32_t cap) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    uint32_t k = 0;
    while (k + 8 <= cap) {
        uint64_t x = 0;
        std::memcpy(&x, p + k, 8);
        if (x != pattern) {
            return k + static_cast<uint32_t>(std::countr_zero(x ^ pattern) / 8);
        }
        k += 8;
    }
    while (k < cap && p[k] == value) {
        ++k;
    }
    return k;
}

uint32_t Hash3(const uint8_t* p) {
    const uint32_t key =
        p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
    return (key * 0x9E3779B1u) >> (32 - kHashBits);
}

// Finds, for each position in turn, the longest match of 3 to 18 bytes at the smallest
// distance among equals. Every earlier position whose 3-byte prefix hashes alike is linked in
// one chain, newest first, so the walk meets the candidates in the order of their distance.
// The whole source is at hand, so a position can be linked as soon as the search has passed
// it, even when its prefix runs into the bytes being matched: matches at distance 1 and 2 are
// found like any other. Positions are linked only when the chain is needed, and then only
// those still inside the window.
class TMatchFinder {
public:
    TMatchFinder(const uint8_t* src, uint32_t length, uint32_t smallestDistance)
        : Src(src), Length(length), MinDistance(smallestDistance),
          Tables(std::make_unique<TTables>()) {
        Tables->Head.fill(-1);
        Tables->Prev.fill(-1);
    }

    TMatch Find(uint32_t i) {
        TMatch best;
        if (i + kMinMatch > Length) {
            return best; // too near the end for any match
        }
        const uint32_t maxLen = std::min(kMaxMatch, Length - i);
        const uint8_t* cur = Src + i;

        // The nearest distances first, as the plain search would: a full-length match there
        // is the answer outright.
        for (uint32_t d = MinDistance; d < MinDistance + kProbes && d <= i; ++d) {
            if (cur[-static_cast<ptrdiff_t>(d)] == cur[0] &&
                MatchLength(cur - d, cur, maxLen) == maxLen) {
                return {maxLen, d};
            }
        }

        Link(i);
        // The run of equal bytes that starts the current position, counted up to maxLen.
        uint32_t run = 1;
        while (run < maxLen && cur[run] == cur[0]) {
            ++run;
        }
        Walk(i, maxLen, run, best);
        return best;
    }

private:
    struct TTables {
        std::array<int32_t, 1u << kHashBits> Head;
        // Indexed by position modulo the window: a slot is reused only once its position
        // has left the window.
        std::array<int32_t, kWindow> Prev;
        // The run of equal bytes that each linked position lies in: its first position (or
        // one before the window) and the position after its last byte.
        std::array<int32_t, kWindow> RunStart;
        std::array<int32_t, kWindow> RunEnd;
    };

    // `run` is the length of the run of equal bytes at i, up to cap.
    void Walk(uint32_t i, uint32_t cap, uint32_t run, TMatch& best) const {
        const TTables& t = *Tables;
        const uint8_t* cur = Src + i;
        // When the current bytes start with a run that ends before the cap, a position inside
        // an earlier run of the same byte matches exactly as far as the shorter of the two
        // runs, unless its run is exactly as long; and the positions of one run are
        // consecutive entries of the chain. So each earlier run costs one step instead of one
        // per position: long stretches of blank pixels stay cheap.
        const bool runs = run >= kMinMatch && run < cap;
        int32_t j = t.Head[Hash3(cur)];
        while (j >= 0) {
            uint32_t d = i - static_cast<uint32_t>(j);
            if (d > kWindow) {
                return; // the chain only grows older from here
            }
            const uint8_t* cand = Src + j;
            const uint32_t slot = static_cast<uint32_t>(j) % kWindow;
            if (runs && d >= MinDistance && cand[0] == cur[0] &&
                t.RunEnd[slot] - j >= static_cast<int32_t>(kMinMatch)) {
                const int32_t start = t.RunStart[slot];
                const int32_t end = t.RunEnd[slot];
                // The position of this run whose rest is exactly `run` bytes, or its start
                // when the run is shorter; positions farther in match only `run` bytes.
                int32_t at = j;
                if (static_cast<uint32_t>(end - j) < run) {
                    at = std::max(start, end - static_cast<int32_t>(run));
                }
                // That place may lie beyond the window while j is inside it: then the farthest
                // place still inside matches longest.
                at = std::max(at, static_cast<int32_t>(i) - static_cast<int32_t>(kWindow));
                d = i - static_cast<uint32_t>(at);
                const uint32_t rest = static_cast<uint32_t>(end - at);
                const uint32_t k =
                    rest == run ? MatchLength(Src + at, cur, cap) : std::min(rest, run);
                if (k >= kMinMatch && k > best.Length) {
                    best = {k, d};
                    if (k == cap) {
                        return;
                    }
                }
                if (i - static_cast<uint32_t>(start) > kWindow) {
                    return;
                }
                j = t.Prev[static_cast<uint32_t>(start) % kWindow];
                continue;
            }
            j = t.Prev[slot];
            // To count, a candidate must beat the best so far, so it must agree at that byte.
            if (d < MinDistance || cand[best.Length] != cur[best.Length]) {
                continue;
            }
            const uint32_t k = MatchLength(cand, cur, cap);
            if (k >= kMinMatch && k > best.Length) {
                best = {k, d};
                if (k == cap) {
                    return;
                }
            }
        }
    }

    // Links every position from the window's start (or the last linked one) up to i.
    void Link(uint32_t i) {
        TTables& t = *Tables;
        uint32_t j = std::max(Linked, i > kWindow ? i - kWindow : 0u);
        // A prefix needs 3 bytes; a position nearer the end than that can match nothing.
        const uint32_t end = std::min(i, Length - 2);
        for (; j < end; ++j) {
            if (static_cast<int32_t>(j) >= CurRunEnd) {
                // A new run: where it ends, and where it starts as far back as can matter
                // (a start before the window is as good as any other out of reach).
                const int32_t floor = static_cast<int32_t>(j) - static_cast<int32_t>(kWindow) - 1;
                int32_t from = static_cast<int32_t>(j);
                while (from > 0 && from > floor && Src[from - 1] == Src[j]) {
                    --from;
                }
                // The end is the true end: every later position of the run shares it, and a
                // search may meet any of them. Each run is measured once, so this stays linear.
                const uint32_t to = j + 1 + RunLength(Src + j + 1, Src[j], Length - j - 1);
                CurRunStart = from;
                CurRunEnd = static_cast<int32_t>(to);
            }
            const uint32_t slot = j % kWindow;
            t.RunStart[slot] = CurRunStart;
            t.RunEnd[slot] = CurRunEnd;
            const uint32_t h = Hash3(Src + j);
            t.Prev[slot] = t.Head[h];
            t.Head[h] = static_cast<int32_t>(j);
        }
        Linked = std::max(Linked, end);
    }

    const uint8_t* Src;
    uint32_t Length;
    uint32_t MinDistance;
    uint32_t Linked = 0;
    int32_t CurRunStart = 0;
    int32_t CurRunEnd = 0;
    std::unique_ptr<TTables> Tables;
};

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

    TMatchFinder finder(src.data(), length, static_cast<uint32_t>(m) + 1);
    uint32_t i = 1;
    while (i < length) {
        if (bitsUsed == 8) {
            flagAt = at;
            o[at++] = 0x00;
            bitsUsed = 0;
        }
        const TMatch match = finder.Find(i);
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
