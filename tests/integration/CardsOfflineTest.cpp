// Cosmetic cards through the running game on the offline backend: new cards counted on the
// main menu, a card bought from its chooser (the price paid on the device, the card added, the
// device's backend agreeing in the save read back as the next start reads it), the seen card
// sent once as "SetViewedItems" and nothing sent when nothing new was seen; the buy, unlocked,
// equip, conditions and filter menus are compared with stored pictures.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/services/IValidationService.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescriptionUtils.h"
#include "data/items/ItemNodes.h"
#include "data/items/PlayerItems.h"
#include "data/saves/DataStorage.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/CustomizationFilter.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/main/MainMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace cards_offline {
namespace {

constexpr int EMBER_ID = 90701;
constexpr int PUFF_ID = 10450;
constexpr int BLUE_ID = 10412;
constexpr int GOLD_ID = 10413;
constexpr int SPIKE_ID = 10421;
constexpr int PROMO_GEMS_ID = 10030;

// What the menus send, on its way to the device's backend. It lives for the whole run: a
// menu still open when the application goes keeps its pointer.
class SpyValidation final : public IValidationService {
public:
    static SpyValidation& Get() {
        static SpyValidation spy;
        return spy;
    }
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void BuyCardItem(const Description& itemDescription) override {
        bought.push_back(itemDescription.id);
        if (IValidationService* target = Target()) target->BuyCardItem(itemDescription);
    }
    void SetViewedItems(const std::vector<int32_t>& itemIds) override {
        viewed.push_back(itemIds);
        if (IValidationService* target = Target()) target->SetViewedItems(itemIds);
    }
    void EquipDeathEffect(int32_t deathEffectId) override {
        if (IValidationService* target = Target()) target->EquipDeathEffect(deathEffectId);
    }
    std::vector<int32_t> bought;
    std::vector<std::vector<int32_t>> viewed;

private:
    static IValidationService* Target() {
        return MainController::instance != nullptr ? MainController::instance->validationService.get() : nullptr;
    }
    std::string name_ = "ValidationService";
};

struct CardsOffline : Startup {
    CardsOffline() { BackendStandIn::Set(nullptr); }
    ~CardsOffline() override {
        ui.Unsubscribe();
        CardSelectionServices::Get().validationService = nullptr;
    }

    // The shipped database with a death effect on sale for the starting 100 gems, and the blue
    // colour, the spike segment and that effect marked new until seen.
    static void InstallCards() {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        for (const char* key : {"\"Cosmetics/Colors/Blue\": {", "\"Cosmetics/Segments/Spike\": {"}) {
            const std::size_t record = text.find(key);
            ASSERT_NE(record, std::string::npos);
            const std::string list = "\"componentDescriptions\": [";
            const std::size_t at = text.find(list, record);
            text.replace(at + list.size(), 0, R"({"_t": "ItemViewedComponentDescription", "id": 9}, )");
        }
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90701, "path": "Cosmetics/DeathEffects/Ember", "typeName": "SnakeDeathEffectDescription", "rarity": 2},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Cosmetics/DeathEffects/Ember": {"id": 90701, "prefabReference": "Prefabs/DeathEffects/Puff",
                          "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 9},
                          {"_t": "CardComponentDescription", "id": 1, "rarityType": 2, "cosmeticType": 3, "order": 1},
                          {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [], "cashCosts": [{"count": 100}]}}]},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    void StartAtMainMenu() {
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        spy = &SpyValidation::Get();
        spy->bought.clear();
        spy->viewed.clear();
        CardSelectionServices::Get().validationService = []() -> IValidationService* { return &SpyValidation::Get(); };
    }
    void ExpectDrawnAsStored(const std::string& picture) {
        Frame();
        Frame();
        brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {picture});
    }

    static MainController& Mc() { return *MainController::instance; }
    static LocalUserNode& Record() { return *Mc().offlineUserService->localUserNode(); }
    static int Held(int id) { return Mc().localUser->GetItemCount(*FindItemDescription(id), false); }
    // The user as the next start reads it from the save.
    std::unique_ptr<OfflineUserService> Restarted() const {
        OfflineUserService::Settings settings;
        settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
        auto restarted = std::make_unique<OfflineUserService>(nullptr, std::move(settings));
        restarted->GetOrCreateUser("analytics", nullptr);
        return restarted;
    }
    // A card the user and the device's backend both hold, as a chest drops it.
    static void Give(int id) {
        BaseItem* item = Mc().localUser->AddItem(*FindItemDescription(id), 1).front();
        LocalUserNodeExtensions::AddItem(Record(), *item);
    }
    template <class T>
    static T* Open() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = menu->gameObject().GetComponent<T>(); found && !menu->gameObject().IsPendingDestroy())
                return found;
        return nullptr;
    }
    // The new cosmetics' count (the main menu holds other counts too).
    static UITextNotificationCountPanel* CountPanel() {
        if (MainMenu::instance == nullptr) return nullptr;
        for (auto* panel : MainMenu::instance->gameObject().GetComponentsInChildren<UITextNotificationCountPanel>(true))
            if (panel->gameObject().name() == "NewCardsCountPanel") return panel;
        return nullptr;
    }
    static CardSelectionEntry* EntryOf(int id) {
        auto* chooser = Open<DeathEffectSelectionMenu>();
        if (chooser == nullptr) return nullptr;
        for (CardSelectionEntry* entry : chooser->entries())
            if (entry->descriptionLink()->id == id) return entry;
        return nullptr;
    }
    bool OpenChooser() {
        ItemDescriptionUtils::menus()->OpenDeathEffectSelection(
            *DescriptionDatabase::instance().FindDescription<SnakeDeathEffectDescription>(PUFF_ID));
        return RunUntil(
            [] {
                CardSelectionEntry* entry = EntryOf(EMBER_ID);
                return entry != nullptr && entry->cardEntry() != nullptr && entry->cardEntry()->itemDescription() != nullptr;
            },
            60);
    }
    bool CloseTop() {
        MenuBase* top = MenuBase::topMenu();
        if (top == nullptr) return false;
        engine::WeakRef<MenuBase> closing(top);
        top->OnBackClick();
        // Gone at the end of the frame.
        return RunUntil([closing] { return closing.Get() == nullptr; }, 30);
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    SpyValidation* spy = nullptr;
};

