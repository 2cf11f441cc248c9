// An INI file read and written key by key: every other section, key and line is kept as it
// stands. Section and key names compare without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvimo {

class IniFile {
public:
    // Reads the file if it exists; a missing file is an empty one (and is not created).
    explicit IniFile(std::filesystem::path fileName);
    // Parses the given text as the file's content (for tests and fuzzing).
    static IniFile FromText(std::filesystem::path fileName, std::string_view text);

    const std::filesystem::path& FileName() const { return FileName_; }

    bool HasKey(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // A value that does not read as a 32-bit whole number (leading blanks, a sign, "$" or "0x"
    // hexadecimal allowed) gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A missing key is added at the end of its section, a missing section at the end of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The file's text as it would be saved.
    std::string Text() const;
    // Writes the text beside the file and renames it over it. Throws EIniFileException
    // "Unable to write to %s" when that fails.
    void UpdateFile() const;

private:
    std::filesystem::path FileName_;
    std::vector<std::string> Lines_;
};

// Reads a whole number as the settings file holds it; false when the text does not read.
bool ParseIniInteger(std::string_view text, int32_t& value);

} // namespace orvimo
