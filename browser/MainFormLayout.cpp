// The main window's controls, menus and file dialogs: captions, places, start states and the
// handlers their events are bound to. Places are absolute; FormResize moves what follows the
// window's size.
#include "MainForm.h"

#include "Application.h"
#include "HexGridView.h"
#include "Image.h"
#include "ListBox.h"
#include "MainFormGlyphs.h"
#include "RadioGroup.h"
#include "ResultListModel.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace orvimo {

namespace {

// Hands back the same pointer with its concrete type, so a control can be created, named and
// stored in one expression. The object name is what Qt's findChild looks controls up by.
template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The place is relative to the parent, which also owns the button and deletes it.
QPushButton* MakeButton(const char* name, const QString& caption, const QRect& place,
                        QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(place);
    return button;
}

// No layout manages these labels, so the label is fitted to its caption once here. A longer text
// set later does not widen it; a caller that changes the text must reserve the room itself.
QLabel* MakeLabel(const char* name, const QString& caption, QPoint place, QWidget* parent) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->move(place);
    label->adjustSize();
    return label;
}

// The order of the items matters to the handlers: they turn the chosen index straight into a
// setting.
TRadioGroup* MakeRadioGroup(const char* name, const QString& caption, const QStringList& items,
                            int columns, const QRect& place, QWidget* parent) {
    auto* group = Named(new TRadioGroup(caption, items, columns, parent), name);
    group->setGeometry(place);
    return group;
}

// The menu creates and owns the action, so no parent is passed.
QAction* MakeAction(const char* name, const QString& caption, QMenu* menu) {
    auto* action = Named(menu->addAction(caption), name);
    return action;
}

// The item starts unchecked; FormCreate sets the marks from the loaded settings, so the menus must
// exist before it runs.
QAction* MakeCheckItem(const char* name, const QString& caption, QMenu* menu) {
    QAction* action = MakeAction(name, caption, menu);
    action->setCheckable(true);
    return action;
}

QAction* MakeSeparator(const char* name, QMenu* menu) {
    return Named(menu->addSeparator(), name);
}

const FileFilter AllFiles{QStringLiteral("All files"), QStringLiteral("*.*")};

} // namespace

// Creates the client area first, since everything else here is its child, and leaves the two view
// panels to their own methods. It must run before FormCreate and BindEvents, which use the
// controls without checking for null.
void TMainForm::CreateControls() {
    ClientArea = Named(new QWidget(this), "ClientArea");
    setCentralWidget(ClientArea);
    // Sends the client area's resize events through eventFilter to FormResize. That method uses
    // the list, both panels and the status bar, so all of them must exist before the first such
    // event is delivered.
    ClientArea->installEventFilter(this);

    OfOrLabel = Named(new QLabel(tr("Offset: Original size"), ClientArea), "OfOrLabel");
    OfOrLabel->setGeometry(42, 0, 90, 13);
    // The caption is wider than its design box; like the original label it grows to its text.
    OfOrLabel->adjustSize();
    // adjustSize may have changed the height too. It is put back to 13 because the list starts at
    // y 13 and FormResize subtracts this label's height to find the list's own.
    OfOrLabel->resize(OfOrLabel->width(), 13);

    // The index is stored as VisualizationType: 0 shows GraPan, 1 shows HexTexPan. The height of
    // 35 is also the top of both panels, and FormResize subtracts it from their height.
    VisRad = MakeRadioGroup("VisRad", tr("Visualization"), {tr("Graphics"), tr("Hex+Text")}, 2,
                            QRect(180, 0, 150, 35), ClientArea);
    VisRad->setEnabled(false);
    ExtractButton =
        MakeButton("ExtractButton", tr("Extract selected"), QRect(330, 7, 90, 25), ClientArea);
    ExtractButton->setEnabled(false);
    ExtractRawButton =
        MakeButton("ExtractRawButton", tr("Extract raw"), QRect(420, 7, 90, 25), ClientArea);
    ExtractRawButton->setEnabled(false);
    InsertButton =
        MakeButton("InsertButton", tr("Insert from file"), QRect(510, 7, 90, 25), ClientArea);
    InsertButton->setEnabled(false);

    ListBox1 = Named(new TListBox(ClientArea), "ListBox1");
    // setModel does not take ownership, so the list is made the model's parent and deletes it.
    ListModel = new TResultListModel(ListBox1);
    ListBox1->setModel(ListModel);
    ListBox1->setFont(FixedPitchFont(13));
    ListBox1->SetItemHeight(13);
    // FormResize replaces the height but keeps the width. The 180 must equal the panels' left
    // edge, since the panels get whatever width the list leaves.
    ListBox1->setGeometry(0, 13, 180, 100);
    ListBox1->setEnabled(false);
    // Without this policy the list would not emit customContextMenuRequested, and its menu would
    // not open.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    GraPan = Named(new QWidget(ClientArea), "GraPan");
    // 180 + 612 gives the design width of 792. The hex panel takes the same place; both start
    // hidden, and VisRadClick shows one and hides the other.
    GraPan->setGeometry(180, 35, 612, 400);
    GraPan->hide();
    CreateGraphicsPanel();

    HexTexPan = Named(new QWidget(ClientArea), "HexTexPan");
    HexTexPan->setGeometry(180, 35, 612, 400);
    HexTexPan->hide();
    CreateHexPanel();

    StatBar = Named(new TStatusBarPro({180, 130, 150, 50}, ClientArea), "StatBar");
    // Only the height of 19 lasts: FormResize moves the bar to the bottom edge and gives it the
    // client area's width.
    StatBar->setGeometry(0, 0, 792, 19);
}

