// ROM images that tests build: filler, LZ77 blocks packed by the program's own encoder at
// chosen offsets, and pointer words. Also where the real ROMs of the shared test data lie.
#pragma once

#include "LZ77.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvimo::test {

// Bytes that pack well and differ from block to block: small tiles of a few colours.
inline TArr TileBytes(size_t size, uint32_t seed = 1) {
    TArr bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        if (i % 8 == 0) {
            state = state * 1103515245u + 12345u;
        }
        bytes[i] = static_cast<uint8_t>((state >> (16 + (i % 8) / 4 * 4)) & 0x33);
    }
    return bytes;
}

class RomBuilder {
public:
    // 0xFF filler: its words are no multiples of 4, so they point nowhere, and its bytes are
    // never an LZ77 type byte.
    explicit RomBuilder(size_t size, uint8_t filler = 0xFF) : m_bytes(size, filler) {}

    // Packs `data` (m = 1: VRAM safe) and puts the stream at `offset`; returns its length.
    uint32_t PutBlock(uint32_t offset, const TArr& data, uint8_t m = 0) {
        TArr packed;
        const int32_t length = CompressLZ(data, packed, static_cast<uint32_t>(data.size()), m);
        if (length <= 0) {
            throw std::logic_error("the block cannot be packed");
        }
        PutBytes(offset, std::span<const uint8_t>(packed.data(), static_cast<size_t>(length)));
        return static_cast<uint32_t>(length);
    }
    void PutBytes(uint32_t offset, std::span<const uint8_t> bytes) {
        if (offset + bytes.size() > m_bytes.size()) {
            throw std::logic_error("the bytes do not fit the ROM");
        }
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + offset);
    }
    void PutWord(uint32_t offset, uint32_t value) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16),
                                  static_cast<uint8_t>(value >> 24)};
        PutBytes(offset, bytes);
    }
    // A word that points at `target` with the default ptReference F8000000.
    void PutPointer(uint32_t at, uint32_t target) { PutWord(at, 0x08000000u + target); }

    const TArr& Bytes() const { return m_bytes; }
    void Save(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_bytes.data()),
                  static_cast<std::streamsize>(m_bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }

private:
    TArr m_bytes;
};

// The freely licensed homebrew ROMs of the shared test data; absent from a user's clone, where
// the tests that use them skip themselves.
inline std::filesystem::path SharedRomDir() {
#ifdef ORVIMO_SHARED_ROMS
    return std::filesystem::path(ORVIMO_SHARED_ROMS);
#else
    return {};
#endif
}

// Every .gba and .nds file below SharedRomDir(), sorted; empty when there is none.
inline std::vector<std::filesystem::path> SharedRoms() {
    std::vector<std::filesystem::path> roms;
    const std::filesystem::path dir = SharedRomDir();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        return roms;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".gba" || ext == ".nds")) {
            roms.push_back(entry.path());
        }
    }
    std::sort(roms.begin(), roms.end());
    return roms;
}

} // namespace orvimo::test
