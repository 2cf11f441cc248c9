// Arbitrary bytes as a bitmap file: reading must either refuse them as "Invalid DIB." or
// give a picture that can be drawn onto working bitmaps of both depths and saved again.
#include "Dib.h"
#include "Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace orvimo;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void DrawAt(const LoadedBitmap& bmp, int bpp) {
    TDIB dib;
    dib.SetBitCount(bpp);
    if (bmp.IsIndexed())
        dib.ColorTable() = bmp.ColorTable();
    else
        MakeGrayPal256(dib.ColorTable());
    dib.SetSize(bmp.Width(), bmp.Height());
    DrawNearest(bmp, dib);

    const int limit = bpp == 4 ? 16 : 256;
    const int w = bmp.Width();
    const int h = bmp.Height();
    const int xs[] = {0, w / 2, w - 1};
    const int ys[] = {0, h / 2, h - 1};
    for (int y : ys) {
        for (int x : xs) {
            Check(dib.Pixel(x, y) < limit);
            // A colour that stands among the candidates maps to an entry of that colour.
            if (bmp.IsIndexed() && bmp.IndexAt(x, y) < limit)
                Check(GetPalColor(dib.ColorTable(), dib.Pixel(x, y)) == bmp.ColorAt(x, y));
        }
    }

    if (uint64_t(w) * uint64_t(h) <= 65536) {
        const auto saved = dib.SaveToBytes();
        const LoadedBitmap back = LoadedBitmap::FromBytes(saved);
        Check(back.Width() == w && back.Height() == h && back.BitCount() == bpp);
        for (int y : ys)
            for (int x : xs)
                Check(back.IndexAt(x, y) == dib.Pixel(x, y));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadedBitmap bmp;
    try {
        bmp = LoadedBitmap::FromBytes(std::span<const uint8_t>(data, size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    Check(bmp.Width() >= 1 && bmp.Height() >= 1);
    if (uint64_t(bmp.Width()) * uint64_t(bmp.Height()) > (uint64_t(4) << 20))
        return 0;
    DrawAt(bmp, 4);
    DrawAt(bmp, 8);
    return 0;
}
