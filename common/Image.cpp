/*
 * Turns a bitmap into an indexed QImage and paints such a picture stretched over a widget.
 * IndexedPicture unpacks the pixels to one byte each, and SetPicture stores the result and
 * schedules a repaint. paintEvent then derives the scale from the widget's current size, so
 * resizing the control is what changes the magnification.
 */
#include "Image.h"

#include "Dib.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <new>

namespace orvimo {

QImage IndexedPicture(const TDIB& bitmap) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        return {};
    }
    QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_Indexed8);
    // The size is positive here, so a null picture means that its memory could not be had.
    if (picture.isNull()) {
        throw std::bad_alloc();
    }
    const int colours = bitmap.BitCount() == 4 ? 16 : 256;
    QList<QRgb> table(colours);
    for (int i = 0; i < colours; ++i) {
        const TPalEntry& entry = bitmap.ColorTable()[static_cast<size_t>(i)];
        table[i] = qRgb(entry.Red, entry.Green, entry.Blue);
    }
    picture.setColorTable(table);
    const int width = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* from = bitmap.ScanLine(y);
        uchar* to = picture.scanLine(y);
        if (bitmap.BitCount() == 8) {
            std::memcpy(to, from, static_cast<size_t>(width));
            continue;
        }
        // The left pixel of a 4-bit byte is its high nibble.
        for (int x = 0; x + 1 < width; x += 2) {
            const uint8_t b = from[x / 2];
            to[x] = static_cast<uchar>(b >> 4);
            to[x + 1] = static_cast<uchar>(b & 0x0F);
        }
        // An odd width leaves one pixel over: with width 5 the loop fills pixels 0 to 3 from bytes
        // 0 and 1, and pixel 4 is the high nibble of byte 2.
        if (width % 2 != 0) {
            to[width - 1] = static_cast<uchar>(from[width / 2] >> 4);
        }
    }
    return picture;
}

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
    // Rounding goes outward so that partly uncovered pixels are included. At scale 3, a dirty span
    // of 4 to 7 gives left 1 and right 3, so pixels 1 and 2 are drawn over 3 to 9.
    const int left = std::max(0, int(std::floor(dirty.left() / sx)));
    const int top = std::max(0, int(std::floor(dirty.top() / sy)));
    const int right = std::min(m_picture.width(), int(std::ceil((dirty.right() + 1) / sx)));
    const int bottom = std::min(m_picture.height(), int(std::ceil((dirty.bottom() + 1) / sy)));
    if (right <= left || bottom <= top) {
        return;
    }
    const QImage part = m_picture.copy(left, top, right - left, bottom - top);
    // The target follows whole picture pixels, not the dirty rectangle; stretching the part into
    // the latter would shift the squares against those already on screen.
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
