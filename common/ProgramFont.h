// The font of the windows' captions. Their pixel layout was drawn for a sans serif whose
// 11-pixel letters match the old 8-point dialog font (Liberation Sans, metric twin of Arial);
// the program carries that font, so the captions fit whatever fonts the machine has.
#pragma once

#include <QFont>

namespace orvimo {

enum class FontChoice {
    Carried,   // the font built into the program
    SystemSans // the system's sans serif, at a size at which every caption fits
};

// True when the build carried the font and it could be registered with the application.
bool HasCarriedFont();

// The carried font when there is one, else the system's sans serif sized to fit.
QFont ProgramFont();
// The font of the given choice; Carried without a carried font gives the system's sans.
QFont ProgramFont(FontChoice choice);

} // namespace orvimo
