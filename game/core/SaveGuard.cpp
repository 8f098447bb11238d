/*
 * Protects a save file with CRC-32 checksums kept in a small text file and with one backup copy. A
 * write goes through check file, backup, save and check file again, in that order, so a stop
 * between two steps leaves a good save and its backup still accepted. Reading starts from the
 * check file: recorded() parses it and tests its own checksum, then verify and intactBackup look a
 * file's checksum up in the lists it gives. The object holds just paths, so each call reads the
 * current state from disk.
 */
#include "game/core/SaveGuard.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include <zlib.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

#include "game/core/GameDataCodec.h"

namespace game {

namespace {

// Pads to eight digits because parseSums refuses a word of any other length: 0x1a2b becomes
// "00001a2b". The ninth char is for the terminator.
std::string hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// "name HEX HEX ...\n".
std::string sumsLine(std::string_view name, const std::vector<std::uint32_t>& sums) {
    std::string line(name);
    for (const std::uint32_t sum : sums) {
        line += " " + hex(sum);
    }
    return line + "\n";
}

// The checksums of a line "name HEX HEX ...", or nullopt when the line is not one.
std::optional<std::vector<std::uint32_t>> parseSums(const std::string& line,
                                                    std::string_view name) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != name) {
        return std::nullopt;
    }
    // A line with the name alone gives an empty list, not nullopt. The first write of a save, with
    // no file to back up, records just such a "backup" line.
    std::vector<std::uint32_t> sums;
    while (words >> word) {
        std::uint32_t sum = 0;
        const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), sum, 16);
        // from_chars stops without a fault at the first character that is no hex digit, so the end
        // is compared too: "12zz5678" would otherwise pass as 0x12.
        if (fault != std::errc() || end != word.data() + word.size() || word.size() != 8) {
            return std::nullopt;
        }
        sums.push_back(sum);
    }
    return sums;
}

bool contains(const std::vector<std::uint32_t>& sums, std::uint32_t sum) {
    return std::find(sums.begin(), sums.end(), sum) != sums.end();
}

// The file's bytes when it exists and is no larger than a save file may be.
std::optional<std::string> readSaveSized(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file ends here as well, since file_size reports an error for it.
    if (error || size > GameDataCodec::kMaxFileBytes) {
        return std::nullopt;
    }
    return engine::FileSystem::readAll(path);
}

}  // namespace

SaveGuard::SaveGuard(std::string savePath)
    : savePath_(std::move(savePath)),
      checkPath_(savePath_ + ".check"),
      backupPath_(savePath_ + ".backup") {}

std::uint32_t SaveGuard::checksum(std::string_view bytes) {
    // This call gives zlib's starting value, which is also the result for empty bytes.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib counts in unsigned int; a save is far below that, but the loop keeps any size right.
    while (!bytes.empty()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(chunk));
        bytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<SaveGuard::Recorded> SaveGuard::recorded() const {
    const std::optional<std::string> text = engine::FileSystem::readAll(checkPath_);
    if (!text) {
        return std::nullopt;
    }
    // The text before the last "sum " is the body, newlines included; record() takes the checksum
    // over exactly the same bytes.
    const std::size_t lastLine = text->rfind("sum ");
    if (lastLine == std::string::npos) {
        return std::nullopt;
    }
    const std::string body = text->substr(0, lastLine);
    const auto own = parseSums(text->substr(lastLine), "sum");
    if (!own || own->size() != 1 || own->front() != checksum(body)) {
        return std::nullopt;
    }
    std::istringstream lines(body);
    std::string saveLine;
    std::string backupLine;
    std::getline(lines, saveLine);
    std::getline(lines, backupLine);
    auto save = parseSums(saveLine, "save");
    auto backup = parseSums(backupLine, "backup");
    // With an empty save list verify would call every file damaged, so such a check file counts as
    // absent. An empty backup list is valid.
    if (!save || !backup || save->empty()) {
        return std::nullopt;
    }
    return Recorded{std::move(*save), std::move(*backup)};
}

std::optional<engine::FileSystem::WriteFault> SaveGuard::record(const Recorded& sums) const {
    const std::string body = sumsLine("save", sums.save) + sumsLine("backup", sums.backup);
    return engine::FileSystem::writeAtomicallyOrFault(checkPath_,
                                                      body + sumsLine("sum", {checksum(body)}));
}

SaveGuard::Verdict SaveGuard::verify(std::string_view bytes) const {
    const std::optional<Recorded> sums = recorded();
    if (!sums) {
        return Verdict::Unchecked;
    }
    return contains(sums->save, checksum(bytes)) ? Verdict::Intact : Verdict::Damaged;
}

std::optional<std::string> SaveGuard::intactBackup() const {
    const std::optional<Recorded> sums = recorded();
    // Without a readable check file nothing vouches for the backup, so it is not offered even if
    // it exists.
    if (!sums) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = readSaveSized(backupPath_);
    if (!bytes || !contains(sums->backup, checksum(*bytes))) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<engine::FileSystem::WriteFault> SaveGuard::write(std::string_view bytes) const {
    const std::uint32_t newSum = checksum(bytes);
    const Recorded before = recorded().value_or(Recorded{});
    // A damaged file is never made the backup: the backup is the last good record.
    const std::optional<std::string> current = readSaveSized(savePath_);
    // An unchecked save is rotated too; the first guarded write over an older save thus makes it
    // the backup.
    const bool rotate = current && verify(*current) != Verdict::Damaged;
    const std::uint32_t currentSum = current ? checksum(*current) : 0;

    // Until both files are replaced, their old and new checksums are accepted alike.
    Recorded during{{newSum}, before.backup};
    // With backup A and save B on disk and C being written, this gives save {B, C} and backup {A,
    // B}. Without rotation the save list is {C} alone and the backup list stays, as the backup
    // file is not touched.
    if (rotate) {
        during.save.insert(during.save.begin(), currentSum);
        during.backup.push_back(currentSum);
    }
    if (std::optional<engine::FileSystem::WriteFault> failure = record(during)) {
        return failure;
    }
    // The backup goes before the save: a stop between the two leaves B in both files, and both
    // lists hold B. In the other order B would for a moment exist in neither file.
    if (rotate) {
        if (std::optional<engine::FileSystem::WriteFault> failure =
                engine::FileSystem::writeAtomicallyOrFault(backupPath_, *current)) {
            return failure;
        }
    }
    if (std::optional<engine::FileSystem::WriteFault> failure =
            engine::FileSystem::writeAtomicallyOrFault(savePath_, bytes)) {
        return failure;
    }
    // Narrows the lists to what is now on disk, in the example save {C} and backup {B}. Without
    // rotation the backup keeps its whole earlier list, which may have several entries after an
    // interrupted write.
    const Recorded after{{newSum}, rotate ? std::vector<std::uint32_t>{currentSum} : before.backup};
    if (std::optional<engine::FileSystem::WriteFault> failure = record(after)) {
        // The save is written and the checksums recorded before still accept it.
        engine::Log::warning(
            "The save file is written, but its check file is not brought up to "
            "date: " +
            failure->message);
    }
    return std::nullopt;
}

}  // namespace game
