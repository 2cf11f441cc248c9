// The insertion dialog with a data file: opening from the main window, the two layouts, the
// compression choice, "Insert" with its question, the ROM image, the list and the ROM file
// afterwards, the refusals and errors, and every way of closing.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "Image.h"
#include "ListBox.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "ResultListModel.h"
#include "RomFixture.h"
#include "SpinEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <functional>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::DialogKind;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

namespace {

// Bytes that never repeat three in a row: their stream holds literals only.
TArr Distinct(size_t n, uint8_t first) {
    // The claim holds up to 256 bytes: the value wraps from 255 to 0, after which the sequence
    // starts over. Distinct(23, 'a') runs from 'a' to 'w'.
    TArr bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(first + i);
    }
    return bytes;
}

// A file that can't be opened reads as empty, so a test that expects bytes there fails in its
// comparison.
TArr ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray all = file.readAll();
    return TArr(all.begin(), all.end());
}

// The lines are joined by CR LF with none after the last, which is exactly how the dialog's
// question is compared. A missing or extra line break makes the test fail.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) {
        list << QString::fromUtf8(line);
    }
    return list.join(QStringLiteral("\r\n"));
}

// The ROM of the worked examples: 512 bytes with a block at 1E0 whose stream is 30 bytes long
// (23 literals), listed with minimal filtering.
TArr ExampleRom() {
    RomBuilder rom(512);
    // The 30 bytes are a 4-byte header, one flag byte for each 8 literals (3 for 23) and the
    // literals themselves. They fill 1E0 to 1FD, so the block ends two bytes before the end of the
    // ROM.
    rom.PutBlock(0x1E0, Distinct(23, 'a'));
    return rom.Bytes();
}

// Returns the path so that a test can read the file back and compare it with the image. The
// filtering is triggered after the opening because the tests need the block in the result list,
// where its row supplies the offset of the insertion dialog.
QString OpenExampleRom(AppWindows& app) {
    const QString path = app.WriteFile(QStringLiteral("rom.gba"), ExampleRom());
    app.OpenRom(path);
    app.MainForm->Minimalfiltering1->trigger();
    return path;
}

// The answer is queued before the click, since the click itself asks for the file. The source
// isn't looked at here: a path to a missing file opens the dialog too, and the error comes with
// "Insert".
void OpenFromFile(AppWindows& app, const QString& source) {
    app.Dialogs.AnswerFile(source);
    app.MainForm->InsertButton->click();
}

// A test that expects the question has to queue its answer with AnswerConfirm first, because the
// question is asked while this click is being handled.
void PressInsert(AppWindows& app) {
    QTest::mouseClick(app.InsertForm->InsertButton, Qt::LeftButton);
}

