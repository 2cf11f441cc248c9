/*
 * Turns the selection changes of a Qt list view into one Click for each user action, and paints
 * the rows itself. Mouse and key handlers run the base class's handling inside AsUser, which
 * counts how deep user input is nested; Changed, called by the selection model, notes a change
 * only while that count is above zero. When the outermost handler ends, a noted change is raised
 * as Click. Changes made by the program find the count at zero and stay silent.
 */
#include "ListBox.h"

#include <QAbstractItemDelegate>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace orvimo {

QFont FixedPitchFont(int pixelSize) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    // The font system may put a proportional face in for a name it does not have, and offsets
    // set in one would not line up.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The system font comes with a size of its own, so the requested one is set again.
        font.setPixelSize(pixelSize);
    }
    return font;
}

namespace {

// Paints a row as a plain list box does: the text on the window colour, or on the highlight
// when the row is selected, and a dotted frame round the current row.
class TRowDelegate : public QAbstractItemDelegate {
public:
    // The list is also the delegate's parent, so Qt deletes the delegate with it and the reference
    // stays valid as long as rows are painted.
    explicit TRowDelegate(TListBox& list) : QAbstractItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Taken from the list itself, so a selected row changes colour when the list loses the
        // focus or is disabled.
        const QPalette::ColorGroup group =
            !m_list.isEnabled() ? QPalette::Disabled
                                : (m_list.hasFocus() ? QPalette::Active : QPalette::Inactive);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->save();
        if (selected) {
            painter->fillRect(option.rect, palette.brush(group, QPalette::Highlight));
        }
        const QColor ink =
            palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        painter->setPen(ink);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (index == m_list.currentIndex() && m_list.isEnabled()) {
            QPen dotted(ink, 1, Qt::DotLine);
            painter->setPen(dotted);
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height; without
            // the -1 it would spill into the next row.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The 4 pixels are the margins of 2 that paint leaves on the left and on the right.
        const int width =
            option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 4;
        return {width, m_list.ItemHeight()};
    }

private:
    TListBox& m_list;
};

} // namespace

TListBox::TListBox(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view may then measure one row and use its size for all, which fits because sizeHint
    // gives every row the same height.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TRowDelegate(*this));
}

void TListBox::SetItemHeight(int height) {
    m_itemHeight = std::max(height, 1);
    // The view measures its rows once; it must measure them again.
    doItemsLayout();
}

// Setting a model on the view gives it a new selection model through this method, so the
// connections are made here and not in the constructor. The old one is let go first, or its
// changes would still count as the list's.
void TListBox::setSelectionModel(QItemSelectionModel* selectionModel) {
    if (QItemSelectionModel* old = this->selectionModel()) {
        disconnect(old, nullptr, this, nullptr);
    }
    QListView::setSelectionModel(selectionModel);
    if (selectionModel != nullptr) {
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this, &TListBox::Changed);
        // One action often changes both the selection and the current row. Changed only sets a
        // flag, so that still makes one Click.
        connect(selectionModel, &QItemSelectionModel::currentChanged, this, &TListBox::Changed);
    }
}

void TListBox::Changed() {
    if (m_userInput > 0) {
        m_changedByUser = true;
    }
}

// Only the outermost call clears the flag and raises Click, even if one handler leads into
// another. Click comes after the handler, so its receivers see the finished selection, and after
// the count is back to 0, so what they change themselves raises no further Click.
template <typename Handler> void TListBox::AsUser(Handler&& handler) {
    if (m_userInput++ == 0) {
        m_changedByUser = false;
    }
    handler();
    if (--m_userInput == 0 && m_changedByUser) {
        m_changedByUser = false;
        emit Click();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    // Raised outside AsUser, so a selection changed by a receiver counts as the program's doing.
    emit KeyDown(event->key(), event->modifiers());
    AsUser([&] { QListView::keyPressEvent(event); });
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // The context menu comes from the press all the same; the rows stay as they are.
        event->accept();
        return;
    }
    AsUser([&] {
        QListView::mousePressEvent(event);
        // Sets the flag even if nothing changed, for a press on the row that is current already. A
        // press below the last row raises Click only if it alters the selection or the current
        // row.
        if (indexAt(event->position().toPoint()).isValid()) {
            m_changedByUser = true;
        }
    });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging can extend the selection row by row; a move that changes nothing stays silent.
    AsUser([&] { QListView::mouseMoveEvent(event); });
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    AsUser([&] { QListView::mouseReleaseEvent(event); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Qt sends the second press of a double click here and not to mousePressEvent, so it raises
    // Click only if it changes something.
    AsUser([&] { QListView::mouseDoubleClickEvent(event); });
}

} // namespace orvimo
