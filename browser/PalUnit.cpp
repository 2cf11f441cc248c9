// The palette-at-offset dialog.
#include "PalUnit.h"

namespace orvimo {

TPalForm::TPalForm(MainState& state, DialogService& dialogs, QWidget* parent)
    // The caption follows the mode of each opening; loading is the mode until the first one.
    : TFixedDialog("PalForm", QStringLiteral("Load from..."), QSize(190, 81), Qt::Dialog, parent),
      m_state(state), m_dialogs(dialogs) {}

} // namespace orvimo
