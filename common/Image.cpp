#include "Image.h"

#include <QMouseEvent>

namespace orvimo {

TImage::TImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit DblClick(event->position().toPoint());
}

} // namespace orvimo
