// The dialog that loads a palette from, or saves it to, an offset of the ROM.
#pragma once

#include "FixedDialog.h"

namespace orvimo {

struct MainState;
class DialogService;
class TMainForm;

class TPalForm : public TFixedDialog {
    Q_OBJECT
public:
    TPalForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // The main window whose views a load redraws and which the closing enables again.
    void SetMainForm(TMainForm& mainForm) { m_mainForm = &mainForm; }

private:
    MainState& m_state;
    DialogService& m_dialogs;
    TMainForm* m_mainForm = nullptr;
};

} // namespace orvimo
