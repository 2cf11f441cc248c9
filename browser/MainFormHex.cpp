// The hex and text view, and the switch between the two views.
#include "MainForm.h"

#include "HexGridView.h"
#include "HexRows.h"
#include "PathText.h"
#include "RadioGroup.h"

#include <QComboBox>
#include <QPainter>

#include <algorithm>
#include <span>

namespace orvimo {

namespace {

constexpr int CustomTable = 2;

} // namespace

void TMainForm::ShowHexTex() {
    // Every cell empty: one row, without even an offset, while the list has no row.
    HexGrid->SetContent(THexRows());
    const int row = m_state.ShownCount == 0 ? -1 : CurrentRow();
    if (row < 0) {
        return;
    }
    CheckLZElem(row);
    const TLZElem& block = *m_state.ShownBlocks[static_cast<size_t>(row)];
    // Any mode but 0 shows the packed bytes; those of a block that a changed ROM cut short end
    // with the image.
    const std::span<const uint8_t> bytes =
        m_state.ProgramSettings.HexTextMode == 0
            ? std::span<const uint8_t>(block.Data.data(),
                                       std::min<size_t>(block.Size, block.Data.size()))
            : PackedBytes(block, m_state.RomImage);
    const auto text = static_cast<THexText>(std::clamp(CharTabBox->currentIndex(), 0, 2));
    HexGrid->SetContent(THexRows(bytes, text, m_state.CharTable));
}

void TMainForm::VisRadClick() {
    const int index = VisRad->ItemIndex();
    if (index < 0) {
        return;
    }
    m_state.ProgramSettings.VisualizationType = static_cast<uint8_t>(index);
    if (index == 0) {
        GraPan->show();
        HexTexPan->hide();
        DrawPal();
        ShowPic();
    } else {
        GraPan->hide();
        HexTexPan->show();
        ShowHexTex();
    }
}

void TMainForm::ListBox1Click() {
    switch (m_state.ProgramSettings.VisualizationType) {
    case 0:
        ShowPic();
        break;
    case 1:
        ShowHexTex();
        break;
    default:
        break;
    }
}

void TMainForm::HexTexRadClick() {
    const int index = HexTexRad->ItemIndex();
    if (index < 0) {
        return;
    }
    m_state.ProgramSettings.HexTextMode = static_cast<uint8_t>(index);
    ShowHexTex();
}

// Bound to the user's choice only: setting the index from code raises nothing.
void TMainForm::CharTabBoxChange() {
    if (CharTabBox->currentIndex() == CustomTable && m_state.CharTable.FileName.empty()) {
        const std::optional<QString> path = m_dialogs.OpenFile(this, OpenTbl);
        if (path) {
            OpenTbl.InitialPath = *path;
            // A table that cannot be read ends the command here: the box stays on "Custom"
            // and the grid keeps what it shows.
            LoadCharTable(m_state.CharTable, ToPath(*path));
        } else {
            CharTabBox->setCurrentIndex(0);
        }
    }
    ShowHexTex();
}

void TMainForm::OpTabButtonClick() {
    const std::optional<QString> path = m_dialogs.OpenFile(this, OpenTbl);
    if (!path) {
        return;
    }
    OpenTbl.InitialPath = *path;
    LoadCharTable(m_state.CharTable, ToPath(*path));
    CharTabBox->setCurrentIndex(CustomTable);
    ShowHexTex();
}

void TMainForm::HexGridDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    static const QColor blue(0, 0, 255);
    static const QColor red(255, 0, 0);
    const QString text = HexGrid->Cells(col, row);
    const QColor colour = col == 0 || col == THexRows::TextCol ? QColor(Qt::black)
                          : col % 2 == 1                       ? blue
                                                               : red;
    painter.fillRect(rect, HexGrid->viewport()->palette().color(QPalette::Base));
    painter.setPen(colour);
    HexGrid->DrawText(painter, rect.topLeft() + QPoint(2, 2), text, rect.width() - 2);
    // Lines part the offsets from the bytes, the bytes into fours and the bytes from the text;
    // each runs from the top of the grid, the painter's clip keeping the cell's part of it.
    if (col >= 1 && (col - 1) % 4 == 0) {
        painter.setPen(Qt::black);
        painter.drawLine(rect.left(), 0, rect.left(), rect.bottom());
    }
}

} // namespace orvimo
