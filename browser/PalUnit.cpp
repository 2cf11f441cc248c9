// The palette-at-offset dialog's frame.
#include "PalUnit.h"

#include "Application.h"

#include <QShowEvent>

namespace orvimo {

TPalForm::TPalForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("PalForm"));
    // The caption follows the mode of each opening; loading is the mode until the first one.
    setWindowTitle(QStringLiteral("Load from..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFixedSize(190, 81);
    CentreOnDesktop(*this);
}

void TPalForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnDesktop(*this);
    }
    QDialog::showEvent(event);
}

} // namespace orvimo
