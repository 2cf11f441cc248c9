// The hex and text view and the switch between the views: the grid's cells in both modes and
// with the three text kinds, the character table's choice and load, the cells as painted, what
// the grid keeps, and a real ROM's block in both views.
#include "AppWindows.h"
#include "CharTable.h"
#include "GuiTestMain.h"
#include "HexGridView.h"
#include "Image.h"
#include "ListBox.h"
#include "RadioGroup.h"
#include "TextLines.h"
#include "Tiles.h"
#include "ViewFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <span>
#include <string_view>

using namespace orvimo;
using namespace orvimo::test;

namespace {

QString Text(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The grid's cells of every row: offset, 16 bytes and text, as the user would read them.
QStringList Cells(const THexGrid& grid) {
    QStringList cells;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < THexGrid::ColCount; ++col) {
            cells << grid.Cells(col, row);
        }
    }
    return cells;
}

// The cells that bytes and their text lines make: offsets counted from the first byte.
QStringList ExpectedCells(std::span<const uint8_t> bytes, const TUnicodeStrings& lines) {
    QStringList cells;
    const size_t rows = bytes.empty() ? 1 : (bytes.size() - 1) / 16 + 1;
    for (size_t row = 0; row < rows; ++row) {
        cells << QStringLiteral("%1").arg(16 * row, 8, 16, QLatin1Char('0')).toUpper();
        for (size_t col = 0; col < 16; ++col) {
            const size_t at = 16 * row + col;
            cells << (at < bytes.size()
                          ? QStringLiteral("%1").arg(bytes[at], 2, 16, QLatin1Char('0')).toUpper()
                          : QString());
        }
        cells << (row < lines.size() ? Text(lines[row]) : QString());
    }
    return cells;
}

// The user picks an item of the combo box.
void ChooseText(TMainForm& form, int index) {
    form.CharTabBox->setCurrentIndex(index);
    emit form.CharTabBox->activated(index);
}

TArr Bytes(std::string_view text) {
    return TArr(text.begin(), text.end());
}

TArr TableFile() {
    return Bytes("41=A\r\n4243=<BC>\r\n0F10=[]\r\n");
}

void Show(AppWindows& app) {
    app.MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.MainForm.get()));
}

} // namespace

