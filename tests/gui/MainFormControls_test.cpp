// The platform controls of the main window: the radio group, the spin edit, the result list's
// view, the hex grid and the menu check marks, each driven as the user and the program drive it.
#include "GuiTestMain.h"
#include "HexGridView.h"
#include "ListBox.h"
#include "MainForm.h"
#include "MainState.h"
#include "RadioGroup.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>
#include <utility>

using namespace orvimo;

namespace {

// The texts count from 0, so "Item 2" is the item at index 2.
QStringList Items(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i) {
        items << QStringLiteral("Item %1").arg(i);
    }
    return items;
}

} // namespace

// Most tests attach a QSignalSpy after the control is set up, so that only the signals of the step
// under test are counted. The controls live on the stack of each test and share nothing.
class MainFormControlsTest : public QObject {
    Q_OBJECT
private slots:
    void RadioGroupSetByTheProgram_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("clicks");
        // The columns are the index before, the index asked for, the index that results and the
        // number of Click signals.
        QTest::newRow("none to first") << -1 << 0 << 0 << 1;
        QTest::newRow("same item") << 1 << 1 << 1 << 0;
        QTest::newRow("none to none") << -1 << -1 << -1 << 0;
        QTest::newRow("above the last is the last") << 0 << 9 << 2 << 1;
        // The index is clamped before it is compared with the current one: 9 becomes 2, which is
        // already chosen, so there is no Click.
        QTest::newRow("last clamped to itself") << 2 << 9 << 2 << 0;
        // Any index below -1 means no choice. Going from item 1 to none is a change and gives one
        // Click.
        QTest::newRow("below -1 is none") << 1 << -5 << -1 << 1;
    }
    void RadioGroupSetByTheProgram() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, index);
        QFETCH(int, clicks);
        TRadioGroup group(QStringLiteral("Group"), Items(3), 3);
        // Set before the spy exists, so a Click from this call isn't counted.
        group.SetItemIndex(from);
        QSignalSpy spy(&group, &TRadioGroup::Click);
        group.SetItemIndex(to);
        QCOMPARE(group.ItemIndex(), index);
        QCOMPARE(spy.count(), clicks);
        for (int i = 0; i < group.Count(); ++i) {
            // With index -1 the comparison is false for every button, so none may be checked.
            QCOMPARE(group.Button(i)->isChecked(), i == index);
        }
    }

    void RadioGroupClickedByTheUser() {
        TRadioGroup group(QStringLiteral("Group"), Items(2), 2);
        group.resize(150, 35);
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        QSignalSpy spy(&group, &TRadioGroup::Click);
        // ItemIndex() goes no lower than -1, so -2 can't be mistaken for an index that the slot
        // has seen.
        int indexSeen = -2;
        connect(&group, &TRadioGroup::Click, &group, [&] { indexSeen = group.ItemIndex(); });
        QTest::mouseClick(group.Button(1), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // The index is already the new one when Click is emitted, so a slot may read it from the
        // group.
        QCOMPARE(indexSeen, 1);
        QTest::mouseClick(group.Button(1), Qt::LeftButton);
        // Clicking the item that is already chosen is no change and must not signal again.
        QCOMPARE(spy.count(), 1);
        QVERIFY(group.Button(1)->isChecked());
        QTest::mouseClick(group.Button(0), Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(group.ItemIndex(), 0);
    }

    void RadioGroupColumns() {
        TRadioGroup group(QStringLiteral("Group"), Items(3), 3);
        group.resize(115, 35);
        group.show();
        // Three items in three columns make a single row, from left to right and inside the
        // group's width.
        QCOMPARE(group.Button(0)->y(), group.Button(2)->y());
        QVERIFY(group.Button(0)->x() < group.Button(1)->x());
        QVERIFY(group.Button(1)->x() < group.Button(2)->x());
        QVERIFY(group.Button(2)->geometry().right() < group.width());
        TRadioGroup tall(QStringLiteral("Group"), Items(4), 2);
        tall.resize(150, 80);
        tall.show();
        // Items fill a column downwards before the next one starts: with four items in two
        // columns, 0 and 1 stand on the left, 2 and 3 on the right.
        QCOMPARE(tall.Button(0)->x(), tall.Button(1)->x());
        QVERIFY(tall.Button(0)->y() < tall.Button(1)->y());
        QCOMPARE(tall.Button(2)->y(), tall.Button(0)->y());
    }

    void SpinEditSetByTheProgram_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside") << 40 << QStringLiteral("40");
        QTest::newRow("below") << 0 << QStringLiteral("1");
        QTest::newRow("above") << 1000 << QStringLiteral("256");
        QTest::newRow("most negative") << INT_MIN << QStringLiteral("1");
    }
    void SpinEditSetByTheProgram() {
        QFETCH(int, value);
        QFETCH(QString, text);
        TSpinEdit edit;
        edit.SetBounds(1, 256);
        // The starting value 16 differs from every result in the table, so each row makes exactly
        // one change.
        edit.SetValue(16);
        QSignalSpy spy(&edit, &TSpinEdit::Change);
        edit.SetValue(value);
        QCOMPARE(edit.Text(), text);
        QCOMPARE(spy.count(), 1);
        edit.SetValue(value);
        // The clamped value is what is compared: 1000 gives 256 again, which the edit already
        // shows, so no second Change comes.
        QCOMPARE(spy.count(), 1);
    }

    void SpinEditTypedValueKeptUntilTheFocusGoes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("whileTyped");
        QTest::addColumn<QString>("afterwards");
        // Typed text isn't corrected at each key, since a number may pass through values outside
        // the bounds on its way. 999 stays until the focus leaves and then becomes 256.
        QTest::newRow("above") << QStringLiteral("999") << 999 << QStringLiteral("256");
        QTest::newRow("zero") << QStringLiteral("0") << 0 << QStringLiteral("1");
        // Text that is no number yet counts as the lower bound, here 1, while the field itself
        // stays as typed.
        QTest::newRow("empty") << QString() << 1 << QStringLiteral("1");
        QTest::newRow("sign only") << QStringLiteral("-") << 1 << QStringLiteral("1");
        QTest::newRow("inside") << QStringLiteral("77") << 77 << QStringLiteral("77");
        QTest::newRow("letters refused") << QStringLiteral("1a2") << 12 << QStringLiteral("12");
        // 99999999999 is above the largest int, 2147483647, so it counts as no number and gives
        // the lower bound 1, not the upper one as 999 does.
        QTest::newRow("too long for an int")
            << QStringLiteral("99999999999") << 1 << QStringLiteral("1");
    }
    void SpinEditTypedValueKeptUntilTheFocusGoes() {
        QFETCH(QString, typed);
        QFETCH(int, whileTyped);
        QFETCH(QString, afterwards);
        QWidget window;
        auto* edit = new TSpinEdit(&window);
        edit->SetBounds(1, 256);
        edit->SetValue(16);
        edit->setGeometry(0, 0, 65, 22);
        auto* other = new QLineEdit(&window);
        other->setGeometry(0, 30, 65, 22);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A widget gets the keyboard focus only in the active window. The focus may also arrive
        // later through the event loop, hence the waiting checks.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QTRY_VERIFY(edit->Edit()->hasFocus());
        edit->Edit()->selectAll();
        QSignalSpy spy(edit, &TSpinEdit::Change);
        // Backspace removes the selected 16, so the typed text stands alone, and the row with no
        // text is left with an empty field.
        QTest::keyClick(edit->Edit(), Qt::Key_Backspace);
        QTest::keyClicks(edit->Edit(), typed);
        QCOMPARE(edit->Value(), whileTyped);
        // The number of signals depends on the number of keys, so only the first is required. The
        // Backspace alone makes one, even with nothing typed.
        QVERIFY(spy.count() >= 1);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(edit->Text(), afterwards);
    }

    void SpinEditButtonsAndLength() {
        TSpinEdit edit;
        edit.SetBounds(1, 256);
        edit.SetValue(255);
        edit.resize(65, 22);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.UpButton()->click();
        QCOMPARE(edit.Value(), 256);
        edit.UpButton()->click();
        // At a bound the button does nothing: 255 goes to 256 and stays there, and 1 stays 1 on
        // the way down.
        QCOMPARE(edit.Value(), 256);
        edit.SetValue(1);
        edit.DownButton()->click();
        QCOMPARE(edit.Value(), 1);
        edit.SetMaxLength(3);
        edit.Edit()->clear();
        QTest::keyClicks(edit.Edit(), QStringLiteral("12345"));
        QCOMPARE(edit.Text(), QStringLiteral("123"));
    }

    void ListBoxClickComesFromTheUserOnly() {
        TListBox list;
        QStringListModel model(Items(20));
        list.setModel(&model);
        list.resize(180, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy clicks(&list, &TListBox::Click);
        QSignalSpy keys(&list, &TListBox::KeyDown);

        // Moving the current row and the selection from the program must stay silent, or a slot
        // that selects a row would set off its own handler.
        list.setCurrentIndex(model.index(3));
        list.selectionModel()->select(model.index(4), QItemSelectionModel::Select);
        QCOMPARE(clicks.count(), 0);

        // Item views take the mouse on their viewport, and visualRect gives its place in the
        // viewport's coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(model.index(1)).center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(list.currentIndex().row(), 1);
        QTest::keyClick(&list, Qt::Key_Down);
        // Moving the current row with an arrow key counts as a Click, just like the mouse.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(list.currentIndex().row(), 2);
        // The Down key above gave the first KeyDown; Control, Shift and A add three more, which
        // makes 4.
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // The modifier keys come down first, each a key of its own.
        QCOMPARE(keys.count(), 4);
        QCOMPARE(keys.last().at(0).toInt(), int(Qt::Key_A));
        QCOMPARE(keys.last().at(1).value<Qt::KeyboardModifiers>(),
                 Qt::ControlModifier | Qt::ShiftModifier);
        // Shift and Ctrl extend the selection.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list.visualRect(model.index(5)).center());
        // The selection runs from the current row 2 to the clicked row 5: rows 2, 3, 4 and 5.
        QCOMPARE(list.selectionModel()->selectedRows().size(), 4);
    }

    void HexGridRowsColumnsAndCells() {
        THexGrid grid;
        QCOMPARE(grid.RowCount(), 5);
        grid.SetRowCount(0);
        // A grid has at least one row, so 0 and negative counts become 1.
        QCOMPARE(grid.RowCount(), 1);
        grid.SetRowCount(-3);
        QCOMPARE(grid.RowCount(), 1);
        grid.SetRowCount(2);
        grid.SetColWidth(0, 70);
        grid.SetColWidth(17, 200);
        grid.SetColWidth(18, 50); // no such column
        // The columns are 0 to 17. Setting the width of another one is ignored, and its width
        // reads as 0.
        QCOMPARE(grid.ColWidth(18), 0);
        QCOMPARE(grid.CellRect(0, 0), QRect(0, 0, 70, 18));
        QCOMPARE(grid.CellRect(1, 0), QRect(70, 0, 22, 18));
        // Column 17 starts after column 0 and 16 columns of the default width: 70 + 16 * 22 = 422.
        // Each row is 18 high.
        QCOMPARE(grid.CellRect(17, 1), QRect(70 + 16 * 22, 18, 200, 18));
        QCOMPARE(grid.CellRect(0, 2), QRect()); // past the last row

        grid.SetRowCount(1000);
        // The cells need 622 by 18000 pixels, far more than this size, so both scroll bars have a
        // range.
        grid.resize(300, 200);
        std::set<std::pair<int, int>> drawn;
        // The pen and font are checked at each call, as the grid must set them for each cell. A
        // failed QCOMPARE returns from this lambda only; the test goes on but is marked as failed.
        grid.SetDrawCell([&](QPainter& painter, int col, int row, const QRect&) {
            QCOMPARE(painter.pen().color(), QColor(Qt::black));
            QCOMPARE(painter.font(), grid.CellFont());
            drawn.insert({col, row});
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_VERIFY(!drawn.empty());
        // Only what shows is drawn, and scrolling sideways leaves the offsets' column in place.
        QVERIFY(drawn.count({0, 0}) == 1);
        // Column 17 starts at 422, outside a grid 300 wide.
        QVERIFY(drawn.count({17, 0}) == 0);
        QVERIFY(drawn.count({0, 999}) == 0);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCOMPARE(grid.CellRect(0, 999).left(), 0);
        // Column 1 has moved out to the left while column 0 is still at 0, so the two are scrolled
        // separately.
        QVERIFY(grid.CellRect(1, 999).left() < 0);
        // Scrolled to the end, the last row sits exactly on the lower edge, with no gap and
        // nothing cut off. QRect's bottom is the last pixel inside, hence the - 1.
        QCOMPARE(grid.CellRect(0, 999).bottom(), grid.viewport()->height() - 1);
        // repaint() draws at once, so after the clearing the set holds only the cells of the
        // scrolled view.
        drawn.clear();
        grid.viewport()->repaint();
        QVERIFY(drawn.count({0, 999}) == 1);
        QVERIFY(drawn.count({17, 999}) == 1);
        QVERIFY(drawn.count({1, 999}) == 0);
    }

    void MenuCheckMarksSetByTheProgramRunNothing() {
        // Declared before the form, the folder, the state and the dialogs are destroyed after it,
        // so the references it was given stay good for its whole life.
        QTemporaryDir dir;
        MainState state;
        test::ScriptedDialogs dialogs;
        TMainForm form(state, dialogs, dir.path());
        for (QAction* item :
             {form.Withpointers1, form.Sizemustbedivisibleby1, form.Sizerestriction1}) {
            QVERIFY(item->isCheckable());
            QSignalSpy triggered(item, &QAction::triggered);
            // setChecked changes the mark without emitting triggered, so the program can show a
            // setting without running the command behind the item.
            item->setChecked(!item->isChecked());
            QCOMPARE(triggered.count(), 0);
            // trigger() acts as the user's choice does, and it also flips the mark back to what it
            // was at the start.
            item->trigger();
            QCOMPARE(triggered.count(), 1);
        }
    }
};

ORVIMO_GUI_TEST_MAIN(MainFormControlsTest)
#include "MainFormControls_test.moc"
