// An INI file read and written key by key: every other section, key and line is kept as it
// stands. Section and key names compare without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvimo {

class IniFile {
public:
    // A file larger than this is not ours: it reads as empty and is never replaced.
    static constexpr std::size_t MaxFileSize = std::size_t{1} << 20;

    // Reads the file if it exists; a missing file is an empty one (and is not created).
    explicit IniFile(std::filesystem::path fileName);
    // Parses the given text as the file's content (for tests and fuzzing).
    static IniFile FromText(std::filesystem::path fileName, std::string_view text);

    const std::filesystem::path& FileName() const { return FileName_; }
    // The text began with the UTF-8 byte-order mark: its values are UTF-8, not 8-bit text.
    bool HasUtf8Mark() const { return !Bom_.empty(); }

    bool HasKey(std::string_view section, std::string_view key) const;
    // Blanks around the value and one pair of matching quotes around it are dropped.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // A value that does not read as a 32-bit whole number (leading blanks, a sign, "$" or "0x"
    // hexadecimal allowed) gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A missing key is added after the last key of its section, a missing section at the end
    // of the file. Line breaks in the arguments become blanks so they cannot split the line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The file's text as it would be saved.
    std::string Text() const;
    // Writes the text through ReplaceFileContents: beside the file and renamed over it, so the
    // old file stays whole until the new one is, or in place where a rename would change more
    // than the content (the folder takes no new file, say). Throws EIniFileException "Unable
    // to write to %s" for a file that cannot be opened for writing (its mode, or a reason that
    // stops root too), when the writing fails, and for a file that existed but could not be
    // read whole (too large, unreadable), which a save would otherwise replace with only the
    // keys written.
    void UpdateFile() const;

private:
    IniFile() = default;
    void Parse(std::string_view text);
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    void InsertLine(std::size_t index, std::string text);

    std::filesystem::path FileName_;
    // Each line without its LF; a line of a CR LF file keeps its CR.
    std::vector<std::string> Lines_;
    std::string Bom_;          // a UTF-8 byte-order mark in front of the first line
    bool CrLf_ = false;        // lines that we add end in CR LF
    bool FinalNewline_ = true; // the last line ends with a line break
    bool Replaceable_ = true;  // false for a file that exists but was not read
};

// Reads a whole number as the settings file holds it; false when the text does not read.
bool ParseIniInteger(std::string_view text, int32_t& value);

} // namespace orvimo
