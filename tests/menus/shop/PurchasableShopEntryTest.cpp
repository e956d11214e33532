// The buy buttons of the shop: what an entry shows of its product (amounts, tooltip of the
// contents, price), the game-currency road (not-enough menu, confirmation, backend call,
// local grant and the screens queued after it) and the store road (not ready, failure,
// completion) through the purchase managers.
#include "menus/shop/PurchasableShopEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ValidationResultNodes.h"
#include "core/app/GameActionQueue.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ShopProducts.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "meta/IapRewardManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/ShopGameActions.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/store/Store.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace purchasable_shop_entry_test {

// These ids must match the ones in kDatabase below, since Get looks descriptions up by them.
constexpr int kCoins = 10031;
constexpr int kChestA = 300;
constexpr int kChestB = 301;
constexpr int kSkin = 302;
constexpr int kColor = 303;
constexpr int kCoinPack = 400;    // 250 coins and 3 of chest B
constexpr int kOneColor = 401;    // one colour
constexpr int kChestPack = 402;   // one chest A
constexpr int kBundle = 403;      // 100 coins: chest A, chest B and the skin
constexpr int kFreeBundle = 404;  // the same for nothing
constexpr int kStoreGems = 405;   // a store product

// Each link ties an id and a type name to a path, and the entry under the same path holds the
// data. A new product needs both halves, with the same id in each. Ids used in costs and rewards
// have links of their own here.
constexpr const char* kDatabase = R"({"version": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10104, "path": "Items/ShopTransactions", "typeName": "ShopProductTransactionItemDescription"},
  {"id": 300, "path": "Chests/A", "typeName": "ChestItemDescription"},
  {"id": 301, "path": "Chests/B", "typeName": "ChestItemDescription"},
  {"id": 302, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 303, "path": "Colors/Red", "typeName": "SnakeSkinColorDescription"},
  {"id": 400, "path": "Shop/CoinPack", "typeName": "ShopProductDescription"},
  {"id": 401, "path": "Shop/OneColor", "typeName": "ShopProductDescription"},
  {"id": 402, "path": "Shop/ChestPack", "typeName": "ShopProductDescription"},
  {"id": 403, "path": "Shop/Bundle", "typeName": "ShopProductDescription"},
  {"id": 404, "path": "Shop/FreeBundle", "typeName": "ShopProductDescription"},
  {"id": 405, "path": "Shop/StoreGems", "typeName": "IapDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "name": "Coins", "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/ShopTransactions": {"id": 10104},
  "Chests/A": {"id": 300, "name": "ChestA", "randomDropRewardText": "RandomCards", "dropCountWeights": [0, 0, 5, 1],
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 40},
                                     {"resourceItemDescription": 303, "count": 1}]}},
  "Chests/B": {"id": 301, "name": "ChestB"},
  "Skins/Viper": {"id": 302, "name": "Viper"},
  "Colors/Red": {"id": 303, "name": "Red",
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 2}]},
  "Shop/CoinPack": {"id": 400, "name": "CoinPack",
     "costs": {"resourceCosts": [], "cashCosts": [{"count": 20}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 250},
                                     {"resourceItemDescription": 301, "count": 3}]}},
  "Shop/OneColor": {"id": 401, "name": "OneColor", "iconSpriteReference": "Icons/Red",
     "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 303, "count": 1}]}},
  "Shop/ChestPack": {"id": 402, "name": "ChestPack",
     "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 300, "count": 1}]}},
  "Shop/Bundle": {"id": 403, "name": "Bundle",
     "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}], "cashCosts": []},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 300, "count": 1},
                                     {"resourceItemDescription": 301, "count": 1},
                                     {"resourceItemDescription": 302, "count": 1}]}},
  "Shop/FreeBundle": {"id": 404, "name": "FreeBundle",
     "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 0}], "cashCosts": []},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 300, "count": 1}]}},
  "Shop/StoreGems": {"id": 405, "name": "StoreGems", "skuId": "405",
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 50}]}}
 }})";

