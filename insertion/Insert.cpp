// The insertion dialog: its controls and two layouts, the compression choice, the opening and
// closing, and "Insert", which packs the source, asks, and writes it into the ROM image and
// the ROM file.
#include "Insert.h"

#include "Application.h"
#include "DialogService.h"
#include "Errors.h"
#include "FileIO.h"
#include "HexText.h"
#include "Image.h"
#include "Insertion.h"
#include "MainState.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "RomFile.h"
#include "SpinEdit.h"
#include "Tiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <exception>
#include <limits>

namespace orvimo {

namespace {

template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->resize(75, 25);
    return button;
}

QLabel* MakeLabel(const char* name, const QString& caption, QWidget* parent) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->adjustSize();
    return label;
}

// The tops of the controls that move between the two modes.
struct TModeLayout {
    int FormHeight;
    int Label1Top;
    int Edit1Top;
    int Label2Top;
    int Edit2Top;
    int RadioGroup1Top;
    int ButtonsTop;
    bool BitmapControls;
};

constexpr TModeLayout FileLayout{TInsertForm::FileModeHeight, 5, 24, 48, 64, 8, 90, false};
constexpr TModeLayout BitmapLayout{
    TInsertForm::BitmapModeHeight, 288, 307, 331, 347, 291, 379, true};

} // namespace

TInsertForm::TInsertForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : TFixedDialog("InsertForm", QStringLiteral("Insert data"),
                   QSize(ClientWidth, FileModeHeight - TitleAndFrameHeight),
                   Qt::Dialog | Qt::WindowSystemMenuHint, parent),
      m_state(state), m_dialogs(dialogs) {
    CreateControls();
    BindEvents();
    FormCreate();
}

TInsertForm::~TInsertForm() = default;

