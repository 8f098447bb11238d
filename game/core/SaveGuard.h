#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace game {

// Guards the save file against damage that still reads as a record (a flipped bit that renames a
// chapter or changes the coins): every write records the checksum of the bytes written in a small
// file beside the save ("<save>.check") and keeps the file it replaces as one backup
// ("<save>.backup"). The save file itself keeps its format.
//
// A kill at any moment leaves files that pass: each checksum is recorded before the file it
// belongs to is replaced, and both the old and the new one are accepted until the write is done.
class SaveGuard {
public:
    explicit SaveGuard(std::string savePath);

    // What the recorded checksums say of a save file's bytes. Unchecked: nothing is recorded (a
    // save from before the checks, or written by another program), so the bytes are taken as they
    // are.
    enum class Verdict { Unchecked, Intact, Damaged };
    Verdict verify(std::string_view bytes) const;

    // Writes bytes over the save file, the current file becoming the backup when it passes its
    // check. On failure returns why; the save file is then left as it was.
    std::optional<engine::FileSystem::WriteFault> write(std::string_view bytes) const;
    // The backup's bytes when it exists and matches its recorded checksum.
    std::optional<std::string> intactBackup() const;

    const std::string& checkPath() const { return checkPath_; }
    const std::string& backupPath() const { return backupPath_; }

    static std::uint32_t checksum(std::string_view bytes);

private:
    // The checksums a file may have: one once a write is done, two while it is under way.
    struct Recorded {
        std::vector<std::uint32_t> save;
        std::vector<std::uint32_t> backup;
    };
    // Nullopt when there is no check file, or one that is itself damaged (its last line is the
    // checksum of the lines before it), which leaves the save unchecked rather than lost.
    std::optional<Recorded> recorded() const;
    std::optional<engine::FileSystem::WriteFault> record(const Recorded& sums) const;

    std::string savePath_;
    std::string checkPath_;
    std::string backupPath_;
};

}  // namespace game