// Answers every purchase at once with one node per reward, in reward order; records the calls.
class Validation final : public IValidationService {
public:
    // Returns a reference, so the name has to be a member and not a temporary.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // The callback runs before this call returns, so a test can check the grant directly after
    // confirming. The result lives on the stack here, and the pointer is good only during the
    // callback.
    void PurchaseShopProduct(const Description& product,
                             std::function<void(PurchaseShopProductValidationResultNode*)> callback) override {
        purchased.push_back(product.id);
        PurchaseShopProductValidationResultNode result;
        // The reward nodes are added even when there is an error. A caller that looked at the
        // rewards without checking the error first would grant them, and the refusal test would
        // notice.
        if (!error.empty()) result.error = error;
        // Creates an empty list, so a product without rewards answers with no items rather than
        // with no list at all.
        result.rewardItems.emplace();
        if (const auto* shop = dynamic_cast<const ShopProductDescription*>(&product))
            for (const ResourceRewardDescription& reward : shop->rewards.resourceRewards) {
                auto node = std::make_unique<ItemNode>();
                // Only the id is filled in. The node does not repeat the count of the reward it
                // stands for.
                node->id = reward.resourceItemDescription->id;
                result.rewardItems->push_back(std::move(node));
            }
        callback(&result);
    }
    // Holds refused purchases too, because the id is noted before the error is looked at.
    std::vector<int32_t> purchased;
    std::string error;

private:
    std::string name_ = "ValidationService";
};

// Counts both calls, so a test can tell that each screen shown was hidden again by comparing the
// two numbers.
class Loading final : public ILoadingScreen {
public:
    void ShowLoadingScreen() override { ++shown; }
    void HideLoadingScreen() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// Gives each key back as its own text, so expected strings in the tests are keys, such as
// PurchasableTooltipTitle, and do not depend on a translation.
class KeyLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view identifier) override { return std::string(identifier); }
    // Replacement values are dropped, which fits GetWithReplacementTokens returning its identifier
    // unchanged.
    void SetReplacementToken(std::string_view, std::string_view) override {}
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
};

