// The two buttons that open the insertion dialog on a data file or a bitmap.
#include "MainForm.h"

namespace orvimo {

void TMainForm::InsertButtonClick() {
    if (m_windows.InsertForm == nullptr) {
        return;
    }
    const std::optional<QString> path = m_dialogs.OpenFile(this, OpenData);
    if (!path) {
        return;
    }
    // One dialog serves this command and "Load GBA pal.": it offers the file chosen last in
    // either.
    OpenData.InitialPath = *path;
    m_state.InsertFileName = *path;
    // The dialog enables the window again when it closes, or at once when its opening fails.
    setEnabled(false);
    m_windows.InsertForm->ChangeType(0);
}

void TMainForm::InsertBMPButtonClick() {
    if (m_windows.InsertForm == nullptr) {
        return;
    }
    const std::optional<QString> path = m_dialogs.OpenPicture(this, OpenPic);
    if (!path) {
        return;
    }
    OpenPic.InitialPath = *path;
    m_state.InsertFileName = *path;
    setEnabled(false);
    m_windows.InsertForm->ChangeType(1);
}

} // namespace orvimo
