// The main window's construction, the rows of its result list as the other windows see them,
// and the About box.
#include "MainForm.h"

#include "About.h"
#include "ListBox.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace orvimo {

TMainForm::TMainForm(MainState& state, DialogService& dialogs, const QString& programDir,
                     QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dialogs(dialogs), m_programDir(programDir) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvimo 2"));
    // The control pointers start as null, so the controls are created before the steps that work
    // with them.
    CreateControls();
    CreateMenus();
    CreateFileRequests();
    BindEvents();
    FormCreate();
}

TMainForm::~TMainForm() = default;

int TMainForm::CurrentRow() const {
    const QModelIndex current = ListBox1->currentIndex();
    // A row at or beyond ShownCount is treated as no row, so callers can use the result as an
    // index into the shown results. A valid index has a row of at least 0, which makes the cast
    // harmless.
    if (!current.isValid() || static_cast<uint32_t>(current.row()) >= m_state.ShownCount) {
        return -1;
    }
    return current.row();
}

std::vector<int> TMainForm::SelectedRows() const {
    std::vector<int> rows;
    const QItemSelectionModel* selection = ListBox1->selectionModel();
    if (selection == nullptr) {
        return rows;
    }
    for (const QItemSelectionRange& range : selection->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (static_cast<uint32_t>(row) < m_state.ShownCount) {
                rows.push_back(row);
            }
        }
    }
    // The ranges come in the order the selection was built: picking 7 to 8 and then 2 to 3 gives
    // 7, 8, 2, 3, sorted to 2, 3, 7, 8. Sorting must come first, as unique only drops equal
    // neighbours.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TMainForm::About1Click() {
    // Does nothing as long as SetWindows has not supplied an About window.
    if (m_windows.AboutForm)
        m_windows.AboutForm->ShowAbout();
}

} // namespace orvimo
