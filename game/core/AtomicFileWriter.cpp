/*
 * Writes bytes to a temporary file beside the target, flushes and closes it, and renames it over
 * the target. Errors travel as texts, where an empty one means success, and the rename is reached
 * only while the text is still empty. A failure after the temporary file was created removes it
 * again.
 */
#include "game/core/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

std::string failure(const std::string& what, const std::string& path) {
    // Reads errno, so it must be called directly after the failed call, before another one can
    // overwrite it.
    return what + " " + path + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        // "save" gives ".", "/save" gives "/" and "/data/save" gives "/data".
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // The system may take fewer bytes than asked, so the loop goes on from what was accepted;
        // a call interrupted by a signal is simply repeated.
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return failure("cannot write", path);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(fd) != 0) {
        return failure("cannot flush", path);
    }
    return {};
}

// Makes the rename itself durable. Some file systems cannot flush a folder; the new file is in
// place either way, so this is best effort.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string AtomicFileWriter::write(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The process id keeps two processes writing the same target from sharing a temporary file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failure("cannot create", temporary);
    }
    std::string error = writeAll(fd, bytes, temporary);
    // The file is closed even after a failed write, and the earlier error is the one kept.
    if (::close(fd) != 0 && error.empty()) {
        error = failure("cannot close", temporary);
    }
    if (error.empty()) {
        if (beforeRenameHook()) {
            beforeRenameHook()();
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            error = failure("cannot rename " + temporary + " to", path);
        }
    }
    if (!error.empty()) {
        std::remove(temporary.c_str());
        return error;
    }
    flushFolder(folderOf(path));
    return {};
}

void AtomicFileWriter::setBeforeRenameHook(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}
