// The texts of the hex grid's cells, drawn so that a full grid repaints in a few milliseconds:
// the grid shows the same few hundred short texts over and over (the 256 bytes), and lines made
// of the cell font's own characters, each of which draws the same alone as in its line.
#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QStaticText>
#include <QString>

class QPainter;
class QPoint;

namespace orvimo {

class TGridText {
public:
    // Draws `text` in the painter's font and pen with the top left of its line at `topLeft`,
    // as much of it as a cell `width` pixels wide from there shows.
    void Draw(QPainter& painter, QPoint topLeft, const QString& text, int width);
    // Forgets every layout kept.
    void Clear();

private:
    struct TGlyph {
        QStaticText Text;
        qreal Advance = 0;
    };

    const QStaticText& Short(const QString& text);
    bool Drawable(QChar c) const;
    const TGlyph& Glyph(QChar c);

    QFont m_font;    // the font of every layout kept
    QRawFont m_face; // the file that font draws from, without the fonts it falls back on
    QHash<QString, QStaticText> m_short;
    QHash<char16_t, TGlyph> m_glyphs;
};

} // namespace orvimo
