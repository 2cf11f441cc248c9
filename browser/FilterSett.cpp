// The filter settings dialog's frame.
#include "FilterSett.h"

#include "Application.h"

namespace orvimo {

TFilterSettingsForm::TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FilterSettingsForm"));
    setWindowTitle(QStringLiteral("Filter settings"));
    // A tool window: a small title bar with only a close button, not resizable.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFixedSize(172, 126);
    CentreOnDesktop(*this);
}

} // namespace orvimo
