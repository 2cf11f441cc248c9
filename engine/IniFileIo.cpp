// Reading an INI file from disk and writing it back whole.
#include "Errors.h"
#include "FileReplace.h"
#include "IniFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <utility>

namespace orvimo {

namespace {

namespace fs = std::filesystem;

enum class ReadResult { Missing, Read, Unusable };

// Reads no more than the cap and one chunk, whatever size the file claims, so that a file that
// grows while it is read cannot make us allocate without bound.
ReadResult ReadWhole(const fs::path& path, std::string& text) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return ReadResult::Missing;
    // A folder, a pipe or a device is no settings file; opening a pipe would even block.
    if (ec || !fs::is_regular_file(status))
        return ReadResult::Unusable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Unusable;
    std::array<char, 65536> chunk{};
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > IniFile::MaxFileSize) {
            text.clear();
            return ReadResult::Unusable;
        }
        text.append(chunk.data(), got);
    }
    if (in.bad()) {
        text.clear();
        return ReadResult::Unusable;
    }
    return ReadResult::Read;
}

} // namespace

IniFile::IniFile(std::filesystem::path fileName) : FileName_(std::move(fileName)) {
    std::string text;
    switch (ReadWhole(FileName_, text)) {
    case ReadResult::Missing:
        break;
    case ReadResult::Read:
        Parse(text);
        break;
    case ReadResult::Unusable:
        Replaceable_ = false;
        break;
    }
}

void IniFile::UpdateFile() const {
    const auto fail = [this] {
        throw EIniFileException("Unable to write to " + FileName_.string());
    };
    if (!Replaceable_ || FileName_.empty())
        fail();
    const std::string text = Text();
    // Written beside and renamed over, so the old file stays whole until the new one is; a
    // file that cannot be opened for writing is refused, though a rename would need only the
    // folder's leave; where the folder takes no new file, a writable file is written in place.
    try {
        ReplaceFileContents(FileName_,
                            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const EInOutError&) {
        fail();
    }
}

} // namespace orvimo
