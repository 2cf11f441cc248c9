/*
 * Turns the filter settings into bounds, collects the blocks that pass them and builds the texts
 * shown with the result. FilterBoundsOf gives switched-off filters fixed values, so FilterBlocks
 * needs no settings, and FilterTexts calls it too, so that the panels name the bounds in force.
 * The two presets only change settings; bounds and list follow when they are worked out again.
 */
#include "BlockFilter.h"

#include <cstdio>

namespace orvimo {

namespace {

constexpr uint32_t kMaxListedSize = 8388608;

std::string Hex8(uint32_t value) {
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

} // namespace

TFilterBounds FilterBoundsOf(const TSettings& settings) {
    TFilterBounds bounds;
    if (settings.SizeRestriction) {
        bounds.MinSize = static_cast<uint32_t>(settings.MinSize);
        bounds.MaxSize = static_cast<uint32_t>(settings.MaxSize);
    } else {
        bounds.MinSize = 1;
        bounds.MaxSize = kMaxListedSize;
    }
    bounds.Divisor = settings.Divisible ? static_cast<uint32_t>(settings.Divisor) : 1;
    if (bounds.Divisor == 0) {
        bounds.Divisor = 1;
    }
    bounds.PointedOnly = settings.HasPointer;
    return bounds;
}

uint32_t FilterBlocks(const TLZList& list, const std::vector<uint8_t>& pointerMap,
                      const TFilterBounds& bounds, std::vector<TLZElem*>& shown) {
    // Bounds made by hand may still carry a divisor of 0.
    const uint32_t divisor = bounds.Divisor == 0 ? 1 : bounds.Divisor;
    uint32_t count = 0;
    for (TLZElem* block = list.First; block != nullptr; block = block->Next) {
        if (block->Size < bounds.MinSize || block->Size > bounds.MaxSize ||
            block->Size % divisor != 0) {
            continue;
        }
        if (bounds.PointedOnly) {
            // The map has one entry for each 4-byte word: offset 0x8000 looks at entry 0x2000, as
            // do the three offsets after it.
            const size_t word = block->Offset / 4;
            if (word >= pointerMap.size() || pointerMap[word] == 0) {
                continue;
            }
        }
        // The vector grows but does not shrink, so callers must go by the returned count and not
        // by shown.size().
        if (shown.size() <= count) {
            shown.resize(count + 1);
        }
        shown[count++] = block;
    }
    return count;
}

std::string BlockRowText(uint32_t offset, uint32_t size) {
    return Hex8(offset) + ':' + std::to_string(size);
}

TFilterTexts FilterTexts(const TSettings& settings, uint32_t shownCount, uint32_t foundCount) {
    const TFilterBounds bounds = FilterBoundsOf(settings);
    TFilterTexts texts;
    texts.Panels[0] =
        "Shown elements: " + std::to_string(shownCount) + "/" + std::to_string(foundCount);
    texts.Panels[1] = settings.HasPointer ? "ptReference: " + Hex8(settings.PtReference)
                                          : std::string("ptReference: any");
    texts.Panels[2] = "Size divisor: " + std::to_string(bounds.Divisor);
    texts.Panels[3] =
        "Size range: " + std::to_string(bounds.MinSize) + " - " + std::to_string(bounds.MaxSize);
    // Takes the stored divisor, not the one in force: with the filter off and 32 stored, the panel
    // says 1 and this caption 32.
    texts.DivisorCaption =
        "Size must be divisible by " + std::to_string(static_cast<uint32_t>(settings.Divisor));
    return texts;
}

void SetMinimalFiltering(TSettings& settings) {
    settings.HasPointer = false;
    settings.SizeRestriction = false;
    settings.Divisible = false;
}

void SetDefaultFiltering(TSettings& settings) {
    settings.HasPointer = true;
    settings.PtReference = 0xF8000000u;
    settings.SizeRestriction = true;
    settings.MaxSize = static_cast<int32_t>(kMaxListedSize);
    settings.MinSize = 32;
    settings.Divisible = true;
    settings.Divisor = 32;
}

} // namespace orvimo
