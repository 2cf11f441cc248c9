// The palette buttons: ACT and GBA palette files, and the palette at an offset of the ROM
// through the palette dialog, its bounds, its messages and the rewrite of the ROM file.
#include "AppWindows.h"
#include "FileLimits.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "PathText.h"
#include "RomFixture.h"
#include "SpinEdit.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::DialogKind;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

namespace {

// The tests compare whole messages with this text, so the line break must stay as \r\n and the
// wording must match the dialog's letter for letter.
const QString OutOfRom = QStringLiteral("Unable to read beyond the end of the file.\r\n"
                                        "Please check if offset and palette size are entered "
                                        "correctly.");

// A file that can't be opened gives the text "(missing)", which keeps it apart from an empty file
// and shows up plainly in a failed comparison.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Byte i is (7i + 3) modulo 256: 3, 10, 17 and so on, with byte 37 wrapping to 6. As 7 is odd, no
// value comes twice within 256 bytes, so data taken from a slightly wrong offset doesn't compare
// equal.
TArr Ramp(size_t size) {
    TArr bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return bytes;
}

// Entry 0 is black and entry 1 is 0x030507. Many channel values have some of their low three bits
// set, so a format with only five bits per channel visibly changes this palette and an exact one
// doesn't.
TPalette Colours() {
    TPalette pal{};
    for (int i = 0; i < 256; ++i) {
        SetPalColor(pal, uint8_t(i), uint32_t(i) * 0x030507u);
    }
    return pal;
}

// Opens the palette dialog in a mode, types the offset and the count and presses the button.
void PressWith(AppWindows& app, uint8_t mode, const QString& offset, int count) {
    (mode == 0 ? app.MainForm->LoadPalRomButton : app.MainForm->SavePalRomButton)->click();
    // A QVERIFY that fails here leaves only this helper. The calling test is marked as failed but
    // runs on with its own checks.
    QVERIFY(app.PalForm->isVisible());
    QVERIFY(!app.MainForm->isEnabled());
    // The offset is typed after the click because opening the dialog fills the field from the
    // current row. Text set earlier would be replaced.
    app.PalForm->Edit1->setText(offset);
    app.PalForm->SpinEdit1->SetValue(count);
    app.PalForm->Button1->click();
}

} // namespace

// Each test builds its own AppWindows, so palette, ROM and recorded dialogs start afresh. The
// answer to a file dialog has to be given before the click that opens it, and the requests,
// messages and errors are read back afterwards.
class PaletteFilesTest : public QObject {
    Q_OBJECT
private slots:
    void ActFilesSaveAndLoadThePalette() {
        AppWindows app;
        app.State.Palette = Colours();
        const QString act = app.FilePath(QStringLiteral("p.act"));
        app.Dialogs.AnswerFile(act);
        app.MainForm->SavePalFileButton->click();
        QCOMPARE(app.Dialogs.Errors(), QStringList());
        // The full path, shown before the file is written.
        QCOMPARE(app.Dialogs.Messages(), QStringList{act});
        // An ACT file holds three bytes for each of the 256 colours: 256 * 3 = 768.
        QCOMPARE(Read(act).size(), 768);
        const auto saved = app.Dialogs.Requests(DialogKind::SaveFile);
        QCOMPARE(saved[0].Name, QStringLiteral("SaveACT"));
        QCOMPARE(saved[0].DefaultExtension, QStringLiteral(".act"));
        QVERIFY(app.MainForm->SaveACT.ConfirmOverwrite);

        // The palette is blanked first, so the colours found after loading can only have come from
        // the file. The cancelled attempt in between must leave it blank.
        app.State.Palette = TPalette{};
        app.Dialogs.AnswerCancel();
        app.MainForm->LoadPalFileButton->click();
        QCOMPARE(app.State.Palette, TPalette{});
        app.Dialogs.AnswerFile(act);
        app.MainForm->LoadPalFileButton->click();
        // Full equality is expected here, since ACT keeps all eight bits of a channel, unlike the
        // GBA files in the next test.
        QCOMPARE(app.State.Palette, Colours());
        // Cancelled dialogs are recorded too, so request 0 is the one that was cancelled.
        QCOMPARE(app.Dialogs.Requests(DialogKind::OpenFile)[0].Name, QStringLiteral("OpenACT"));
    }

