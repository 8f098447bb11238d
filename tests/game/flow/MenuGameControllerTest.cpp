/*
 * Drives the menu scene through its buttons, keys and save file, and checks what reaches the disk,
 * the log, the labels and the active scene. Most tests put a save in place first, open the menu,
 * which reads and rewrites it, and let a frame pass before looking at labels. The log is shared by
 * the whole process, so tests that count or rule out lines clear it just before the step they
 * watch. Two tests fork, because they change the process's user or its file size limit; the child
 * reports through its exit code, since its failed expectations would not reach the parent.
 */
#include <array>
#include <csignal>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

#include "game/core/ManageFonts.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/MenuGameController.h"

#include "tests/game/flow/MenuFixture.h"

namespace game::testing {
namespace {

using engine::Log;

class MenuGameControllerTest : public MenuFixture {
protected:
    // Call it before openMenu, so the menu finds the save. The 42 coins and "skin02" are fixed
    // here because the language test checks that they survive a change of settings.
    void saveProgress(bool firstTimeInGame, const char* language) {
        ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01", "Tutorial 02"}, 42, "skin02",
                                         {"skin01", "skin02"}, firstTimeInGame, language));
    }
    // Creates the folder first, since no save may have been made yet, and replaces the whole file.
    // Binary mode keeps each byte as given.
    void writeSaveBytes(const std::string& bytes) {
        fs::create_directories(dataFolder);
        std::ofstream(savePath(), std::ios::binary) << bytes;
    }
    // A missing file gives a text that names the path, so a comparison fails with a readable
    // message instead of stopping on an empty result.
    static std::string readBytes(const std::string& path) {
        return engine::FileSystem::readAll(path).value_or("<missing " + path + ">");
    }
    std::string startText() {
        return component<engine::TextLabel>("MenuCanvas/StartBtn/btText")->text();
    }
    ManageFonts& fonts() { return *component<ManageFonts>("MenuGameController"); }
};

TEST_F(MenuGameControllerTest, AFirstRunWritesTheDefaultRecordBeforeTheLanguageIsRead) {
    openMenu();
    EXPECT_EQ(saved(), GameData::defaultRecord());
    EXPECT_TRUE(Log::contains("Save file not found in " + savePath()));
    EXPECT_FALSE(Log::contains("Falha ao carregar arquivo"));
    // The language component found the record the first-run step had just written.
    int notFound = 0;
    for (const Log::Line& line : Log::lines()) {
        notFound += line.text.starts_with("Save file not found") ? 1 : 0;
    }
    // Exactly one: the first-run step misses the file and writes it. Were the language read before
    // that write, a second line would be logged.
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(currentLanguage(), "English");
    frames(1);
    EXPECT_EQ(startText(), "Play");
    EXPECT_EQ(component<engine::TextLabel>("MenuCanvas/StartBtn/btText")->font(),
              fonts().baloonFont);
}

TEST_F(MenuGameControllerTest, AnExistingSaveIsRewrittenUnchangedAndItsLanguageShown) {
    saveProgress(false, "ch");
    const std::string before = readBytes(savePath());
    openMenu();
    frames(1);
    // Compares the raw bytes, not the records, so a change in the way the record is written would
    // show too.
    EXPECT_EQ(readBytes(savePath()), before);
    EXPECT_EQ(currentLanguage(), "Chinese");
    EXPECT_EQ(startText(), "开始游戏");
    // The option names are translated along with the labels: the same list of languages, here
    // named in Chinese.
    EXPECT_EQ(dropdown().options(),
              (std::vector<std::string>{"英语", "葡萄牙语", "西班牙语", "中国人", "日本人"}));
    EXPECT_EQ(component<engine::TextLabel>("MenuCanvas/MenuConfig/LanguageLabel")->font(),
              fonts().chineseFont);
}

