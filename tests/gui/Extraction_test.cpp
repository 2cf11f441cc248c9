// Extraction from the main window: the one base-name dialog, the selected rows in ascending
// order, the files of the three kinds, and how the command ends.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "ResultListModel.h"
#include "RomFixture.h"
#include "SpinEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::DialogKind;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

// The test data below has a column of this type, and QFETCH reads it back by that type.
Q_DECLARE_METATYPE(orvimo::TExtractKind)

namespace {

// Row i of the list is the block at Offsets[i], so the tests can name blocks by row number.
const uint32_t Offsets[] = {0x1000, 0x2000, 0x3000, 0x4000};

// Four pointed-at blocks, listed as rows 0 to 3.
void OpenFourBlocks(AppWindows& app) {
    RomBuilder rom(0x6000);
    // The blocks hold 1024, 1536, 2048 and 2560 bytes, so no two have the same size. Their
    // pointers lie side by side at 0x10, 0x14, 0x18 and 0x1C.
    for (int i = 0; i < 4; ++i) {
        rom.PutBlock(Offsets[i], TileBytes(1024 + 512 * size_t(i), uint32_t(i + 1)));
        rom.PutPointer(0x10 + 4 * uint32_t(i), Offsets[i]);
    }
    app.OpenRom(app.WriteFile(QStringLiteral("four.gba"), rom.Bytes()));
    // QCOMPARE returns from the function around it when it fails, which is why this helper has to
    // return void.
    QCOMPARE(app.MainForm->ListBox1->model()->rowCount(), 4);
}

// Selects exactly these rows, the caret on `caret`.
void Select(AppWindows& app, std::initializer_list<int> rows, int caret) {
    QItemSelectionModel* selection = app.MainForm->ListBox1->selectionModel();
    QAbstractItemModel* model = app.MainForm->ListBox1->model();
    // The loop adds to the selection, so the old one must go first or its rows would be extracted
    // too.
    selection->clearSelection();
    for (int row : rows) {
        selection->select(model->index(row, 0), QItemSelectionModel::Select);
    }
    // NoUpdate moves the caret without touching the selection, so the caret can stand on a row
    // that is not selected.
    selection->setCurrentIndex(model->index(caret, 0), QItemSelectionModel::NoUpdate);
}

QStringList FilesIn(const QString& dir) {
    // Folders are listed as well, so one that is created by mistake shows up in the comparisons.
    // The result is sorted by name.
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // An empty result would look like an existing but empty file; the marker keeps the two apart
    // in a failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray Bytes(const TArr& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// How each of the six commands is started.
void Run(AppWindows& app, const QString& trigger) {
    TMainForm& form = *app.MainForm;
    if (trigger == QLatin1String("ExtractButton")) {
        form.ExtractButton->click();
    } else if (trigger == QLatin1String("ExtractRawButton")) {
        form.ExtractRawButton->click();
    } else if (trigger == QLatin1String("SaveBMPButton")) {
        form.SaveBMPButton->click();
    } else {
        // For the menu commands the trigger is the object name of the action, so the strings in
        // the test data must match those names exactly.
        form.findChild<QAction*>(trigger)->trigger();
    }
}

} // namespace

class ExtractionTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind appears twice, once for its button and once for its menu item, and both ways must
    // give the same files.
    void WritesTheSelectedRowsInAscendingOrder_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<TExtractKind>("kind");
        QTest::newRow("button Extract selected")
            << QStringLiteral("ExtractButton") << TExtractKind::Unpacked;
        QTest::newRow("button Extract raw")
            << QStringLiteral("ExtractRawButton") << TExtractKind::Raw;
        QTest::newRow("button Save selected as BMP")
            << QStringLiteral("SaveBMPButton") << TExtractKind::Bitmap;
        QTest::newRow("menu Extract selected")
            << QStringLiteral("Extractselected1") << TExtractKind::Unpacked;
        QTest::newRow("menu Extract raw")
            << QStringLiteral("Extractwithoutdecompression1") << TExtractKind::Raw;
        QTest::newRow("menu Save selected as BMP")
            << QStringLiteral("SaveselectedasBMP1") << TExtractKind::Bitmap;
    }
    void WritesTheSelectedRowsInAscendingOrder() {
        QFETCH(QString, trigger);
        QFETCH(TExtractKind, kind);
        AppWindows app;
        OpenFourBlocks(app);
        // The bitmap kind draws as the view stands when the command runs, whatever the
        // pixel size.
        app.State.ProgramSettings.BPP = 8;
        app.MainForm->WidEdit->SetValue(4);
        // The expected look has no pixel size, so a bitmap that depended on this choice would
        // differ.
        app.MainForm->PixRad->SetItemIndex(2);
        // Gives the entries different values, for example 0x010203 for entry 1 and 0x020406 for
        // entry 2, so that a bitmap drawn with another palette does not match.
        for (int i = 0; i < 256; ++i) {
            SetPalColor(app.State.Palette, uint8_t(i), uint32_t(i * 0x010203));
        }
        // Chosen in descending order and with the caret on an unselected row: the files must
        // follow the selection, not the caret.
        Select(app, {3, 1}, 0);
        const QString base = app.FilePath(QStringLiteral("out.x"));
        app.Dialogs.AnswerFile(base);
        // The view has shown the current row; the command leaves it as it is.
        const bool firstDecoded = app.State.ShownBlocks[0]->Decoded;

        Run(app, trigger);

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        QCOMPARE(app.Dialogs.Messages(), QStringList{QStringLiteral("Extraction complete!")});
        const auto asked = app.Dialogs.Requests(DialogKind::SaveFile);
        // Two rows are written, yet the base name is asked for only once.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].Name, QStringLiteral("MassDataSave"));
        QCOMPARE(asked[0].Filters.size(), 0);
        QCOMPARE(asked[0].DefaultExtension, QString());
        QVERIFY(!app.MainForm->MassDataSave.ConfirmOverwrite);

        // Rows 1 and 3, and in this order: the blocks decode on the way.
        QStringList expected;
        const TBitmapLook look{app.State.Palette, 4, 8};
        for (int row : {1, 3}) {
            TLZElem& block = *app.State.ShownBlocks[size_t(row)];
            // Raw extraction copies the packed bytes and leaves the block undecoded; the other two
            // kinds need the decoded data.
            QCOMPARE(block.Decoded, kind != TExtractKind::Raw);
            const QString name = FromPath(ExtractFileName(ToPath(base), block, kind));
            expected << QFileInfo(name).fileName();
            QCOMPARE(Read(name), Bytes(ExtractContents(block, app.State.RomImage, kind, look)));
        }
        // Spelled out once: row 1 is the block of 1536 bytes at 0x2000.
        const TLZElem& second = *app.State.ShownBlocks[1];
        const QString tail = kind == TExtractKind::Unpacked ? QStringLiteral(").bin")
                             : kind == TExtractKind::Raw    ? QStringLiteral(").lz")
                                                            : QStringLiteral(").bmp");
        // A raw file carries the unpacked size in its name, the other kinds the block's compressed
        // size. For the raw kind the name is "out.x_00002000 (1536).lz".
        const uint32_t sizeInName = kind == TExtractKind::Raw ? 1536 : second.CompressedSize;
        // The dot in the base is not taken as the start of an extension: ".x" stays and the rest
        // is appended.
        QCOMPARE(expected[0], QStringLiteral("out.x_00002000 (%1").arg(sizeInName) + tail);
        // The ROM was written to the same folder. Sorting brings the list into the order in which
        // FilesIn returns the names.
        expected << QStringLiteral("four.gba");
        expected.sort();
        QCOMPARE(FilesIn(app.FileDir.path()), expected);
        QCOMPARE(app.State.ShownBlocks[0]->Decoded, firstDecoded);
        QVERIFY(!app.State.ShownBlocks[2]->Decoded);

        // The dialog offers the base chosen last time, to each of the three kinds.
        app.Dialogs.AnswerCancel();
        app.MainForm->ExtractRawButton->click();
        QCOMPARE(app.Dialogs.Requests(DialogKind::SaveFile).last().InitialPath, base);
    }

    void ACancelledDialogWritesNothingAndSaysNothing() {
        AppWindows app;
        OpenFourBlocks(app);
        Select(app, {0, 1, 2}, 0);
        app.Dialogs.AnswerCancel();
        app.MainForm->ExtractButton->click();
        QCOMPARE(app.Dialogs.Messages(), QStringList());
        QCOMPARE(FilesIn(app.FileDir.path()), QStringList{QStringLiteral("four.gba")});
        // Row 0 is left out of these checks because it is the current row, which the view may have
        // decoded already.
        QVERIFY(!app.State.ShownBlocks[1]->Decoded);
        QVERIFY(!app.State.ShownBlocks[2]->Decoded);
        // Only an accepted dialog changes the base offered next time.
        QCOMPARE(app.MainForm->MassDataSave.InitialPath, QString());
    }

    void WithoutSelectedRowsNothingIsWrittenAndTheEndIsReported() {
        AppWindows app;
        OpenFourBlocks(app);
        // Selected first, so that the empty selection below is the work of the filter change.
        Select(app, {1, 2}, 1);
        // A change of the filters lists the rows anew, none of them selected.
        app.MainForm->Sizerestriction1->trigger();
        QCOMPARE(app.MainForm->SelectedRows(), std::vector<int>());
        app.Dialogs.AnswerFile(app.FilePath(QStringLiteral("none")));
        app.MainForm->SaveBMPButton->click();
        // The dialog still appears once and the end is still reported, although there is no row to
        // write.
        QCOMPARE(app.Dialogs.Requests(DialogKind::SaveFile).size(), 1);
        QCOMPARE(app.Dialogs.Messages(), QStringList{QStringLiteral("Extraction complete!")});
        QCOMPARE(FilesIn(app.FileDir.path()), QStringList{QStringLiteral("four.gba")});
    }

    void AFailedRowEndsTheCommandAndKeepsTheFilesBeforeIt() {
        AppWindows app;
        OpenFourBlocks(app);
        Select(app, {0, 1, 2}, 0);
        const QString base = app.FilePath(QStringLiteral("part"));
        // A folder stands where the second row's file would go.
        const QString second =
            FromPath(ExtractFileName(ToPath(base), *app.State.ShownBlocks[1], TExtractKind::Raw));
        QVERIFY(QDir().mkdir(second));
        app.Dialogs.AnswerFile(base);

        app.MainForm->findChild<QAction*>(QStringLiteral("Extractwithoutdecompression1"))
            ->trigger();

        QCOMPARE(
            app.Dialogs.Errors(),
            QStringList{QStringLiteral("Cannot create file \"%1\". Is a directory.").arg(second)});
        // The completion message belongs to a run that went through all its rows.
        QCOMPARE(app.Dialogs.Messages(), QStringList());
        const QString first =
            FromPath(ExtractFileName(ToPath(base), *app.State.ShownBlocks[0], TExtractKind::Raw));
        QVERIFY(QFileInfo(first).isFile());
        // A count of 3 also shows that row 2 was never written: the command stopped at the failure
        // instead of going on to the next row.
        QCOMPARE(FilesIn(app.FileDir.path()).size(), 3); // the ROM, the first file, the folder
    }
};

ORVIMO_GUI_TEST_MAIN(ExtractionTest)
#include "Extraction_test.moc"
