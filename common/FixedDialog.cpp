#include "FixedDialog.h"

#include "Application.h"

#include <QHideEvent>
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

void TFixedDialog::SetDefaultButton(QPushButton* button) {
    button->setDefault(true);
}

void TFixedDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnDesktop(*this);
    }
    QDialog::showEvent(event);
}

// Every way of closing ends in a hide by the program: a button or Enter through done(),
// Escape and the title bar's button through reject(). Only the window system hides a dialog
// spontaneously (a minimised desktop), which is no closing.
void TFixedDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        FormClose();
    }
}

} // namespace orvimo
