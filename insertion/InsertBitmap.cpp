// The bitmap source of the insertion dialog: the working bitmap loaded from the chosen file,
// the tile count, and the preview that outlines the tiles to insert.
#include "Insert.h"

#include "Image.h"
#include "InsertPreview.h"
#include "Insertion.h"
#include "MainState.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "SpinEdit.h"

#include <QScrollArea>
#include <QScrollBar>

namespace orvimo {

void TInsertForm::LoadBMPData() {
    // The file's bitmap serves only here; the working bitmap replaces an earlier one only once
    // it stands, so a file that cannot be read leaves none behind.
    std::unique_ptr<TDIB> working;
    {
        const LoadedBitmap chosen = LoadedBitmap::FromFile(ToPath(m_state.InsertFileName));
        working = MakeInsertBitmap(chosen, m_state.ProgramSettings.BPP, m_state.Palette);
    }
    m_insertBitmap = std::move(working);

    const int tiles = (m_insertBitmap->Width() / 8) * (m_insertBitmap->Height() / 8);
    const QString before = Edit2->Text();
    Edit2->SetBounds(1, tiles);
    Edit2->SetValue(tiles);
    // A changed count has drawn the preview through Edit2Change already; a new bitmap with the
    // count of the one before is drawn here.
    if (Edit2->Text() == before) {
        RedrawPreview();
    }
}

void TInsertForm::DrawPic() {
    Image1->ClearPicture();
    Image1->SetPicture(PreviewPicture(*m_insertBitmap, Edit2->Value()));
}

void TInsertForm::Edit2Change() {
    // An empty text is a count being retyped.
    if (Edit2->Text().isEmpty() || m_insertBitmap == nullptr) {
        return;
    }
    RedrawPreview();
}

void TInsertForm::RadioGroup2Click() {
    if (m_insertBitmap == nullptr) {
        return;
    }
    SizeImageToZoom();
}

void TInsertForm::Image1DblClick(const QPoint& position) {
    if (m_insertBitmap == nullptr) {
        return;
    }
    const std::optional<int32_t> tiles =
        TileCountAt(position.x(), position.y(), Zoom(), m_insertBitmap->Width() / 8,
                    m_insertBitmap->Height() / 8);
    if (!tiles) {
        return;
    }
    const QString before = Edit2->Text();
    Edit2->SetValue(*tiles);
    if (Edit2->Text() == before) {
        RedrawPreview();
    }
}

int TInsertForm::Zoom() const {
    return std::max(RadioGroup2->ItemIndex(), 0) + 1;
}

void TInsertForm::SizeImageToZoom() {
    const int z = Zoom();
    Image1->resize(m_insertBitmap->Width() * z, m_insertBitmap->Height() * z);
}

void TInsertForm::RedrawPreview() {
    QScrollBar* across = ScrollBox1->horizontalScrollBar();
    QScrollBar* down = ScrollBox1->verticalScrollBar();
    const int left = across->value();
    const int top = down->value();
    DrawPic();
    SizeImageToZoom();
    across->setValue(left);
    down->setValue(top);
}

} // namespace orvimo
