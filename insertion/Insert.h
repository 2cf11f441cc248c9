// The insertion dialog, which writes a data file or the tiles of a bitmap into the ROM.
#pragma once

#include "FixedDialog.h"
#include "Windows.h"

namespace orvimo {

struct MainState;
class DialogService;

class TInsertForm : public TFixedDialog, public InsertDialog {
    Q_OBJECT
public:
    // The dialog's heights are given as the window's outer height, title bar and frame
    // included; the client area is this much lower.
    static constexpr int TitleAndFrameHeight = 30;
    static constexpr int FileModeHeight = 156;
    static constexpr int BitmapModeHeight = 440;
    static constexpr int ClientWidth = 299;

    TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // The main window whose current row prefills the offset and which the closing enables.
    void SetMainWindow(MainWindowLink& mainWindow) { m_mainWindow = &mainWindow; }

    void ChangeType(uint8_t mode) override;

    // Sets the window's outer height (FileModeHeight or BitmapModeHeight).
    void SetFormHeight(int height);

private:
    MainState& m_state;
    DialogService& m_dialogs;
    MainWindowLink* m_mainWindow = nullptr;
};

} // namespace orvimo
