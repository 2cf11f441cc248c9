/*
 * Checks the path from a text file to its lines: DecodeText turns bytes into UTF-16 as the byte
 * order mark directs, SplitLines cuts the result, and LoadUnicodeLines does the whole job for a
 * path. The first two are tested on values in memory, the last on files in a temporary directory.
 * Malformed UTF-8 yields replacement characters, not an error, while a path that cannot be read
 * throws EInOutError.
 */
#include "Errors.h"
#include "UnicodeText.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvimo;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

} // namespace

TEST(DecodeText, FollowsTheByteOrderMark) {
    // The s suffix keeps zero bytes inside the literals. Some literals are split because a hex
    // escape takes in all the hex digits after it: \xFE followed directly by A would be one
    // escape.
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"empty", ""s, u""},
        {"UTF-16 LE",
         "\xFF\xFE"
         "A\0\xAC\x20"
         "B\0"s,
         u"A\u20ACB"},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0A\x20\xAC"s,
         u"A\u20AC"},
        {"UTF-16 odd last byte",
         "\xFF\xFE"
         "A\0B"s,
         u"A"},
        {"UTF-16 lone surrogate kept",
         "\xFF\xFE\x00\xD8"
         "A\0"s,
         u"\xD800"
         "A"},
        {"UTF-8",
         "\xEF\xBB\xBF"
         "\xC3\xA9\xE2\x82\xAC"s,
         u"\u00E9\u20AC"},
        {"UTF-8 four bytes", "\xEF\xBB\xBF\xF0\x9F\x98\x80"s, u"\U0001F600"},
        {"mark only", "\xEF\xBB\xBF"s, u""},
        {"8-bit",
         "\x80\xE9"
         "A"s,
         u"\u20AC\u00E9"
         "A"},
        {"UTF-8 without mark is 8-bit", "\xC3\xA9"s, u"\u00C3\u00A9"},
        {"UTF-16 without mark ends at its first zero", "A\0B\0"s, u"A"},
        {"NUL ends 8-bit text", "ab\0cd"s, u"ab"},
        {"NUL ends UTF-16",
         "\xFF\xFE"
         "A\0\0\0B\0"s,
         u"A"},
        {"NUL ends UTF-8",
         "\xEF\xBB\xBF"
         "a\0b"s,
         u"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(Bytes(c.bytes)), c.text) << c.what;
}

TEST(DecodeText, BadUtf8BecomesReplacementCharacters) {
    const std::u16string R = u"\uFFFD";
    // One replacement stands for the longest beginning that could still have become valid. E2 82
    // could, so it gives one; F4 allows 80 to 8F as its second byte, so F4 90 fails at once and
    // the four bytes give four.
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\x80", R},
        {"\xC3"
         "A",
         R + u"A"},
        {"\xC0\xAF", R + R},         // overlong
        {"\xE0\x80\x80", R + R + R}, // overlong, second byte already wrong
        {"\xED\xA0\x80", R + R + R}, // an encoded surrogate
        {"\xE2\x82", R},             // cut short: one for the whole beginning
        {"\xE2\x82"
         "A",
         R + u"A"},
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xF5", R},
        {"\xFF", R},
    };
    // The mark is put in front because without it these bytes would be read as 8-bit text.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(Bytes("\xEF\xBB\xBF" + c.bytes)), c.text);
}

TEST(SplitLines, EndsLinesAtEveryKindOfLineEnd) {
    using L = TUnicodeStrings;
    // CR LF counts as one end, but LF CR as two. An end closes the line before it and opens none
    // after it, so a final one adds no empty line. Spaces and tabs at the edges stay.
    const struct {
        std::u16string text;
        L lines;
    } cases[] = {
        {u"", L{}},
        {u"a", L{u"a"}},
        {u"a\r\n", L{u"a"}},
        {u"a\r\nb", L{u"a", u"b"}},
        {u"a\rb\nc\u2028"
         "d",
         L{u"a", u"b", u"c", u"d"}},
        {u"\n", L{u""}},
        {u"a\n\n", L{u"a", u""}},
        {u"\r\r\n", L{u"", u""}},
        {u"\n\r", L{u"", u""}},
        {u" a = b \t", L{u" a = b \t"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines);
}

class UnicodeFile : public ::testing::Test {
protected:
    orvimo::test::TempDir Temp;
    // Members are initialised in order of declaration, so Temp must stay above Dir.
    const fs::path& Dir = Temp.Path();
    fs::path Write(const fs::path& name, std::string_view bytes) { return Temp.Write(name, bytes); }
};

TEST_F(UnicodeFile, ReadsLinesFromAFileWithANonAsciiName) {
    const fs::path file =
        Write(fs::path(u8"t\u00E4ble \u6F22\u5B57.tbl"), "\xEF\xBB\xBF"
                                                         "41=A\r\n8140=\xE3\x81\x82\n");
    EXPECT_EQ(LoadUnicodeLines(file), (TUnicodeStrings{u"41=A", u"8140=\u3042"}));
}

TEST_F(UnicodeFile, AFileThatCannotBeOpenedNamesItself) {
    const fs::path missing = Dir / fs::path(u8"n\u00E9ant.tbl");
    try {
        LoadUnicodeLines(missing);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // u8string holds char8_t, so its bytes are copied into a plain string before searching the
        // message for the UTF-8 name.
        const std::u8string name = missing.u8string();
        EXPECT_NE(std::string(e.what()).find(std::string(name.begin(), name.end())),
                  std::string::npos)
            << e.what();
    }
    // A directory exists but has no text to read, and it must give the same error as a missing
    // file.
    EXPECT_THROW(LoadUnicodeLines(Dir), EInOutError);
}
