// scenefmt: keeps the game's JSON data (scenes, templates and every other data file) in one
// layout (see DataFormat.h).
//   scenefmt [--check] [--skip PATH]... PATH...
// PATH is a JSON file or a folder, whose .json files at any depth are taken. Without --check,
// files not in the layout are rewritten in it (each named on standard output); with --check
// nothing is written and they are only named. --skip leaves out a file or a folder, such as a
// test's sample of a faulty file. Exit status: 0 every file is in the layout (or now is), 1 with
// --check: some are not, 2 a bad option, or a file that cannot be read or is not valid JSON
// (left unchanged).
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

#include "tools/scenefmt/DataFormat.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kNotInLayout = 1;
constexpr int kFailed = 2;

int usage(std::ostream& out, int status) {
    out << "usage: scenefmt [--check] [--skip PATH]... PATH...\n"
           "Rewrites JSON data files in the one layout of the game's data.\n"
           "  PATH         a JSON file, or a folder whose .json files (at any depth) are taken\n"
           "  --check      write nothing; name the files not in the layout\n"
           "  --skip PATH  leave this file, or the files in this folder, out\n"
           "Exit status: 0 all files are in the layout, 1 (--check) some are not, 2 a bad\n"
           "option or a file that cannot be read or is not valid JSON (left unchanged).\n";
    return status;
}

fs::path fullPath(const fs::path& path) {
    std::error_code error;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error) {
        return path;
    }
    return full.has_filename() ? full : full.parent_path();  // "folder/" as "folder"
}

// Whether path is one of the skipped files or lies in one of the skipped folders.
bool isSkipped(const fs::path& path, const std::vector<fs::path>& skipped) {
    const fs::path full = fullPath(path);
    for (const fs::path& skip : skipped) {
        const auto [mismatch, rest] =
            std::mismatch(skip.begin(), skip.end(), full.begin(), full.end());
        if (mismatch == skip.end()) {
            return true;
        }
    }
    return false;
}

// The files that PATH names, in a stable order; false when a path names nothing.
bool collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        files.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        std::cerr << "scenefmt: " << path.string() << ": no such file or folder\n";
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            found.push_back(it->path());
        }
    }
    if (error) {
        std::cerr << "scenefmt: " << path.string() << ": " << error.message() << "\n";
        return false;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

// Writes the file anew, crash-safe, keeping who may read and write it.
std::optional<std::string> rewrite(const fs::path& file, const std::string& text) {
    std::error_code error;
    const fs::perms permissions = fs::status(file, error).permissions();
    if (auto failure = engine::FileSystem::writeAtomically(file.string(), text)) {
        return failure;
    }
    if (!error) {
        fs::permissions(file, permissions, error);
    }
    return error ? std::optional(error.message()) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> skipped;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--skip" && i + 1 < argc) {
            skipped.push_back(fullPath(argv[++i]));
        } else if (argument == "--help") {
            return usage(std::cout, kOk);
        } else if (argument.rfind("--", 0) == 0) {
            return usage(std::cerr, kFailed);
        } else {
            paths.emplace_back(argument);
        }
    }
    if (paths.empty()) {
        return usage(std::cerr, kFailed);
    }
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        if (!collect(path, files)) {
            return kFailed;
        }
    }
    int status = kOk;
    for (const fs::path& file : files) {
        if (isSkipped(file, skipped)) {
            continue;
        }
        const std::optional<std::string> text = engine::FileSystem::readAll(file.string());
        std::string error;
        const std::optional<std::string> formatted =
            text ? scenefmt::DataFormat::format(*text, error) : std::nullopt;
        if (!formatted) {
            std::cerr << "scenefmt: " << file.string() << ": "
                      << (text ? "is not valid JSON (" + error + ")" : "cannot be read") << "\n";
            status = kFailed;
            continue;
        }
        if (*formatted == *text) {
            continue;
        }
        if (check) {
            std::cout << file.string() << ": not in the layout (run scenefmt on it)\n";
            status = std::max(status, kNotInLayout);
        } else if (const auto failure = rewrite(file, *formatted)) {
            std::cerr << "scenefmt: " << file.string() << ": " << *failure << "\n";
            status = kFailed;
        } else {
            std::cout << file.string() << ": rewritten\n";
        }
    }
    return status;
}
