// The LZ77 decoder, encoder and stream test on hand-made streams.
#include "LZ77.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace orvimo {
namespace {

// Reads hex values separated by blanks. The first token that is not hex ends the loop without an
// error, so a typing slip in a case shows up as missing bytes.
TArr Hex(const std::string& text) {
    std::istringstream in(text);
    TArr out;
    unsigned value = 0;
    while (in >> std::hex >> value) {
        out.push_back(static_cast<uint8_t>(value));
    }
    return out;
}

TArr Ascii(const std::string& text) {
    return TArr(text.begin(), text.end());
}

// Takes its first array by value and appends to that copy, so calls can be nested and the caller's
// array stays as it was.
TArr Concat(TArr a, const TArr& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// M goes to CompressLZ as its last argument, and Stream is the whole expected result in hex,
// header included.
struct TEncodeCase {
    std::string Source;
    uint8_t M;
    std::string Stream;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show a failing
// case in readable form.
void PrintTo(const TEncodeCase& c, std::ostream* os) {
    *os << c.Source << " m=" << int(c.M);
}

// Only binds the parameter type. The instantiated cases run under Streams/LZ77Encode, so the plain
// TESTs further down can use the same suite name.
class LZ77Encode : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(LZ77Encode, GivesTheGreedyStreamWhichDecodesBack) {
    const TEncodeCase& c = GetParam();
    const TArr src = Ascii(c.Source);
    const TArr expected = Hex(c.Stream);
    TArr packed;
    ASSERT_EQ(CompressLZ(src, packed, static_cast<uint32_t>(src.size()), c.M),
              static_cast<int32_t>(expected.size()));
    EXPECT_EQ(packed, expected);

    // Starts with old contents longer than the result, so a decoder that appended or failed to
    // shrink the array would be caught.
    TArr unpacked = Ascii("leftover bytes that must go");
    EXPECT_EQ(DecompressLZ(packed, unpacked, 0), static_cast<int32_t>(packed.size()));
    EXPECT_EQ(unpacked, src);

    // Behind 12 bytes and followed by enough bytes for any reference's copy-length rule.
    const TArr rom = Concat(Concat(TArr(12, 0xEE), packed), TArr(18, 0));
    // The stream begins at offset 12, and the result must still be its own length, not the
    // position where it ends. The 18 bytes behind it match the longest possible copy, which
    // CheckLZStream wants to fit before the end of the ROM.
    EXPECT_EQ(CheckLZStream(rom, 12, static_cast<int64_t>(rom.size())),
              static_cast<int32_t>(packed.size()));
}

// A flag byte covers eight items from its top bit down, 1 marking a reference. The reference's
// high four bits are the length minus 3, the other twelve the distance minus 1. For
// ABCDEYABCZABCDE, 00 05 copies 3 bytes from 6 back, and 20 09 copies 5 from 10 back, preferred to
// the nearer ABC because it is longer. AAAA with m = 1 stays literal: after two literals only 2
// bytes remain, less than the shortest reference.
INSTANTIATE_TEST_SUITE_P(
    Streams, LZ77Encode,
    ::testing::Values(
        TEncodeCase{"A", 0, "10 01 00 00 00 41"}, TEncodeCase{"A", 1, "10 01 00 00 00 41"},
        TEncodeCase{"AB", 0, "10 02 00 00 00 41 42"}, TEncodeCase{"AB", 1, "10 02 00 00 00 41 42"},
        TEncodeCase{"AAAA", 0, "10 04 00 00 40 41 00 00"},
        TEncodeCase{"AAAA", 1, "10 04 00 00 00 41 41 41 41"},
        TEncodeCase{std::string(20, 'A'), 0, "10 14 00 00 40 41 F0 00 41"},
        TEncodeCase{std::string(20, 'A'), 1, "10 14 00 00 20 41 41 F0 01"},
        TEncodeCase{"ABCDEFGHI", 0, "10 09 00 00 00 41 42 43 44 45 46 47 48 00 49"},
        TEncodeCase{"ABCDABCDXABCD", 0, "10 0D 00 00 0A 41 42 43 44 10 03 58 10 04"},
        TEncodeCase{"ABCDEYABCZABCDE", 0, "10 0F 00 00 02 41 42 43 44 45 59 00 05 5A 80 20 09"},
        // A distance of 3 with m = 2: the smallest allowed distance is m + 1.
        TEncodeCase{"ABABABAB", 2, "10 08 00 00 08 41 42 41 42 10 03"},
        TEncodeCase{"ABCABCABC", 2, "10 09 00 00 10 41 42 43 30 02"}));

// The size follows the type byte with its lowest byte first, so 0x012345 is written as 45 23 01.
TEST(LZ77Encode, WritesTheLowTwentyFourBitsOfTheLength) {
    const TArr src(0x012345, 0x77);
    TArr packed;
    // Must stop the test on failure, since the next line reads four bytes that a refused call
    // would not have produced.
    ASSERT_GT(CompressLZ(src, packed, 0x012345, 0), 0);
    EXPECT_EQ(TArr(packed.begin(), packed.begin() + 4), Hex("10 45 23 01"));
}

// Twenty of the 28 bytes are packed. The result is the same as for twenty A alone, so the Z bytes
// neither appear in the stream nor affect a match.
TEST(LZ77Encode, PacksOnlyTheGivenLengthAndReadsNothingBeyond) {
    const TArr src = Ascii("AAAAAAAAAAAAAAAAAAAAZZZZZZZZ");
    TArr packed;
    ASSERT_EQ(CompressLZ(src, packed, 20, 0), 9);
    EXPECT_EQ(packed, Hex("10 14 00 00 40 41 F0 00 41"));
}

TEST(LZ77Encode, ReusesADestinationAndMayPackAnArrayOverItself) {
    TArr dst(5000, 0xCC); // longer than the stream: nothing of it may remain
    ASSERT_EQ(CompressLZ(Ascii("AAAA"), dst, 4, 0), 8);
    EXPECT_EQ(dst, Hex("10 04 00 00 40 41 00 00"));

    TArr same = Ascii("ABCDABCDXABCD");
    // Source and destination are one array here. The packer may not clear or overwrite the
    // destination while it still has source bytes to read.
    ASSERT_EQ(CompressLZ(same, same, 13, 0), 14);
    EXPECT_EQ(same, Hex("10 0D 00 00 0A 41 42 43 44 10 03 58 10 04"));
}

// Zero is the refusal result. 17 is one more than the source holds, and 1 << 24 no longer fits the
// header's three size bytes. The destination must keep its old bytes in each case, so it may be
// changed only after the checks.
TEST(LZ77Encode, RefusesLengthsItCannotWriteAndLeavesTheDestination) {
    const TArr src(16, 1);
    const TArr before = Hex("DE AD BE EF");
    for (const uint32_t length : {0u, 17u, 1u << 24, 0xFFFFFFFFu}) {
        TArr dst = before;
        EXPECT_EQ(CompressLZ(src, dst, length, 0), 0) << length;
        EXPECT_EQ(dst, before) << length;
    }
    TArr dst = before;
    EXPECT_EQ(CompressLZ(TArr{}, dst, 1, 1), 0);
    EXPECT_EQ(dst, before);
}

// The reference asks for 18 bytes but only 4 are still due after the first literal. The output
// stops at 5, while both reference bytes count as consumed: 4 + 1 + 1 + 2 = 8.
TEST(LZ77Decode, CutsALastReferenceAtTheSizeAndCountsItsTwoBytes) {
    const TArr stream = Hex("10 05 00 00 40 41 F0 00");
    TArr out;
    EXPECT_EQ(DecompressLZ(stream, out, 0), 8);
    EXPECT_EQ(out, TArr(5, 0x41));
}

TEST(LZ77Decode, IgnoresTheTypeByteAndReadsAtTheOffset) {
    const TArr rom = Concat(TArr(8, 0xAB), Hex("00 03 00 00 00 41 42 43"));
    TArr out;
    // The result counts from the offset: 8 bytes consumed, although the stream ends at position 16
    // of the array.
    EXPECT_EQ(DecompressLZ(rom, out, 8), 8);
    EXPECT_EQ(out, Ascii("ABC"));
}

struct TBrokenCase {
    // Also becomes part of the test's name, so it has to be unique and may hold only letters,
    // digits and underscores.
    const char* Name;
    std::string Rom;
    uint32_t Offset;
    std::string Output;
    // Counts the stream bytes used from Offset on. A reference cut in half is not counted:
    // SourceEndsInAReference has 7 bytes and consumes 6.
    int32_t Consumed;
};

void PrintTo(const TBrokenCase& c, std::ostream* os) {
    *os << c.Rom;
}

class LZ77DecodeBroken : public ::testing::TestWithParam<TBrokenCase> {};

// A stream damaged after the scan still gives exactly the header's size: the bytes it cannot
// produce are 0, and nothing outside the source or before the output is read.
TEST_P(LZ77DecodeBroken, GivesTheHeaderSizeWithZerosForWhatIsMissing) {
    const TBrokenCase& c = GetParam();
    TArr out = Ascii("stale");
    EXPECT_EQ(DecompressLZ(Hex(c.Rom), out, c.Offset), c.Consumed);
    EXPECT_EQ(out, Hex(c.Output));
}

// In ReferenceBeforeTheOutput, 20 02 copies 5 bytes from 3 back while only one byte exists. The
// two positions before the output give 00 00, the third gives the 41, and the last two repeat the
// zeros just written. Header bytes that are cut off count as 0 in the size, so a lone type byte
// yields an empty output.
INSTANTIATE_TEST_SUITE_P(
    Cases, LZ77DecodeBroken,
    ::testing::Values(
        TBrokenCase{"ReferenceBeforeTheOutput", "10 06 00 00 40 41 20 02", 0, "41 00 00 41 00 00",
                    8},
        TBrokenCase{"ReferenceAtTheVeryStart", "10 04 00 00 80 00 00", 0, "00 00 00 00", 7},
        TBrokenCase{"SourceEndsInALiteral", "10 04 00 00 00 41 42", 0, "41 42 00 00", 7},
        TBrokenCase{"SourceEndsInAReference", "10 04 00 00 40 41 00", 0, "41 00 00 00", 6},
        TBrokenCase{"SourceEndsBeforeAFlagByte", "10 0A 00 00 00 41 42 43 44 45 46 47 48", 0,
                    "41 42 43 44 45 46 47 48 00 00", 13},
        TBrokenCase{"HeaderOnly", "10 03 00 00", 0, "00 00 00", 4},
        TBrokenCase{"HeaderCutAfterThreeBytes", "AA 10 02 00", 1, "00 00", 3},
        TBrokenCase{"HeaderCutAfterTwoBytes", "AA AA 10 02", 2, "00 00", 2},
        TBrokenCase{"HeaderCutAfterOneByte", "AA AA AA 10", 3, "", 1},
        TBrokenCase{"OffsetAtTheEnd", "10 02 00 00", 4, "", 0},
        TBrokenCase{"OffsetFarPastTheEnd", "10 02 00 00", 0xFFFFFFFF, "", 0}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(LZ77DecodeBroken, SizesTheOutputFromTheHeaderBytesThatExist) {
    // Two of three size bytes: 0x0102 = 258 bytes, all 0.
    TArr out;
    EXPECT_EQ(DecompressLZ(Hex("10 02 01"), out, 0), 3);
    EXPECT_EQ(out, TArr(0x0102, 0));
}

TEST(LZ77DecodeBroken, LeavesZerosAfterALongCopyWhenTheStreamGivesOut) {
    // Eight literals, then a reference of 3 at distance 8, then nothing for the other 29.
    TArr out;
    // The header asks for 0x28 = 40 bytes. The literals and the reference supply 11 of them, and
    // all 16 stream bytes are consumed before the data runs out.
    EXPECT_EQ(DecompressLZ(Hex("10 28 00 00 00 41 42 43 44 45 46 47 48 80 00 07"), out, 0), 16);
    TArr expected = Hex("41 42 43 44 45 46 47 48 41 42 43");
    expected.resize(40, 0);
    EXPECT_EQ(out, expected);
}

TEST(LZ77DecodeBroken, AReferenceBeforeTheOutputGivesZerosAfterALongCopy) {
    // Eight literals, 3 bytes at distance 8, 3 at distance 200 (before the output), and 3
    // copied from those.
    TArr out;
    // 00 C7 means distance 200 with only 11 bytes written, so it gives three zeros, and 00 02
    // copies those three again. The 20 consumed bytes are the header, two flag bytes, eight
    // literals and three references.
    EXPECT_EQ(
        DecompressLZ(Hex("10 40 00 00 00 41 42 43 44 45 46 47 48 E0 00 07 00 C7 00 02"), out, 0),
        20);
    TArr expected = Hex("41 42 43 44 45 46 47 48 41 42 43");
    expected.resize(64, 0);
    EXPECT_EQ(out, expected);
}

TEST(LZ77DecodeBroken, SizeZeroGivesAnEmptyOutput) {
    TArr out = Ascii("x");
    // With nothing to produce, decoding ends after the header, and the FF behind it is not taken
    // as a flag byte.
    EXPECT_EQ(DecompressLZ(Hex("10 00 00 00 FF"), out, 0), 4);
    EXPECT_TRUE(out.empty());
}

// Stands for the length of the case's own array. It must be a value no case uses as a real size,
// and -1 or 0 would be easier to confuse with one, as NegativeRomSize passes -5.
constexpr int64_t kWhole = INT64_MIN;

struct TCheckCase {
    const char* Name;
    std::string Rom;
    uint32_t Offset;
    int64_t RomSize; // kWhole: the array's length
    // The stream's length in bytes when it is accepted, 0 when it is rejected.
    int32_t Result;
};

void PrintTo(const TCheckCase& c, std::ostream* os) {
    *os << c.Rom.substr(0, 40) << (c.Rom.size() > 40 ? "..." : "");
}

class LZ77Check : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(LZ77Check, AcceptsOrRejects) {
    const TCheckCase& c = GetParam();
    const TArr rom = Hex(c.Rom);
    const int64_t romSize = c.RomSize == kWhole ? static_cast<int64_t>(rom.size()) : c.RomSize;
    EXPECT_EQ(CheckLZStream(rom, c.Offset, romSize), c.Result);
}

// Each byte starts with a blank, so the text can be appended directly to a hex string.
std::string Zeros(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += " 00";
    }
    return out;
}

// Behind the 8-byte stream of the first cases, 17 zeros make 25 bytes and 16 make 24. That single
// byte decides whether the 18-byte copy length counted from offset 6 still fits.
const std::string kPad16 = Zeros(16);
const std::string kPad17 = Zeros(17);

// The check is stricter than the decoder: a distance reaching before the output, a cut stream and
// a size of 0 are all rejected here, while DecompressLZ fills up with zeros or returns an empty
// array. The distance cases carry double padding so that only the distance can cause the refusal.
// Eight literals end without a second flag byte, 4 + 1 + 8 = 13; a ninth needs one more, giving
// 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, LZ77Check,
    ::testing::Values(
        // 6 + 18 < 25: a last reference's whole copy length must fit before the end.
        TCheckCase{"LongLastReferenceFits", "10 05 00 00 40 41 F0 00" + kPad17, 0, kWhole, 8},
        TCheckCase{"LongLastReferenceOneShort", "10 05 00 00 40 41 F0 00" + kPad17, 0, 24, 0},
        TCheckCase{"LongLastReferenceOneShortArray", "10 05 00 00 40 41 F0 00" + kPad16, 0, kWhole,
                   0},
        TCheckCase{"DistanceBeyondOutput", "10 05 00 00 40 41 F0 01" + kPad17 + kPad17, 0, kWhole,
                   0},
        TCheckCase{"DistanceBeyondOutputLater",
                   "00 00 00 00 10 05 00 00 40 41 F0 01" + kPad17 + kPad17, 4, kWhole, 0},
        TCheckCase{"AllLiterals", "10 03 00 00 00 41 42 43", 0, kWhole, 8},
        TCheckCase{"LiteralPastTheEnd", "10 03 00 00 00 41 42", 0, kWhole, 0},
        TCheckCase{"LiteralPastTheGivenSize", "10 03 00 00 00 41 42 43", 0, 7, 0},
        TCheckCase{"FlagBytePastTheEnd", "10 09 00 00 00 41 42 43 44 45 46 47 48", 0, kWhole, 0},
        TCheckCase{"NoFlagByte", "10 01 00 00", 0, kWhole, 0},
        TCheckCase{"ReferenceCutInHalf", "10 05 00 00 40 41 00", 0, kWhole, 0},
        TCheckCase{"HeaderCut", "AA AA AA AA 10 01 00", 4, kWhole, 0},
        TCheckCase{"OffsetPastTheEnd", "10 01 00 00 00 41", 0xFFFFFFF0, kWhole, 0},
        TCheckCase{"SizeZero", "10 00 00 00 00 41 42 43", 0, kWhole, 0},
        TCheckCase{"NegativeRomSize", "10 01 00 00 00 41", 0, -5, 0},
        // A ROM size beyond the array is not trusted: the last literal is not there.
        TCheckCase{"RomSizeBeyondTheArray", "10 02 00 00 00 41", 0, 1000, 0},
        // The eighth literal finishes the block exactly.
        TCheckCase{"EightLiteralsFinish", "10 08 00 00 00 41 42 43 44 45 46 47 48", 0, kWhole, 13},
        TCheckCase{"NineLiterals", "10 09 00 00 00 41 42 43 44 45 46 47 48 00 49", 0, kWhole, 15}),
    [](const auto& p) { return std::string(p.param.Name); });

// The decoder writes only 5 bytes although the last reference asks for 18, and the check demands
// room for all 18. Both must still report the same stream length of 8.
TEST(LZ77Check, AgreesWithTheDecoderOnAnOverlongLastReference) {
    const TArr rom = Concat(Hex("10 05 00 00 40 41 F0 00"), TArr(32, 0xCC));
    TArr out;
    EXPECT_EQ(CheckLZStream(rom, 0, static_cast<int64_t>(rom.size())), 8);
    EXPECT_EQ(DecompressLZ(rom, out, 0), 8);
}

} // namespace
} // namespace orvimo
