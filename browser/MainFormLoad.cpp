// Opening a ROM: the file read whole, its pointer map, the block scan with its progress window,
// and the view controls set from the settings.
#include "MainForm.h"

#include "ListBox.h"
#include "PathText.h"
#include "ProgressUnit.h"
#include "RadioGroup.h"
#include "ResultListModel.h"
#include "SpinEdit.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

namespace orvimo {

void TMainForm::OpenRomClick() {
    const std::optional<QString> path = m_dialogs.OpenFile(this, OpenFile);
    if (!path) {
        return;
    }
    OpenFile.InitialPath = *path;
    LoadLZData(*path);
    ShowResults();

    Filters1->menuAction()->setEnabled(true);
    ExtractButton->setEnabled(true);
    ExtractRawButton->setEnabled(true);
    InsertButton->setEnabled(true);
    VisRad->setEnabled(true);
    ListBox1->setEnabled(true);
    if (m_state.ShownCount > 0) {
        const QModelIndex first = ListModel->index(0);
        ListBox1->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    }

    // A control whose value really changes runs its handler, which draws its view; at a later
    // open the controls already hold these values and only the palette is drawn again.
    TSettings& settings = m_state.ProgramSettings;
    VisRad->SetItemIndex(settings.VisualizationType);
    BPPRad->SetItemIndex(settings.BPP / 8);
    if (settings.BPP == 4) {
        MakeGrayPal16(m_state.Palette);
    } else if (settings.BPP == 8) {
        MakeGrayPal256(m_state.Palette);
    }
    DrawPal();
    PixRad->SetItemIndex(settings.PixelSize - 1);
    HexTexRad->SetItemIndex(settings.HexTextMode);
    WidEdit->SetValue(settings.PictureWidth);
}

void TMainForm::LoadLZData(const QString& fileName) {
    // Read first: a file that cannot be read leaves the ROM open now, its name, its blocks and
    // the list as they were.
    TArr image = ReadRomFile(ToPath(fileName));

    ClearLZList(m_state.FoundBlockList);
    m_state.ShownCount = 0;
    ListModel->Clear();
    setWindowTitle(QStringLiteral("Orvimo 2 | ") + QFileInfo(fileName).fileName());
    m_state.RomFileName = fileName;
    m_state.RomImage = std::move(image);
    m_state.RomSize = static_cast<uint32_t>(m_state.RomImage.size());
    m_state.PointerMap =
        BuildPointerMap(m_state.RomImage, m_state.RomSize, m_state.ProgramSettings.PtReference);

    TProgressForm* progress = m_windows.ProgressForm;
    TGauge* gauge = progress != nullptr ? progress->Gauge1() : nullptr;
    const uint32_t words = m_state.RomSize / 4;
    if (gauge != nullptr) {
        gauge->setMaximum(static_cast<int>(words > 0 ? words - 1 : 0));
        gauge->SetProgress(0);
    }
    setEnabled(false);
    if (progress != nullptr) {
        progress->show();
    }
    // Whatever the scan does, the main window takes input again and the progress goes.
    struct Restore {
        TMainForm& form;
        TProgressForm* progress;
        ~Restore() {
            form.setEnabled(true);
            if (progress != nullptr) {
                progress->hide();
            }
        }
    } restore{*this, progress};
    ScanLZBlocks(m_state.RomImage, m_state.RomSize, m_state.FoundBlockList,
                 [gauge](uint32_t wordsDone) {
                     if (gauge != nullptr) {
                         gauge->SetProgress(static_cast<int>(wordsDone));
                     }
                 });
}

} // namespace orvimo