TEST_F(CardsOffline, NewCardsAreCountedOnTheMainMenuACardIsBoughtOfflineAndSeenCardsAreSentOnce) {
    ASSERT_NO_FATAL_FAILURE(InstallCards());
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    UITextNotificationCountPanel* panel = CountPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->content->activeSelf()) << "nothing new yet";
    ASSERT_EQ(Held(PROMO_GEMS_ID), 100);

    // Two cards dropped while the main menu shows; the panel counts them when it shows again.
    Give(BLUE_ID);
    Give(SPIKE_ID);
    ASSERT_TRUE(OpenChooser());
    EXPECT_TRUE(MainMenu::instance->menuBase()->hidden());
    ASSERT_TRUE(CloseTop());
    EXPECT_TRUE(spy->viewed.empty()) << "no new death effect was seen";
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(panel->countText->text, "2");

    // The locked effect on sale: its buy menu, paid with exactly the gems held.
    ASSERT_TRUE(OpenChooser());
    CardSelectionEntry* ember = EntryOf(EMBER_ID);
    ASSERT_NE(ember->cardEntry(), nullptr);
    EXPECT_TRUE(ember->cardEntry()->isLocked());
    EXPECT_TRUE(ember->cardEntry()->buyButton->activeSelf());
    ember->OnPointerClick();
    Frame();
    BuyCardsAndUnlockMenu* buy = Open<BuyCardsAndUnlockMenu>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->nameText->text, "Ember");
    EXPECT_EQ(buy->buyButton->costText->text, "100");
    ExpectDrawnAsStored("buy_card_menu");
    buy->buyButton->OnBuyClick();
    Frame();
    EXPECT_EQ(Held(PROMO_GEMS_ID), 0);
    EXPECT_EQ(Held(EMBER_ID), 1);
    EXPECT_EQ(spy->bought, (std::vector<int32_t>{EMBER_ID}));
    EXPECT_FALSE(ember->cardEntry()->isLocked()) << "the entry unlocks at once";
    ASSERT_NE(Open<CardUnlockedMenu>(), nullptr);
    EXPECT_EQ(Open<BuyCardsAndUnlockMenu>(), nullptr);
    ExpectDrawnAsStored("card_unlocked_menu");
    ASSERT_TRUE(CloseTop());

    // Equipping it closes the confirmation and the chooser; the chooser sends the new card it
    // showed, once.
    ember->OnPointerClick();
    Frame();
    EquipCardMenu* equip = Open<EquipCardMenu>();
    ASSERT_NE(equip, nullptr);
    ExpectDrawnAsStored("equip_card_menu");
    engine::WeakRef<DeathEffectSelectionMenu> chooser(Open<DeathEffectSelectionMenu>());
    equip->OnConfirmClick();
    ASSERT_TRUE(RunUntil([chooser] { return chooser.Get() == nullptr && AtMainMenu(); }, 30));
    EXPECT_EQ(Mc().localUser->playerProfileItem()->deathEffectId, EMBER_ID);
    ASSERT_EQ(spy->viewed, (std::vector<std::vector<int32_t>>{{EMBER_ID}}));

    // The device's backend agrees, in the save the next start reads.
    Mc().offlineUserService->ForceFlush();
    std::unique_ptr<OfflineUserService> restarted = Restarted();
    ASSERT_NE(restarted->localUserNode(), nullptr);
    const LocalUserNode& saved = *restarted->localUserNode();
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(saved, *FindItemDescription(EMBER_ID)), 1);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(saved, *FindItemDescription(PROMO_GEMS_ID)), 0);
    const ItemNode* node = LocalUserNodeExtensions::FindItem(saved, EMBER_ID);
    ASSERT_NE(node, nullptr);
    const auto* viewed = ItemNodeExtensions::FindComponent<ItemViewedComponentNode>(*node);
    ASSERT_NE(viewed, nullptr);
    EXPECT_TRUE(viewed->viewed);
}

TEST_F(CardsOffline, TheConditionsAndFilterMenusAsDrawn) {
    ASSERT_NO_FATAL_FAILURE(InstallCards());
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    UnlockCardConditionsMenu* conditions =
        UnlockCardConditionsMenu::Create(*FindItemDescription(GOLD_ID), MenuBase::topMenu());
    ASSERT_NE(conditions, nullptr);
    // The shipped shop sells the colour alone and in a bundle named after its gems.
    EXPECT_EQ(conditions->rewardContextsText->text, "Comes with Gold\nComes with Gems");
    ExpectDrawnAsStored("unlock_card_conditions_menu");
    ASSERT_TRUE(CloseTop());

    std::vector<CustomizationFilterValue> chosen;
    ASSERT_NE(CustomizationFilterMenu::Create(CustomizationFilterValue::OWNED,
                                              [&](CustomizationFilterValue value) { chosen.push_back(value); }),
              nullptr);
    ExpectDrawnAsStored("customization_filter_menu");
    ASSERT_TRUE(CloseTop());
    EXPECT_EQ(chosen, (std::vector<CustomizationFilterValue>{CustomizationFilterValue::OWNED}));
}

}  // namespace
}  // namespace cards_offline
}  // namespace brenmoor::testing
