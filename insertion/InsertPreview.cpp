/*
 * Expands an indexed bitmap through its colour table into a 32-bit image, then joins the
 * successive points of InsertOutline on top. The outline comes last, so it covers bitmap pixels
 * where the two meet. Each piece is clipped separately, so points may lie outside the picture.
 */
#include "InsertPreview.h"

#include "Errors.h"
#include "Insertion.h"

#include <algorithm>
#include <array>

namespace orvimo {

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// One straight piece of the outline; only the part inside the picture is drawn.
void DrawStraight(QImage& picture, TOutlinePoint a, TOutlinePoint b) {
    const int64_t width = picture.width();
    const int64_t height = picture.height();
    // Two equal points count as a horizontal piece of one pixel; a slanted piece matches neither
    // branch and draws nothing.
    if (a.Y == b.Y) {
        if (a.Y < 0 || a.Y >= height) {
            return;
        }
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(a.Y)));
        // Sorting the ends lets a piece run either way, both ends included: X 12 to -3 in a
        // picture 10 wide fills 0 to 9.
        const int64_t from = std::max<int64_t>(std::min(a.X, b.X), 0);
        const int64_t to = std::min<int64_t>(std::max(a.X, b.X), width - 1);
        for (int64_t x = from; x <= to; ++x) {
            row[x] = Magenta;
        }
    } else if (a.X == b.X) {
        if (a.X < 0 || a.X >= width) {
            return;
        }
        const int64_t from = std::max<int64_t>(std::min(a.Y, b.Y), 0);
        const int64_t to = std::min<int64_t>(std::max(a.Y, b.Y), height - 1);
        for (int64_t y = from; y <= to; ++y) {
            reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)))[a.X] = Magenta;
        }
    }
}

} // namespace

QImage PreviewPicture(const TDIB& bitmap, int64_t tileCount) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    QImage picture(width + 2, height + 2, QImage::Format_RGB32);
    // A QImage that could not be allocated is null and has no rows to write to.
    if (picture.isNull()) {
        throw EngineError("Not enough memory to draw the preview.");
    }
    picture.fill(Qt::white);

    std::array<QRgb, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const TPalEntry& entry = bitmap.ColorTable()[i];
        colours[i] = qRgb(entry.Red, entry.Green, entry.Blue);
    }
    const bool fourBits = bitmap.BitCount() == 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = bitmap.ScanLine(y);
        QRgb* target = reinterpret_cast<QRgb*>(picture.scanLine(y + 1)) + 1;
        // At 4 bits, x 6 and 7 both read source[3]; 0x3A there gives indexes 3 and 10.
        for (int x = 0; x < width; ++x) {
            // At 4 bits per pixel the left pixel of a byte is its high nibble.
            const uint8_t index =
                fourBits ? uint8_t((x & 1) ? source[x / 2] & 0x0F : source[x / 2] >> 4) : source[x];
            target[x] = colours[index];
        }
    }

    const int cols = width / 8;
    const std::vector<TOutlinePoint> outline = InsertOutline(cols, tileCount);
    // The last point is not joined back to the first; fewer than two points draw nothing.
    for (size_t i = 1; i < outline.size(); ++i) {
        DrawStraight(picture, outline[i - 1], outline[i]);
    }
    return picture;
}

} // namespace orvimo
