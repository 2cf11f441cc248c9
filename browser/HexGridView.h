// The grid of the hex and text view: one painted view over rows of cells, never a widget per
// cell. It holds what its cells show; how a cell is drawn is a hook that its owner sets.
#pragma once

#include "GridText.h"
#include "HexRows.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace orvimo {

// A fixed number of columns, the first FixedCols() of which stay in place when the grid
// scrolls sideways; rows of one height; no grid lines, no selection and no focus frame are
// drawn. Each visible cell is handed to the DrawCell hook with the painter set to the cell
// font and a black pen and clipped to the part of the cell that shows; without a hook the
// cells stay empty.
//
// The cells' texts come from the grid's own THexRows, which holds its copy of the bytes: the
// grid shows the same until it is given other rows, whatever happens to the block they came
// from.
class THexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // col, row, and the cell's rectangle in viewport coordinates.
    using DrawCellHook = std::function<void(QPainter&, int, int, const QRect&)>;

    explicit THexGrid(QWidget* parent = nullptr);

    static constexpr int ColCount = 18;
    static constexpr int FixedCols = 1;
    static constexpr int DefaultColWidth = 22;
    static constexpr int RowHeight = 18;

    int RowCount() const { return m_rowCount; }
    // A count below 1 becomes 1.
    void SetRowCount(int count);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

    // What the cells show; the row count becomes the rows' count.
    const THexRows& Content() const { return m_content; }
    void SetContent(THexRows content);
    // The text of a cell; empty outside the rows.
    QString Cells(int col, int row) const;

    // The font in which cells are drawn, apart from the grid's own font. The cells are columns
    // of hex digits, so a font without a fixed pitch is replaced by the system's fixed font of
    // the same size.
    const QFont& CellFont() const { return m_cellFont; }
    void SetCellFont(const QFont& font);

    void SetDrawCell(DrawCellHook hook);
    // Draws a text in the painter's font and pen with the top left of its line at `topLeft`,
    // as much of it as a cell `width` pixels wide from there shows (TGridText).
    void DrawText(QPainter& painter, QPoint topLeft, const QString& text, int width);
    // Where a cell stands in the viewport now, scrolled as it is.
    QRect CellRect(int col, int row) const;
    // Repaints every cell, after the owner changed what they show.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int ColLeft(int col) const; // in content coordinates
    int FixedWidth() const;
    void UpdateScrollBars();

    std::vector<int> m_colWidths;
    THexRows m_content;
    int m_rowCount = 5;
    QFont m_cellFont;
    DrawCellHook m_drawCell;
    TGridText m_text;
};

} // namespace orvimo
