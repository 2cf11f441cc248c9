// The encoder's match search. For each position it finds the longest match of 3 to 18 bytes
// within the 4096 bytes back, the nearest among equals: exactly what trying every distance in
// turn finds, at a small fraction of the cost.
#pragma once

#include "LZ77CompressWords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace orvimo::lz77 {

struct TMatch {
    uint32_t Length = 0; // 0: no match, else 3 to 18
    uint32_t Distance = 0;
};

// Two hash chains: one over 8-byte prefixes, one over 3-byte prefixes. A chain holds every
// earlier position whose prefix is the current one's, so a match of 8 bytes or more lies in
// the first, and the second is walked only when the first comes up empty, and then only as far
// as a 7-byte match. Data of few colours thus never walks the long lists of positions that
// share just 3 bytes.
//
// Each position keeps, beside its link, the chain's newest position before it: that is where
// a search from it starts. So positions are linked ahead of the search in long stretches, and
// a search reads no table of heads.
//
// A prefix that is all one byte would put every position of every long run in one chain. A
// position at 3 to 7 bytes before the end of a run goes into the short chain by the run and
// the byte after it instead: the places where a match goes on past a run of that length. The
// runs themselves are indexed once each: how far a match goes into a run of equal bytes
// depends only on where that run ends and on what follows it.
//
// A source of a few dozen bytes gets no tables at all: trying every distance costs less.
class TMatchFinder {
public:
    TMatchFinder(const uint8_t* src, uint32_t length, uint32_t smallestDistance);
    // The tables point into the finder itself.
    TMatchFinder(const TMatchFinder&) = delete;
    TMatchFinder& operator=(const TMatchFinder&) = delete;

    // Positions are asked in increasing order. Defined below, in the header, and forced inline
    // with what it calls on every token: the encoder's loop asks once per token, and a call
    // costs more than most searches.
    TMatch Find(uint32_t i);

private:
    static constexpr uint32_t kLongPrefix = 8;
    static constexpr uint32_t kShortPrefix = 3; // the shortest match
    // Distances tried one by one before anything is linked: inside runs and short periods the
    // nearest full-length match is right there, and the positions it covers need no linking.
    static constexpr uint32_t kProbes = 4;
    // How far linking runs ahead of the search, so that it runs in long stretches.
    static constexpr uint32_t kAhead = 3072;

    struct TRun {
        int32_t Start; // the first position linked: earlier ones had left the window
        int32_t End;   // one past the run's last byte, however far that lies
        int32_t Prev;  // the previous run of this byte followed by the same byte, or -1
    };

    void LinkThrough(uint32_t i);
    void Link(uint32_t j, uint32_t end);
    uint32_t NewRun(uint32_t j);
    void IndexRuns(int32_t nearest);
    TMatch Search(uint32_t i, uint32_t cap, uint64_t word);
    TMatch TryEveryDistance(uint32_t i, uint32_t cap) const;
    void WalkLong(uint32_t i, uint32_t cap, uint64_t word, TMatch& best) const;
    int32_t FirstAllowed(uint32_t i) const;
    void WalkShort(int32_t first, uint32_t i, uint32_t cap, uint32_t shortest, uint32_t bound,
                   uint64_t word, TMatch& best) const;
    void PastLongRun(uint32_t i, uint32_t cap, uint32_t run, TMatch& best);
    void InRuns(uint32_t i, uint32_t run, uint32_t bound, TMatch& best);
    uint32_t TailSlot(uint8_t value, uint8_t next) const;

    const uint8_t* m_src;
    uint32_t m_length;
    uint32_t m_minDistance;
    uint32_t m_headBits;
    uint32_t m_tailBits;
    uint32_t m_ringMask;
    uint32_t m_runMask;
    uint32_t m_wide; // positions below this have all 8 bytes of the long prefix ahead
    bool m_tiny;     // so few bytes that trying every distance costs less than any table

