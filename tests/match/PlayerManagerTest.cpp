// The player manager over the loopback client: add and remove messages, batched profile
// requests on the virtual clock, skins.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "backend/standins/RecordingUserService.h"
#include "data/nodes/SocialNode.h"
#include "match/DescriptionLoader.h"
#include "match/IPlayerSkins.h"
#include "match/PlayerManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {
namespace {

// Stands in for the skins and records whose skin was added or removed. With readyAtOnce the
// callback runs inside AddPlayerSkin; without it the callback waits for the test to raise `ready`.
class RecordingSkins final : public IPlayerSkins {
public:
    engine::Subscription AddPlayerSkin(PlayerModel& player, std::function<void()> whenReady) override {
        added.push_back(player.userId);
        if (readyAtOnce) {
            if (whenReady) whenReady();
            return {};
        }
        if (!whenReady) return {};
        // The lambda keeps its own copy of the callback, as the parameter is gone by the time
        // `ready` is raised. The caller holds the subscription.
        return ready.Subscribe([whenReady] { whenReady(); });
    }
    void RemovePlayerSkin(PlayerModel& player) override { removed.push_back(player.userId); }

    bool readyAtOnce = true;
    engine::Event<> ready;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// Scripted messages enter through the loopback client, and the manager's events come out in `log`
// as "+", "-" or "~" followed by the user id, so one list shows both what happened and in which
// order.
class PlayerManagerTest : public MatchEngineTest {
protected:
    PlayerManagerTest() : client(nullptr, 0) {
        // The loader is made first because the manager is given a plain pointer to it.
        loader = std::make_unique<DescriptionLoader>();
        manager = std::make_unique<PlayerManager>(nullptr, client, nullptr, &users, loader.get(), nullptr, &skins);
        subs.push_back(manager->PlayerAddedEvent.Subscribe([this](PlayerModel* p) { log.push_back("+" + p->userId); }));
        subs.push_back(
            manager->PlayerRemovedEvent.Subscribe([this](PlayerModel* p) { log.push_back("-" + p->userId); }));
        subs.push_back(
            manager->PlayerUpdatedEvent.Subscribe([this](PlayerModel* p) { log.push_back("~" + p->userId); }));
    }
    // Undone in reverse: the subscriptions, then the manager, then the loader it points to. The
    // messages come last and are freed by hand, since they use the persistent allocator.
    ~PlayerManagerTest() override {
        subs.clear();
        manager.reset();
        loader.reset();
        for (auto& m : sent) m.Dispose();
    }

    // The reference points into a vector, and the next call may move its elements. Fill and
    // deliver one message before asking for another.
    IncomingGameStateMessage& NewMessage(std::uint16_t sequence) {
        sent.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        sent.back().rawSequence = sequence;
        return sent.back();
    }
    // The sequence here is the reliable message's own and may differ from that of the packet
    // around it, which lets a test put an old message into a newer packet.
    static AddPlayerReliableMessage Add(std::uint16_t sequence, std::uint8_t playerId, const std::string& userId,
                                        bool bot = false) {
        AddPlayerReliableMessage m;
        m.rawSequence = sequence;
        m.playerId = playerId;
        m._isBot = bot ? 1 : 0;
        m.userId = engine::FixedString64Bytes(userId);
        return m;
    }
    static RemovePlayerReliableMessage Remove(std::uint16_t sequence, const std::string& userId) {
        RemovePlayerReliableMessage m;
        m.rawSequence = sequence;
        m.userId = engine::FixedString64Bytes(userId);
        return m;
    }
    void Deliver(IncomingGameStateMessage& message) {
        // The match time follows the sequence at 0.05 s a step, so sequence 10 arrives at 0.5 s.
        message.time = static_cast<float>(message.rawSequence) * 0.05f;
        client.ReceiveMessage(message);
    }
    // Steps of 0.1 s: 3.1 s makes 31 steps. The small margin keeps rounding in the running sum
    // from adding one more.
    void StepSeconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) engine.Step(0.1f);
    }

    OfflineGameClient client;
    RecordingUserService users;
    RecordingSkins skins;
    std::unique_ptr<DescriptionLoader> loader;
    std::unique_ptr<PlayerManager> manager;
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    std::vector<IncomingGameStateMessage> sent;
};

