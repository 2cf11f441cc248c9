// The result list and the Filters menu: the rows' model, font and height, the filtering
// through the menu with its status texts, the current row apart from the selection, Ctrl+A,
// the context menu, and decoding a row's block on first use.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "ResultListModel.h"
#include "RomFixture.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::Panels;
using orvimo::test::RomBuilder;
using orvimo::test::Rows;
using orvimo::test::TileBytes;

namespace {

// Filters of the settings file: each block below fails exactly one of them, but the last.
const QByteArray kFilterSettings = "[Filters]\r\nMinSize=100\r\nMaxSize=1024\r\nDivisor=16\r\n";

// Builds a ROM of 0x6000 bytes with five blocks, so that switching off one filter lets in exactly
// the blocks that fail it. The sizes matter to the expected rows: 200 lies between 100 and 1024
// but leaves 8 when divided by 16, while 512 is 32 * 16 and fails only for want of a pointer.
TArr FilterRom() {
    RomBuilder rom(0x6000);
    rom.PutBlock(0x1000, TileBytes(2048, 1)); // above the maximum
    rom.PutBlock(0x2000, TileBytes(48, 2));   // below the minimum
    rom.PutBlock(0x3000, TileBytes(200, 3));  // not divisible
    rom.PutBlock(0x4000, TileBytes(512, 4));  // not pointed at
    rom.PutBlock(0x5000, TileBytes(256, 5));  // passes every filter
    // The pointers go to 0x10, 0x20, 0x30 and 0x50, all below the first block at 0x1000, so none
    // overwrites block data. 0x4000 is left out on purpose: its block must fail the pointer
    // filter.
    for (uint32_t offset : {0x1000u, 0x2000u, 0x3000u, 0x5000u}) {
        rom.PutPointer(offset / 0x100, offset);
    }
    return rom.Bytes();
}

// A row reads as the block's offset in eight hex digits, a colon and its size in decimal.
const QString k1000 = QStringLiteral("00001000:2048");
const QString k2000 = QStringLiteral("00002000:48");
const QString k3000 = QStringLiteral("00003000:200");
const QString k4000 = QStringLiteral("00004000:512");
const QString k5000 = QStringLiteral("00005000:256");

} // namespace

