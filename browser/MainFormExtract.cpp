// Extraction: the blocks of the selected rows saved unpacked, raw or as bitmaps, each under a
// name made from one base name that the user picks.
#include "MainForm.h"

#include "PathText.h"

namespace orvimo {

void TMainForm::ExtractButtonClick() {
    ExtractSelected();
}

void TMainForm::ExtractRawButtonClick() {
    ExtractRaw();
}

void TMainForm::SaveBMPButtonClick() {
    SaveAsBMP();
}

void TMainForm::Extractselected1Click() {
    ExtractSelected();
}

void TMainForm::Extractwithoutdecompression1Click() {
    ExtractRaw();
}

void TMainForm::SaveselectedasBMP1Click() {
    SaveAsBMP();
}

void TMainForm::ExtractSelected() {
    ExtractBlocks(TExtractKind::Unpacked);
}

void TMainForm::ExtractRaw() {
    ExtractBlocks(TExtractKind::Raw);
}

void TMainForm::SaveAsBMP() {
    ExtractBlocks(TExtractKind::Bitmap);
}

void TMainForm::ExtractBlocks(TExtractKind kind) {
    const std::optional<QString> base = m_dialogs.SaveFile(this, MassDataSave);
    if (!base) {
        return;
    }
    MassDataSave.InitialPath = *base;

    // Every picture of one command is drawn as the view stands now.
    TBitmapLook look;
    if (kind == TExtractKind::Bitmap) {
        look.Palette = m_state.Palette;
        look.TilesPerRow = PictureTilesPerRow();
        look.BPP = static_cast<uint8_t>(m_state.ProgramSettings.BPP);
    }
    const std::filesystem::path basePath = ToPath(*base);
    // A failure ends the command: the files of the rows before it stay, and no completion is
    // reported.
    for (const int row : SelectedRows()) {
        ExtractBlock(*m_state.ShownBlocks[static_cast<size_t>(row)], m_state.RomImage, kind,
                     basePath, look);
    }
    m_dialogs.Message(this, QStringLiteral("Extraction complete!"));
}

} // namespace orvimo
