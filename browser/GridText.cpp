#include "GridText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace orvimo {

namespace {

constexpr qsizetype ShortText = 8;
// Offsets and the characters of a text column come and go as the grid scrolls; what is kept
// is forgotten at once when it grows past these.
constexpr qsizetype ShortTextsKept = 2048;

// A character that draws the same alone as within a line of such characters: no mark, no
// surrogate, no format or control character, nothing that reads right to left, and a script
// whose letters do not join or combine.
bool StandsAlone(QChar c) {
    if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format) {
        return false;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        break;
    default:
        return false;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
        return true;
    case QChar::Script_Hangul: {
        // Syllables stand alone; the conjoining letters make syllables of each other.
        const char16_t u = c.unicode();
        return !(u >= 0x1100 && u <= 0x11FF) && !(u >= 0xA960 && u <= 0xA97F) &&
               !(u >= 0xD7B0 && u <= 0xD7FF);
    }
    default:
        return false;
    }
}

// The start of a text, never half a surrogate pair.
QString Start(const QString& text, qsizetype units) {
    if (units >= text.size()) {
        return text;
    }
    if (units > 0 && text.at(units - 1).isHighSurrogate()) {
        --units;
    }
    return text.left(units);
}

// Any other long text is laid out as a whole, but Qt would lay out all of it even where the
// clip hides it, and a table's line may be far longer than its cell: a fixed-pitch font's
// worth of characters is laid out first, and twice as many while they fall short, as narrower
// ones may. The layout that is measured is the one drawn.
void DrawLaidOut(QPainter& painter, QPoint topLeft, const QString& text, int width) {
    const int advance = std::max(QFontMetrics(painter.font()).averageCharWidth(), 1);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (qsizetype units = std::max(width, 0) / advance + 8;; units *= 2) {
        QTextLayout layout(Start(text, units), painter.font(), painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (units >= text.size() || !line.isValid() || line.naturalTextWidth() > width) {
            layout.draw(&painter, topLeft);
            return;
        }
    }
}

} // namespace

void TGridText::Clear() {
    m_short.clear();
    m_glyphs.clear();
}

const QStaticText& TGridText::Short(const QString& text) {
    auto known = m_short.find(text);
    if (known == m_short.end()) {
        if (m_short.size() >= ShortTextsKept) {
            m_short.clear();
        }
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), m_font);
        known = m_short.insert(text, laidOut);
    }
    return *known;
}

// Only the cell font's own characters are kept, a few thousand at most: those of other fonts
// are many, and each would be laid out once to be drawn once.
bool TGridText::Drawable(QChar c) const {
    return m_glyphs.contains(c.unicode()) || (StandsAlone(c) && m_face.supportsCharacter(c));
}

const TGridText::TGlyph& TGridText::Glyph(QChar c) {
    auto known = m_glyphs.find(c.unicode());
    if (known == m_glyphs.end()) {
        TGlyph glyph{QStaticText(QString(c)), QFontMetricsF(m_font).horizontalAdvance(c)};
        glyph.Text.setTextFormat(Qt::PlainText);
        glyph.Text.prepare(QTransform(), m_font);
        known = m_glyphs.insert(c.unicode(), glyph);
    }
    return *known;
}

void TGridText::Draw(QPainter& painter, QPoint topLeft, const QString& text, int width) {
    if (text.isEmpty()) {
        return;
    }
    if (painter.font() != m_font) {
        Clear();
        m_font = painter.font();
        m_face = QRawFont::fromFont(m_font);
    }
    if (text.size() <= ShortText) {
        painter.drawStaticText(topLeft, Short(text));
        return;
    }
    if (!std::all_of(text.begin(), text.end(), [this](QChar c) { return Drawable(c); })) {
        DrawLaidOut(painter, topLeft, text, width);
        return;
    }
    // Character by character, each where the line's layout would put it.
    const qreal end = topLeft.x() + std::max(width, 0);
    qreal x = topLeft.x();
    for (const QChar c : text) {
        if (x >= end) {
            break;
        }
        const TGlyph& glyph = Glyph(c);
        painter.drawStaticText(QPointF(x, topLeft.y()), glyph.Text);
        x += glyph.Advance;
    }
}

} // namespace orvimo
