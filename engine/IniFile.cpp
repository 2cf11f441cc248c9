// The INI text model: lines kept as they stand, looked up and changed one key at a time.
#include "IniFile.h"

#include <algorithm>
#include <utility>

namespace orvimo {

namespace {

// The CR of a CR LF line is trimmed like a blank, so both line ends read alike.
constexpr std::string_view Blanks = " \t\r";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view TrimLeft(std::string_view s) {
    const auto start = s.find_first_not_of(Blanks);
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    return s.substr(0, s.find_last_not_of(Blanks) + 1);
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows compares profile names without regard to case; only ASCII letters fold here.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

// The name of a section header line ("[name]"; a missing "]" ends the name at the line's end).
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view t = TrimLeft(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    return Trim(t.substr(1, t.find(']', 1) - 1));
}

bool IsComment(std::string_view line) {
    const std::string_view t = TrimLeft(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

struct KeyLine {
    std::string_view Key;
    std::size_t Equals; // position of the "=" in the line
};

// A line "key = value" inside a section; comments and lines without "=" are not keys.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    if (IsComment(line))
        return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(line.substr(0, equals)), equals};
}

std::string_view ValueOf(std::string_view line, std::size_t equals) {
    std::string_view value = Trim(line.substr(equals + 1));
    // As Windows does, one pair of matching quotes around the whole value is not part of it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

bool EndsWithCr(std::string_view line) {
    return !line.empty() && line.back() == '\r';
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F')
        return AsciiUpper(c) - 'A' + 10;
    return -1;
}

} // namespace

bool ParseIniInteger(std::string_view text, int32_t& value) {
    std::string_view s = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    if (!s.empty() && s.front() == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    if (s.empty())
        return false;
    // Hexadecimal spells a 32-bit pattern ("$FFFFFFFF" is -1); decimal must fit a signed word.
    const uint64_t limit =
        hex ? 0xFFFFFFFFu : (negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1);
    uint64_t magnitude = 0;
    for (const char c : s) {
        const int digit = DigitValue(c, hex);
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        if (magnitude > limit)
            return false;
    }
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
}

IniFile IniFile::FromText(std::filesystem::path fileName, std::string_view text) {
    IniFile ini;
    ini.FileName_ = std::move(fileName);
    if (text.size() > MaxFileSize)
        ini.Replaceable_ = false;
    else
        ini.Parse(text);
    return ini;
}

void IniFile::Parse(std::string_view text) {
    Lines_.clear();
    Bom_.clear();
    if (text.starts_with(Utf8Bom)) {
        Bom_ = Utf8Bom;
        text.remove_prefix(Utf8Bom.size());
    }
    const auto firstBreak = text.find('\n');
    CrLf_ = firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
    FinalNewline_ = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            Lines_.emplace_back(text.substr(start));
            break;
        }
        Lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::size_t> IniFile::FindKey(std::string_view section, std::string_view key) const {
    // Sections of the same name read as one, in file order; the first key of a name counts.
    bool inSection = false;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        const std::string_view line = Lines_[i];
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto keyLine = ParseKeyLine(line); keyLine && SameName(keyLine->Key, key))
            return i;
    }
    return std::nullopt;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return FindKey(section, key).has_value();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    const auto index = FindKey(section, key);
    if (!index)
        return std::string(def);
    const std::string_view line = Lines_[*index];
    return std::string(ValueOf(line, line.find('=')));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    int32_t value = 0;
    return ParseIniInteger(ReadString(section, key, {}), value) ? value : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::InsertLine(std::size_t index, std::string text) {
    if (index == Lines_.size()) {
        // The old last line gets a line end of its own before anything follows it.
        if (!Lines_.empty() && !FinalNewline_ && CrLf_ && !EndsWithCr(Lines_.back()))
            Lines_.back() += '\r';
        FinalNewline_ = true;
    }
    if (CrLf_)
        text += '\r';
    Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(text));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionText = OneLine(section);
    const std::string keyText = OneLine(key);
    const std::string valueText = OneLine(value);

    if (const auto index = FindKey(sectionText, keyText)) {
        // Keep the key as spelled in the file and the blanks around "=".
        std::string& line = Lines_[*index];
        const bool cr = EndsWithCr(line);
        auto valueStart = line.find('=') + 1;
        while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t'))
            ++valueStart;
        line.resize(valueStart);
        line += valueText;
        if (cr)
            line += '\r';
        return;
    }

    std::string newLine = keyText + "=" + valueText;
    // After the last key of the first section of that name, so that blank lines and comments
    // that lead into the next section stay in front of it.
    std::optional<std::size_t> insertAt;
    bool inFirst = false;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        const std::string_view line = Lines_[i];
        if (const auto name = SectionName(line)) {
            if (inFirst)
                break;
            if (SameName(*name, sectionText)) {
                inFirst = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (inFirst && ParseKeyLine(line))
            insertAt = i + 1;
    }
    if (insertAt) {
        InsertLine(*insertAt, std::move(newLine));
        return;
    }
    InsertLine(Lines_.size(), "[" + sectionText + "]");
    InsertLine(Lines_.size(), std::move(newLine));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string IniFile::Text() const {
    std::size_t size = Bom_.size();
    for (const auto& line : Lines_)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    text += Bom_;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        text += Lines_[i];
        if (i + 1 < Lines_.size() || FinalNewline_)
            text += '\n';
    }
    return text;
}

} // namespace orvimo
