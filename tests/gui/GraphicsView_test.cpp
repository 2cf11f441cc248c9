// The tile view and the palette grid: the picture of the current row, the size label, the
// width field, the palette buttons, the colour dialog on the grid and "Set as palette".
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "Image.h"
#include "ListBox.h"
#include "PaletteOps.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "Tiles.h"
#include "ViewFixture.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace orvimo;
using namespace orvimo::test;

namespace {

// Drives the main form as a user would and compares the pictures it paints with ones worked out
// separately from the same blocks and palette. A test builds AppWindows with its settings, shows
// the form, opens a ROM made of given blocks, and turns a block's offset into a list row to click.
// Most palettes are written straight into the shared state after the ROM is opened, because
// opening one sets a grey palette, and a later click or button then draws with them. CheckPicture
// and CheckPaletteGrid do the pixel comparison for several tests.
QRgb ColourOf(const TPalEntry& entry) {
    return qRgb(entry.Red, entry.Green, entry.Blue);
}

// A palette whose entries all differ, with fourth bytes that must survive.
TPalette Distinct() {
    TPalette palette{};
    for (int i = 0; i < 256; ++i) {
        // The casts wrap modulo 256: entry 37 gets red 259 - 256 = 3, green 218, blue 128 and
        // fourth byte 37. Green alone already makes every entry different.
        palette[i] = TPalEntry{uint8_t(i * 7), uint8_t(255 - i), uint8_t(i ^ 0xA5), uint8_t(i)};
    }
    return palette;
}

// The grid shows entry 16r + c as a 15 x 15 square with a black border at (16c, 16r); the last
// column and row of each cell stay white.
void CheckPaletteGrid(const TMainForm& form, const TPalette& palette) {
    // In this format every pixel reads back as opaque, so it can be compared with qRgb values
    // directly.
    const QImage grid = form.Image2->Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grid.size(), QSize(256, 256));
    for (int entry = 0; entry < 256; ++entry) {
        // Entry 33 lies in column 1 and row 2, so its cell starts at (16, 32). Its border runs to
        // x = 30 and the white column is x = 31.
        const int x = 16 * (entry % 16);
        const int y = 16 * (entry / 16);
        QCOMPARE(grid.pixel(x, y), qRgb(0, 0, 0));
        QCOMPARE(grid.pixel(x + 14, y + 14), qRgb(0, 0, 0));
        QCOMPARE(grid.pixel(x + 1, y + 1), ColourOf(palette[entry]));
        QCOMPARE(grid.pixel(x + 13, y + 7), ColourOf(palette[entry]));
        QCOMPARE(grid.pixel(x + 15, y + 3), qRgb(255, 255, 255));
        QCOMPARE(grid.pixel(x + 3, y + 15), qRgb(255, 255, 255));
    }
}

// The picture is TilesToDIB of the block in the palette, each pixel a factor x factor square.
void CheckPicture(const AppWindows& app, int row) {
    const TMainForm& form = *app.MainForm;
    const TLZElem& block = *app.State.ShownBlocks[static_cast<size_t>(row)];
    const TSettings& settings = app.State.ProgramSettings;
    // The expected width is raised to 1 just as the form must do it. A negative value cast to
    // uint32_t would otherwise become an enormous row.
    const auto bitmap = TilesToDIB(block.Data.data(), app.State.Palette,
                                   static_cast<uint32_t>(std::max(form.WidEdit->Value(), 1)),
                                   block.Size, settings.BPP);
    const QImage& picture = form.Image1->Picture();
    QCOMPARE(picture.size(), QSize(bitmap->Width(), bitmap->Height()));
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    const int factor = settings.PixelSize;
    // Picture keeps one pixel for each tile pixel; the enlargement shows only in the size of the
    // control and in what it paints.
    QCOMPARE(form.Image1->size(), factor * picture.size());
    // Grabbing runs the control's own painting, so the colours on screen are tested and not only
    // the stored indexes.
    const QImage shown = form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), form.Image1->size());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Integer division maps every pixel of a square to its source: with factor 3, the
            // shown columns 6 to 8 all come from picture column 2.
            const uint8_t index = bitmap->Pixel(x / factor, y / factor);
            if (picture.pixelIndex(x / factor, y / factor) != index ||
                shown.pixel(x, y) != ColourOf(app.State.Palette[index])) {
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }
}

} // namespace

