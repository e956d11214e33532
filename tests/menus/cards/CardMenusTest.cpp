// Buying a card with game currency (paid and granted on the device, told to the backend once,
// the not-enough menu of the first cost when short), the buy menu's hand-over to the
// card-unlocked menu, and the lines of the unlock-conditions menu.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/CardTemplates.h"
#include "menus/common/ConfirmMenu.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace card_menus_test {
namespace {

// The tests rely on these differences: 100, 101 and 103 cost items, 102 costs cash and 104 has no
// cost at all. Both achievements grant 101. The chest drops cosmetic type 2, which 101 and 104
// share, but only 101 is marked as a chest drop. No names are given, and the tests expect the last
// part of the path, such as Red for Colors/Red.
const char* kDatabase = R"({"version": 1,
 "links": [
  {"id": 10029, "path": "PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "PromoGems", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Tokens", "typeName": "ItemDescription"},
  {"id": 100, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 101, "path": "Colors/Red", "typeName": "SnakeSkinColorDescription"},
  {"id": 102, "path": "Colors/Gem", "typeName": "SnakeSkinColorDescription"},
  {"id": 103, "path": "Colors/Token", "typeName": "SnakeSkinColorDescription"},
  {"id": 104, "path": "Colors/Mixed", "typeName": "SnakeSkinColorDescription"},
  {"id": 30, "path": "Achievements/First", "typeName": "AchievementDescription"},
  {"id": 31, "path": "Achievements/Second", "typeName": "AchievementDescription"},
  {"id": 60, "path": "Chests/Basic", "typeName": "ChestItemDescription"}
 ],
 "descriptions": {
  "PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Skins/Viper": {"id": 100, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 0},
     {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 50}], "cashCosts": []}}]},
  "Colors/Red": {"id": 101, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 2, "isChestDrop": true},
     {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []}}]},
  "Colors/Gem": {"id": 102, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 2},
     {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [], "cashCosts": [{"count": 5}]}}]},
  "Colors/Token": {"id": 103, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 2},
     {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [{"resourceItemDescription": 10032, "count": 3}], "cashCosts": []}}]},
  "Colors/Mixed": {"id": 104, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 2}]},
  "Achievements/First": {"id": 30, "rewards": {"resourceRewards": [{"resourceItemDescription": 101, "count": 1}]}},
  "Achievements/Second": {"id": 31, "rewards": {"resourceRewards": [{"resourceItemDescription": 101, "count": 1}]}},
  "Chests/Basic": {"id": 60, "dropCosmetics": [2]}
 }})";

// Stands in for the backend and keeps the id of each card it is told about, so a repeated or
// missing report shows in the vector.
class Validation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void BuyCardItem(const Description& itemDescription) override { bought.push_back(itemDescription.id); }
    std::vector<int32_t> bought;

private:
    std::string name_ = "ValidationService";
};

// Texts as "identifier[token=value]".
class TokenLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    // The tokens are used up by the call, so a value set for one line cannot leak into the next.
    // The map puts them in order of their names, which keeps the text the same whatever order they
    // were set in.
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text(identifier);
        for (const auto& [token, value] : tokens_) text += "[" + token + "=" + value + "]";
        tokens_.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens_[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }

private:
    std::map<std::string, std::string> tokens_;
};

