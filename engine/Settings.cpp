// Loading and saving TSettings through "settings.ini".
#include "Settings.h"

#include "CodePage.h"
#include "Errors.h"
#include "HexText.h"
#include "IniFile.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace orvimo {

namespace {

constexpr const char* SettingsSection = "Settings";
constexpr const char* FiltersSection = "Filters";
constexpr const char* VisualizationSection = "Visualization";

// One-byte fields keep the low 8 bits of what is stored, as the file holds them as 0 to 255.
uint8_t ReadByte(const IniFile& ini, const char* section, const char* key, uint8_t def) {
    return static_cast<uint8_t>(ini.ReadInteger(section, key, def));
}

std::string EightHexDigits(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// The file is 8-bit text in Windows-1252; HexToInt quotes a bad character of UTF-8 text, and
// the message is shown as UTF-8. A file that starts with the UTF-8 mark says it is UTF-8.
std::string StoredTextAsUtf8(const IniFile& ini, std::string_view stored) {
    if (ini.HasUtf8Mark())
        return std::string(stored);
    std::string text;
    text.reserve(stored.size());
    for (const char byte : stored) {
        // Every character of the code page lies below U+10000: one to three bytes.
        const char16_t c = AnsiCharToUnicode(static_cast<uint8_t>(byte));
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

} // namespace

void LoadSettings(TSettings& settings, const std::filesystem::path& fileName) {
    settings.FileName = fileName;
    const IniFile ini(fileName);
    std::exception_ptr refusedPtReference;

    // Read in the order written, so a hand-edited file is read the way it is laid out.
    settings.WindowHeight = ini.ReadInteger(SettingsSection, "WindowHeight", 500);
    settings.WindowWidth = ini.ReadInteger(SettingsSection, "WindowWidth", 792);
    settings.MaximizedWindow = ini.ReadBool(SettingsSection, "MaximizedWindow", false);
    settings.CompressionType = ReadByte(ini, SettingsSection, "CompressionType", 2);
    settings.SizeRestriction = ini.ReadBool(SettingsSection, "SizeRestriction", true);

    settings.MinSize = ini.ReadInteger(FiltersSection, "MinSize", 32);
    settings.MaxSize = ini.ReadInteger(FiltersSection, "MaxSize", 8388608);
    settings.Divisible = ini.ReadBool(FiltersSection, "Divisible", true);
    settings.Divisor = ini.ReadInteger(FiltersSection, "Divisor", 32);
    settings.HasPointer = ini.ReadBool(FiltersSection, "HasPointer", true);
    try {
        settings.PtReference = HexToInt(
            StoredTextAsUtf8(ini, ini.ReadString(FiltersSection, "PtReference", "F8000000")));
    } catch (const EConvertError&) {
        // The rest of the file still loads; the error is reported once everything is read.
        settings.PtReference = 0xF8000000;
        refusedPtReference = std::current_exception();
    }

    settings.VisualizationType = ReadByte(ini, VisualizationSection, "Type", 0);
    settings.BPP = ReadByte(ini, VisualizationSection, "BPP", 4);
    // The key lacks the c of the field's name: files written so far use this spelling.
    settings.PictureWidth = ini.ReadInteger(VisualizationSection, "PitureWidth", 16);
    settings.PixelSize = ReadByte(ini, VisualizationSection, "PixelSize", 2);
    settings.HexTextMode = ReadByte(ini, VisualizationSection, "HexTextMode", 0);

    // Values that only a hand-edited file holds and that no view or packing can work with.
    if (settings.CompressionType > 2)
        settings.CompressionType = 2;
    if (settings.VisualizationType > 1)
        settings.VisualizationType = 0;
    if (settings.BPP != 4 && settings.BPP != 8)
        settings.BPP = 4;
    if (settings.PixelSize < 1 || settings.PixelSize > 3)
        settings.PixelSize = 2;
    if (settings.HexTextMode > 1)
        settings.HexTextMode = 0;

    if (refusedPtReference)
        std::rethrow_exception(refusedPtReference);
}

void SaveSettings(const TSettings& settings) {
    IniFile ini(settings.FileName);

    ini.WriteInteger(SettingsSection, "WindowHeight", settings.WindowHeight);
    ini.WriteInteger(SettingsSection, "WindowWidth", settings.WindowWidth);
    ini.WriteBool(SettingsSection, "MaximizedWindow", settings.MaximizedWindow);
    ini.WriteInteger(SettingsSection, "CompressionType", settings.CompressionType);
    ini.WriteBool(SettingsSection, "SizeRestriction", settings.SizeRestriction);

    ini.WriteInteger(FiltersSection, "MinSize", settings.MinSize);
    ini.WriteInteger(FiltersSection, "MaxSize", settings.MaxSize);
    ini.WriteBool(FiltersSection, "Divisible", settings.Divisible);
    ini.WriteInteger(FiltersSection, "Divisor", settings.Divisor);
    ini.WriteBool(FiltersSection, "HasPointer", settings.HasPointer);
    ini.WriteString(FiltersSection, "PtReference", EightHexDigits(settings.PtReference));

    ini.WriteInteger(VisualizationSection, "Type", settings.VisualizationType);
    ini.WriteInteger(VisualizationSection, "BPP", settings.BPP);
    ini.WriteInteger(VisualizationSection, "PitureWidth", settings.PictureWidth);
    ini.WriteInteger(VisualizationSection, "PixelSize", settings.PixelSize);
    ini.WriteInteger(VisualizationSection, "HexTextMode", settings.HexTextMode);

    // One write of the whole file: a refused save leaves the old file as it was.
    ini.UpdateFile();
}

} // namespace orvimo
