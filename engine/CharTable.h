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
    std::u16string Text; // any length but one code unit, empty included
    std::string Hex;     // may end in "**": a parameter key
};

struct TActiveTable {
    std::filesystem::path FileName; // empty while no table is loaded
    std::vector<TSymbols> Symbols;
    uint32_t SymbolCount = 0;
    std::vector<TWords> Words;
    uint16_t WordCount = 0;
};

void ClearCharTable(TActiveTable& table);
// A value of one code unit gives a single-character entry, any other a multi-character entry;
// multi-character entries past the 65535th are dropped, as WordCount cannot count them.
void AddTableEntry(TActiveTable& table, const std::u16string& key, const std::u16string& value);
// Replaces the table with the entries of the file. Throws EInOutError when it cannot be read;
// the table is then empty and FileName empty, so the table does not count as loaded.
void LoadCharTable(TActiveTable& table, const std::filesystem::path& fileName);
// The same from lines already read (for tests and fuzzing); FileName is set to fileName.
void LoadCharTableLines(TActiveTable& table, const std::vector<std::u16string>& lines,
                        const std::filesystem::path& fileName);

// count: 1 to 4 bytes from data that may be looked at (more are not looked at).
// The first multi-character entry in file order whose key begins the bytes' upper-case hex
// text; an entry without a "**" and with an empty text yields nothing, and the walk goes on.
// No match: text empty and consumed 0.
void MatchTableWord(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                    uint8_t count, std::u16string& text);
// The first single-character entry that matches; none: "#" and 1.
// Both lookups consume at least one byte when they match, so that a key of one digit cannot
// hold the reader at one place.
void MatchTableSymbol(const TActiveTable& table, const uint8_t* data, uint8_t& consumed,
                      uint8_t count, std::u16string& text);

} // namespace orvimo
