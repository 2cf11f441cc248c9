// What the tests of the two views share: a ROM of chosen blocks opened with every filter off,
// a click on a row as the user makes it, and the row of a block.
#pragma once

#include "AppWindows.h"
#include "ListBox.h"
#include "RomFixture.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <cstdint>
#include <vector>

namespace orvimo::test {

// Every block listed, the tile view at 4 bpp, x1, 16 tiles per row, unpacked hex bytes.
inline QByteArray ViewSettings(int visualization = 0, int bpp = 4, int pixelSize = 1,
                               int hexTextMode = 0) {
    return QStringLiteral("[Settings]\r\nSizeRestriction=0\r\n"
                          "[Filters]\r\nDivisible=0\r\nHasPointer=0\r\n"
                          "[Visualization]\r\nType=%1\r\nBPP=%2\r\nPitureWidth=16\r\n"
                          "PixelSize=%3\r\nHexTextMode=%4\r\n")
        .arg(visualization)
        .arg(bpp)
        .arg(pixelSize)
        .arg(hexTextMode)
        .toLatin1();
}

// A ROM whose blocks (packed by the program's own encoder) stand at 0x100, 0x100 + 0x4000 and
// so on, each block's data a run of its own; returns the offsets.
inline std::vector<uint32_t> OpenBlocks(AppWindows& app, const std::vector<TArr>& blocks,
                                        const QString& name = QStringLiteral("views.gba")) {
    size_t size = 0x100;
    for (const TArr& block : blocks) {
        size += (block.size() * 9 / 8 + 0x4000) & ~size_t(0xFFF);
    }
    RomBuilder rom(size);
    std::vector<uint32_t> offsets;
    uint32_t offset = 0x100;
    for (const TArr& block : blocks) {
        offsets.push_back(offset);
        offset += (rom.PutBlock(offset, block) + 0x4000) & ~0xFFFu;
    }
    app.OpenRom(app.WriteFile(name, rom.Bytes()));
    return offsets;
}

// The row of the block at `offset`, or -1.
inline int RowOf(const AppWindows& app, uint32_t offset) {
    for (uint32_t row = 0; row < app.State.ShownCount; ++row) {
        if (app.State.ShownBlocks[row]->Offset == offset) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// A click on a row, as the user makes it: the list raises its click event.
inline void ClickRow(AppWindows& app, int row) {
    TListBox* list = app.MainForm->ListBox1;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Data of `size` bytes counting up from `first`.
inline TArr Counting(size_t size, uint8_t first = 0) {
    TArr bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(first + i);
    }
    return bytes;
}

} // namespace orvimo::test