TEST_F(MenuGameControllerTest, ACorruptSaveIsKeptBesideAndReplacedWithTheDefault) {
    writeSaveBytes("not a save file");
    openMenu();
    EXPECT_TRUE(Log::contains("Falha ao carregar arquivo"));
    EXPECT_EQ(saved(), GameData::defaultRecord());
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), "not a save file");
    bool toldWhere = false;
    // Only the beginning is compared, so the line may go on with further details.
    for (const Log::Line& line : Log::lines()) {
        toldWhere = toldWhere || line.text.starts_with("Kept the unreadable save file as " +
                                                       savePath() + ".unreadable");
    }
    EXPECT_TRUE(toldWhere);

    // A second damaged file never overwrites the first kept copy.
    writeSaveBytes(std::string("\0\x01\0\0\0truncated", 14));
    openMenu();
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), "not a save file");
    // The damaged content is 5 control bytes followed by the 9 letters of "truncated", 14 in all;
    // its length is given outright because a zero byte would otherwise end the string at once.
    // Skipping 5 leaves the readable part.
    EXPECT_EQ(readBytes(savePath() + ".unreadable.1").substr(5), "truncated");
    EXPECT_EQ(saved(), GameData::defaultRecord());

    // The oldest copy (most likely the real progress) and the two newest stay, so damaged files
    // cannot pile up.
    for (const char* damaged : {"third", "fourth"}) {
        // "third" becomes .unreadable.2, next to the plain copy and .1. "fourth" becomes
        // .unreadable.3, which makes four copies, so .1 goes: it is neither the oldest nor one of
        // the newest two. The numbers go on rising and the gap is not filled.
        writeSaveBytes(damaged);
        openMenu();
    }
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), "not a save file");
    EXPECT_FALSE(fs::exists(savePath() + ".unreadable.1"));
    EXPECT_EQ(readBytes(savePath() + ".unreadable.2"), "third");
    EXPECT_EQ(readBytes(savePath() + ".unreadable.3"), "fourth");
    EXPECT_TRUE(Log::contains("Removed the kept save file " + savePath() +
                              ".unreadable.1 (the oldest and the newest 2 are kept)"));
    // The save, its check file and the three copies (a damaged file is never the backup).
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder), fs::directory_iterator()), 5);
}

// A flipped bit in the class name turns the record into one of another class of the game's
// library: no record, and no read error either. The menu writes the default record, but the
// player's file stays beside it.
TEST_F(MenuGameControllerTest, ALateGameSaveThatHoldsNoRecordIsKeptBesideTheDefault) {
    StringList chapters = {"Tutorial 01", "Tutorial 02", "Tutorial 03", "Tutorial 04"};
    for (int chapter = 1; chapter <= 34; ++chapter) {
        // Pads to two digits: 9 gives "Chapter 09", 10 gives "Chapter 10". With the four tutorials
        // the list has 38 entries.
        chapters.push_back((chapter < 10 ? "Chapter 0" : "Chapter ") + std::to_string(chapter));
    }
    ASSERT_TRUE(SaveSystem::SaveGame(chapters, 1234, "skin05",
                                     {"skin01", "skin02", "skin03", "skin04", "skin05"}, false,
                                     "pt-br"));
    std::string bytes = readBytes(savePath());
    const std::size_t className = bytes.find("GameData");
    ASSERT_NE(className, std::string::npos);
    // Index 4 is the "D", 0x44, and flipping its lowest bit gives 0x45, "E". The length stays the
    // same, so the rest of the stream still lies where a reader expects it.
    bytes[className + 4] ^= 0x01;  // "GameData" becomes "GameEata"
    writeSaveBytes(bytes);

    openMenu();
    EXPECT_EQ(saved(), GameData::defaultRecord());
    // The kept copy must equal the altered bytes in full, long chapter list included, because it
    // is the player's only trace of that progress.
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), bytes);
    EXPECT_TRUE(Log::contains("Kept the save file that holds no game record as " + savePath() +
                              ".unreadable"));
    EXPECT_FALSE(Log::contains("Falha ao carregar arquivo"));
}