// Owns what an entry reaches through ShopEntryServices. The store side starts out empty and is
// built by MakeStore only in the tests that buy through the store.
class PurchasableShopEntryTest : public engine::testing::EngineTest {
protected:
    PurchasableShopEntryTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        ILocalization::SetInstance(&localization);
        AnalyticsUtils::ClearSentEvents();
        RegisterCommonMenuTemplates();
        // Plays the shop menu: entries are placed under it, and tests compare the top menu with it
        // to see whether another one has opened.
        below = engine::GameObject::Create("Shop")->AddComponent<MenuBase>();
        // A paused queue keeps its actions, so Queued can list them. The store tests lift the
        // pause when an action has to run.
        queue.paused = true;
        // The context is put together anew at each call. Tests replace the user and the managers
        // along the way, and a context stored once would keep pointers to the old ones.
        ShopEntryServices::Get().source = [this] {
            ShopEntryContext context;
            context.localUser = user.get();
            context.validationService = &validation;
            context.purchaseManager = manager.get();
            context.purchaseEventManager = events.get();
            context.iapRewardManager = rewards.get();
            context.gameActionQueue = &queue;
            context.loadingScreen = &loading;
            // Opens nothing and only keeps what it was given. The purchase goes on when the test
            // calls pendingConfirm, which lets it look at the state before the player agrees.
            context.openConfirmMenu = [this](const ShopProductDescription& product, MenuBase* prev,
                                             std::function<void()> confirm) {
                confirmed.push_back(product.id);
                confirmPrev = prev;
                pendingConfirm = std::move(confirm);
            };
            return context;
        };
        // Acts as a fail menu that the player closes at once, so that an action waiting for the
        // menu to close can go on.
        PurchaseProductGameAction::SetFailMenuOpener([this](const std::string& error, std::function<void()> closed) {
            failMenus.push_back(error);
            // Calling an empty std::function throws, so a caller that passes no closing function
            // is allowed for.
            if (closed) closed();
        });
    }
    // The openers and the source capture this object and are cleared first. The managers then end
    // in the reverse of the order they were built in, because the reward manager was given the
    // event manager, and that one the purchase manager.
    ~PurchasableShopEntryTest() override {
        PurchaseProductGameAction::SetFailMenuOpener(nullptr);
        ShopEntryServices::Get().source = nullptr;
        if (rewards) rewards->Destroy();
        if (events) events->Destroy();
        if (manager) manager->Destroy();
        ILocalization::SetInstance(nullptr);
        AnalyticsUtils::ClearSentEvents();
        DescriptionDatabase::SetInstance(nullptr);
    }

    // The result is dereferenced without a check, so the id must be in the database and its
    // description must be a T.
    template <typename T>
    const T& Get(int id) {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
    // An entry inside the shop menu with two amount texts, an icon, a tooltip and a buy button.
    template <typename T>
    T* Entry() {
        engine::GameObject* object = engine::GameObject::Create("Entry");
        // The object is placed under the shop menu before the component is added, so the entry can
        // find that menu above it from the start.
        object->transform().SetParent(&below->gameObject().transform());
        auto* entry = object->AddComponent<T>();
        // Two texts, as the largest amounts row in the table below has two values. The products
        // with a single reward of count 1 leave both hidden.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* text = engine::GameObject::Create("Amount");
            text->transform().SetParent(&object->transform());
            entry->rewardCountTexts.push_back(text->AddComponent<engine::Text>());
        }
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform().SetParent(&object->transform());
        entry->iconContainer = icon->AddComponent<engine::Image>();
        entry->tooltipButton = engine::GameObject::Create("TooltipButton");
        entry->tooltipButton->transform().SetParent(&object->transform());
        engine::GameObject* tooltip = engine::GameObject::Create("Tooltip");
        tooltip->transform().SetParent(&object->transform());
        // Only the tooltip component is made, without texts of its own. The tests build the text
        // from its rewards instead.
        entry->tooltip = tooltip->AddComponent<PurchasableTooltip>();
        engine::GameObject* button = engine::GameObject::Create("BuyButton");
        button->transform().SetParent(&object->transform());
        entry->buyButton = button->AddComponent<engine::Button>();
        return entry;
    }
    // Looks at the current user at the time of the call, which matters because one test makes a
    // new user for each case.
    int Held(int id) { return user->GetItemCount(Get<ItemDescription>(id), false); }
    // The queue, front to back.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        // The search ends when the function returns true. By answering false each time it is led
        // through the whole queue, and names collects the actions in order.
        queue.HasQueuedGameAction([&names](IGameAction* action) {
            // A chest gets its own name only if it is opened by the gems method and has an item.
            // Another kind of opening shows up as a different word and fails the comparison.
            if (auto* c = dynamic_cast<OpenChestGameAction*>(action))
                names.push_back(c->openMethod == ChestOpenMethod::Gems && c->chestItem != nullptr
                                    ? c->chestItem->itemDescription()->name
                                    : "other chest");
            if (auto* s = dynamic_cast<SnakeUnlockedGameAction*>(action)) names.push_back(s->snake->name);
            if (auto* p = dynamic_cast<ShowPurchaseCompleteGameAction*>(action))
                names.push_back("complete " + p->purchasable->name);
            // Action types that are not handled here leave no name, so a test that needs to see a
            // new kind of action must add it to this list.
            if (dynamic_cast<PurchaseProductGameAction*>(action) != nullptr) names.push_back("purchase");
            return false;
        });
        return names;
    }
    // Builds the store side in dependency order. A caller that has used it before must first
    // destroy the old managers and supply a new store, since this only replaces the manager
    // pointers.
    void MakeStore(bool initialize) {
        // The product key equals the skuId of kStoreGems in the database, which is how the entry's
        // price and purchase find it.
        store->SetProduct("405", 499, "$4.99", "USD");
        manager = std::make_unique<PurchaseManager>(main, &storeValidation, &queue, store.get(), nullptr, &clock);
        events = std::make_unique<PurchaseEventManager>(manager.get(), &queue);
        rewards = std::make_unique<IapRewardManager>(events.get(), &queue);
        // Raised after the managers exist, so that those listening for the user hear it.
        main.UserReadyEvent.Invoke(user.get());
        // With false the store stays unready, and the test decides when and how its start ends.
        if (initialize) store->CompleteInitialization(true);
    }

    KeyLocalization localization;
    std::unique_ptr<BrenmoorLocalUser> user = std::make_unique<BrenmoorLocalUser>();
    Validation validation;
    Loading loading;
    GameActionQueue queue;
    MenuBase* below = nullptr;
    std::vector<int> confirmed;
    MenuBase* confirmPrev = nullptr;
    std::function<void()> pendingConfirm;
    std::vector<std::string> failMenus;
    // The managers below are given pointers to the objects declared from here on and to the queue
    // above. Members are destroyed in reverse order, so the managers go first.
    test::ShopClock clock;
    test::ShopMainController main;
    test::ShopValidationService storeValidation;
    std::unique_ptr<FakeStore> store = std::make_unique<FakeStore>();
    std::unique_ptr<PurchaseManager> manager;
    std::unique_ptr<PurchaseEventManager> events;
    std::unique_ptr<IapRewardManager> rewards;
};

