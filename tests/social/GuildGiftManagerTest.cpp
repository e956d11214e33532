// Guild gifts over a scripted messenger and gift service on a hand-set game clock: receiving
// (repeats, reconnections, unknown kinds, bad ids, the word filter), expiry in passes and by the
// backend, claiming, and the gift of a bought product with the share action.
#include "social/GuildGiftManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IGuildGiftService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/GuildNodes.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace guild_gift_manager_test {

// Each link gives an id its path and type, and the descriptions are keyed by the same paths. Gift
// 10910 leads to 25 of item 10031; gift 10911 belongs to product 10900, while no gift names
// product 10901. Expiration times are in milliseconds.
constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10900, "path": "Shop/Pack", "typeName": "PurchasableDescription"},
  {"id": 10901, "path": "Shop/Other", "typeName": "PurchasableDescription"},
  {"id": 10910, "path": "Guilds/Gifts/Coins", "typeName": "GuildGiftDescription"},
  {"id": 10911, "path": "Guilds/Gifts/Pack", "typeName": "GuildPurchasableGiftDescription"},
  {"id": 10202, "path": "Settings/ProfanityFilter", "typeName": "ProfanityFilterDescription"}
 ],
 "descriptions": {
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Shop/Pack": {"id": 10900},
  "Shop/Other": {"id": 10901},
  "Guilds/Gifts/Coins": {"id": 10910, "expirationTime": 60000,
   "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 25}]}},
  "Guilds/Gifts/Pack": {"id": 10911, "expirationTime": 60000, "purchasable": 10900,
   "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 5}]}},
  "Settings/ProfanityFilter": {"id": 10202, "words": ["shit"], "isolatedWords": [], "ignoreChars": " ", "maskChar": "*"}
 }})";

// The game clock, moved by hand; its waits end in the first frame at or after their time.
class Clock final : public IGameDateTime {
public:
    DateTime now = DateTime(638405712000000000, DateTimeKind::Utc);  // 2024-01-10 12:00 UTC
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // The time is compared before the first suspension, so a moment already reached ends the wait
    // without a frame. Later `now` is read again once a frame, which means a test must move the
    // clock and then step the engine. `until` is taken by value, so the coroutine keeps its own
    // copy.
    engine::Routine WaitUntilDateTimeUtc(DateTime until) override {
        while (now < until) co_await engine::NextFrame{};
    }
};

// Records each request as a line of text and leaves the claims unanswered, so that a test chooses
// when and how each one ends.
class GiftService final : public IGuildGiftService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    // The message is appended even when empty, so such a share is recorded with a space at its
    // end: "share t-1 ".
    void CreateGuildIapGift(const std::string& transactionId, const std::string& message) override {
        calls.push_back("share " + transactionId + " " + message);
    }
    std::shared_ptr<IRequest> ClaimGuildGift(const std::string& messageId,
                                             std::function<void(ServerResultNode*)> callback) override {
        calls.push_back("claim " + messageId);
        // The callback is kept and not run here; until a test calls it, the claim stays pending.
        claims.push_back(std::move(callback));
        return nullptr;
    }
    std::string name = "GuildGift";
    std::vector<std::string> calls;
    std::vector<std::function<void(ServerResultNode*)>> claims;
};

// A message id created `seconds` after the clock's start.
std::string IdAt(int seconds, const char* suffix) {
    char head[16];
    // A new Clock supplies the starting time, so ids do not shift when a test has moved the
    // fixture's own clock. IdAt(-5, "-a") is "659E86BB-a", five seconds before noon.
    const DateTime time = Clock().now.AddSeconds(seconds);
    std::snprintf(head, sizeof head, "%08llX",
                  static_cast<unsigned long long>(TimeUtils::GetMillisecondsSinceEpoch(time) / 1000));
    return std::string(head) + suffix;
}