// Where nothing can be moved or written, the damaged file stays as it was and the log says so,
// rather than that it was replaced. Runs in a child process that may drop root's rights, which
// would otherwise ignore the folder's permissions.
TEST_F(MenuGameControllerTest, InAReadOnlyFolderADamagedSaveIsLeftAsItWas) {
    writeSaveBytes("not a save file");
    // Renaming or creating a file needs write permission on the folder, not on the file, so this
    // blocks both the kept copy and the new save.
    fs::permissions(dataFolder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The child inherits the prepared fixture. It leaves through _exit, which skips destructors
    // and exit handlers, so it neither cleans up the parent's folders nor reports as a second test
    // run.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Exit code 3 tells the parent that the rights could not be dropped, which is a
        // reason to skip and not a failure.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        openMenu();
        const bool truthful = Log::contains(
            "Could not keep the unreadable save file " + savePath() +
            " (read error at byte 0: the stream does not start with a serialization header) "
            "aside: Permission denied; it is left as it was, and nothing is saved over it");
        // The right message alone is not enough: a further line that speaks of a replacement or of
        // a kept copy would contradict it, so one such line fails the child.
        bool claimsReplaced = false;
        for (const Log::Line& line : Log::lines()) {
            claimsReplaced = claimsReplaced || line.text.find("replaced") != std::string::npos ||
                             line.text.starts_with("Kept");
        }
        ::_exit(truthful && !claimsReplaced ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Given back before the skip and the checks below, so that the folder can be emptied again
    // whichever way the test ends.
    fs::permissions(dataFolder, fs::perms::owner_write, fs::perm_options::add);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "cannot drop root's rights here";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(readBytes(savePath()), "not a save file");
    // Only the damaged save is there: no copy, no check file and no half-written new save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder), fs::directory_iterator()), 1);
}

// A full disk (a file size limit): the player reads that the game could not be saved, in the
// language of the save, once for that kind of failure; the progress stays in memory and the next
// save point writes it. Runs in a child process, whose limit stays its own.
TEST_F(MenuGameControllerTest, AFailedSaveIsShownOnceAndWrittenAtTheNextSavePoint) {
    saveProgress(false, "jp");
    const pid_t child = ::fork();
    if (child == 0) {
        openMenu();
        frames(1);
        // A write past the size limit raises SIGXFSZ, which by default ends the process; ignored,
        // the write fails with an error, as on a full disk. Only the soft limit drops to 16 bytes.
        // The hard one stays unlimited, so the child can lift the soft one again later.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, std::array<rlimit, 1>{rlimit{16, RLIM_INFINITY}}.data());
        GameData record = SaveSystem::LoadGame().takeRecord();
        record.coins = 50;
        // Looks the panel up on each call, as it may not exist before the first notice; a missing
        // panel counts as not shown.
        const auto shown = [this] {
            const engine::GameObject* panel = object("SaveNotice/Panel");
            return panel != nullptr && panel->activeInHierarchy();
        };
        const bool failed = !SaveSystem::SaveGame(record);
        frames(1);
        const bool told =
            shown() && component<engine::TextLabel>("SaveNotice/Panel/SaveNoticeText")->text() ==
                           "進行状況を保存できませんでした";
        // The file could not take the 50 coins, so LoadGame can only have them from memory.
        const bool kept = SaveSystem::LoadGame().record().coins == 50;
        // 300 frames, enough for the notice to go away by itself, so that the next check can tell
        // a new notice from the old one.
        frames(5 * 60);
        const bool gone = !shown();
        // Fails again, as the limit still holds, but the player has been told already and the
        // notice must stay hidden.
        SaveSystem::SaveGame(record);
        frames(1);
        const bool toldOnce = !shown();
        ::setrlimit(RLIMIT_FSIZE,
                    std::array<rlimit, 1>{rlimit{RLIM_INFINITY, RLIM_INFINITY}}.data());
        // Saves what LoadGame returns and not the local record, so the 50 coins read from the file
        // next prove that the progress in memory lasted through both failures.
        const bool retried = SaveSystem::SaveGame(SaveSystem::LoadGame().takeRecord());
        const bool written = SaveSystem::readRecord(savePath()).record().coins == 50;
        // In the same order as the names in the parent's message. The first false step sets the
        // exit code, counted from 0: if "kept" is false the child exits with 12 and the parent
        // prints step 2.
        const bool steps[] = {failed, told, kept, gone, toldOnce, retried, written};
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            if (!steps[i]) {
                ::_exit(10 + static_cast<int>(i));
            }
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "step " << WEXITSTATUS(status) - 10
        << " of: failed, told, kept, gone, told once, retried, written";
    // Read by the parent, whose own save had 42 coins, so 50 can only come from the child's last
    // write.
    EXPECT_EQ(saved().coins, 50);
}

// Runs the cases one after another on the same open menu, so each starts from the language the
// case before it left. "Inglês" is chosen while Japanese is in use, which shows that a name is
// understood whatever the current language is.
TEST_F(MenuGameControllerTest, SavingALanguageStoresItsCodeSwitchesTheFontsAndClosesTheWindow) {
    struct Case {
        const char* option;
        const char* code;
        const char* language;
        int timesLogged;  // Chinese and Japanese options are logged twice
    };
    const Case cases[] = {{"日本", "jp", "Japanese", 2},
                          {"Inglês", "en", "English", 1},
                          {"中国人", "ch", "Chinese", 2},
                          {"Español", "es", "Spanish", 1}};
    saveProgress(false, "pt-br");
    openMenu();
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Cleared for each case, so the counts below cover one save only.
        Log::clear();
        click("MenuCanvas/ConfigBtn");
        // A single option stands in for the whole list, so the saved choice can be a name from a
        // language other than the one in use.
        dropdown().setOptions({c.option});
        click("MenuCanvas/MenuConfig/SaveConfigBtn");
        GameData expected(saved());
        EXPECT_EQ(expected.language, c.code);
        EXPECT_EQ(expected.coins, 42);  // the rest of the record as it was
        EXPECT_EQ(expected.companionSkin, "skin02");
        EXPECT_EQ(currentLanguage(), c.language);
        EXPECT_FALSE(object(kConfig)->activeSelf());
        EXPECT_TRUE(Log::contains(std::string("Idioma atual") + c.language));
        int logged = 0;
        for (const Log::Line& line : Log::lines()) {
            // Counts only lines that are exactly the option's text; the "Idioma atual" line is
            // checked on its own.
            logged += line.text == c.option ? 1 : 0;
        }
        EXPECT_EQ(logged, c.timesLogged);
    }
    // After the last change (Spanish) the labels are in Spanish, in the Latin faces.
    EXPECT_EQ(startText(), "Jugar");
    EXPECT_EQ(
        component<engine::TextLabel>("MenuCanvas/MenuConfig/CloseConfigBtn/CloseConfigTxt")->font(),
        fonts().cookieFont);
}

TEST_F(MenuGameControllerTest, TheSettingsOpenOnTheLanguageInUseAndEscapeClosesTheTopmostFirst) {
    saveProgress(false, "jp");
    // The finger touches below need this system, which also knows which option list is open.
    world->addSystem(std::make_unique<engine::PointerDispatch>());
    openMenu();
    frames(1);
    click("MenuCanvas/ConfigBtn");
    EXPECT_EQ(dropdown().selectedText(), "日本") << "the saved language, not the first option";
    // A choice closed without saving is gone when the window opens again.
    ASSERT_TRUE(dropdown().selectText("スペイン語"));
    // The press must report that something took it, and the window is what closes.
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_FALSE(object(kConfig)->activeSelf());
    click("MenuCanvas/ConfigBtn");
    EXPECT_EQ(dropdown().selectedText(), "日本");

    // Escape closes an open option list before the window; Enter never reaches Play behind it.
    const engine::Vector2 onDropdown = component<engine::UiRect>(kDropdown)->screenCentre();
    // Touch and release each get a frame of their own, so the dropdown sees a complete tap.
    engine::Input::fingerDown(0, onDropdown);
    frames(1);
    engine::Input::fingerUp(0, onDropdown);
    frames(1);
    ASSERT_NE(world->system<engine::PointerDispatch>()->openDropdown(), nullptr);
    // The same key as before, but now the list takes it: one press closes one layer and the window
    // stays open.
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Escape));
    EXPECT_EQ(world->system<engine::PointerDispatch>()->openDropdown(), nullptr);
    EXPECT_TRUE(object(kConfig)->activeSelf());
    // "False" is the line the start button logs for a save whose intro is done, as
    // StartAfterTheIntroLoadsTheChapterSelectAtOnce shows. With an empty log, its absence means
    // that Enter did not press Play.
    Log::clear();
    EXPECT_TRUE(engine::KeyActions::press(engine::Key::Enter));
    EXPECT_FALSE(object(kConfig)->activeSelf()) << "Enter saved the settings";
    EXPECT_EQ(saved().language, "jp");
    // Leaves time for a wrongly started scene load to show itself before the active scene is
    // checked.
    frames(5);
    EXPECT_FALSE(Log::contains("False")) << "the start button was not pressed";
    EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(MenuGameControllerTest, AnOptionOutsideTheTwentyFiveNamesChangesNothing) {
    saveProgress(false, "es");
    openMenu();
    frames(1);
    const std::string before = readBytes(savePath());
    click("MenuCanvas/ConfigBtn");
    // The trailing space matters: names are matched exactly, so this is not taken for "Japanese".
    dropdown().setOptions({"Japanese "});
    Log::clear();
    click("MenuCanvas/MenuConfig/SaveConfigBtn");
    EXPECT_EQ(readBytes(savePath()), before);
    EXPECT_EQ(currentLanguage(), "Spanish");
    // The window stays open because nothing was saved; the close button below still works and
    // writes nothing either.
    EXPECT_TRUE(object(kConfig)->activeSelf());
    // The option's own text is the only line, so no "Idioma atual" line announced a change.
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].text, "Japanese ");
    click("MenuCanvas/MenuConfig/CloseConfigBtn");
    EXPECT_FALSE(object(kConfig)->activeSelf());
    EXPECT_EQ(readBytes(savePath()), before);
}

