// The program's other windows as the main window reaches them. The application creates and
// owns them; these pointers are plain and set once, right after all six windows exist.
#pragma once

namespace orvimo {

class TAboutForm;
class TFilterSettingsForm;
class TInsertForm;
class TPalForm;
class TProgressForm;

struct TWindows {
    TFilterSettingsForm* FilterSettingsForm = nullptr;
    TProgressForm* ProgressForm = nullptr;
    TPalForm* PalForm = nullptr;
    TInsertForm* InsertForm = nullptr;
    TAboutForm* AboutForm = nullptr;
};

} // namespace orvimo
