// The result list and the Filters menu: the filtering into the list's rows, the status bar,
// decoding a row's block on first use, the three switches, the two presets and Ctrl+A.
#include "MainForm.h"

#include "FilterSett.h"
#include "ListBox.h"
#include "ResultListModel.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>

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
    ListBox1->scrollToTop();
}

void TMainForm::CheckLZElem(int row) {
    // Its callers pass a listed row; anything else must not reach past ShownBlocks.
    if (row < 0 || static_cast<uint32_t>(row) >= m_state.ShownCount) {
        return;
    }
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

// A check mark set here runs no handler; the marks follow the switches they mirror.
void TMainForm::Minimalfiltering1Click() {
    TSettings& settings = m_state.ProgramSettings;
    SetMinimalFiltering(settings);
    Withpointers1->setChecked(settings.HasPointer);
    Sizerestriction1->setChecked(settings.SizeRestriction);
    Sizemustbedivisibleby1->setChecked(settings.Divisible);
    ShowResults();
}

void TMainForm::Defaultfiltering1Click() {
    TSettings& settings = m_state.ProgramSettings;
    SetDefaultFiltering(settings);
    Withpointers1->setChecked(settings.HasPointer);
    Sizerestriction1->setChecked(settings.SizeRestriction);
    Sizemustbedivisibleby1->setChecked(settings.Divisible);
    ShowResults();
}

// Ctrl+A, with Shift or Alt held as well or not. The current row stays, no view is redrawn,
// and the key goes on to the list.
void TMainForm::ListBox1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_A) {
        ListBox1->selectAll();
    }
}

// The fields clamp what they are given: a stored value out of a field's range shows clamped.
void TMainForm::ChangeFilterSettings1Click() {
    TFilterSettingsForm* form = m_windows.FilterSettingsForm;
    if (form == nullptr) {
        return;
    }
    const TSettings& settings = m_state.ProgramSettings;
    form->MinSizeEdit->SetValue(settings.MinSize);
    form->MaxSizeEdit->SetValue(settings.MaxSize);
    form->ptReferenceEdit->setText(Hex8Text(settings.PtReference));
    form->DivisorEdit->SetValue(settings.Divisor);
    form->show();
    setEnabled(false);
}

} // namespace orvimo
