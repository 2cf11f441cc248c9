// The main window's frame: start-up from the settings, the start states of its controls, the
// layout that follows its size, and the settings written when it closes.
#include "GuiTestMain.h"
#include "HexGridView.h"
#include "Image.h"
#include "ListBox.h"
#include "MainForm.h"
#include "MainState.h"
#include "ProgramFont.h"
#include "RadioGroup.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <initializer_list>
#include <memory>

using namespace orvimo;
using orvimo::test::ScriptedDialogs;

namespace {

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// Gives an empty string when the file cannot be opened, so in these tests a file that was not
// written shows as a failed comparison of its contents. Reading without text mode leaves any
// carriage return in place; KeysOf trims it.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readAll());
}

// True needs both the open and a write of every byte. The QFile closes as it leaves this scope, so
// the whole text is flushed before the caller builds a window that reads it.
bool WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The key names of an INI text in the order they stand, sections as "[name]".
QStringList KeysOf(const QString& text) {
    QStringList keys;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            keys << line;
        } else if (line.contains(QLatin1Char('='))) {
            // "WindowHeight=500" gives "WindowHeight": the section ends at the first equals sign.
            // Lines that are neither a section nor hold an equals sign, such as the empty piece
            // after the last newline, add nothing.
            keys << line.section(QLatin1Char('='), 0, 0);
        }
    }
    return keys;
}