// Runs the gift manager over the fakes and writes its three events into one log, so a test can
// check both what was reported and in which order.
class GuildGiftManagerTest : public engine::testing::EngineTest {
protected:
    GuildGiftManagerTest() {
        CoroutineManager::ClearDestroyed();
        // The database has to be in place before the lookup of the coins on the next line and
        // before a gift arrives that names its description by id.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
        user.userId = "me";
        // A starting balance of 100 lets a test tell a reward that was added from a balance that
        // was merely set.
        user.AddItem(*coins, 100);
        manager = std::make_unique<GuildGiftManager>(mainController, &service, &messenger, &clock);
        mainController.UserReadyEvent.Invoke(&user);
        // A received gift is logged as "+" and its id, the other two as a word and the id. The
        // subscriptions are stored because each lasts only as long as its handle.
        subscriptions.push_back(manager->GiftReceivedEvent.Subscribe([this](const auto& g) { Note("+", g); }));
        subscriptions.push_back(manager->GiftClaimedEvent.Subscribe([this](const auto& g) { Note("claimed ", g); }));
        subscriptions.push_back(manager->GiftExpiredEvent.Subscribe([this](const auto& g) { Note("expired ", g); }));
        guild.id = "g";
    }
    ~GuildGiftManagerTest() override {
        // The handlers write to this fixture's log, so they are dropped first and nothing raised
        // during the shutdown reaches it. The database goes last, after the manager that looks
        // gifts up in it.
        subscriptions.clear();
        manager->Destroy();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    void Note(const char* what, const IGuildGiftManager::GiftPtr& gift) { log.push_back(what + gift->messageId()); }
    // The lifetime is that of the message, in milliseconds, and is separate from the expiration
    // time in the gift's description. The sequence is what the repeat filter sees within one
    // connection.
    void Deliver(const std::string& id, int sequence, int giftId = 10910, std::uint32_t lifetime = 60000,
                 const std::string& text = "enjoy") {
        GuildGiftMessagePayload payload;
        payload.giftId = giftId;
        payload.guildId = "g";
        payload.text = text;
        AddMessengerMessageReliableMessage message;
        message.messageId = id;
        message.senderUserId = "sharer";
        message.expirationDuration = lifetime;
        messenger.payloads.Raise(message, sequence, payload);
    }
    // Plays the backend withdrawing a message, which is a different path from a gift running out
    // by the clock.
    void Remove(const std::string& id, int sequence) {
        RemoveMessengerMessageReliableMessage message;
        message.messageId = id;
        messenger.removed.Invoke(message, sequence);
    }
    // The clock moves before the frames, since a waiting routine looks at it only when a frame
    // resumes it. The second frame gives that routine another turn. The 0.04 s of engine time do
    // not count towards the game clock.
    void Advance(double seconds) {
        clock.now = clock.now.AddSeconds(seconds);
        engine.Step(0.02f);
        engine.Step(0.02f);
    }
    // The ids come in the order of the manager's own container, not by arrival; tests that hold
    // several gifts compare the size alone.
    std::vector<std::string> Held() const {
        std::vector<std::string> ids;
        for (const auto& [id, gift] : manager->receivedGifts()) ids.push_back(id);
        return ids;
    }

    // The manager is created in the constructor's body because it takes the addresses of the fakes
    // and the clock, which have to exist by then.
    Clock clock;
    IMainController mainController;
    test::FakeMessenger messenger;
    GiftService service;
    BrenmoorLocalUser user;
    const ItemDescription* coins = nullptr;
    std::unique_ptr<GuildGiftManager> manager;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> log;
    ExtendedGuildNode guild;
};

TEST_F(GuildGiftManagerTest, AGiftIsHeldOnceWithItsFilteredMessageAndLifetime) {
    // Created five seconds before the clock's start, so that the creation time and the arrival
    // time can be told apart below.
    const std::string id = IdAt(-5, "-a");
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> log;
    };
    // `log` is the whole log after the row. Each row after the first expects it unchanged, so a
    // repeat or a refused gift raises no event either.
    const Case cases[] = {
        {"a gift", [&] { Deliver(id, 1, 10910, 60000, "well shit"); }, {"+" + id}},
        {"the same message in this connection", [&] { Deliver(id, 1); }, {"+" + id}},
        {"after a reconnection: already held", [&] {
             // Sequence 1 is fresh again in the new connection, so here it is the id already held
             // that keeps the gift from being added twice.
             messenger.reconnecting.Invoke();
             Deliver(id, 1);
         }, {"+" + id}},
        {"a kind with no description", [&] { Deliver(IdAt(0, "-b"), 2, 4242); }, {"+" + id}},
        {"an id without a creation time", [&] { Deliver("zz000000-c", 3); }, {"+" + id}},
        {"an id too short to carry one", [&] { Deliver("1f", 4); }, {"+" + id}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(log, c.log) << c.name;
    }
    ASSERT_EQ(Held(), std::vector<std::string>{id});
    const IGuildGiftManager::GiftPtr& gift = manager->receivedGifts().at(id);
    // The two repeats carried the default text "enjoy"; the first delivery's text is still there,
    // so a repeat does not overwrite the gift held. Each letter of the listed word is masked.
    EXPECT_EQ(gift->message(), "well ****");
    EXPECT_EQ(gift->senderUserId(), "sharer");
    EXPECT_EQ(gift->guildId(), "g");
    EXPECT_EQ(gift->type(), ChatMessageType::GuildGift);
    // 11:59:55, read from the id, while the expiry below is 12:01:00 and not 12:00:55.
    EXPECT_EQ(gift->messageTime(), Clock().now.AddSeconds(-5));
    EXPECT_EQ(gift->expireDate(), Clock().now.AddSeconds(60)) << "a minute from its arrival";
    EXPECT_EQ(gift->guildGiftDescription().id, 10910);
    EXPECT_FALSE(gift->claimed());
}

// In seconds from the start: "-late" runs out at 30, "-x" and "-y" arrive at 1 and run out at 6,
// and the clock stands at 1, 5, 6 and 36 after the four advances.
TEST_F(GuildGiftManagerTest, GiftsRunOutSilentlyInPassesAndABackendRemovalIsReported) {
    Deliver(IdAt(0, "-late"), 1, 10910, 30000);
    Advance(1.0);
    // Two gifts of the same second, both earlier than the first: the routine waits for them now.
    Deliver(IdAt(1, "-x"), 2, 10910, 5000);
    Deliver(IdAt(1, "-y"), 3, 10910, 5000);
    // Now at 5 s, one second short of the end of the two short gifts, so all three are still held.
    Advance(4.0);
    EXPECT_EQ(Held().size(), 3u);
    // At exactly 6 s: a gift is gone at its expiry time, not just after it.
    Advance(1.0);
    EXPECT_EQ(Held(), std::vector<std::string>{IdAt(0, "-late")}) << "both of that second in one pass";
    EXPECT_TRUE(manager->isExpiring());

    // This one would last until 66 s, so its absence at the end is the work of the removal and not
    // of the clock.
    Deliver(IdAt(6, "-gone"), 4);
    Remove(IdAt(6, "-gone"), 5);
    // The same removal again, then one for an id that was never held: neither adds a line to the
    // log.
    Remove(IdAt(6, "-gone"), 5);
    Remove("unknown", 6);
    // Moves to 36 s, past the end of "-late" at 30 s. With nothing left to wait for, the manager
    // stops expiring.
    Advance(30.0);
    EXPECT_TRUE(Held().empty());
    EXPECT_FALSE(manager->isExpiring());
    EXPECT_EQ(log, (std::vector<std::string>{"+" + IdAt(0, "-late"), "+" + IdAt(1, "-x"), "+" + IdAt(1, "-y"),
                                             "+" + IdAt(6, "-gone"), "expired " + IdAt(6, "-gone")}))
        << "only the backend's removal is reported";
}

TEST_F(GuildGiftManagerTest, AClaimGivesTheRewardsOnlyWhenTheServiceAnswers) {
    const std::string id = IdAt(0, "-c");
    Deliver(id, 1);
    // Holds the number of rewards each callback was given; -1 would show that the claim of the
    // gift not held had called back.
    std::vector<int> claimedRewards;
    auto claim = [&] {
        manager->TryClaimGift(guild, id, [&](const IGuildGiftManager::Rewards& rewards) {
            claimedRewards.push_back(static_cast<int>(rewards.size()));
        });
    };
    manager->TryClaimGift(guild, "not-held", [&](const auto&) { claimedRewards.push_back(-1); });
    EXPECT_TRUE(service.calls.empty()) << "nothing asked for a gift not held";

    int claimedEvents = 0;
    // Counts the gift's own event, beside the manager's event that goes to the log. The handle
    // must stay in scope for the count to work.
    auto onClaimed = manager->receivedGifts().at(id)->ClaimedEvent.Subscribe([&] { ++claimedEvents; });
    claim();
    ServerResultNode failed;
    failed.error = "Timeout";
    // Answers the newest claim with an error. The gift stays unclaimed and can be claimed again,
    // as the next call does.
    service.claims.back()(&failed);
    EXPECT_TRUE(claimedRewards.empty()) << "a failed claim never calls back";
    EXPECT_FALSE(manager->receivedGifts().at(id)->claimed());

    claim();
    ServerResultNode ok;
    service.claims.back()(&ok);
    // One entry, as gift 10910 has a single resource reward; the amount of 25 is checked through
    // the balance.
    EXPECT_EQ(claimedRewards, std::vector<int>{1});
    EXPECT_EQ(claimedEvents, 1);
    EXPECT_TRUE(manager->receivedGifts().at(id)->claimed()) << "kept, marked claimed";
    // 100 at the start and 25 from the gift. The failed first claim added nothing, or this would
    // be 150.
    EXPECT_EQ(user.GetItemCount(*coins, false), 125);
    EXPECT_EQ(service.calls, (std::vector<std::string>{"claim " + id, "claim " + id}));
    EXPECT_EQ(log, (std::vector<std::string>{"+" + id, "claimed " + id}));
}

TEST_F(GuildGiftManagerTest, ABoughtProductsGiftIsFoundSharedAndOfferedByTheShareAction) {
    auto* pack = DescriptionDatabase::instance().FindDescription<PurchasableDescription>(10900);
    auto* other = DescriptionDatabase::instance().FindDescription<PurchasableDescription>(10901);
    // The product is matched through the gift's `purchasable` field: 10900 is named by gift 10911,
    // 10901 by none, and a null product finds nothing.
    ASSERT_NE(manager->FindGift(pack), nullptr);
    EXPECT_EQ(manager->FindGift(pack)->id, 10911);
    EXPECT_EQ(manager->FindGift(other), nullptr);
    EXPECT_EQ(manager->FindGift(nullptr), nullptr);

    manager->ShareGift(guild, "t-1", "");
    manager->ShareGift(guild, "t-2", "for you");
    EXPECT_EQ(service.calls, (std::vector<std::string>{"share t-1 ", "share t-2 for you"}));

    // The share menu opens only for a product with a gift; the action ends when it closes.
    std::function<void()> close;
    // The opener is shared by all actions and this lambda captures locals of the test by
    // reference, so it has to be cleared before the test returns.
    ShareGuildGiftGameAction::opener() = [&](const PurchasableDescription* bought, const std::string&,
                                             std::function<void()> closed) {
        if (manager->FindGift(bought) == nullptr) return false;
        // Keeping the callback stands for an open menu; calling it later closes the menu.
        // Returning false above means that no menu opened.
        close = std::move(closed);
        return true;
    };
    // The product without a gift comes first and its action ends inside Start. The one with a gift
    // is still running after Start and ends through close().
    for (const auto* bought : {other, pack}) {
        ShareGuildGiftGameAction action(bought, "t-3");
        int ended = 0;
        auto onEnd = action.EndEvent.Subscribe([&](IGameAction*) { ++ended; });
        action.Start();
        if (bought == pack) {
            EXPECT_EQ(ended, 0) << "open";
            close();
        }
        // Exactly one end in both cases, whether the menu was refused or was opened and closed.
        EXPECT_EQ(ended, 1);
    }
    ShareGuildGiftGameAction::opener() = nullptr;
    ShareGuildGiftGameAction bare(pack, "t-4");
    int ended = 0;
    auto onEnd = bare.EndEvent.Subscribe([&](IGameAction*) { ++ended; });
    bare.Start();
    EXPECT_EQ(ended, 1) << "without a share menu it ends at once";
}

}  // namespace guild_gift_manager_test
}  // namespace brenmoor
