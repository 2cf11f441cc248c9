// The LZ77 routines on arbitrary bytes. The first two bytes choose the offset and how the
// ROM size passed to the stream test relates to the array; the rest is the ROM image.
// Every stream the test accepts must decode to exactly its size and consume exactly the
// length the test measured; decoding anything must stay inside its arrays; and packing must
// give the exhaustive search's stream, which decodes back: the image itself when it is small,
// and now and then a longer source grown from it, reaching past the 4096-byte window.
#include "../tests/support/ExhaustiveLZ.h"
#include "LZ77.h"

#include <cstdint>
#include <cstdlib>

using namespace orvimo;

namespace {

void ExpectThePlainSearchsStream(const TArr& src, uint8_t m) {
    const auto length = static_cast<uint32_t>(src.size());
    TArr packed;
    const int32_t written = CompressLZ(src, packed, length, m);
    if (written <= 0 || packed != reference::ExhaustiveCompressLZ(src, length, m)) {
        std::abort();
    }
    TArr back;
    if (DecompressLZ(packed, back, 0) != written || back != src) {
        std::abort();
    }
    packed.resize(packed.size() + 18);
    if (CheckLZStream(packed, 0, static_cast<int64_t>(packed.size())) != written) {
        std::abort();
    }
}

// Copies of the image end to end, each a little shorter or changed in a few places, to between
// 4097 and 6144 bytes: long matches at the image's period and its multiples, some of them
// across the window's far edge.
TArr Grown(const TArr& image, uint32_t choice) {
    const size_t length = 4097 + choice % 2048;
    TArr out;
    out.reserve(length + image.size());
    for (uint32_t copy = 0; out.size() < length; ++copy) {
        const size_t part = image.size() - copy % (image.size() / 2);
        for (size_t k = 0; k < part; ++k) {
            const bool changed = (k + copy) % (7 + copy % 5) == 0;
            out.push_back(static_cast<uint8_t>(changed ? image[k] ^ (copy * 29 + 1) : image[k]));
        }
    }
    out.resize(length);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const TArr rom(data + 2, data + size);
    const uint32_t pick = data[0] | static_cast<uint32_t>(data[1] & 0x0F) << 8;
    // Mostly inside the image, now and then a little past its end.
    const uint32_t offset = pick % static_cast<uint32_t>(rom.size() + 8);
    const int64_t whole = static_cast<int64_t>(rom.size());
    const int64_t romSize = (data[1] >> 4) == 15 ? whole + 64 : whole - (data[1] >> 4);

    const int32_t measured = CheckLZStream(rom, offset, romSize);
    TArr out;
    const int32_t consumed = DecompressLZ(rom, out, offset);
    uint32_t headerSize = 0;
    for (uint32_t b = 0; b < 3; ++b) {
        if (offset + 1 + b < rom.size()) {
            headerSize |= static_cast<uint32_t>(rom[offset + 1 + b]) << (8 * b);
        }
    }
    if (out.size() != headerSize) {
        std::abort();
    }
    if (measured != 0 && (measured < 6 || consumed != measured || headerSize == 0)) {
        std::abort();
    }
    if (consumed < 0 || static_cast<uint64_t>(consumed) > rom.size()) {
        std::abort();
    }

    // The plain search is slow: the image itself only when small, and the grown source for an
    // eighth of the images.
    const uint8_t m = data[0] & 1;
    if (!rom.empty() && rom.size() <= 1024) {
        ExpectThePlainSearchsStream(rom, m);
    }
    if (rom.size() >= 16 && (data[0] & 0xE0) == 0xE0) {
        ExpectThePlainSearchsStream(Grown(rom, pick * 37 + static_cast<uint32_t>(rom.size())), m);
    }
    return 0;
}
