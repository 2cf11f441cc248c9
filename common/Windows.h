// The program's windows as they reach one another. The program block creates and owns them;
// these pointers are plain and set once, right after all six windows exist. The two window
// libraries do not know each other's classes: the main window opens the insertion dialog
// through InsertDialog, and the insertion dialog reaches the main window through
// MainWindowLink.
#pragma once

#include <cstdint>

class QWidget;

namespace orvimo {

class TAboutForm;
class TFilterSettingsForm;
class TPalForm;
class TProgressForm;

// The insertion dialog as the main window opens it.
class InsertDialog {
public:
    // Opens the dialog on InsertFileName: 0 for a data file, 1 for a bitmap. The caller has
    // disabled the main window; the dialog enables it again when it closes.
    virtual void ChangeType(uint8_t mode) = 0;

protected:
    ~InsertDialog() = default;
};

// The main window as the dialogs that it opens reach it.
class MainWindowLink {
public:
    // The window that a dialog enables again when it closes.
    virtual QWidget& MainWindow() = 0;
    // The result list's current row (its caret), or -1 when the list has no row.
    virtual int CurrentRow() const = 0;

protected:
    ~MainWindowLink() = default;
};

struct TWindows {
    TFilterSettingsForm* FilterSettingsForm = nullptr;
    TProgressForm* ProgressForm = nullptr;
    TPalForm* PalForm = nullptr;
    InsertDialog* InsertForm = nullptr;
    TAboutForm* AboutForm = nullptr;
};

} // namespace orvimo
