// The filter settings dialog: its controls, "Apply" and "Cancel", and its closing.
#include "FilterSett.h"

#include "Application.h"
#include "DialogService.h"
#include "HexText.h"
#include "MainForm.h"
#include "MainState.h"
#include "SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace orvimo {

// Pads with zeros to eight digits and raises the letters afterwards, since arg() writes them in
// lower case: 0x1A2B becomes "1a2b", then "00001a2b", then "00001A2B".
QString Hex8Text(uint32_t value) {
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

// No layout manages these labels, so the label is sized to its own caption; a longer translation
// widens it to the right.
QLabel* MakeLabel(const char* name, const QString& caption, QPoint place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    label->adjustSize();
    return label;
}

// The upper bound is the same for the three number fields and only the lower one differs: 1 for
// the sizes, 2 for the divisor.
TSpinEdit* MakeSpinEdit(const char* name, int minValue, const QRect& place, QWidget* parent) {
    auto* edit = new TSpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    edit->SetBounds(minValue, TFilterSettingsForm::MaxValue);
    // Seven characters are just enough for MaxValue, 8388608. A larger MaxValue with more digits
    // needs a longer limit here, or it could not be typed.
    edit->SetMaxLength(7);
    return edit;
}

QPushButton* MakeButton(const char* name, const QString& caption, const QRect& place,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

} // namespace

TFilterSettingsForm::TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent)
    // A tool window: a small title bar with only a close button, not resizable.
    : TFixedDialog("FilterSettingsForm", QStringLiteral("Filter settings"), QSize(172, 126),
                   Qt::Tool, parent),
      m_state(state), m_dialogs(dialogs) {
    // FormCreate writes into the fields, so the controls must exist first.
    CreateControls();
    FormCreate();
}

