#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Replaces a file so that it holds either its old bytes or all of the new ones, whatever happens
// in between: the bytes go to a temporary file in the same folder, are flushed to the disk, and
// the temporary file is then renamed over the target (a rename within one folder is atomic).
class AtomicFileWriter {
public:
    // Returns an empty string on success, else what failed; on failure the target is untouched
    // and the temporary file is removed.
    static std::string write(const std::string& path, std::span<const std::uint8_t> bytes);

    // Runs between the flush and the rename, so tests can stop the process exactly there.
    static void setBeforeRenameHook(std::function<void()> hook);
};
