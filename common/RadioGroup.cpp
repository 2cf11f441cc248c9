#include "RadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace orvimo {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_columns(std::max(columns, 1)) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        m_buttons.push_back(button);
    }
    connect(m_group, &QButtonGroup::idToggled, this, &TRadioGroup::ButtonToggled);
    ArrangeButtons();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < Count() ? m_buttons[index] : nullptr;
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, Count() - 1);
    if (index == m_index) {
        return;
    }
    m_updating = true;
    if (index < 0) {
        // An exclusive group never lets its last checked button go.
        m_group->setExclusive(false);
        m_buttons[m_index]->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_buttons[index]->setChecked(true);
    }
    m_updating = false;
    m_index = index;
    emit Click();
}

void TRadioGroup::ButtonToggled(int id, bool checked) {
    if (m_updating || !checked || id == m_index) {
        return;
    }
    m_index = id;
    emit Click();
}

// The buttons share the room under the caption evenly: equal column widths, the last column
// taking what is left up to the frame, and rows of equal height with the rest of the height
// split above and below them.
void TRadioGroup::ArrangeButtons() {
    if (m_buttons.empty()) {
        return;
    }
    constexpr int LeftMargin = 6;
    const int count = Count();
    const int perColumn = (count + m_columns - 1) / m_columns;
    const int usedColumns = (count + perColumn - 1) / perColumn;
    const int textHeight = QFontMetrics(font()).height();
    const int buttonWidth = std::max((width() - LeftMargin - 2) / m_columns, 0);
    const int room = std::max(height() - textHeight - 5, perColumn);
    const int buttonHeight = room / perColumn;
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        const int column = i / perColumn;
        const int left = column * buttonWidth + LeftMargin;
        const int w = column == usedColumns - 1 ? std::max(width() - 1 - left, 0) : buttonWidth;
        m_buttons[i]->setGeometry(left, (i % perColumn) * buttonHeight + topMargin, w,
                                  buttonHeight);
    }
}

// Drawn as the classic etched frame with the caption standing in its top line, so that the
// items fit under the caption within the group's small fixed height.
void TRadioGroup::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, palette().color(backgroundRole()));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        ArrangeButtons();
    }
}

} // namespace orvimo
