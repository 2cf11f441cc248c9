// Sample inputs for the LZ77 codec's tests and benchmarks: the kinds of data a ROM holds
// (blank and repeated 4bpp tiles, gradients, font glyphs) and the kinds that stress a match
// search (runs of one byte, two alternating bytes, random bytes).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace orvimo::samples {

using Bytes = std::vector<uint8_t>;

inline Bytes Run(size_t n, uint8_t value) {
    return Bytes(n, value);
}

inline Bytes Alternating(size_t n, uint8_t a, uint8_t b) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) {
        out[i] = (i % 2 == 0) ? a : b;
    }
    return out;
}

inline Bytes Random(size_t n, uint32_t seed, unsigned alphabet = 256) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) {
        b = static_cast<uint8_t>(rng() % alphabet);
    }
    return out;
}

// Runs of random lengths (up to maxRun) of a few byte values: blank pixels and flat colours.
inline Bytes Runs(size_t n, uint32_t seed, unsigned values, size_t maxRun) {
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        const size_t len = 1 + rng() % maxRun;
        out.insert(out.end(), len, static_cast<uint8_t>(rng() % values));
    }
    out.resize(n);
    return out;
}

// One 8x8 tile of 4 bits per pixel is 32 bytes.
inline Bytes RandomTile(std::mt19937& rng, unsigned colours) {
    Bytes tile(32);
    for (auto& b : tile) {
        b = static_cast<uint8_t>((rng() % colours) | (rng() % colours) << 4);
    }
    return tile;
}

// A glyph: mostly background (colour 0) with strokes of one colour, like a font sheet.
inline Bytes GlyphTile(std::mt19937& rng) {
    Bytes tile(32, 0);
    const uint8_t ink = static_cast<uint8_t>(1 + rng() % 15);
    for (int row = 1; row < 7; ++row) {
        const unsigned mask = rng() & 0x7E;
        for (int px = 0; px < 8; ++px) {
            if ((mask >> px) & 1u) {
                const size_t at = static_cast<size_t>(row) * 4 + static_cast<size_t>(px) / 2;
                tile[at] = static_cast<uint8_t>(tile[at] | (px % 2 == 0 ? ink : ink << 4));
            }
        }
    }
    return tile;
}

// A gradient tile: the colour index grows along the rows, from a given start.
inline Bytes GradientTile(unsigned start) {
    Bytes tile(32);
    for (size_t i = 0; i < 32; ++i) {
        const unsigned c = (start + static_cast<unsigned>(i / 4)) & 15u;
        tile[i] = static_cast<uint8_t>(c | c << 4);
    }
    return tile;
}

// Tile-like graphics: blank tiles, a small set of repeated tiles, gradients and glyphs.
inline Bytes TileGraphics(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Bytes> repeated;
    for (int t = 0; t < 24; ++t) {
        repeated.push_back(RandomTile(rng, 4 + t % 12));
    }
    Bytes out;
    out.reserve(n + 32);
    while (out.size() < n) {
        Bytes tile;
        switch (rng() % 8) {
        case 0:
        case 1:
            tile.assign(32, 0);
            break;
        case 2:
        case 3:
            tile = repeated[rng() % repeated.size()];
            break;
        case 4:
            tile = GradientTile(rng() % 16);
            break;
        case 5:
            tile = RandomTile(rng, 16);
            break;
        default:
            tile = GlyphTile(rng);
            break;
        }
        out.insert(out.end(), tile.begin(), tile.end());
    }
    out.resize(n);
    return out;
}

// Pieces of every kind one after the other, so matches cross from one kind into the next.
inline Bytes Mixture(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        const size_t len = 1 + rng() % 700;
        Bytes piece;
        switch (rng() % 7) {
        case 6:
            piece = Runs(len, static_cast<uint32_t>(rng()), static_cast<unsigned>(2 + rng() % 3),
                         1 + rng() % 40);
            break;
        case 0:
            piece = Run(len, static_cast<uint8_t>(rng()));
            break;
        case 1:
            piece = Alternating(len, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
            break;
        case 2:
            piece = Random(len, static_cast<uint32_t>(rng()), static_cast<unsigned>(2 + rng() % 6));
            break;
        case 3:
            piece = Random(len, static_cast<uint32_t>(rng()));
            break;
        case 4:
            piece = TileGraphics(len, static_cast<uint32_t>(rng()));
            break;
        default:
            // A copy of something earlier, up to a little beyond the window.
            if (!out.empty()) {
                const size_t back = 1 + rng() % std::min<size_t>(out.size(), 4200);
                const size_t from = out.size() - back;
                piece.assign(out.begin() + static_cast<std::ptrdiff_t>(from),
                             out.begin() + static_cast<std::ptrdiff_t>(from + std::min(back, len)));
            }
            break;
        }
        out.insert(out.end(), piece.begin(), piece.end());
    }
    out.resize(n);
    return out;
}

} // namespace orvimo::samples
