// The main window: the result list, the graphics and the hex views, the palette panel, the
// menus and the file dialogs it asks through. Its handlers are split by feature over the
// MainForm*.cpp files.
#pragma once

#include "DialogService.h"
#include "MainState.h"
#include "Windows.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace orvimo {

class THexGrid;
class TImage;
class TListBox;
class TRadioGroup;
class TResultListModel;
class TSpinEdit;
class TStatusBarPro;

class TMainForm : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    // `programDir` is the folder of the program file, which holds "settings.ini". The state and
    // the dialog service must outlive the window. Loads the settings and sets the window up;
    // a settings error is shown through `dialogs` and the set-up goes on.
    TMainForm(MainState& state, DialogService& dialogs, const QString& programDir,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    static constexpr int DefaultWidth = 792;
    static constexpr int DefaultHeight = 500;
    static constexpr int SmallestWidth = 780;
    static constexpr int SmallestHeight = 440;

    // The window's controls, named as the rest of the program knows them. Qt owns them.
    QWidget* ClientArea = nullptr;
    QLabel* OfOrLabel = nullptr;
    TRadioGroup* VisRad = nullptr;
    QPushButton* ExtractButton = nullptr;
    QPushButton* ExtractRawButton = nullptr;
    QPushButton* InsertButton = nullptr;
    TListBox* ListBox1 = nullptr;
    TResultListModel* ListModel = nullptr; // the rows of ListBox1
    QWidget* GraPan = nullptr;
    QWidget* HexTexPan = nullptr;
    TStatusBarPro* StatBar = nullptr;

    TRadioGroup* BPPRad = nullptr;
    TRadioGroup* PixRad = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* WidEdit = nullptr;
    QPushButton* SaveBMPButton = nullptr;
    QPushButton* InsertBMPButton = nullptr;
    QLabel* SizeLabel = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    QWidget* PalPan = nullptr;
    QPushButton* LoadPalRomButton = nullptr;
    QPushButton* SavePalRomButton = nullptr;
    QPushButton* LoadPalFileButton = nullptr;
    QPushButton* SavePalFileButton = nullptr;
    QPushButton* LoadPalGBAButton = nullptr;
    QPushButton* SavePalGBAButton = nullptr;
    TImage* Image2 = nullptr;
    std::array<QToolButton*, 8> SpeedButtons{}; // SpeedButton1 .. SpeedButton8

    TRadioGroup* HexTexRad = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CharTabBox = nullptr;
    QPushButton* OpTabButton = nullptr;
    THexGrid* HexGrid = nullptr;

    QMenu* File1 = nullptr;
    QAction* OpenRom = nullptr;
    QMenu* Filters1 = nullptr;
    QAction* Withpointers1 = nullptr;
    QAction* Sizemustbedivisibleby1 = nullptr;
    QAction* Sizerestriction1 = nullptr;
    QAction* N3 = nullptr;
    QAction* ChangeFilterSettings1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Minimalfiltering1 = nullptr;
    QAction* Defaultfiltering1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    QMenu* ListMenu = nullptr;
    QAction* Extractselected1 = nullptr;
    QAction* Extractwithoutdecompression1 = nullptr;
    QAction* SaveselectedasBMP1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Setaspalette1 = nullptr;

    // The file dialogs; a handler may keep the chosen name in InitialPath for the next time.
    // The colour dialog is DialogService::ChooseColor.
    FileRequest OpenFile;
    FileRequest OpenACT;
    FileRequest SaveACT;
    FileRequest OpenData;
    FileRequest SaveData;
    FileRequest OpenPic;
    FileRequest OpenTbl;
    FileRequest MassDataSave;

    // The other windows, once the application has created them all.
    void SetWindows(const TWindows& windows) { m_windows = windows; }

    // The result list's current row (its caret, selected or not), or -1 without one.
    int CurrentRow() const override;
    // The selected rows of the result list, in ascending order.
    std::vector<int> SelectedRows() const;
    QWidget& MainWindow() override { return *this; }

    // The full path of "settings.ini".
    const QString& SettingsPath() const { return m_settingsPath; }
    // The settings asked for a maximised window: it then holds the maximised state before it is
    // first shown, and its normal bounds are the centred default size.
    bool OpensMaximized() const { return m_opensMaximized; }

    // ROM loading. The load reads the file before it gives up anything of the ROM open now,
    // so a file that cannot be read leaves that ROM as it was.
    void OpenRomClick();
    void LoadLZData(const QString& fileName);
    // Result list and filter menu.
    void ShowResults();
    void CheckLZElem(int row);
    void Withpointers1Click();
    void Sizemustbedivisibleby1Click();
    void Sizerestriction1Click();
    void Minimalfiltering1Click();
    void Defaultfiltering1Click();
    void ListBox1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ChangeFilterSettings1Click();
    // Graphics view and palette editing.
    void ShowPic();
    void DrawPal();
    void BPPRadClick();
    void PixRadClick();
    void WidEditChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void Image2DblClick();
    void Setaspalette1Click();
    // Hex and text view and the view switch.
    void ShowHexTex();
    void VisRadClick();
    void ListBox1Click();
    void HexTexRadClick();
    void CharTabBoxChange();
    void OpTabButtonClick();
    void HexGridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    // Extraction.
    void ExtractButtonClick();
    void ExtractRawButtonClick();
    void SaveBMPButtonClick();
    void Extractselected1Click();
    void Extractwithoutdecompression1Click();
    void SaveselectedasBMP1Click();
    // The three kinds: each asks for a base name and writes one file per selected row.
    void ExtractSelected();
    void ExtractRaw();
    void SaveAsBMP();
    // Palette files and the palette at a ROM offset.
    void LoadPalRomButtonClick();
    void SavePalRomButtonClick();
    void LoadPalFileButtonClick();
    void SavePalFileButtonClick();
    void LoadPalGBAButtonClick();
    void SavePalGBAButtonClick();
    // About box.
    void About1Click();
    // Insertion.
    void InsertButtonClick();
    void InsertBMPButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainFormLayout.cpp
    void CreateControls();
    void CreateGraphicsPanel();
    void CreateHexPanel();
    void CreateMenus();
    void CreateFileRequests();
    void BindEvents();
    // MainFormExtract.cpp: the walk over the selected rows, in ascending order.
    void ExtractBlocks(TExtractKind kind);
    // MainFormGraphics.cpp: the value of WidEdit as tiles per picture row, for the tile view and
    // the bitmap extraction: never below 1, and an error for a width no picture can have.
    uint32_t PictureTilesPerRow() const;
    // MainFormFrame.cpp
    void FormCreate();
    void FormResize();
    void FormClose();

    MainState& m_state;
    DialogService& m_dialogs;
    TWindows m_windows;
    QString m_programDir;
    QString m_settingsPath;
    bool m_opensMaximized = false;
    bool m_centreAtShow = false;
    bool m_settingsSaved = false;
};

} // namespace orvimo
