// The insertion dialog's frame.
#include "Insert.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace orvimo {
namespace {

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is known once the window was shown; before that it is the client area.
        const QRect desktop = screen->geometry();
        const QSize frame = window.frameGeometry().size();
        window.move(desktop.x() + (desktop.width() - frame.width()) / 2,
                    desktop.y() + (desktop.height() - frame.height()) / 2);
    }
}

} // namespace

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
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

} // namespace orvimo
