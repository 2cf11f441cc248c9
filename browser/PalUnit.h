// The dialog that loads a palette from, or saves it to, an offset of the ROM: its frame.
#pragma once

#include <QDialog>

namespace orvimo {

struct MainState;
class DialogService;

class TPalForm : public QDialog {
    Q_OBJECT
public:
    TPalForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

protected:
    // The dialog is centred on the desktop each time it opens.
    void showEvent(QShowEvent* event) override;

private:
    MainState& m_state;
    DialogService& m_dialogs;
};

} // namespace orvimo