    void GbaPaletteFilesRoundTripAndLoadAnyLength() {
        AppWindows app;
        app.State.Palette = Colours();
        const QString bin = app.FilePath(QStringLiteral("p.bin"));
        app.Dialogs.AnswerFile(bin);
        app.MainForm->SavePalGBAButton->click();
        // A GBA colour takes two bytes, so 256 colours fill 512. QByteArray copies them at once,
        // and nothing points into the result of GBAPalBytes after this statement.
        QCOMPARE(Read(bin),
                 QByteArray(reinterpret_cast<const char*>(GBAPalBytes(Colours()).data()), 512));
        QCOMPARE(app.Dialogs.Requests(DialogKind::SaveFile)[0].Name, QStringLiteral("SaveData"));
        QVERIFY(app.MainForm->SaveData.ConfirmOverwrite);

        app.State.Palette = TPalette{};
        app.Dialogs.AnswerFile(bin);
        app.MainForm->LoadPalGBAButton->click();
        // The file keeps five bits per channel, so the low three come back as zero. Entry 2 is
        // 0x060A0E, and its channels 0x06, 0x0A and 0x0E return as 0x00, 0x08 and 0x08.
        TPalette cleared = Colours();
        for (TPalEntry& e : cleared) {
            e = TPalEntry{uint8_t(e.Blue & 0xF8), uint8_t(e.Green & 0xF8), uint8_t(e.Red & 0xF8),
                          0};
        }
        QCOMPARE(app.State.Palette, cleared);

        // 33 bytes: 16 colours, the odd byte ignored, the rest black.
        const QString odd = app.WriteFile(QStringLiteral("odd.bin"), Ramp(33));
        app.Dialogs.AnswerFile(odd);
        app.MainForm->LoadPalGBAButton->click();
        TPalette expected;
        // Ramp(32) equals the first 32 bytes of Ramp(33), so it describes the same 16 colours
        // without the odd byte.
        GBAColorsToPal(expected, Ramp(32), 0, 16);
        QCOMPARE(app.State.Palette, expected);

        // A cancelled dialog changes nothing and asks for nothing more.
        app.Dialogs.AnswerCancel();
        app.MainForm->LoadPalGBAButton->click();
        QCOMPARE(app.State.Palette, expected);
        QCOMPARE(app.Dialogs.Errors(), QStringList());
    }

