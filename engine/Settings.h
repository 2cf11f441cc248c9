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

// Fills every field from the file (a missing file or key gives the defaults; a missing file is
// not created). Values are taken as read, except those no view or packing can work with: a BPP
// other than 4 or 8, a PixelSize outside 1 to 3, a CompressionType above 2 and a
// VisualizationType or HexTextMode above 1 take their defaults. A PtReference text that is not
// hexadecimal leaves PtReference at F8000000, the keys after it are still read, and the
// EConvertError is thrown at the end.
void LoadSettings(TSettings& settings, const std::filesystem::path& fileName);

// Writes all 16 keys into the file named by FileName, keeping whatever else it holds, in one
// write of the whole file (IniFile::UpdateFile). Throws EIniFileException "Unable to write to
// %s" for a file that cannot be opened for writing, and then leaves it as it was.
void SaveSettings(const TSettings& settings);

} // namespace orvimo
