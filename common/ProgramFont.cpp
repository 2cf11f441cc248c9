// The carried font and the system's sans serif that stands in for it.
#include "ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QStyle>

namespace orvimo {

namespace {

constexpr int DesignPixelSize = 11;
// Below this the letters are no longer readable; a caption that is cut is the lesser harm.
constexpr int SmallestPixelSize = 7;
// The labels are 13 pixels high and may lose one pixel row of the descenders.
constexpr int LineRoom = 14;

const char* const CarriedFontFile = ":/orvimo/fonts/LiberationSans-Regular.ttf";

enum class Control { Button, RadioItem, GroupTitle, Text };

struct Caption {
    const char* Text;
    Control Kind;
    int Width; // of the control, as laid out; a radio item's of its first column
};

// The captions of the windows whose controls have a fixed width, with that width. The longest
// texts that change at run time (the tile count, the status panels) stand here at their widest.
constexpr Caption Captions[] = {
    {"Extract selected", Control::Button, 90},
    {"Extract raw", Control::Button, 90},
    {"Insert from file", Control::Button, 90},
    {"Save selected as BMP", Control::Button, 115},
    {"Insert from BMP", Control::Button, 115},
    {"Load from ROM", Control::Button, 84},
    {"Save to ROM", Control::Button, 84},
    {"Load ACT", Control::Button, 84},
    {"Save as ACT", Control::Button, 84},
    {"Load GBA pal.", Control::Button, 84},
    {"Save GBA pal.", Control::Button, 84},
    {"Load custom table", Control::Button, 96},
    {"OK", Control::Button, 73},
    {"Load palette", Control::Button, 85},
    {"Save palette", Control::Button, 85},
    {"Cancel", Control::Button, 85},
    {"Visualization", Control::GroupTitle, 150},
    {"Graphics", Control::RadioItem, 71},
    {"Hex+Text", Control::RadioItem, 71},
    {"Format", Control::GroupTitle, 115},
    {"4BPP", Control::RadioItem, 53},
    {"8BPP", Control::RadioItem, 53},
    {"Pixel size", Control::GroupTitle, 115},
    {"x1", Control::RadioItem, 35},
    {"x2", Control::RadioItem, 35},
    {"x3", Control::RadioItem, 35},
    {"Hex+Text mode", Control::GroupTitle, 200},
    {"Decompressed", Control::RadioItem, 96},
    {"Compressed", Control::RadioItem, 96},
    {"Offset: Original size", Control::Text, 138},
    {"Width", Control::Text, 65},
    {"Size in tiles: 262144", Control::Text, 120},
    {"Char. table", Control::Text, 65},
    {"Shown elements: 100000/100000", Control::Text, 173},
    {"ptReference: F8000000", Control::Text, 123},
    {"Size divisor: 8388608", Control::Text, 143},
    {"Version: 1.0.2 (29.01.2012)", Control::Text, 154},
    {"The Orvimo 2 developers", Control::Text, 138},
};

// What of its control's width a caption may use: a button keeps a margin, a radio item its
// indicator, a group title the frame's corner on both sides of it.
int RoomOf(const Caption& caption, const QStyle* style) {
    switch (caption.Kind) {
    case Control::Button:
        return caption.Width - 4;
    case Control::RadioItem:
        return caption.Width - (style ? style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                            style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)
                                      : 0);
    case Control::GroupTitle:
        return caption.Width - 10;
    case Control::Text:
        return caption.Width;
    }
    return caption.Width;
}

bool EveryCaptionFits(const QFont& font) {
    const QFontMetrics metrics(font);
    if (metrics.height() > LineRoom) {
        return false;
    }
    const QStyle* style = QApplication::style();
    for (const Caption& caption : Captions) {
        if (metrics.horizontalAdvance(QString::fromLatin1(caption.Text)) > RoomOf(caption, style)) {
            return false;
        }
    }
    return true;
}

QFont FittedSystemSans() {
    // The generic name, which fontconfig gives the system's own sans serif for; the theme's
    // general font is not always a sans serif (the offscreen platform names Helvetica).
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    for (int size = DesignPixelSize; size >= SmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (EveryCaptionFits(font)) {
            return font;
        }
    }
    font.setPixelSize(SmallestPixelSize);
    return font;
}

// The family of the carried font, registered on first use; empty when there is none.
const QString& CarriedFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(CarriedFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

} // namespace

bool HasCarriedFont() {
    return !CarriedFamily().isEmpty();
}

QFont ProgramFont() {
    return ProgramFont(FontChoice::Carried);
}

QFont ProgramFont(FontChoice choice) {
    if (choice == FontChoice::SystemSans || !HasCarriedFont()) {
        return FittedSystemSans();
    }
    QFont font(CarriedFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(DesignPixelSize);
    return font;
}

} // namespace orvimo
