// The preview picture of a bitmap source: the working bitmap inside a white margin of one
// pixel, with the chosen tiles outlined in magenta.
#pragma once

#include "Dib.h"

#include <QImage>

#include <cstdint>

namespace orvimo {

// (W + 2) x (H + 2) pixels, the bitmap at (1, 1) in its colour table's colours, and the outline
// of the first `tileCount` tiles (InsertOutline), cut at the picture's edges.
QImage PreviewPicture(const TDIB& bitmap, int64_t tileCount);

} // namespace orvimo