// Sets products of different make-up on an entry and reads what it shows. No purchase takes place.
TEST_F(PurchasableShopEntryTest, ShowsTheAmountsTheIconAndTheContentsOfItsProduct) {
    struct Case {
        const char* name;
        int product;
        std::vector<std::string> amounts;  // "" for a hidden text
        bool tooltipButton;
        std::string tooltip;
        bool icon;
    };
    // Traced for the coin pack: the 250 coins show as a bare number and the 3 chests as x3. Chest
    // B has neither drops nor rewards, so the tooltip lists the coins alone and its button stays
    // hidden.
    const Case cases[] = {
        // A chest without contents of its own adds no line.
        {"coins and empty chests", kCoinPack, {"250", "x3"}, false, "PurchasableTooltipTitle\n\n250 Coins", false},
        {"a single item of count 1", kOneColor, {"", ""}, false, "PurchasableTooltipTitle\n\n1 Red - SnakeColor", true},
        {"a chest: its random drops, then its own rewards",
         kChestPack,
         {"", ""},
         true,
         "PurchasableTooltipTitle\n\n3 RandomCards\n40 Coins\n1 Red - SnakeColor",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* entry = Entry<ShopProductShopEntry>();
        entry->SetPurchasable(&Get<PurchasableDescription>(c.product), nullptr);
        // Each case lists two amounts, matching the two texts that Entry creates, so the index
        // stays in range for both.
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_EQ(entry->rewardCountTexts[i]->gameObject().activeSelf(), !c.amounts[i].empty());
            if (!c.amounts[i].empty()) {
                EXPECT_EQ(entry->rewardCountTexts[i]->text, c.amounts[i]);
            }
        }
        // The button appears only for the chest with contents. For the other two the tooltip text
        // can still be built, but the button is not offered.
        EXPECT_EQ(entry->tooltipButton->activeSelf(), c.tooltipButton);
        EXPECT_EQ(PurchasableTooltip::BuildText(entry->tooltip->rewards), c.tooltip);
        // An icon shows only where the description names a sprite. Among these products that is
        // the single colour, and the others must leave the image disabled.
        EXPECT_EQ(entry->iconContainer->enabled(), c.icon);
        EXPECT_EQ(entry->iconSprite, c.icon ? "Icons/Red" : "");
    }
}

