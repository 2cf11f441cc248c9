// The insertion dialog with a bitmap: the working bitmap, the tile count, the preview with its
// outline, zoom and double-click, the tiles cut and written, and the bitmap's life.
#include "AppWindows.h"
#include "ExhaustiveLZ.h"
#include "GuiTestMain.h"
#include "Image.h"
#include "PathText.h"
#include "RadioGroup.h"
#include "RomFixture.h"
#include "SpinEdit.h"

#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::DialogKind;
using orvimo::test::RomBuilder;
using orvimo::test::TileBytes;

namespace {

// Offsets below are chosen against this length: 0x100 and 0x800 lie inside the ROM and leave its
// size alone, while 0x1000 is the first byte past its end, so an insert there makes the file grow.
constexpr int RomLength = 0x1000;

// An unreadable file gives an empty array rather than a failure, so it shows up in the caller's
// comparison of size or contents.
TArr ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray all = file.readAll();
    return TArr(all.begin(), all.end());
}

// A ROM without blocks, and the grey palette of the bit depth that opening it sets.
QString OpenPlainRom(AppWindows& app) {
    // The returned path lets a test read the file back from disk and compare it with what the
    // dialog should have written.
    const QString path = app.WriteFile(QStringLiteral("rom.gba"), RomBuilder(RomLength).Bytes());
    app.OpenRom(path);
    return path;
}

// A BMP of the tiles, `across` tiles wide, at the given depth, in the palette in force.
QString SaveTiles(AppWindows& app, const QString& name, const TArr& tiles, uint32_t across,
                  uint8_t bpp) {
    // The colours come from the state's palette at the time of the call, so this belongs after
    // OpenPlainRom, whose opening of the ROM sets that palette.
    const auto bitmap = TilesToDIB(tiles.data(), app.State.Palette, across,
                                   static_cast<uint32_t>(tiles.size()), bpp);
    const QString path = app.FilePath(name);
    bitmap->SaveToFile(ToPath(path));
    return path;
}

void OpenFromBitmap(AppWindows& app, const QString& path) {
    // The answer is queued before the click, because the click runs through the file dialog before
    // it returns.
    app.Dialogs.AnswerFile(path);
    app.MainForm->InsertBMPButton->click();
}

// The preview as it must look: white, the bitmap at (1, 1) in its colour table's colours, and
// the closed magenta line through `points`, cut at the picture's edges.
QImage ExpectedPreview(const TDIB& bitmap, const std::vector<QPoint>& points) {
    // The picture is one pixel larger than the bitmap on each side, which leaves room for the
    // outline. A bitmap of 32 x 24 gives 34 x 26, so the outline of the whole bitmap runs from (0,
    // 0) to (33, 25).
    QImage picture(bitmap.Width() + 2, bitmap.Height() + 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TPalEntry& e = bitmap.ColorTable()[bitmap.Pixel(x, y)];
            picture.setPixel(x + 1, y + 1, qRgb(e.Red, e.Green, e.Blue));
        }
    }
    for (size_t i = 1; i < points.size(); ++i) {
        QPoint at = points[i - 1];
        const QPoint to = points[i];
        // The step is the sign of the distance on each axis, at most one pixel each way.
        // Consecutive points must therefore share a row or a column, or lie on an exact diagonal;
        // otherwise the walk never meets its end and the loop does not finish.
        const QPoint step((to.x() > at.x()) - (to.x() < at.x()),
                          (to.y() > at.y()) - (to.y() < at.y()));
        for (;;) {
            // Pixels outside are skipped and the walk goes on, since a later part of the line may
            // come back into the picture. With a corner at (25, 33) in a picture 26 high, rows 26
            // to 33 are simply not drawn.
            if (picture.rect().contains(at)) {
                picture.setPixel(at, qRgb(255, 0, 255));
            }
            // The test for the end comes after the drawing, so both end points are coloured and a
            // segment of length zero still sets one pixel.
            if (at == to) {
                break;
            }
            at += step;
        }
    }
    return picture;
}

