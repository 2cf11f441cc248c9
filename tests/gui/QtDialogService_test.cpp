// The real dialog service: the type lists as Qt shows them, the default extension, and the
// titles, symbols and buttons of its boxes. The modal dialogs are answered from a timer.
#include "GuiTestMain.h"
#include "QtDialogService.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvimo;

namespace {

// Runs `answer` on the modal dialog that the next call opens.
void WhenModal(std::function<void(QWidget*)> answer) {
    // The timer must be set before the call that opens the dialog, since that call blocks. Its
    // nested event loop is what fires the timer. For the same reason the answer may capture the
    // test's locals by reference: they are still alive while the call waits.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failure here returns from the lambda alone. It records the error and keeps the answer
        // from being run on a null pointer.
        QVERIFY(modal != nullptr);
        answer(modal);
    });
}

} // namespace

// A blocking call can't be inspected from outside, so the answers copy titles, filters and flags
// into locals while the dialog is open. The tests compare them once the call has returned.
class QtDialogServiceTest : public QObject {
    Q_OBJECT
private slots:
    void NameFilters_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("shown");
        // Patterns already named in the description are replaced, not added a second time. Qt
        // separates patterns with blanks, so "*.gba;*.nds" becomes "*.gba *.nds".
        QTest::newRow("patterns already in the description")
            << QStringLiteral("GBA/NDS ROMs (*.gba;*.nds)") << QStringLiteral("*.gba;*.nds")
            << QStringLiteral("GBA/NDS ROMs (*.gba *.nds)");
        QTest::newRow("one pattern in the description")
            << QStringLiteral("ACT palette (*.act)") << QStringLiteral("*.act")
            << QStringLiteral("ACT palette (*.act)");
        // In Qt "*.*" matches only names that contain a dot, so it has to be turned into "*".
        QTest::newRow("all files match names without a dot")
            << QStringLiteral("All files") << QStringLiteral("*.*")
            << QStringLiteral("All files (*)");
        QTest::newRow("other text in parentheses kept")
            << QStringLiteral("Tables (Thingy)") << QStringLiteral("*.tbl")
            << QStringLiteral("Tables (Thingy) (*.tbl)");
        QTest::newRow("no patterns")
            << QStringLiteral("Anything") << QString() << QStringLiteral("Anything (*)");
    }
    void NameFilters() {
        QFETCH(QString, description);
        QFETCH(QString, patterns);
        QFETCH(QString, shown);
        QCOMPARE(QtNameFilter({description, patterns}), shown);
    }

    void SaveAddsTheDefaultExtension() {
        QTemporaryDir dir;
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        QStringList offered;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            offered = dialog->nameFilters();
            dialog->setDirectory(dir.path());
            // The name is given without an extension, so the ".act" in the result can only come
            // from the request's default.
            dialog->selectFile(QStringLiteral("palette"));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto chosen = dialogs.SaveFile(
            nullptr, {QStringLiteral("SaveACT"),
                      {{QStringLiteral("ACT palette (*.act)"), QStringLiteral("*.act")}},
                      QStringLiteral(".act"),
                      QString()});
        QCOMPARE(offered, QStringList{QStringLiteral("ACT palette (*.act)")});
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, dir.filePath(QStringLiteral("palette.act")));
    }

    void SaveAsksBeforeReplacingUnlessTheNameIsOnlyABase_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("a file") << true;
        QTest::newRow("a base name") << false;
    }

    void SaveAsksBeforeReplacingUnlessTheNameIsOnlyABase() {
        QFETCH(bool, confirm);
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        bool asks = false;
        QStringList offered;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            // Qt's option is the negative one: it is set when no question is wanted, hence the
            // negation.
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            offered = dialog->nameFilters();
            dialog->reject();
        });
        FileRequest request{QStringLiteral("MassDataSave"), {}, {}, {}};
        request.ConfirmOverwrite = confirm;
        // The dialog was rejected, so no path may come back, whichever way the option is set.
        QVERIFY(!dialogs.SaveFile(nullptr, request).has_value());
        QCOMPARE(asks, confirm);
        // A dialog without a type list of its own shows every file, not an empty type box.
        QCOMPARE(offered.size(), 1);
        // Only the end is compared, so the wording in front of the pattern is free to change.
        QVERIFY(offered.front().endsWith(QStringLiteral("(*)")));
    }

    void CancelGivesNothing() {
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        // A cancelled picture dialog gives an empty optional, not an empty path, so callers can
        // tell it by has_value().
        QVERIFY(!dialogs
                     .OpenPicture(nullptr,
                                  {QStringLiteral("OpenPic"),
                                   {{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")}},
                                   QString(),
                                   QString()})
                     .has_value());
    }

    void PicturePreview() {
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        bool hasPreview = false;
        WhenModal([&](QWidget* modal) {
            // The preview is found by type and object name together, so renaming the label or
            // changing its class breaks this test.
            hasPreview = modal->findChild<QLabel*>(QStringLiteral("PicturePreview")) != nullptr;
            qobject_cast<QDialog*>(modal)->reject();
        });
        dialogs.OpenPicture(nullptr, {});
        QVERIFY(hasPreview);
    }

    void Boxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << 0 << QStringLiteral("Orvimo2") << int(QMessageBox::NoIcon);
        QTest::newRow("error") << 1 << QStringLiteral("Orvimo2") << int(QMessageBox::Critical);
        QTest::newRow("confirm") << 2 << QStringLiteral("Confirm") << int(QMessageBox::Question);
    }
    void Boxes() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        QString seenTitle;
        QString seenText;
        // -1 is no icon value. NoIcon is 0, so starting from 0 would let the message row pass even
        // if the box had never been seen.
        int seenIcon = -1;
        QList<int> buttons;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                buttons << box->standardButton(button);
            }
            if (kind == 2) {
                // Enter agrees and Escape declines. The two checks also settle which buttons the
                // box has, as only their number is compared below.
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
                QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
            }
            // Enter presses the default button: OK, or Yes.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The \r\n inside the text must reach the box unchanged.
        const QString text = QStringLiteral("Offset: 1e0\r\nDo you want to continue?");
        if (kind == 0) {
            dialogs.Message(nullptr, text);
        } else if (kind == 1) {
            dialogs.Error(nullptr, text);
        } else {
            // The Return key sent by the answer presses Yes, so true is expected here.
            QVERIFY(dialogs.Confirm(nullptr, QStringLiteral("Confirm"), text));
        }
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenText, text);
        QCOMPARE(seenIcon, icon);
        if (kind == 2) {
            QCOMPARE(buttons.size(), 2);
        } else {
            QCOMPARE(buttons, QList<int>{QMessageBox::Ok});
        }
    }

    void ColourInAndOut() {
        QtDialogService dialogs(QStringLiteral("Orvimo2"));
        QColor shown;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            QVERIFY(dialog != nullptr);
            // The colour is read before it is replaced, which tests the way in and the way out
            // with a single dialog.
            shown = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog->accept();
        });
        const auto chosen = dialogs.ChooseColor(nullptr, 0x00C08040); // red 40, green 80, blue C0
        QCOMPARE(shown, QColor(0x40, 0x80, 0xC0));
        // Red is in the lowest byte, so red 10, green 20 and blue 30 come back as 0x00302010. The
        // three values differ, so swapped channels would be noticed.
        QCOMPARE(chosen, std::optional<uint32_t>(0x00302010));
    }
};

ORVIMO_GUI_TEST_MAIN(QtDialogServiceTest)
#include "QtDialogService_test.moc"
