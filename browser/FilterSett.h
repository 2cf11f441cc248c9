// The filter settings dialog: the frame of the window in which the four filter values are
// edited together.
#pragma once

#include <QDialog>

namespace orvimo {

struct MainState;
class DialogService;

class TFilterSettingsForm : public QDialog {
    Q_OBJECT
public:
    TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

private:
    MainState& m_state;
    DialogService& m_dialogs;
};

} // namespace orvimo
