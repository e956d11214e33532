/*
 * Checks the VIP offer and the promo gifts through their managers. A manager learns of the player
 * when UserReadyEvent is invoked, which each test does first. What it offers goes into the action
 * queue and takes effect when queue.Update runs, so the tests compare queue counts before that
 * call with validation calls and item balances after it. Claims and confirmations are remembered
 * in items of the user, and that record is what stops a second grant.
 */
#include <gtest/gtest.h>

#include "core/app/GameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/JsonNode.h"
#include "meta/PromoGiftManager.h"
#include "meta/VipManager.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor::test {
namespace {

class VipTest : public ::testing::Test {
protected:
    VipTest() {
        // The opener is static and captures this, so the destructor clears it; otherwise it would
        // outlive the fixture it writes to. A mail is kept as one string, subject and body joined
        // by "|".
        VipManager::SetSupportMailOpener([this](std::string_view subject, std::string_view body) {
            mails.emplace_back(std::string(subject) + "|" + std::string(body));
        });
        vip = std::make_unique<VipManager>(main, nullptr, &validation, &queue, nullptr);
    }
    ~VipTest() override {
        // Runs before the members are destroyed, so the manager can still reach main, validation
        // and the queue, whose addresses it was given.
        vip->Destroy();
        VipManager::SetSupportMailOpener(nullptr);
    }
    int Promo() { return user.GetItemCount(db.Get<ItemDescription>(kShopPromo), false); }

    ShopTestDatabase db;
    ShopMainController main;
    ShopValidationService validation;
    GameActionQueue queue;
    BrenmoorLocalUser user;
    std::unique_ptr<VipManager> vip;
    std::vector<std::string> mails;
};

TEST_F(VipTest, OnlyQualifyingPlayersAreOffered) {
    main.UserReadyEvent.Invoke(&user);
    EXPECT_EQ(queue.QueuedCount(), 0u);
    EXPECT_FALSE(vip->IsQualified());
    EXPECT_EQ(vip->status(), VipStatus::NotVIP);

    // Owning the marker item is what makes this player qualify: without it the ready event queued
    // nothing.
    user.AddItem(db.Get<ItemDescription>(kMarker), 1);
    EXPECT_TRUE(vip->TryShowQualify());
    ASSERT_EQ(queue.QueuedCount(), 1u);
    queue.Update();  // the qualification screen (none here) qualifies the player
    EXPECT_EQ(validation.calls, std::vector<std::string>{"QualifyVip"});
    EXPECT_TRUE(vip->IsQualified());
    EXPECT_EQ(vip->status(), VipStatus::Accepted);
    EXPECT_FALSE(vip->TryShowQualify());  // the item exists now
}

TEST_F(VipTest, AcceptingTwiceSendsOnceButOpensTheMailEachTime) {
    main.UserReadyEvent.Invoke(&user);
    vip->QualifyVip();
    vip->AcceptVip();
    vip->AcceptVip();
    // The second call still opens a mail, as the two entries below show, but does not reach the
    // validation service again.
    EXPECT_EQ(validation.Count("AcceptVip"), 1u);
    EXPECT_EQ(mails, (std::vector<std::string>{"VipEmailSubject|VipEmailBody", "VipEmailSubject|VipEmailBody"}));
    EXPECT_TRUE(vip->IsAccepted());
}

TEST_F(VipTest, ConfirmationWaitsForTheMainMenuAndIsGivenOnce) {
    main.UserReadyEvent.Invoke(&user);
    // The sent events are shared by the whole process, so they are emptied before the confirmation
    // whose event is checked below.
    AnalyticsUtils::ClearSentEvents();
    vip->SendConfirmVip("m1", "");  // during a match: not shown yet
    EXPECT_EQ(queue.QueuedCount(), 0u);
    EXPECT_TRUE(vip->confirmVipMessageReceived());
    // Resume turns the held message into one queued action and clears the received flag.
    vip->Resume();
    ASSERT_EQ(queue.QueuedCount(), 1u);
    EXPECT_FALSE(vip->confirmVipMessageReceived());
    queue.Update();  // the gift screen (none here) confirms and grants
    // Never qualified on this device: opening the gift creates the item confirmed.
    EXPECT_TRUE(vip->IsConfirmed());
    EXPECT_EQ(vip->status(), VipStatus::Confirmed);
    EXPECT_EQ(Promo(), 25);
    EXPECT_EQ(validation.Count("ConfirmVip"), 1u);
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    EXPECT_EQ(AnalyticsUtils::sentEvents().back().name, "csCreditSuccess");

    // The same message delivered again, a new one after confirmation, and a direct confirm.
    vip->SendConfirmVip("m1", "");
    vip->SendConfirmVip("m2", "");
    queue.Update();
    EXPECT_EQ(queue.QueuedCount(), 0u);
    EXPECT_TRUE(vip->ConfirmVip().empty());
    EXPECT_EQ(Promo(), 25);
    EXPECT_EQ(validation.Count("ConfirmVip"), 1u);
}

TEST_F(VipTest, AConfirmationFromAnySenderCountsAndEachMessageOnce) {
    main.UserReadyEvent.Invoke(&user);
    vip->Resume();
    vip->SendConfirmVip("m1", "support-agent");
    EXPECT_EQ(queue.QueuedCount(), 1u) << "support confirms from its own account";
    // The message id alone decides what counts as a repeat: "m1" is dropped with either sender.
    vip->SendConfirmVip("m1", "");
    vip->SendConfirmVip("m1", "support-agent");
    EXPECT_EQ(queue.QueuedCount(), 1u);
    vip->Suspend();
    // A new id sent while suspended is not queued. The count of 1 is the "m1" action, which is
    // still waiting because this test never runs the queue.
    vip->SendConfirmVip("m3", "");
    EXPECT_EQ(queue.QueuedCount(), 1u);
}

TEST_F(VipTest, SaveNodeRoundTrip) {
    main.UserReadyEvent.Invoke(&user);
    vip->QualifyVip();
    // Set on the item directly, so no validation call is involved and the written node shows
    // accepted without confirmed.
    vip->vipItem()->accepted = true;
    const std::string text = vip->vipItem()->WriteItemNode()->ToJSONString();
    EXPECT_NE(text.find(R"("accepted":true,"confirmed":false)"), std::string::npos) << text;
    BrenmoorLocalUser other;
    auto* copy = other.FindOrCreateItem<VipItem>(db.Get<VipItemDescription>(kVip));
    // Here accepted is false and confirmed true, and the status is still Confirmed: it does not
    // depend on accepted being set as well.
    copy->ReadSaveData(*JsonNode::Create<VipItemNode>(R"({"id":42000,"uid":3,"accepted":false,"confirmed":true})"));
    EXPECT_TRUE(copy->confirmed);
    EXPECT_EQ(copy->status(), VipStatus::Confirmed);
}

class PromoGiftTest : public ::testing::Test {
protected:
    PromoGiftTest() { gifts = std::make_unique<PromoGiftManager>(main, &validation, &queue, &clock); }
    ~PromoGiftTest() override { gifts->Destroy(); }
    const PromoGiftDescription& Gift(int id) { return db.Get<PromoGiftDescription>(id); }