TEST_F(MenuGameControllerTest, StartOnAFirstRunLoadsTheFirstChapterBehindTheLoadScreen) {
    openMenu();
    frames(1);
    click("MenuCanvas/StartBtn");
    EXPECT_TRUE(Log::contains("True"));
    EXPECT_TRUE(object(kLoadScreen)->activeSelf());
    engine::Slider* bar = component<engine::Slider>(std::string(kLoadScreen) + "/LoadSlider");
    float last = bar->value();
    // Waits at most 10 frames for the load. The slider belongs to the menu scene, so it is read
    // only while that scene is still active, and the last value is kept for the check after the
    // loop.
    for (int frame = 0; frame < 10 && activeScene() == "Menu"; ++frame) {
        frames(1);
        if (activeScene() == "Menu") {
            EXPECT_GE(bar->value(), last);
            EXPECT_LE(bar->value(), 1.0f);
            last = bar->value();
        }
    }
    EXPECT_EQ(activeScene(), "Tutorial 01");
    // The comparisons in the loop would also accept a bar that stayed at 0; this one asks for
    // visible progress.
    EXPECT_GT(last, 0.0f);
}

TEST_F(MenuGameControllerTest, StartAfterTheIntroLoadsTheChapterSelectAtOnce) {
    saveProgress(false, "en");
    openMenu();
    frames(1);
    click("MenuCanvas/StartBtn");
    click("MenuCanvas/StartBtn");  // a second press in the same frame loads nothing more
    EXPECT_TRUE(Log::contains("False"));
    EXPECT_FALSE(object(kLoadScreen)->activeSelf());
    frames(1);
    EXPECT_EQ(activeScene(), "SelectStage");
    // A second load left over from the double press would show up in these frames.
    frames(3);
    EXPECT_EQ(activeScene(), "SelectStage");
}

