// The encoder's match search: two prefix chains and an index of runs.
#include "LZ77CompressFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvimo::lz77 {

namespace {

// Up to this many bytes, every distance is tried in turn.
constexpr uint32_t kTiny = 32;
// The links of a window and of what lies linked ahead of it.
constexpr uint32_t kRing = 2 * kWindow;
// More runs of 3 bytes or more than this never reach into one window and what lies ahead.
constexpr uint32_t kMaxRuns = 4096;
// A head that no window ever reaches back to; every byte alike, so a table is set with memset.
constexpr uint8_t kNowhereByte = 0xC0;
constexpr int32_t kNowhere = static_cast<int32_t>(0xC0C0C0C0u);
constexpr uint64_t kSlotFactor = 0x9E3779B97F4A7C15ull; // spreads keys over the slots

} // namespace

TMatchFinder::TMatchFinder(const uint8_t* src, uint32_t length, uint32_t smallestDistance)
    : m_src(src), m_length(length), m_minDistance(smallestDistance), m_tiny(length <= kTiny) {
    if (m_tiny) {
        return;
    }
    // Small sources get small tables: setting them up must not cost more than the search. A
    // longer one gets eight slots per position of a window: every key that shares a slot with
    // another costs the walks a step, and the search where a chain is empty.
    const uint32_t reach = std::bit_ceil(std::min(length, kWindow));
    const uint32_t slots = length > kWindow ? 8 * kWindow : std::max(2 * reach, 64u);
    m_headBits = static_cast<uint32_t>(std::countr_zero(slots));
    const uint32_t heads = 1u << m_headBits;
    // Runs are fewer than positions: their table by what follows them can be smaller.
    m_tailBits = std::max(6u, m_headBits - 3);
    const uint32_t ring = std::bit_ceil(std::min(length, kRing));
    m_ringMask = ring - 1;
    m_wide = length >= kLongPrefix ? length - (kLongPrefix - 1) : 0;
    m_runMask = std::bit_ceil(std::min(length / kShortPrefix + 2, kMaxRuns)) - 1;

    const size_t allHeads = 2 * size_t{heads} + (size_t{1} << m_tailBits);
    const size_t tables = allHeads + 2 * size_t{ring};
    if (tables <= m_smallTables.size()) {
        m_longHead = m_smallTables.data();
    } else {
        m_tables = std::make_unique_for_overwrite<int32_t[]>(tables);
        m_longHead = m_tables.get();
    }
    m_shortHead = m_longHead + heads;
    m_tailHead = m_shortHead + heads;
    m_longPrev = m_longHead + allHeads;
    m_shortPrev = m_longPrev + ring;
    // Links and runs are always written before they are read; only the heads start empty.
    std::memset(m_longHead, kNowhereByte, allHeads * sizeof(int32_t));
    if (m_runMask < m_smallRuns.size()) {
        m_runs = m_smallRuns.data();
    } else {
        m_runStore = std::make_unique_for_overwrite<TRun[]>(m_runMask + 1);
        m_runs = m_runStore.get();
    }
}

uint32_t TMatchFinder::TailSlot(uint8_t value, uint8_t next) const {
    const uint64_t key = static_cast<uint64_t>(value) << 8 | next;
    return static_cast<uint32_t>((key * kSlotFactor) >> (64 - m_tailBits));
}

// A run of three or more equal bytes starts at j (or the window reaches no further back):
// noted for the index, and its end returned.
uint32_t TMatchFinder::NewRun(uint32_t j) {
    // The true end, however far beyond j: a match measures the run from wherever it starts.
    const uint32_t end = j + 3 + RunLength(m_src + j + 3, m_src[j], m_length - j - 3);
    m_runs[static_cast<uint32_t>(m_runCount++) & m_runMask] = {static_cast<int32_t>(j),
                                                               static_cast<int32_t>(end), -1};
    return end;
}