// Reads the text the list displays, which can differ from the block list: rows are rebuilt by a
// filtering, not by an insertion.
QString RowText(AppWindows& app, int row) {
    return app.MainForm->ListModel->index(row).data().toString();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Each test, and each row of a table, builds its own AppWindows, so no ROM,
// setting or queued answer carries over to the next.
class InsertTest : public QObject {
    Q_OBJECT
private slots:
    void OpensFromTheMainWindowOnTheChosenFile() {
        AppWindows app;
        OpenExampleRom(app);
        const QString source = app.WriteFile(QStringLiteral("new.bin"), Distinct(8, 'A'));
        OpenFromFile(app, source);

        // The newest request is taken, so earlier file dialogs of the same run don't matter.
        const auto asked = app.Dialogs.Requests(DialogKind::OpenFile).last();
        QCOMPARE(asked.Name, QStringLiteral("OpenData"));
        QCOMPARE(asked.Filters,
                 (QList<FileFilter>{{QStringLiteral("BIN files (*.bin)"), QStringLiteral("*.bin")},
                                    {QStringLiteral("All files"), QStringLiteral("*.*")}}));
        QCOMPARE(asked.DefaultExtension, QString());
        QCOMPARE(app.State.InsertFileName, source);
        QVERIFY(app.InsertForm->isVisible());
        QVERIFY(!app.MainForm->isEnabled());
        QCOMPARE(int(app.InsertForm->InsertMode()), 0);
        // The offset is that of the current row in the result list, written as eight upper-case
        // hex digits.
        QCOMPARE(app.InsertForm->Edit1->text(), QStringLiteral("000001E0"));

        // Cancelling the file dialog opens nothing.
        app.InsertForm->CancelButton->click();
        // The main window has to be enabled again by the Cancel above, or this second click on its
        // button would do nothing and the check would prove nothing.
        app.Dialogs.AnswerCancel();
        app.MainForm->InsertButton->click();
        QVERIFY(!app.InsertForm->isVisible());
        QVERIFY(app.MainForm->isEnabled());
    }

    void WithNoCurrentRowTheOffsetIsEmpty() {
        AppWindows app;
        // No block is put into this ROM, so the result list stays empty and has no current row.
        app.OpenRom(app.WriteFile(QStringLiteral("empty.gba"), RomBuilder(256).Bytes()));
        QCOMPARE(app.MainForm->CurrentRow(), -1);
        // Text left from before shows that the opening really clears the field; a field that was
        // empty already would pass without it.
        app.InsertForm->Edit1->setText(QStringLiteral("123"));
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), Distinct(8, 'A')));
        QVERIFY(app.InsertForm->isVisible());
        QCOMPARE(app.InsertForm->Edit1->text(), QString());
    }

    void LayoutOfEachMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("file") << 0;
        QTest::newRow("bitmap") << 1;
    }
    void LayoutOfEachMode() {
        QFETCH(int, mode);
        AppWindows app;
        OpenExampleRom(app);
        if (mode == 0) {
            OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), Distinct(8, 'A')));
        } else {
            const TPalette grey = app.State.Palette;
            // The temporary array from TileBytes lives until the end of this full expression, so
            // its pointer is good for the call but must not be kept for later lines. The data is
            // 12 tiles of 32 bytes, 384 bytes in all.
            const auto tiles = TilesToDIB(TileBytes(12 * 32).data(), grey, 4, 12 * 32, 4);
            const QString bmp = app.FilePath(QStringLiteral("tiles.bmp"));
            tiles->SaveToFile(ToPath(bmp));
            app.Dialogs.AnswerFile(bmp);
            app.MainForm->InsertBMPButton->click();
        }
        TInsertForm& form = *app.InsertForm;
        QVERIFY(form.isVisible());
        const bool bitmap = mode == 1;
        // The heights 440 and 156 count the title and the frame, whereas size() is the inside of
        // the window only, hence the subtraction.
        QCOMPARE(form.size(), QSize(299, (bitmap ? 440 : 156) - TInsertForm::TitleAndFrameHeight));
        const int d = bitmap ? 283 : 0; // the file layout's tops move down by this much
        // Only the position of a label is fixed. Its width depends on the font and is checked
        // below against the size hint.
        QCOMPARE(form.Label1->pos(), QPoint(8, 5 + d));
        QCOMPARE(form.Edit1->geometry(), QRect(8, 24 + d, 121, 21));
        QCOMPARE(form.Label2->pos(), QPoint(8, 48 + d));
        QCOMPARE(form.Edit2->geometry(), QRect(8, 64 + d, 121, 22));
        QCOMPARE(form.RadioGroup1->geometry(), QRect(152, 8 + d, 137, 73));
        // The buttons move by 289, six more than the other controls: their top is 90 in the file
        // layout and 379 in the bitmap layout.
        QCOMPARE(form.InsertButton->geometry(), QRect(32, 90 + (bitmap ? 289 : 0), 75, 25));
        QCOMPARE(form.CancelButton->geometry(), QRect(192, 90 + (bitmap ? 289 : 0), 75, 25));
        // The zoom group and the scroll box keep one place in both modes; the file layout merely
        // hides them. The box ends at 284, above the first label of the bitmap layout at 288.
        QCOMPARE(form.RadioGroup2->geometry(), QRect(1, 0, 153, 33));
        QCOMPARE(form.ScrollBox1->geometry(), QRect(0, 35, 300, 249));
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.Label2, form.Edit2, form.RadioGroup2, form.ScrollBox1}) {
            // isVisible() is also false for a child of a hidden window, so this comparison means
            // something only while the form is open, as checked above.
            QCOMPARE(control->isVisible(), bitmap);
        }
        QCOMPARE(form.Label1->text(), QStringLiteral("Insert to:"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Number of tiles:"));
        QCOMPARE(form.RadioGroup1->title(), QStringLiteral("Compression"));
        QCOMPARE(form.RadioGroup1->Button(2)->text(), QStringLiteral("LZ77, VRAM safe"));
        QCOMPARE(form.RadioGroup2->title(), QStringLiteral("Zoom"));
        QCOMPARE(form.InsertButton->text(), QStringLiteral("Insert"));
        QCOMPARE(form.CancelButton->text(), QStringLiteral("Cancel"));
        // With Cancel as the default button, Enter in the offset field can't start an insertion by
        // accident.
        QVERIFY(form.CancelButton->isDefault());
        for (const QLabel* label : {form.Label1, form.Label2}) {
            // A label narrower than its size hint would show its text cut off.
            QVERIFY(label->width() >= label->sizeHint().width());
        }
        // An offset of any length can be typed.
        const QString longText(40000, QLatin1Char('0'));
        // QLineEdit stops at 32767 characters unless told otherwise, so 40000 characters survive
        // only when the form has raised that limit.
        form.Edit1->setText(longText);
        QCOMPARE(form.Edit1->text(), longText);
    }

    void CompressionChoiceFollowsTheSettingAndTheMode() {
        AppWindows app;
        OpenExampleRom(app);
        TInsertForm& form = *app.InsertForm;
        QCOMPARE(form.RadioGroup1->ItemIndex(), 2); // the default setting
        const QString source = app.WriteFile(QStringLiteral("new.bin"), Distinct(8, 'A'));

        // A choice is stored at once and shown at the next file-mode opening.
        OpenFromFile(app, source);
        // A real click goes the way a user's choice goes, through the radio button's own signal,
        // and the setting must change before the dialog is closed.
        QTest::mouseClick(form.RadioGroup1->Button(0), Qt::LeftButton);
        QCOMPARE(int(app.State.ProgramSettings.CompressionType), 0);
        // Cancel gives up the insertion but not the compression choice, which was stored at the
        // click.
        form.CancelButton->click();
        OpenFromFile(app, source);
        QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
        form.CancelButton->click();

        // A bitmap opening chooses VRAM safe and zoom x1, and the setting follows.
        const auto tiles = TilesToDIB(TileBytes(64).data(), app.State.Palette, 1, 64, 4);
        const QString bmp = app.FilePath(QStringLiteral("t.bmp"));
        tiles->SaveToFile(ToPath(bmp));
        // The zoom is moved off its first item beforehand, so that the return to index 0 below is
        // seen to come from the opening. The compression stands at 0 for the same reason.
        form.RadioGroup2->SetItemIndex(2);
        app.Dialogs.AnswerFile(bmp);
        app.MainForm->InsertBMPButton->click();
        QCOMPARE(form.RadioGroup1->ItemIndex(), 2);
        QCOMPARE(int(app.State.ProgramSettings.CompressionType), 2);
        QCOMPARE(form.RadioGroup2->ItemIndex(), 0);
        form.CancelButton->click();
        // The bitmap opening has overwritten the stored choice of 0, so the file mode now shows 2
        // as well.
        OpenFromFile(app, source);
        QCOMPARE(form.RadioGroup1->ItemIndex(), 2);

        // Only a hand-edited setting can be above 2: the dialog shows and stores 2.
        MainState state;
        state.ProgramSettings.CompressionType = 7;
        // Creating the form is enough to correct the setting: 7 is cut to 2 both in the radio
        // group and in the state, without any click.
        TInsertForm created(state, app.Dialogs);
        QCOMPARE(created.RadioGroup1->ItemIndex(), 2);
        QCOMPARE(int(state.ProgramSettings.CompressionType), 2);
        // A value within 0 to 2 passes through the constructor unchanged, which shows that the
        // correction doesn't simply reset every setting to 2.
        state.ProgramSettings.CompressionType = 1;
        TInsertForm second(state, app.Dialogs);
        QCOMPARE(second.RadioGroup1->ItemIndex(), 1);
        QCOMPARE(int(state.ProgramSettings.CompressionType), 1);
    }

    void WorkedExamples_data() {
        QTest::addColumn<QString>("offsetText");
        QTest::addColumn<int>("compression");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("question");
        QTest::addColumn<uint>("offset");
        QTest::addColumn<uint>("romSize");
        QTest::addColumn<uint>("blocks");

        // Packed, these 21 literals take 4 bytes of header, 3 flag bytes and 21 bytes of data: the
        // 28 bytes named in the questions below.
        const TArr a = Distinct(21, 'A');
        const TArr b = TileBytes(64, 9);
        // The table's columns carry the bytes as QByteArray, a type Qt already knows;
        // WorkedExamples turns them back into a TArr.
        const QByteArray aBytes(reinterpret_cast<const char*>(a.data()), qsizetype(a.size()));
        const QByteArray bBytes(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
        // The new stream takes the place of the listed one: 28 bytes over 30, so the node is
        // replaced, the count stays 1 and the last two old bytes remain in the ROM.
        QTest::newRow("packed over the listed block")
            << QStringLiteral("1e0") << 1 << aBytes
            << Lines({"Offset: 1e0", "Current data size: 30 bytes.", "New data size: 28 bytes.",
                      "Do you want to continue?"})
            << 0x1E0u << 512u << 1u;
        // 1F0 is 496, and 496 + 64 = 560, which is past the 512 bytes of the ROM, so the question
        // has the extra line about resizing. No block starts at 1F0, hence N/A, although the
        // offset lies inside the listed one.
        QTest::newRow("unpacked past the end")
            << QStringLiteral("1F0") << 0 << bBytes
            << Lines({"Offset: 1F0", "Current data size: N/A.", "New data size: 64 bytes.",
                      "Rom will be resized to 560 bytes!", "Do you want to continue?"})
            << 0x1F0u << 560u << 1u;
        // Only the low 32 bits of the number count, so ab000001f0 writes at 1F0. The question
        // still repeats the text as it was typed, in its own length and case.
        QTest::newRow("more than 8 digits, as typed")
            << QStringLiteral("ab000001f0") << 0 << bBytes
            << Lines({"Offset: ab000001f0", "Current data size: N/A.", "New data size: 64 bytes.",
                      "Rom will be resized to 560 bytes!", "Do you want to continue?"})
            << 0x1F0u << 560u << 1u;
        // 100 lies before the listed block at 1E0, so the new node has to go in front of it and
        // the list then holds two.
        QTest::newRow("packed, a new block in order")
            << QStringLiteral("100") << 2 << aBytes
            << Lines({"Offset: 100", "Current data size: N/A.", "New data size: 28 bytes.",
                      "Do you want to continue?"})
            << 0x100u << 512u << 2u;
        // An empty field counts as offset 0 and is no error, unlike a field with a wrong
        // character. The first line of the question then ends after its colon and space.
        QTest::newRow("empty offset")
            << QString() << 0 << aBytes
            << Lines({"Offset: ", "Current data size: N/A.", "New data size: 21 bytes.",
                      "Do you want to continue?"})
            << 0u << 512u << 1u;
    }
    void WorkedExamples() {
        QFETCH(QString, offsetText);
        QFETCH(int, compression);
        QFETCH(QByteArray, source);
        QFETCH(QString, question);
        QFETCH(uint, offset);
        QFETCH(uint, romSize);
        QFETCH(uint, blocks);

        AppWindows app;
        const QString romPath = OpenExampleRom(app);
        const TArr sourceBytes(source.begin(), source.end());
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), sourceBytes));
        TInsertForm& form = *app.InsertForm;
        form.Edit1->setText(offsetText);
        form.RadioGroup1->SetItemIndex(compression);
        // Taken before the insertion, to show afterwards that the pointer map hasn't been rebuilt.
        const size_t pointerMapSize = app.State.PointerMap.size();
        app.Dialogs.AnswerConfirm(true);
        PressInsert(app);

        const auto confirms = app.Dialogs.Requests(DialogKind::Confirm);
        // QCOMPARE leaves the test when it fails, so the indexing below is reached only with
        // exactly one request.
        QCOMPARE(confirms.size(), 1);
        QCOMPARE(confirms[0].Title, QStringLiteral("Confirm"));
        QCOMPARE(confirms[0].Text, question);
        QCOMPARE(confirms[0].Parent, static_cast<QWidget*>(&form));
        QCOMPARE(app.Dialogs.Errors(), QStringList());

        // The bytes written: the packed stream, or the source as it is.
        TArr expected = ExampleRom();
        // The image grows to the size in the row. That size must reach at least the end of the
        // written data, as 560 does for 64 bytes at 1F0, or the copy below would run past the
        // array.
        expected.resize(romSize, 0);
        TArr written = sourceBytes;
        if (compression != 0) {
            // The last argument is 1 for the VRAM safe choice and 0 for plain packing. The
            // expected stream comes from the program's own packer, so this test proves where the
            // bytes go and not that the packed format is right.
            CompressLZ(sourceBytes, written, uint32_t(sourceBytes.size()),
                       uint8_t(compression == 2 ? 1 : 0));
        }
        std::copy(written.begin(), written.end(), expected.begin() + offset);
        QCOMPARE(app.State.RomImage, expected);
        QCOMPARE(app.State.RomSize, romSize);
        // The file must equal the whole image, so bytes outside the inserted range are checked
        // too.
        QCOMPARE(ReadBytes(romPath), expected);

        // The list: a node at the offset for packed data only; nothing is filtered again.
        TLZList& list = app.State.FoundBlockList;
        QCOMPARE(list.Count, blocks);
        const TLZElem* node = FindLZElem(list, offset);
        if (compression != 0) {
            QVERIFY(node != nullptr);
            QCOMPARE(node->Size, uint32_t(sourceBytes.size()));
            QCOMPARE(node->CompressedSize, uint32_t(written.size()));
            // The node already holds the unpacked source, so showing the block needs no decoding
            // first.
            QVERIFY(node->Decoded);
            QCOMPARE(node->Data, sourceBytes);
        } else {
            // Unpacked data leaves the listed block as it was, even when it is written over part
            // of it: at 1F0 it covers the last 14 of the 30 stream bytes, and the node still says
            // 23 and 30.
            QCOMPARE(list.First->Offset, 0x1E0u);
            QCOMPARE(list.First->Size, 23u);
            QCOMPARE(list.First->CompressedSize, 30u);
        }
        QCOMPARE(app.MainForm->ListModel->rowCount(), 1);
        // In the first example the node at 1E0 now has size 21, yet the row keeps the old 23,
        // because the rows are made by the filtering alone.
        QCOMPARE(RowText(app, 0), QStringLiteral("000001E0:23"));
        QCOMPARE(app.State.PointerMap.size(), pointerMapSize);

        QVERIFY(!form.isVisible());
        QVERIFY(app.MainForm->isEnabled());
        // The next filtering lists what the list now holds.
        app.MainForm->ShowResults();
        QCOMPARE(app.MainForm->ListModel->rowCount(), int(blocks));
    }

    void NoWritesNothingAndKeepsTheDecodedBlock() {
        AppWindows app;
        const QString romPath = OpenExampleRom(app);
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), Distinct(21, 'A')));
        TLZElem* block = app.State.FoundBlockList.First;
        // The block is put back to its undecoded state, so that the data found below can only come
        // from pressing "Insert".
        block->Decoded = false;
        block->Data.clear();
        app.Dialogs.AnswerConfirm(false);
        PressInsert(app);
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 1);
        // The block at the offset is unpacked to find its current size for the question, so this
        // happens before the answer is known and stays after a No. The pointer is still good
        // because No replaces no node.
        QVERIFY(block->Decoded);
        QCOMPARE(block->Data, Distinct(23, 'a'));
        QCOMPARE(app.State.RomImage, ExampleRom());
        QCOMPARE(ReadBytes(romPath), ExampleRom());
        // A No closes the dialog, whereas an error leaves it open.
        QVERIFY(!app.InsertForm->isVisible());
        QVERIFY(app.MainForm->isEnabled());
    }

    // Errors end "Insert" before the question with the image, the list and the file as they
    // were, and the dialog open for another try.
    void RefusalsAndErrorsChangeNothing_data() {
        // The rows also fix the order of the checks. Where a row has two faults, the error it
        // names belongs to the check that must come first.
        QTest::addColumn<QString>("offsetText");
        QTest::addColumn<int>("compression");
        QTest::addColumn<qint64>("sourceSize"); // -1: no such file
        QTest::addColumn<QString>("error");
        QTest::newRow("empty source")
            << QStringLiteral("1e0") << 2 << qint64(0)
            << QStringLiteral("The source is empty: there is nothing to insert.");
        // Both the source and the offset are bad here, and the empty source is the one reported.
        QTest::newRow("empty source before a bad offset")
            << QStringLiteral("x") << 0 << qint64(0)
            << QStringLiteral("The source is empty: there is nothing to insert.");
        // A packed block keeps its unpacked size in 24 bits, so 1 << 24 = 16777216 is the first
        // length that doesn't fit.
        QTest::newRow("too long to pack")
            << QStringLiteral("1e0") << 1 << (qint64(1) << 24)
            << QStringLiteral("The source is 16777216 bytes long, and a packed block holds at "
                              "most 16777215 bytes.");
        // FFFFFFF0 is 4294967280, and with 64 bytes more the end is 4294967344. The sum needs more
        // than 32 bits; computed in 32 it would wrap to 48 and look harmless.
        QTest::newRow("end past 4 GiB")
            << QStringLiteral("FFFFFFF0") << 0 << qint64(64)
            << QStringLiteral("The new data would end at byte 4294967344, past the largest ROM "
                              "of 4294967295 bytes.");
        QTest::newRow("bad offset character after the packing")
            << QStringLiteral("1g0") << 1 << qint64(64)
            << QStringLiteral("'g' is not a valid integer value.");
        QTest::newRow("a character not of ASCII, quoted whole")
            << QString::fromUtf8("1\u00e90") << 0 << qint64(64)
            << QString::fromUtf8("'\u00e9' is not a valid integer value.");
        // The offset is bad as well, but reading the file comes first, so its error is the one
        // shown.
        QTest::newRow("missing source file")
            << QStringLiteral("1g0") << 1 << qint64(-1) << QStringLiteral("Cannot open file");
    }
    void RefusalsAndErrorsChangeNothing() {
        QFETCH(QString, offsetText);
        QFETCH(int, compression);
        QFETCH(qint64, sourceSize);
        QFETCH(QString, error);

        AppWindows app;
        const QString romPath = OpenExampleRom(app);
        const QString source =
            sourceSize < 0 ? app.FilePath(QStringLiteral("missing.bin"))
                           : app.WriteFile(QStringLiteral("new.bin"), TArr(size_t(sourceSize)));
        OpenFromFile(app, source);
        TInsertForm& form = *app.InsertForm;
        form.Edit1->setText(offsetText);
        form.RadioGroup1->SetItemIndex(compression);
        PressInsert(app);

        QCOMPARE(app.Dialogs.Errors().size(), 1);
        // Only the beginning is compared, since the row for the missing file gives just the first
        // words of its message.
        QVERIFY2(app.Dialogs.Errors()[0].startsWith(error), qPrintable(app.Dialogs.Errors()[0]));
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 0);
        QCOMPARE(app.State.RomImage, ExampleRom());
        QCOMPARE(app.State.RomSize, 512u);
        QCOMPARE(app.State.FoundBlockList.Count, 1u);
        QCOMPARE(ReadBytes(romPath), ExampleRom());
        QVERIFY(form.isVisible());
        // The dialog is still open, so the main window has to stay disabled.
        QVERIFY(!app.MainForm->isEnabled());
        QCOMPARE(form.Edit1->text(), offsetText);

        // Mended, the same dialog inserts.
        if (sourceSize > 0 && sourceSize < 1000) {
            form.Edit1->setText(QStringLiteral("1F0"));
            app.Dialogs.AnswerConfirm(true);
            PressInsert(app);
            QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 1);
            QVERIFY(!form.isVisible());
        }
    }

    void ARomFileThatCannotBeWrittenKeepsTheInsertionForASecondTry() {
        AppWindows app;
        const QString romPath = OpenExampleRom(app);
        const TArr source = TileBytes(64, 4);
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), source));
        TInsertForm& form = *app.InsertForm;
        form.Edit1->setText(QStringLiteral("1F0"));
        form.RadioGroup1->SetItemIndex(2);
        // A folder where the ROM file was: no one, root included, can write it.
        QVERIFY(QFile::remove(romPath));
        // The folder takes the very name of the ROM file, so opening that path for writing must
        // fail.
        QVERIFY(QDir().mkdir(romPath));
        app.Dialogs.AnswerConfirm(true);
        PressInsert(app);

        QCOMPARE(app.Dialogs.Errors().size(), 1);
        QVERIFY2(app.Dialogs.Errors()[0].contains(QStringLiteral("rom.gba")),
                 qPrintable(app.Dialogs.Errors()[0]));
        QVERIFY(form.isVisible());
        QVERIFY(!app.MainForm->isEnabled());
        // A copy, kept to show below that the second try gives the same image. Image and list are
        // changed before the file is written, so after this error they are ahead of the file.
        const TArr image = app.State.RomImage;
        QVERIFY(image.size() > 512);
        QCOMPARE(app.State.FoundBlockList.Count, 2u);
        TArr unpacked;
        // The stream is unpacked from the image at 1F0, which proves that the insertion is
        // complete in memory.
        DecompressLZ(image, unpacked, 0x1F0);
        QCOMPARE(unpacked, source);

        // With the file back, a second "Insert" writes the whole image.
        QVERIFY(QDir().rmdir(romPath));
        // The file put back holds other bytes than the ROM, so the final comparison passes only if
        // the whole image is written and not just the inserted part.
        QFile::copy(app.FilePath(QStringLiteral("new.bin")), romPath);
        app.Dialogs.AnswerConfirm(true);
        PressInsert(app);
        // The request lists keep growing through a test: this one error is still the one from the
        // first try.
        QCOMPARE(app.Dialogs.Errors().size(), 1);
        // section(..., 1, 1) picks the second line. The block of the first try is now in the list
        // and runs to the end of the image, so its size is the image size less 1F0, where the
        // first question had N/A.
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm)
                     .last()
                     .Text.section(QStringLiteral("\r\n"), 1, 1),
                 QStringLiteral("Current data size: %1 bytes.").arg(image.size() - 0x1F0));
        QCOMPARE(ReadBytes(romPath), app.State.RomImage);
        QCOMPARE(app.State.RomImage, image);
        // Inserting at the same offset replaces the node, so the count doesn't go up to 3.
        QCOMPARE(app.State.FoundBlockList.Count, 2u);
        QVERIFY(!form.isVisible());
        QVERIFY(app.MainForm->isEnabled());
    }

    // Cancel is the default button: Escape, Enter in the offset field and the close box close the
    // dialog without inserting, and every way enables the main window again.
    void EveryWayOfClosingEnablesTheMainWindow_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Enter in Edit1") << 2;
        QTest::newRow("close box") << 3;
    }
    void EveryWayOfClosingEnablesTheMainWindow() {
        QFETCH(int, way);
        AppWindows app;
        const QString romPath = OpenExampleRom(app);
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), Distinct(21, 'A')));
        TInsertForm& form = *app.InsertForm;
        // Keys and focus are dependable only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        switch (way) {
        case 0:
            QTest::mouseClick(form.CancelButton, Qt::LeftButton);
            break;
        case 1:
            // The key goes to the offset field, where the user would be typing, and has to find
            // its way from there to the dialog.
            QTest::keyClick(form.Edit1, Qt::Key_Escape);
            break;
        case 2:
            QTest::keyClick(form.Edit1, Qt::Key_Return);
            break;
        default:
            // close() sends the same close event as the window's close box.
            form.close();
        }
        QVERIFY(!form.isVisible());
        QVERIFY(app.MainForm->isEnabled());
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 0);
        QCOMPARE(ReadBytes(romPath), ExampleRom());
    }

    void EnterOnTheInsertButtonInserts() {
        AppWindows app;
        OpenExampleRom(app);
        OpenFromFile(app, app.WriteFile(QStringLiteral("new.bin"), Distinct(21, 'A')));
        TInsertForm& form = *app.InsertForm;
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With the focus on this button, Enter must press it and not the default button, which is
        // Cancel.
        form.InsertButton->setFocus();
        // No is answer enough: the question being asked at all shows that "Insert" was pressed,
        // and the ROM stays as it is.
        app.Dialogs.AnswerConfirm(false);
        QTest::keyClick(form.InsertButton, Qt::Key_Return);
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 1);
        QVERIFY(!form.isVisible());
    }

    void AnUnreadableBitmapLeavesTheMainWindowUsable() {
        AppWindows app;
        OpenExampleRom(app);
        const QString bmp =
            app.WriteFile(QStringLiteral("bad.bmp"), TArr{'B', 'M', 1, 2, 3, 4, 5, 6, 7});
        // Unlike a data file, a bitmap is read when the dialog opens, so the error comes at once.
        // These 9 bytes have the right signature but are fewer than the 14 of a bitmap file
        // header.
        app.Dialogs.AnswerFile(bmp);
        app.MainForm->InsertBMPButton->click();

        const auto asked = app.Dialogs.Requests(DialogKind::OpenPicture).last();
        QCOMPARE(asked.Name, QStringLiteral("OpenPic"));
        QCOMPARE(asked.Filters,
                 (QList<FileFilter>{{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")}}));
        QCOMPARE(app.Dialogs.Errors(), QStringList{QStringLiteral("Invalid DIB.")});
        // The failure must come before the main window is disabled for good, or the user would be
        // left with no window to work in.
        QVERIFY(!app.InsertForm->isVisible());
        QVERIFY(app.InsertForm->InsertBitmap() == nullptr);
        QVERIFY(app.MainForm->isEnabled());
    }
};

// The class is declared in a .cpp file, so the output of moc for Q_OBJECT has to be included here
// as well, after the class.
ORVIMO_GUI_TEST_MAIN(InsertTest)
#include "Insert_test.moc"
