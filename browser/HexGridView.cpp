/*
 * Shows rows of hex cells in a scrolled viewport and paints just the cells that need it. New
 * content sets the row count, which sets the scroll bar ranges; the scroll bar values are pixel
 * offsets into the whole table, and CellRect turns them into places in the viewport. Painting
 * finds the cells that meet the dirty area and passes each to the owner's hook, which can fetch
 * the text with Cells and draw it with DrawText. A change of row count, column width or viewport
 * size must go through UpdateScrollBars, or the ranges no longer fit the table.
 */
#include "HexGridView.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <numeric>

namespace orvimo {

THexGrid::THexGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_colWidths(ColCount, DefaultColWidth) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(RowHeight);
    horizontalScrollBar()->setSingleStep(DefaultColWidth);
    UpdateScrollBars();
}

void THexGrid::SetRowCount(int count) {
    m_rowCount = std::max(count, 1);
    UpdateScrollBars();
    viewport()->update();
}

int THexGrid::ColWidth(int col) const {
    return col >= 0 && col < ColCount ? m_colWidths[col] : 0;
}

void THexGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount) {
        return;
    }
    // A width of 0 hides the column: its rectangle is empty, and painting skips empty ones.
    m_colWidths[col] = std::max(width, 0);
    UpdateScrollBars();
    viewport()->update();
}

void THexGrid::SetContent(THexRows content) {
    m_content = std::move(content);
    // The count is limited before the cast, since a uint32_t above INT_MAX would turn negative:
    // 3000000000 rows become 2147483647.
    SetRowCount(static_cast<int>(std::min<uint32_t>(m_content.RowCount(), INT_MAX)));
}

QString THexGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || row >= m_rowCount) {
        return {};
    }
    const std::u16string text =
        m_content.CellText(static_cast<uint32_t>(col), static_cast<uint32_t>(row));
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void THexGrid::SetCellFont(const QFont& font) {
    m_cellFont = font;
    // QFontInfo describes the font the system really uses, which may differ from the one asked
    // for.
    if (!QFontInfo(m_cellFont).fixedPitch()) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // A QFont holds its size in points or in pixels and gives -1 for the other, so the size is
        // carried over in the unit it was set in.
        if (font.pointSizeF() > 0) {
            fixed.setPointSizeF(font.pointSizeF());
        } else if (font.pixelSize() > 0) {
            fixed.setPixelSize(font.pixelSize());
        }
        m_cellFont = fixed;
    }
    viewport()->update();
}

void THexGrid::DrawText(QPainter& painter, QPoint topLeft, const QString& text, int width) {
    m_text.Draw(painter, topLeft, text, width);
}

void THexGrid::SetDrawCell(DrawCellHook hook) {
    m_drawCell = std::move(hook);
    viewport()->update();
}

void THexGrid::Refresh() {
    viewport()->update();
}

// Adds up the widths of the columns before `col`, which must lie within 0 and ColCount. ColCount
// itself gives the width of the whole table, 18 * 22 = 396 with default widths.
int THexGrid::ColLeft(int col) const {
    return std::accumulate(m_colWidths.begin(), m_colWidths.begin() + col, 0);
}

int THexGrid::FixedWidth() const {
    return ColLeft(FixedCols);
}

// Fixed columns ignore the sideways scroll but follow the vertical one. With default widths,
// scrolled by 22 and 100, column 3 of row 10 stands at 66 - 22 = 44 and 180 - 100 = 80.
QRect THexGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount || row < 0 || row >= m_rowCount) {
        return {};
    }
    int left = ColLeft(col);
    if (col >= FixedCols) {
        left -= horizontalScrollBar()->value();
    }
    const int top = row * RowHeight - verticalScrollBar()->value();
    return {left, top, m_colWidths[col], RowHeight};
}

void THexGrid::UpdateScrollBars() {
    const QSize room = viewport()->size();
    const int contentWidth = ColLeft(ColCount);
    // Computed in 64 bits, because 18 pixels a row pass the int range beyond 119304647 rows.
    const long long contentHeight = static_cast<long long>(m_rowCount) * RowHeight;
    horizontalScrollBar()->setRange(0, std::max(contentWidth - room.width(), 0));
    // A page is the width that really scrolls, without the fixed columns, so paging sideways skips
    // no column.
    horizontalScrollBar()->setPageStep(std::max(room.width() - FixedWidth(), 1));
    const long long maxTop = std::max<long long>(contentHeight - room.height(), 0);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(maxTop, INT_MAX)));
    verticalScrollBar()->setPageStep(std::max(room.height(), 1));
}

void THexGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int top = verticalScrollBar()->value();
    const int firstRow = std::max(0, (top + dirty.top()) / RowHeight);
    const int lastRow = std::min(m_rowCount - 1, (top + dirty.bottom()) / RowHeight);
    if (!m_drawCell) {
        return;
    }
    const QRect area = viewport()->rect();
    const QRect scrolling = area.adjusted(FixedWidth(), 0, 0, 0);
    // The hook may change the pen, the brush and the clip; every cell starts from the same.
    painter.setFont(m_cellFont);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const QRect cell = CellRect(col, row);
            // A scrolled cell never shows under the fixed columns.
            const QRect shown = cell.intersected(col < FixedCols ? area : scrolling);
            if (shown.isEmpty() || !shown.intersects(dirty)) {
                continue;
            }
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.setClipRect(shown);
            // The hook gets the whole cell, not the clipped part, so a half-hidden text keeps its
            // place and is cut off instead of shifted.
            m_drawCell(painter, col, row, cell);
        }
    }
}

void THexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// What shows already is moved, and only the rows or columns that come into view are drawn.
void THexGrid::scrollContentsBy(int dx, int dy) {
    // Straight up or down the fixed columns move along with their rows, so the whole viewport can
    // be shifted.
    if (dx == 0) {
        viewport()->scroll(0, dy);
        return;
    }
    // Sideways the fixed columns stay where they are.
    const QRect area = viewport()->rect();
    viewport()->scroll(dx, dy, area.adjusted(FixedWidth(), 0, 0, 0));
    if (dy != 0) {
        // The shift above left the fixed columns out, so after a vertical move they still show the
        // old rows and are repainted whole. The rectangle is exactly as wide as they are: 400 +
        // (22 - 400) = 22.
        viewport()->update(area.adjusted(0, 0, FixedWidth() - area.width(), 0));
    }
}

} // namespace orvimo
