// The insertion dialog's frame.
#include "Insert.h"

#include "Application.h"

#include <QShowEvent>

namespace orvimo {

TInsertForm::TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("InsertForm"));
    setWindowTitle(QStringLiteral("Insert data"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    SetFormHeight(FileModeHeight);
}

void TInsertForm::SetFormHeight(int height) {
    setFixedSize(ClientWidth, height - TitleAndFrameHeight);
}

void TInsertForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnDesktop(*this);
    }
    QDialog::showEvent(event);
}

} // namespace orvimo
