// A player's roads through the shipped shop, guild and advert records, on the device's own
// backend and with nothing added to the database: a game-currency product costs what its record
// says, a guild is created at the shipped price, found by the search and joined, and the main
// menu's gift video plays on the device's advert and grants its record's reward.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "core/collections/IdPool.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/Costs.h"
#include "data/items/ShopProducts.h"
#include "data/items/VideoAdItems.h"
#include "data/nodes/GuildResultInterfaces.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Button.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/gifts/GiftVideoMenus.h"
#include "menus/main/MainMenu.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"
#include "root/AdsWiring.h"
#include "services/adsdk/AdMediationSdk.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor::testing {
namespace shipped_shop_guild_ads_road_test {
namespace {

constexpr int kGems = 10029;
constexpr int kPromoGems = 10030;
constexpr int kCoins = 10031;
// The shipped tokens bundle, sold for coins.
constexpr int kTokenBundle = 30003;
constexpr int kGuildRules = 30400;
constexpr const char* kConfirmMenu = "Prefabs/Shop/BuyShopProductConfirmMenu";

// Takes requests without ever calling their completion, so code that waits for a web reply gets
// none. Each Send returns the new count as its handle, starting at 1, and the count lets a test
// prove that no request was made.
class DeviceOnlyHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

// Puts the device's own backend and the silent client in place before any test calls Launch. The
// http member is initialised before the constructor body runs, so it can be handed to both static
// setters there.
struct ShippedRoads : Startup {
    ShippedRoads() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
        InstallDatabase();
    }
    ~ShippedRoads() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
        // The advert outcomes live in an object that outlasts the fixture, so one left unused
        // would otherwise be played in a later test.
        DeviceAdMediationSdk().showOutcomes.clear();
    }
    static MainController& Mc() { return *MainController::instance; }
    static const ItemDescription& Item(int id) {
        // The result is dereferenced unchecked, so the id has to exist in the installed database
        // as an item.
        return *DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
    static int Held(int id) { return Mc().localUser->GetItemCount(Item(id), false); }
    // On the device and in the device backend's record alike.
    static void Give(int id, int count) {
        Mc().localUser->AddItem(Item(id), count);
        IdPoolInt32 uids(910000);
        LocalUserNodeExtensions::AddItem(*Mc().offlineUserService->localUserNode(), Item(id), uids, count);
    }
    // Finds a live T in two passes: first among objects active in the hierarchy, then on the
    // objects of the open menus themselves, where being active is not required. Components pending
    // destruction are skipped in both, so a menu that is closing is not returned. The result is
    // null when neither pass finds one.
    template <class T>
    static T* Open() {
        for (T* found : engine::FindObjectsOfType<T>(true))
            if (!found->IsPendingDestroy() && found->gameObject().activeInHierarchy()) return found;
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (T* found = menu->gameObject().GetComponent<T>(); found != nullptr && !found->IsPendingDestroy())
                return found;
        return nullptr;
    }
    std::shared_ptr<DeviceOnlyHttpClient> http = std::make_shared<DeviceOnlyHttpClient>();
};

TEST_F(ShippedRoads, AShopProductBoughtWithCoinsLowersTheBalanceByItsRecordsPrice) {
    Launch();
    // Held and Give go through MainController::instance, so they are used only once the start-up
    // has reached the main menu.
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    const auto* product = DescriptionDatabase::instance().FindDescription<ShopProductDescription>(kTokenBundle);
    ASSERT_NE(product, nullptr);
    // Cost and reward must each have exactly one entry, because only index 0 is read and the
    // balances below are worked out from it alone.
    ASSERT_EQ(product->costs.resourceCosts.size(), 1u);
    ASSERT_EQ(product->costs.resourceCosts[0].resourceItemDescription->id, kCoins) << "sold for coins";
    ASSERT_EQ(product->rewards.resourceRewards.size(), 1u);
    const int price = product->costs.resourceCosts[0].count;
    const int rewardId = product->rewards.resourceRewards[0].resourceItemDescription->id;
    const int rewardCount = product->rewards.resourceRewards[0].count;
    ASSERT_GT(price, 0);
    // The extra 30 keeps the purchase affordable whatever the starting balance: with a price of
    // 100, 130 coins are added and at least 30 remain after paying.
    Give(kCoins, price + 30);
    const int coins = Held(kCoins);
    const int rewardHeld = Held(rewardId);
    // The template is registered only if absent, so a prefab already known under this path is used
    // as it is.
    if (!engine::Templates::Get().Contains(kConfirmMenu))
        engine::Templates::Get().Register(kConfirmMenu, [](engine::GameObject& root) {
            root.AddComponent<MenuBase>();
            root.AddComponent<ConfirmMenu>();
        });
    // A shop entry of the product inside the top menu, as the shop lists it.
    engine::GameObject* object = engine::GameObject::Create("Entry");
    if (MenuBase* top = MenuBase::topMenu()) object->transform().SetParent(&top->gameObject().transform());
    auto* entry = object->AddComponent<ShopProductShopEntry>();
    engine::GameObject* button = engine::GameObject::Create("BuyButton");
    button->transform().SetParent(&object->transform());
    entry->buyButton = button->AddComponent<engine::Button>();
    std::vector<int> granted;
    // The callback keeps just the description ids, and a filled list is also the signal that the
    // purchase has finished.
    entry->SetPurchasable(product, [&granted](const std::vector<BaseItem*>& items) {
        for (BaseItem* item : items) granted.push_back(item->itemDescription()->id);
    });
    entry->buyButton->Press();
    // No frame runs between the press and this lookup, so the confirm menu has to be on top by the
    // time Press returns.
    auto* confirm = MenuBase::topMenu() != nullptr
                        ? MenuBase::topMenu()->gameObject().GetComponentInChildren<ConfirmMenu>()
                        : nullptr;
    ASSERT_NE(confirm, nullptr) << "the price is confirmed first";
    EXPECT_EQ(Held(kCoins), coins) << "nothing paid before the confirmation";
    confirm->OnConfirmClick();
    ASSERT_TRUE(RunUntil([&] { return !granted.empty(); }, 60));
    // Comparing the whole list also catches a reward granted twice or an additional item beside
    // it.
    EXPECT_EQ(granted, std::vector<int>{rewardId});
    EXPECT_EQ(Held(kCoins), coins - price);
    EXPECT_EQ(Held(rewardId), rewardHeld + rewardCount);
    const auto* record = Mc().localUser->FindItem<ShopProductTransactionItem>();
    ASSERT_NE(record, nullptr) << "the shipped purchase record";
    EXPECT_EQ(record->GetPurchaseCount(kTokenBundle), 1);
}

TEST_F(ShippedRoads, AGuildIsCreatedAtTheShippedPriceFoundByTheSearchAndJoined) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    GuildManager& guilds = *Mc().guildManager;
    // The guild calls below are made only after the messenger has connected.
    ASSERT_TRUE(RunUntil([&] { return Mc().messenger->IsConnected(); }, 300));
    const GuildDescription* rules = guilds.guildDescription();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->id, kGuildRules);
    EXPECT_GE(rules->nameMinLength, 1);
    EXPECT_GT(rules->nameMaxLength, rules->nameMinLength);
    EXPECT_GT(rules->maxUsers, 1);

    // The first guild costs the initial price, which the starting gems pay.
    std::unique_ptr<CostDescription> cost = guilds.creationCost();
    ASSERT_NE(cost, nullptr);
    const int price = cost->GetCount();
    ASSERT_GT(price, 0);
    // Both gem kinds are added together here and after the purchase, so the test does not depend
    // on which is spent first. With 30 and 20 held and a price of 40, the sum must fall from 50 to
    // 10.
    const int gems = Held(kGems) + Held(kPromoGems);
    ASSERT_GE(gems, price) << "a new player can found a guild";
    guilds::Guild settings;
    settings.name("Night Owls");
    settings.joinPolicy(JoinPolicy::Public);
    bool created = false;
    int answers = 0;
    guilds.CreateGuild(settings, [&](const IOwnDetailGuildResultNode* result) {
        ++answers;
        created = IsGuildSuccess(result);
    });
    // Counting the answers instead of setting a flag makes a doubled reply visible: if two arrive
    // before the condition is next checked, the count is 2 and the wait runs out.
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }, 100));
    ASSERT_TRUE(created);
    EXPECT_EQ(guilds.localUserRole(), Role::Owner);
    EXPECT_EQ(Held(kGems) + Held(kPromoGems), gems - price);
    std::unique_ptr<CostDescription> next = guilds.creationCost();
    ASSERT_NE(next, nullptr);
    EXPECT_GT(next->GetCount(), price) << "a later guild costs the default price";
    bool left = false;
    // The founded guild is left before another is joined, so the Member role checked at the end
    // can only come from the join.
    guilds.LeaveGuild([&](const IBaseGuildResultNode* result) { left = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return left; }, 100));

    // The search finds guilds by their name, within the shipped member cap and emblems.
    std::vector<std::string> found;
    bool searched = false;
    guilds.FindGuilds(std::nullopt, JoinPolicy::Public, std::nullopt, std::string("Owls"),
                      [&](const ISearchGuildsResultNode* result) {
                          // Set before the null check, so an empty answer ends the wait at once
                          // and the test then fails on the empty list, not on a timeout.
                          searched = true;
                          if (result == nullptr) return;
                          for (const ISearchGuildNode* guild : result->GetGuilds()) {
                              // A guild without a name is read as an empty string, which does not
                              // contain "Owls" and so fails the check.
                              EXPECT_NE(guild->GetName().value_or("").find("Owls"), std::string::npos);
                              EXPECT_GE(guild->GetNumPlayers(), 1);
                              EXPECT_LE(guild->GetNumPlayers(), rules->maxUsers);
                              EXPECT_NE(DescriptionDatabase::instance().FindDescription<GuildAvatarDescription>(
                                            guild->GetAvatarId()),
                                        nullptr)
                                  << "a shipped emblem";
                              found.push_back(guild->GetId().value_or(""));
                          }
                      });
    ASSERT_TRUE(RunUntil([&] { return searched; }, 100));
    ASSERT_FALSE(found.empty());
    bool joined = false;
    guilds.JoinGuild(found.front(), false,
                     [&](const IOwnDetailGuildResultNode* result) { joined = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return joined; }, 100));
    ASSERT_NE(guilds.guild(), nullptr);
    EXPECT_EQ(guilds.guild()->id(), found.front());
    EXPECT_EQ(guilds.localUserRole(), Role::Member);
    // One client serves both WebService and ConnectionValidator, so this covers requests from
    // either since the fixture was built, start-up included.
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(ShippedRoads, TheMainMenusGiftVideoPlaysOnTheDevicesAdvertAndGrantsItsReward) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    const auto* gift = DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->rewards.resourceRewards.size(), 1u);
    const int rewardId = gift->rewards.resourceRewards[0].resourceItemDescription->id;
    const int rewardCount = gift->rewards.resourceRewards[0].count;
    AdManager& ads = *Mc().adManager;
    // The provider has to be available before the menu is shown again below, or the gift button
    // could still find nothing to offer.
    ASSERT_TRUE(RunUntil([&] { return ads.HasAdProviderAvailable(*gift); }, 300))
        << "the shipped provider group reaches the device's advert";
    // The menu was built before the network came up: it looks again as it is shown.
    MenuBase* menu = MainMenu::instance != nullptr ? MainMenu::instance->menuBase() : nullptr;
    ASSERT_NE(menu, nullptr);
    menu->Hide();
    Frame();
    menu->Show();
    Frame();
    GiftButton* button = Open<GiftButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->offered());
    ASSERT_TRUE(button->canClaim());
    // Exactly one outcome is queued. The check for an empty queue further down then proves that
    // this advert was really shown and the reward not granted without it.
    DeviceAdMediationSdk().showOutcomes = {ScriptedAdMediationSdk::ShowOutcome::HiddenWithReward};
    // Read before the press, so the difference taken later is this reward alone.
    const int held = Held(rewardId);
    button->button->Press();
    GiftRewardsMenu* rewards = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also acts: whenever the privacy consent menu is open it is accepted,
            // since the video may wait behind it. The assignment on the next line keeps the found
            // menu for the checks after the wait.
            if (AdPrivacyConsentMenu* consent = Open<AdPrivacyConsentMenu>()) consent->Complete(true);
            return (rewards = Open<GiftRewardsMenu>()) != nullptr;
        },
        600))
        << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
    // The shown rewards and the balance are read only after the collect button has become active.
    ASSERT_TRUE(RunUntil([&] { return rewards->collectButton->activeSelf(); }, 300));
    EXPECT_EQ(rewards->rewardsPanel->shownRewards().size(), 1u);
    EXPECT_EQ(Held(rewardId) - held, rewardCount);
    EXPECT_EQ(DeviceAdMediationSdk().showOutcomes.size(), 0u) << "the advert was shown";
    auto* item = Mc().localUser->FindItem<GiftVideoAdItem>(gift->id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->views, 1);
    // One view is used up: with 5 views per reset, 4 must remain.
    EXPECT_EQ(item->viewsRemaining(), gift->viewsPerReset - 1);
}

}  // namespace
}  // namespace shipped_shop_guild_ads_road_test
}  // namespace brenmoor::testing
