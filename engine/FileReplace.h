// Rewriting a file so that a failure leaves the old one whole: the new content goes into a new
// file in the same folder, which is flushed and then renamed over the old one. Where that
// would change more than the content (a file with other hard links, an owner the program
// cannot give a new file, a device, a folder that takes no new file) the file is written where
// it stands instead, with every count checked.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace orvimo {

// A new file beside a target that takes the target's place on Commit, and is removed when it
// is dropped before that. Errors name the target, as the user knows it.
class TReplacement {
public:
    // Makes the new file in the folder of `target` (whose links are followed). With `like`, an
    // fstat of the target, it gets the target's owner and permission bits; without, the bits a
    // newly created file gets. Nothing when the folder takes no new file or the owner cannot
    // be kept.
    static std::optional<TReplacement> Create(const std::filesystem::path& target,
                                              const struct stat* like);

    TReplacement(TReplacement&& other) noexcept;
    TReplacement& operator=(TReplacement&&) = delete;
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;
    ~TReplacement();

    // Appends the bytes; throws EInOutError "Cannot write file ..." on any failure.
    void Write(std::span<const uint8_t> bytes);
    // Appends what is left of `fd` from `offset` to its end.
    void CopyRest(int fd, uint64_t offset);
    // Flushes the new file to the disk and renames it over the target.
    void Commit();

private:
    TReplacement(std::filesystem::path target, std::filesystem::path temp, int fd,
                 std::filesystem::path reportName);
    [[noreturn]] void Fail(int errorNumber) const;

    std::filesystem::path m_target; // the file that is replaced, links followed
    std::filesystem::path m_temp;
    std::filesystem::path m_reportName;
    int m_fd = -1;
};

// True when a new file renamed over the file `st` describes keeps everything that writing it
// in place keeps: a regular file with no other hard link.
bool CanReplaceByRename(const struct stat& st);

// Writes `bytes` as the whole content of the file, creating it when it does not exist.
// `afterCreate` runs once the new file exists and before anything is written (the program
// shows the name there). A failure throws EInOutError naming the file; when it comes after the
// new file was made, the old file is whole.
void ReplaceFileContents(const std::filesystem::path& fileName, std::span<const uint8_t> bytes,
                         const std::function<void()>& afterCreate = {});

} // namespace orvimo