// Places are relative to GraPan: the choices in the top 35 pixels, the two bitmap buttons down to
// 60, the scrolled picture below, and the palette panel at the right.
void TMainForm::CreateGraphicsPanel() {
    // BPPRadClick computes the depth as 4 + 4 * index, so index 0 is 4 and index 1 is 8. A
    // reordered or added item would change the meaning.
    BPPRad = MakeRadioGroup("BPPRad", tr("Format"), {tr("4BPP"), tr("8BPP")}, 2,
                            QRect(0, 0, 115, 35), GraPan);
    // The index plus one is the zoom factor, which ShowPic clamps to 1 to 3.
    PixRad = MakeRadioGroup("PixRad", tr("Pixel size"), {tr("x1"), tr("x2"), tr("x3")}, 3,
                            QRect(115, 0, 115, 35), GraPan);
    Label1 = MakeLabel("Label1", tr("Width"), QPoint(230, 0), GraPan);
    WidEdit = Named(new TSpinEdit(GraPan), "WidEdit");
    WidEdit->setGeometry(230, 13, 65, 22);
    WidEdit->SetBounds(1, 256);
    // Set before BindEvents connects the Change signal, so this start value does not run
    // WidEditChange.
    WidEdit->SetValue(16);
    SaveBMPButton =
        MakeButton("SaveBMPButton", tr("Save selected as BMP"), QRect(0, 35, 115, 25), GraPan);
    InsertBMPButton =
        MakeButton("InsertBMPButton", tr("Insert from BMP"), QRect(116, 35, 115, 25), GraPan);
    // The caption is a placeholder until ShowPic writes the tile count of the current block.
    SizeLabel = MakeLabel("SizeLabel", tr("SizeLabel"), QPoint(232, 40), GraPan);
    // Room for the largest tile count up to the palette panel of the smallest window.
    SizeLabel->resize(120, SizeLabel->height());

    ScrollBox1 = Named(new QScrollArea(GraPan), "ScrollBox1");
    // The top of 60 is repeated in FormResize, which makes the box 60 pixels shorter than the
    // panel. Change both together.
    ScrollBox1->setGeometry(0, 60, 356, 340);
    // The picture keeps the size ShowPic gives it and the box scrolls over it. Were it resizable,
    // the box would stretch the picture and spoil the square pixels.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    // Created without a parent because setWidget below makes it a child of the scroll area, which
    // then owns it.
    Image1 = Named(new TImage, "Image1");
    Image1->resize(256, 16);
    ScrollBox1->setWidget(Image1);

    PalPan = Named(new QWidget(GraPan), "PalPan");
    // 356 + 256 fills the panel's width of 612. FormResize keeps the width of 256 and moves the
    // panel to the right edge.
    PalPan->setGeometry(356, 0, 256, 400);
    LoadPalRomButton =
        MakeButton("LoadPalRomButton", tr("Load from ROM"), QRect(0, 0, 84, 25), PalPan);
    SavePalRomButton =
        MakeButton("SavePalRomButton", tr("Save to ROM"), QRect(0, 24, 84, 25), PalPan);
    LoadPalFileButton =
        MakeButton("LoadPalFileButton", tr("Load ACT"), QRect(86, 0, 84, 25), PalPan);
    SavePalFileButton =
        MakeButton("SavePalFileButton", tr("Save as ACT"), QRect(86, 24, 84, 25), PalPan);
    LoadPalGBAButton =
        MakeButton("LoadPalGBAButton", tr("Load GBA pal."), QRect(172, 0, 84, 25), PalPan);
    SavePalGBAButton =
        MakeButton("SavePalGBAButton", tr("Save GBA pal."), QRect(172, 24, 84, 25), PalPan);
    Image2 = Named(new TImage(PalPan), "Image2");
    // Exactly the size of the 16 x 16 grid of 16-pixel cells that DrawPal paints. The picture is
    // therefore not scaled, and Image2DblClick can use positions in the control as positions in
    // the grid.
    Image2->setGeometry(0, 50, 256, 256);
    // Index i stands for button i + 1 in the object name, in the glyph number and in the handler
    // table of BindEvents, so the three must keep one order. The first button, for example, has
    // the up arrow and moves the palette rows up.
    for (int i = 0; i < static_cast<int>(SpeedButtons.size()); ++i) {
        auto* button = new QToolButton(PalPan);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setGeometry(24 * i, 306, 22, 22);
        button->setIcon(PaletteButtonGlyph(i + 1));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click leaves the keyboard focus where it was, for example in the list.
        button->setFocusPolicy(Qt::NoFocus);
        SpeedButtons[i] = button;
    }
}

