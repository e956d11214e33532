// Fan-VIP marks and removals, customer-service gifts and item deductions from the messenger:
// each message applies once per connection, a new connection's restarted sequences are taken
// afresh, gifts wait for the main menu in arrival order, and every change is reported by its
// message id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaItems.h"
#include "meta/flows/MetaGameActions.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "social/FanVipManager.h"
#include "social/GiftManager.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace fan_vip_and_gift_managers_test {

// Writes each report as one line of text, so a test can compare the calls, their arguments and
// their order in one step. It gives no answer back.
class Validation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    void MarkFanVip(const std::string& messageId, int32_t tier) override {
        calls.push_back("mark " + messageId + " " + std::to_string(tier));
    }
    void RemoveFanVip(const std::string& messageId) override { calls.push_back("remove " + messageId); }
    void DeductItemCount(const std::string& messageId, int32_t itemId, int32_t count) override {
        calls.push_back("deduct " + messageId + " " + std::to_string(itemId) + " " + std::to_string(count));
    }
    std::string name = "Validation";
    std::vector<std::string> calls;
};

// Item ids looked up in the balance data that the fixture loads. Gems() dereferences the
// description it finds, so that id must exist in the JSON.
constexpr int32_t kFanVip = 10107;
constexpr int32_t kGems = 10029;

class MessengerConsumers : public engine::testing::EngineTest {
protected:
    // The managers are members and already exist when this body runs, so the ready event can hand
    // them the user. The database is installed before the user is created and before any item is
    // looked up.
    MessengerConsumers() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        user = std::make_unique<BrenmoorLocalUser>();
        mainController.UserReadyEvent.Invoke(user.get());
    }
    // The managers are destroyed before the messenger they listen to, and the user is released
    // while the descriptions behind its items are still installed.
    ~MessengerConsumers() override {
        fanVip.Destroy();
        gifts.Destroy();
        messenger.Destroy();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    template <typename TPayload>
    void Deliver(const std::string& messageId, int sequence, const TPayload& payload) {
        AddMessengerMessageReliableMessage message;
        message.messageId = messageId;
        // Raised on the messenger's own event without passing through its client. The payload's
        // type decides which handler receives it, so one helper serves marks, removals, gifts and
        // deductions.
        messenger.PayloadReceivedEvent.Raise(message, sequence, payload);
    }
    static SendGiftMessagePayload Gift(const std::string& text) {
        SendGiftMessagePayload payload;
        payload.text = text;
        return payload;
    }
    static DeductItemCountMessagePayload Deduct(int32_t id, int32_t count) {
        DeductItemCountMessagePayload payload;
        payload.id = id;
        payload.count = count;
        return payload;
    }
    // Null when the user does not hold the item, which the tests use as the sign of a removed
    // mark.
    FanVipItem* FanVip() const { return user->FindItem<FanVipItem>(kFanVip); }
    int Gems() const {
        return user->GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kGems), false);
    }
    // The queued gifts' texts, front to back.
    std::vector<std::string> QueuedGifts() const {
        std::vector<std::string> texts;
        // The predicate answers false for each action, so the search never stops early and visits
        // the whole queue. Actions of other kinds are skipped, and a gift without its payload
        // would show as "?".
        queue.HasQueuedGameAction([&texts](IGameAction* action) {
            if (auto* gift = dynamic_cast<CustomerServiceGiftGameAction*>(action))
                texts.push_back(gift->messageId + ":" +
                                (gift->sendGiftMessage ? gift->sendGiftMessage->text.value_or("") : "?"));
            return false;
        });
        return texts;
    }

    // The order of declaration matters: members are built from top to bottom and destroyed in
    // reverse, so the two managers come last, after the controller, messenger, validation and
    // queue they are given pointers or references to.
    IMainController mainController;
    std::unique_ptr<BrenmoorLocalUser> user;
    RealTimeServiceManager manager{nullptr, nullptr};
    Messenger messenger{std::make_unique<OfflineMessengerClient>(nullptr, 1), nullptr, &manager, false};
    Validation validation;
    GameActionQueue queue;
    FanVipManager fanVip{mainController, &messenger, &validation};
    GiftManager gifts{mainController, &messenger, &validation, &queue};
};