TEST_F(MenuGameControllerTest, TheStoreCreditsAndRankingsButtons) {
    openMenu();
    frames(1);
    click("MenuCanvas/CreditsBtn");
    // Pressed twice on purpose: the button opens the window and does not toggle it.
    click("MenuCanvas/CreditsBtn");
    EXPECT_TRUE(object(kCredits)->activeSelf());
    click("MenuCanvas/CreditsWindow/CloseCreditsBtn");
    EXPECT_FALSE(object(kCredits)->activeSelf());
    component<MenuGameController>("MenuGameController")
        ->closeCreditWindow();  // closed already: nothing
    EXPECT_FALSE(object(kCredits)->activeSelf());

    // There is no online service: the press says so in the current language.
    click("MenuCanvas/RankBtn");
    // Asserted before use, as the lines below follow the pointer.
    ASSERT_NE(object("ResultLine/Panel"), nullptr);
    EXPECT_TRUE(object("ResultLine/Panel")->activeSelf());
    EXPECT_EQ(component<engine::TextLabel>("ResultLine/Panel/ResultText")->text(),
              "Rankings are not available offline");

    click("MenuCanvas/ShopBtn");
    frames(1);
    EXPECT_EQ(activeScene(), "Companion Store");
}

TEST(LoadScreenTest, TheBarFillsOverTheFirstNinetyPercent) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f}};
    // The bar shows progress divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 0.9 already
    // fills it, 1.0 does not overshoot and -0.1 stays at 0.
    for (const auto& [progress, value] : cases) {
        EXPECT_FLOAT_EQ(LoadScreen::sliderValue(progress), value) << progress;
    }
}

}  // namespace
}  // namespace game::testing