// Follows the purchase from the press of the button to the record of it. The case table decides at
// which point it should stop.
TEST_F(PurchasableShopEntryTest, AGameCurrencyPurchaseIsConfirmedPaidAndGrantedOrSentToTheMissingCurrency) {
    struct Case {
        const char* name;
        int product;
        int coins;
        bool asksConfirmation;
        bool bought;
        int coinsLeft;
        std::string topMenu;  // "" for the shop itself
    };
    // The bundle costs 100 coins: 150 leaves 50, exactly 100 leaves 0, and 99 opens the menu for
    // missing coins with nothing asked or sent. The free product has a price of 0, so it goes
    // straight to the backend even with no coins.
    const Case cases[] = {
        {"affordable", kBundle, 150, true, true, 50, ""},
        {"exactly affordable", kBundle, 100, true, true, 0, ""},
        {"one coin short", kBundle, 99, false, false, 99, NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB},
        {"free: no confirmation", kFreeBundle, 0, false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user per case, so that coins and purchase counts start again. The count below
        // would otherwise include the earlier bundle.
        user = std::make_unique<BrenmoorLocalUser>();
        if (c.coins > 0) user->AddItem(Get<ItemDescription>(kCoins), c.coins);
        validation.purchased.clear();
        confirmed.clear();
        // Cleared so that the assertion further down cannot be satisfied by the confirmation kept
        // from the previous case.
        pendingConfirm = nullptr;
        queue.Reset();
        loading = Loading();
        AnalyticsUtils::ClearSentEvents();
        // Stores the items of each call, so the size tells how often the entry reported a
        // purchase.
        std::vector<std::vector<BaseItem*>> callbacks;
        auto* entry = Entry<ShopProductShopEntry>();
        entry->showPurchaseComplete = true;
        entry->SetPurchasable(&Get<PurchasableDescription>(c.product),
                              [&callbacks](const std::vector<BaseItem*>& items) { callbacks.push_back(items); });
        entry->buyButton->Press();
        EXPECT_EQ(confirmed, c.asksConfirmation ? std::vector<int>{c.product} : std::vector<int>{});
        if (c.asksConfirmation) {
            // The shop menu is passed as the previous one, so that the confirmation knows which
            // menu it was opened from.
            EXPECT_EQ(confirmPrev, below);
            EXPECT_TRUE(validation.purchased.empty()) << "nothing is sent before the confirmation";
            ASSERT_TRUE(pendingConfirm);
            // The validation service answers within this call, so payment, grant, callback and
            // queued screens are finished when it returns.
            pendingConfirm();
        }
        EXPECT_EQ(validation.purchased, c.bought ? std::vector<int32_t>{c.product} : std::vector<int32_t>{});
        EXPECT_EQ(Held(kCoins), c.coinsLeft);
        EXPECT_EQ(callbacks.size(), c.bought ? 1u : 0u);
        // The loading screen belongs to the backend call: it must not appear for the purchase that
        // is stopped for want of coins.
        EXPECT_EQ(loading.shown, c.bought ? 1 : 0);
        EXPECT_EQ(loading.hidden, loading.shown);
        // Holds in each case, also where the purchase was stopped: the player must be able to
        // press the button again.
        EXPECT_TRUE(entry->buyButton->interactable);
        EXPECT_EQ(MenuBase::topMenu() != nullptr && MenuBase::topMenu() != below ? MenuBase::topMenu()->address() : "",
                  c.topMenu);
        // The record may be missing for a user who has bought nothing, so a null result counts as
        // zero purchases.
        const auto* record = user->FindItem<ShopProductTransactionItem>();
        EXPECT_EQ(record != nullptr ? record->GetPurchaseCount(c.product) : 0, c.bought ? 1 : 0);
        // This local counter hides the fixture member of the same name for the rest of the loop
        // body.
        int events = 0;
        for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents())
            if (event.name == "gemTransaction") {
                // The event is counted as well as read, so that a purchase reported twice would
                // fail. A purchase that was stopped must send none.
                ++events;
                EXPECT_EQ(event.parameters.at("productName"), c.product == kBundle ? "Bundle" : "FreeBundle");
            }
        EXPECT_EQ(events, c.bought ? 1 : 0);
        while (MenuBase::topMenu() != nullptr && MenuBase::topMenu() != below) MenuBase::topMenu()->OnBackClick();
        // One step after closing the extra menus gives the engine time to finish with them before
        // the next case looks at the top menu.
        engine.Step(0.02f);
    }
}

