#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

#include "game/core/GameDataCodec.h"
#include "game/core/SaveSystem.h"

#include "tests/ContextFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSaveFixtures = std::string(TANDEM_TEST_DATA) + "/save";

std::vector<char> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// Each test gets its own data folder (not yet created) and a clean log.
class SaveSystemTest : public engine::testing::ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        root_ = testFolder.path();
        dataFolder_ = (root_ / "data folder").string();  // a space in the path, too
        // The folder is only named here, so the first SaveGame of a test has to create it. A test
        // that copies a fixture into it must call create_directories first.
        engine::Platform::setPersistentDataPath(dataFolder_);
    }

    std::string savePath() const { return dataFolder_ + "/gameData.by"; }

    // Writes a record unlike the one the later saves try to write, so a replaced file can be told
    // from a kept one. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void saveOther() {
        ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01", "Tutorial 02"}, 99, "skin02",
                                         {"skin01", "skin02"}, false, "es"));
    }

    // Runs body in a child process and returns its exit status.
    static int inChild(const std::function<int()>& body) {
        // The child works on a copy of the parent's memory, so a hook, limit or log line it sets
        // is gone when it ends.
        const pid_t child = ::fork();
        // _exit skips destructors and exit handlers. Otherwise the child could go on into the
        // remaining tests or tear down the fixture, whose folder the parent still needs.
        if (child == 0) {
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which differs from both expected codes, 42 and 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root_;
    std::string dataFolder_;
};

TEST_F(SaveSystemTest, MissingFileIsLoggedAndGivesNoRecordThenTheDefaultRecordLoads) {
    const LoadResult missing = SaveSystem::LoadGame();
    EXPECT_EQ(missing.status(), LoadResult::Status::NoRecord);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].level, engine::Log::Level::Error);
    EXPECT_EQ(engine::Log::lines()[0].text, "Save file not found in " + savePath());

    const GameData defaults = GameData::defaultRecord();
    ASSERT_TRUE(SaveSystem::SaveGame(defaults.chapters, defaults.coins, defaults.companionSkin,
                                     defaults.skinsEnabled, defaults.firstTimeInGame,
                                     defaults.language));
    // Comparing bytes catches a change of the written form even where the reader would still
    // accept it.
    EXPECT_EQ(readFile(savePath()), readFile(kSaveFixtures + "/default.by"));
    const LoadResult loaded = SaveSystem::LoadGame();
    ASSERT_TRUE(loaded.hasRecord());
    EXPECT_EQ(loaded.record(), defaults);
}

TEST_F(SaveSystemTest, LoadGameTellsNoRecordFromAReadError) {
    fs::create_directories(dataFolder_);
    fs::copy_file(kSaveFixtures + "/root-other-class.by", savePath());
    EXPECT_EQ(SaveSystem::LoadGame().status(), LoadResult::Status::NoRecord);
    // The status is the same as for a missing file, but this case logs nothing, while the missing
    // file logs an error.
    EXPECT_TRUE(engine::Log::lines().empty());

    // The previous fixture already lies at this path, and copy_file throws on an existing target
    // unless told to overwrite.
    fs::copy_file(kSaveFixtures + "/truncated-half.by", savePath(),
                  fs::copy_options::overwrite_existing);
    const LoadResult truncated = SaveSystem::LoadGame();
    EXPECT_EQ(truncated.status(), LoadResult::Status::ReadError);
    // The offset may equal the file size, since reading a cut-off stream can fail exactly at its
    // end.
    EXPECT_LE(truncated.errorOffset(), fs::file_size(savePath()));
}

TEST_F(SaveSystemTest, AbsentStringsAreSavedAsNullsAndLoadAbsent) {
    ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01", std::nullopt}, 3, std::nullopt, {"skin01"},
                                     true, std::nullopt));
    const LoadResult loaded = SaveSystem::LoadGame();
    ASSERT_TRUE(loaded.hasRecord());
    EXPECT_EQ(loaded.record(), GameData({"Tutorial 01", std::nullopt}, 3, std::nullopt, {"skin01"},
                                        true, std::nullopt));
}

