// Character tables (".tbl"): byte sequences written as hex keys mapped to characters or texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvimo {

struct TSymbols {
    char16_t Ch = 0;
    std::string Hex; // the key in the 8-bit code page
};

struct TWords {
    std::u16string Text;
    std::string Hex;
};

struct TActiveTable {
    std::filesystem::path FileName; // empty while no table is loaded
    std::vector<TSymbols> Symbols;
    uint32_t SymbolCount = 0;
    std::vector<TWords> Words;
    uint16_t WordCount = 0;
};

void ClearCharTable(TActiveTable& table);
void AddTableEntry(TActiveTable& table, const std::u16string& key, const std::u16string& value);
// Replaces the table with the entries of the file. Throws EInOutError when it cannot be read;
// FileName is then empty.
void LoadCharTable(TActiveTable& table, const std::filesystem::path& fileName);
// The same from lines already read (for tests and fuzzing); FileName is set to fileName.
void LoadCharTableLines(TActiveTable& table, const std::vector<std::u16string>& lines,
                        const std::filesystem::path& fileName);

// count: 1 to 4 bytes from data that may be looked at.
void MatchTableWord(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                    uint8_t count, std::u16string& text);
void MatchTableSymbol(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                      uint8_t count, std::u16string& text);

} // namespace orvimo
