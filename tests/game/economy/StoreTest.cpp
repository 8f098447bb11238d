/*
 * Builds a small store scene in a temporary content folder, opens it on a chosen save record and
 * drives it mostly through its buttons. Each click runs the StoreManagement method bound in the
 * scene's JSON, and the tests then read back the markers, buttons, captions and balance. Purchases
 * and selections stay in the open store until the back button writes them, so tests compare the
 * screen and the record separately. The record has to exist before the scene opens, except where
 * its absence is the case under test.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/text/RichTextLabel.h"
#include "engine/ui/Button.h"

#include "game/core/SaveSystem.h"
#include "game/economy/StoreManagement.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// A store of three items (the picture, the not-owned marker, then the buy, select and selected
// buttons, each with its caption) named as the game's store names its buttons, and a menu to
// return to.
class StoreTest : public GameWorldFixture {
protected:
    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        fs::create_directories(content / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before the next step.
        std::ofstream(content / "scenes" / "scenes.json")
            << R"({"scenes": ["Companion Store", "Menu"]})";
        std::ofstream(content / "scenes" / "Menu.json") << R"({"objects": []})";
        std::string items;
        for (const char* skin : {"skin01", "skin02", "skin03"}) {
            const std::string s = skin;
            // Builds one button whose click passes the skin's name to the store: for "BuyBtn",
            // "buy" and skin02 it is named "BuyBtn-skin02" and calls buy with "skin02". The
            // caption starts as "?" at size 30, so a test can tell when the store has set its own
            // text and size.
            auto button = [&](const std::string& name, const std::string& method, bool active) {
                return R"({"name": ")" + name + "-" + s + R"(", "active": )" +
                       (active ? "true" : "false") +
                       R"(, "components": [{"type": "Button", "onClick": [
                         {"target": "Store#StoreManagement", "method": ")" +
                       method + R"(", "argument": ")" + s + R"("}]}],
                       "children": [{"name": "Caption", "components": [
                         {"type": "RichTextLabel", "text": "?", "fontSize": 30}]}]})";
            };
            // The comma goes before every item but the first, which keeps the joined JSON array
            // valid. Only the buy button starts active, so any other state a test sees was set by
            // the store.
            items += std::string(items.empty() ? "" : ",") + R"({"name": ")" + s +
                     R"(", "children": [{"name": "Picture"}, {"name": "Marker"}, )" +
                     button("BuyBtn", "buy", true) + "," +
                     button("SelectBtn", "selectSkin", false) + "," +
                     button("SelectedBtn", "selectSkin", false) + "]}";
        }
        // The balance label starts as "-", which no saved balance would show, and the caption size
        // 24 differs from the buttons' 30. The paths in skinOnStore must match the item names
        // built above.
        std::ofstream(content / "scenes" / "Companion Store.json") << R"({"objects": [
          {"name": "Items", "children": [)" + items + R"(]},
          {"name": "CoinValue", "components": [{"type": "RichTextLabel", "text": "-"}]},
          {"name": "ConfirmationWindow", "active": false, "children": [
            {"name": "ConfirmYesBtn", "components": [{"type": "Button", "onClick": [
              {"target": "Store#StoreManagement", "method": "confirmPurchase"}]}]},
            {"name": "ConfirmNoBtn", "components": [{"type": "Button", "onClick": [
              {"target": "Store#StoreManagement", "method": "notConfirmPurchase"}]}]}]},
          {"name": "BackToMenuBtn", "components": [{"type": "Button", "onClick": [
            {"target": "Store#StoreManagement", "method": "BackToMenu"}]}]},
          {"name": "Store", "components": [{"type": "StoreManagement",
            "confirmationWindow": "ConfirmationWindow", "captionFontSize": 24,
            "skinOnStore": ["Items/skin01", "Items/skin02", "Items/skin03"]}]}
        ]})";
        return content.string();
    }

    // Writes the record first, then loads the scene and runs one frame so the store can fill in
    // its items. A failed ASSERT here leaves only this function, and the calling test carries on.
    // The defaults give a player who owns and wears skin01 alone.
    void openStore(std::int64_t coins, std::string worn = "skin01", StringList owned = {"skin01"}) {
        ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, coins, worn, owned, false, "en"));
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow("Companion Store");
        ASSERT_FALSE(error.has_value()) << error->text();
        frames(1);
    }
    // Goes through the button itself rather than the store, so a wrong method name or argument in
    // the scene's onClick also fails the test. A click the button refuses is a failure too.
    void click(const std::string& path) {
        engine::Button* button = component<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->click()) << path << " did not take the click";
    }
    // Reads the file anew on each call, so it shows what was really written and not what the store
    // holds in memory. If there is no record the test fails, and the default record lets it go on
    // without taking one that is missing.
    GameData saved() {
        LoadResult loaded = SaveSystem::readRecord(savePath());
        EXPECT_TRUE(loaded.hasRecord()) << loaded.errorText();
        return loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
    }
    // Gives the scene path of a button: "BuyBtn" and "skin02" make "Items/skin02/BuyBtn-skin02".
    static std::string button(const char* kind, const std::string& skin) {
        return "Items/" + skin + "/" + kind + "-" + skin;
    }

    // What an item shows: its marker and the shown button with its caption.
    struct Item {
        bool marker;
        std::string shown;
        std::string caption;
        bool operator==(const Item&) const = default;
        // GoogleTest finds this by argument lookup and uses it to print both items when a
        // comparison fails.
        friend void PrintTo(const Item& i, std::ostream* out) {
            *out << "{marker " << i.marker << ", " << i.shown << " \"" << i.caption << "\"}";
        }
    };
    // Collects every active button instead of stopping at the first. If buy and selected were both
    // showing, shown would be "BuyBtn+SelectedBtn" and match no expected single button. The
    // caption is that of the last active one, and both strings stay empty when none is active. The
    // item's objects must exist, as the pointers are used unchecked.
    Item item(const std::string& skin) const {
        Item seen{object("Items/" + skin + "/Marker")->activeSelf(), "", ""};
        for (const char* kind : {"BuyBtn", "SelectBtn", "SelectedBtn"}) {
            engine::GameObject* b = object(button(kind, skin));
            if (b->activeSelf()) {
                seen.shown += std::string(seen.shown.empty() ? "" : "+") + kind;
                seen.caption = b->transform()
                                   .child(0)
                                   ->gameObject()
                                   ->getComponent<engine::RichTextLabel>()
                                   ->text();
            }
        }
        return seen;
    }
    std::string balance() const { return component<engine::RichTextLabel>("CoinValue")->text(); }
    bool confirming() const { return object("ConfirmationWindow")->activeSelf(); }
};

// Four coins is one short of the price, which the next test shows to be five. The confirm button
// is hidden here, so confirmPurchase is called directly to show that confirming with no purchase
// pending takes nothing.
TEST_F(StoreTest, WithFourCoinsNothingCanBeBought) {
    openStore(4);
    EXPECT_EQ(balance(), "4");
    EXPECT_EQ(item("skin01"), (Item{false, "SelectedBtn", "Selected"}));
    EXPECT_EQ(item("skin02"), (Item{true, "BuyBtn", "Buy"}));
    EXPECT_EQ(item("skin03"), (Item{true, "BuyBtn", "Buy"}));
    // Buy takes the press (to say what is missing) but asks for no confirmation.
    click(button("BuyBtn", "skin02"));
    EXPECT_FALSE(confirming());
    component<StoreManagement>("Store")->confirmPurchase();
    EXPECT_EQ(balance(), "4");
}

TEST_F(StoreTest, BuyingWithFiveCoinsOwnsTheSkinAndBackSavesItBeforeTheMenuLoads) {
    openStore(5);
    EXPECT_EQ(item("skin02"), (Item{true, "BuyBtn", "Buy"}));
    click(button("BuyBtn", "skin02"));
    EXPECT_TRUE(confirming());
    click("ConfirmationWindow/ConfirmYesBtn");
    EXPECT_FALSE(confirming());
    EXPECT_EQ(balance(), "0");
    EXPECT_EQ(item("skin02"), (Item{false, "SelectBtn", "Select"}));
    EXPECT_EQ(item("skin03"), (Item{true, "BuyBtn", "Buy"}));
    EXPECT_EQ(saved().coins, 5) << "nothing is written before the back button";

    click("BackToMenuBtn");
    // The record is read before the next frame runs, while the menu has yet to become the active
    // scene; this pins the order of saving first and leaving second.
    EXPECT_EQ(saved().coins, 0) << "saved before the menu loads";
    EXPECT_EQ(saved().skinsEnabled, (StringList{"skin01", "skin02"}));
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01"}));
    frames(1);
    EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "Menu");
}

// Selecting one skin must also release the other: skin01 goes from "Selected" back to "Select",
// and its caption takes the store's size 24 instead of the scene's 30.
TEST_F(StoreTest, SelectingMovesTheSelectedStateAndBackSavesTheSkin) {
    openStore(0, "skin01", {"skin01", "skin03"});
    EXPECT_EQ(item("skin03"), (Item{false, "SelectBtn", "Select"}));
    click(button("SelectBtn", "skin03"));
    EXPECT_EQ(item("skin03"), (Item{false, "SelectedBtn", "Selected"}));
    EXPECT_EQ(item("skin01"), (Item{false, "SelectBtn", "Select"}));
    EXPECT_EQ(
        component<engine::RichTextLabel>(button("SelectBtn", "skin01") + "/Caption")->fontSize(),
        24.0f);
    click("BackToMenuBtn");
    EXPECT_EQ(saved().companionSkin, "skin03");
}

// Twelve coins would pay for the skin, so only the refusal can explain the unchanged balance.
// Leaving through the back button then shows that the refused purchase does not reach the record
// either.
TEST_F(StoreTest, CancellingThePurchaseChangesNothing) {
    openStore(12);
    click(button("BuyBtn", "skin03"));
    click("ConfirmationWindow/ConfirmNoBtn");
    EXPECT_FALSE(confirming());
    EXPECT_EQ(balance(), "12");
    EXPECT_EQ(item("skin03"), (Item{true, "BuyBtn", "Buy"}));
    click("BackToMenuBtn");
    EXPECT_EQ(saved().coins, 12);
    EXPECT_EQ(saved().skinsEnabled, (StringList{"skin01"}));
}

TEST_F(StoreTest, AWornSkinOffersNoPurchaseOfItself) {
    // The saved skin is worn but not the first: its buy button must not stay beside "Selected",
    // or it would sell the skin again.
    openStore(20, "skin02", {"skin01", "skin02"});
    EXPECT_EQ(item("skin02"), (Item{false, "SelectedBtn", "Selected"}));
    auto& store = *component<StoreManagement>("Store");
    // The buy button is hidden for this skin, so the calls go straight to the store, which has to
    // refuse by itself even though 20 coins would cover the price.
    store.buy("skin02");
    store.confirmPurchase();
    EXPECT_EQ(balance(), "20");
    EXPECT_FALSE(confirming());
}

// The record is saved with "en" both times, yet the captions follow the language set in the
// localization service. It is set before the store opens, and the store is opened again after the
// change.
TEST_F(StoreTest, CaptionsFollowTheCurrentLanguage) {
    engine::LocalizationService::instance().setCurrentLanguage("Japanese");
    openStore(5, "skin01", {"skin01", "skin03"});
    EXPECT_EQ(item("skin01").caption, "選択済み");
    EXPECT_EQ(item("skin02").caption, "購入");
    EXPECT_EQ(item("skin03").caption, "選択する");
    engine::LocalizationService::instance().setCurrentLanguage("Klingon");
    openStore(5, "skin01", {"skin01", "skin03"});
    EXPECT_EQ(item("skin02").caption, "Buy") << "English for any other language";
}

TEST_F(StoreTest, WithoutASaveRecordTheButtonsDoNothingAndNothingIsWritten) {
    ASSERT_FALSE(fs::exists(savePath()));
    // The scene is opened directly because openStore would write a record first.
    const std::optional<engine::LoadError> error =
        engine::SceneManager::current().openNow("Companion Store");
    ASSERT_FALSE(error.has_value());
    frames(1);
    EXPECT_EQ(balance(), "-") << "the items and label stay as the scene shows them";
    click(button("BuyBtn", "skin02"));
    EXPECT_FALSE(confirming());
    component<StoreManagement>("Store")->selectSkin("skin01");
    // The back button must still lead to the menu when there is nothing to save, or the player
    // would be stuck in the store.
    click("BackToMenuBtn");
    frames(1);
    EXPECT_EQ(engine::SceneManager::current().activeSceneName(), "Menu");
    EXPECT_FALSE(fs::exists(savePath())) << "no empty record is written";
}

}  // namespace
}  // namespace game::testing
