// The filter settings dialog, in which the four filter values are edited together.
#pragma once

#include "FixedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvimo {

struct MainState;
class DialogService;
class TMainForm;
class TSpinEdit;

class TFilterSettingsForm : public TFixedDialog {
    Q_OBJECT
public:
    // Reads the settings that the main window has loaded: create it after the main window.
    TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // The main window whose list "Apply" refilters and which the closing enables again.
    void SetMainForm(TMainForm& mainForm) { m_mainForm = &mainForm; }

    // The largest size and divisor the fields take.
    static constexpr int MaxValue = 8388608;

    // The dialog's controls, named as the rest of the program knows them. Qt owns them.
    QLabel* Label3 = nullptr;
    TSpinEdit* MinSizeEdit = nullptr;
    QLabel* Label4 = nullptr;
    TSpinEdit* MaxSizeEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ptReferenceEdit = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* DivisorEdit = nullptr;
    QPushButton* Button1 = nullptr; // "Apply"
    QPushButton* Button2 = nullptr; // "Cancel"

    // "Apply": corrects the fields, checks the ptReference, stores the four values, has the
    // main window refilter its list and closes.
    void Button1Click();
    // "Cancel": closes and stores nothing.
    void Button2Click();

protected:
    void FormClose() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FormCreate();

    MainState& m_state;
    DialogService& m_dialogs;
    TMainForm* m_mainForm = nullptr;
};

// A 32-bit value as 8 upper-case hexadecimal digits, as offsets and the ptReference show.
QString Hex8Text(uint32_t value);

} // namespace orvimo