TEST_F(PlayerManagerTest, TheLocalPlayerExistsInactiveAndIsRefreshedWhenTheServerAddsIt) {
    ASSERT_NE(manager->localPlayer(), nullptr);
    EXPECT_FALSE(manager->localPlayer()->active);
    auto& m = NewMessage(1);
    // The add for "me" must find the model the manager already holds, not make a second one. The
    // bot counts as active but not as human, hence 1 and 2 below.
    m.reliableMessages.AddMessage(Add(1, 0, "me"));
    m.reliableMessages.AddMessage(Add(1, 3, "bot-1", true));
    Deliver(m);
    EXPECT_EQ(manager->GetPlayerByPlayerId(0), manager->localPlayer());
    EXPECT_TRUE(manager->localPlayer()->active);
    EXPECT_TRUE(manager->IsBot("bot-1"));
    EXPECT_EQ(manager->GetHumanPlayerCount(), 1);
    EXPECT_EQ(manager->GetActivePlayerCount(), 2);
    // Neither the local player nor a bot is asked for.
    EXPECT_TRUE(manager->userIdsToRequest().empty());
    // Longer than the 3 s over which requests are gathered, so a wrongly queued request would have
    // gone out by now.
    StepSeconds(4.0f);
    EXPECT_TRUE(users.socialsRequests.empty());
}

TEST_F(PlayerManagerTest, FiveHumansInThreeSecondsMakeOneRequestAndASixthLaterASecond) {
    // Users u0 to u4 take player ids 1 to 5, leaving 0 to the local player.
    for (int i = 0; i < 5; ++i) {
        auto& m = NewMessage(static_cast<std::uint16_t>(10 + i));
        m.reliableMessages.AddMessage(
            Add(static_cast<std::uint16_t>(10 + i), static_cast<std::uint8_t>(i + 1), "u" + std::to_string(i)));
        Deliver(m);
        engine.Step(0.5f);
    }
    StepSeconds(1.0f);  // 3 s after the first
    ASSERT_EQ(users.socialsRequests.size(), 1u);
    EXPECT_EQ(users.socialsRequests[0].userIds.size(), 5u);
    auto& sixth = NewMessage(30);
    sixth.reliableMessages.AddMessage(Add(30, 6, "u5"));
    Deliver(sixth);
    // The wait starts anew with the sixth player: nothing after 2.9 s, and the second request by
    // 3.2 s. It names u5 alone, so the first five are not asked for again.
    StepSeconds(2.9f);
    EXPECT_EQ(users.socialsRequests.size(), 1u);
    StepSeconds(0.3f);
    ASSERT_EQ(users.socialsRequests.size(), 2u);
    EXPECT_EQ(users.socialsRequests[1].userIds, (std::vector<std::string>{"u5"}));
}

TEST_F(PlayerManagerTest, ProfilesUpdateThePlayerOnceTheirDescriptionsAndSkinAreReady) {
    // Set before the profile is answered, so that the skin is still pending when the name arrives.
    skins.readyAtOnce = false;
    auto& m = NewMessage(1);
    m.reliableMessages.AddMessage(Add(1, 4, "friend"));
    Deliver(m);
    StepSeconds(3.1f);
    ASSERT_EQ(users.socialsRequests.size(), 1u);
    SocialsResultNode result;
    // The list is optional in the answer, so it has to be created before a profile can go in.
    result.socials.emplace();
    auto node = std::make_unique<SocialNode>();
    node->userId = "friend";
    node->playerProfile = std::make_unique<PlayerProfileItemNode>();
    node->playerProfile->name = "Friend";
    result.socials->push_back(std::move(node));
    // The recorded callback is called by hand, which lets the test choose when the answer comes.
    users.socialsRequests[0].callback(result);
    // The name is set by now, but the update event must hold back until the skin reports ready.
    StepSeconds(0.3f);
    EXPECT_EQ(manager->GetPlayerByUserId("friend")->name, "Friend");
    EXPECT_EQ(std::count(log.begin(), log.end(), "~friend"), 0);
    skins.ready.Invoke();
    EXPECT_EQ(std::count(log.begin(), log.end(), "~friend"), 1);
}

