// The insertion dialog.
#include "Insert.h"

namespace orvimo {

TInsertForm::TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : TFixedDialog("InsertForm", QStringLiteral("Insert data"),
                   QSize(ClientWidth, FileModeHeight - TitleAndFrameHeight),
                   Qt::Dialog | Qt::WindowSystemMenuHint, parent),
      m_state(state), m_dialogs(dialogs) {}

void TInsertForm::ChangeType(uint8_t /*mode*/) {}

void TInsertForm::SetFormHeight(int height) {
    SetClientSize(QSize(ClientWidth, height - TitleAndFrameHeight));
}

} // namespace orvimo
