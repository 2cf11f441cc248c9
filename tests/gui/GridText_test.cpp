// The hex grid's cell texts are drawn as Qt draws the whole text clipped to the cell, whichever
// way the grid takes to draw them.
#include "GridText.h"
#include "GuiTestMain.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace orvimo;

// Draws each text twice through one TGridText and compares both results, pixel by pixel, with a
// plain clipped QPainter drawing. The first pass has to lay the text out and the second can reuse
// what was kept, so both ways must agree with Qt. The data rows mix short ASCII cells with scripts
// and sequences that need shaping, and with texts longer than their cell.
class GridTextTest : public QObject {
    Q_OBJECT
private slots:
    void DrawnAsTheClippedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("a byte") << QStringLiteral("0F") << 20;
        QTest::newRow("an offset") << QStringLiteral("00001A30") << 68;
        QTest::newRow("an ANSI line")
            << QStringLiteral("..A\u00c5\u00d7\u00bd.\u20ac\u00ff~ #@!.z") << 300;
        QTest::newRow("wider than the cell") << QString(400, QLatin1Char('w')) << 150;
        QTest::newRow("CJK, kana, Hangul, Cyrillic")
            << QStringLiteral("\u4e2d\u6587\u3042\u30a2\ud55c\uac00\u0416\u03a9") << 300;
        QTest::newRow("right to left") << QStringLiteral("ab\u05d0\u05d1\u0627\u0644cd12") << 300;
        QTest::newRow("marks and joining letters")
            << QStringLiteral("e\u0301\u0915\u094d\u0937\u1100\u1161x\u200dy") << 300;
        QTest::newRow("surrogates, paired and alone")
            << QStringLiteral("a\U0001F600b") + QChar(0xDC00) + QStringLiteral("cdefgh") << 300;
        QTest::newRow("a table's long line, cut") << QString(1024, QChar(0x4E2D)) << 400;
    }
    void DrawnAsTheClippedText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFont font(QStringLiteral("Courier"));
        font.setPointSize(8);
        // The text starts 2 pixels in, so the cell is 2 wider than the width handed to Draw.
        const QRect cell(0, 0, width + 2, 18);
        QImage expected(cell.size(), QImage::Format_RGB32);
        QImage drawn(cell.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        drawn.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::blue);
            painter.setClipRect(cell);
            // drawText takes the baseline while Draw takes the top left corner, hence the added
            // ascent.
            painter.drawText(QPoint(2, 2 + painter.fontMetrics().ascent()), text);
        }
        TGridText cells;
        for (int time = 0; time < 2; ++time) { // laid out, then from what was kept
            QPainter painter(&drawn);
            painter.setFont(font);
            painter.setPen(Qt::blue);
            painter.setClipRect(cell);
            // Without a white start the second pass would smooth its edges over the first and come
            // out darker.
            drawn.fill(Qt::white);
            cells.Draw(painter, QPoint(2, 2), text, width);
            // Painting has to be finished before the image is read.
            painter.end();
            QCOMPARE(drawn, expected);
        }
    }
};

ORVIMO_GUI_TEST_MAIN(GridTextTest)
#include "GridText_test.moc"
