// savefile: inspect and prepare save files.
//   savefile show FILE    prints the record as JSON (exit 0), "no record" (exit 1), or the read
//                         error with its byte offset (exit 2)
//   savefile write FILE   reads a record as JSON on standard input and writes FILE the way the
//                         game saves (exit 2, writing nothing, when the JSON is not a record
//                         or holds one the game would refuse to read)
#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"

#include "game/core/GameDataJson.h"
#include "game/core/SaveSystem.h"

namespace {

constexpr int kOk = 0;
constexpr int kNoRecord = 1;
constexpr int kFailed = 2;

int usage() {
    std::cerr << "usage: savefile show FILE\n       savefile write FILE < record.json\n";
    return kFailed;
}

int show(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::cerr << "savefile: " << path << ": no such file\n";
        return kFailed;
    }
    const game::LoadResult result = game::SaveSystem::readRecord(path);
    switch (result.status()) {
        case game::LoadResult::Status::Loaded:
            std::cout << game::GameDataJson::toJson(result.record()).dump() << "\n";
            return kOk;
        case game::LoadResult::Status::NoRecord:
            std::cout << "no record\n";
            return kNoRecord;
        case game::LoadResult::Status::ReadError:
            break;
    }
    std::cerr << "savefile: " << path << ": " << result.errorText() << "\n";
    return kFailed;
}

int write(const std::string& path) {
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    try {
        if (!game::SaveSystem::writeRecord(path, game::GameDataJson::parse(text))) {
            return kFailed;
        }
    } catch (const std::invalid_argument& error) {
        std::cerr << "savefile: standard input: " << error.what() << "; " << path
                  << " left unchanged\n";
        return kFailed;
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setSink([](const engine::Log::Line& line) { std::cerr << line.text << "\n"; });
    if (argc != 3) {
        return usage();
    }
    const std::string command = argv[1];
    if (command == "show") {
        return show(argv[2]);
    }
    if (command == "write") {
        return write(argv[2]);
    }
    return usage();
}