class HexViewTest : public QObject {
    Q_OBJECT
private slots:
    void RowsOfTheBlock_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::newRow("1 byte") << 1 << 1;
        QTest::newRow("16 bytes") << 16 << 1;
        QTest::newRow("17 bytes") << 17 << 2;
        QTest::newRow("1000 bytes") << 1000 << 63;
    }
    void RowsOfTheBlock() {
        QFETCH(int, size);
        QFETCH(int, rows);
        AppWindows app(ViewSettings(1));
        Show(app);
        const TArr data = Counting(static_cast<size_t>(size), 0x30);
        const auto offsets = OpenBlocks(app, {Counting(64), data});
        ClickRow(app, RowOf(app, offsets[1]));
        const THexGrid& grid = *app.MainForm->HexGrid;
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(Cells(grid), ExpectedCells(data, AnsiTextLines(data.data(), uint32_t(size))));
        QCOMPARE(grid.Cells(0, rows - 1),
                 QStringLiteral("%1").arg(16 * (rows - 1), 8, 16, QLatin1Char('0')).toUpper());
    }

    // The packed bytes of a block never shown: it is unpacked first, and its header leads.
    void PackedModeShowsTheStream() {
        AppWindows app(ViewSettings(1, 4, 1, 1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), TileBytes(2048, 4)});
        const int row = RowOf(app, offsets[1]);
        const TLZElem& block = *app.State.ShownBlocks[static_cast<size_t>(row)];
        QVERIFY(!block.Decoded);
        ClickRow(app, row);
        QVERIFY(block.Decoded);
        const THexGrid& grid = *app.MainForm->HexGrid;
        QCOMPARE(grid.Cells(0, 0), QStringLiteral("00000000"));
        QCOMPARE(
            (QStringList{grid.Cells(1, 0), grid.Cells(2, 0), grid.Cells(3, 0), grid.Cells(4, 0)}),
            (QStringList{QStringLiteral("10"), QStringLiteral("00"), QStringLiteral("08"),
                         QStringLiteral("00")}));
        const std::span<const uint8_t> packed(app.State.RomImage.data() + block.Offset,
                                              block.CompressedSize);
        QCOMPARE(Cells(grid),
                 ExpectedCells(packed, AnsiTextLines(packed.data(), uint32_t(packed.size()))));

        // Switching the mode refills the whole grid: offsets, bytes and text.
        QTest::mouseClick(app.MainForm->HexTexRad->Button(0), Qt::LeftButton);
        QCOMPARE(app.State.ProgramSettings.HexTextMode, uint8_t(0));
        QCOMPARE(Cells(grid), ExpectedCells(block.Data, AnsiTextLines(block.Data.data(), 2048)));

        // A ROM changed under a block may end inside its stream: the bytes up to its end show.
        app.State.RomImage.resize(block.Offset + 10);
        app.State.RomSize = static_cast<uint32_t>(app.State.RomImage.size());
        QTest::mouseClick(app.MainForm->HexTexRad->Button(1), Qt::LeftButton);
        QCOMPARE(Cells(grid), ExpectedCells(packed.first(10), AnsiTextLines(packed.data(), 10)));
    }

    void TextKinds() {
        AppWindows app(ViewSettings(1));
        Show(app);
        TArr data = Counting(17, 0x41);
        data[15] = 0x0F;
        data[16] = 0x10;
        const auto offsets = OpenBlocks(app, {Counting(64), data});
        const QString tablePath = app.WriteFile(QStringLiteral("a.tbl"), TableFile());
        ClickRow(app, RowOf(app, offsets[1]));
        TMainForm& form = *app.MainForm;
        const THexGrid& grid = *form.HexGrid;

        // UTF-16 of an odd count: the last byte shows in no line.
        ChooseText(form, 1);
        QCOMPARE(Cells(grid), ExpectedCells(data, UTF16TextLines(data.data(), 8)));
        QCOMPARE(grid.Cells(17, 1), QString());

        // Custom, no table loaded: the dialog; cancelled, ANSI is chosen again.
        app.Dialogs.AnswerCancel();
        ChooseText(form, 2);
        QCOMPARE(app.Dialogs.Requests(DialogKind::OpenFile).last().Name, QStringLiteral("OpenTbl"));
        QCOMPARE(form.CharTabBox->currentIndex(), 0);
        QCOMPARE(Cells(grid), ExpectedCells(data, AnsiTextLines(data.data(), 17)));

        // Custom with a table chosen: the table's lines, which may be fewer than the rows.
        app.Dialogs.AnswerFile(tablePath);
        ChooseText(form, 2);
        TActiveTable table;
        LoadCharTable(table, tablePath.toStdString());
        const TUnicodeStrings lines = TableTextLines(table, data.data(), 17);
        QCOMPARE(Cells(grid), ExpectedCells(data, lines));
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(grid.Cells(17, 0), QStringLiteral("A<BC>############[]"));
        QCOMPARE(grid.Cells(1, 1), QStringLiteral("10"));
        QCOMPARE(grid.Cells(17, 1), QString());

        // Custom again while a table is loaded asks nothing.
        ChooseText(form, 0);
        const qsizetype asked = app.Dialogs.Requests().size();
        ChooseText(form, 2);
        QCOMPARE(app.Dialogs.Requests().size(), asked);
        QCOMPARE(Cells(grid), ExpectedCells(data, lines));
        QCOMPARE(app.Dialogs.PendingAnswers(), 0);
        QCOMPARE(app.Dialogs.Errors(), QStringList());
    }

    // A table that cannot be read: the error box, the grid as it was, the box on "Custom".
    void UnreadableTable() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), Counting(40, 0x41)});
        ClickRow(app, RowOf(app, offsets[1]));
        TMainForm& form = *app.MainForm;
        const QStringList before = Cells(*form.HexGrid);
        app.Dialogs.AnswerFile(app.FilePath(QStringLiteral("missing.tbl")));
        ChooseText(form, 2);
        QCOMPARE(app.Dialogs.Errors().size(), 1);
        QCOMPARE(form.CharTabBox->currentIndex(), 2);
        QCOMPARE(Cells(*form.HexGrid), before);

        app.Dialogs.AnswerFile(app.FilePath(QStringLiteral("missing.tbl")));
        form.OpTabButton->click();
        QCOMPARE(app.Dialogs.Errors().size(), 2);
        QCOMPARE(form.CharTabBox->currentIndex(), 2);
        QCOMPARE(Cells(*form.HexGrid), before);
    }

    void LoadCustomTable() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const TArr second = Counting(40, 0x41);
        const auto offsets = OpenBlocks(app, {Counting(64), second});
        TMainForm& form = *app.MainForm;
        ClickRow(app, RowOf(app, offsets[0]));
        const QStringList first = Cells(*form.HexGrid);
        // The current row moves without a click; only a refill would show it.
        form.ListBox1->setCurrentIndex(form.ListBox1->model()->index(RowOf(app, offsets[1]), 0));

        app.Dialogs.AnswerCancel();
        form.OpTabButton->click();
        QCOMPARE(Cells(*form.HexGrid), first);
        QCOMPARE(form.CharTabBox->currentIndex(), 0);

        const QString tablePath = app.WriteFile(QStringLiteral("a.tbl"), TableFile());
        app.Dialogs.AnswerFile(tablePath);
        form.OpTabButton->click();
        QCOMPARE(form.CharTabBox->currentIndex(), 2);
        QCOMPARE(app.Dialogs.Requests(DialogKind::OpenFile).size(), 3); // the ROM and two tables
        TActiveTable table;
        LoadCharTable(table, tablePath.toStdString());
        QCOMPARE(Cells(*form.HexGrid),
                 ExpectedCells(second, TableTextLines(table, second.data(), 40)));

        // Another load replaces the table.
        const QString otherPath = app.WriteFile(QStringLiteral("b.tbl"), Bytes("41=a\r\n"));
        app.Dialogs.AnswerFile(otherPath);
        form.OpTabButton->click();
        QVERIFY(form.HexGrid->Cells(17, 0).startsWith(QStringLiteral("a#")));
    }

    // Painted: the bytes blue and red by turns, offsets and text black, and lines at the left of
    // the columns 1, 5, 9, 13 and 17 from the top of the grid down to the last row.
    void FullRowColoursAndLines() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), Counting(24, 0x30)});
        ClickRow(app, RowOf(app, offsets[1]));
        const THexGrid& grid = *app.MainForm->HexGrid;
        QVERIFY(QFontInfo(grid.CellFont()).fixedPitch());
        const QImage painted =
            grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = grid.viewport()->palette().color(QPalette::Base).rgb();
        const int bottom = 2 * THexGrid::RowHeight; // two rows
        for (int col = 0; col < THexGrid::ColCount; ++col) {
            const QRect cell = grid.CellRect(col, 0);
            const bool line = col >= 1 && (col - 1) % 4 == 0;
            for (int y = 0; y < painted.height(); ++y) {
                const QRgb edge = painted.pixel(cell.left(), y);
                QCOMPARE(edge, line && y < bottom ? qRgb(0, 0, 0) : background);
            }
            int inked = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left() + 1; x <= std::min(cell.right(), painted.width() - 1);
                     ++x) {
                    const QRgb p = painted.pixel(x, y);
                    if (p == background) {
                        continue;
                    }
                    ++inked;
                    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
                    // Text is smoothed into the background: the hue is what tells.
                    if (col == 0 || col == 17) {
                        QVERIFY2(r == g && g == b, qPrintable(QString::number(col)));
                    } else if (col % 2 == 1) {
                        QVERIFY2(r == g && b == 255 && r < 255, qPrintable(QString::number(col)));
                    } else {
                        QVERIFY2(g == b && r == 255 && g < 255, qPrintable(QString::number(col)));
                    }
                }
            }
            QVERIFY2(inked > 0, qPrintable(QString::number(col)));
        }
    }

    // Scrolling moves what shows and draws only what comes into view: the screen then shows
    // what a fresh drawing of the grid shows.
    void ScrolledIsAsDrawnAfresh() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), TileBytes(4000, 2)});
        ClickRow(app, RowOf(app, offsets[1]));
        THexGrid& grid = *app.MainForm->HexGrid;
        grid.SetColWidth(17, 900); // room to scroll sideways
        QWidget* viewport = grid.viewport();
        const auto onScreen = [&] {
            QCoreApplication::processEvents();
            const QPoint at = viewport->mapTo(app.MainForm.get(), QPoint(0, 0));
            return app.MainForm->screen()
                ->grabWindow(app.MainForm->winId(), at.x(), at.y(), viewport->width(),
                             viewport->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto fresh = [&] {
            return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(onScreen(), fresh());
        const struct {
            int dx, dy;
        } steps[] = {{0, 18}, {0, 54}, {0, -18}, {22, 0}, {44, 18}, {-22, 0}, {0, 400}};
        for (const auto& step : steps) {
            grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() + step.dx);
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + step.dy);
            QCOMPARE(onScreen(), fresh());
        }
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
        QCOMPARE(grid.Cells(0, 0), QStringLiteral("00000000"));
    }

    // The grid holds its own copy: a new load, a refiltering and a changed ROM image leave it
    // showing what it showed, and painting it reads nothing of what they freed.
    void KeepsItsContent() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), Counting(300, 7)});
        ClickRow(app, RowOf(app, offsets[1]));
        TMainForm& form = *app.MainForm;
        const QStringList shown = Cells(*form.HexGrid);
        OpenBlocks(app, {Counting(100, 1)}, QStringLiteral("other.gba"));
        form.Withpointers1->trigger();
        form.Withpointers1->trigger();
        app.State.RomImage = TArr(16, 0);
        app.State.RomSize = 16;
        form.HexGrid->viewport()->repaint();
        QCOMPARE(Cells(*form.HexGrid), shown);
    }

    void ViewSwitch() {
        AppWindows app(ViewSettings(0));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), Counting(300, 7)});
        TMainForm& form = *app.MainForm;
        QVERIFY(form.GraPan->isVisible());
        QVERIFY(!form.HexTexPan->isVisible());
        form.ListBox1->setCurrentIndex(form.ListBox1->model()->index(RowOf(app, offsets[1]), 0));
        QTest::mouseClick(form.VisRad->Button(1), Qt::LeftButton);
        QCOMPARE(app.State.ProgramSettings.VisualizationType, uint8_t(1));
        QVERIFY(!form.GraPan->isVisible());
        QVERIFY(form.HexTexPan->isVisible());
        QCOMPARE(form.HexGrid->RowCount(), 19);

        form.Image1->ClearPicture();
        form.Image2->ClearPicture();
        QTest::mouseClick(form.VisRad->Button(0), Qt::LeftButton);
        QVERIFY(form.GraPan->isVisible());
        QVERIFY(!form.HexTexPan->isVisible());
        QVERIFY(!form.Image2->Picture().isNull());
        QCOMPARE(form.Image1->Picture().width(), 128);
        QCOMPARE(form.SizeLabel->text(), QStringLiteral("Size in tiles: 10"));
    }

    // A click shows nothing while the view setting names no view.
    void ClickWithNoViewShowsNothing() {
        AppWindows app(ViewSettings(1));
        Show(app);
        const auto offsets = OpenBlocks(app, {Counting(64), Counting(300, 7)});
        const QStringList shown = Cells(*app.MainForm->HexGrid);
        const QImage picture = app.MainForm->Image1->Picture();
        app.State.ProgramSettings.VisualizationType = 2;
        ClickRow(app, RowOf(app, offsets[1]));
        QCOMPARE(Cells(*app.MainForm->HexGrid), shown);
        QCOMPARE(app.MainForm->Image1->Picture(), picture);
    }

    void FirstOpenDrawsTheChosenView_data() {
        QTest::addColumn<int>("visualization");
        QTest::newRow("graphics") << 0;
        QTest::newRow("hex and text") << 1;
    }
    void FirstOpenDrawsTheChosenView() {
        QFETCH(int, visualization);
        AppWindows app(ViewSettings(visualization));
        Show(app);
        QVERIFY(!app.MainForm->GraPan->isVisible() && !app.MainForm->HexTexPan->isVisible());
        const TArr first = Counting(64);
        OpenBlocks(app, {first});
        TMainForm& form = *app.MainForm;
        QCOMPARE(form.VisRad->ItemIndex(), visualization);
        QCOMPARE(form.GraPan->isVisible(), visualization == 0);
        QCOMPARE(form.HexTexPan->isVisible(), visualization == 1);
        // Both views are drawn: each control's first setting runs its handler.
        QCOMPARE(Cells(*form.HexGrid), ExpectedCells(first, AnsiTextLines(first.data(), 64)));
        QCOMPARE(form.Image1->Picture().size(), QSize(128, 8));
        QVERIFY(!form.Image2->Picture().isNull());
    }

    void NoRowsShowsOneEmptyRow() {
        AppWindows app(ViewSettings(1));
        Show(app);
        app.OpenRom(app.WriteFile(QStringLiteral("empty.gba"), RomBuilder(0x400).Bytes()));
        QCOMPARE(app.MainForm->HexGrid->RowCount(), 1);
        QCOMPARE(Cells(*app.MainForm->HexGrid), QStringList(THexGrid::ColCount, QString()));
    }

    // A real ROM: the grid's cells are the block's bytes and the picture is TilesToDIB of them.
    void RealRom() {
        for (const auto& path : SharedRoms()) {
            AppWindows app(ViewSettings(1, 8, 1));
            Show(app);
            app.OpenRom(QString::fromStdString(path.string()));
            int row = -1;
            for (uint32_t r = 0; r < app.State.ShownCount; ++r) {
                if (app.State.ShownBlocks[r]->Size >= 2048 &&
                    (row < 0 || app.State.ShownBlocks[r]->Size >
                                    app.State.ShownBlocks[static_cast<size_t>(row)]->Size)) {
                    row = static_cast<int>(r);
                }
            }
            if (row < 0) {
                continue;
            }
            ClickRow(app, row);
            const TLZElem& block = *app.State.ShownBlocks[static_cast<size_t>(row)];
            QVERIFY(block.Decoded);
            QCOMPARE(Cells(*app.MainForm->HexGrid),
                     ExpectedCells(block.Data, AnsiTextLines(block.Data.data(), block.Size)));

            QTest::mouseClick(app.MainForm->VisRad->Button(0), Qt::LeftButton);
            const auto bitmap = TilesToDIB(block.Data.data(), app.State.Palette, 16, block.Size, 8);
            const QImage& picture = app.MainForm->Image1->Picture();
            QCOMPARE(picture.size(), QSize(bitmap->Width(), bitmap->Height()));
            for (int y = 0; y < picture.height(); ++y) {
                const uchar* line = picture.constScanLine(y);
                QVERIFY(std::equal(line, line + picture.width(), bitmap->ScanLine(y)));
            }
            QCOMPARE(app.Dialogs.Errors(), QStringList());
            return;
        }
        QSKIP("no real ROM with a block of 2048 bytes or more in the shared test data");
    }
};

ORVIMO_GUI_TEST_MAIN(HexViewTest)
#include "HexView_test.moc"