// Both sides of a comparison must have the same pixel format, so the picture shown is brought to
// the one ExpectedPreview uses.
QImage Shown(const TInsertForm& form) {
    return form.Image1->Picture().convertToFormat(QImage::Format_RGB32);
}

// The event goes straight to the inner line edit, so the test does not depend on the window system
// really moving the focus. It is delivered before the call returns, which is why an event on the
// stack will do.
void LoseFocus(TSpinEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit->Edit(), &out);
}

} // namespace

// Each test builds its own AppWindows, so no dialog, palette or ROM carries over from one to the
// next. A slot whose name ends in _data supplies the rows for the slot of the same name without
// the ending.
class InsertBitmapTest : public QObject {
    Q_OBJECT
private slots:
    // The example: 32 x 24 pixels at 4 bits per pixel, 4 tiles across and 3 down.
    void TheThirtyTwoByTwentyFourExample() {
        AppWindows app;
        const QString romPath = OpenPlainRom(app);
        const TArr tiles = TileBytes(12 * 32, 5);
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("a.bmp"), tiles, 4, 4));
        TInsertForm& form = *app.InsertForm;
        QVERIFY(form.isVisible());
        QCOMPARE(int(form.InsertMode()), 1);
        const TDIB* bitmap = form.InsertBitmap();
        QVERIFY(bitmap != nullptr);
        QCOMPARE(bitmap->BitCount(), 4);
        QCOMPARE(form.Edit2->MinValue(), 1);
        QCOMPARE(form.Edit2->MaxValue(), 12);
        QCOMPARE(form.Edit2->Value(), 12);
        QCOMPARE(form.Image1->size(), QSize(32, 24));
        QCOMPARE(Shown(form),
                 ExpectedPreview(*bitmap, {{0, 0}, {33, 0}, {33, 25}, {0, 25}, {0, 0}}));

        // Six tiles at four across are one full row and two more. The outline steps in below the
        // first row, at y = 8 + 1 = 9, and ends at x = 2 * 8 + 1 = 17, y = 2 * 8 + 1 = 17.
        form.Edit2->SetValue(6);
        QCOMPARE(Shown(form),
                 ExpectedPreview(*bitmap,
                                 {{0, 0}, {33, 0}, {33, 9}, {17, 9}, {17, 17}, {0, 17}, {0, 0}}));

        // The zoom only resizes.
        const qint64 drawn = form.Image1->Picture().cacheKey();
        QTest::mouseClick(form.RadioGroup2->Button(1), Qt::LeftButton);
        QCOMPARE(form.Image1->size(), QSize(64, 48));
        QCOMPARE(form.Image1->Picture().cacheKey(), drawn);

        // At x2 a tile covers 16 x 16 pixels on screen, so (37, 20) falls in column 2 of row 1,
        // and the count up to and including that tile is 1 * 4 + 2 + 1 = 7.
        QTest::mouseDClick(form.Image1, Qt::LeftButton, {}, QPoint(37, 20));
        QCOMPARE(form.Edit2->Value(), 7);
        QCOMPARE(Shown(form),
                 ExpectedPreview(*bitmap,
                                 {{0, 0}, {33, 0}, {33, 9}, {25, 9}, {25, 17}, {0, 17}, {0, 0}}));
        // The double-click redraws the picture, and that must not put the size back to x1.
        QCOMPARE(form.Image1->size(), QSize(64, 48));

        // With the first choice the tiles are written as they are, so the ROM can be compared with
        // them directly: 7 tiles of 32 bytes are the 224 bytes named in the confirmation.
        form.RadioGroup1->SetItemIndex(0);
        form.Edit1->setText(QStringLiteral("800"));
        app.Dialogs.AnswerConfirm(true);
        QTest::mouseClick(form.InsertButton, Qt::LeftButton);
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), 1);
        QVERIFY(app.Dialogs.Requests(DialogKind::Confirm)[0].Text.contains(
            QStringLiteral("\r\nNew data size: 224 bytes.\r\n")));
        const TArr written = ReadBytes(romPath);
        // A failed comparison leaves the test, so this also guards the iterator arithmetic below
        // against a short or unreadable file.
        QCOMPARE(written.size(), size_t(RomLength));
        QCOMPARE(TArr(written.begin() + 0x800, written.begin() + 0x800 + 224),
                 TArr(tiles.begin(), tiles.begin() + 224));
        QVERIFY(!form.isVisible());
        QVERIFY(form.InsertBitmap() == nullptr);
    }

    void TrueColourIsMatchedToThePalette() {
        AppWindows app;
        const QString romPath = OpenPlainRom(app);
        // This is a reference into the state, and it is filled after the ROM is opened because the
        // opening sets a palette of its own.
        TPalette& palette = app.State.Palette;
        for (int i = 0; i < 256; ++i) {
            // Neighbouring entries among the first sixteen differ by 5 in red, by 0 or 1 in green
            // and by 16 in blue, so blue is what mainly tells them apart.
            palette[i] = TPalEntry{uint8_t(i * 5), uint8_t(200 - i / 2), uint8_t(i * 16), 0};
        }
        // Tile 0 holds colours of the palette, tile 1 colours near them.
        QImage picture(16, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const TPalEntry& e = palette[(x + y) % 16];
                // Shifting red by 3 brings it nearer to the next entry's red, 2 away, than to its
                // own. Only a match over all three channels still finds the right entry, as the
                // next one is 16 away in blue.
                const int off = x < 8 ? 0 : 3;
                picture.setPixel(x, y, qRgb(std::min(e.Red + off, 255), e.Green, e.Blue));
            }
        }
        const QString path = app.FilePath(QStringLiteral("deep.bmp"));
        QVERIFY(picture.save(path, "BMP"));
        // Makes sure that the file really is true colour; a file with a colour table would not put
        // the matching to the test.
        QCOMPARE(LoadedBitmap::FromFile(ToPath(path)).BitCount(), 24);

        OpenFromBitmap(app, path);
        TInsertForm& form = *app.InsertForm;
        const TDIB* bitmap = form.InsertBitmap();
        QVERIFY(bitmap != nullptr);
        QCOMPARE(bitmap->ColorTable(), palette);
        // Two tiles of 32 bytes. The nibbles are ORed in one at a time, so the bytes have to start
        // at zero.
        TArr expected(64);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                QCOMPARE(int(bitmap->Pixel(x, y)), (x + y) % 16);
                // Tile first, then four bytes a row, then two pixels a byte. Pixels (12, 2) and
                // (13, 2) lie in tile 1 at 32 + 2 * 4 + 2 = 42; their values 14 and 15 make the
                // byte 0xFE.
                uint8_t& b = expected[size_t(x / 8 * 32 + y * 4 + x % 8 / 2)];
                b = uint8_t(b | ((x + y) % 16) << (x % 2 * 4)); // the left pixel in the low nibble
            }
        }
        form.RadioGroup1->SetItemIndex(0);
        form.Edit1->setText(QStringLiteral("100"));
        app.Dialogs.AnswerConfirm(true);
        form.InsertButton->click();
        const TArr written = ReadBytes(romPath);
        QCOMPARE(TArr(written.begin() + 0x100, written.begin() + 0x100 + 64), expected);
    }

    // Tiles laid out as a bitmap, loaded, inserted packed and unpacked again are the tiles.
    void TilesComeBackFromTheRom_data() {
        QTest::addColumn<int>("bpp");
        QTest::newRow("4 bits per pixel") << 4;
        QTest::newRow("8 bits per pixel") << 8;
    }
    void TilesComeBackFromTheRom() {
        QFETCH(int, bpp);
        AppWindows app;
        // Set before the ROM is opened, so that the opening picks the grey palette for this depth.
        app.State.ProgramSettings.BPP = static_cast<uint8_t>(bpp);
        const QString romPath = OpenPlainRom(app);
        // A real block where the shared ROMs are at hand, else tiles of a few colours.
        TArr tiles = TileBytes(8192, 11);
        const std::filesystem::path real =
            test::SharedRomDir() / "gbajam21" / "ucity-advance-v1.0.1.gba";
        if (std::filesystem::exists(real)) {
            const TArr rom = ReadWholeFile(real);
            DecompressLZ(rom, tiles, 0x1D17F0);
        }
        // A tile takes 32 bytes at 4 bits and 64 at 8, so a multiple of 64 divides into whole
        // tiles in both rows.
        QCOMPARE(tiles.size() % 64, size_t(0));
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("t.bmp"), tiles, 16, uint8_t(bpp)));
        TInsertForm& form = *app.InsertForm;
        // The 8192 generated bytes make 256 tiles at 4 bits per pixel and 128 at 8.
        QCOMPARE(form.Edit2->Value(), int(tiles.size()) / (bpp * 8));
        // The choice is left as the dialog opens with it, and the checks below expect packed data
        // from it.
        QCOMPARE(form.RadioGroup1->ItemIndex(), 2);
        form.Edit1->setText(QStringLiteral("1000"));
        app.Dialogs.AnswerConfirm(true);
        form.InsertButton->click();
        QCOMPARE(app.Dialogs.Errors(), QStringList());

        const TArr written = ReadBytes(romPath);
        // The image in memory and the file must agree after an insert that made the ROM longer.
        QCOMPARE(written, app.State.RomImage);
        TArr unpacked;
        const int32_t length = DecompressLZ(written, unpacked, 0x1000);
        QCOMPARE(unpacked, tiles);
        // The block starts exactly at the old end, so the new size is the old one plus the packed
        // length, with no padding after it.
        QCOMPARE(written.size(), size_t(0x1000 + length));
        QCOMPARE(TArr(written.begin() + 0x1000, written.end()),
                 reference::ExhaustiveCompressLZ(tiles, uint32_t(tiles.size()), 1));
        // The insert must also enter the block in the list of found blocks, with its unpacked data
        // and its packed size.
        const TLZElem* node = FindLZElem(app.State.FoundBlockList, 0x1000);
        QVERIFY(node != nullptr);
        QCOMPARE(node->Data, tiles);
        QCOMPARE(node->CompressedSize, uint32_t(length));
    }

    void TheTileCountAsTypedAndAsBounded() {
        AppWindows app;
        OpenPlainRom(app);
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("a.bmp"), TileBytes(12 * 32), 4, 4));
        TInsertForm& form = *app.InsertForm;
        const TDIB& bitmap = *form.InsertBitmap();

        // A typed count counts while typed, past the bitmap too.
        QLineEdit* field = form.Edit2->Edit();
        // Selecting the text first makes the typing replace the 12 instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("15"));
        // Fifteen tiles are three full rows and three more, so the outline goes on to x = 25, y =
        // 33, below a picture that is only 26 high. The field is not yet held to its maximum of 12
        // here.
        QCOMPARE(Shown(form),
                 ExpectedPreview(bitmap,
                                 {{0, 0}, {33, 0}, {33, 25}, {25, 25}, {25, 33}, {0, 33}, {0, 0}}));
        // An empty text changes nothing.
        const qint64 drawn = form.Image1->Picture().cacheKey();
        field->clear();
        QCOMPARE(form.Image1->Picture().cacheKey(), drawn);
        QTest::keyClicks(field, QStringLiteral("99"));
        // Losing the focus brings it into bounds, and that redraws.
        LoseFocus(form.Edit2);
        QCOMPARE(form.Edit2->Text(), QStringLiteral("12"));
        QCOMPARE(Shown(form),
                 ExpectedPreview(bitmap, {{0, 0}, {33, 0}, {33, 25}, {0, 25}, {0, 0}}));

        // A double-click redraws even when it picks the count shown.
        const qint64 before = form.Image1->Picture().cacheKey();
        // The point lies in column 3 of row 2, the twelfth tile, which is already the count. The
        // value therefore does not change, and only the new cache key shows the redraw.
        QTest::mouseDClick(form.Image1, Qt::LeftButton, {}, QPoint(29, 23));
        QCOMPARE(form.Edit2->Value(), 12);
        QVERIFY(form.Image1->Picture().cacheKey() != before);
        // One right of the last whole column changes nothing.
        const qint64 after = form.Image1->Picture().cacheKey();
        QTest::mouseDClick(form.Image1, Qt::LeftButton, {}, QPoint(30, 0));
        QCOMPARE(form.Image1->Picture().cacheKey(), after);
        QCOMPARE(form.Edit2->Value(), 12);
    }

    void ZoomAndScrollPositions() {
        AppWindows app;
        OpenPlainRom(app);
        TInsertForm& form = *app.InsertForm;
        // With no working bitmap a zoom change does nothing.
        form.Image1->resize(5, 5);
        // This also leaves the zoom off its first choice, which gives the reset checked after the
        // opening something to undo.
        form.RadioGroup2->SetItemIndex(2);
        QCOMPARE(form.Image1->size(), QSize(5, 5));

        // 256 x 256 pixels, reset to x1 at the opening.
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("big.bmp"), TileBytes(1024 * 32), 32, 4));
        QCOMPARE(form.RadioGroup2->ItemIndex(), 0);
        QCOMPARE(form.Image1->size(), QSize(256, 256));
        form.RadioGroup2->SetItemIndex(2);
        QCOMPARE(form.Image1->size(), QSize(768, 768));
        QScrollBar* across = form.ScrollBox1->horizontalScrollBar();
        QScrollBar* down = form.ScrollBox1->verticalScrollBar();
        across->setValue(100);
        down->setValue(200);
        // A scroll bar clamps what it is given, so reading the values back proves that the range
        // is wide enough for the checks after the redraw to mean something.
        QCOMPARE(across->value(), 100);
        QCOMPARE(down->value(), 200);
        form.Edit2->SetValue(500);
        QCOMPARE(across->value(), 100);
        QCOMPARE(down->value(), 200);
        QCOMPARE(form.Image1->size(), QSize(768, 768));
        // The picture keeps the bitmap's size plus the border at any zoom; only the control
        // showing it is scaled.
        QCOMPARE(form.Image1->Picture().size(), QSize(258, 258));
    }

    // However the dialog closes, the working bitmap goes and the main window takes input.
    void TheWorkingBitmapLivesWhileTheDialogIsOpen_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Enter in Edit1") << 2;
        QTest::newRow("Enter in Edit2") << 3;
        QTest::newRow("close box") << 4;
        QTest::newRow("No") << 5;
    }
    void TheWorkingBitmapLivesWhileTheDialogIsOpen() {
        QFETCH(int, way);
        AppWindows app;
        const QString romPath = OpenPlainRom(app);
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("a.bmp"), TileBytes(12 * 32), 4, 4));
        TInsertForm& form = *app.InsertForm;
        // The keys and the closing below are meant for a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.InsertBitmap() != nullptr);
        QVERIFY(!app.MainForm->isEnabled());
        switch (way) {
        case 0:
            form.CancelButton->click();
            break;
        case 1:
            QTest::keyClick(form.Edit2->Edit(), Qt::Key_Escape);
            break;
        case 2:
            // Enter in either field closes the dialog without inserting: the checks below expect
            // no confirmation and an untouched ROM.
            QTest::keyClick(form.Edit1, Qt::Key_Return);
            break;
        case 3:
            QTest::keyClick(form.Edit2->Edit(), Qt::Key_Enter);
            break;
        case 4:
            form.close();
            break;
        default:
            // Answering No does not return to the dialog; it closes like the other ways, but is
            // the one that has asked.
            app.Dialogs.AnswerConfirm(false);
            form.InsertButton->click();
        }
        QVERIFY(!form.isVisible());
        QVERIFY(form.InsertBitmap() == nullptr);
        QVERIFY(form.Image1->Picture().isNull());
        QVERIFY(app.MainForm->isEnabled());
        QCOMPARE(app.Dialogs.Requests(DialogKind::Confirm).size(), way == 5 ? 1 : 0);
        QCOMPARE(ReadBytes(romPath), RomBuilder(RomLength).Bytes());
    }

    void ABadOffsetKeepsTheBitmapForAnotherInsert() {
        AppWindows app;
        const QString romPath = OpenPlainRom(app);
        const TArr tiles = TileBytes(12 * 32, 3);
        OpenFromBitmap(app, SaveTiles(app, QStringLiteral("a.bmp"), tiles, 4, 4));
        TInsertForm& form = *app.InsertForm;
        // The offset is read as hexadecimal, so the 8 and the 0 are fine and the message names
        // only the z.
        form.Edit1->setText(QStringLiteral("8z0"));
        form.InsertButton->click();
        QCOMPARE(app.Dialogs.Errors(),
                 QStringList{QStringLiteral("'z' is not a valid integer value.")});
        QVERIFY(form.isVisible());
        QVERIFY(form.InsertBitmap() != nullptr);
        QCOMPARE(form.Edit1->text(), QStringLiteral("8z0"));

        form.Edit1->setText(QStringLiteral("800"));
        app.Dialogs.AnswerConfirm(true);
        form.InsertButton->click();
        TArr unpacked;
        // The choice of packing was not touched, so the block at 0x800 is packed and has to be
        // unpacked before the comparison.
        DecompressLZ(ReadBytes(romPath), unpacked, 0x800);
        QCOMPARE(unpacked, tiles);
    }

    void EachOpeningShowsItsOwnBitmap() {
        AppWindows app;
        OpenPlainRom(app);
        TInsertForm& form = *app.InsertForm;
        // The change from 1 to 2 would show a bitmap left over from the opening before; the second
        // 2 covers opening the same name and contents again.
        for (const uint32_t seed : {1u, 2u, 2u}) {
            const QString name = QStringLiteral("b%1.bmp").arg(seed);
            OpenFromBitmap(app, SaveTiles(app, name, TileBytes(12 * 32, seed), 4, 4));
            const TDIB& bitmap = *form.InsertBitmap();
            // The top left pixel is the low nibble of the first tile byte, which ties the bitmap
            // to this seed without going through the preview.
            QCOMPARE(bitmap.Pixel(0, 0), uint8_t(TileBytes(1, seed)[0] & 0x0F));
            QCOMPARE(Shown(form),
                     ExpectedPreview(bitmap, {{0, 0}, {33, 0}, {33, 25}, {0, 25}, {0, 0}}));
            form.CancelButton->click();
        }
    }

    void ABitmapWithoutAWholeTileIsRefused() {
        AppWindows app;
        OpenPlainRom(app);
        TDIB narrow;
        narrow.SetBitCount(8);
        // Twenty rows would hold two tiles down, but 7 / 8 gives none across, so one short side is
        // enough for a refusal.
        narrow.SetSize(7, 20);
        const QString path = app.FilePath(QStringLiteral("narrow.bmp"));
        narrow.SaveToFile(ToPath(path));
        OpenFromBitmap(app, path);
        QCOMPARE(app.Dialogs.Errors(),
                 QStringList{QStringLiteral(
                     "The bitmap is 7 x 20 pixels and holds no whole tile of 8 x 8 pixels.")});
        QVERIFY(!app.InsertForm->isVisible());
        QVERIFY(app.InsertForm->InsertBitmap() == nullptr);
        // The refusal must leave the main window usable, as no dialog is open to enable it again
        // on closing.
        QVERIFY(app.MainForm->isEnabled());
    }
};

ORVIMO_GUI_TEST_MAIN(InsertBitmapTest)
#include "InsertBitmap_test.moc"
