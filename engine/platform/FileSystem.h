#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe writes.
class FileSystem {
public:
    static bool exists(const std::string& path);
    static std::optional<std::string> readAll(const std::string& path);
    // Writes to a temporary file in the same folder, flushes it to disk and renames it over path,
    // so a crash or a full disk leaves either the old file or the new one, never half of one.
    // Creates missing folders. On failure returns a message and leaves the old file as it was.
    static std::optional<std::string> writeAtomically(const std::string& path,
                                                      std::string_view bytes);
    // Why a write failed: the message, and the system's error number (ENOSPC for a full disk,
    // EROFS or EACCES for a folder that cannot be written, ...).
    struct WriteFault {
        std::string message;
        int code = 0;
    };
    // writeAtomically, telling the error number as well.
    static std::optional<WriteFault> writeAtomicallyOrFault(const std::string& path,
                                                            std::string_view bytes);
    // Removes what writeAtomically leaves when the process dies mid-write: files in folder named
    // one of names followed by ".tmp" and six letters or digits. Nothing else is touched. Returns
    // the paths removed.
    static std::vector<std::string> removeStaleTemporaries(const std::string& folder,
                                                           const std::vector<std::string>& names);
    // How many copies keepAside leaves of one file and suffix: the oldest (most likely what the
    // player still wants) and the newest ones up to this count.
    static constexpr std::size_t kKeptCopies = 3;
    struct KeptAside {
        std::string path;                  // where the file went
        std::vector<std::string> removed;  // older copies removed to stay within kKeptCopies
    };
    // Moves path aside to "path.suffix", later ones to "path.suffix.1", ".2", ... (one past the
    // newest, so the numbers tell the order), then removes the copies between the oldest and the
    // kKeptCopies - 1 newest. Nullopt, with the reason in whyNot, when path could not be moved.
    static std::optional<KeptAside> keepAside(const std::string& path, const std::string& suffix,
                                              std::string& whyNot);

    // Test seam: runs inside writeAtomically once the temporary file is complete on disk and just
    // before it is renamed, so a test can stop the process exactly there. Empty to clear.
    static void setBeforeRenameHookForTests(
        std::function<void(const std::string& temporaryPath)> hook);
};

}  // namespace engine
