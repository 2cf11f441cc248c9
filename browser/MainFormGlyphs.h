// The small pictures of the main window: the "Open ROM" menu item and the eight palette
// buttons, drawn by the program rather than loaded from files.
#pragma once

#include <QIcon>

namespace orvimo {

QIcon OpenRomGlyph();
// number 1 to 8: arrow up, down, right, left, up and down, left and right, a ramp of 16 greys,
// a ramp of 256 greys.
QIcon PaletteButtonGlyph(int number);

} // namespace orvimo
