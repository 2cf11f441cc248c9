// The dialog that loads a palette from, or saves it to, an offset of the ROM.
#pragma once

#include "FixedDialog.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvimo {

struct MainState;
class DialogService;
class TMainForm;
class TSpinEdit;

// What "Load palette" or "Save palette" may do with an offset and a count of colours, for a
// ROM of romSize bytes; the test is made in 64 bits, so that no sum can overflow. A load
// needs the colours inside the ROM; a save adds the count of colours, not of bytes, so it may
// run up to count - 1 bytes past the end, which then grows the ROM.
bool PalFitsRom(uint8_t mode, uint32_t offset, uint32_t count, uint32_t romSize);

class TPalForm : public TFixedDialog {
    Q_OBJECT
public:
    TPalForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // The main window whose views a load redraws and which the closing enables again.
    void SetMainForm(TMainForm& mainForm) { m_mainForm = &mainForm; }

    // Opens the dialog to load (0) or save (1) the palette, with the offset of the block of
    // the list's current row, or an empty offset without one. The caller has disabled the
    // main window.
    void ChangeForm(uint8_t mode);

    void Button1Click();
    void CancelButtonClick();

    // The mode of the last opening: 0 load, 1 save.
    uint8_t PalDialogMode = 0;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void FormClose() override;

private:
    MainState& m_state;
    DialogService& m_dialogs;
    TMainForm* m_mainForm = nullptr;
};

} // namespace orvimo
