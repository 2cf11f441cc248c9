#include "Image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace orvimo {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(QImage picture) {
    m_picture = std::move(picture);
    update();
}

void TImage::ClearPicture() {
    m_picture = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (m_picture.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    // Only the picture pixels under the part to repaint are converted and drawn: a tall
    // picture shown magnified would take far more memory as a whole screen image.
    const double sx = double(width()) / m_picture.width();
    const double sy = double(height()) / m_picture.height();
    const QRect dirty = event->rect();
    const int left = std::max(0, int(std::floor(dirty.left() / sx)));
    const int top = std::max(0, int(std::floor(dirty.top() / sy)));
    const int right = std::min(m_picture.width(), int(std::ceil((dirty.right() + 1) / sx)));
    const int bottom = std::min(m_picture.height(), int(std::ceil((dirty.bottom() + 1) / sy)));
    if (right <= left || bottom <= top) {
        return;
    }
    const QImage part = m_picture.copy(left, top, right - left, bottom - top);
    const QRectF target(left * sx, top * sy, (right - left) * sx, (bottom - top) * sy);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, part);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    emit DblClick(event->position().toPoint());
}

} // namespace orvimo