// Tries the kinds that carry a text one after the other: text() for actions, buttons and labels,
// title() for menus and group boxes. Anything else yields a null string, which compares equal to
// the empty caption in the StartStates table.
QString Caption(QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        return action->text();
    }
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        return menu->title();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return label->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(object)) {
        return group->title();
    }
    return {};
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the settings or state of another. The window is not built here, because a test must first be
    // able to write the settings.ini it starts from.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_state = std::make_unique<MainState>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    // The window goes first because it was built on references to the state and the dialogs, which
    // must outlive it. The temporary folder goes last, and its destructor deletes the settings
    // written there.
    void cleanup() {
        m_form.reset();
        m_dialogs.reset();
        m_state.reset();
        m_dir.reset();
    }

    void FirstStartWithoutSettings() {
        Create();
        QVERIFY(m_dialogs->Requests().isEmpty());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Orvimo 2"));
        QCOMPARE(m_form->size(), QSize(792, 500));
        QCOMPARE(m_form->minimumSize(), QSize(780, 440));
        QVERIFY(!m_form->isMaximized());
        QVERIFY(m_form->Withpointers1->isChecked());
        QVERIFY(m_form->Sizemustbedivisibleby1->isChecked());
        QVERIFY(m_form->Sizerestriction1->isChecked());
        QCOMPARE(m_form->SettingsPath(), m_dir->filePath(QStringLiteral("settings.ini")));
        // Building the window writes nothing. Without this check, a file made at start-up could
        // pass for the one that the close below has to write.
        QVERIFY(!QFile::exists(m_form->SettingsPath()));

        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // The frame's centre is compared after the window is exposed, because before that
        // frameGeometry() may not yet count the borders the window system adds.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(m_form->frameGeometry().center(), screen.center());
        QVERIFY(m_form->close());

        const QString written = ReadText(m_form->SettingsPath());
        // Compares the key names letter for letter and in file order, PitureWidth included as it
        // stands, so a renamed, moved or dropped key fails here. Values are checked separately,
        // for the three window keys.
        QCOMPARE(KeysOf(written),
                 Strings({"[Settings]", "WindowHeight", "WindowWidth", "MaximizedWindow",
                          "CompressionType", "SizeRestriction", "[Filters]", "MinSize", "MaxSize",
                          "Divisible", "Divisor", "HasPointer", "PtReference", "[Visualization]",
                          "Type", "BPP", "PitureWidth", "PixelSize", "HexTextMode"}));
        QVERIFY(written.contains(QStringLiteral("WindowHeight=500")));
        QVERIFY(written.contains(QStringLiteral("WindowWidth=792")));
        QVERIFY(written.contains(QStringLiteral("MaximizedWindow=0")));

        // Written once per run: a second close finds nothing more to write.
        QVERIFY(QFile::remove(m_form->SettingsPath()));
        // With the file removed, a second write would show as a new file. The same window object
        // is shown again, so it has to remember that it has written already.
        m_form->show();
        m_form->close();
        QVERIFY(!QFile::exists(m_form->SettingsPath()));
        QVERIFY(m_dialogs->Requests().isEmpty());
    }

    // Both stored numbers lie below the minimum of 780 by 440, so both are raised: 500 to 780 and
    // 300 to 440. The size is compared before and after showing, since showing can still apply
    // size limits.
    void StoredSizeRaisedToTheSmallest() {
        WriteSettings("[Settings]\nWindowWidth=500\nWindowHeight=300\n");
        Create();
        QCOMPARE(m_form->size(), QSize(780, 440));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QCOMPARE(m_form->size(), QSize(780, 440));
    }

    void MaximisedRestoresToTheCentredDefault() {
        WriteSettings("[Settings]\nWindowWidth=1200\nWindowHeight=900\nMaximizedWindow=1\n");
        Create();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // The stored 1200 by 900 plays no part in the restored place, which is the default 792 by
        // 500 centred by screen size. On a 1920 by 1080 screen that is x = (1920 - 792) / 2 = 564
        // and y = (1080 - 500) / 2 = 290.
        const QRect restored((screen.width() - 792) / 2, (screen.height() - 500) / 2, 792, 500);
        QVERIFY(m_form->OpensMaximized());
        QVERIFY(m_form->windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(m_form->normalGeometry(), restored);

        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(m_form->isMaximized());
        QCOMPARE(m_form->normalGeometry(), restored);
        m_form->showNormal();
        // Changes of window state go through the window system and may arrive late, so this check
        // and the next one for the maximised state poll instead of comparing once.
        QTRY_COMPARE(m_form->geometry(), restored);

        m_form->showMaximized();
        QTRY_VERIFY(m_form->isMaximized());
        // Taken before the close as the expected values: a window closed while maximised writes
        // its maximised size, not the restored 792 by 500. A later maximised start does not
        // restore to those numbers, as the stored 1200 by 900 above showed.
        const QSize maximised = m_form->size();
        m_form->close();
        const QString written = ReadText(m_form->SettingsPath());
        QVERIFY(written.contains(QStringLiteral("MaximizedWindow=1")));
        QVERIFY(written.contains(QStringLiteral("WindowWidth=%1").arg(maximised.width())));
        QVERIFY(written.contains(QStringLiteral("WindowHeight=%1").arg(maximised.height())));
    }

    void ResizeFollowsTheClientArea() {
        Create();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // The client area starts under the menu bar, so its y is the menu's height, which depends
        // on font and style. Adding it to 600 makes the client area exactly 600 high whatever that
        // height is, and the rectangles below can be fixed numbers.
        const int menuHeight = m_form->ClientArea->y();
        QVERIFY(menuHeight > 0);
        m_form->resize(1000, 600 + menuHeight);
        QTRY_COMPARE(m_form->ClientArea->size(), QSize(1000, 600));

        // Worked from the 1000 by 600 client area: the list keeps its width of 180 and loses 13
        // above and 19 for the status bar, 600 - 13 - 19 = 568. Both panels take the rest, 1000 -
        // 180 = 820 wide and 600 - 35 - 19 = 546 high.
        QCOMPARE(m_form->ListBox1->geometry(), QRect(0, 13, 180, 568));
        QCOMPARE(m_form->GraPan->geometry(), QRect(180, 35, 820, 546));
        QCOMPARE(m_form->HexTexPan->geometry(), QRect(180, 35, 820, 546));
        // From here to the grid, positions count from the panel's corner, not the window's. PalPan
        // keeps its 256 at the right edge, so 820 - 256 = 564 is left for the scroll box. The
        // heights are 546 - 60 = 486 and 546 - 35 = 511.
        QCOMPARE(m_form->PalPan->geometry(), QRect(564, 0, 256, 546));
        QCOMPARE(m_form->ScrollBox1->geometry(), QRect(0, 60, 564, 486));
        QCOMPARE(m_form->HexGrid->geometry(), QRect(0, 35, 820, 511));
        // Column 17 takes up what the width leaves over: 1000 - 623 = 377 here, and 780 - 623 =
        // 157 at the smallest size below.
        QCOMPARE(m_form->HexGrid->ColWidth(17), 377);
        QCOMPARE(m_form->StatBar->geometry(), QRect(0, 581, 1000, 19));

        // The window cannot be made smaller than its smallest size.
        m_form->resize(300, 200);
        QTRY_COMPARE(m_form->size(), QSize(780, 440));
        // The minimum of 440 covers the menu bar too, so the client area is lower by the menu's
        // height. The 32 taken off for the list is again 13 above and 19 below.
        const int clientHeight = 440 - menuHeight;
        QTRY_COMPARE(m_form->ListBox1->height(), clientHeight - 32);
        QCOMPARE(m_form->HexGrid->ColWidth(17), 780 - 623);
    }

    void StartStates_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        // A default QRect is not valid, and StartStates compares the geometry just for a valid
        // one, so this value leaves the position out of a row's check.
        const QRect any;
        auto row = [&](const char* name, bool enabled, bool shown, const char* caption,
                       QRect place) {
            // The row name doubles as the object name: StartStates looks the control up by its
            // data tag, so a misspelt name fails as an object not found.
            QTest::newRow(name) << enabled << shown << QString::fromUtf8(caption) << place;
        };
        row("VisRad", false, true, "Visualization", QRect(180, 0, 150, 35));
        row("ExtractButton", false, true, "Extract selected", QRect(330, 7, 90, 25));
        row("ExtractRawButton", false, true, "Extract raw", QRect(420, 7, 90, 25));
        row("InsertButton", false, true, "Insert from file", QRect(510, 7, 90, 25));
        row("ListBox1", false, true, "", any);
        // isVisible() is false for a widget inside a hidden parent as well, so a false in the rows
        // below does not tell whether the control itself was hidden. isEnabled() includes the
        // parents likewise: true means that none of them is disabled.
        row("GraPan", true, false, "", any);
        row("HexTexPan", true, false, "", any);
        row("StatBar", true, true, "", any);
        row("BPPRad", true, false, "Format", QRect(0, 0, 115, 35));
        row("PixRad", true, false, "Pixel size", QRect(115, 0, 115, 35));
        row("Label1", true, false, "Width", any);
        row("WidEdit", true, false, "", QRect(230, 13, 65, 22));
        row("SaveBMPButton", true, false, "Save selected as BMP", QRect(0, 35, 115, 25));
        row("InsertBMPButton", true, false, "Insert from BMP", QRect(116, 35, 115, 25));
        row("LoadPalRomButton", true, false, "Load from ROM", QRect(0, 0, 84, 25));
        row("SavePalRomButton", true, false, "Save to ROM", QRect(0, 24, 84, 25));
        row("LoadPalFileButton", true, false, "Load ACT", QRect(86, 0, 84, 25));
        row("SavePalFileButton", true, false, "Save as ACT", QRect(86, 24, 84, 25));
        row("LoadPalGBAButton", true, false, "Load GBA pal.", QRect(172, 0, 84, 25));
        row("SavePalGBAButton", true, false, "Save GBA pal.", QRect(172, 24, 84, 25));
        row("Image2", true, false, "", QRect(0, 50, 256, 256));
        row("SpeedButton1", true, false, "", QRect(0, 306, 22, 22));
        row("SpeedButton8", true, false, "", QRect(168, 306, 22, 22));
        row("HexTexRad", true, false, "Hex+Text mode", QRect(0, 0, 200, 35));
        row("Label3", true, false, "Char. table", any);
        row("CharTabBox", true, false, "", QRect(200, 13, 65, 21));
        row("OpTabButton", true, false, "Load custom table", QRect(265, 12, 96, 23));
        row("File1", true, true, "File", any);
        row("OpenRom", true, true, "Open ROM", any);
        // The menu is disabled as a whole until a ROM is open, while the entries in the rows below
        // report their own flag and stay enabled. For a menu, the shown column is not compared.
        row("Filters1", false, true, "Filters", any);
        row("Withpointers1", true, true, "With pointers only", any);
        row("Sizemustbedivisibleby1", true, true, "Size must be divisible by 32", any);
        row("Sizerestriction1", true, true, "Min/max size restriction", any);
        row("ChangeFilterSettings1", true, true, "Change filter settings", any);
        row("Minimalfiltering1", true, true, "Minimal filtering", any);
        row("Defaultfiltering1", true, true, "Default filtering", any);
        row("Help1", true, true, "Help", any);
        row("About1", true, true, "About...", any);
        row("Extractselected1", true, true, "Extract selected", any);
        row("Extractwithoutdecompression1", true, true, "Extract raw", any);
        row("SaveselectedasBMP1", true, true, "Save selected as BMP", any);
        row("Setaspalette1", true, true, "Set as palette", any);
    }
    void StartStates() {
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        Create();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        auto* object = m_form->findChild<QObject*>(name);
        QVERIFY2(object != nullptr, qPrintable(name));
        QCOMPARE(Caption(object), caption);
        // QMenu is asked for before the general widget branch because it is a QWidget too, and as
        // a popup it stays invisible until opened. What the user sees in the menu bar is its
        // menuAction().
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            QCOMPARE(menu->menuAction()->isEnabled(), enabled);
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            QCOMPARE(action->isEnabled(), enabled);
            QCOMPARE(action->isVisible(), shown);
        } else {
            auto* widget = qobject_cast<QWidget*>(object);
            QVERIFY(widget != nullptr);
            QCOMPARE(widget->isEnabled(), enabled);
            QCOMPARE(widget->isVisible(), shown);
            if (place.isValid()) {
                QCOMPARE(widget->geometry(), place);
            }
        }
    }

    void StartContents() {
        Create();
        for (TRadioGroup* group :
             {m_form->VisRad, m_form->BPPRad, m_form->PixRad, m_form->HexTexRad}) {
            // With no button chosen, the value set when the first ROM opens is a change in each
            // group and runs its handler. A group already holding that index would stay silent.
            QCOMPARE(group->ItemIndex(), -1);
        }
        auto items = [](TRadioGroup* group) {
            QStringList texts;
            for (int i = 0; i < group->Count(); ++i) {
                texts << group->Button(i)->text();
            }
            return texts;
        };
        QCOMPARE(items(m_form->VisRad), Strings({"Graphics", "Hex+Text"}));
        QCOMPARE(items(m_form->BPPRad), Strings({"4BPP", "8BPP"}));
        QCOMPARE(items(m_form->PixRad), Strings({"x1", "x2", "x3"}));
        QCOMPARE(items(m_form->HexTexRad), Strings({"Decompressed", "Compressed"}));
        QCOMPARE(m_form->PixRad->Columns(), 3);

        QCOMPARE(m_form->WidEdit->Value(), 16);
        QCOMPARE(m_form->WidEdit->MinValue(), 1);
        QCOMPARE(m_form->WidEdit->MaxValue(), 256);
        QCOMPARE(m_form->CharTabBox->count(), 3);
        QCOMPARE(m_form->CharTabBox->currentText(), QStringLiteral("ANSI"));
        QVERIFY(!m_form->CharTabBox->isEditable());

        QCOMPARE(m_form->ListBox1->model()->rowCount(), 0);
        QCOMPARE(m_form->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(m_form->ListBox1->uniformItemSizes());
        QCOMPARE(m_form->ListBox1->font().family(), QStringLiteral("Courier"));
        QCOMPARE(m_form->ListBox1->font().pixelSize(), 13);
        QCOMPARE(m_form->ListBox1->contextMenuPolicy(), Qt::CustomContextMenu);

        QCOMPARE(m_form->StatBar->PanelCount(), 4);
        for (int i = 0; i < 4; ++i) {
            // The parentheses round the list keep its commas from being read as separate arguments
            // of the QCOMPARE macro.
            QCOMPARE(m_form->StatBar->PanelWidth(i), (QList<int>{180, 130, 150, 50}[i]));
            QCOMPARE(m_form->StatBar->PanelText(i), QString());
        }
        QCOMPARE(m_form->StatBar->height(), 19);

        QCOMPARE(m_form->HexTexPan->geometry(), m_form->GraPan->geometry());
        QCOMPARE(m_form->HexGrid->RowCount(), 5);
        QCOMPARE(m_form->HexGrid->ColWidth(0), 70);
        QCOMPARE(m_form->HexGrid->ColWidth(1), 22);
        QCOMPARE(m_form->HexGrid->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(m_form->HexGrid->font().pixelSize(), 11);
        QCOMPARE(m_form->HexGrid->CellFont().family(), QStringLiteral("Courier"));
        QCOMPARE(m_form->HexGrid->CellFont().pointSize(), 8);

        QCOMPARE(m_form->Image1->size(), QSize(256, 16));
        QCOMPARE(m_form->ScrollBox1->widget(), m_form->Image1);
        for (QToolButton* button : m_form->SpeedButtons) {
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->text().isEmpty());
        }
        QVERIFY(!m_form->OpenRom->icon().isNull());
        QCOMPARE(m_form->menuBar()->objectName(), QStringLiteral("MainMenu1"));
        QVERIFY(m_form->N3->isSeparator());
        QVERIFY(m_form->N1->isSeparator());
        QVERIFY(m_form->N2->isSeparator());
        // Positions count from 0 and include separators, so three entries stand before this one,
        // and four before Setaspalette1 in the list's menu.
        QCOMPARE(m_form->Filters1->actions().indexOf(m_form->N3), 3);
        QCOMPARE(m_form->ListMenu->actions().indexOf(m_form->Setaspalette1), 4);

        QVERIFY(m_state->CharTable.FileName.empty());
        QCOMPARE(m_state->CharTable.SymbolCount, 0u);
        QCOMPARE(m_state->RomSize, 0u);
        QCOMPARE(m_state->ShownCount, 0u);
        QCOMPARE(m_state->FoundBlockList.Count, 0u);
        QCOMPARE(m_state->ProgramSettings.PtReference, 0xF8000000u);
    }

    // Every caption shows whole in the carried font, and in the system's sans serif that
    // stands in for it where the build found no font to carry.
    void CaptionsFitTheirControls_data() {
        QTest::addColumn<FontChoice>("choice");
        QTest::newRow("carried font") << FontChoice::Carried;
        QTest::newRow("system sans") << FontChoice::SystemSans;
    }
    void CaptionsFitTheirControls() {
        QFETCH(FontChoice, choice);
        if (choice == FontChoice::Carried) {
            if (!HasCarriedFont()) {
                QSKIP("this build carries no font");
            }
            // QFontInfo reports the font that was really matched. QFont::family() would repeat the
            // name asked for and could not reveal a substitute.
            QCOMPARE(QFontInfo(ProgramFont()).family(), QStringLiteral("Liberation Sans"));
        }
        const QFont programFont = QApplication::font();
        QApplication::setFont(ProgramFont(choice));
        // The application font is shared by the whole test program, and a failing QVERIFY returns
        // from the function at once. The guard puts the old font back on each way out, so later
        // tests do not measure with this one.
        const auto restore = qScopeGuard([&] { QApplication::setFont(programFont); });
        Create();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QCOMPARE(m_form->OfOrLabel->pos(), QPoint(42, 0));
        QCOMPARE(m_form->OfOrLabel->height(), 13);
        // right() is the last pixel column, x + width - 1, so the strict comparison puts the whole
        // label left of the group at x = 180.
        QVERIFY(m_form->OfOrLabel->geometry().right() < m_form->VisRad->x());
        // Both panels start hidden. They are shown so that their controls have received their
        // final style and font before anything is measured; that they overlap does not matter for
        // the widths.
        m_form->GraPan->show();
        m_form->HexTexPan->show();
        for (auto* button : m_form->findChildren<QPushButton*>()) {
            // The 4 pixels keep the text off the button's edges: on a button 90 wide the caption
            // may take up to 86.
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 4;
            QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
        }
        for (auto* label : m_form->findChildren<QLabel*>()) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(), qPrintable(label->objectName()));
            // One pixel of overhang is accepted in height: a label 13 high passes with a font up
            // to 14 high.
            QVERIFY2(label->fontMetrics().height() <= label->height() + 1,
                     qPrintable(label->objectName()));
        }
        for (auto* group : m_form->findChildren<TRadioGroup*>()) {
            for (int i = 0; i < group->Count(); ++i) {
                QRadioButton* button = group->Button(i);
                const QStyle* style = button->style();
                // A radio button's text starts after the round indicator and a gap, both taken
                // from the style in use, so the sum follows the platform. The two checks on
                // right() and bottom() see that the button also ends inside its group.
                const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                                   button->fontMetrics().horizontalAdvance(button->text());
                QVERIFY2(needed <= button->width(), qPrintable(button->text()));
                QVERIFY2(button->geometry().right() < group->width(), qPrintable(button->text()));
                QVERIFY2(button->geometry().bottom() < group->height(), qPrintable(button->text()));
            }
        }
    }

    void FileRequests() {
        Create();
        const FileFilter all{QStringLiteral("All files"), QStringLiteral("*.*")};
        const FileFilter bin{QStringLiteral("BIN files (*.bin)"), QStringLiteral("*.bin")};
        const FileFilter act{QStringLiteral("ACT palette (*.act)"), QStringLiteral("*.act")};
        // Holds the request by reference, so the table reads the window's own members, which live
        // until cleanup() drops the window.
        struct Expected {
            const FileRequest& request;
            const char* name;
            QList<FileFilter> filters;
            const char* extension;
        };
        const Expected table[] = {
            {m_form->OpenFile,
             "OpenFile",
             {{QStringLiteral("GBA/NDS ROMs (*.gba;*.nds)"), QStringLiteral("*.gba;*.nds")}, all},
             ""},
            {m_form->OpenACT, "OpenACT", {act, all}, ""},
            {m_form->SaveACT, "SaveACT", {act}, ".act"},
            {m_form->OpenData, "OpenData", {bin, all}, ""},
            {m_form->SaveData, "SaveData", {bin, all}, ".bin"},
            {m_form->OpenPic,
             "OpenPic",
             {{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")}},
             ""},
            {m_form->OpenTbl,
             "OpenTbl",
             {{QStringLiteral("Character table (*.tbl)"), QStringLiteral("*.tbl")}, all},
             ""},
            {m_form->MassDataSave, "MassDataSave", {}, ""},
        };
        for (const Expected& expected : table) {
            QCOMPARE(expected.request.Name, QString::fromLatin1(expected.name));
            QCOMPARE(expected.request.Filters, expected.filters);
            QCOMPARE(expected.request.DefaultExtension, QString::fromLatin1(expected.extension));
            // Only the extraction's base name is never written itself.
            QCOMPARE(expected.request.ConfirmOverwrite, expected.request.Name != u"MassDataSave");
        }
    }

    // The value 12x4 fails as a number, and the message names its first bad character. Set-up goes
    // on past it: the width and HasPointer from before it hold, and BPP from the section after it
    // arrives as 8. No height is given, so it stays at 500.
    void RefusedPtReferenceIsReportedAndSetUpGoesOn() {
        WriteSettings("[Settings]\nWindowWidth=900\n[Filters]\nHasPointer=0\nPtReference=12x4\n"
                      "[Visualization]\nBPP=8\n");
        Create();
        QCOMPARE(m_dialogs->Errors(), Strings({"'x' is not a valid integer value."}));
        QCOMPARE(m_dialogs->Requests().front().Parent, m_form.get());
        QCOMPARE(m_form->size(), QSize(900, 500));
        QVERIFY(!m_form->Withpointers1->isChecked());
        QVERIFY(m_form->Sizerestriction1->isChecked());
        QCOMPARE(m_form->HexTexPan->geometry(), m_form->GraPan->geometry());
        QCOMPARE(m_form->HexGrid->ColWidth(0), 70);
        QCOMPARE(m_state->ProgramSettings.BPP, 8);
    }

    void ProgramFolderWithAnyCharacterInItsName() {
        // One letter from Latin-1 and two characters outside it: a path forced through Latin-1 at
        // some step would no longer name this folder, and the read or the write would fail.
        const QString folder = m_dir->filePath(QStringLiteral("Orvimo \u00FC \u6F22\u5B57"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(
            WriteText(folder + QStringLiteral("/settings.ini"), "[Settings]\nWindowWidth=801\n"));
        Create(folder);
        QCOMPARE(m_form->width(), 801);
        QVERIFY(m_form->close());
        QVERIFY(m_dialogs->Errors().isEmpty());
        QFile written(folder + QStringLiteral("/settings.ini"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The text written at the start has no such key, so finding it shows that the close wrote
        // the file anew in this folder.
        QVERIFY(written.readAll().contains("PitureWidth=16"));
    }

    void FailedWriteAtCloseIsReportedAndTheWindowCloses() {
        // The folder is named but not made, so there are no settings to read at the start, and the
        // file cannot be created at close. The start must add no error of its own: the list
        // compared below holds just the one from the close.
        const QString missing = m_dir->filePath(QStringLiteral("gone"));
        Create(missing);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(m_form->close());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_dialogs->Errors(),
                 QStringList({QStringLiteral("Unable to write to %1.")
                                  .arg(missing + QStringLiteral("/settings.ini"))}));
    }

private:
    void WriteSettings(const QByteArray& text) {
        QVERIFY(WriteText(m_dir->filePath(QStringLiteral("settings.ini")), text));
    }
    // Has to come after WriteSettings, as the stored values are already in force once the window
    // is built. An empty argument stands for the temporary folder.
    void Create(const QString& programDir = {}) {
        m_form = std::make_unique<TMainForm>(*m_state, *m_dialogs,
                                             programDir.isEmpty() ? m_dir->path() : programDir);
    }

    // Members are destroyed in reverse order of declaration, so even without cleanup() the window
    // would go before the state and dialogs it refers to.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainState> m_state;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainForm> m_form;
};

ORVIMO_GUI_TEST_MAIN(MainFormTest)
#include "MainForm_test.moc"
