// The result list and the Filters menu: the filtering into the list's rows, the status bar,
// decoding a row's block on first use, the three switches, the two presets and Ctrl+A.
#include "MainForm.h"

#include "ListBox.h"
#include "ResultListModel.h"
#include "StatusPanels.h"

#include <QAction>
#include <QItemSelectionModel>

namespace orvimo {

void TMainForm::ShowResults() {
    const TSettings& settings = m_state.ProgramSettings;
    m_state.ShownCount = FilterBlocks(m_state.FoundBlockList, m_state.PointerMap,
                                      FilterBoundsOf(settings), m_state.ShownBlocks);
    ListModel->SetRows(m_state.ShownBlocks, m_state.ShownCount);

    const TFilterTexts texts =
        FilterTexts(settings, m_state.ShownCount, m_state.FoundBlockList.Count);
    for (int panel = 0; panel < 4; ++panel) {
        StatBar->SetPanelText(panel, QString::fromStdString(texts.Panels[panel]));
    }
    Sizemustbedivisibleby1->setText(QString::fromStdString(texts.DivisorCaption));

    // The caret goes to the first row with nothing selected, and no view is redrawn.
    if (m_state.ShownCount > 0) {
        ListBox1->selectionModel()->setCurrentIndex(ListModel->index(0),
                                                    QItemSelectionModel::NoUpdate);
    }
}

void TMainForm::CheckLZElem(int row) {
    DecodeOnFirstUse(*m_state.ShownBlocks[static_cast<size_t>(row)], m_state.RomImage);
}

void TMainForm::Withpointers1Click() {
    m_state.ProgramSettings.HasPointer = Withpointers1->isChecked();
    ShowResults();
}

void TMainForm::Sizemustbedivisibleby1Click() {
    m_state.ProgramSettings.Divisible = Sizemustbedivisibleby1->isChecked();
    ShowResults();
}

void TMainForm::Sizerestriction1Click() {
    m_state.ProgramSettings.SizeRestriction = Sizerestriction1->isChecked();
    ShowResults();
}

void TMainForm::Minimalfiltering1Click() {
    TSettings& settings = m_state.ProgramSettings;
    Withpointers1->setChecked(false);
    settings.HasPointer = false;
    Sizerestriction1->setChecked(false);
    settings.SizeRestriction = false;
    Sizemustbedivisibleby1->setChecked(false);
    settings.Divisible = false;
    ShowResults();
}

void TMainForm::Defaultfiltering1Click() {
    TSettings& settings = m_state.ProgramSettings;
    Withpointers1->setChecked(true);
    settings.HasPointer = true;
    settings.PtReference = 0xF8000000u;
    Sizerestriction1->setChecked(true);
    settings.SizeRestriction = true;
    settings.MaxSize = 8388608;
    settings.MinSize = 32;
    Sizemustbedivisibleby1->setChecked(true);
    settings.Divisible = true;
    settings.Divisor = 32;
    ShowResults();
}

void TMainForm::ListBox1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_A) {
        ListBox1->selectAll();
    }
}

void TMainForm::ChangeFilterSettings1Click() {}

} // namespace orvimo
