// The filter settings dialog, driven with real key and mouse events on the shown dialog: its
// layout, its opening from the settings, the corrections and the message of "Apply", and
// every way of closing it.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "RomFixture.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

namespace {

// Two blocks of 2048 and 96 bytes, each with a pointer to it. The bounds 32 and 64 used in several
// rows below lie under both sizes, while the default bounds of 32 and 8388608 enclose them.
TArr TwoBlockRom() {
    RomBuilder rom(0x3000);
    rom.PutBlock(0x1000, TileBytes(2048, 1));
    rom.PutBlock(0x2000, TileBytes(96, 2));
    rom.PutPointer(0x10, 0x1000);
    rom.PutPointer(0x14, 0x2000);
    return rom.Bytes();
}

// The four fields are kept as text and not as numbers, so that comparisons also cover what the
// user sees, such as the leading zero of "08000000" or capital hex digits.
struct Fields {
    QString Min;
    QString Max;
    QString PtReference;
    QString Divisor;
    // QCOMPARE needs the comparison operator, and toString below gives it a readable form for
    // failure output.
    bool operator==(const Fields&) const = default;
};

// The arguments are read as UTF-8, which lets a test row pass a character outside ASCII as its
// bytes. The order is minimum, maximum, ptReference, divisor, and the last two are easily swapped.
Fields F(const char* min, const char* max, const char* ptReference, const char* divisor) {
    return {QString::fromUtf8(min), QString::fromUtf8(max), QString::fromUtf8(ptReference),
            QString::fromUtf8(divisor)};
}

Fields FieldsOf(const TFilterSettingsForm& form) {
    return {form.MinSizeEdit->Text(), form.MaxSizeEdit->Text(), form.ptReferenceEdit->text(),
            form.DivisorEdit->Text()};
}

// Found by QCOMPARE through the namespace of Fields, so the two must stay together. The caller
// frees the returned string.
char* toString(const Fields& f) {
    return QTest::toString(
        QStringLiteral("(%1, %2, %3, %4)").arg(f.Min, f.Max, f.PtReference, f.Divisor));
}

} // namespace

// The macro has to stand outside any namespace, and before the first use of Fields as a data
// column.
Q_DECLARE_METATYPE(Fields)

class FilterSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void Layout() {
        AppWindows app;
        TFilterSettingsForm& form = *app.FilterSettingsForm;
        struct Control {
            QWidget* Widget;
            QRect Place;
            QString Caption;
        };
        // The labels have a size of 0 by 0 because only their position is compared; their width is
        // checked against the room they have.
        for (const Control& c :
             {Control{form.Label3, {8, 8, 0, 0}, QStringLiteral("Min. size:")},
              Control{form.Label4, {94, 8, 0, 0}, QStringLiteral("Max. size:")},
              Control{form.Label2, {8, 51, 0, 0}, QStringLiteral("ptReference:")},
              Control{form.Label1, {94, 51, 0, 0}, QStringLiteral("Size divisor:")},
              Control{form.MinSizeEdit, {8, 21, 70, 22}, {}},
              Control{form.MaxSizeEdit, {94, 21, 70, 22}, {}},
              Control{form.ptReferenceEdit, {8, 64, 70, 21}, {}},
              Control{form.DivisorEdit, {94, 64, 70, 22}, {}},
              Control{form.Button1, {8, 93, 70, 25}, QStringLiteral("Apply")},
              Control{form.Button2, {94, 93, 70, 25}, QStringLiteral("Cancel")}}) {
            QWidget& w = *c.Widget;
            QCOMPARE(w.pos(), c.Place.topLeft());
            if (auto* label = qobject_cast<QLabel*>(&w)) {
                QCOMPARE(label->text(), c.Caption);
                // A caption ends before the next column or the dialog's edge.
                QVERIFY2(w.x() + label->sizeHint().width() <= (w.x() < 94 ? 94 : 172),
                         qPrintable(c.Caption));
            } else {
                QCOMPARE(w.size(), c.Place.size());
            }
            if (auto* button = qobject_cast<QPushButton*>(&w)) {
                QCOMPARE(button->text(), c.Caption);
                // Leaves at least 8 pixels of a 70 pixel button free beside its caption, in
                // whatever font the test runs with.
                QVERIFY(button->fontMetrics().horizontalAdvance(c.Caption) < 70 - 8);
            }
        }
        QCOMPARE(form.MinSizeEdit->MinValue(), 1);
        QCOMPARE(form.MaxSizeEdit->MinValue(), 1);
        // The divisor starts at 2 while both sizes start at 1, so an empty or too small entry ends
        // at a different value in this field.
        QCOMPARE(form.DivisorEdit->MinValue(), 2);
        for (TSpinEdit* edit : {form.MinSizeEdit, form.MaxSizeEdit, form.DivisorEdit}) {
            QCOMPARE(edit->MaxValue(), 8388608);
            // Seven characters are just enough for the largest value, 8388608.
            QCOMPARE(edit->MaxLength(), 7);
        }
        // Eight hex digits are a full 32-bit value.
        QCOMPARE(form.ptReferenceEdit->maxLength(), 8);
        QVERIFY(form.Button2->isDefault());
        QVERIFY(!form.Button1->isDefault());

