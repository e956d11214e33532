// The messenger's consumers through the root on the offline backend: a fan-VIP mark from the
// device's messenger server is applied once and reported, a customer-service gift waits while
// the main menu is covered, a completed store purchase queues its screens in order, and a lobby
// invite's seen mark is on disk at once, so that a run killed without Destroy keeps it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/MetaItems.h"
#include "engine/Templates.h"
#include "engine/http/HttpClient.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "menus/shop/PurchaseCompleteMenu.h"
#include "meta/IapRewardManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/ShopGameActions.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/FriendsWiring.h"
#include "social/FanVipManager.h"
#include "social/GiftManager.h"
#include "social/InboxManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace messenger_consumers_offline_test {

// One key serves both Register and Create in the gift test; the template must be registered under
// it before MenuBase::Create asks for it.
constexpr const char* kCover = "Prefabs/Test/MessengerConsumersCover";

// Counts what would leave the device; answers nothing.
class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    // The running count doubles as the request id, so the first request gets 1. The completion is
    // dropped uncalled, which leaves a request without an answer instead of failing it.
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

// The hooks set here are static and would outlive one test, so the destructor takes back each one.
// Its body runs before the base class tears down, so that teardown already works without them.
struct OfflineConsumers : Startup {
    OfflineConsumers() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~OfflineConsumers() override {
        // The gift test's opener holds a reference to a local vector, which is gone once the test
        // body returns; clearing the opener here keeps later code from calling into it.
        CustomerServiceGiftGameAction::SetMenuOpener(nullptr);
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    // At the main menu with the device's messenger connected.
    MainController* Ready() {
        Launch();
        EXPECT_TRUE(RunUntil(AtMainMenu));
        MainController* mc = MainController::instance;
        // A fatal ASSERT can't be used in a function that returns a value, so failures are only
        // recorded and the pointer may come back null. The && keeps the wait from touching a null
        // controller, and each test asserts the result before using it.
        EXPECT_TRUE(mc != nullptr && RunUntil([mc] { return mc->messenger->IsMessengerConnected(); }, 300));
        return mc;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Members are initialised before the constructor body runs, so the client exists when it is
    // handed out there. Shared ownership lets a test still read the count.
    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
};

TEST_F(OfflineConsumers, AFanVipMarkIsAppliedOnceAndReported) {
    MainController* mc = Ready();
    ASSERT_NE(mc, nullptr);
    int changed = 0;
    auto subscription = mc->fanVipManager->ChangedEvent.Subscribe([&changed] { ++changed; });
    ASSERT_NE(mc->offlineFakeMessenger->MarkFanVip(static_cast<int32_t>(FanVipTier::Diamond)), nullptr);
    ASSERT_TRUE(RunUntil([&changed] { return changed > 0; }, 300));
    // The wait above ends at the first change. These extra frames give a repeated state time to
    // arrive, and a second application would raise the count to 2.
    Frames(60);
    EXPECT_EQ(changed, 1) << "applied once, however often the state is sent";
    const auto* fan = mc->localUser->FindItem<FanVipItem>();
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->tier, FanVipTier::Diamond);
    // Reported: the device's backend record made the same change.
    const FanVipItemNode* recorded = nullptr;
    // Looks in the backend's own node, not in the local user checked above, so a change made only
    // on the client leaves the pointer null and fails the assertion.
    if (const LocalUserNode* node = mc->offlineUserService->localUserNode(); node != nullptr && node->items)
        for (const auto& item : *node->items)
            if (auto* fanNode = dynamic_cast<const FanVipItemNode*>(item.get())) recorded = fanNode;
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->tier, 1);
    // The count starts with the fixture, so requests made during Launch would show here too.
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(OfflineConsumers, ACustomerServiceGiftWaitsUntilTheMainMenuShows) {
    MainController* mc = Ready();
    ASSERT_NE(mc, nullptr);
    std::vector<std::string> opened;
    // Records each opening as id and text, for example "m1:sorry for the trouble", with "?" for a
    // missing payload. It returns false and never calls the callback, and the gift must still
    // leave the manager's list, as the end of the test checks.
    CustomerServiceGiftGameAction::SetMenuOpener([&opened](const std::string& messageId,
                                                           const std::shared_ptr<const SendGiftMessagePayload>& gift,
                                                           std::function<void()>) {
        opened.push_back(messageId + ":" + (gift ? gift->text.value_or("") : "?"));
        return false;
    });
    engine::Templates::Get().Register(kCover, [](engine::GameObject& root) { root.AddComponent<MenuBase>(); });
    MenuBase* cover = MenuBase::Create(kCover, MenuBase::topMenu(), true);
    ASSERT_NE(cover, nullptr);
    Frames(2);
    EXPECT_FALSE(mc->giftManager->enabled()) << "the main menu is hidden";
    const OfflineMessage* gift = mc->offlineFakeMessenger->AddGiftMessage("sorry for the trouble");
    ASSERT_NE(gift, nullptr);
    // The gift has to reach the manager first. Only then do the following frames prove that it is
    // held back, and not merely still on its way.
    ASSERT_TRUE(RunUntil([mc] { return !mc->giftManager->giftMessages().empty(); }, 300));
    Frames(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(mc->giftManager->giftMessages().size(), 1u);

    cover->OnBackClick();
    ASSERT_TRUE(RunUntil([&opened] { return !opened.empty(); }, 100));
    EXPECT_EQ(opened, (std::vector<std::string>{gift->messageId + ":sorry for the trouble"}));
    EXPECT_TRUE(mc->giftManager->giftMessages().empty());
}

TEST_F(OfflineConsumers, ACompletedStorePurchaseQueuesItsScreensInOrder) {
    MainController* mc = Ready();
    ASSERT_NE(mc, nullptr);
    DescriptionDatabase& db = DescriptionDatabase::instance();
    // Any skin will do, so the first is kept. Its address matters: the queued action is recognised
    // later by comparing pointers with it.
    const SnakeSkinItemDescription* skin = nullptr;
    for (SnakeSkinItemDescription& candidate : db.FindDescriptions<SnakeSkinItemDescription>())
        if (skin == nullptr) skin = &candidate;
    ASSERT_NE(skin, nullptr);
    BaseItem* snake = mc->localUser->FindOrCreateItem(*skin);
    BaseItem* gems =
        mc->localUser->AddItem(*db.FindDescription<ItemDescription>(IapRewardManager::GEMS_ID), 80).front();
    ASSERT_TRUE(snake != nullptr && gems != nullptr);
    // Both packs are blank and differ only by address. The queued action keeps the pointer to its
    // pack, so these locals must live as long as the screens are in use.
    IapDescription gemPack;
    IapDescription snakePack;
    std::vector<std::vector<BaseItem*>> completed;
    auto subscription = mc->IapRewardManager->IAPPurchaseCompleteEvent.Subscribe(
        [&completed](const std::vector<BaseItem*>& items) { completed.push_back(items); });

    // Pausing keeps both actions in the queue, where they can be inspected before one starts.
    mc->gameActionQueue->paused = true;
    StoreProduct product{"sku", "tx-1", std::nullopt, "", ""};
    // The gems are bought first, yet the snake's screen is expected ahead of the purchase screen.
    // The completion events keep the purchase order, {gems} and then {snake}.
    mc->purchaseEventManager->PurchaseSuccessEvent.Invoke(&gemPack, product, {gems});
    mc->purchaseEventManager->PurchaseSuccessEvent.Invoke(&snakePack, product, {snake});
    std::vector<std::string> queued;
    // The search serves as a visitor: answering false for every action keeps it going to the end
    // of the queue.
    mc->gameActionQueue->HasQueuedGameAction([&](IGameAction* action) {
        if (auto* s = dynamic_cast<SnakeUnlockedGameAction*>(action))
            queued.push_back(s->snake == skin ? "snake" : "?");
        if (auto* p = dynamic_cast<ShowPurchaseCompleteGameAction*>(action))
            queued.push_back(p->purchasable == &gemPack ? "complete" : "?");
        return false;
    });
    EXPECT_EQ(queued, (std::vector<std::string>{"snake", "complete"}));
    EXPECT_EQ(completed, (std::vector<std::vector<BaseItem*>>{{gems}, {snake}}));

    // The screens open one after the other, as the root draws them.
    mc->gameActionQueue->paused = false;
    ASSERT_TRUE(RunUntil([] { return CountEverywhere<ChestSnakeUnlockedMenu>() == 1; }, 60));
    // With the snake screen open, a count of zero shows that the second action waits for the first
    // to be closed.
    EXPECT_EQ(CountEverywhere<PurchaseCompleteMenu>(), 0u);
    engine::FindObjectOfType<ChestSnakeUnlockedMenu>(true)->OnCloseClick();
    ASSERT_TRUE(RunUntil([] { return CountEverywhere<PurchaseCompleteMenu>() == 1; }, 60));
    EXPECT_EQ(CountEverywhere<ChestSnakeUnlockedMenu>(), 0u);
}

TEST_F(OfflineConsumers, ALobbyInviteBecomesAnInboxEntryWhoseSeenMarkSurvivesAKill) {
    MainController* mc = Ready();
    ASSERT_NE(mc, nullptr);
    InboxManager& inbox = *mc->inboxManager;
    const OfflineMessage* invite = mc->offlineFakeMessenger->CreateInvite("friend-1");
    ASSERT_NE(invite, nullptr);
    const std::string id = invite->messageId;
    ASSERT_TRUE(RunUntil([&inbox] { return !inbox.messages().empty(); }, 300));
    ASSERT_EQ(inbox.messages().size(), 1u);
    auto* entry = dynamic_cast<LobbyInviteInboxMessage*>(inbox.messages()[0].get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->messageId(), id);
    EXPECT_EQ(entry->originUserId(), "friend-1");
    EXPECT_FALSE(entry->lobbyCode.empty());
    EXPECT_GT(entry->expireTime(), entry->dateReceived());
    entry->Seen();

    // What a kill leaves is what is on disk now: no Destroy, no quit.
    ASSERT_NE(Prefs::Store(), nullptr);
    // Copied now because the store is closed further down, and the same folder is needed to open
    // it again.
    const std::filesystem::path folder = Prefs::Store()->Folder();
    // A second reader sees only what the files hold; asking Prefs could return a value still in
    // memory. It runs before CloseStore, so a write at closing can't make the check pass.
    engine::Preferences disk(folder);
    ASSERT_TRUE(disk.Load());
    // A single seen message is stored as its bare id, with no separator.
    EXPECT_EQ(disk.GetString(Prefs::KeyOf(PrefName::SeenInboxMessages)), id);

    // The next run reads that store, and the invite delivered again enters seen.
    Prefs::CloseStore();
    Prefs::OpenStore(folder);
    // Built after the store is reopened and checked before a message arrives, so its seen list can
    // only come from the stored value.
    InboxManager next(mc->messenger.get(), nullptr, mc->gameDateTime);
    EXPECT_EQ(next.seenMessages(), (std::vector<std::string>{id}));
    AddMessengerMessageReliableMessage again;
    again.messageId = id;
    again.senderUserId = "friend-1";
    again.expirationDuration = 30'000;
    LobbyInviteMessagePayload payload;
    payload.lobbyCode = std::string("ABC");
    // Raised directly on the messenger so that the first invite's id can be reused; that id ties
    // the new message to the stored mark.
    mc->messenger->PayloadReceivedEvent.Raise(again, 1, payload);
    ASSERT_EQ(next.messages().size(), 1u);
    EXPECT_TRUE(next.messages()[0]->seen);
    // The messenger outlives this local manager, so it is shut down before it goes out of scope.
    next.Destroy();
}

}  // namespace messenger_consumers_offline_test
}  // namespace brenmoor::testing
