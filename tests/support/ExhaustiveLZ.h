// The LZ77 encoder written the slow, obvious way: for each position every distance of the
// window is tried in turn. It is the reference that the fast encoder is checked against and
// measured beside; it refuses nothing, so callers pass 1 <= length <= src.size().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvimo::reference {

inline std::vector<uint8_t> ExhaustiveCompressLZ(const std::vector<uint8_t>& src, uint32_t length,
                                                 uint8_t m) {
    std::vector<uint8_t> out = {0x10,
                                static_cast<uint8_t>(length),
                                static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16),
                                0x00,
                                src[0]};
    std::size_t flagAt = 4;
    unsigned bitsUsed = 1;
    uint32_t i = 1;
    while (i < length) {
        if (bitsUsed == 8) {
            flagAt = out.size();
            out.push_back(0x00);
            bitsUsed = 0;
        }
        uint32_t bestLen = 0;
        uint32_t bestDist = 0;
        for (uint32_t d = m + 1u; d <= 4096 && d <= i && bestLen < 18 && i + bestLen < length;
             ++d) {
            uint32_t k = 0;
            while (k < 18 && i + k < length && src[i + k] == src[i + k - d]) {
                ++k;
            }
            if (k >= 3 && k > bestLen) {
                bestLen = k;
                bestDist = d;
            }
        }
        if (bestLen == 0) {
            out.push_back(src[i]);
            ++i;
        } else {
            out.push_back(static_cast<uint8_t>((bestLen - 3) << 4 | (bestDist - 1) >> 8));
            out.push_back(static_cast<uint8_t>((bestDist - 1) & 0xFF));
            out[flagAt] = static_cast<uint8_t>(out[flagAt] | 0x80u >> bitsUsed);
            i += bestLen;
        }
        ++bitsUsed;
    }
    return out;
}

} // namespace orvimo::reference
