// Whole passes over a ROM image, as the pointer map and the block scan make them: its words
// read little-endian, and the work cut into chunks that run on every core while the calling
// thread takes each chunk's result in order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

namespace orvimo {

// The little-endian 32-bit word at p, on any host. One plain load on a little-endian one,
// which lets the compiler treat a run of such reads as one wide read.
inline uint32_t LoadWordLE(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::big) {
        w = (w >> 24) | (w >> 8 & 0xFF00u) | (w << 8 & 0xFF0000u) | (w << 24);
    }
    return w;
}

// Runs work(c) for every chunk c in [0, count) on up to one thread per core, and then(c) on
// the calling thread for c = 0, 1, 2, ... in turn, each once work(c) has ended (then may be
// empty). With one core, or one chunk, everything runs on the calling thread in the same
// order, work(c) then then(c). The first exception of either stops the chunks not started
// yet and is rethrown on the calling thread once no worker runs any more: nothing outlives
// the call. work must be safe to run on several chunks at once.
void RunChunksInOrder(size_t count, const std::function<void(size_t)>& work,
                      const std::function<void(size_t)>& then);

} // namespace orvimo
