// A picture control: shows a picture stretched to the control's own size, so that a picture
// of W x H pixels on a control of W·z x H·z shows each pixel as a z x z square, and tells of a
// double-click on it. The stretch is painted from the picture, part by part as the screen
// needs it: no magnified copy is ever kept.
#pragma once

#include <QImage>
#include <QWidget>

namespace orvimo {

class TDIB;

// An indexed bitmap as a picture for TImage: one byte per pixel and the bitmap's colour table
// (the 16 entries that 4 bits reach, or all 256), so the picture stays indexed and takes no
// more than one byte per pixel.
QImage IndexedPicture(const TDIB& bitmap);

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture, in any format (an indexed picture stays indexed); a null picture shows
    // nothing.
    const QImage& Picture() const { return m_picture; }
    void SetPicture(QImage picture);
    void ClearPicture();

signals:
    // The position in the control's coordinates.
    void DblClick(const QPoint& position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

} // namespace orvimo