// Places are relative to HexTexPan: one strip of choices 35 pixels high, with the grid below it.
void TMainForm::CreateHexPanel() {
    // The index becomes HexTextMode: ShowHexTex shows the unpacked data for 0 and the packed bytes
    // from the ROM image for 1.
    HexTexRad =
        MakeRadioGroup("HexTexRad", tr("Hex+Text mode"), {tr("Decompressed"), tr("Compressed")}, 2,
                       QRect(0, 0, 200, 35), HexTexPan);
    Label3 = MakeLabel("Label3", tr("Char. table"), QPoint(200, 0), HexTexPan);
    CharTabBox = Named(new QComboBox(HexTexPan), "CharTabBox");
    CharTabBox->setEditable(false);
    // ShowHexTex casts the index to THexText, and the handlers know the custom table as index 2,
    // so the order is fixed.
    CharTabBox->addItems({tr("ANSI"), tr("UTF-16"), tr("Custom")});
    CharTabBox->setCurrentIndex(0);
    CharTabBox->setGeometry(200, 13, 65, 21);
    OpTabButton =
        MakeButton("OpTabButton", tr("Load custom table"), QRect(265, 12, 96, 23), HexTexPan);

    HexGrid = Named(new THexGrid(HexTexPan), "HexGrid");
    // FormResize also subtracts this top of 35 from the panel's height, and gives the last column
    // the width the others leave.
    HexGrid->setGeometry(0, 35, 612, 365);
    QFont gridFont(QStringLiteral("Courier New"));
    // If the named font is not installed, the hint asks Qt for another typewriter face.
    gridFont.setStyleHint(QFont::TypeWriter);
    gridFont.setPixelSize(11);
    HexGrid->setFont(gridFont);
    HexGrid->SetRowCount(5);
}