// Links the positions from j up to `end`, each noting where its chains stood before it. A
// position goes into the long chain unless its first 8 bytes are all one; into the short chain
// by its first 3 bytes, or, when those are a run of 3 to 7 bytes, by the run and the byte after
// it: the places where a match goes past a run of that length.
void TMatchFinder::Link(uint32_t j, uint32_t end) {
    // Kept in locals: the stores into the tables could otherwise alias the members.
    const uint8_t* src = m_src;
    const uint32_t mask = m_ringMask;
    const uint32_t shift = 64 - m_headBits;
    int32_t* longHead = m_longHead;
    int32_t* shortHead = m_shortHead;
    int32_t* longPrev = m_longPrev;
    int32_t* shortPrev = m_shortPrev;
    const auto slot = [shift](uint64_t key) {
        return static_cast<uint32_t>((key * kSlotFactor) >> shift);
    };
    uint32_t runEnd = m_runEnd;
    const uint32_t wide = std::min(end, m_wide);
    while (j < wide) {
        const uint64_t word = Load64(src + j);
        const uint64_t steps = word ^ word >> 8; // byte k is 0 where bytes k and k + 1 agree
        uint64_t shortKey = word & kShortMask;
        if ((steps & 0xFFFF) == 0) {
            if (j >= runEnd) {
                runEnd = NewRun(j);
            }
            if ((steps & kSevenBytes) == 0) {
                // In neither chain, nor is any position up to 8 bytes before the run's end.
                j = std::min(std::max(j + 1, runEnd - (kLongPrefix - 1)), end);
                continue;
            }
            shortKey = word & RunKeyMask(runEnd - j);
        }
        const uint32_t l = slot(word);
        const uint32_t s = slot(shortKey);
        const uint32_t at = j & mask;
        longPrev[at] = longHead[l];
        longHead[l] = static_cast<int32_t>(j);
        shortPrev[at] = shortHead[s];
        shortHead[s] = static_cast<int32_t>(j);
        ++j;
    }
    // The last few positions: only the short prefix fits.
    for (; j < end; ++j) {
        const uint64_t word = LoadUpTo8(src + j, m_length - j);
        uint64_t shortKey = word & kShortMask;
        if (((word ^ word >> 8) & 0xFFFF) == 0) {
            if (j >= runEnd) {
                runEnd = NewRun(j);
            }
            if (runEnd == m_length) {
                continue; // nothing follows the run, so no match continues past it
            }
            shortKey = word & RunKeyMask(runEnd - j);
        }
        const uint32_t s = slot(shortKey);
        shortPrev[j & mask] = shortHead[s];
        shortHead[s] = static_cast<int32_t>(j);
    }
    m_runEnd = runEnd;
}

// Takes into the index of runs every run found so far that starts at `nearest` or before.
void TMatchFinder::IndexRuns(int32_t nearest) {
    // Runs whose slot has been reused had left the window long before.
    m_runsIndexed = std::max(m_runsIndexed, m_runCount - static_cast<int32_t>(m_runMask) - 1);
    for (; m_runsIndexed < m_runCount; ++m_runsIndexed) {
        TRun& run = m_runs[static_cast<uint32_t>(m_runsIndexed) & m_runMask];
        if (run.Start > nearest) {
            return;
        }
        const uint8_t value = m_src[run.Start];
        std::array<int32_t, kMaxMatch + 1>& latest = m_latestEnd[value];
        uint64_t& has = m_hasRun[value / 64];
        if ((has >> (value % 64) & 1u) == 0) {
            has |= uint64_t{1} << (value % 64);
            latest.fill(kNowhere);
        }
        const auto length = static_cast<uint32_t>(run.End - run.Start);
        latest[std::min(length, kMaxMatch)] = run.End;
        // The short chain knows where matches go past runs of up to 7 bytes; and nothing
        // follows a run at the very end.
        if (length >= kLongPrefix && static_cast<uint32_t>(run.End) < m_length) {
            const uint32_t slot = TailSlot(value, m_src[run.End]);
            run.Prev = m_tailHead[slot];
            m_tailHead[slot] = m_runsIndexed;
        }
    }
}