TEST_F(PurchasableShopEntryTest, TheScreensOfAPurchaseRunLastItemFirstAndTheCompleteMenuLast) {
    // Enough for both rounds: two bundles at 100 coins each leave 300, so the second is not
    // stopped by the price.
    user->AddItem(Get<ItemDescription>(kCoins), 500);
    // Both rounds use the same user, so in the second the skin is already owned. Its screen is
    // expected in the queue all the same.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "with the complete menu" : "without it");
        queue.Reset();
        auto* entry = Entry<ShopProductShopEntry>();
        entry->showPurchaseComplete = complete;
        entry->SetPurchasable(&Get<PurchasableDescription>(kBundle), nullptr);
        entry->buyButton->Press();
        ASSERT_TRUE(pendingConfirm);
        pendingConfirm();
        // The bundle lists chest A, chest B and the skin. Their screens stand in the opposite
        // order, with the skin in front, while the complete menu keeps its place at the end.
        std::vector<std::string> expected = {"Viper", "B", "A"};
        if (complete) expected.push_back("complete Bundle");
        EXPECT_EQ(Queued(), expected);
        EXPECT_TRUE(user->HasItem(kSkin));
    }
}

// 150 coins cover the price of 100, so the entry's own check passes and the refusal comes from the
// backend after the confirmation.
TEST_F(PurchasableShopEntryTest, ARefusedPurchaseChangesNothingAndSaysSo) {
    user->AddItem(Get<ItemDescription>(kCoins), 150);
    validation.error = "NotEnoughResources";
    int callbacks = 0;
    auto* entry = Entry<ShopProductShopEntry>();
    entry->SetPurchasable(&Get<PurchasableDescription>(kBundle),
                          [&callbacks](const std::vector<BaseItem*>&) { ++callbacks; });
    entry->buyButton->Press();
    ASSERT_TRUE(pendingConfirm);
    pendingConfirm();
    // The balance has to end at 150 and not at 50, although the answer carries reward nodes next
    // to its error.
    EXPECT_EQ(Held(kCoins), 150);
    EXPECT_FALSE(user->HasItem(kSkin));
    EXPECT_EQ(callbacks, 0);
    // The failure is reported to the player once. Since the opener closes at once, the button and
    // the loading screen can be checked straight away.
    EXPECT_EQ(failMenus, std::vector<std::string>{""});
    EXPECT_TRUE(entry->buyButton->interactable);
    EXPECT_EQ(loading.hidden, loading.shown);
}

// Looks at the price text before and after the store's start is decided, with SetPurchasable
// called only once.
TEST_F(PurchasableShopEntryTest, TheStorePriceShowsOnceTheStoreIsReady) {
    struct Case {
        const char* name;
        bool initializedFirst;
        bool initSucceeds;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"ready at once", true, true, "$4.99", "$4.99"},
        {"ready later", false, true, "?", "$4.99"},
        {"failed to start", false, false, "?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old managers are ended from the last built to the first, before the store they were
        // given is replaced. In the first case there are none yet.
        if (rewards) rewards->Destroy();
        if (events) events->Destroy();
        if (manager) manager->Destroy();
        // A new store per case, because the previous one has already been through its start and
        // cannot show the unready state.
        store = std::make_unique<FakeStore>();
        MakeStore(c.initializedFirst);
        auto* entry = Entry<IapShopEntry>();
        engine::GameObject* price = engine::GameObject::Create("Price");
        entry->priceText = price->AddComponent<engine::Text>();
        entry->SetPurchasable(&Get<PurchasableDescription>(kStoreGems), nullptr);
        EXPECT_EQ(entry->priceText->text, c.before);
        // The entry has to update its text by itself when the start completes. If the start fails
        // it goes on showing the question mark.
        if (!c.initializedFirst) store->CompleteInitialization(c.initSucceeds);
        EXPECT_EQ(entry->priceText->text, c.after);
    }
}

