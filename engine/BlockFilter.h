// The filters of the result list and the texts that the list and its status bar show.
#pragma once

#include "LZList.h"
#include "Settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvimo {

// The bounds in force, as unsigned 32-bit numbers (a negative setting acts as its unsigned
// value). With the size restriction off the range is still 1 to 8388608; with the divisor
// filter off the divisor is 1, and so is a stored divisor of 0 (only a hand-edited settings
// file holds one), which would divide by zero.
struct TFilterBounds {
    uint32_t MinSize = 1;
    uint32_t MaxSize = 8388608;
    uint32_t Divisor = 1;
    bool PointedOnly = false;
};

TFilterBounds FilterBoundsOf(const TSettings& settings);

// Walks the list in ascending offset and puts every block that passes into shown[0..count),
// growing shown when it is too short; entries past count are left as they were. Returns count.
// A block passes when its Size lies in the range, is divisible by the divisor and, with
// PointedOnly, its word has a 1 in the pointer map. A block past the end of the map (a packed
// insertion past the end of the ROM as loaded adds one) counts as not pointed at.
uint32_t FilterBlocks(const TLZList& list, const std::vector<uint8_t>& pointerMap,
                      const TFilterBounds& bounds, std::vector<TLZElem*>& shown);

// "00008000:2048": the offset as 8 upper-case hex digits, a colon and the size in decimal.
std::string BlockRowText(uint32_t offset, uint32_t size);

// The texts of the four status panels and of the divisor menu item after a filtering.
struct TFilterTexts {
    std::array<std::string, 4> Panels;
    std::string DivisorCaption;
};

TFilterTexts FilterTexts(const TSettings& settings, uint32_t shownCount, uint32_t foundCount);

// "Minimal filtering": the three filters off; their values stay, so that switching a filter on
// again brings its values back.
void SetMinimalFiltering(TSettings& settings);
// "Default filtering": the three filters on with the values a new settings file has.
void SetDefaultFiltering(TSettings& settings);

} // namespace orvimo
