/*
 * Draws each picture at run time with QPainter on a transparent pixmap and hands it out as a
 * QIcon. OpenRomGlyph paints its folder directly, while PaletteButtonGlyph picks one of the
 * helpers by button number: one arrow, two arrows back to back, or a grey ramp. The helpers start
 * from BlankGlyph and keep no state, so calls may come in any order once the QApplication that
 * pixmaps need exists.
 */
#include "MainFormGlyphs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace orvimo {

namespace {

constexpr int GlyphSize = 16;

QPixmap BlankGlyph() {
    QPixmap pixmap(GlyphSize, GlyphSize);
    // A new QPixmap holds undefined pixels, so without this fill rubbish would show around the
    // drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A filled arrow in a 16 x 16 box pointing along (dx, dy), one of the four directions.
void DrawArrow(QPainter& painter, QPointF centre, int dx, int dy, qreal length) {
    const QPointF along(dx, dy);
    // The direction turned by a quarter, used to spread the head to both sides. Pointing up with
    // length 13 about (8, 8), the tip is (8, 1.5), the tail (8, 14.5) and the head's base runs
    // from (3.5, 6) to (12.5, 6).
    const QPointF across(-dy, dx);
    const QPointF tip = centre + along * (length / 2);
    const QPointF tail = centre - along * (length / 2);
    const QPointF headBase = tip - along * 4.5;
    QPolygonF head;
    head << tip << headBase + across * 4.5 << headBase - across * 4.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(head);
    // The flat cap ends the shaft exactly at the tail and at the head's base.
    painter.setPen(QPen(QColor(0, 0, 128), 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(tail, headBase);
}

QPixmap ArrowGlyph(int dx, int dy) {
    QPixmap pixmap = BlankGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawArrow(painter, QPointF(8, 8), dx, dy, 13);
    return pixmap;
}

// Two arrows pointing away from each other along one axis.
QPixmap DoubleArrowGlyph(bool vertical) {
    QPixmap pixmap = BlankGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (vertical) {
        // With length 7.5 the tips reach 0.5 and 15.5 and both tails meet at 8, so the shafts join
        // into one line.
        DrawArrow(painter, QPointF(8, 4.25), 0, -1, 7.5);
        DrawArrow(painter, QPointF(8, 11.75), 0, 1, 7.5);
    } else {
        DrawArrow(painter, QPointF(4.25, 8), -1, 0, 7.5);
        DrawArrow(painter, QPointF(11.75, 8), 1, 0, 7.5);
    }
    return pixmap;
}

// A ramp from black to white with the number of greys written over it.
QPixmap GreyRampGlyph(int greys) {
    QPixmap pixmap = BlankGlyph();
    QPainter painter(&pixmap);
    // Eight bands of two pixels for 16 greys, sixteen of one pixel otherwise. With eight bands the
    // level climbs 0, 36, 72 and so on up to exactly 255.
    const int steps = greys == 16 ? 8 : GlyphSize;
    for (int i = 0; i < steps; ++i) {
        const int left = i * GlyphSize / steps;
        const int right = (i + 1) * GlyphSize / steps;
        const int level = steps > 1 ? i * 255 / (steps - 1) : 0;
        painter.fillRect(left, 9, right - left, 7, QColor(level, level, level));
    }
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(0, 9, GlyphSize - 1, 6);
    QFont font = painter.font();
    font.setPixelSize(greys == 16 ? 9 : 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, GlyphSize, 9), Qt::AlignCenter, QString::number(greys));
    return pixmap;
}

} // namespace

QIcon OpenRomGlyph() {
    QPixmap pixmap = BlankGlyph();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A folder, open, with a cartridge-like card standing in it.
    painter.setPen(QColor(120, 90, 20));
    painter.setBrush(QColor(240, 200, 90));
    painter.drawRect(QRectF(1.5, 4.5, 12, 9));
    painter.drawRect(QRectF(1.5, 2.5, 5, 2));
    painter.setBrush(QColor(90, 90, 110));
    painter.setPen(QColor(40, 40, 50));
    painter.drawRect(QRectF(6.5, 1.5, 6, 6));
    QPolygonF front;
    // The front is painted last, its top edge covering the bottom edge of the card.
    front << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
    painter.setPen(QColor(120, 90, 20));
    painter.setBrush(QColor(250, 220, 120));
    painter.drawPolygon(front);
    return QIcon(pixmap);
}

QIcon PaletteButtonGlyph(int number) {
    switch (number) {
    case 1:
        return QIcon(ArrowGlyph(0, -1));
    case 2:
        return QIcon(ArrowGlyph(0, 1));
    case 3:
        return QIcon(ArrowGlyph(1, 0));
    case 4:
        return QIcon(ArrowGlyph(-1, 0));
    case 5:
        return QIcon(DoubleArrowGlyph(true));
    case 6:
        return QIcon(DoubleArrowGlyph(false));
    case 7:
        return QIcon(GreyRampGlyph(16));
    case 8:
        return QIcon(GreyRampGlyph(256));
    // Any other number gives a null icon, which draws nothing.
    default:
        return {};
    }
}

} // namespace orvimo
