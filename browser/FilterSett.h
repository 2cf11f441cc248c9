// The filter settings dialog, in which the four filter values are edited together.
#pragma once

#include "FixedDialog.h"

namespace orvimo {

struct MainState;
class DialogService;
class TMainForm;

class TFilterSettingsForm : public TFixedDialog {
    Q_OBJECT
public:
    TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // The main window whose list "Apply" refilters and which the closing enables again.
    void SetMainForm(TMainForm& mainForm) { m_mainForm = &mainForm; }

private:
    MainState& m_state;
    DialogService& m_dialogs;
    TMainForm* m_mainForm = nullptr;
};

} // namespace orvimo
