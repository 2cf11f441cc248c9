#include "PointerMap.h"

#include <algorithm>

namespace orvimo {

std::vector<uint8_t> BuildPointerMap(const TArr& rom, uint32_t romSize, uint32_t ptReference) {
    const size_t bytes = std::min<size_t>(romSize, rom.size());
    const size_t words = bytes / 4;
    std::vector<uint8_t> map(words, 0);
    const uint8_t* s = rom.data();
    for (size_t j = 0; j < words; ++j) {
        const uint32_t w = s[4 * j] | uint32_t(s[4 * j + 1]) << 8 | uint32_t(s[4 * j + 2]) << 16 |
                           uint32_t(s[4 * j + 3]) << 24;
        if ((w & 3u) != 0) {
            continue;
        }
        const uint32_t t = w + ptReference;
        if (t / 4 < words) {
            map[t / 4] = 1;
        }
    }
    return map;
}

} // namespace orvimo