// Buying through the store takes several steps, so the entry stays in a waiting state between the
// press and the outcome. The cases end it in different ways or never begin it.
TEST_F(PurchasableShopEntryTest, AStorePurchaseIsHandedOverAndWaitsForItsEnd) {
    struct Case {
        const char* name;
        bool storeReady;
        int end;  // 0 none (not started), 1 failure, 2 completion
    };
    const Case cases[] = {
        {"store not ready", false, 0},
        {"the store fails", true, 1},
        {"completed", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (rewards) rewards->Destroy();
        if (events) events->Destroy();
        if (manager) manager->Destroy();
        store = std::make_unique<FakeStore>();
        failMenus.clear();
        queue.Reset();
        MakeStore(c.storeReady);
        std::vector<std::vector<BaseItem*>> callbacks;
        int clicks = 0;
        auto* entry = Entry<IapShopEntry>();
        entry->uiSource = TransactionUISource::Shop;
        // The subscription is kept in a local variable so that the handler stays registered until
        // the case is over.
        engine::Subscription clicked = entry->BuyButtonClickedEvent.Subscribe([&clicks] { ++clicks; });
        entry->SetPurchasable(&Get<PurchasableDescription>(kStoreGems),
                              [&callbacks](const std::vector<BaseItem*>& items) { callbacks.push_back(items); });
        entry->buyButton->Press();
        if (!c.storeReady) {
            // An unready store is reported at once through the fail menu. The click event is not
            // raised, so listeners hear only of purchases that really start.
            EXPECT_EQ(failMenus, std::vector<std::string>{""});
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(Queued().empty()) << "nothing is enqueued";
            // Nothing was started, so there is no action to run or to end, and the steps below do
            // not apply.
            continue;
        }
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(entry->isWaiting());
        // The disabled button keeps a second press from starting another purchase while this one
        // is open.
        EXPECT_FALSE(entry->buyButton->interactable);
        EXPECT_EQ(Queued(), std::vector<std::string>{"purchase"});
        // The entry holds on to its action so that it can finish it later, when the outcome
        // arrives or when the entry itself goes away.
        ASSERT_NE(entry->purchaseProductGameAction, nullptr);
        // Until now the action has only been waiting. Lifting the pause and updating the queue
        // starts it, and it then sends the product's key to the store.
        queue.paused = false;
        queue.Update();
        ASSERT_EQ(store->purchaseRequests(), std::vector<std::string>{"405"});
        if (c.end == 1) {
            // A failure must release the entry in the same way as a success, but without calling
            // back.
            store->FailPurchase("405", PurchaseFailureReason::ProductUnavailable);
            EXPECT_TRUE(callbacks.empty());
        } else {
            store->CompletePurchase("405", "tx-1");
            // The store's completion is followed by the answer of the validation service, which
            // supplies the items. The callback is checked only after both, and it must have come
            // once with the one granted item.
            storeValidation.AnswerGrant({{10029, 50}});
            ASSERT_EQ(callbacks.size(), 1u);
            ASSERT_EQ(callbacks[0].size(), 1u);
            EXPECT_EQ(callbacks[0][0]->itemDescription()->id, 10029);
        }
        // Common to both outcomes: the entry no longer waits, the button works and the pointer to
        // the finished action is dropped.
        EXPECT_FALSE(entry->isWaiting());
        EXPECT_TRUE(entry->buyButton->interactable);
        EXPECT_EQ(entry->purchaseProductGameAction, nullptr);
        // The next case needs its purchase to stay in the queue long enough for Queued to see it.
        queue.paused = true;
    }
}

// The player can leave the shop while the store is still busy. The purchase action would then have
// nobody to end it and could hold up the queue.
TEST_F(PurchasableShopEntryTest, AnEntryDestroyedWhileWaitingEndsItsPurchaseActionAndHearsNoMore) {
    MakeStore(true);
    auto* entry = Entry<IapShopEntry>();
    int callbacks = 0;
    entry->SetPurchasable(&Get<PurchasableDescription>(kStoreGems),
                          [&callbacks](const std::vector<BaseItem*>&) { ++callbacks; });
    entry->buyButton->Press();
    queue.paused = false;
    queue.Update();
    // Makes sure that the action is really running. If it were not, the null check after the
    // destruction would pass without proving anything.
    ASSERT_NE(queue.currentGameAction(), nullptr);
    // Removes the entry within this call, so the entry pointer must not be used below this line.
    engine::DestroyImmediate(&entry->gameObject());
    queue.Update();
    EXPECT_EQ(queue.currentGameAction(), nullptr) << "the purchase action was finished";
    // The late completion and grant still reach the managers, but the destroyed entry must no
    // longer be called and its callback must stay silent.
    store->CompletePurchase("405", "tx-2");
    storeValidation.AnswerGrant({{10029, 50}});
    EXPECT_EQ(callbacks, 0);
}

}  // namespace purchasable_shop_entry_test
}  // namespace brenmoor
