#pragma once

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
    // Removes what writeAtomically leaves when the process dies mid-write: files in folder named
    // one of names followed by ".tmp" and six letters or digits. Nothing else is touched. Returns
    // the paths removed.
    static std::vector<std::string> removeStaleTemporaries(const std::string& folder,
                                                           const std::vector<std::string>& names);
    // Moves path aside to the first free "path.suffix", "path.suffix.1", ...; returns the new name.
    static std::optional<std::string> keepAside(const std::string& path, const std::string& suffix);

    // Test seam: runs inside writeAtomically once the temporary file is complete on disk and just
    // before it is renamed, so a test can stop the process exactly there. Empty to clear.
    static void setBeforeRenameHookForTests(
        std::function<void(const std::string& temporaryPath)> hook);
};

}  // namespace engine
