// The LZ77 blocks of real ROM images, for the codec's tests and benchmarks: every image of
// the shared test data is scanned and its blocks unpacked at run time by the engine itself.
// The images are not part of the tree; without them there are no blocks, and whoever needs
// them skips.
#pragma once

#include "FileIO.h"
#include "LZ77.h"
#include "LZScan.h"
#include "RomFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvimo::test {

struct TRomBlocks {
    std::string Rom; // the image's file name
    std::vector<TArr> Blocks;
    size_t Bytes = 0; // of all its blocks, unpacked
};

// The images with at least one block, in the order of their paths. Read once.
inline const std::vector<TRomBlocks>& RealLZBlocks() {
    static const std::vector<TRomBlocks> roms = [] {
        std::vector<TRomBlocks> found;
        for (const std::filesystem::path& path : SharedRoms()) {
            const TArr rom = ReadWholeFile(path);
            TLZList list;
            ScanLZBlocks(rom, static_cast<int64_t>(rom.size()), list, {});
            TRomBlocks blocks{path.filename().string(), {}, 0};
            for (const TLZElem* block = list.First; block != nullptr; block = block->Next) {
                TArr data;
                DecompressLZ(rom, data, block->Offset);
                blocks.Bytes += data.size();
                blocks.Blocks.push_back(std::move(data));
            }
            if (!blocks.Blocks.empty()) {
                found.push_back(std::move(blocks));
            }
        }
        return found;
    }();
    return roms;
}

} // namespace orvimo::test