    // The heads of both chains (only linking reads them) and of the runs by what follows them;
    // then, per position, the link of each chain. The links and the runs are rings that reuse a
    // slot only once what it held has left the window.
    std::unique_ptr<int32_t[]> m_tables;
    std::unique_ptr<TRun[]> m_runStore;
    int32_t* m_longHead = nullptr;
    int32_t* m_shortHead = nullptr;
    int32_t* m_tailHead = nullptr;
    int32_t* m_longPrev = nullptr;
    int32_t* m_shortPrev = nullptr;
    // Runs of 3 or more equal bytes, as linking finds them; a search takes them into the index
    // (the chains by what follows them, and m_latestEnd) once they lie far enough back.
    TRun* m_runs = nullptr;
    int32_t m_runCount = 0;
    int32_t m_runsIndexed = 0;
    // For each byte value and each length from 3 to 18 (or more), the end of its latest run of
    // that length; a value's row is only valid once it has had a run.
    std::array<std::array<int32_t, 19>, 256> m_latestEnd;
    std::array<uint64_t, 4> m_hasRun{};

    // A source of a few dozen bytes finds room for its tables here: no allocation for it.
    std::array<int32_t, 512> m_smallTables;
    std::array<TRun, 32> m_smallRuns;

    uint32_t m_linked = 0;  // positions below this are linked, or out of reach for good
    uint32_t m_runEnd = 0;  // end of the last run that linking found
    bool m_probing = false; // the last match was a full one close by: a run or a short period
};

[[gnu::always_inline]] inline TMatch TMatchFinder::Find(uint32_t i) {
    if (i + kShortPrefix > m_length || i < m_minDistance) {
        return {}; // too near the end, or nothing far enough back
    }
    const uint32_t cap = std::min(kMaxMatch, m_length - i);
    if (m_tiny) {
        return TryEveryDistance(i, cap);
    }
    const uint8_t* cur = m_src + i;
    const uint64_t word = LoadUpTo8(cur, cap);

    // Inside runs and short periods, the nearest distances first, as the plain search would:
    // a full-length match there is the answer outright.
    if (m_probing && cap >= 8) {
        for (uint32_t d = m_minDistance; d < m_minDistance + kProbes && d <= i; ++d) {
            if (Load64(cur - d) == word && MatchLength(cur - d + 8, cur + 8, cap - 8) == cap - 8) {
                return {cap, d};
            }
        }
    }
    LinkThrough(i);
    const TMatch best = Search(i, cap, word);
    m_probing = best.Length == cap && best.Distance < m_minDistance + kProbes;
    return best;
}

// Makes sure that position i (and so every one before it, as far back as the window reaches)
// is linked, running a little ahead.
inline void TMatchFinder::LinkThrough(uint32_t i) {
    if (i < m_linked) {
        return;
    }
    // A prefix needs 3 bytes; a position nearer the end than that can match nothing.
    const uint32_t last = m_length - (kShortPrefix - 1);
    const uint32_t from = std::max(m_linked, i > kWindow ? i - kWindow : 0u);
    const uint32_t end = std::min(i + kAhead, last);
    Link(from, end);
    m_linked = std::max(end, i + 1);
}

[[gnu::always_inline]] inline TMatch TMatchFinder::Search(uint32_t i, uint32_t cap, uint64_t word) {
    TMatch best;
    // The equal bytes that start the current position, up to cap. Once a prefix is all one
    // byte, every match of that length or more lies in an earlier run of it.
    const uint64_t steps = word ^ word >> 8; // byte k is 0 where bytes k and k + 1 agree
    const uint32_t run = (steps & kSevenBytes) != 0
                             ? std::min(static_cast<uint32_t>(std::countr_zero(steps) / 8) + 1, cap)
                             : RunLength(m_src + i, m_src[i], cap);
    const uint32_t bound = std::min(cap, kLongPrefix - 1);
    if (run >= kShortPrefix) {
        if (cap >= kLongPrefix) {
            if (run >= kLongPrefix) {
                PastLongRun(i, cap, run, best);
                return best;
            }
            WalkLong(i, cap, word, best);
            if (best.Length != 0) {
                return best;
            }
        }
        // Longer than the run: where an earlier run of this length had the same byte after it.
        if (run < bound) {
            WalkShort(FirstAllowed(i), i, cap, run + 1, bound, word, best);
            if (best.Length != 0) {
                return best;
            }
        }
        InRuns(i, run, bound, best);
        return best;
    }
    // Every match starts with the same 3 bytes, so an empty short chain settles it at once.
    const int32_t first = FirstAllowed(i);
    if (first < static_cast<int32_t>(i) - static_cast<int32_t>(kWindow)) {
        return best;
    }
    if (cap >= kLongPrefix) {
        WalkLong(i, cap, word, best);
        if (best.Length != 0) {
            return best;
        }
    }
    WalkShort(first, i, cap, kShortPrefix, bound, word, best);
    return best;
}