// The process dies after the new file is complete but before it replaces the old one: the old
// record must still load, whole.
TEST_F(SaveSystemTest, ACrashBeforeTheRenameLeavesThePreviousFileIntact) {
    saveOther();
    const std::vector<char> before = readFile(savePath());
    const std::string folder = dataFolder_;
    const int status = inChild([&folder] {
        // Stops only where the complete new file (the default record) waits beside the old one.
        engine::FileSystem::setBeforeRenameHookForTests([&folder](const std::string& temporary) {
            if (!fs::path(temporary).filename().string().starts_with("gameData.by.tmp")) {
                return;  // the check file and the backup are written first
            }
            const bool beside = fs::path(temporary).parent_path() == fs::path(folder);
            const bool complete = readFile(temporary) == readFile(kSaveFixtures + "/default.by");
            ::_exit(beside && complete ? 42 : 43);
        });
        SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, true, "en");
        return 0;
    });
    ASSERT_EQ(status, 42);
    EXPECT_EQ(readFile(savePath()), before);
    const LoadResult loaded = SaveSystem::LoadGame();
    ASSERT_TRUE(loaded.hasRecord());
    EXPECT_EQ(loaded.record().coins, 99);
}

// A full disk, simulated by a file size limit: the save fails, says so, and leaves the old file
// and no temporary file behind.
TEST_F(SaveSystemTest, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    saveOther();
    const std::vector<char> before = readFile(savePath());
    const int status = inChild([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved =
            SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, true, "en");
        const bool logged = !engine::Log::lines().empty() &&
                            engine::Log::lines().back().level == engine::Log::Level::Error;
        return !saved && logged ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(savePath()), before);
    // No temporary file: only the save and its check file, which still accepts it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder_), fs::directory_iterator()), 2);
    EXPECT_TRUE(SaveSystem::LoadGame().hasRecord());
    EXPECT_FALSE(fs::exists(savePath() + ".damaged"));
}

// A record the next start would refuse to read is not written: the old file stays as it was.
TEST_F(SaveSystemTest, ARecordTheReaderWouldRefuseIsNotSaved) {
    saveOther();
    const std::vector<char> before = readFile(savePath());
    // Each case goes too far in one field: a skin name of 17 << 20 = 17825792 characters, and a
    // chapter list one entry longer than kMaxListEntries. The logged error has to name that field.
    const struct {
        const char* field;
        StringList chapters;
        NullableString skin;
    } cases[] = {
        {"companionSkin", {"Tutorial 01"}, std::string(17u << 20, 's')},
        {"chapters", StringList(GameDataCodec::kMaxListEntries + 1, "Chapter 01"), "skin01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Cleared for each case so that the count of one line below covers this save alone.
        engine::Log::clear();
        EXPECT_FALSE(SaveSystem::SaveGame(c.chapters, 5, c.skin, {"skin01"}, false, "en"));
        ASSERT_EQ(engine::Log::lines().size(), 1u);
        EXPECT_EQ(engine::Log::lines()[0].level, engine::Log::Level::Error);
        EXPECT_NE(engine::Log::lines()[0].text.find(c.field), std::string::npos)
            << engine::Log::lines()[0].text;
        EXPECT_EQ(readFile(savePath()), before);
    }
}

TEST_F(SaveSystemTest, AnUnwritableFolderIsReported) {
    fs::create_directories(root_);
    // A regular file takes the folder's name, so no folder can be made there and no file opened
    // below it. Unlike permission bits, this also stops a test run as root.
    std::ofstream(root_ / "data folder") << "a file where the folder should be";
    EXPECT_FALSE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, true, "en"));
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_EQ(engine::Log::lines().back().level, engine::Log::Level::Error);
}

// A record far into the game: every chapter, many skins, coins in the thousands.
GameData lateGameRecord() {
    StringList chapters = {"Tutorial 01", "Tutorial 02", "Tutorial 03", "Tutorial 04"};
    for (int chapter = 1; chapter <= 34; ++chapter) {
        chapters.push_back((chapter < 10 ? "Chapter 0" : "Chapter ") + std::to_string(chapter));
    }
    return GameData(chapters, 1234, "skin05", {"skin01", "skin02", "skin03", "skin04", "skin05"},
                    false, "pt-br");
}