// Sets up the database, localization and card services that the menus find through static access,
// together with a plain menu for the card menus to open over.
class CardMenusTest : public engine::testing::EngineTest {
protected:
    CardMenusTest() {
        // The database comes first, because the item lookups in the tests go through it.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        ILocalization::SetInstance(&localization);
        AnalyticsUtils::ClearSentEvents();
        CardSelectionServices& services = CardSelectionServices::Get();
        services = {};
        // The lambda reads the pointer on each call, so a test that replaces the user is followed
        // by menus created later without registering again.
        services.localUser = [this] { return user.get(); };
        services.validationService = [this] { return &validation; };
        card_templates::Register();
        RegisterCommonMenuTemplates();
        below = engine::GameObject::Create("Below")->AddComponent<MenuBase>();
    }
    // The services hold lambdas over this fixture and the localization is one of its members, so
    // the static references are dropped before the members are destroyed.
    ~CardMenusTest() override {
        CardSelectionServices::Get() = {};
        ILocalization::SetInstance(nullptr);
        AnalyticsUtils::ClearSentEvents();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Dereferences the lookup directly, so the id must be one of the items in the database above.
    const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    int Held(int id) { return user->GetItemCount(Item(id), false); }
    // Gives an empty string when no menu is open, so a comparison fails with a readable message
    // instead of a null access.
    static std::string Top() { return MenuBase::topMenu() != nullptr ? MenuBase::topMenu()->address() : std::string(); }
    std::vector<SentAnalyticsEvent> Purchases() {
        std::vector<SentAnalyticsEvent> found;
        for (const auto& event : AnalyticsUtils::sentEvents())
            if (event.name == "cosmeticPurchased") found.push_back(event);
        return found;
    }

    TokenLocalization localization;
    std::unique_ptr<BrenmoorLocalUser> user = std::make_unique<BrenmoorLocalUser>();
    Validation validation;
    MenuBase* below = nullptr;
};

// Covers both sides of the price limit: holding exactly the price buys the card, and one unit less
// buys nothing and opens the menu for that currency.
TEST_F(CardMenusTest, BuyingPaysAndGrantsOnTheDeviceOrOpensTheMenuOfTheMissingCurrency) {
    struct Case {
        const char* name;
        int card;
        int currency;
        int held;
        bool bought;
        int left;
        std::string menu;
    };
    // Card 101 costs 10 coins, 102 costs 5 cash and 103 costs 3 tokens. The cash price can be paid
    // wholly from item 10030: 5 held leaves 0, and 4 held stays 4. The menu column is compared
    // only in the rows that fall short, as a purchase leads to the card-unlocked menu.
    const Case cases[] = {
        {"exactly the price in coins", 101, 10031, 10, true, 0, BuyCardsAndUnlockMenu::PREFAB},
        {"one coin short", 101, 10031, 9, false, 9, NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB},
        {"gems short", 102, 10030, 4, false, 4, NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB},
        {"tokens short", 103, 10032, 2, false, 2, NotEnoughResourceMenus::NOT_ENOUGH_TOKENS_MENU_PREFAB},
        {"gems enough", 102, 10030, 5, true, 0, BuyCardsAndUnlockMenu::PREFAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user for each row, since the card bought in the first row would otherwise still be
        // owned in the second.
        user = std::make_unique<BrenmoorLocalUser>();
        validation.bought.clear();
        AnalyticsUtils::ClearSentEvents();
        if (c.held > 0) user->AddItem(Item(c.currency), c.held);
        int callbacks = 0;
        BuyCardsAndUnlockMenu* menu = BuyCardsAndUnlockMenu::Create(Item(c.card), below, [&] { ++callbacks; });
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->buyButton->gameObject().activeSelf());
        menu->buyButton->OnBuyClick();
        // A refused purchase must take nothing, so 9 coins remain 9 and are not partly spent.
        EXPECT_EQ(Held(c.currency), c.left);
        EXPECT_EQ(user->HasItem(c.card), c.bought);
        // The backend hears of the card exactly once on success and not at all when the currency
        // is short; the callback and the analytics event follow the same rule.
        EXPECT_EQ(validation.bought, c.bought ? std::vector<int32_t>{c.card} : std::vector<int32_t>{});
        EXPECT_EQ(callbacks, c.bought ? 1 : 0);
        EXPECT_EQ(Purchases().size(), c.bought ? 1u : 0u);
        if (c.bought) {
            // The buy menu gave way to the celebration, over the menu beneath it.
            EXPECT_EQ(Top(), CardUnlockedMenu::PREFAB);
            // The previous menu is the one beneath, so going back from the celebration does not
            // return to the buy menu.
            EXPECT_EQ(MenuBase::topMenu()->prevMenu(), below);
        } else {
            EXPECT_EQ(Top(), c.menu);
        }
        while (MenuBase::topMenu() != nullptr && MenuBase::topMenu() != below) MenuBase::topMenu()->OnBackClick();
        // The loop above closes menus down to the shared one beneath, and a frame passes before
        // the next row opens its own.
        engine.Step(0.02f);
    }
}

TEST_F(CardMenusTest, APurchaseIsReportedWithItsCosmeticAndOnlyASkinNamesItsSnake) {
    // Pays for both cards exactly, 10 for the color and 50 for the skin, which is why nothing is
    // left at the end.
    user->AddItem(Item(10031), 60);
    // The order matters to the checks below: the first event belongs to the color and the second
    // to the skin.
    for (int card : {101, 100}) {
        BuyCardsAndUnlockMenu* menu = BuyCardsAndUnlockMenu::Create(Item(card), below, nullptr);
        EXPECT_EQ(menu->nameText->text, Item(card).name);
        EXPECT_EQ(menu->buyButton->costText->text, card == 100 ? "50" : "10");
        menu->buyButton->OnBuyClick();
    }
    const auto events = Purchases();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters.at("cosmeticName"), "Red");
    EXPECT_EQ(events[0].parameters.at("cosmeticType"), "SnakeColor");
    // A color is not tied to one snake, so the parameter has to be absent and not merely empty.
    EXPECT_EQ(events[0].parameters.count("snakeType"), 0u);
    // The event carries names for the numbers in the database: cosmetic type 0 is reported as
    // Snake and 2 as SnakeColor.
    EXPECT_EQ(events[1].parameters.at("cosmeticType"), "Snake");
    EXPECT_EQ(events[1].parameters.at("snakeType"), "Viper");
    EXPECT_EQ(Held(10031), 0);
}

// Card 104 has no cost component, so there is nothing to pay with and the button is hidden, while
// the menu itself still opens.
TEST_F(CardMenusTest, ACardWithoutAPriceShowsNoBuyButton) {
    BuyCardsAndUnlockMenu* menu = BuyCardsAndUnlockMenu::Create(Item(104), below, nullptr);
    EXPECT_FALSE(menu->buyButton->gameObject().activeSelf());
}

// Card 101 can be earned in both ways, so its text shows the order of the groups; card 104 has
// neither source and falls back to a single line.
TEST_F(CardMenusTest, TheConditionsListAchievementsFirstThenChestsOrTheNoContextText) {
    UnlockCardConditionsMenu* menu = UnlockCardConditionsMenu::Create(Item(101), below);
    ASSERT_NE(menu, nullptr);
    // One line for each achievement in database order, then a single chest line, with a line break
    // between entries but none at the end.
    EXPECT_EQ(menu->rewardContextsText->text,
              "ItemAchievementRewardContext[achievementName=First]\n"
              "ItemAchievementRewardContext[achievementName=Second]\n"
              "ItemChestRewardContext");
    EXPECT_FALSE(menu->cardSpriteIcon->gameObject().activeSelf());
    EXPECT_NE(menu->cardIcon->activeMaterial(), nullptr) << "shown grey";
    // Card 104 shares the cosmetic type that the chest drops but is not marked as a chest drop, so
    // the type alone must not produce a chest line.
    UnlockCardConditionsMenu* none = UnlockCardConditionsMenu::Create(Item(104), below);
    EXPECT_EQ(none->rewardContextsText->text, "ItemNoRewardContext");
}

}  // namespace
}  // namespace card_menus_test
}  // namespace brenmoor