void TInsertForm::CreateControls() {
    // Created in the order Tab visits them; an opening puts the focus in the offset field.
    RadioGroup2 =
        Named(new TRadioGroup(QStringLiteral("Zoom"),
                              {QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")}, 3,
                              this),
              "RadioGroup2");
    RadioGroup2->setGeometry(1, 0, 153, 33);
    RadioGroup2->SetItemIndex(0);

    ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
    ScrollBox1->setGeometry(0, 35, 300, 249);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = Named(new TImage, "Image1");
    Image1->resize(0, 0);
    ScrollBox1->setWidget(Image1);

    Label1 = MakeLabel("Label1", QStringLiteral("Insert to:"), this);
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->resize(121, 21);
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Label2 = MakeLabel("Label2", QStringLiteral("Number of tiles:"), this);
    Edit2 = Named(new TSpinEdit(this), "Edit2");
    Edit2->resize(121, 22);

    RadioGroup1 = Named(new TRadioGroup(QStringLiteral("Compression"),
                                        {QStringLiteral("Do not compress"), QStringLiteral("LZ77"),
                                         QStringLiteral("LZ77, VRAM safe")},
                                        1, this),
                        "RadioGroup1");
    RadioGroup1->setGeometry(152, 0, 137, 73);
    RadioGroup1->SetItemIndex(kCompressLZ77VramSafe);

    InsertButton = MakeButton("InsertButton", QStringLiteral("Insert"), this);
    CancelButton = MakeButton("CancelButton", QStringLiteral("Cancel"), this);
    // Escape, and Enter anywhere but on the Insert button, close without inserting.
    SetDefaultButton(CancelButton);
    SetCancelButton(CancelButton);
    InsertButton->setAutoDefault(true);
}

// Every handler runs as a command: an error it throws ends it in the error box.
void TInsertForm::BindEvents() {
    connect(RadioGroup1, &TRadioGroup::Click, this, Command(this, &TInsertForm::RadioGroup1Click));
    connect(RadioGroup2, &TRadioGroup::Click, this, Command(this, &TInsertForm::RadioGroup2Click));
    connect(Edit2, &TSpinEdit::Change, this, Command(this, &TInsertForm::Edit2Change));
    connect(Image1, &TImage::DblClick, this,
            [this](const QPoint& position) { RunCommand([&] { Image1DblClick(position); }); });
    connect(InsertButton, &QPushButton::clicked, this,
            Command(this, &TInsertForm::InsertButtonClick));
    connect(CancelButton, &QPushButton::clicked, this,
            Command(this, &TInsertForm::CancelButtonClick));
}

void TInsertForm::FormCreate() {
    // The group keeps its index within its items, so a stored choice above the last one shows
    // as "LZ77, VRAM safe"; the setting then follows the group, so the packing in force is
    // always the one on screen.
    TSettings& settings = m_state.ProgramSettings;
    RadioGroup1->SetItemIndex(settings.CompressionType);
    settings.CompressionType = static_cast<uint8_t>(RadioGroup1->ItemIndex());
}

void TInsertForm::SetFormHeight(int height) {
    SetClientSize(QSize(ClientWidth, height - TitleAndFrameHeight));
}

void TInsertForm::ChangeType(uint8_t mode) {
    // The caller disabled the main window; an opening that fails (a bitmap that cannot be
    // read) never shows the dialog, so nothing would enable it again.
    struct EnableOnFailure {
        MainWindowLink* link;
        int pending = std::uncaught_exceptions();
        ~EnableOnFailure() {
            if (link != nullptr && std::uncaught_exceptions() > pending) {
                link->MainWindow().setEnabled(true);
            }
        }
    } enableOnFailure{m_mainWindow};

    m_insertMode = mode == 1 ? 1 : 0;
    const int row = m_mainWindow != nullptr ? m_mainWindow->CurrentRow() : -1;
    if (row >= 0 && static_cast<size_t>(row) < m_state.ShownBlocks.size() &&
        static_cast<uint32_t>(row) < m_state.ShownCount) {
        Edit1->setText(QStringLiteral("%1")
                           .arg(m_state.ShownBlocks[row]->Offset, 8, 16, QLatin1Char('0'))
                           .toUpper());
    } else {
        Edit1->clear();
    }

    const TModeLayout& layout = m_insertMode == 1 ? BitmapLayout : FileLayout;
    SetFormHeight(layout.FormHeight);
    Label1->move(8, layout.Label1Top);
    Edit1->move(8, layout.Edit1Top);
    Label2->move(8, layout.Label2Top);
    Edit2->move(8, layout.Edit2Top);
    RadioGroup1->move(152, layout.RadioGroup1Top);
    InsertButton->move(32, layout.ButtonsTop);
    CancelButton->move(192, layout.ButtonsTop);
    Label2->setVisible(layout.BitmapControls);
    Edit2->setVisible(layout.BitmapControls);
    RadioGroup2->setVisible(layout.BitmapControls);
    ScrollBox1->setVisible(layout.BitmapControls);

    // File mode shows the last choice made; a bitmap goes in VRAM safe at zoom x1 unless the
    // user chooses otherwise.
    if (m_insertMode == 1) {
        RadioGroup1->SetItemIndex(kCompressLZ77VramSafe);
        RadioGroup2->SetItemIndex(0);
        LoadBMPData();
    }

    show();
    Edit1->setFocus();
}

void TInsertForm::RadioGroup1Click() {
    m_state.ProgramSettings.CompressionType = static_cast<uint8_t>(RadioGroup1->ItemIndex());
}

void TInsertForm::InsertButtonClick() {
    TArr source;
    if (m_insertMode == 1) {
        if (m_insertBitmap == nullptr) {
            return;
        }
        // Only the bitmap's tiles can be cut; the field clamps its value the same way once it
        // loses the focus.
        const int tiles = Edit2->Clamp(Edit2->Value());
        const uint64_t size = uint64_t(tiles) * uint64_t(m_insertBitmap->BitCount()) * 8;
        source.assign(static_cast<size_t>(size), 0);
        DIBToTiles(source.data(), *m_insertBitmap, static_cast<uint32_t>(tiles));
    } else {
        source = ReadWholeFile(ToPath(m_state.InsertFileName));
    }
    InsertData(source);
}

void TInsertForm::InsertData(TArr& source) {
    // The packing comes first: a bad offset is only found after it.
    TInsertion insertion = PackInsertion(source, m_state.ProgramSettings.CompressionType);
    const std::string offsetText = Edit1->text().toStdString();
    SetInsertOffset(insertion, HexToInt(offsetText));

    // Decoded before the question, so it stays decoded also when the answer is No.
    const TLZElem* current =
        BlockAtOffset(m_state.FoundBlockList, insertion.Offset, m_state.RomImage);
    const std::string question =
        InsertQuestion(offsetText, current, insertion.NewSize, insertion.End(), m_state.RomSize);
    if (m_dialogs.Confirm(this, QStringLiteral("Confirm"), QString::fromStdString(question))) {
        WriteInsertion(insertion, source, m_state.RomImage, m_state.RomSize,
                       m_state.FoundBlockList);
        // A failed write leaves the insertion in the image and the dialog open, so that
        // "Insert" can write it again.
        RewriteRomFile(ToPath(m_state.RomFileName), m_state.RomImage);
    }
    close();
}

void TInsertForm::CancelButtonClick() {
    close();
}

void TInsertForm::FormClose() {
    m_insertBitmap.reset();
    Image1->ClearPicture();
    if (m_mainWindow != nullptr) {
        m_mainWindow->MainWindow().setEnabled(true);
    }
}

} // namespace orvimo
