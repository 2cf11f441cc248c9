// The block scan over a whole ROM image.
#include "LZScan.h"

#include "LZ77.h"

#include <algorithm>

namespace orvimo {

namespace {

constexpr uint32_t kMaxBlockSize = 8388608;
constexpr uint32_t kProgressEvery = 65536; // words between two progress reports

} // namespace

void ScanLZBlocks(const TArr& rom, int64_t romSize, TLZList& list, const TScanProgress& progress) {
    const int64_t limit = std::clamp<int64_t>(romSize, 0, static_cast<int64_t>(rom.size()));
    // Offsets are 32-bit: a larger image is scanned up to 4 GiB.
    const uint64_t words = std::min<uint64_t>(static_cast<uint64_t>(limit) / 4, 1ull << 30);
    const uint8_t* s = rom.data();
    for (uint64_t w = 0; w < words; ++w) {
        const uint64_t k = w * 4;
        if (s[k] == 0x10) {
            const uint32_t size = s[k + 1] | static_cast<uint32_t>(s[k + 2]) << 8 |
                                  static_cast<uint32_t>(s[k + 3]) << 16;
            if (size >= 1 && size <= kMaxBlockSize) {
                const int32_t c = CheckLZStream(rom, static_cast<uint32_t>(k), limit);
                if (c > 0) {
                    AddLZElem(list, static_cast<uint32_t>(k), size, static_cast<uint32_t>(c));
                }
            }
        }
        if (progress && (w + 1) % kProgressEvery == 0 && w + 1 != words) {
            progress(static_cast<uint32_t>(w + 1));
        }
    }
    if (progress) {
        progress(static_cast<uint32_t>(words));
    }
}

} // namespace orvimo
