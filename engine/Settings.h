// Every setting that outlives a run, and "settings.ini" that holds them.
#pragma once

#include <cstdint>
#include <filesystem>

namespace orvimo {

struct TSettings {
    std::filesystem::path FileName;
    bool SizeRestriction = false;
    int32_t WindowHeight = 0;
    int32_t WindowWidth = 0;
    bool MaximizedWindow = false;
    int32_t MinSize = 0;
    int32_t MaxSize = 0;
    int32_t PictureWidth = 0;
    uint8_t PixelSize = 0;
    uint8_t CompressionType = 0;
    bool Divisible = false;
    int32_t Divisor = 0;
    bool HasPointer = false;
    uint8_t VisualizationType = 0;
    uint8_t BPP = 0;
    uint32_t PtReference = 0;
    uint8_t HexTextMode = 0;

    bool operator==(const TSettings&) const = default;
};

// Fills every field from the file (a missing file or key gives the defaults). A PtReference
// text that is not hexadecimal leaves PtReference at F8000000, the keys after it are still
// read, and the EConvertError is thrown at the end.
void LoadSettings(TSettings& settings, const std::filesystem::path& fileName);

// Writes all 16 keys, keeping whatever else the file holds. Throws EIniFileException.
void SaveSettings(const TSettings& settings);

} // namespace orvimo
