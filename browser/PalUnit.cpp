// The palette-at-offset dialog.
#include "PalUnit.h"

#include "Application.h"
#include "DialogService.h"
#include "MainForm.h"
#include "MainState.h"
#include "PathText.h"
#include "SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvimo {

namespace {

const QString OutOfRomMessage =
    QStringLiteral("Unable to read beyond the end of the file.\r\n"
                   "Please check if offset and palette size are entered correctly.");

} // namespace

// A colour takes two bytes. With romSize 256 and count 16 a load needs 32 bytes, so offset 224
// passes (224 + 32 = 256) and 225 is refused.
bool PalFitsRom(uint8_t mode, uint32_t offset, uint32_t count, uint32_t romSize) {
    if (mode == 0) {
        return uint64_t(offset) + 2 * uint64_t(count) <= romSize;
    }
    // For the same ROM a save passes up to offset 239, as 239 + 16 = 255 is below 256; its 32
    // bytes end at 271, which is 15 past the end. An offset at or past the end is refused, so a
    // save cannot leave a gap.
    return uint64_t(offset) + uint64_t(count) < romSize;
}

TPalForm::TPalForm(MainState& state, DialogService& dialogs, QWidget* parent)
    // The caption follows the mode of each opening; loading is the mode until the first one.
    : TFixedDialog("PalForm", QStringLiteral("Load from..."), QSize(190, 81), Qt::Dialog, parent),
      m_state(state), m_dialogs(dialogs) {
    Label1 = new QLabel(QStringLiteral("Offset"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 6);
    Label1->adjustSize();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 20, 85, 22);
    // Eight hexadecimal digits are the most that fit a 32-bit offset.
    Edit1->setMaxLength(8);

    Label2 = new QLabel(QStringLiteral("Size"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(97, 6);
    Label2->adjustSize();
    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(97, 20, 85, 22);
    // At least one colour is moved, and the upper bound of 256 also fits the uint16_t that a load
    // passes on.
    SpinEdit1->SetBounds(1, 256);
    SpinEdit1->SetValue(16);

    Button1 = new QPushButton(QStringLiteral("Load palette"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 49, 85, 25);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(97, 49, 85, 25);
    SetDefaultButton(CancelButton);
    SetCancelButton(CancelButton);

    connect(Button1, &QPushButton::clicked, this, Command(this, &TPalForm::Button1Click));
    connect(CancelButton, &QPushButton::clicked, this, Command(this, &TPalForm::CancelButtonClick));
}

void TPalForm::ChangeForm(uint8_t mode) {
    // Minus one stands for no row and leaves the offset empty. A row of 0 or more indexes
    // ShownBlocks directly, so it must be a listed row; offset 0x1A2B shows as 00001A2B.
    const int row = m_mainForm != nullptr ? m_mainForm->CurrentRow() : -1;
    Edit1->setText(row >= 0 ? QStringLiteral("%1")
                                  .arg(m_state.ShownBlocks[static_cast<size_t>(row)]->Offset, 8, 16,
                                       QLatin1Char('0'))
                                  .toUpper()
                            : QString());
    // Button1Click reads the mode later to choose its direction, so it has to match the caption
    // and button text set below; a value other than 0 means save.
    PalDialogMode = mode;
    if (mode == 0) {
        setWindowTitle(QStringLiteral("Load from..."));
        Button1->setText(QStringLiteral("Load palette"));
    } else {
        setWindowTitle(QStringLiteral("Save to..."));
        Button1->setText(QStringLiteral("Save palette"));
    }
    show();
    activateWindow();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TPalForm::Button1Click() {
    const QString text = Edit1->text();
    const std::string digits = text.toStdString();
    if (!IsHexString(digits)) {
        m_dialogs.Message(this, QLatin1Char('"') + text +
                                    QStringLiteral("\" is incorrect hexadecimal value."));
        return;
    }
    const uint32_t offset = HexToInt(digits);
    // A count typed and not yet brought into its bounds counts as the bounds make it.
    const auto count = static_cast<uint32_t>(SpinEdit1->Clamp(SpinEdit1->Value()));
    // Tested before the palette or the image is touched, so a refusal changes neither and leaves
    // the dialog open.
    if (!PalFitsRom(PalDialogMode, offset, count, m_state.RomSize)) {
        m_dialogs.Message(this, OutOfRomMessage);
        return;
    }
    if (PalDialogMode == 0) {
        GBAColorsToPal(m_state.Palette, m_state.RomImage, offset, static_cast<uint16_t>(count));
        if (m_mainForm != nullptr) {
            m_mainForm->DrawPal();
            m_mainForm->ShowPic();
        }
    } else {
        // The image has to reach the last colour before PalToGBAColors writes there: offset 239
        // with 16 colours needs 271 bytes.
        GrowRom(m_state.RomImage, m_state.RomSize, uint64_t(offset) + 2 * uint64_t(count));
        PalToGBAColors(m_state.Palette, m_state.RomImage, offset, count);
        // A refused write leaves the new colours in the image and the dialog open: a later
        // write stores the whole image.
        RewriteRomFile(ToPath(m_state.RomFileName), m_state.RomImage);
    }
    close();
}

void TPalForm::CancelButtonClick() {
    close();
}

// Undoes the setEnabled(false) that the main form does before ChangeForm; without it the main
// window would take no input after the dialog has gone.
void TPalForm::FormClose() {
    if (m_mainForm != nullptr) {
        m_mainForm->setEnabled(true);
    }
}

} // namespace orvimo
