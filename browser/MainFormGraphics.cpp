// The graphics view: the tile picture of the current row, the palette grid and its editing.
#include "MainForm.h"

#include "Image.h"
#include "ListBox.h"
#include "PaletteOps.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "TileView.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace orvimo {

void TMainForm::ShowPic() {
    Image1->ClearPicture();
    const int row = m_state.ShownCount == 0 ? -1 : CurrentRow();
    if (row < 0) {
        return;
    }
    CheckLZElem(row);
    const TLZElem& block = *m_state.ShownBlocks[static_cast<size_t>(row)];
    const uint8_t bpp = m_state.ProgramSettings.BPP;
    const std::unique_ptr<TDIB> bitmap =
        TilesToDIB(block.Data.data(), m_state.Palette, PictureTilesPerRow(),
                   std::min<uint32_t>(block.Size, static_cast<uint32_t>(block.Data.size())), bpp);
    // The control stretches its picture to its own size, so each pixel shows as a square.
    const int factor = std::clamp(PixRad->ItemIndex() + 1, 1, 3);
    Image1->SetPicture(IndexedPicture(*bitmap));
    Image1->resize(factor * bitmap->Width(), factor * bitmap->Height());
    SizeLabel->setText(QStringLiteral("Size in tiles: %1").arg(SizeInTiles(block.Size, bpp)));
}

// Each entry a 15 x 15 square with a black border on a 16-pixel pitch; the last pixel column
// and row of each cell keep the cleared picture's white.
void TMainForm::DrawPal() {
    QImage grid(256, 256, QImage::Format_RGB32);
    grid.fill(Qt::white);
    {
        QPainter painter(&grid);
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                const uint32_t colour =
                    GetPalColor(m_state.Palette, static_cast<uint8_t>(16 * r + c));
                painter.fillRect(16 * c, 16 * r, 15, 15, Qt::black);
                painter.fillRect(16 * c + 1, 16 * r + 1, 13, 13,
                                 QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                                        int((colour >> 16) & 0xFF)));
            }
        }
    }
    Image2->SetPicture(std::move(grid));
}

void TMainForm::BPPRadClick() {
    const int index = BPPRad->ItemIndex();
    if (index < 0) {
        return; // no choice: the depth in force stays
    }
    m_state.ProgramSettings.BPP = static_cast<uint8_t>(4 + 4 * index);
    ShowPic();
    ListBox1->setFocus();
}

void TMainForm::PixRadClick() {
    const int index = PixRad->ItemIndex();
    if (index < 0) {
        return;
    }
    m_state.ProgramSettings.PixelSize = static_cast<uint8_t>(index + 1);
    ShowPic();
    ListBox1->setFocus();
}

// A typed number below 1 lays nothing out: the last picture stays until the field, losing the
// focus, brings its value back to 1.
void TMainForm::WidEditChange() {
    if (WidEdit->Text().isEmpty()) {
        return;
    }
    const int value = WidEdit->Value();
    if (value < 1) {
        return;
    }
    m_state.ProgramSettings.PictureWidth = value;
    ShowPic();
}

void TMainForm::SpeedButton1Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::RowsUp);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton2Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::RowsDown);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton3Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::EntriesForward);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton4Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::EntriesBack);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton5Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::ReverseRows);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton6Click() {
    m_state.Palette = MovePalette(m_state.Palette, TPaletteMove::ReverseColumns);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton7Click() {
    MakeGrayPal16(m_state.Palette);
    DrawPal();
    ShowPic();
}

void TMainForm::SpeedButton8Click() {
    MakeGrayPal256(m_state.Palette);
    DrawPal();
    ShowPic();
}

// The pointer is read now, not where the double-click was, and may lie anywhere.
void TMainForm::Image2DblClick() {
    const QPoint at = Image2->mapFromGlobal(QCursor::pos());
    const uint8_t entry = PaletteGridEntry(at.x(), at.y());
    const std::optional<uint32_t> colour =
        m_dialogs.ChooseColor(this, GetPalColor(m_state.Palette, entry));
    if (!colour) {
        return;
    }
    SetPalColor(m_state.Palette, entry, *colour);
    DrawPal();
    ShowPic();
}

void TMainForm::Setaspalette1Click() {
    const int row = m_state.ShownCount == 0 ? -1 : CurrentRow();
    if (row < 0) {
        return;
    }
    CheckLZElem(row);
    const TLZElem& block = *m_state.ShownBlocks[static_cast<size_t>(row)];
    const auto count = static_cast<uint16_t>(std::min<uint32_t>(block.Size / 2, 256));
    GBAColorsToPal(m_state.Palette, block.Data, 0, count);
    DrawPal();
    ShowPic();
}

uint32_t TMainForm::PictureTilesPerRow() const {
    return TilesPerRow(WidEdit->Value());
}

} // namespace orvimo