// The tests that need windows each build their own AppWindows, so a filter switched in one never
// reaches the next; the model test runs without any window.
class ResultListTest : public QObject {
    Q_OBJECT
private slots:
    void ModelOverTheShownBlocks() {
        TResultListModel model;
        // Watches the model through every change below and reports a breach of the item model
        // rules as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        TLZList list;
        std::vector<TLZElem*> shown;
        for (uint32_t i = 0; i < 100000; ++i) {
            shown.push_back(AddLZElem(list, 4 * i, i + 1, 6));
        }
        // The vector holds 100000 blocks but only the first 3 count as shown: the row count must
        // follow the second argument, not the vector's length.
        model.SetRows(shown, 3);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2).data().toString(), QStringLiteral("00000008:3"));
        model.SetRows(shown, 100000);
        QCOMPARE(model.rowCount(), 100000);
        // The last block has i = 99999, so its offset is 4 * 99999 = 399996 = 0x61A7C and its size
        // 100000.
        QCOMPARE(model.index(99999).data().toString(), QStringLiteral("00061A7C:100000"));
        // A row keeps what its block was at the filtering.
        shown[0]->Size = 77;
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("00000000:1"));
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void FontAndRowHeight() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), FilterRom()));
        // Lists all five blocks, so that row 3, measured below, exists.
        app.MainForm->Minimalfiltering1->trigger();
        TListBox& list = *app.MainForm->ListBox1;
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        // QFontInfo tells which font was really found, whereas list.font() alone would only repeat
        // what was asked for.
        const QFontInfo font(list.font());
        QVERIFY(font.fixedPitch());
        QCOMPARE(font.pixelSize(), 13);
        QCOMPARE(list.ItemHeight(), 13);
        QCOMPARE(list.visualRect(list.model()->index(0, 0)).height(), 13);
        // Three rows of 13 pixels make 39, so there is no gap between rows.
        QCOMPARE(list.visualRect(list.model()->index(3, 0)).top() -
                     list.visualRect(list.model()->index(0, 0)).top(),
                 39);
        // The widest row fits the list's width.
        QVERIFY(list.visualRect(list.model()->index(0, 0)).width() <= list.viewport()->width());
        // The last status panel shows the whole of the longest size range.
        app.MainForm->Defaultfiltering1->trigger();
        const QString range = app.MainForm->StatBar->PanelText(3);
        QVERIFY(app.MainForm->StatBar->PanelRect(3).width() >
                app.MainForm->StatBar->fontMetrics().horizontalAdvance(range));
    }

    // After every filtering no row is selected, the current row is the first, and the list
    // raises no click (so no view is redrawn).
    void FiltersThroughTheMenu_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QList<bool>>("checks"); // pointer, divisor, size range
        const QString pointer = QStringLiteral("ptReference: F8000000");
        const QString noPointer = QStringLiteral("ptReference: any");
        const QString divisor = QStringLiteral("Size divisor: 16");
        const QString noDivisor = QStringLiteral("Size divisor: 1");
        const QString range = QStringLiteral("Size range: 100 - 1024");
        const QString noRange = QStringLiteral("Size range: 1 - 8388608");
        // With no item triggered the settings file rules alone: 256 lies within 100 to 1024, is 16
        // * 16 and is pointed at.
        QTest::newRow("as loaded")
            << QStringList{} << QStringList{k5000}
            << QStringList{QStringLiteral("Shown elements: 1/5"), pointer, divisor, range}
            << QList<bool>{true, true, true};
        QTest::newRow("pointer off")
            << QStringList{QStringLiteral("Withpointers1")} << QStringList{k4000, k5000}
            << QStringList{QStringLiteral("Shown elements: 2/5"), noPointer, divisor, range}
            << QList<bool>{false, true, true};
        // A filter that is off shows as a neutral value, here divisor 1, and the block of 200
        // bytes comes in.
        QTest::newRow("divisor off")
            << QStringList{QStringLiteral("Sizemustbedivisibleby1")} << QStringList{k3000, k5000}
            << QStringList{QStringLiteral("Shown elements: 2/5"), pointer, noDivisor, range}
            << QList<bool>{true, false, true};
        // 2048 and 48 come in, as both are multiples of 16; 200 still fails the divisor.
        QTest::newRow("size range off")
            << QStringList{QStringLiteral("Sizerestriction1")} << QStringList{k1000, k2000, k5000}
            << QStringList{QStringLiteral("Shown elements: 3/5"), pointer, divisor, noRange}
            << QList<bool>{true, true, false};
        QTest::newRow("minimal") << QStringList{QStringLiteral("Minimalfiltering1")}
                                 << QStringList{k1000, k2000, k3000, k4000, k5000}
                                 << QStringList{QStringLiteral("Shown elements: 5/5"), noPointer,
                                                noDivisor, noRange}
                                 << QList<bool>{false, false, false};
        // The range must return as 100 - 1024 from the settings file, not as the neutral 1 -
        // 8388608 that the minimal filtering showed. It drops 2048 and 48 again.
        QTest::newRow("minimal, then a filter on again brings its values back")
            << QStringList{QStringLiteral("Minimalfiltering1"), QStringLiteral("Sizerestriction1")}
            << QStringList{k3000, k4000, k5000}
            << QStringList{QStringLiteral("Shown elements: 3/5"), noPointer, noDivisor, range}
            << QList<bool>{false, false, true};
        // The defaults replace the values of the file. 2048 passes now that the maximum is
        // 8388608; 48 and 200 are no multiples of 32, and 512 still lacks a pointer.
        QTest::newRow("default") << QStringList{QStringLiteral("Defaultfiltering1")}
                                 << QStringList{k1000, k5000}
                                 << QStringList{QStringLiteral("Shown elements: 2/5"), pointer,
                                                QStringLiteral("Size divisor: 32"),
                                                QStringLiteral("Size range: 32 - 8388608")}
                                 << QList<bool>{true, true, true};
        // Ends as the default filtering alone does, so filters switched off before leave no trace.
        QTest::newRow("minimal, then default")
            << QStringList{QStringLiteral("Minimalfiltering1"), QStringLiteral("Defaultfiltering1")}
            << QStringList{k1000, k5000}
            << QStringList{QStringLiteral("Shown elements: 2/5"), pointer,
                           QStringLiteral("Size divisor: 32"),
                           QStringLiteral("Size range: 32 - 8388608")}
            << QList<bool>{true, true, true};
    }
    // Triggers the items in order, then compares the rows, the panels, the check marks and the
    // settings with one expected result, so that none of them can drift from the others.
    void FiltersThroughTheMenu() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, panels);
        QFETCH(QList<bool>, checks);
        AppWindows app(kFilterSettings);
        TMainForm& form = *app.MainForm;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), FilterRom()));
        // Made after the ROM is open, so it counts only clicks raised by the filtering.
        QSignalSpy clicks(form.ListBox1, &TListBox::Click);
        for (const QString& name : items) {
            // The data rows name the menu items by object name; a renamed action fails here with
            // its name instead of crashing at the trigger.
            auto* item = form.findChild<QAction*>(name);
            QVERIFY2(item != nullptr, qPrintable(name));
            item->trigger();
        }
        QCOMPARE(Rows(form), rows);
        QCOMPARE(Panels(form), panels);
        const TSettings& settings = app.State.ProgramSettings;
        // The outer parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(
            (QList<bool>{form.Withpointers1->isChecked(), form.Sizemustbedivisibleby1->isChecked(),
                         form.Sizerestriction1->isChecked()}),
            checks);
        QCOMPARE((QList<bool>{settings.HasPointer, settings.Divisible, settings.SizeRestriction}),
                 checks);
        QCOMPARE(form.Sizemustbedivisibleby1->text(),
                 QStringLiteral("Size must be divisible by %1").arg(settings.Divisor));
        // The row "as loaded" triggers nothing, so the rule of no selection after a filtering is
        // not checked for it.
        if (!items.isEmpty()) {
            QCOMPARE(form.SelectedRows(), std::vector<int>{});
        }
        QCOMPARE(form.CurrentRow(), 0);
        QCOMPARE(clicks.count(), 0);
    }

    // A new ptReference shows at once but acts only through the pointer map of the next load.
    void NewPtReferenceActsAtTheNextLoad() {
        AppWindows app;
        TMainForm& form = *app.MainForm;
        RomBuilder rom(0x3000);
        rom.PutBlock(0x1000, TileBytes(64, 1));
        rom.PutBlock(0x2000, TileBytes(64, 2));
        // A word names the offset that word + ptReference gives in 32 bits: 0x08001000 +
        // 0xF8000000 wraps to 0x1000. The second word is 0xEDCBC990, and adding 0x12345670 wraps
        // to 0x2000. Under the other reference neither word gives a block's offset.
        rom.PutWord(0x10, 0x08001000);            // names 0x1000 with F8000000 only
        rom.PutWord(0x14, 0x2000u - 0x12345670u); // names 0x2000 with 12345670 only
        const QString path = app.WriteFile(QStringLiteral("a.gba"), rom.Bytes());
        app.OpenRom(path);
        const QStringList before{QStringLiteral("00001000:64")};
        QCOMPARE(Rows(form), before);

        form.ChangeFilterSettings1->trigger();
        app.FilterSettingsForm->ptReferenceEdit->setText(QStringLiteral("12345670"));
        app.FilterSettingsForm->Button1->click();
        QCOMPARE(app.State.ProgramSettings.PtReference, 0x12345670u);
        QCOMPARE(form.StatBar->PanelText(1), QStringLiteral("ptReference: 12345670"));
        QCOMPARE(Rows(form), before);
        // Off and on again: the filter ends as it was but has run anew, which shows that filtering
        // alone does not pick up the new reference.
        form.Withpointers1->trigger();
        form.Withpointers1->trigger();
        QCOMPARE(Rows(form), before);

        // The same file again: only the reference has changed, so the list moves from the first
        // block to the second.
        app.OpenRom(path);
        QCOMPARE(Rows(form), QStringList{QStringLiteral("00002000:64")});
        // The same rule the other way: the panel is back at F8000000 at once, while the rows still
        // follow the map built with 12345670.
        form.Defaultfiltering1->trigger();
        QCOMPARE(form.StatBar->PanelText(1), QStringLiteral("ptReference: F8000000"));
        QCOMPARE(Rows(form), QStringList{QStringLiteral("00002000:64")});
    }

    // Ctrl+A with Shift or Alt or neither selects every row; the current row stays and the
    // list raises no click. Without Ctrl the key selects nothing.
    void CtrlA_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("all");
        // A single modifier must be wrapped, because the data must have exactly the column's type;
        // joining two with | already gives the flags type.
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Alt") << (Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    }
    void CtrlA() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, all);
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), FilterRom()));
        TMainForm& form = *app.MainForm;
        form.Minimalfiltering1->trigger();
        TListBox& list = *form.ListBox1;
        // NoUpdate moves the current row to 2 without selecting it. Thus the Shift case starts
        // with nothing selected, and a Ctrl+A that moved the current row would be noticed.
        list.selectionModel()->setCurrentIndex(list.model()->index(2, 0),
                                               QItemSelectionModel::NoUpdate);
        QSignalSpy clicks(&list, &TListBox::Click);
        QTest::keyClick(&list, Qt::Key_A, modifiers);
        const std::vector<int> expected =
            all ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{};
        QCOMPARE(form.SelectedRows(), expected);
        QCOMPARE(form.CurrentRow(), 2);
        QCOMPARE(clicks.count(), 0);
    }

    // A click on a row always shows it, also the row already selected and current; a right
    // click opens the context menu and leaves the rows alone.
    void MouseOnTheRows() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), FilterRom()));
        TMainForm& form = *app.MainForm;
        form.Minimalfiltering1->trigger();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TListBox& list = *form.ListBox1;
        QSignalSpy clicks(&list, &TListBox::Click);
        // The middle of a row in viewport coordinates, which is what clicks sent to the viewport
        // need.
        const auto at = [&](int row) {
            return list.visualRect(list.model()->index(row, 0)).center();
        };

        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(1));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(form.SelectedRows(), std::vector<int>{1});
        // Neither the selection nor the current row changes here, so a Click tied to such a change
        // would stay silent and the count would remain 1.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(1));
        QCOMPARE(clicks.count(), 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, at(3));
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(form.SelectedRows(), (std::vector<int>{1, 3}));
        QCOMPARE(form.CurrentRow(), 3);

        // Through the window, as the window system delivers it, so that the context menu
        // comes with the press.
        QWindow* window = form.windowHandle();
        // The press goes to the window, so the point must be in the form's coordinates. Row 4 is
        // neither selected nor current, so a right click that touched the rows would show.
        const QPoint onRow4 = list.viewport()->mapTo(&form, at(4));
        QTest::mouseClick(window, Qt::RightButton, {}, onRow4);
        // Retries while events are processed, since the menu may open only after the click
        // returns.
        QTRY_VERIFY(form.ListMenu->isVisible());
        QCOMPARE(form.SelectedRows(), (std::vector<int>{1, 3}));
        QCOMPARE(form.CurrentRow(), 3);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(form.ListMenu->actions(),
                 (QList<QAction*>{form.Extractselected1, form.Extractwithoutdecompression1,
                                  form.SaveselectedasBMP1, form.N2, form.Setaspalette1}));
        form.ListMenu->hide();
        QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, at(0));
        QCOMPARE(form.SelectedRows(), (std::vector<int>{1, 3}));
        QCOMPARE(clicks.count(), 3);
    }

    void CheckLZElemDecodesOnFirstUse() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), FilterRom()));
        TMainForm& form = *app.MainForm;
        form.Minimalfiltering1->trigger();
        // Row 4 is the block at 0x5000, the last of the five under minimal filtering. It must
        // still be undecoded: neither loading nor filtering may decode it.
        TLZElem& block = *app.State.ShownBlocks[4];
        QVERIFY(!block.Decoded);
        form.CheckLZElem(4);
        QVERIFY(block.Decoded);
        QVERIFY(block.Data == TileBytes(256, 5));
        // Rows that are not listed reach nothing.
        form.CheckLZElem(-1);
        form.CheckLZElem(5);
        form.Defaultfiltering1->trigger();
        // Only 0x1000 and 0x5000 pass the defaults, so the valid rows are now 0 and 1, although
        // ShownBlocks still has an entry at 2.
        QCOMPARE(app.State.ShownCount, 2u);
        form.CheckLZElem(2); // past ShownCount: the entry left from the earlier filtering stays
        QVERIFY(!app.State.ShownBlocks[2]->Decoded);
    }
};

ORVIMO_GUI_TEST_MAIN(ResultListTest)
#include "ResultList_test.moc"
