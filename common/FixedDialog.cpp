#include "FixedDialog.h"

#include "Application.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace orvimo {

TFixedDialog::TFixedDialog(const char* objectName, const QString& caption, QSize clientSize,
                           Qt::WindowFlags frame, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setWindowFlags(frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    SetClientSize(clientSize);
    CentreOnDesktop(*this);
}

void TFixedDialog::SetClientSize(QSize size) {
    setFixedSize(size);
}

// Qt keeps the button set default by the program as the dialog's main default: a button that
// takes the default with the focus (auto-default) hands it back to this one when it loses it.
void TFixedDialog::SetDefaultButton(QPushButton* button) {
    button->setDefault(true);
}

void TFixedDialog::SetCancelButton(QPushButton* button) {
    m_cancelButton = button;
}

// The main window is disabled while one of these dialogs is open, so the dialog must take the
// keyboard at once, also where no window manager hands it over.
void TFixedDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnDesktop(*this);
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        activateWindow();
    }
}

// Every way of closing ends in a hide by the program: a button or Enter through done() or
// close(), Escape and the title bar's button through reject(), which never passes through
// closeEvent. Only the window system hides a dialog spontaneously (a minimised desktop),
// which is no closing.
void TFixedDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        FormClose();
    }
}

void TFixedDialog::keyPressEvent(QKeyEvent* event) {
    if (m_cancelButton != nullptr && event->matches(QKeySequence::Cancel)) {
        if (m_cancelButton->isVisible() && m_cancelButton->isEnabled()) {
            m_cancelButton->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orvimo
