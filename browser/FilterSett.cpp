// The filter settings dialog.
#include "FilterSett.h"

namespace orvimo {

TFilterSettingsForm::TFilterSettingsForm(MainState& state, DialogService& dialogs, QWidget* parent)
    // A tool window: a small title bar with only a close button, not resizable.
    : TFixedDialog("FilterSettingsForm", QStringLiteral("Filter settings"), QSize(172, 126),
                   Qt::Tool, parent),
      m_state(state), m_dialogs(dialogs) {}

} // namespace orvimo
