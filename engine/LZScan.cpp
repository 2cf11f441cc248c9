// The block scan over a whole ROM image. The image is cut into chunks of kProgressEvery
// words that are tested on every core; the calling thread takes the chunks' blocks in order,
// so the list grows by appending in ascending offset and the progress reports are those of
// one loop over the words.
#include "LZScan.h"

#include "LZ77.h"
#include "ParallelChunks.h"

#include <algorithm>
#include <vector>

namespace orvimo {

namespace {

constexpr uint32_t kMaxBlockSize = 8388608;
constexpr uint64_t kProgressEvery = 65536; // words between two progress reports
constexpr uint64_t kGroupWords = 16;

struct TFoundBlock {
    uint32_t Offset;
    uint32_t Size;
    uint32_t CompressedSize;
};

// Whether the header word h is a candidate: type byte 0x10 and a size field of 1 to
// 8388608, tested without a branch (a size of 0 wraps round to the largest value).
inline unsigned IsCandidate(uint32_t h) {
    return ((h & 0xFFu) == 0x10) & ((h >> 8) - 1u < kMaxBlockSize);
}

void TestWord(const TArr& rom, int64_t limit, uint64_t w, std::vector<TFoundBlock>& found) {
    const uint64_t k = w * 4;
    const uint32_t h = LoadWordLE(rom.data() + k);
    if (IsCandidate(h)) {
        const int32_t c = CheckLZStream(rom, static_cast<uint32_t>(k), limit);
        if (c > 0) {
            found.push_back({static_cast<uint32_t>(k), h >> 8, static_cast<uint32_t>(c)});
        }
    }
}

// Tests the words [begin, end) and appends their blocks in ascending offset.
void ScanWords(const TArr& rom, int64_t limit, uint64_t begin, uint64_t end,
               std::vector<TFoundBlock>& found) {
    const uint8_t* s = rom.data();
    uint64_t w = begin;
    // Most groups of words hold no candidate: one test, which the compiler makes on several
    // words at once, passes over them.
    for (; w + kGroupWords <= end; w += kGroupWords) {
        unsigned any = 0;
        for (uint64_t i = 0; i < kGroupWords; ++i) {
            any |= IsCandidate(LoadWordLE(s + 4 * (w + i)));
        }
        if (any != 0) {
            for (uint64_t i = 0; i < kGroupWords; ++i) {
                TestWord(rom, limit, w + i, found);
            }
        }
    }
    for (; w < end; ++w) {
        TestWord(rom, limit, w, found);
    }
}

} // namespace

void ScanLZBlocks(const TArr& rom, int64_t romSize, TLZList& list, const TScanProgress& progress) {
    const int64_t limit = std::clamp<int64_t>(romSize, 0, static_cast<int64_t>(rom.size()));
    // Offsets are 32-bit: a larger image is scanned up to 4 GiB.
    const uint64_t words = std::min<uint64_t>(static_cast<uint64_t>(limit) / 4, 1ull << 30);
    const size_t chunks = static_cast<size_t>((words + kProgressEvery - 1) / kProgressEvery);
    std::vector<std::vector<TFoundBlock>> found(chunks);
    RunChunksInOrder(
        chunks,
        [&](size_t c) {
            ScanWords(rom, limit, c * kProgressEvery, std::min(words, (c + 1) * kProgressEvery),
                      found[c]);
        },
        [&](size_t c) {
            for (const TFoundBlock& b : found[c]) {
                AddLZElem(list, b.Offset, b.Size, b.CompressedSize);
            }
            std::vector<TFoundBlock>().swap(found[c]);
            // The last chunk's report is the total, made below even for an empty image.
            if (progress && c + 1 < chunks) {
                progress(static_cast<uint32_t>((c + 1) * kProgressEvery));
            }
        });
    if (progress) {
        progress(static_cast<uint32_t>(words));
    }
}

} // namespace orvimo
