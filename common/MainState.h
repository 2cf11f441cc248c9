// The state the main window shares with the other windows: the open ROM, its found blocks,
// the settings in force, the palette and the character table. One object, owned by the
// application and handed to each window.
#pragma once

#include "Funcs.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace orvimo {

struct MainState {
    TArr RomImage;
    uint32_t RomSize = 0; // always RomImage.size()
    QString RomFileName;
    std::vector<uint8_t> PointerMap; // one entry per whole 4-byte word, 0 or 1
    TLZList FoundBlockList;
    std::vector<TLZElem*> ShownBlocks; // row i of the result list shows ShownBlocks[i]
    uint32_t ShownCount = 0;
    TSettings ProgramSettings; // all zero until the main window's creation loads it
    TPalette Palette{};        // all black until a ROM is opened or a palette loaded
    TActiveTable CharTable;
    QString InsertFileName;
};

} // namespace orvimo
