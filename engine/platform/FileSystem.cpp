/*
 * Reads whole files, replaces files by way of a temporary one, clears leftover temporaries and
 * moves files aside under numbered names. A write goes from mkstemp through writeAndSync, close,
 * an optional hook and rename to a sync of the folder; the order matters, because the rename may
 * publish only bytes already flushed. The writer and the cleanup share one suffix pattern, by
 * which leftovers are recognised. The test hook is the one piece of state kept between calls.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// A temporary file is its target's name with this suffix, the X's made unique by mkstemp.
constexpr std::string_view kTemporarySuffix = ".tmpXXXXXX";

std::string lastError() {
    return std::strerror(errno);
}

// True when file is name followed by a suffix that mkstemp made from kTemporarySuffix.
bool isTemporaryOf(std::string_view file, std::string_view name) {
    // The exact length comes first, so that indexing the pattern and the suffix with the same i
    // stays in range. For the name "a.json" only files of 6 + 10 = 16 characters go on.
    if (file.size() != name.size() + kTemporarySuffix.size() ||
        file.substr(0, name.size()) != name) {
        return false;
    }
    const std::string_view suffix = file.substr(name.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = suffix[i];
        // An X stands for one ASCII letter or digit, other characters for themselves:
        // "a.json.tmpaB3x9Z" passes, "a.json.tmpaB3x9-" does not.
        const bool matches =
            kTemporarySuffix[i] == 'X'
                ? (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                : c == kTemporarySuffix[i];
        if (!matches) {
            return false;
        }
    }
    return true;
}

std::function<void(const std::string&)>& beforeRenameHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Writes all bytes to fd, flushes them to the device and closes it.
std::optional<std::string> writeAndSync(int fd, std::string_view bytes) {
    std::size_t written = 0;
    // write may take fewer bytes than offered, so each round goes on from the count so far: if 4
    // of 10 are taken, the next call offers 6 from offset 4. Empty input goes straight to the
    // fsync.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal arrived before any byte was taken, so the same range is offered again.
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return lastError();
    }
    // fd is still open here, as on the error returns; the caller closes it.
    return std::nullopt;
}

// A rename changes the folder's entries, which need their own fsync to survive a crash. An empty
// path means the target had no parent part. A folder that cannot be opened is skipped without a
// report.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A copy kept aside: its number (0 for the first, unnumbered one) and its path.
struct KeptCopy {
    std::uint64_t number;
    std::filesystem::path path;
};

// The copies named after keptName ("file.suffix", "file.suffix.N") in its folder, oldest first.
std::vector<KeptCopy> keptCopies(const std::filesystem::path& keptName) {
    std::vector<KeptCopy> copies;
    const std::string base = keptName.filename().string();
    const std::string prefix = base + ".";
    std::error_code ec;
    const std::filesystem::path folder = keptName.has_parent_path() ? keptName.parent_path() : ".";
    // A failure ends the loop rather than throwing: a missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == base) {
            copies.push_back({0, it->path()});
            continue;
        }
        if (!name.starts_with(prefix) || name.size() == prefix.size()) {
            continue;
        }
        std::uint64_t number = 0;
        const char* digits = name.data() + prefix.size();
        // from_chars stops at the first character that is no digit, so last must reach the name's
        // end: "file.bad.12" counts as 12, while "file.bad.12x" and "file.bad.0" are passed over.
        const auto [last, fault] = std::from_chars(digits, name.data() + name.size(), number);
        // Numbers past 2^32 are none the game gave, and could not be counted on from.
        if (fault == std::errc() && last == name.data() + name.size() && number > 0 &&
            number < (std::uint64_t{1} << 32)) {
            copies.push_back({number, it->path()});
        }
    }
    // keepAside relies on this order for the oldest and the newest. Compared as integers, 10
    // follows 9, which sorting by name would not give.
    std::sort(copies.begin(), copies.end(),
              [](const KeptCopy& a, const KeptCopy& b) { return a.number < b.number; });
    return copies;
}

}  // namespace

bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> FileSystem::readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, not on in, so it still comes back as an empty string,
    // distinct from nullopt.
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<std::string> FileSystem::writeAtomically(const std::string& path,
                                                       std::string_view bytes) {
    std::optional<WriteFault> fault = writeAtomicallyOrFault(path, bytes);
    return fault ? std::optional<std::string>(std::move(fault->message)) : std::nullopt;
}

std::optional<FileSystem::WriteFault> FileSystem::writeAtomicallyOrFault(const std::string& path,
                                                                         std::string_view bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return WriteFault{"cannot create folder " + folder.string() + ": " + ec.message(),
                              ec.value()};
        }
    }
    // The temporary sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the X's in this very string, which holds the real name afterwards.
    std::string temporary = path + std::string(kTemporarySuffix);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int code = errno;
        return WriteFault{"cannot create a temporary file beside " + path + ": " + lastError(),
                          code};
    }
    int code = 0;
    std::optional<std::string> failure = writeAndSync(fd, bytes);
    if (failure) {
        code = errno;
    }
    // The close runs even after a failed write, so the descriptor does not leak, but its error
    // counts only if nothing failed earlier: the first cause is the one reported.
    if (::close(fd) != 0 && !failure) {
        code = errno;
        failure = lastError();
    }
    if (!failure && beforeRenameHook()) {
        beforeRenameHook()(temporary);
    }
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) {
        code = errno;
        failure = lastError();
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return WriteFault{"cannot write " + path + ": " + *failure, code};
    }
    syncFolder(folder);
    return std::nullopt;
}

// Files are matched by name alone, so a temporary still being written looks like a leftover. Call
// this when no write to these names is under way in folder.
std::vector<std::string> FileSystem::removeStaleTemporaries(const std::string& folder,
                                                            const std::vector<std::string>& names) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const bool ours = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return isTemporaryOf(file, name);
        });
        // Kept apart from ec, which is the loop's condition: one file that cannot be removed must
        // not end the scan.
        std::error_code notRemoved;
        if (ours && it->is_regular_file(notRemoved) &&
            std::filesystem::remove(it->path(), notRemoved)) {
            removed.push_back(it->path().string());
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::optional<FileSystem::KeptAside> FileSystem::keepAside(const std::string& path,
                                                           const std::string& suffix,
                                                           std::string& whyNot) {
    const std::filesystem::path keptName(path + "." + suffix);
    std::vector<KeptCopy> copies = keptCopies(keptName);
    // One past the highest number, not the first free one: copies 0, 4 and 5 give 6.
    const std::uint64_t number = copies.empty() ? 0 : copies.back().number + 1;
    KeptAside kept{
        number == 0 ? keptName.string() : keptName.string() + "." + std::to_string(number), {}};
    std::error_code ec;
    // The move comes before the removals, so a failure here leaves the older copies untouched.
    std::filesystem::rename(path, kept.path, ec);
    if (ec) {
        whyNot = ec.message();
        return std::nullopt;
    }
    // With the new copy, the oldest and the newest kKeptCopies - 1 stay.
    static_assert(kKeptCopies >= 2);
    const std::size_t newestKept = kKeptCopies - 2;
    // copies does not include the new one. With kKeptCopies 3, newestKept is 1: of old copies 0, 4
    // and 5 only index 1 (number 4) goes, leaving 0, 5 and the new 6. Adding on the left avoids
    // the unsigned wrap that subtracting from an empty list's size would cause.
    for (std::size_t i = 1; i + newestKept < copies.size(); ++i) {
        if (std::filesystem::remove(copies[i].path, ec)) {
            kept.removed.push_back(copies[i].path.string());
        }
    }
    return kept;
}

void FileSystem::setBeforeRenameHookForTests(
    std::function<void(const std::string& temporaryPath)> hook) {
    beforeRenameHook() = std::move(hook);
}

}  // namespace engine