// The current bytes start with a run of `run` bytes, 8 or more (counted up to cap). A match
// longer than the run starts `run` bytes before the end of an earlier run at least as long, and
// goes on as far as the bytes after the two runs agree.
void TMatchFinder::PastLongRun(uint32_t i, uint32_t cap, uint32_t run, TMatch& best) {
    const uint8_t* cur = m_src + i;
    const uint8_t value = cur[0];
    const int32_t ii = static_cast<int32_t>(i);
    const int32_t oldest = ii - static_cast<int32_t>(kWindow);
    const int32_t nearest = ii - static_cast<int32_t>(m_minDistance);
    const int32_t r = static_cast<int32_t>(run);
    IndexRuns(nearest);
    if (run < cap) {
        const uint8_t next = cur[run];
        const int32_t kept = static_cast<int32_t>(m_runMask) + 1;
        for (int32_t seq = m_tailHead[TailSlot(value, next)];
             seq >= 0 && m_runCount - seq <= kept;) {
            const TRun& at = m_runs[static_cast<uint32_t>(seq) & m_runMask];
            const int32_t j = at.End - r;
            if (j < oldest) {
                break; // runs only end earlier from here on
            }
            seq = at.Prev;
            if (j < at.Start || j > nearest || m_src[at.End - 1] != value ||
                m_src[at.End] != next) {
                continue; // too short, too near, or only sharing the slot
            }
            const uint32_t k =
                run + 1 + MatchLength(m_src + at.End + 1, cur + run + 1, cap - run - 1);
            if (k > best.Length) {
                best = {k, static_cast<uint32_t>(ii - j)};
                if (k == cap) {
                    return;
                }
            }
        }
        if (best.Length != 0) {
            return;
        }
    }
    InRuns(i, run, cap, best);
}

// The current bytes start with a run of `run` bytes, and no match goes past it. A position with
// r bytes of an earlier run of that byte ahead of it matches r of them, or `run` when r is
// longer: so the answer is the longest r up to `run` (and `bound`) that some place in the window
// has, at the nearest such place, which lies in the latest run that long.
void TMatchFinder::InRuns(uint32_t i, uint32_t run, uint32_t bound, TMatch& best) {
    const uint8_t value = m_src[i];
    const int32_t ii = static_cast<int32_t>(i);
    const int32_t oldest = ii - static_cast<int32_t>(kWindow);
    const int32_t nearest = ii - static_cast<int32_t>(m_minDistance);
    // The run the current position lies in, when it reaches back to the nearest distance
    // allowed, gives all `run` bytes there: nothing nearer exists.
    if (run <= bound && RunLength(m_src + nearest, value, m_minDistance) == m_minDistance) {
        best = {run, m_minDistance};
        return;
    }
    IndexRuns(nearest);
    if ((m_hasRun[value / 64] >> (value % 64) & 1u) == 0) {
        return;
    }
    // Ends only grow, so the latest run of at least t bytes is the one with the greatest end
    // among the lengths from t up.
    const std::array<int32_t, kMaxMatch + 1>& latest = m_latestEnd[value];
    const uint32_t top = std::min(run, bound);
    int32_t end = kNowhere;
    for (uint32_t t = kMaxMatch; t > top; --t) {
        end = std::max(end, latest[t]);
    }
    for (uint32_t t = top; t >= kShortPrefix; --t) {
        end = std::max(end, latest[t]);
        const int32_t j = end - static_cast<int32_t>(t);
        if (j >= oldest) {
            best = {t, static_cast<uint32_t>(ii - std::min(j, nearest))};
            return;
        }
    }
}

// The plain search: the longest match at the nearest distance among equals.
TMatch TMatchFinder::TryEveryDistance(uint32_t i, uint32_t cap) const {
    const uint8_t* cur = m_src + i;
    TMatch best;
    for (uint32_t d = m_minDistance; d <= i && best.Length < cap; ++d) {
        uint32_t k = 0;
        while (k < cap && cur[k] == cur[static_cast<ptrdiff_t>(k) - static_cast<ptrdiff_t>(d)]) {
            ++k;
        }
        if (k >= kShortPrefix && k > best.Length) {
            best = {k, d};
        }
    }
    return best;
}

} // namespace orvimo::lz77