// Places everything by hand in two columns, at x = 8 and x = 94, each 70 pixels wide. The right
// column ends at 164 and the buttons at 93 + 25 = 118, which leaves a margin of 8 in the 172 by
// 126 dialog; a moved or wider control means changing that size too.
void TFilterSettingsForm::CreateControls() {
    Label3 = MakeLabel("Label3", tr("Min. size:"), QPoint(8, 8), this);
    MinSizeEdit = MakeSpinEdit("MinSizeEdit", 1, QRect(8, 21, 70, 22), this);
    Label4 = MakeLabel("Label4", tr("Max. size:"), QPoint(94, 8), this);
    MaxSizeEdit = MakeSpinEdit("MaxSizeEdit", 1, QRect(94, 21, 70, 22), this);
    Label2 = MakeLabel("Label2", tr("ptReference:"), QPoint(8, 51), this);
    ptReferenceEdit = new QLineEdit(this);
    ptReferenceEdit->setObjectName(QStringLiteral("ptReferenceEdit"));
    ptReferenceEdit->setGeometry(8, 64, 70, 21);
    // Eight hexadecimal digits are exactly 32 bits, the width of the value that Hex8Text shows
    // here.
    ptReferenceEdit->setMaxLength(8);
    Label1 = MakeLabel("Label1", tr("Size divisor:"), QPoint(94, 51), this);
    DivisorEdit = MakeSpinEdit("DivisorEdit", 2, QRect(94, 64, 70, 22), this);
    Button1 = MakeButton("Button1", tr("Apply"), QRect(8, 93, 70, 25), this);
    Button2 = MakeButton("Button2", tr("Cancel"), QRect(94, 93, 70, 25), this);
    SetDefaultButton(Button2);
    SetCancelButton(Button2);

    // Each call puts its second widget straight after its first, so the calls form a chain and
    // must stay in this order. The spin edits pass their inner Edit(), the widget that is typed
    // in.
    QWidget::setTabOrder(MinSizeEdit->Edit(), MaxSizeEdit->Edit());
    QWidget::setTabOrder(MaxSizeEdit->Edit(), Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, DivisorEdit->Edit());
    QWidget::setTabOrder(DivisorEdit->Edit(), ptReferenceEdit);

    connect(Button1, &QPushButton::clicked, this,
            Command(this, &TFilterSettingsForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this,
            Command(this, &TFilterSettingsForm::Button2Click));
}

// The frame has set the size and centred the dialog; the fields start from the settings, as
// every opening fills them again.
void TFilterSettingsForm::FormCreate() {
    const TSettings& settings = m_state.ProgramSettings;
    MinSizeEdit->SetValue(settings.MinSize);
    MaxSizeEdit->SetValue(settings.MaxSize);
    ptReferenceEdit->setText(Hex8Text(settings.PtReference));
}

// Works in a fixed order: number fields first, then the ptReference, then the store, the refilter
// and the closing. A bad ptReference does not stop the rest; the other three values are still
// stored.
void TFilterSettingsForm::Button1Click() {
    // A click on "Apply" has taken the focus from the field being typed in, which brings its
    // value into its bounds; this does the same for an "Apply" that came otherwise.
    for (TSpinEdit* edit : {MinSizeEdit, MaxSizeEdit, DivisorEdit}) {
        edit->SetValue(edit->Value());
    }
    if (MinSizeEdit->Value() > MaxValue) {
        MinSizeEdit->SetValue(MaxValue);
    }
    if (MaxSizeEdit->Value() > MaxValue) {
        MaxSizeEdit->SetValue(MaxValue);
    }
    if (MinSizeEdit->Value() == 0) {
        MinSizeEdit->SetValue(1);
    }
    if (MaxSizeEdit->Value() == 0) {
        MaxSizeEdit->SetValue(1);
    }
    // Compared only after both sizes are within their bounds, so the result is too. The maximum
    // wins: 500 and 200 become 200 and 200.
    if (MinSizeEdit->Value() > MaxSizeEdit->Value()) {
        MinSizeEdit->SetValue(MaxSizeEdit->Value());
    }
    // Every size is divisible by 1, so 2 is the smallest divisor that can tell sizes apart.
    if (DivisorEdit->Value() < 2) {
        DivisorEdit->SetValue(2);
    }
    if (DivisorEdit->Value() > MaxValue) {
        DivisorEdit->SetValue(MaxValue);
    }

    TSettings& settings = m_state.ProgramSettings;
    const QString typed = ptReferenceEdit->text();
    // Must run before the store below, because the value to go back to is read from the settings
    // still in force.
    if (!IsHexString(typed.toStdString())) {
        const QString inForce = Hex8Text(settings.PtReference);
        m_dialogs.Message(this, typed + QStringLiteral(" is incorrect hex value.\r\n") +
                                    QStringLiteral("ptReference was changed back to ") + inForce);
        // The store reads the field again, so putting the old text back keeps the old value. With
        // 0x1F00 in force, typing "xyz" leaves "00001F00" in the field, and 0x1F00 is stored once
        // more.
        ptReferenceEdit->setText(inForce);
    }

    settings.MinSize = MinSizeEdit->Value();
    settings.MaxSize = MaxSizeEdit->Value();
    settings.Divisor = DivisorEdit->Value();
    settings.PtReference = HexToInt(ptReferenceEdit->text().toStdString());
    // Comes after all four values are stored, because the list is refiltered by them. The pointer
    // is null until SetMainForm has been called.
    if (m_mainForm != nullptr) {
        m_mainForm->ShowResults();
    }
    // Closing comes last: FormClose fills the size fields from the settings, which by now hold the
    // new values.
    close();
}

void TFilterSettingsForm::Button2Click() {
    close();
}

void TFilterSettingsForm::FormClose() {
    const TSettings& settings = m_state.ProgramSettings;
    MinSizeEdit->SetValue(settings.MinSize);
    MaxSizeEdit->SetValue(settings.MaxSize);
    if (m_mainForm != nullptr) {
        // Runs for "Apply" and "Cancel" alike, as both end in close(); without it the main window
        // would stay disabled after the dialog has gone.
        m_mainForm->setEnabled(true);
    }
}

// Each opening starts in the first field, so that Enter closes without storing until the user
// moves to "Apply".
void TFilterSettingsForm::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // focus then stays where the user left it.
    if (!event->spontaneous()) {
        MinSizeEdit->setFocus(Qt::OtherFocusReason);
    }
    TFixedDialog::showEvent(event);
}

} // namespace orvimo
