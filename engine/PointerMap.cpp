// The pointer map, built over the words of the ROM in chunks on every core.
#include "PointerMap.h"

#include "ParallelChunks.h"

#include <algorithm>
#include <atomic>

namespace orvimo {

namespace {

constexpr size_t kChunkWords = 65536;
constexpr size_t kGroupWords = 16;

// Whether word w points into the first `limit` bytes (a whole number of words). Both tests
// are made without a branch: pointers are rare, and in packed data about one word in four is
// a multiple of 4, which a branch on that alone would guess wrong again and again.
inline bool Points(uint32_t w, uint32_t ptReference, uint32_t limit) {
    return ((w & 3u) == 0) & (w + ptReference < limit);
}

void MarkWords(const uint8_t* s, size_t begin, size_t end, uint32_t ptReference, uint32_t limit,
               uint8_t* map) {
    auto mark = [&](size_t j) {
        const uint32_t w = LoadWordLE(s + 4 * j);
        if (Points(w, ptReference, limit)) {
            // Two chunks may mark the same entry; both store the same 1.
            std::atomic_ref<uint8_t>(map[(w + ptReference) / 4])
                .store(1, std::memory_order_relaxed);
        }
    };
    size_t j = begin;
    // Most groups of words hold no pointer: one test, which the compiler makes on several
    // words at once, passes over them.
    for (; j + kGroupWords <= end; j += kGroupWords) {
        unsigned any = 0;
        for (size_t i = 0; i < kGroupWords; ++i) {
            any |= Points(LoadWordLE(s + 4 * (j + i)), ptReference, limit);
        }
        if (any != 0) {
            for (size_t i = 0; i < kGroupWords; ++i) {
                mark(j + i);
            }
        }
    }
    for (; j < end; ++j) {
        mark(j);
    }
}

} // namespace

std::vector<uint8_t> BuildPointerMap(const TArr& rom, uint32_t romSize, uint32_t ptReference) {
    const size_t bytes = std::min<size_t>(romSize, rom.size());
    const size_t words = bytes / 4;
    std::vector<uint8_t> map(words, 0);
    // t div 4 < words is t < 4 * words, which is at most romSize and so fits 32 bits.
    const auto limit = static_cast<uint32_t>(4 * words);
    const uint8_t* s = rom.data();
    uint8_t* out = map.data();
    RunChunksInOrder((words + kChunkWords - 1) / kChunkWords,
                     [&](size_t c) {
                         MarkWords(s, c * kChunkWords, std::min(words, (c + 1) * kChunkWords),
                                   ptReference, limit, out);
                     },
                     nullptr);
    return map;
}

} // namespace orvimo