// Builds the menu bar and the list's context menu. The actions do nothing until BindEvents
// connects them.
void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    File1 = Named(bar->addMenu(tr("File")), "File1");
    OpenRom = MakeAction("OpenRom", tr("Open ROM"), File1);
    OpenRom->setIcon(OpenRomGlyph());

    Filters1 = Named(bar->addMenu(tr("Filters")), "Filters1");
    Withpointers1 = MakeCheckItem("Withpointers1", tr("With pointers only"), Filters1);
    Sizemustbedivisibleby1 =
        MakeCheckItem("Sizemustbedivisibleby1", tr("Size must be divisible by 32"), Filters1);
    Sizerestriction1 = MakeCheckItem("Sizerestriction1", tr("Min/max size restriction"), Filters1);
    N3 = MakeSeparator("N3", Filters1);
    ChangeFilterSettings1 =
        MakeAction("ChangeFilterSettings1", tr("Change filter settings"), Filters1);
    N1 = MakeSeparator("N1", Filters1);
    Minimalfiltering1 = MakeAction("Minimalfiltering1", tr("Minimal filtering"), Filters1);
    Defaultfiltering1 = MakeAction("Defaultfiltering1", tr("Default filtering"), Filters1);
    // Disabling the menu's own action greys its title in the bar, so no item below it can be
    // reached while it is off.
    Filters1->menuAction()->setEnabled(false);

    Help1 = Named(bar->addMenu(tr("Help")), "Help1");
    About1 = MakeAction("About1", tr("About..."), Help1);

    // Not added to the bar: BindEvents opens it over the list. The window is its parent and
    // deletes it.
    ListMenu = Named(new QMenu(this), "ListMenu");
    Extractselected1 = MakeAction("Extractselected1", tr("Extract selected"), ListMenu);
    Extractwithoutdecompression1 =
        MakeAction("Extractwithoutdecompression1", tr("Extract raw"), ListMenu);
    SaveselectedasBMP1 = MakeAction("SaveselectedasBMP1", tr("Save selected as BMP"), ListMenu);
    N2 = MakeSeparator("N2", ListMenu);
    Setaspalette1 = MakeAction("Setaspalette1", tr("Set as palette"), ListMenu);
}