TEST_F(MessengerConsumers, FanVipMarksAndRemovalsApplyOnceAndAreReported) {
    int changed = 0;
    auto subscription = fanVip.ChangedEvent.Subscribe([&changed] { ++changed; });
    SendMarkFanVipMessagePayload diamond;
    diamond.tier = static_cast<int32_t>(FanVipTier::Diamond);
    Deliver("A1", 1, diamond);
    ASSERT_NE(FanVip(), nullptr) << "a user without the item gets it";
    EXPECT_EQ(FanVip()->tier, FanVipTier::Diamond);
    Deliver("A1", 1, diamond);  // the same delivery again
    // Left at its default, the payload carries tier 0, reported as "mark A2 0". It replaces the
    // Diamond tier on the item the user already has.
    SendMarkFanVipMessagePayload normal;
    Deliver("A2", 2, normal);
    EXPECT_EQ(FanVip()->tier, FanVipTier::Normal);
    Deliver("A3", 3, SendRemoveFanVipMessagePayload());
    EXPECT_EQ(FanVip(), nullptr);
    Deliver("A4", 4, SendRemoveFanVipMessagePayload());  // nothing left to remove: still reported
    // A1, A2, A3 and A4 count once each. The repeated A1 adds nothing, while the removal that
    // finds no item still counts.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"mark A1 1", "mark A2 0", "remove A3", "remove A4"}));

    fanVip.Destroy();
    Deliver("A5", 5, diamond);
    EXPECT_EQ(FanVip(), nullptr) << "a destroyed manager no longer listens";
}

TEST_F(MessengerConsumers, EachConsumerDropsRepeatsAndTakesARestartedSequenceAfterAReconnection) {
    // Gifts go straight to the queue once resumed; without this they would be held and the queue
    // would stay empty.
    gifts.Resume();
    SendMarkFanVipMessagePayload mark;
    // A sequence the last connection passed long ago: a repeat on the same connection, new on
    // the next.
    Deliver("G1", 5, Gift("first"));
    Deliver("V1", 6, mark);
    Deliver("G1", 5, Gift("first"));
    Deliver("V1", 6, mark);
    EXPECT_EQ(QueuedGifts(), (std::vector<std::string>{"G1:first"}));
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"mark V1 0"}));

    // This makes both consumers forget the sequences they have seen. Without it, sequence 1 would
    // be judged against the 5 and 6 of the old connection.
    messenger.ReconnectingEvent.Invoke();
    Deliver("G2", 1, Gift("after"));
    Deliver("V2", 1, mark);
    // The new connection's sequences are recorded in turn, so a repeat on it is dropped just as
    // before.
    Deliver("G2", 1, Gift("after"));
    EXPECT_EQ(QueuedGifts(), (std::vector<std::string>{"G1:first", "G2:after"}));
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"mark V1 0", "mark V2 0"}));
}

TEST_F(MessengerConsumers, GiftsReceivedAwayFromTheMainMenuWaitAndAreQueuedInArrivalOrder) {
    Deliver("G1", 1, Gift("one"));
    Deliver("G2", 2, Gift("two"));
    EXPECT_TRUE(QueuedGifts().empty()) << "the main menu has not been shown";
    ASSERT_EQ(gifts.giftMessages().size(), 2u);
    // Resuming moves the held gifts to the queue, oldest first, and empties the list, so a later
    // resume cannot queue them twice.
    gifts.Resume();
    EXPECT_EQ(QueuedGifts(), (std::vector<std::string>{"G1:one", "G2:two"}));
    EXPECT_TRUE(gifts.giftMessages().empty());
    gifts.Suspend();
    Deliver("G3", 3, Gift("three"));
    EXPECT_EQ(QueuedGifts().size(), 2u) << "held while another screen shows";
    gifts.Resume();
    EXPECT_EQ(QueuedGifts().back(), "G3:three");
    EXPECT_TRUE(validation.calls.empty()) << "a gift is claimed later by its menu";
}

TEST_F(MessengerConsumers, ADeductionTakesAllOrNothingAndIsAlwaysReported) {
    user->AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(kGems), 5);
    struct Case {
        const char* name;
        int32_t id;
        int32_t count;
        int gemsAfter;
    };
    // The cases share one user, so each starts with what the last one left: asking for 6 of 5
    // takes nothing, 2 leaves 3, an unknown id leaves 3, and 3 leaves 0.
    const std::vector<Case> cases = {
        {"more than the stack", kGems, 6, 5},
        {"part of the stack", kGems, 2, 3},
        {"an id naming no description", 999999, 1, 3},
        {"the whole rest", kGems, 3, 0},
    };
    int sequence = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        validation.calls.clear();
        // The sequence is raised before use, giving D1 with sequence 1 up to D4 with 4, so each
        // case is new to the manager.
        const std::string id = "D" + std::to_string(++sequence);
        Deliver(id, sequence, Deduct(c.id, c.count));
        EXPECT_EQ(Gems(), c.gemsAfter);
        // The report carries the count that was asked for, even when nothing was taken: the first
        // case reports 6 while all 5 gems remain.
        EXPECT_EQ(validation.calls, (std::vector<std::string>{"deduct " + id + " " + std::to_string(c.id) + " " +
                                                              std::to_string(c.count)}));
        // In the second case a repeat that got through would take 2 more and leave 1 gem instead
        // of 3.
        Deliver(id, sequence, Deduct(c.id, c.count));
        EXPECT_EQ(Gems(), c.gemsAfter) << "a repeat changes nothing";
        EXPECT_EQ(validation.calls.size(), 1u);
    }
}

}  // namespace fan_vip_and_gift_managers_test
}  // namespace brenmoor