// The newest position of the current one's short chain that lies far enough back.
[[gnu::always_inline]] inline int32_t TMatchFinder::FirstAllowed(uint32_t i) const {
    const int32_t nearest = static_cast<int32_t>(i - m_minDistance);
    int32_t first = m_shortPrev[i & m_ringMask];
    while (first > nearest) {
        first = m_shortPrev[static_cast<uint32_t>(first) & m_ringMask];
    }
    return first;
}

// Every earlier position whose first 8 bytes are the current ones lies in the long chain,
// newest first, among some that only share its slot.
[[gnu::always_inline]] inline void TMatchFinder::WalkLong(uint32_t i, uint32_t cap, uint64_t word,
                                                          TMatch& best) const {
    const uint8_t* src = m_src;
    const uint8_t* cur = src + i;
    const int32_t* prev = m_longPrev;
    const uint32_t mask = m_ringMask;
    const int32_t oldest = static_cast<int32_t>(i) - static_cast<int32_t>(kWindow);
    const int32_t nearest = static_cast<int32_t>(i - m_minDistance);
    uint32_t length = best.Length;
    int32_t at = -1;
    for (int32_t j = prev[i & mask]; j >= oldest && length < cap;
         j = prev[static_cast<uint32_t>(j) & mask]) {
        const uint8_t* cand = src + j;
        // Only a candidate with the same 8 bytes counts; the others merely share the slot.
        if (Load64(cand) != word || j > nearest) {
            continue;
        }
        const uint32_t k = cap == kMaxMatch ? FullLength(cand, cur)
                                            : kLongPrefix + MatchLength(cand + 8, cur + 8, cap - 8);
        at = k > length ? j : at;
        length = k > length ? k : length;
    }
    if (at >= 0) {
        best = {length, i - static_cast<uint32_t>(at)};
    }
}

// The same over the short chain, from the first allowed position on, for matches of
// `shortest` to `bound` (at most 7) bytes: one word compared tells the length. The best is kept
// without branches: which candidate wins is data, not control.
[[gnu::always_inline]] inline void TMatchFinder::WalkShort(int32_t first, uint32_t i, uint32_t cap,
                                                           uint32_t shortest, uint32_t bound,
                                                           uint64_t word, TMatch& best) const {
    const uint8_t* src = m_src;
    const int32_t* prev = m_shortPrev;
    const uint32_t mask = m_ringMask;
    const int32_t oldest = static_cast<int32_t>(i) - static_cast<int32_t>(kWindow);
    // A candidate shorter than `shortest` counts as no match.
    uint32_t length = std::max(best.Length, shortest - 1);
    int32_t at = -1;
    const auto walk = [&](auto load) {
        for (int32_t j = first; j >= oldest && length < bound;
             j = prev[static_cast<uint32_t>(j) & mask]) {
            const uint64_t diff = load(src + j) ^ word;
            const uint32_t k =
                std::min(diff == 0 ? 8u : static_cast<uint32_t>(std::countr_zero(diff) / 8), bound);
            at = k > length ? j : at;
            length = k > length ? k : length;
        }
    };
    if (cap >= 8) {
        walk([](const uint8_t* p) { return Load64(p); });
    } else {
        // Bytes past cap read as 0 on both sides, so they never end a match early.
        walk([cap](const uint8_t* p) { return LoadUpTo8(p, cap); });
    }
    if (at >= 0) {
        best = {length, i - static_cast<uint32_t>(at)};
    }
}

} // namespace orvimo::lz77
