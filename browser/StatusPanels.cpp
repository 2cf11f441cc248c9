#include "StatusPanels.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace orvimo {

TStatusBarPro::TStatusBarPro(const QList<int>& panelWidths, QWidget* parent)
    : QWidget(parent), m_widths(panelWidths), m_texts(panelWidths.size()) {}

int TStatusBarPro::PanelWidth(int panel) const {
    return panel >= 0 && panel < PanelCount() ? m_widths[panel] : 0;
}

QString TStatusBarPro::PanelText(int panel) const {
    return panel >= 0 && panel < PanelCount() ? m_texts[panel] : QString();
}

void TStatusBarPro::SetPanelText(int panel, const QString& text) {
    if (panel < 0 || panel >= PanelCount() || m_texts[panel] == text) {
        return;
    }
    m_texts[panel] = text;
    update(PanelRect(panel));
}

QRect TStatusBarPro::PanelRect(int panel) const {
    int left = 0;
    for (int i = 0; i < panel && i < PanelCount(); ++i) {
        left += m_widths[i];
    }
    // The panels are parted by a 2-pixel gap and keep one pixel off the bar's top edge. The
    // last panel reaches to the bar's right edge, as in the platform's status bar, so that
    // its text ("Size range: 32 - 8388608") is not cut at its nominal width.
    int width = PanelWidth(panel);
    if (panel == PanelCount() - 1) {
        width = std::max(width, this->width() - left);
    }
    return {left, 2, std::max(width - 2, 0), height() - 2};
}

void TStatusBarPro::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect box = PanelRect(i);
        qDrawShadePanel(&painter, box, palette(), true, 1);
        const QRect inner = box.adjusted(3, 0, -2, 0);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(inner);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_texts[i]);
        painter.setClipping(false);
    }
}

} // namespace orvimo