// Fills the descriptions that the handlers pass to the file dialogs. They are members because a
// handler writes the chosen path back into InitialPath, which the next dialog of that kind then
// receives.
void TMainForm::CreateFileRequests() {
    const FileFilter bin{QStringLiteral("BIN files (*.bin)"), QStringLiteral("*.bin")};
    const FileFilter act{QStringLiteral("ACT palette (*.act)"), QStringLiteral("*.act")};
    // Several patterns of one filter are joined by a semicolon, while the caption repeats them for
    // the user.
    OpenFile = {
        QStringLiteral("OpenFile"),
        {{QStringLiteral("GBA/NDS ROMs (*.gba;*.nds)"), QStringLiteral("*.gba;*.nds")}, AllFiles},
        {},
        {}};
    OpenACT = {QStringLiteral("OpenACT"), {act, AllFiles}, {}, {}};
    // Unlike the open request it offers no "All files", and it carries .act as its extension.
    SaveACT = {QStringLiteral("SaveACT"), {act}, QStringLiteral(".act"), {}};
    OpenData = {QStringLiteral("OpenData"), {bin, AllFiles}, {}, {}};
    SaveData = {QStringLiteral("SaveData"), {bin, AllFiles}, QStringLiteral(".bin"), {}};
    OpenPic = {QStringLiteral("OpenPic"),
               {{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")}},
               {},
               {}};
    OpenTbl = {QStringLiteral("OpenTbl"),
               {{QStringLiteral("Character table (*.tbl)"), QStringLiteral("*.tbl")}, AllFiles},
               {},
               {}};
    // No filter and no extension: the name is only the base from which each row's file name is
    // made. A question about overwriting the base name itself would not concern the files written.
    MassDataSave = {QStringLiteral("MassDataSave"), {}, {}, {}, /*ConfirmOverwrite=*/false};
}

// Every handler runs as a command, so that an error it throws ends it in the error box
// instead of unwinding through Qt.
void TMainForm::BindEvents() {
    // The senders must all exist by now, so this comes after the controls and menus are created.
    connect(VisRad, &TRadioGroup::Click, this, Command(this, &TMainForm::VisRadClick));
    connect(ExtractButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::ExtractButtonClick));
    connect(ExtractRawButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::ExtractRawButtonClick));
    connect(InsertButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::InsertButtonClick));
    connect(ListBox1, &TListBox::Click, this, Command(this, &TMainForm::ListBox1Click));
    // This signal carries the key and its modifiers, so a lambda passes them on and enters
    // RunCommand itself.
    connect(ListBox1, &TListBox::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        RunCommand([&] { ListBox1KeyDown(key, modifiers); });
    });
    // The menu opens where the list was right-clicked; the rows stay as they were.
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position is relative to the viewport, not to the list's frame, so it is the viewport
        // that maps it to the screen. popup returns at once instead of waiting for a choice.
        RunCommand([&] { ListMenu->popup(ListBox1->viewport()->mapToGlobal(at)); });
    });

    connect(BPPRad, &TRadioGroup::Click, this, Command(this, &TMainForm::BPPRadClick));
    connect(PixRad, &TRadioGroup::Click, this, Command(this, &TMainForm::PixRadClick));
    connect(WidEdit, &TSpinEdit::Change, this, Command(this, &TMainForm::WidEditChange));
    connect(SaveBMPButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::SaveBMPButtonClick));
    connect(InsertBMPButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::InsertBMPButtonClick));
    connect(LoadPalRomButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::LoadPalRomButtonClick));
    connect(SavePalRomButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::SavePalRomButtonClick));
    connect(LoadPalFileButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::LoadPalFileButtonClick));
    connect(SavePalFileButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::SavePalFileButtonClick));
    connect(LoadPalGBAButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::LoadPalGBAButtonClick));
    connect(SavePalGBAButton, &QPushButton::clicked, this,
            Command(this, &TMainForm::SavePalGBAButtonClick));
    connect(Image2, &TImage::DblClick, this, Command(this, &TMainForm::Image2DblClick));
    using Handler = void (TMainForm::*)();
    // Entry i serves SpeedButtons[i]. The table must have at least as many entries as there are
    // buttons, since the loop below runs over the buttons.
    static constexpr std::array<Handler, 8> speedHandlers{
        &TMainForm::SpeedButton1Click, &TMainForm::SpeedButton2Click, &TMainForm::SpeedButton3Click,
        &TMainForm::SpeedButton4Click, &TMainForm::SpeedButton5Click, &TMainForm::SpeedButton6Click,
        &TMainForm::SpeedButton7Click, &TMainForm::SpeedButton8Click};
    for (std::size_t i = 0; i < SpeedButtons.size(); ++i) {
        connect(SpeedButtons[i], &QToolButton::clicked, this, Command(this, speedHandlers[i]));
    }

    connect(HexTexRad, &TRadioGroup::Click, this, Command(this, &TMainForm::HexTexRadClick));
    // Only a choice by the user changes the table; setting the index from code raises nothing.
    connect(CharTabBox, &QComboBox::activated, this, Command(this, &TMainForm::CharTabBoxChange));
    connect(OpTabButton, &QPushButton::clicked, this, Command(this, &TMainForm::OpTabButtonClick));
    // A drawing callback rather than a command: it runs while the grid paints, so HexGridDrawCell
    // only reads the cell's text and paints it.
    HexGrid->SetDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        HexGridDrawCell(painter, col, row, rect);
    });

    // Menu handlers hang on `triggered`: a check mark set by the program must run nothing.
    connect(OpenRom, &QAction::triggered, this, Command(this, &TMainForm::OpenRomClick));
    // Qt flips the check mark before it emits triggered, so the handlers of the three check items
    // find the new state already set.
    connect(Withpointers1, &QAction::triggered, this,
            Command(this, &TMainForm::Withpointers1Click));
    connect(Sizemustbedivisibleby1, &QAction::triggered, this,
            Command(this, &TMainForm::Sizemustbedivisibleby1Click));
    connect(Sizerestriction1, &QAction::triggered, this,
            Command(this, &TMainForm::Sizerestriction1Click));
    connect(ChangeFilterSettings1, &QAction::triggered, this,
            Command(this, &TMainForm::ChangeFilterSettings1Click));
    connect(Minimalfiltering1, &QAction::triggered, this,
            Command(this, &TMainForm::Minimalfiltering1Click));
    connect(Defaultfiltering1, &QAction::triggered, this,
            Command(this, &TMainForm::Defaultfiltering1Click));
    connect(About1, &QAction::triggered, this, Command(this, &TMainForm::About1Click));
    connect(Extractselected1, &QAction::triggered, this,
            Command(this, &TMainForm::Extractselected1Click));
    // The list menu's "Extract raw" runs what its button runs, as its two neighbours do.
    connect(Extractwithoutdecompression1, &QAction::triggered, this,
            Command(this, &TMainForm::Extractwithoutdecompression1Click));
    connect(SaveselectedasBMP1, &QAction::triggered, this,
            Command(this, &TMainForm::SaveselectedasBMP1Click));
    // Works on the current row alone, not on every selected row as the extraction items above do.
    // It reads at most 256 colours, two bytes each, from the unpacked block.
    connect(Setaspalette1, &QAction::triggered, this,
            Command(this, &TMainForm::Setaspalette1Click));
}

} // namespace orvimo
