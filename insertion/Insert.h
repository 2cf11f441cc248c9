// The insertion dialog: the frame of the window that writes a data file or the tiles of a
// bitmap into the ROM.
#pragma once

#include <QDialog>

namespace orvimo {

struct MainState;
class DialogService;

class TInsertForm : public QDialog {
    Q_OBJECT
public:
    // The dialog's heights are given as the window's outer height, title bar and frame
    // included; the client area is this much lower.
    static constexpr int TitleAndFrameHeight = 30;
    static constexpr int FileModeHeight = 156;
    static constexpr int BitmapModeHeight = 440;
    static constexpr int ClientWidth = 299;

    TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    // Sets the window's outer height (FileModeHeight or BitmapModeHeight).
    void SetFormHeight(int height);

protected:
    // The dialog is centred on the desktop whenever it is shown.
    void showEvent(QShowEvent* event) override;

private:
    MainState& m_state;
    DialogService& m_dialogs;
};

} // namespace orvimo