// True when a logged line contains text.
bool logged(const std::string& text) {
    for (const engine::Log::Line& line : engine::Log::lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void writeFile(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Every single bit flipped in a late-game save is found: the damaged file is kept aside and the
// backup of the write before restored, never a changed record read.
TEST_F(SaveSystemTest, EveryFlippedBitOfALateGameSaveIsFoundAndTheBackupRestored) {
    // On a disk the four writes per case add up; in memory the check is the same.
    if (fs::is_directory("/dev/shm")) {
        dataFolder_ = "/dev/shm/" + root_.filename().string();
        fs::remove_all(dataFolder_);
        engine::Platform::setPersistentDataPath(dataFolder_);
    }
    const GameData earlier({"Tutorial 01", "Tutorial 02"}, 99, "skin02", {"skin01", "skin02"},
                           false, "es");
    const GameData late = lateGameRecord();
    ASSERT_TRUE(SaveSystem::SaveGame(earlier));
    ASSERT_TRUE(SaveSystem::SaveGame(late));
    const std::vector<char> lateBytes = readFile(savePath());
    const std::vector<char> check = readFile(savePath() + ".check");
    const std::vector<char> backup = readFile(savePath() + ".backup");
    ASSERT_EQ(SaveSystem::LoadGame().record(), late);

    for (std::size_t bit = 0; bit < lateBytes.size() * 8; ++bit) {
        std::vector<char> flipped = lateBytes;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        writeFile(savePath(), flipped);
        writeFile(savePath() + ".check", check);
        writeFile(savePath() + ".backup", backup);
        engine::Log::clear();
        const LoadResult loaded = SaveSystem::LoadGame();
        ASSERT_TRUE(loaded.hasRecord()) << "bit " << bit;
        ASSERT_EQ(loaded.record(), earlier) << "bit " << bit;
        ASSERT_EQ(readFile(savePath()), backup) << "bit " << bit;
        ASSERT_TRUE(logged("The save file " + savePath() +
                           " does not match the checksum of its last write: kept it as " +
                           savePath() + ".damaged"))
            << "bit " << bit;
    }
    // The oldest damaged copy and the two newest are kept.
    EXPECT_EQ(readFile(savePath() + ".damaged")[0], lateBytes[0] ^ 1);
    std::size_t copies = 0;
    for (const auto& entry : fs::directory_iterator(dataFolder_)) {
        copies += entry.path().filename().string().starts_with("gameData.by.damaged") ? 1 : 0;
    }
    EXPECT_EQ(copies, 3u);
    fs::remove_all(dataFolder_);
}

// Without a check file (a save from before the checks or made by another program), or without an
// intact backup, the file is read as it is; a damaged file is never made the backup.
TEST_F(SaveSystemTest, AFileWithoutItsChecksumIsReadAsItIs) {
    fs::create_directories(dataFolder_);
    fs::copy_file(kSaveFixtures + "/distinct-strings.by", savePath());
    const LoadResult other = SaveSystem::LoadGame();
    ASSERT_TRUE(other.hasRecord());
    EXPECT_TRUE(engine::Log::lines().empty());

    // The first write: the file from the other program becomes the backup.
    ASSERT_TRUE(SaveSystem::SaveGame(lateGameRecord()));
    EXPECT_EQ(readFile(savePath() + ".backup"), readFile(kSaveFixtures + "/distinct-strings.by"));

    // Damaged with a damaged backup: read as it is, and said so.
    std::vector<char> bytes = readFile(savePath());
    bytes[bytes.size() / 2] ^= 0x10;
    writeFile(savePath(), bytes);
    writeFile(savePath() + ".backup", {'x'});
    engine::Log::clear();
    SaveSystem::LoadGame();
    EXPECT_TRUE(engine::Log::contains("The save file " + savePath() +
                                      " does not match the checksum of its last write, and there "
                                      "is no intact backup; it is read as it is"));
    ASSERT_TRUE(SaveSystem::SaveGame(lateGameRecord()));
    EXPECT_EQ(readFile(savePath() + ".backup"), std::vector<char>{'x'});
}

// SIGKILL at random moments of saving the save file and the settings: whatever is left loads as
// the old or the new values, never as damaged. TANDEM_KILLS sets another count (the README's
// longer run).
TEST_F(SaveSystemTest, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewRecord) {
    const GameData first = GameData::defaultRecord();
    const GameData second = lateGameRecord();
    ASSERT_TRUE(SaveSystem::SaveGame(first));
    engine::Settings::setInt("probe", 0);
    const char* count = std::getenv("TANDEM_KILLS");
    const int kills = count != nullptr ? std::atoi(count) : 300;
    std::mt19937 random(27);
    std::uniform_int_distribution<int> delay(0, 4000);
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 1;; ++i) {
                SaveSystem::SaveGame(i % 2 == 0 ? first : second);
                engine::Settings::setInt("probe", i);
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        engine::Log::clear();
        const LoadResult loaded = SaveSystem::LoadGame();
        ASSERT_TRUE(loaded.hasRecord()) << "kill " << kill;
        ASSERT_TRUE(loaded.record() == first || loaded.record() == second) << "kill " << kill;
        engine::Settings::reload();
        ASSERT_GE(engine::Settings::getInt("probe", -1), 0) << "kill " << kill;
        ASSERT_TRUE(engine::Log::lines().empty())
            << "kill " << kill << ": " << engine::Log::lines().front().text;
    }
}

}  // namespace
}  // namespace game::testing
