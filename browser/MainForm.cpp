// The main window's construction, and the handlers whose features are still to come.
#include "MainForm.h"

#include "About.h"
#include "Funcs.h"

#include <QPainter>

namespace orvimo {

TMainForm::TMainForm(MainState& state, DialogService& dialogs, const QString& programDir,
                     QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dialogs(dialogs), m_programDir(programDir) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvimo 2"));
    CreateControls();
    CreateMenus();
    CreateFileRequests();
    BindEvents();
    FormCreate();
}

TMainForm::~TMainForm() = default;

// ROM loading.
void TMainForm::OpenRomClick() {}
void TMainForm::LoadLZData() {}

// Result list and filter menu.
void TMainForm::ShowResults() {}
void TMainForm::CheckLZElem(int /*row*/) {}
void TMainForm::Withpointers1Click() {}
void TMainForm::Sizemustbedivisibleby1Click() {}
void TMainForm::Sizerestriction1Click() {}
void TMainForm::Minimalfiltering1Click() {}
void TMainForm::Defaultfiltering1Click() {}
void TMainForm::ListBox1KeyDown(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) {}
void TMainForm::ChangeFilterSettings1Click() {}

// Graphics view and palette editing.
void TMainForm::ShowPic() {}
void TMainForm::DrawPal() {}
void TMainForm::BPPRadClick() {}
void TMainForm::PixRadClick() {}
void TMainForm::WidEditChange() {}
void TMainForm::SpeedButton1Click() {}
void TMainForm::SpeedButton2Click() {}
void TMainForm::SpeedButton3Click() {}
void TMainForm::SpeedButton4Click() {}
void TMainForm::SpeedButton5Click() {}
void TMainForm::SpeedButton6Click() {}
void TMainForm::SpeedButton7Click() {}
void TMainForm::SpeedButton8Click() {}
void TMainForm::Image2DblClick() {}
void TMainForm::Setaspalette1Click() {}

// Hex and text view and the view switch.
void TMainForm::ShowHexTex() {}
void TMainForm::VisRadClick() {}
void TMainForm::ListBox1Click() {}
void TMainForm::HexTexRadClick() {}
void TMainForm::CharTabBoxChange() {}
void TMainForm::OpTabButtonClick() {}
void TMainForm::HexGridDrawCell(QPainter& /*painter*/, int /*col*/, int /*row*/,
                                const QRect& /*rect*/) {}

// Extraction.
void TMainForm::ExtractButtonClick() {}
void TMainForm::ExtractRawButtonClick() {}
void TMainForm::SaveBMPButtonClick() {}
void TMainForm::Extractselected1Click() {}
void TMainForm::SaveselectedasBMP1Click() {}

// Palette files and the palette at a ROM offset.
void TMainForm::LoadPalRomButtonClick() {}
void TMainForm::SavePalRomButtonClick() {}
void TMainForm::LoadPalFileButtonClick() {}
void TMainForm::SavePalFileButtonClick() {}
void TMainForm::LoadPalGBAButtonClick() {}
void TMainForm::SavePalGBAButtonClick() {}

// About box.
void TMainForm::About1Click() {
    if (m_windows.AboutForm)
        m_windows.AboutForm->ShowAbout();
}

// Insertion.
void TMainForm::InsertButtonClick() {}
void TMainForm::InsertBMPButtonClick() {}

} // namespace orvimo
