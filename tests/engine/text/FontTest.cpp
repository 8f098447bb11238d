/*
 * Checks fonts from the installed file up to the labels that draw with them: loading by family and
 * style, glyph coverage, generated font assets, the game's table of font names, and scenes that
 * refer to those names. The table maps a game name to an installed family, and the library turns
 * it into one shared font and one shared asset. Failures are judged by their messages, which must
 * name what was asked for. The tests need the DejaVu Sans, WenQuanYi Micro Hei and Comfortaa
 * families to be installed.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"

#include "tests/ContextFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An ASSERT cannot be used in a function that returns a value, so a failed load is recorded here
// and an empty reference is returned. Callers that go on to dereference the font assert on it
// first.
FontRef load(const std::string& family, const std::string& style = "") {
    std::string error;
    FontRef font = Font::loadFamily(family, style, error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(FontTest, AnInstalledFamilyLoadsWithItsOwnMetricsAndCoverage) {
    const FontRef dejaVu = load("DejaVu Sans", "Book");
    ASSERT_TRUE(dejaVu);
    EXPECT_EQ(dejaVu->familyName(), "DejaVu Sans");
    EXPECT_EQ(dejaVu->styleName(), "Book");
    EXPECT_EQ(dejaVu->metrics().unitsPerEm, 2048);
    EXPECT_GT(dejaVu->metrics().ascender, 0);
    EXPECT_LT(dejaVu->metrics().descender, 0);
    EXPECT_TRUE(dejaVu->hasGlyph(U'ç'));
    EXPECT_TRUE(dejaVu->hasGlyph(U'ñ'));
    EXPECT_FALSE(dejaVu->hasGlyph(U'語'));
    // A proportional face: "W" is wider than "i", and a missing glyph has no advance.
    EXPECT_GT(dejaVu->advance(U'W'), dejaVu->advance(U'i'));
    // A missing glyph measures 0 instead of borrowing the width of a substitute box.
    EXPECT_EQ(dejaVu->advance(U'語'), 0);

    // A face of a collection file: the CJK face has the ideographs and kana.
    const FontRef cjk = load("WenQuanYi Micro Hei");
    ASSERT_TRUE(cjk);
    // The extension shows that the face came out of a collection, where one file holds several
    // faces and the right one has to be picked by family.
    EXPECT_EQ(cjk->filePath().substr(cjk->filePath().size() - 4), ".ttc");
    EXPECT_TRUE(cjk->hasGlyph(U'語'));
    EXPECT_TRUE(cjk->hasGlyph(U'ポ'));
}

TEST(FontTest, MissingGlyphsAreListedOnceInOrderAndLineBreaksAreNotGlyphs) {
    const FontRef dejaVu = load("DejaVu Sans", "Book");
    ASSERT_TRUE(dejaVu);
    // The accented letter is covered, the line break and tab are not reported, and the second 日本
    // adds nothing, so three characters remain in the order they first appear.
    EXPECT_EQ(dejaVu->missingGlyphs(U"Olá\n日本 日本\t語"), U"日本語");
    EXPECT_EQ(dejaVu->missingGlyphs(U"Configurações\r\n"), U"");
}

// One error string serves all three calls. Each check looks for the name just asked for, so a
// message left over from the call before would not pass.
TEST(FontTest, AFamilyOrStyleThatIsNotInstalledIsAnErrorNotAStandIn) {
    std::string error;
    EXPECT_FALSE(Font::loadFamily("No Such Family Anywhere", "", error));
    EXPECT_NE(error.find("\"No Such Family Anywhere\""), std::string::npos) << error;
    EXPECT_FALSE(Font::loadFamily("Comfortaa", "Ultra Italic", error));
    EXPECT_NE(error.find("Ultra Italic"), std::string::npos) << error;
    EXPECT_FALSE(Font::loadFile("/no/such/font.ttf", 0, error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
}

TEST(FontTest, AGeneratedFontAssetDrawsWithItsFont) {
    const FontRef baloon = load("Comfortaa", "Bold");
    ASSERT_TRUE(baloon);
    const FontAssetRef asset = FontAsset::createFrom(baloon);
    // Comparing addresses shows that the asset refers to the very font it was generated from, not
    // to a copy or a second load.
    EXPECT_EQ(&asset->sourceFont(), baloon.get());
    EXPECT_TRUE(asset->hasCharacter(U'ã'));
    EXPECT_EQ(asset->missingCharacters(U"Olá 中"), U"中");
}

// Reads the game's font table from a content folder of the test's own.
class FontLibraryTest : public testing::ContextFixture {
protected:
    // The folder is worked out here, from the test's own folder, and kept so that writeTable
    // writes where the engine is told to read.
    ContextSettings settings() override {
        content_ = testFolder / "content";
        ContextSettings settings;
        settings.contentPath = content_.string();
        return settings;
    }
    void writeTable(const std::string& text) {
        // The write returns something that tests true on failure. The ASSERT leaves only this
        // helper, so the calling test carries on and fails at its own checks.
        ASSERT_FALSE(FileSystem::writeAtomically((content_ / "fonts/fonts.json").string(), text));
    }

    fs::path content_;
};

TEST_F(FontLibraryTest, NamesResolveToTheirFamiliesOnceAndAssetsAreGeneratedFromThem) {
    writeTable(R"({"fonts": {"Plain": {"family": "DejaVu Sans", "style": "Book"},
                             "Round": {"family": "Comfortaa", "style": "Bold"}}})");
    std::string error;
    EXPECT_EQ(FontLibrary::names(error), (std::vector<std::string>{"Plain", "Round"}));
    const FontRef round = FontLibrary::font("Round", error);
    ASSERT_TRUE(round) << error;
    EXPECT_EQ(round->familyName(), "Comfortaa");
    // A second lookup gives the same object, so everything that uses a name shares one loaded
    // font; the same holds for assets below.
    EXPECT_EQ(FontLibrary::font("Round", error), round);
    const FontAssetRef asset = FontLibrary::fontAsset("Round", error);
    ASSERT_TRUE(asset);
    EXPECT_EQ(&asset->sourceFont(), round.get());
    EXPECT_EQ(FontLibrary::fontAsset("Round", error), asset);
    // The reverse lookup works from the object itself, for the font and for its asset alike.
    EXPECT_EQ(FontLibrary::nameOf(*round), "Round");
    EXPECT_EQ(FontLibrary::nameOf(*asset), "Round");
}

TEST_F(FontLibraryTest, FaultsNameTheFileAndTheFont) {
    std::string error;
    // No table has been written yet, so the lookup fails on the file before it can consider the
    // name.
    EXPECT_FALSE(FontLibrary::font("Plain", error));
    EXPECT_NE(error.find("fonts.json: cannot be read"), std::string::npos) << error;

    // The library keeps its state between lookups, so it is cleared before each new table; the
    // checks that follow then judge the table just written.
    FontLibrary::clear();
    writeTable(
        R"({"fonts": {"Plain": {"family": "DejaVu Sans"}, "Gone": {"family": "No Such Family"}}})");
    EXPECT_FALSE(FontLibrary::font("Italic", error));
    EXPECT_NE(error.find("no font named \"Italic\""), std::string::npos) << error;
    // This entry is well formed but its family is not installed. The message has to carry both the
    // game's name and the family, since either may be the one to correct.
    EXPECT_FALSE(FontLibrary::font("Gone", error));
    EXPECT_NE(error.find("font \"Gone\""), std::string::npos) << error;
    EXPECT_NE(error.find("No Such Family"), std::string::npos) << error;

    FontLibrary::clear();
    // The entry is a bare string where an object with a "family" is expected, so the table can be
    // read but this font cannot be resolved.
    writeTable(R"({"fonts": {"Plain": "DejaVu Sans"}})");
    EXPECT_FALSE(FontLibrary::font("Plain", error));
    EXPECT_NE(error.find("font \"Plain\" expects a \"family\""), std::string::npos) << error;
}

TEST_F(FontLibraryTest, ScenesNameFontsByTheGameNamesAndAnUnknownNameFailsTheLoad) {
    writeTable(R"({"fonts": {"Plain": {"family": "DejaVu Sans"}}})");
    const Json good = Json::parse(R"({"objects": [
        {"name": "Title", "components": [{"type": "TextLabel", "text": "Olá", "font": "Plain"}]},
        {"name": "Story", "components": [{"type": "RichTextLabel", "text": "Olá", "fontAsset": "Plain"}]}]})");
    // Building the scene resolves the names: the text label receives the font itself, the rich
    // text label an asset generated from it. Roots come back in the order of the scene's objects.
    SceneBuilder::Result built = SceneBuilder::buildScene(good, "Good.json");
    ASSERT_TRUE(built.ok()) << built.error->text();
    auto* title = built.roots[0]->getComponent<TextLabel>();
    ASSERT_TRUE(title->font());
    EXPECT_EQ(title->font()->familyName(), "DejaVu Sans");
    EXPECT_TRUE(title->missingGlyphs().empty());
    // Both labels named "Plain", so the asset's source and the plain label's font must be one
    // object.
    EXPECT_EQ(&built.roots[1]->getComponent<RichTextLabel>()->fontAsset()->sourceFont(),
              title->font().get());

    const Json bad = Json::parse(R"({"objects": [
        {"name": "Title", "components": [{"type": "TextLabel", "font": "Fancy"}]}]})");
    built = SceneBuilder::buildScene(bad, "Bad.json");
    ASSERT_FALSE(built.ok());
    // The error locates the fault by file, object and field, and the message repeats the unknown
    // name.
    EXPECT_EQ(built.error->file, "Bad.json");
    EXPECT_EQ(built.error->object, "Title");
    EXPECT_NE(built.error->field.find("font"), std::string::npos);
    EXPECT_NE(built.error->message.find("\"Fancy\""), std::string::npos) << built.error->text();
}

TEST(LabelTest, GlyphsMissingFromTheLabelsFontOrWithoutAFont) {
    TextLabel label;
    label.setText("Olá 日本");
    // Without a font nothing is covered, so the whole text comes back, the space included.
    EXPECT_EQ(label.missingGlyphs(), U"Olá 日本");
    label.setFont(load("DejaVu Sans", "Book"));
    EXPECT_EQ(label.missingGlyphs(), U"日本");
    // The byte C3 opens a two-byte UTF-8 sequence that never gets its second byte. It decodes to
    // the replacement character, which is reported as missing, while the letters before it are
    // covered.
    label.setText("bad \xC3");
    EXPECT_EQ(label.missingGlyphs(), U"\uFFFD");
}

}  // namespace
}  // namespace engine
