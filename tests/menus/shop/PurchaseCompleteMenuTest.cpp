/*
 * Exercises the screen shown after a purchase, first by creating the menu directly and then by
 * letting the game action queue open it. The fixture installs a small description database, the
 * menu templates and a menu opener. The database and the opener are static state that the menu and
 * the queued action read, so they have to be in place before either is used. Menus are closed
 * through their own click handlers, and a frame is stepped before the next menu opens or the queue
 * moves on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/MetaDescriptions.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchaseCompleteMenu.h"
#include "meta/shop/ShopGameActions.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {

// A product of 50 gems, a single item sold by an offer, and one sold by nothing.
constexpr const char* kPurchaseDatabase = R"({"links": [
    {"id": 10029, "path": "PaidGems", "typeName": "ItemDescription"},
    {"id": 40001, "path": "Gems50", "typeName": "IapDescription"},
    {"id": 40002, "path": "OneChest", "typeName": "IapDescription"},
    {"id": 40003, "path": "Unsold", "typeName": "IapDescription"},
    {"id": 45001, "path": "StarterPack", "typeName": "ShopOfferItemDescription"}],
  "descriptions": {
    "PaidGems": {"id": 10029},
    "Gems50": {"id": 40001, "iconSpriteReference": "Icons/Gems",
               "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 50}]}},
    "OneChest": {"id": 40002, "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 1}]}},
    "Unsold": {"id": 40003},
    "StarterPack": {"id": 45001, "shopOfferType": 1, "purchasable": 40002}}})";

class PurchaseCompleteMenuTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* ROOT = "Test/ShopRoot";
    // ROOT has to be registered before Create can build the root menu from it.
    PurchaseCompleteMenuTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kPurchaseDatabase));
        RegisterPlainMenuTemplate(ROOT);
        RegisterPurchaseCompleteMenuTemplates();
        root = MenuBase::Create(ROOT, nullptr, false);
        // The opener names no menu to appear over, unlike the direct call in the first test, so
        // the queue test checks separately that the root stays visible.
        ShowPurchaseCompleteGameAction::SetMenuOpener(
            [](const PurchasableDescription* purchasable) { return PurchaseCompleteMenu::Create(purchasable); });
    }
    // Both settings are static and would outlive the fixture, so they are cleared for whichever
    // test runs next.
    ~PurchaseCompleteMenuTest() override {
        ShowPurchaseCompleteGameAction::SetMenuOpener(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Callers dereference the result without a null check, so the id has to exist in the JSON
    // above.
    const IapDescription* Iap(int id) { return DescriptionDatabase::instance().FindDescription<IapDescription>(id); }
    void Frame() { engine.Step(1.0f / 60.0f); }

    GameActionQueue queue;
    MenuBase* root = nullptr;
};

TEST_F(PurchaseCompleteMenuTest, ShowsTheAmountOrTheOfferThatSoldIt) {
    struct Case {
        int iap;
        std::string shown;
    };
    // 40001 grants 50 of a resource and shows that count. 40002 grants a count of 1 and shows the
    // title key built from the path of the offer that sells it. 40003 has neither rewards nor an
    // offer and gives an empty string.
    for (const Case& c : {Case{40001, "50"}, Case{40002, "shopOffer_StarterPack_title"}, Case{40003, ""}})
        EXPECT_EQ(PurchaseCompleteMenu::AmountOrOfferTitle(*Iap(c.iap)), c.shown) << c.iap;
    // On the menu, over the given one: a product no offer sells says so in its own text.
    for (const Case& c : {Case{40001, "50"}, Case{40002, "shopOffer_StarterPack_title"},
                          Case{40003, PurchaseCompleteMenu::DEFAULT_TEXT}}) {
        MenuBase* shown = PurchaseCompleteMenu::Create(Iap(c.iap), root);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject().GetComponent<PurchaseCompleteMenu>()->countNameText->text, c.shown) << c.iap;
        EXPECT_FALSE(root->hidden());
        shown->OnBackClick();
        Frame();
    }
}

TEST_F(PurchaseCompleteMenuTest, TheScreensComeBeforeWhatIsQueuedAndEndWhenTheirMenuCloses) {
    // Ends itself inside Start, so it needs no further update once the queue has started it.
    struct Marker final : IGameAction {
        void Start() override { EndEvent.Invoke(this); }
    };
    // The marker goes in first, so finding the screen's action current after one update shows that
    // TryEnqueue put it ahead of what was already waiting.
    queue.EnqueueGameAction(std::make_shared<Marker>());
    ShowPurchaseCompleteGameAction::TryEnqueue(queue, Iap(40001));
    ASSERT_EQ(queue.QueuedCount(), 2u);
    queue.Update();
    ASSERT_NE(dynamic_cast<ShowPurchaseCompleteGameAction*>(queue.currentGameAction()), nullptr)
        << "the purchase-complete screen goes first";
    MenuBase* shown = MenuBase::topMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->address(), ShowPurchaseCompleteGameAction::PREFAB_NAME);
    auto* menu = shown->gameObject().GetComponent<PurchaseCompleteMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->countNameText->text, "50");
    EXPECT_EQ(menu->iconSprite, "Icons/Gems");
    EXPECT_FALSE(root->hidden()) << "shown over the top menu";
    menu->OnOkClick();
    Frame();
    // By the end of this update the closed screen's action is gone and the marker has both started
    // and ended, which leaves nothing current and nothing queued.
    queue.Update();
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(queue.QueuedCount(), 0u);

    // The ads-removed notes: each over the top menu, each ended by closing it.
    for (std::shared_ptr<IGameAction> action : std::vector<std::shared_ptr<IGameAction>>{
             std::make_shared<RemoveInterstitialAdsGameAction>(), std::make_shared<RemoveRewardedAdsGameAction>()}) {
        queue.EnqueueGameAction(action);
        queue.Update();
        ASSERT_EQ(queue.currentGameAction(), action.get());
        MenuBase* note = MenuBase::topMenu();
        // Stops the test if no note opened, since the back click below would otherwise go to the
        // root menu.
        ASSERT_NE(note, root);
        EXPECT_FALSE(root->hidden());
        note->OnBackClick();
        Frame();
        queue.Update();
        EXPECT_EQ(queue.currentGameAction(), nullptr);
    }
}

}  // namespace