        // The focus chain is a ring, so the walk ends when it is back at its start. Testing at the
        // end of the loop lets the first field be counted, and widgets that Tab does not reach are
        // passed over.
        QList<QWidget*> order;
        QWidget* w = form.MinSizeEdit->Edit();
        do {
            if (w->focusPolicy() & Qt::TabFocus) {
                order << w;
            }
            w = w->nextInFocusChain();
        } while (w != form.MinSizeEdit->Edit());
        // The Tab order is not the order on the screen: both buttons come before the divisor and
        // the ptReference.
        QCOMPARE(order,
                 (QList<QWidget*>{form.MinSizeEdit->Edit(), form.MaxSizeEdit->Edit(), form.Button1,
                                  form.Button2, form.DivisorEdit->Edit(), form.ptReferenceEdit}));
    }

    // The fields show the settings, clamped into their ranges; the main window is disabled
    // while the dialog is open.
    void OpensFilledFromTheSettings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<Fields>("shown");
        // With empty settings text the fields show the program's defaults.
        QTest::newRow("defaults") << QByteArray() << F("32", "8388608", "F8000000", "32");
        // Each value is corrected by itself: 0 rises to 1, 99999999 falls to 8388608, divisor 1
        // rises to 2, and the short hex value is padded to eight digits.
        QTest::newRow("out of range")
            << QByteArray("[Filters]\r\nMinSize=0\r\nMaxSize=99999999\r\nDivisor=1\r\n"
                          "PtReference=abc\r\n")
            << F("1", "8388608", "00000ABC", "2");
        // Negative numbers are raised to the lower bounds; the keys that are absent keep their
        // defaults.
        QTest::newRow("negative") << QByteArray("[Filters]\r\nMinSize=-5\r\nDivisor=-1\r\n")
                                  << F("1", "8388608", "F8000000", "2");
    }
    void OpensFilledFromTheSettings() {
        QFETCH(QByteArray, ini);
        QFETCH(Fields, shown);
        AppWindows app(ini);
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), TwoBlockRom()));
        OpenDialog(app);
        QCOMPARE(FieldsOf(*app.FilterSettingsForm), shown);
        QVERIFY(!app.MainForm->isEnabled());
        // The dialog opens with the focus in a field although Cancel is the default button.
        QCOMPARE(QApplication::focusWidget(), app.FilterSettingsForm->MinSizeEdit->Edit());
        QVERIFY(app.FilterSettingsForm->Button2->isDefault());
        // The next "Apply" stores them as they show.
        Click(*app.FilterSettingsForm, app.FilterSettingsForm->Button1);
        // The stored numbers are turned back into text for the comparison. Values out of range in
        // the settings are thus replaced by the clamped ones even when the user types nothing.
        const TSettings& settings = app.State.ProgramSettings;
        QCOMPARE((Fields{QString::number(settings.MinSize), QString::number(settings.MaxSize),
                         Hex8Text(settings.PtReference), QString::number(settings.Divisor)}),
                 shown);
    }

    // Typed into the fields, then "Apply" clicked: the values are corrected as the user
    // sees them, stored, the list rebuilt, and the next opening shows what was stored.
    void ApplyCorrectsAndStores_data() {
        QTest::addColumn<Fields>("typed");
        QTest::addColumn<Fields>("stored"); // as the next opening shows them
        QTest::addColumn<QString>("message");
        // The message starts with the rejected text itself, so each row puts its typed value in
        // front. For an empty field nothing stands before " is incorrect hex value.".
        const QString changedBack =
            QStringLiteral(" is incorrect hex value.\r\nptReference was changed back to F8000000");
        QTest::newRow("as they stand") << F("32", "8388608", "F8000000", "32")
                                       << F("32", "8388608", "F8000000", "32") << QString();
        // The maximum wins: 5000 and 100 become 100 and 100, and the two are not swapped.
        QTest::newRow("minimum above maximum comes down")
            << F("5000", "100", "F8000000", "32") << F("100", "100", "F8000000", "32") << QString();
        QTest::newRow("divisor 0")
            << F("32", "64", "F8000000", "0") << F("32", "64", "F8000000", "2") << QString();
        QTest::newRow("divisor 1")
            << F("32", "64", "F8000000", "1") << F("32", "64", "F8000000", "2") << QString();
        // An empty number field counts as its lower bound, 1 for the sizes and 2 for the divisor,
        // and brings up no message.
        QTest::newRow("empty fields")
            << F("", "", "F8000000", "") << F("1", "1", "F8000000", "2") << QString();
        QTest::newRow("a sign alone")
            << F("-", "+", "F8000000", "-") << F("1", "1", "F8000000", "2") << QString();
        // The signs can be typed, but the values end at the lower bounds: -50 and -1 become 1, and
        // -8 becomes 2.
        QTest::newRow("negative") << F("-50", "-1", "F8000000", "-8")
                                  << F("1", "1", "F8000000", "2") << QString();
        QTest::newRow("lower case")
            << F("32", "64", "f800abcd", "32") << F("32", "64", "F800ABCD", "32") << QString();
        // Missing digits are filled in on the left: "8000000" is stored as 0x08000000, not as
        // 0x80000000.
        QTest::newRow("fewer than 8 digits")
            << F("32", "64", "8000000", "32") << F("32", "64", "08000000", "32") << QString();
        // Only the ptReference is refused. The other fields of the same "Apply" are still stored,
        // here 40, 64 and 8.
        QTest::newRow("empty ptReference")
            << F("40", "64", "", "8") << F("40", "64", "F8000000", "8") << changedBack;
        QTest::newRow("not hex") << F("40", "64", "12G4", "8") << F("40", "64", "F8000000", "8")
                                 << QStringLiteral("12G4") + changedBack;
        // The literal is split because a hex escape takes in all hex digits that follow it;
        // written as one, the 1 would become part of the escape.
        QTest::newRow("not ASCII") << F("40", "64",
                                        "\xc3\xa9"
                                        "1",
                                        "8")
                                   << F("40", "64", "F8000000", "8")
                                   << QString::fromUtf8("\xc3\xa9"
                                                        "1") +
                                          changedBack;
    }
    void ApplyCorrectsAndStores() {
        QFETCH(Fields, typed);
        QFETCH(Fields, stored);
        QFETCH(QString, message);
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), TwoBlockRom()));
        app.MainForm->Minimalfiltering1->trigger();
        app.MainForm->Sizerestriction1->trigger();
        // Comes after the two filter commands, since a filter change lists the rows anew with none
        // selected. Selecting here gives the rebuild after "Apply" something to clear.
        app.MainForm->ListBox1->selectAll();
        TFilterSettingsForm& form = *app.FilterSettingsForm;
        OpenDialog(app);
        Type(form.MinSizeEdit->Edit(), typed.Min);
        Type(form.MaxSizeEdit->Edit(), typed.Max);
        Type(form.DivisorEdit->Edit(), typed.Divisor);
        Type(form.ptReferenceEdit, typed.PtReference);
        Click(form, form.Button1);

        QVERIFY(!form.isVisible());
        QVERIFY(app.MainForm->isEnabled());
        // Corrections of the numbers are made silently; only a refused ptReference brings up a
        // message.
        QCOMPARE(app.Dialogs.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // The message belongs to the dialog and not to the main window, which is disabled at
            // that moment.
            QCOMPARE(app.Dialogs.Requests(test::DialogKind::Message).at(0).Parent, &form);
        }
        const TSettings& settings = app.State.ProgramSettings;
        QCOMPARE(QString::number(settings.MinSize), stored.Min);
        QCOMPARE(QString::number(settings.MaxSize), stored.Max);
        QCOMPARE(QString::number(settings.Divisor), stored.Divisor);
        QCOMPARE(Hex8Text(settings.PtReference), stored.PtReference);
        // Rebuilt with the new bounds: nothing selected, the caret on the first row.
        QCOMPARE(app.MainForm->StatBar->PanelText(3),
                 QStringLiteral("Size range: %1 - %2").arg(stored.Min, stored.Max));
        QCOMPARE(app.MainForm->SelectedRows(), std::vector<int>{});
        // A list left without rows has no caret, which CurrentRow reports as -1.
        QCOMPARE(app.MainForm->CurrentRow(), app.State.ShownCount > 0 ? 0 : -1);

        // A second opening shows that the fields are filled from the stored settings and not left
        // with the typed text.
        OpenDialog(app);
        QCOMPARE(FieldsOf(form), stored);
    }

    // Every way of closing but "Apply" stores nothing and leaves the list as it was; all of
    // them enable the main window and put the stored sizes back into their fields.
    void WaysOfClosing_data() {
        // The numbers select the cases of the switch in WaysOfClosing, so a new row needs a case
        // with the same number.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("applies");
        QTest::newRow("Cancel clicked") << 0 << false;
        QTest::newRow("Escape in a field") << 1 << false;
        QTest::newRow("Enter in the minimum") << 2 << false;
        QTest::newRow("Enter in the divisor") << 3 << false;
        QTest::newRow("Enter in the ptReference") << 4 << false;
        QTest::newRow("Enter on Cancel") << 5 << false;
        QTest::newRow("the title bar's close button") << 6 << false;
        QTest::newRow("Escape on Apply") << 7 << false;
        QTest::newRow("Enter on Apply") << 8 << true;
        QTest::newRow("Space on Apply") << 9 << true;
    }
    void WaysOfClosing() {
        QFETCH(int, way);
        QFETCH(bool, applies);
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), TwoBlockRom()));
        TFilterSettingsForm& form = *app.FilterSettingsForm;
        OpenDialog(app);
        // All four values are valid and differ from the defaults 32, 8388608, 32 and F8000000, so
        // a way of closing that stored any of them by mistake would be noticed.
        Type(form.MinSizeEdit->Edit(), QStringLiteral("64"));
        Type(form.MaxSizeEdit->Edit(), QStringLiteral("1000"));
        Type(form.DivisorEdit->Edit(), QStringLiteral("8"));
        Type(form.ptReferenceEdit, QStringLiteral("1234"));
        // Created after the dialog is open, so that only the closing is watched. The count must
        // stay 0 even when "Apply" rebuilds the list.
        QSignalSpy clicks(app.MainForm->ListBox1, &TListBox::Click);
        QWindow* window = form.windowHandle();
        // The key is sent to the window and not to the widget, so it takes the same way through
        // the focus as a real key press. The focus is compared first, because otherwise the key
        // could land in another field.
        const auto keyIn = [&](QWidget* widget, Qt::Key key) {
            widget->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), widget);
            QTest::keyClick(window, key);
        };
        switch (way) {
        case 0:
            Click(form, form.Button2);
            break;
        case 1:
            keyIn(form.MaxSizeEdit->Edit(), Qt::Key_Escape);
            break;
        case 2:
            // Enter in a field presses the default button, and that is Cancel, so the typed values
            // are dropped.
            QVERIFY(form.Button2->isDefault());
            keyIn(form.MinSizeEdit->Edit(), Qt::Key_Return);
            break;
        case 3:
            // Key_Enter is the key of the number pad and Key_Return the main one; both have to
            // close the dialog in the same way.
            keyIn(form.DivisorEdit->Edit(), Qt::Key_Enter);
            break;
        case 4:
            keyIn(form.ptReferenceEdit, Qt::Key_Return);
            break;
        case 5:
            keyIn(form.Button2, Qt::Key_Return);
            break;
        case 6:
            QVERIFY(window->close());
            break;
        case 7:
            keyIn(form.Button1, Qt::Key_Escape);
            break;
        case 8:
            // Applies because "Apply" is the default button while it has the focus.
            keyIn(form.Button1, Qt::Key_Return);
            break;
        case 9:
            // Space presses the focused button whichever one is the default, so this way does not
            // depend on the change of default that Enter needs.
            keyIn(form.Button1, Qt::Key_Space);
            break;
        }

        QVERIFY(!form.isVisible());
        QVERIFY(app.MainForm->isEnabled());
        const TSettings& settings = app.State.ProgramSettings;
        QCOMPARE(settings.MinSize, applies ? 64 : 32);
        QCOMPARE(settings.MaxSize, applies ? 1000 : 8388608);
        QCOMPARE(settings.Divisor, applies ? 8 : 32);
        QCOMPARE(settings.PtReference, applies ? 0x1234u : 0xF8000000u);
        // After a cancelled closing the typed 64 is gone and the field holds 32 again; after
        // "Apply" it keeps 64.
        QCOMPARE(form.MinSizeEdit->Text(), QString::number(settings.MinSize));
        QCOMPARE(form.MaxSizeEdit->Text(), QString::number(settings.MaxSize));
        // Closed without "Apply", the list keeps its rows and its selection.
        QCOMPARE(app.MainForm->SelectedRows(), applies ? std::vector<int>{} : std::vector<int>{0});
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(app.Dialogs.Messages(), QStringList());
    }

    // The default button is Cancel but while "Apply" has the focus, and it comes back to
    // Cancel when the focus moves on.
    void DefaultButtonFollowsTheFocusOnlyOnApply() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), TwoBlockRom()));
        TFilterSettingsForm& form = *app.FilterSettingsForm;
        OpenDialog(app);
        QWindow* window = form.windowHandle();
        // Two steps lead from the minimum over the maximum to "Apply".
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Button1);
        QVERIFY(form.Button1->isDefault());
        QVERIFY(!form.Button2->isDefault());
        // Two more steps pass Cancel and reach the divisor, a field, so Cancel must be the default
        // again.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.DivisorEdit->Edit());
        QVERIFY(form.Button2->isDefault());
        QVERIFY(!form.Button1->isDefault());
        // The next opening starts in the first field again.
        QTest::keyClick(window, Qt::Key_Escape);
        OpenDialog(app);
        QCOMPARE(QApplication::focusWidget(), form.MinSizeEdit->Edit());
    }

private:
    // "Change filter settings" from the menu; the dialog comes up active.
    static void OpenDialog(AppWindows& app) {
        // The call returns while the dialog is still open, so the test can go on to drive it from
        // here.
        app.MainForm->ChangeFilterSettings1->trigger();
        TFilterSettingsForm& form = *app.FilterSettingsForm;
        QVERIFY(form.isVisible());
        // The focus checks need the active window: QApplication::focusWidget gives null while no
        // window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Replaces a field's text with what the user types, key by key.
    static void Type(QWidget* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        // Clearing the field by keys comes first; for an empty text nothing is typed afterwards
        // and the field stays empty.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        for (const QChar c : text) {
            // Each character is sent as the text of an unknown key, so signs and letters outside
            // ASCII can be typed without a key code for them, and the field treats them as
            // keyboard input.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
        }
    }

    // A mouse click through the dialog's window, which moves the focus as the user's does.
    static void Click(TFilterSettingsForm& form, QPushButton* button) {
        // The position has to be given in the coordinates of the window, so the button's centre is
        // mapped to the dialog.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&form, button->rect().center()));
    }
};

ORVIMO_GUI_TEST_MAIN(FilterSettingsTest)
#include "FilterSettings_test.moc"
