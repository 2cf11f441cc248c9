// Arbitrary bytes as a settings file: reading the program's keys, writing some and producing
// the text must never fail, and a plain value written must read back as written.
#include "IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Key {
    const char* Section;
    const char* Name;
};

constexpr Key Keys[] = {
    {"Settings", "WindowHeight"},    {"Settings", "WindowWidth"},
    {"Settings", "MaximizedWindow"}, {"Settings", "CompressionType"},
    {"Settings", "SizeRestriction"}, {"Filters", "MinSize"},
    {"Filters", "MaxSize"},          {"Filters", "Divisible"},
    {"Filters", "Divisor"},          {"Filters", "HasPointer"},
    {"Filters", "PtReference"},      {"Visualization", "Type"},
    {"Visualization", "BPP"},        {"Visualization", "PitureWidth"},
    {"Visualization", "PixelSize"},  {"Visualization", "HexTextMode"},
};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto ini = orvimo::IniFile::FromText("fuzz.ini", text);

    // An untouched file comes back byte for byte.
    Check(ini.Text() == text);

    for (const auto& key : Keys) {
        (void)ini.ReadString(key.Section, key.Name, "F8000000");
        (void)ini.ReadInteger(key.Section, key.Name, 0);
        (void)ini.ReadBool(key.Section, key.Name, true);
    }

    uint32_t seed = static_cast<uint32_t>(size) * 2654435761u;
    for (const auto& key : Keys) {
        const auto n = static_cast<int32_t>(seed);
        ini.WriteInteger(key.Section, key.Name, n);
        Check(ini.ReadInteger(key.Section, key.Name, n ^ 1) == n);
        seed = seed * 1103515245u + 12345u;
    }
    ini.WriteString("Filters", "PtReference", "F8000000");
    Check(ini.ReadString("filters", "ptreference", "") == "F8000000");

    // The written keys survive a parse of the produced text.
    const std::string written = ini.Text();
    const auto again = orvimo::IniFile::FromText("fuzz.ini", written);
    Check(again.ReadString("Filters", "PtReference", "") == "F8000000");
    Check(again.Text() == written);
    return 0;
}
