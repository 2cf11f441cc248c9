// The palette moved to and from ACT files, GBA palette files and an offset of the ROM.
#include "MainForm.h"

#include "PalUnit.h"
#include "PathText.h"

namespace orvimo {

void TMainForm::LoadPalRomButtonClick() {
    setEnabled(false);
    m_windows.PalForm->ChangeForm(0);
}

void TMainForm::SavePalRomButtonClick() {
    setEnabled(false);
    m_windows.PalForm->ChangeForm(1);
}

void TMainForm::LoadPalFileButtonClick() {
    const std::optional<QString> path = m_dialogs.OpenFile(this, OpenACT);
    if (!path) {
        return;
    }
    OpenACT.InitialPath = *path;
    LoadACTPal(m_state.Palette, ToPath(*path));
    DrawPal();
    ShowPic();
}

void TMainForm::SavePalFileButtonClick() {
    const std::optional<QString> path = m_dialogs.SaveFile(this, SaveACT);
    if (!path) {
        return;
    }
    SaveACT.InitialPath = *path;
    SaveACTPal(m_state.Palette, ToPath(*path), [&] { m_dialogs.Message(this, *path); });
}

void TMainForm::LoadPalGBAButtonClick() {
    const std::optional<QString> path = m_dialogs.OpenFile(this, OpenData);
    if (path) {
        // One dialog serves this command and "Insert from file": it offers the file chosen
        // last in either.
        OpenData.InitialPath = *path;
        LoadGBAPal(m_state.Palette, ToPath(*path));
    }
    // Drawn again also when the dialog was cancelled.
    DrawPal();
    ShowPic();
}

void TMainForm::SavePalGBAButtonClick() {
    const std::optional<QString> path = m_dialogs.SaveFile(this, SaveData);
    if (!path) {
        return;
    }
    SaveData.InitialPath = *path;
    SaveGBAPal(m_state.Palette, ToPath(*path));
}

} // namespace orvimo