    ShopTestDatabase db;
    ShopClock clock;
    ShopMainController main;
    ShopValidationService validation;
    GameActionQueue queue;
    BrenmoorLocalUser user;
    std::unique_ptr<PromoGiftManager> gifts;
};

TEST_F(PromoGiftTest, ValidWithinTheWindowForThePlayersItMeansOnceOnly) {
    main.UserReadyEvent.Invoke(&user);
    struct Case {
        int gift;
        DateTime now;
        bool marked;
        bool valid;
    };
    const DateTime inWindow(2026, 1, 5, DateTimeKind::Utc);
    const DateTime after(2026, 1, 10, 0, 0, 1, DateTimeKind::Utc);
    const std::vector<Case> cases = {
        {kGiftJanuary, inWindow, false, true},
        {kGiftJanuary, after, false, false},
        {kGiftJanuary, DateTime(2025, 12, 31, DateTimeKind::Utc), false, false},
        {kGiftAlways, after, false, true},
        {kGiftForMarked, inWindow, false, false},
        {kGiftForMarked, inWindow, true, true},
    };
    // The cases share one user and run in order. The marker is not taken away again, so the case
    // that expects an unmarked player has to come before the marked one.
    for (const Case& c : cases) {
        if (c.marked && !user.HasItem(kMarker)) user.AddItem(db.Get<ItemDescription>(kMarker), 1);
        EXPECT_EQ(gifts->IsValid(Gift(c.gift), c.now), c.valid) << c.gift;
    }
    gifts->Claim(Gift(kGiftJanuary));
    EXPECT_FALSE(gifts->IsValid(Gift(kGiftJanuary), inWindow));
    // A later window changes nothing for a claimed gift.
    EXPECT_TRUE(gifts->historyItem()->IsClaimed(Gift(kGiftJanuary)));
}

TEST_F(PromoGiftTest, EachMainMenuEntryQueuesTheValidGiftsOnce) {
    main.UserReadyEvent.Invoke(&user);
    clock.now = DateTime(2026, 1, 5, DateTimeKind::Utc);
    gifts->TryEnqueuePromoGifts();
    EXPECT_EQ(queue.QueuedCount(), 2u);  // January and Always, in database order
    // The two actions from the first call are still waiting, so a second call must not add them
    // again: two, not four.
    gifts->TryEnqueuePromoGifts();
    EXPECT_EQ(queue.QueuedCount(), 2u);
    queue.Update();
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"ClaimPromoGift:41001", "ClaimPromoGift:41002"}));
    EXPECT_EQ(user.GetItemCount(db.Get<ItemDescription>(kShopCoins), false), 100);
    EXPECT_EQ(user.GetItemCount(db.Get<ItemDescription>(kShopPromo), false), 5);
    EXPECT_EQ(gifts->historyItem()->claimedIds, (std::vector<int32_t>{kGiftJanuary, kGiftAlways}));
    gifts->TryEnqueuePromoGifts();
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

TEST_F(PromoGiftTest, HistoryNodeReadsItsClaims) {
    main.UserReadyEvent.Invoke(&user);
    PromoGiftHistoryItem& history = *gifts->historyItem();
    history.ReadSaveData(
        *JsonNode::Create<PromoGiftHistoryItemNode>(R"({"id":41000,"uid":2,"claimedIds":[41002,41001]})"));
    EXPECT_EQ(history.claimedIds, (std::vector<int32_t>{41002, 41001}));
    // Reading replaces the list instead of adding to it: the empty array removes both ids, and
    // gift Always becomes valid again.
    history.ReadSaveData(*JsonNode::Create<PromoGiftHistoryItemNode>(R"({"id":41000,"uid":2,"claimedIds":[]})"));
    EXPECT_TRUE(history.claimedIds.empty());
    EXPECT_TRUE(gifts->IsValid(Gift(kGiftAlways), clock.now));
    history.Claim(Gift(kGiftAlways));
    EXPECT_NE(history.WriteItemNode()->ToJSONString().find(R"("claimedIds":[41002])"), std::string::npos);
}

}  // namespace
}  // namespace brenmoor::test