TEST_F(PlayerManagerTest, RemovesComeBeforeAddsAndDuplicatesOrStaleMessagesChangeNothing) {
    auto& first = NewMessage(5);
    first.reliableMessages.AddMessage(Add(5, 2, "x"));
    Deliver(first);
    PlayerModel* x = manager->GetPlayerByUserId("x");
    // A remove and an add in one packet: the remove first, so the add wins.
    auto& both = NewMessage(8);
    // The add goes into the packet ahead of the remove, so the logged "-x" before "+x" comes from
    // the manager's own order and not from the packet's.
    both.reliableMessages.AddMessage(Add(8, 2, "x"));
    both.reliableMessages.AddMessage(Remove(8, "x"));
    Deliver(both);
    EXPECT_EQ(log, (std::vector<std::string>{"+x", "-x", "+x"}));
    EXPECT_TRUE(x->active);
    // The same add again, and an older remove: nothing.
    auto& again = NewMessage(9);
    // Three messages that must change nothing: sequence 8 was already applied for x, 6 is older
    // than that, and "nobody" was never added.
    again.reliableMessages.AddMessage(Add(8, 2, "x"));
    again.reliableMessages.AddMessage(Remove(6, "x"));
    again.reliableMessages.AddMessage(Remove(9, "nobody"));
    Deliver(again);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(manager->GetPlayerByUserId("x"), x);
    EXPECT_EQ(manager->GetHumanPlayerCount(), 1);
}

TEST_F(PlayerManagerTest, AReusedPlayerIdReleasesTheOldSkinAndReAddReusesTheModel) {
    auto& m = NewMessage(1);
    m.reliableMessages.AddMessage(Add(1, 7, "old"));
    Deliver(m);
    PlayerModel* old = manager->GetPlayerByUserId("old");
    auto& leave = NewMessage(2);
    leave.reliableMessages.AddMessage(Remove(2, "old"));
    // The old user leaves and the new one takes slot 7 within a single packet.
    leave.reliableMessages.AddMessage(Add(2, 7, "new"));
    Deliver(leave);
    EXPECT_EQ(skins.removed, (std::vector<std::string>{"old"}));
    EXPECT_EQ(manager->GetPlayerByPlayerId(7)->userId, "new");
    EXPECT_FALSE(old->active);
    auto& back = NewMessage(3);
    back.reliableMessages.AddMessage(Add(3, 9, "old"));
    Deliver(back);
    // The same model comes back though the player id is now 9: models are found again by user id,
    // so pointers to them stay good across a leave and a return.
    EXPECT_EQ(manager->GetPlayerByUserId("old"), old);
    EXPECT_EQ(old->playerId, 9);
    EXPECT_TRUE(old->active);
}

TEST_F(PlayerManagerTest, IdsOutsideTheHundredSlotsAreRefusedAndUsersWithEqualPrefixesStayApart) {
    auto& m = NewMessage(1);
    // Slots run from 0 to 99, so 100 is the first id refused.
    m.reliableMessages.AddMessage(Add(1, 100, "far"));
    // Two ids of 41 characters that differ in the last one alone; a comparison that stopped early
    // would merge them.
    m.reliableMessages.AddMessage(Add(1, 1, std::string(40, 'a') + "1"));
    m.reliableMessages.AddMessage(Add(1, 2, std::string(40, 'a') + "2"));
    Deliver(m);
    EXPECT_EQ(manager->GetPlayerByUserId("far"), nullptr);
    EXPECT_EQ(manager->GetPlayerByPlayerId(100), nullptr);
    // The two long ids. The local player is not counted, as no message has added it.
    EXPECT_EQ(manager->GetActivePlayerCount(), 2);
}

TEST_F(PlayerManagerTest, DestroyStopsListeningAndDropsALateAnswer) {
    auto& m = NewMessage(1);
    m.reliableMessages.AddMessage(Add(1, 1, "u"));
    Deliver(m);
    StepSeconds(3.1f);
    ASSERT_EQ(users.socialsRequests.size(), 1u);
    // The request is still open here, and the test keeps its callback to answer it after the
    // manager has shut down.
    manager->Destroy();
    auto& later = NewMessage(2);
    later.reliableMessages.AddMessage(Add(2, 2, "v"));
    Deliver(later);
    EXPECT_EQ(manager->GetPlayerByUserId("v"), nullptr);
    SocialsResultNode result;
    result.socials.emplace();
    // Reaching the end is the check: the late answer must find nothing left to touch.
    users.socialsRequests[0].callback(result);
    SUCCEED();
}

}  // namespace
}  // namespace brenmoor