    // Palette loading and insertion share the dialog named OpenData, and so share its remembered
    // path. A path chosen through one button must be offered by the other.
    void OneDialogOffersTheFileChosenLastForPalettesAndInsertion() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("r.gba"), TArr(1000, 0xFF)));
        const QString pal = app.WriteFile(QStringLiteral("p.bin"), Ramp(512));
        app.Dialogs.AnswerFile(pal);
        app.MainForm->LoadPalGBAButton->click();
        app.Dialogs.AnswerCancel();
        app.MainForm->InsertButton->click();
        const QString data = app.WriteFile(QStringLiteral("d.bin"), Ramp(64));
        app.Dialogs.AnswerFile(data);
        app.MainForm->InsertButton->click();
        app.MainForm->setEnabled(true); // as the insertion dialog does when it closes
        app.Dialogs.AnswerCancel();
        app.MainForm->LoadPalGBAButton->click();

        QStringList offered;
        for (const auto& request : app.Dialogs.Requests(DialogKind::OpenFile)) {
            // The filter leaves out requests from other open dialogs, so that the list follows the
            // memory of this one alone.
            if (request.Name == QLatin1String("OpenData")) {
                offered << request.InitialPath;
            }
        }
        // The first palette load is offered nothing and picks pal. Both insertions are offered
        // pal, because the cancelled one between them doesn't clear the memory. The second
        // insertion picks data, which the last palette load is then offered.
        QCOMPARE(offered, (QStringList{QString(), pal, pal, data}));
    }

    void TheDialogOpensOnTheCurrentRowInBothModes() {
        AppWindows app;
        RomBuilder rom(0x2000);
        // The block and the pointer to it give the list a row to stand on. Its offset, 0x1E0, is
        // what the dialog must show as eight digits.
        rom.PutBlock(0x1E0, TileBytes(1024, 1));
        rom.PutPointer(0x10, 0x1E0);
        app.OpenRom(app.WriteFile(QStringLiteral("r.gba"), rom.Bytes()));
        TPalForm& dialog = *app.PalForm;

        app.MainForm->SavePalRomButton->click();
        QVERIFY(!app.MainForm->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save to..."));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("Save palette"));
        QCOMPARE(dialog.Edit1->text(), QStringLiteral("000001E0"));
        QCOMPARE(dialog.PalDialogMode, uint8_t(1));
        QCOMPARE(dialog.SpinEdit1->Value(), 16);
        QCOMPARE(dialog.size(), QSize(190, 81));
        QVERIFY(dialog.CancelButton->isDefault());
        // The count is changed and the dialog then left with Escape. The 40 checked further down
        // proves that the count survives even when no palette was saved.
        dialog.SpinEdit1->SetValue(40);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(app.MainForm->isEnabled());

        // Without a current row the offset is empty; the count is the one left last time.
        app.MainForm->ListBox1->selectionModel()->clear();
        QCOMPARE(app.MainForm->CurrentRow(), -1);
        app.MainForm->LoadPalRomButton->click();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Load from..."));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("Load palette"));
        QCOMPARE(dialog.Edit1->text(), QString());
        QCOMPARE(dialog.SpinEdit1->Value(), 40);
        // Return in the offset field presses the default button, which is Cancel. The dialog
        // therefore closes without reading the empty offset, and no message appears.
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QVERIFY(app.MainForm->isEnabled());

        // The two remaining ways out are closing the window and clicking Cancel. Each must enable
        // the main window again, or the program would be left without a usable window.
        // std::function gives the two lambdas one common type for the list.
        for (const auto& shut : {std::function<void()>([&] { dialog.close(); }),
                                 std::function<void()>([&] { dialog.CancelButton->click(); })}) {
            app.MainForm->LoadPalRomButton->click();
            QVERIFY(!app.MainForm->isEnabled());
            shut();
            QVERIFY(!dialog.isVisible());
            QVERIFY(app.MainForm->isEnabled());
        }
        QCOMPARE(app.Dialogs.Messages(), QStringList());
    }

    void OffsetTextThatIsNoHexIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // The blank stands between valid digits, so this row fails if the text is read only as far
        // as its first hexadecimal part.
        QTest::newRow("blank") << QStringLiteral("3d 4");
        QTest::newRow("letters") << QStringLiteral("xyz");
    }
    void OffsetTextThatIsNoHexIsRefused() {
        QFETCH(QString, text);
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("r.gba"), TArr(1000, 0xFF)));
        app.State.Palette = Colours();
        PressWith(app, 0, text, 16);
        // The message quotes the text exactly as typed, so the empty row expects a pair of quotes
        // with nothing between them.
        QCOMPARE(app.Dialogs.Messages(),
                 QStringList{QLatin1Char('"') + text +
                             QStringLiteral("\" is incorrect hexadecimal value.")});
        // A refused offset keeps the dialog open for another try, and the main window stays
        // disabled as long as it is.
        QVERIFY(app.PalForm->isVisible());
        QVERIFY(!app.MainForm->isEnabled());
        QCOMPARE(app.State.Palette, Colours());
    }

    void TheBoundsOfA1000ByteRom_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("romSize");
        // 16 colours take 32 bytes. 0x3C8 is 968, and 968 + 32 = 1000 just fits, while 0x3C9 would
        // end at 1001.
        QTest::newRow("load 3C8, the last 32 bytes") << 0 << QStringLiteral("3C8") << true << 1000;
        QTest::newRow("load 3c9") << 0 << QStringLiteral("3c9") << false << 1000;
        // Saving may lengthen the ROM: 0x3D7 is 983, and 983 + 32 = 1015 becomes the new size. The
        // next offset, 984, is refused and the size stays at 1000.
        QTest::newRow("save 3D7 grows to 1015") << 1 << QStringLiteral("3D7") << true << 1015;
        QTest::newRow("save 3D8") << 1 << QStringLiteral("3D8") << false << 1000;
        // Adding 32 to this offset in 32 bits would wrap round to 31, which looks like a valid
        // end. The row makes sure it is refused all the same.
        QTest::newRow("save FFFFFFFF") << 1 << QStringLiteral("FFFFFFFF") << false << 1000;
        QTest::newRow("load 12FFFFFFFF, the last 8 digits")
            << 0 << QStringLiteral("12FFFFFFFF") << false << 1000;
    }
    void TheBoundsOfA1000ByteRom() {
        QFETCH(int, mode);
        QFETCH(QString, offset);
        QFETCH(bool, fits);
        QFETCH(int, romSize);
        AppWindows app;
        const TArr image = Ramp(1000);
        const QString romPath = app.WriteFile(QStringLiteral("r.gba"), image);
        app.OpenRom(romPath);
        app.State.Palette = Colours();
        // setText cuts text to the maximum length, so the field is widened to take the ten digits
        // of the last row.
        app.PalForm->Edit1->setMaxLength(10);

        PressWith(app, uint8_t(mode), offset, 16);

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        // An offset out of range is reported as a plain message. The error list stays empty in
        // every row.
        QCOMPARE(app.Dialogs.Messages(), fits ? QStringList() : QStringList{OutOfRom});
        QCOMPARE(app.PalForm->isVisible(), !fits);
        QCOMPARE(app.MainForm->isEnabled(), fits);
        // RomSize and the length of RomImage are kept separately and must agree, above all after a
        // save that grows the image.
        QCOMPARE(int(app.State.RomSize), romSize);
        QCOMPARE(app.State.RomImage.size(), size_t(romSize));
        if (!fits) {
            QCOMPARE(app.State.Palette, Colours());
            QCOMPARE(app.State.RomImage, image);
        } else if (mode == 0) {
            TPalette expected;
            GBAColorsToPal(expected, image, 968, 16);
            QCOMPARE(app.State.Palette, expected);
            // Loading 16 colours also blanks the entries after them. Entry 16 was 0x305070 before,
            // so a palette that was only partly overwritten would fail here.
            QCOMPARE(app.State.Palette[16], TPalEntry{});
        } else {
            TArr expected = image;
            // The resize adds bytes 1000 to 1014, and the 32 palette bytes written from 983 cover
            // them all, so no filler remains in the expected image.
            expected.resize(1015);
            PalToGBAColors(Colours(), expected, 983, 16);
            QCOMPARE(app.State.RomImage, expected);
            QCOMPARE(Read(romPath), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                               qsizetype(expected.size())));
        }
    }

    void SaveToRomChangesNothingElse() {
        AppWindows app;
        RomBuilder rom(0x3000);
        rom.PutBlock(0x1000, TileBytes(1024, 1));
        rom.PutBlock(0x2000, TileBytes(1024, 2));
        rom.PutPointer(0x10, 0x1000);
        rom.PutPointer(0x14, 0x2000);
        app.OpenRom(app.WriteFile(QStringLiteral("r.gba"), rom.Bytes()));
        app.MainForm->CheckLZElem(0);
        // Flags and data are copied before the save. A block that was decoded again would differ
        // from these copies, while a reference would change along with it.
        const std::vector<bool> decoded{app.State.ShownBlocks[0]->Decoded,
                                        app.State.ShownBlocks[1]->Decoded};
        const TArr data = app.State.ShownBlocks[0]->Data;
        QCOMPARE(app.MainForm->ListBox1->model()->rowCount(), 2);

        // Over the first block's packed bytes: nothing is decoded again or listed anew.
        PressWith(app, 1, QStringLiteral("1000"), 16);

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        QCOMPARE(app.State.ShownBlocks[0]->Decoded, decoded[0]);
        QCOMPARE(app.State.ShownBlocks[1]->Decoded, decoded[1]);
        QCOMPARE(app.State.ShownBlocks[0]->Data, data);
        QCOMPARE(app.MainForm->ListBox1->model()->rowCount(), 2);
        QCOMPARE(app.MainForm->CurrentRow(), 0);
    }

    void ARefusedRomWriteKeepsTheNewColoursInTheImage() {
        AppWindows app;
        const TArr image = Ramp(1000);
        const QString romPath = app.WriteFile(QStringLiteral("r.gba"), image);
        app.OpenRom(romPath);
        app.State.Palette = Colours();
        TArr expected = image;
        expected.resize(1015);
        PalToGBAColors(Colours(), expected, 983, 16);
        {
            // No one may write it, root included.
            const test::Immutable locked(ToPath(romPath));
            if (!locked.Set()) {
                QSKIP("the file system keeps no immutable attribute here");
            }
            PressWith(app, 1, QStringLiteral("3D7"), 16);
        }
        QCOMPARE(
            app.Dialogs.Errors(),
            QStringList{
                QStringLiteral("Cannot open file \"%1\". Operation not permitted.").arg(romPath)});
        // The failed save leaves the file at its old 1000 bytes, while the image in memory already
        // has 1015 and the new colours. The two differ until a later write succeeds.
        QCOMPARE(Read(romPath), QByteArray(reinterpret_cast<const char*>(image.data()), 1000));
        QVERIFY(app.PalForm->isVisible());
        QVERIFY(!app.MainForm->isEnabled());
        QCOMPARE(app.State.RomImage, expected);
        QCOMPARE(app.State.RomSize, 1015u);

        // A later write stores the whole image.
        app.State.Palette = TPalette{};
        // One colour at offset 0 changes only bytes 0 and 1. The colours at 983 can reach the file
        // only if the whole image is written, not just the part that was edited.
        app.PalForm->SpinEdit1->SetValue(1);
        app.PalForm->Edit1->setText(QStringLiteral("0"));
        app.PalForm->Button1->click();
        PalToGBAColors(TPalette{}, expected, 0, 1);
        QCOMPARE(Read(romPath), QByteArray(reinterpret_cast<const char*>(expected.data()), 1015));
        QVERIFY(app.MainForm->isEnabled());
    }

    void AFullFileSystemIsReportedAndLeavesTheRomWhole() {
        AppWindows app;
        const TArr image = Ramp(64 * 1024);
        const QString romPath = app.WriteFile(QStringLiteral("r.gba"), image);
        app.OpenRom(romPath);
        app.State.Palette = Colours();
        {
            // With a limit of 16 KiB the 64 KiB image can't be written in full, so the write has
            // to fail. The offset 0x100 lies well inside the ROM, which rules out the bounds check
            // as the cause.
            const test::FileSizeLimit full(16 * 1024);
            QVERIFY(full.Active());
            PressWith(app, 1, QStringLiteral("100"), 16);
        }
        QCOMPARE(
            app.Dialogs.Errors(),
            QStringList{QStringLiteral("Cannot write file \"%1\". File too large.").arg(romPath)});
        QCOMPARE(Read(romPath),
                 QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
        // Hidden files are listed too, so a partly written temporary file left beside the ROM
        // would be found.
        QCOMPARE(QDir(app.FileDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("r.gba")});
        QVERIFY(app.PalForm->isVisible());
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included below, after the
// class is complete.
ORVIMO_GUI_TEST_MAIN(PaletteFilesTest)
#include "PaletteFiles_test.moc"
