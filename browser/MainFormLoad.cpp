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

#include <algorithm>
#include <limits>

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
        // Set by the program: the list raises no click.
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

// The file is read whole into a buffer of its own before anything of the ROM open now is
// given up: a file that cannot be read leaves that ROM, its name, the caption, the pointer
// map, the blocks, the list and the views as they were, so that no later write can store one
// ROM's bytes under another's name.
void TMainForm::LoadLZData(const QString& fileName) {
    // No window takes input until the load has ended, and what was typed or clicked meanwhile
    // is dropped. What the closed file dialog covered is drawn again before the read.
    TUserInputBlock noInput;
    noInput.ShowWindows();
    TArr image = ReadRomFile(ToPath(fileName));

    ClearLZList(m_state.FoundBlockList);
    m_state.ShownCount = 0;
    m_state.ShownBlocks.clear(); // they named the blocks just released
    ListModel->Clear();
    setWindowTitle(QStringLiteral("Orvimo 2 | ") + QFileInfo(fileName).fileName());
    m_state.RomFileName = fileName;
    m_state.RomImage = std::move(image);
    m_state.RomSize = static_cast<uint32_t>(m_state.RomImage.size());
    m_state.PointerMap = {}; // the old map goes before the new one is built
    m_state.PointerMap =
        BuildPointerMap(m_state.RomImage, m_state.RomSize, m_state.ProgramSettings.PtReference);

    TProgressForm* progress = m_windows.ProgressForm;
    TGauge* gauge = progress != nullptr ? progress->Gauge1() : nullptr;
    const uint32_t words = m_state.RomSize / 4;
    if (gauge != nullptr) {
        gauge->setMaximum(static_cast<int>(words > 0 ? words - 1 : 0));
        gauge->SetProgress(0);
    }

    // The progress window appears and repaints at each whole percent.
    {
        setEnabled(false);
        // A ROM of fewer than 4 bytes has no word to test and shows no progress.
        const bool showProgress = progress != nullptr && words > 0;
        if (showProgress) {
            progress->show();
            // Over every other window of the program, the About box included.
            progress->raise();
            noInput.ShowWindows();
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
        } restore{*this, showProgress ? progress : nullptr};

        int percent = gauge != nullptr ? gauge->PercentDone() : 0;
        ScanLZBlocks(m_state.RomImage, m_state.RomSize, m_state.FoundBlockList,
                     [&](uint32_t wordsDone) {
                         if (gauge == nullptr) {
                             return;
                         }
                         // A ROM has at most 2^30 words; the gauge clamps to its maximum.
                         gauge->SetProgress(static_cast<int>(
                             std::min<uint32_t>(wordsDone, std::numeric_limits<int>::max())));
                         if (showProgress && gauge->PercentDone() != percent) {
                             percent = gauge->PercentDone();
                             noInput.ShowWindows();
                         }
                     });
    }
    noInput.DropPendingInput();
}

} // namespace orvimo