class GraphicsViewTest : public QObject {
    Q_OBJECT
private slots:
    void PictureIsTheTilesOfTheBlock_data() {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("width");
        QTest::newRow("4 bpp x1") << 4 << 1 << QStringLiteral("16");
        QTest::newRow("8 bpp x3") << 8 << 3 << QStringLiteral("16");
        QTest::newRow("4 bpp x2, 3 wide") << 4 << 2 << QStringLiteral("3");
        QTest::newRow("8 bpp x1, typed 300") << 8 << 1 << QStringLiteral("300");
        QTest::newRow("a sign alone counts as 1") << 4 << 1 << QStringLiteral("-");
    }
    void PictureIsTheTilesOfTheBlock() {
        QFETCH(int, bpp);
        QFETCH(int, pixelSize);
        QFETCH(QString, width);
        AppWindows app(ViewSettings(0, bpp, pixelSize));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        // At 32 or 64 bytes a tile, 2100 bytes end inside a tile, so the last, partly filled tile
        // is covered too. The second block is the one clicked because opening already draws the
        // first.
        const auto offsets = OpenBlocks(app, {TileBytes(1000, 5), Counting(2100)});
        app.State.Palette = Distinct();
        app.MainForm->WidEdit->Edit()->setText(width);
        // The setting follows the text at once, without Enter. A lone sign does not parse, toInt
        // gives 0, and the expected width becomes 1.
        QCOMPARE(app.State.ProgramSettings.PictureWidth, std::max(1, width.toInt()));
        const int row = RowOf(app, offsets[1]);
        ClickRow(app, row);
        CheckPicture(app, row);
        // A tile is 8 pixels wide: 3 tiles at pixel size 2 make 8 * 2 * 3 = 48.
        QCOMPARE(app.MainForm->Image1->width(), 8 * pixelSize * std::max(1, width.toInt()));
        // Four bits hold no index above 15, so the upper palette rows must not occur in the
        // picture.
        if (bpp == 4) {
            const QImage& picture = app.MainForm->Image1->Picture();
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    QVERIFY(picture.pixelIndex(x, y) < 16);
                }
            }
        }
        QCOMPARE(app.Dialogs.Errors(), QStringList());
    }

    // The scroll box scrolls a picture larger than itself.
    void ScrollBoxScrollsATallPicture() {
        AppWindows app(ViewSettings(0, 4, 3));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        // At 32 bytes a tile this makes 2048 tiles, far more than the box can show. No click is
        // needed, since opening draws the first block.
        OpenBlocks(app, {TileBytes(64 * 1024, 3)});
        QScrollBar* bar = app.MainForm->ScrollBox1->verticalScrollBar();
        // The scroll range is settled while events are processed, so the comparison is repeated
        // until it holds or times out.
        QTRY_COMPARE(bar->maximum(), app.MainForm->Image1->height() -
                                         app.MainForm->ScrollBox1->viewport()->height());
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The scroll area moves the picture itself, so its top lies as far above the viewport as
        // the bar has gone down.
        QCOMPARE(app.MainForm->Image1->y(), -bar->maximum());
    }

    void SizeLabelAndTheDepthSwitch() {
        AppWindows app(ViewSettings(0, 4, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        // A part of a tile counts as a whole one: 33 bytes are 2 tiles of 32 bytes at 4 bits per
        // pixel but 1 tile of 64 bytes at 8.
        const auto offsets = OpenBlocks(app, {Counting(33)});
        TMainForm& form = *app.MainForm;
        ClickRow(app, RowOf(app, offsets[0]));
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("Size in tiles: 2"));
        app.State.Palette = Distinct();
        // A widget gets the focus only in the active window. The focus then starts on another
        // control, so that its return to the list after the click is a real change.
        QApplication::setActiveWindow(&form);
        form.VisRad->setFocus();
        QTest::mouseClick(form.BPPRad->Button(1), Qt::LeftButton);
        QCOMPARE(app.State.ProgramSettings.BPP, uint8_t(8));
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("Size in tiles: 1"));
        // Changing the depth must not replace the palette. These colours are no grey scale, so a
        // reset to one would be noticed.
        QCOMPARE(app.State.Palette, Distinct());
        QTRY_VERIFY(form.ListBox1->hasFocus());
        QTest::mouseClick(form.BPPRad->Button(0), Qt::LeftButton);
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("Size in tiles: 2"));
        QCOMPARE(app.State.Palette, Distinct());
        form.VisRad->setFocus();
        QTest::mouseClick(form.PixRad->Button(2), Qt::LeftButton);
        QCOMPARE(app.State.ProgramSettings.PixelSize, uint8_t(3));
        QCOMPARE(form.Image1->size(), 3 * form.Image1->Picture().size());
        QTRY_VERIFY(form.ListBox1->hasFocus());
    }

    void WidthField() {
        AppWindows app(ViewSettings(0, 4, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        // At 4 bits per pixel 256 bytes are 8 tiles, so a width of 4 gives two rows: 32 by 16
        // pixels.
        OpenBlocks(app, {Counting(256)});
        TMainForm& form = *app.MainForm;
        QLineEdit* edit = form.WidEdit->Edit();
        edit->setText(QStringLiteral("4"));
        QCOMPARE(form.Image1->size(), QSize(32, 16));
        // An empty text changes nothing, nor does a number below 1: no layout is made of it.
        for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("-3")}) {
            edit->setText(text);
            QCOMPARE(app.State.ProgramSettings.PictureWidth, 4);
            QCOMPARE(form.Image1->size(), QSize(32, 16));
            QCOMPARE(form.Image1->Picture().size(), QSize(32, 16));
        }
        // No picture has a row wider than the most tiles a block can hold.
        edit->setText(QStringLiteral("99999999"));
        // The limit is 524288 tiles of 32 bytes, or 16777216 bytes. Above it the form reports an
        // error and drops the picture.
        QCOMPARE(app.Dialogs.Errors(),
                 QStringList{QStringLiteral("A picture row holds at most 524288 tiles.")});
        QVERIFY(form.Image1->Picture().isNull());
        // The limit itself is allowed: the row is laid out at full width although the block fills
        // only 8 tiles of it, and no second error is added.
        edit->setText(QStringLiteral("524288"));
        QCOMPARE(form.Image1->width(), 8 * 524288);
        QCOMPARE(app.Dialogs.Errors().size(), 1);
    }

    void PaletteButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<std::function<TPalette(const TPalette&)>>("expected");
        // The lambda is wrapped in std::function explicitly, because a data row accepts only
        // values of exactly the column's type.
        const auto move = [](TPaletteMove m) {
            return std::function<TPalette(const TPalette&)>(
                [m](const TPalette& p) { return MovePalette(p, m); });
        };
        QTest::newRow("1 rows up") << 1 << move(TPaletteMove::RowsUp);
        QTest::newRow("2 rows down") << 2 << move(TPaletteMove::RowsDown);
        QTest::newRow("3 entries forward") << 3 << move(TPaletteMove::EntriesForward);
        QTest::newRow("4 entries back") << 4 << move(TPaletteMove::EntriesBack);
        QTest::newRow("5 rows reversed") << 5 << move(TPaletteMove::ReverseRows);
        QTest::newRow("6 columns reversed") << 6 << move(TPaletteMove::ReverseColumns);
        // The two grey buttons build their palette from nothing, so these functions ignore the one
        // passed in.
        QTest::newRow("7 16 greys") << 7 << std::function<TPalette(const TPalette&)>([](auto&) {
            TPalette p;
            MakeGrayPal16(p);
            return p;
        });
        QTest::newRow("8 256 greys") << 8 << std::function<TPalette(const TPalette&)>([](auto&) {
            TPalette p;
            MakeGrayPal256(p);
            return p;
        });
    }
    void PaletteButtons() {
        QFETCH(int, button);
        QFETCH(std::function<TPalette(const TPalette&)>, expected);
        AppWindows app(ViewSettings(0, 8, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        const auto offsets = OpenBlocks(app, {Counting(512)});
        ClickRow(app, RowOf(app, offsets[0]));
        app.State.Palette = Distinct();
        // The buttons are numbered from 1 in the data and from 0 in the array.
        QTest::mouseClick(app.MainForm->SpeedButtons[static_cast<size_t>(button - 1)],
                          Qt::LeftButton);
        // The expected palette is made from a fresh Distinct, since the one in the state has
        // already been changed by the click.
        QCOMPARE(app.State.Palette, expected(Distinct()));
        // One click has to redraw both the grid and the picture, without the row being selected
        // again.
        CheckPaletteGrid(*app.MainForm, app.State.Palette);
        CheckPicture(app, RowOf(app, offsets[0]));
    }

    // At 4 bits per pixel only the first row of 16 colours is in use; moving the rows brings
    // the next one in.
    void FourBppShowsTheFirstSixteenEntries() {
        AppWindows app(ViewSettings(0, 4, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        OpenBlocks(app, {Counting(256)});
        app.State.Palette = Distinct();
        // This button moves the rows up, so the old entry 16 + i becomes entry i, and a pixel with
        // index 3 now shows old entry 19.
        QTest::mouseClick(app.MainForm->SpeedButtons[0], Qt::LeftButton);
        const QImage shown = app.MainForm->Image1->grab().toImage();
        const TPalette old = Distinct();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int index = app.MainForm->Image1->Picture().pixelIndex(x, y);
                QVERIFY(index < 16);
                // The grabbed image may carry another alpha byte; forcing it to opaque leaves only
                // the colours to compare.
                QCOMPARE(shown.pixel(x, y) | 0xFF000000u, ColourOf(old[16 + index]));
            }
        }
    }

    void SetAsPalette_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("colours");
        // Two bytes make one colour, so a single byte makes none. The 500 pairs in 1000 bytes are
        // cut off at the 256 entries of the palette.
        QTest::newRow("1 byte: all black") << 1 << 0;
        QTest::newRow("4 bytes: two colours") << 4 << 2;
        QTest::newRow("1000 bytes: 256 colours of the first 512") << 1000 << 256;
    }
    void SetAsPalette() {
        QFETCH(int, size);
        QFETCH(int, colours);
        AppWindows app(ViewSettings(0, 8, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        const TArr data = TileBytes(static_cast<size_t>(size), 9);
        const auto offsets = OpenBlocks(app, {Counting(64), data});
        const int row = RowOf(app, offsets[1]);
        TLZElem& block = *app.State.ShownBlocks[static_cast<size_t>(row)];
        // The current row, never shown: the colours come from unpacking it.
        app.MainForm->ListBox1->setCurrentIndex(app.MainForm->ListBox1->model()->index(row, 0));
        // Choosing the row without a click has drawn nothing, so the menu command itself has to
        // unpack the block.
        QVERIFY(!block.Decoded);
        app.MainForm->Setaspalette1->trigger();
        QVERIFY(block.Decoded);
        // All entries start at zero, so those past the last colour are expected to be black.
        TPalette expected{};
        for (int i = 0; i < colours; ++i) {
            // The low byte comes first. The shift binds tighter than the OR, so bytes 0x34 0x12
            // give 0x1234.
            const unsigned w = data[2 * i] | unsigned(data[2 * i + 1]) << 8;
            // Each five-bit part is shifted up to eight bits: 31 becomes 248, not 255, and 0x7C00
            // gives red 248 with green and blue 0.
            expected[i] = TPalEntry{uint8_t(((w >> 10) & 31) << 3), uint8_t(((w >> 5) & 31) << 3),
                                    uint8_t((w & 31) << 3), 0};
        }
        QCOMPARE(app.State.Palette, expected);
        CheckPaletteGrid(*app.MainForm, expected);
        // The command redraws the picture as well, though this row had not been shown before.
        CheckPicture(app, row);
    }

    void DoubleClickOnTheGrid_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("chosen");
        // Cells are 16 pixels wide and high: 31 / 16 = 1 and 47 / 16 = 2, so the entry is 2 * 16 +
        // 1 = 33.
        QTest::newRow("(31, 47): row 2, column 1") << QPoint(31, 47) << 33 << true;
        QTest::newRow("(15, 15): the unpainted corner of the first cell")
            << QPoint(15, 15) << 0 << true;
        QTest::newRow("cancelled") << QPoint(200, 100) << 108 << false;
        // Outside the grid the number wraps to a byte: -40 / 16 = -2 and -300 / 16 = -18 give -18
        // * 16 - 2 = -290, which is 222 modulo 256.
        QTest::newRow("moved above and left of the grid") << QPoint(-40, -300) << 222 << true;
        // Here 6250 + 16 * 56250 = 906250, which leaves 10 modulo 256.
        QTest::newRow("moved far below") << QPoint(100000, 900000) << 10 << true;
    }
    void DoubleClickOnTheGrid() {
        QFETCH(QPoint, pointer);
        QFETCH(int, entry);
        QFETCH(bool, chosen);
        QCOMPARE(int(PaletteGridEntry(pointer.x(), pointer.y())), entry);
        AppWindows app(ViewSettings(0, 8, 1));
        app.MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
        OpenBlocks(app, {Counting(64)});
        app.State.Palette = Distinct();
        // The palette was put into the state behind the form's back, so the grid has to be redrawn
        // by hand before it matches.
        app.MainForm->DrawPal();
        TImage* grid = app.MainForm->Image2;
        // The entry is the one under the pointer when the handler runs, wherever the click was.
        QCursor::setPos(grid->mapToGlobal(pointer));
        // A platform that keeps the pointer within the screen would fail here, before the choice
        // of entry is tested.
        QCOMPARE(grid->mapFromGlobal(QCursor::pos()), pointer);
        app.Dialogs.AnswerColor(chosen ? std::optional<uint32_t>(0x00123456) : std::nullopt);
        // The event itself names a point in entry 0, so a handler that used the click's position
        // would choose the wrong entry in most rows.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(5, 5));
        const auto asked = app.Dialogs.Requests(DialogKind::ChooseColor);
        QCOMPARE(asked.size(), 1);
        // The dialog must open on the colour the entry had before the change.
        QCOMPARE(asked[0].InitialColor, GetPalColor(Distinct(), uint8_t(entry)));
        TPalette expected = Distinct();
        if (chosen) {
            // The answer 0x00123456 holds red in its lowest byte, then green, then blue.
            expected[entry].Red = 0x56;
            expected[entry].Green = 0x34;
            expected[entry].Blue = 0x12;
        }
        QCOMPARE(app.State.Palette, expected);
        // Only the three colours may change; the fourth byte still equals the entry's number, as
        // Distinct set it.
        QCOMPARE(app.State.Palette[entry].Reserved, uint8_t(entry));
        CheckPaletteGrid(*app.MainForm, expected);
    }

    void NoRowsInTheList() {
        AppWindows app(ViewSettings(0, 4, 1));
        app.OpenRom(app.WriteFile(QStringLiteral("empty.gba"), RomBuilder(0x400).Bytes()));
        TMainForm& form = *app.MainForm;
        QCOMPARE(app.State.ShownCount, 0u);
        // Opening the ROM has already used the dialogs, so the count is taken here and compared at
        // the end.
        const qsizetype asked = app.Dialogs.Requests().size();
        QVERIFY(form.Image1->Picture().isNull());
        // The label still shows its initial text, since without a row no tile count was ever
        // written to it.
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("SizeLabel"));
        TPalette grey;
        MakeGrayPal16(grey);
        QCOMPARE(app.State.Palette, grey);
        CheckPaletteGrid(form, grey);
        // With no current row both calls must leave the palette, picture and label alone and ask
        // nothing.
        form.Setaspalette1->trigger();
        form.ShowPic();
        QCOMPARE(app.State.Palette, grey);
        QVERIFY(form.Image1->Picture().isNull());
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("SizeLabel"));
        QCOMPARE(app.Dialogs.Requests().size(), asked);
    }
};

ORVIMO_GUI_TEST_MAIN(GraphicsViewTest)
#include "GraphicsView_test.moc"
