// Character tables: loading a ".tbl" file and the two lookups in the order of the file.
#include "CharTable.h"

#include "CharTableMatch.h"
#include "CodePage.h"
#include "HexText.h"
#include "UnicodeText.h"

#include <algorithm>
#include <limits>

namespace orvimo {

namespace tablematch {

TByteText MakeByteText(const uint8_t* data, uint8_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    TByteText text;
    const size_t bytes = std::min<size_t>(count, kMaxDigits / 2);
    for (size_t i = 0; i < bytes; ++i) {
        text.Digits[2 * i] = kDigits[data[i] >> 4];
        text.Digits[2 * i + 1] = kDigits[data[i] & 0x0F];
    }
    text.Length = 2 * bytes;
    return text;
}

bool IsParameterKey(std::string_view key) {
    return key.find("**") != std::string_view::npos;
}

std::string_view WordMatchPart(const TWords& word) {
    const std::string_view key = word.Hex;
    if (IsParameterKey(key))
        return key.substr(0, key.size() - 2);
    return word.Text.empty() ? std::string_view() : key;
}

std::string_view SymbolMatchPart(const TSymbols& symbol) {
    // "**" means a parameter only in multi-character entries; here such a key never matches,
    // and since the byte text holds no '*' the comparison already sees to that.
    return symbol.Hex;
}

uint8_t Consumed(std::string_view key) {
    return static_cast<uint8_t>(std::clamp<size_t>(key.size() / 2, 1, 255));
}

void AppendWordPiece(const TWords& word, std::string_view byteText, std::u16string& out) {
    const std::string_view key = word.Hex;
    if (!IsParameterKey(key)) {
        out += word.Text;
        return;
    }
    out += u"[:";
    out += word.Text;
    // The parameter's digits stand where the key's last two characters stand; when the prefix
    // took the whole byte text the parameter byte lies past it and shows no digits.
    const size_t at = key.size() - 2;
    if (at < byteText.size())
        for (char c : byteText.substr(at, 2))
            out += char16_t(c);
    out += u']';
}

} // namespace tablematch

using namespace tablematch;

void ClearCharTable(TActiveTable& table) {
    table.FileName.clear();
    table.Symbols.clear();
    table.SymbolCount = 0;
    table.Words.clear();
    table.WordCount = 0;
}

void AddTableEntry(TActiveTable& table, const std::u16string& key, const std::u16string& value) {
    // Elements past the counts are not entries; they must not come before the new one.
    if (value.size() == 1) {
        table.Symbols.resize(std::min<size_t>(table.Symbols.size(), table.SymbolCount));
        table.Symbols.push_back({value[0], UnicodeToAnsi(key)});
        table.SymbolCount = static_cast<uint32_t>(table.Symbols.size());
        return;
    }
    if (table.WordCount == std::numeric_limits<uint16_t>::max())
        return;
    table.Words.resize(std::min<size_t>(table.Words.size(), table.WordCount));
    table.Words.push_back({value, UnicodeToAnsi(key)});
    table.WordCount = static_cast<uint16_t>(table.Words.size());
}

namespace {

void AddTableLine(TActiveTable& table, const std::u16string& line) {
    const size_t eq = line.find(u'=');
    if (eq != std::u16string::npos) {
        // Keys hold two digits a byte, so only a first "=" after an even number of characters
        // makes an entry line.
        if (eq % 2 == 0)
            AddTableEntry(table, line.substr(0, eq), line.substr(eq + 1));
        return;
    }
    if (line.empty() || IsHexString(UnicodeToAnsi(line)))
        return;
    // A symbol line: its first character shown for the key that follows, as *FE.
    const std::u16string rest = line.substr(1);
    if (IsHexString(UnicodeToAnsi(rest)))
        AddTableEntry(table, rest, line.substr(0, 1));
}

} // namespace

void LoadCharTableLines(TActiveTable& table, const std::vector<std::u16string>& lines,
                        const std::filesystem::path& fileName) {
    ClearCharTable(table);
    for (const auto& line : lines)
        AddTableLine(table, line);
    table.FileName = fileName;
}

void LoadCharTable(TActiveTable& table, const std::filesystem::path& fileName) {
    // Emptied first, so a file that cannot be read leaves no table that counts as loaded.
    ClearCharTable(table);
    const TUnicodeStrings lines = LoadUnicodeLines(fileName);
    LoadCharTableLines(table, lines, fileName);
}

void MatchTableWord(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                    uint8_t count, std::u16string& text) {
    const TByteText byteText = MakeByteText(data, count);
    const std::string_view bytes = byteText.View();
    text.clear();
    consumed = 0;
    const size_t n = std::min<size_t>(table.WordCount, table.Words.size());
    for (size_t i = 0; i < n; ++i) {
        const TWords& word = table.Words[i];
        const std::string_view part = WordMatchPart(word);
        if (part.empty() || !bytes.starts_with(part))
            continue;
        AppendWordPiece(word, bytes, text);
        consumed = Consumed(word.Hex);
        return;
    }
}

void MatchTableSymbol(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                      uint8_t count, std::u16string& text) {
    const TByteText byteText = MakeByteText(data, count);
    const std::string_view bytes = byteText.View();
    const size_t n = std::min<size_t>(table.SymbolCount, table.Symbols.size());
    for (size_t i = 0; i < n; ++i) {
        const TSymbols& symbol = table.Symbols[i];
        const std::string_view part = SymbolMatchPart(symbol);
        if (part.empty() || !bytes.starts_with(part))
            continue;
        text.assign(1, symbol.Ch);
        consumed = Consumed(symbol.Hex);
        return;
    }
    text.assign(1, u'#');
    consumed = 1;
}

} // namespace orvimo
