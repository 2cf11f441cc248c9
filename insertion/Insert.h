// The insertion dialog, which writes a data file or the tiles of a bitmap into the ROM.
#pragma once

#include "Dib.h"
#include "FixedDialog.h"
#include "Windows.h"

#include <QPoint>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace orvimo {

struct MainState;
class DialogService;
class TImage;
class TRadioGroup;
class TSpinEdit;

class TInsertForm : public TFixedDialog, public InsertDialog {
    Q_OBJECT
public:
    // The dialog's heights are given as the window's outer height, title bar and frame
    // included; the client area is this much lower.
    static constexpr int TitleAndFrameHeight = 30;
    static constexpr int FileModeHeight = 156;
    static constexpr int BitmapModeHeight = 440;
    static constexpr int ClientWidth = 299;

    // Reads the compression choice from the settings, so the main window, which loads them,
    // is created first.
    TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);
    ~TInsertForm() override;

    // The main window whose current row prefills the offset and which the closing enables.
    void SetMainWindow(MainWindowLink& mainWindow) { m_mainWindow = &mainWindow; }

    // Opens the dialog on InsertFileName: 0 for a data file, 1 for a bitmap.
    void ChangeType(uint8_t mode) override;

    // Sets the window's outer height (FileModeHeight or BitmapModeHeight).
    void SetFormHeight(int height);

    // 0 file mode, 1 bitmap mode: the mode of the last opening.
    uint8_t InsertMode() const { return m_insertMode; }
    // The working bitmap of bitmap mode; none while the dialog is closed.
    const TDIB* InsertBitmap() const { return m_insertBitmap.get(); }

    // The controls, named as the rest of the program knows them. Qt owns them.
    TRadioGroup* RadioGroup2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    TSpinEdit* Edit2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    QPushButton* InsertButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The dialog and the write (Insert.cpp).
    void RadioGroup1Click();
    void InsertButtonClick();
    // The insertion proper of `source`, all of whose bytes go in. A packed insertion hands
    // the bytes over to the found-block list.
    void InsertData(TArr& source);
    void CancelButtonClick();

    // The bitmap source and its preview (InsertBitmap.cpp).
    void LoadBMPData();
    void DrawPic();
    void Edit2Change();
    void RadioGroup2Click();
    void Image1DblClick(const QPoint& position);

protected:
    void FormClose() override;

private:
    void CreateControls();
    void BindEvents();
    void FormCreate();
    // The zoom of RadioGroup2: 1 to 3.
    int Zoom() const;
    // Image1 at the working bitmap's size times the zoom.
    void SizeImageToZoom();
    // DrawPic and the zoomed size, with the scroll positions kept.
    void RedrawPreview();

    MainState& m_state;
    DialogService& m_dialogs;
    MainWindowLink* m_mainWindow = nullptr;
    uint8_t m_insertMode = 0;
    std::unique_ptr<TDIB> m_insertBitmap;
};

} // namespace orvimo
