/*
 * Feeds small JSON texts to ChapterManifest::read and checks both outcomes. A good text yields
 * chapters in scene list order with their languages; a faulty one yields no manifest and an error
 * naming the field. Each text passes through a real file, since read takes a path.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/ChapterManifest.h"

#include "tests/TestFolder.h"

namespace game::testing {
namespace {

// The stream is a temporary, closed at the end of its statement, so the text is on disk before
// read opens the file. On failure the result is empty and the fault is in error.
std::optional<ChapterManifest> readManifest(const std::string& text, engine::LoadError& error) {
    const engine::testing::TestFolder folder;
    const std::string file = folder.file("scenes.json");
    std::ofstream(file) << text;
    return ChapterManifest::read(file, error);
}

// The chapters come in the scene list's order, whatever order the chapters object has, with
// their solution's language.
TEST(ChapterManifestTest, ChaptersFollowTheSceneListWithTheirLanguages) {
    engine::LoadError error;
    const std::optional<ChapterManifest> manifest = readManifest(
        R"({"scenes": ["Menu", "Tutorial 01", "Chapter 13", "Chapter 14"],
            "chapters": {"Chapter 14": {}, "Chapter 13": {"solutionLanguage": "pt-br"}, "Tutorial 01": {}}})",
        error);
    ASSERT_TRUE(manifest) << error.text();
    ASSERT_EQ(manifest->chapters().size(), 3u);
    EXPECT_EQ(manifest->chapters()[0].scene, "Tutorial 01");
    // An empty chapter object is valid and gets "en" as its language.
    EXPECT_EQ(manifest->chapters()[0].solutionLanguage, "en");
    EXPECT_EQ(manifest->chapters()[1].scene, "Chapter 13");
    EXPECT_EQ(manifest->chapters()[1].solutionLanguage, "pt-br");
    // "Menu" is in the scene list but not in the chapters object, and only the latter makes a
    // scene a chapter.
    EXPECT_FALSE(manifest->isChapter("Menu"));
}

TEST(ChapterManifestTest, FaultsNameTheField) {
    struct Case {
        const char* text;
        const char* field;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"scenes": ["A"]})", "chapters", "expects an object"},
             Case{R"({"scenes": "A", "chapters": {}})", "scenes", "expects a list"},
             Case{R"({"scenes": ["A"], "chapters": {"B": {}}})", "chapters.B",
                  "is not in the scene list"},
             Case{R"({"scenes": ["A"], "chapters": {"A": []}})", "chapters.A", "expects an object"},
             Case{R"({"scenes": ["A"], "chapters": {"A": {"language": "en"}}})",
                  "chapters.A.language", "is not a field of a chapter"},
             Case{R"({"scenes": ["A"], "chapters": {"A": {"solutionLanguage": 3}}})",
                  "chapters.A.solutionLanguage", "expects a language code"},
         }) {
        // A fresh error for each case, so a fault left by the one before cannot satisfy the
        // checks.
        engine::LoadError error;
        EXPECT_FALSE(readManifest(c.text, error)) << c.text;
        // The field is compared whole, as a dotted path such as "chapters.A.language", while the
        // message need only contain the given words.
        EXPECT_EQ(error.field, c.field) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
    }
}

}  // namespace
}  // namespace game::testing
