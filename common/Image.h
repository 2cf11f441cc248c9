// A picture control: shows a pixmap, stretched to its own size or not, and tells of a
// double-click on it.
#pragma once

#include <QLabel>

namespace orvimo {

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

signals:
    // The position in the control's coordinates.
    void DblClick(const QPoint& position);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace orvimo
