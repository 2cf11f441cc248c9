/*
 * Checks whole-file reading and writing against real files in a temporary folder that the fixture
 * makes for each test. Contents are compared by reading them back, so the write tests also depend
 * on ReadWholeFile, while refusals are compared as exact messages that MessageOf takes from the
 * exception.
 */
#include "Errors.h"
#include "FileIO.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace orvimo;
namespace fs = std::filesystem;

namespace {

class FileIO : public ::testing::Test {
protected:
    orvimo::test::TempDir Temp;
    // Refers to the path inside Temp, so Temp has to be declared first.
    const fs::path& Dir = Temp.Path();
};

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(FileIO, WritesReadsAndReadsTheHead) {
    const fs::path file = Dir / "data.bin";
    const TArr bytes = {1, 2, 3, 4, 5};
    WriteWholeFile(file, bytes);
    EXPECT_EQ(ReadWholeFile(file), bytes);
    EXPECT_EQ(ReadFileHead(file, 2), (TArr{1, 2}));
    EXPECT_EQ(ReadFileHead(file, 99), bytes);

    WriteWholeFile(file, TArr{9});
    EXPECT_EQ(ReadWholeFile(file), TArr{9});
    WriteWholeFile(file, TArr{});
    EXPECT_TRUE(ReadWholeFile(file).empty());
}

TEST_F(FileIO, OverwriteNeverShortens) {
    const fs::path file = Dir / "rom.gba";
    WriteWholeFile(file, TArr{1, 2, 3, 4});
    OverwriteFile(file, TArr{7, 8});
    EXPECT_EQ(ReadWholeFile(file), (TArr{7, 8, 3, 4}));
    // A longer write extends the file from 4 to 6 bytes; the shorter one above left bytes 3 and 4
    // standing.
    OverwriteFile(file, TArr{5, 5, 5, 5, 5, 5});
    EXPECT_EQ(ReadWholeFile(file), (TArr{5, 5, 5, 5, 5, 5}));
}

TEST_F(FileIO, RefusesWhatIsNoRegularFile) {
    EXPECT_EQ(MessageOf([&] { ReadWholeFile(Dir); }),
              "Cannot open file \"" + Dir.string() + "\". Is a directory");
    // This device never reaches an end, so a read that did not refuse it would not finish.
    if (fs::exists("/dev/zero")) {
        EXPECT_EQ(MessageOf([] { ReadWholeFile("/dev/zero"); }),
                  "Cannot open file \"/dev/zero\". Not a regular file");
    }
    EXPECT_EQ(MessageOf([&] { WriteWholeFile(Dir, TArr{1}); }),
              "Cannot create file \"" + Dir.string() + "\". Is a directory");
}
