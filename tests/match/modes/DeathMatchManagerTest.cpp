// The DeathMatch rules: kill and coin scores, the coins' appearance per killer and their
// pick-up timing, the end of the match, the time left, the die menu and the revive.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/views/KillCoinView.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/match/modes/ModeTestSupport.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/presentation/preload/PreloaderFixture.h"

namespace brenmoor {
namespace {

// Checks the mode's scoring, coins, match end, time left and revive by feeding the manager table
// events and network messages and reading its state and the fakes. The constructor preloads the
// prefabs, adds snakes 0, 1, 5 and 6 and initializes the manager, so each test starts in a running
// match. DropCoins, Take and End each send one numbered message through the offline client.
// Effects that are immediate are checked right after the call; coin runs, others' pick-ups and the
// die menu need Seconds to advance the engine first.
class DeathMatchManagerTest : public test::PreloaderTest, public testing::SnakeViews {
protected:
    DeathMatchManagerTest() : client(nullptr, 0) {
        auto& templates = engine::Templates::Get();
        templates.Register("Prefabs/Coin", [](engine::GameObject& root) { root.AddComponent<KillCoinView>(); });
        templates.Register("Prefabs/Time", [](engine::GameObject& root) { root.AddComponent<DeathMatchTime>(); });
        // The value of one collected coin, which the pick-up tests expect to see added to the
        // collector's score.
        coin.score = 5.0f;
        preloader = std::make_unique<DeathMatchModePreloader>(deathMatch);
        store.CompleteAll();
        table.SetLocalPlayerId(0);
        engine::GameObject* object = engine::GameObject::Create("Controller");
        manager = object->AddComponent<DeathMatchManager>();
        managerRef = manager;
        manager->menus = &menus;
        manager->reviver = &reviver;
        // Added before Initialize so that they have score records. The gap between 1 and 5 keeps
        // snake ids distinct from list positions, and ids such as 9, 42 or 77 stand for snakes
        // without a record.
        for (std::uint8_t id : {0, 1, 5, 6}) Add(id, glm::vec3(10.0f * id, 0.0f, 0.0f));
        manager->Initialize(&deathMatch, &controller, &table, &client, nullptr, preloader.get(), nullptr, &world.level,
                            &world.grid, nullptr, nullptr, &clock, &panel, nullptr, 100.0f);
    }
    // Destroys the manager while the client, clock, panel and preloader it points to still exist.
    // A test may have destroyed it already, in which case the weak reference is null. The
    // messages' persistent memory is released last.
    ~DeathMatchManagerTest() override {
        if (DeathMatchManager* alive = managerRef.Get()) engine::DestroyImmediate(&alive->gameObject());
        for (auto& m : messages) m->Dispose();
    }

    // Hands out rising sequences from 1 in order of creation, not of delivery, so a test can
    // create two messages and deliver them the other way round.
    IncomingGameStateMessage& NewMessage() {
        messages.push_back(std::make_unique<IncomingGameStateMessage>(
            IncomingGameStateMessage::Create(engine::Allocator::Persistent)));
        IncomingGameStateMessage& m = *messages.back();
        m.rawSequence = ++sequence;
        m.time = engine::Time::time();
        return m;
    }
    static AddKillCoinReliableMessage Coin(std::uint16_t id, std::uint8_t killer) {
        AddKillCoinReliableMessage m;
        m.id = id;
        m.killerId = killer;
        // The id doubles as the x coordinate, so coins with different ids do not lie on the same
        // spot.
        m.position = Point(static_cast<std::int16_t>(id), 0);
        return m;
    }
    void Take(std::uint16_t coinId, std::uint8_t collector) {
        IncomingGameStateMessage& m = NewMessage();
        RemoveKillCoinReliableMessage remove;
        remove.rawSequence = m.rawSequence;
        remove.entityId = coinId;
        remove.playerId = collector;
        m.reliableMessages.AddMessage(remove);
        client.ReceiveMessage(m);
    }
    // Puts all coins in one message, so they arrive together and the manager can spread each
    // killer's coins over time. The vector is taken by value because the coins are stamped with
    // the message's sequence.
    void DropCoins(std::vector<AddKillCoinReliableMessage> coins) {
        IncomingGameStateMessage& m = NewMessage();
        for (auto& c : coins) {
            c.rawSequence = m.rawSequence;
            m.reliableMessages.AddMessage(c);
        }
        client.ReceiveMessage(m);
    }
    // The position in the list is the snake id. An empty list means the end came without scores.
    void End(std::vector<std::uint32_t> scores) {
        IncomingGameStateMessage& m = NewMessage();
        EndDeathmatchGameReliableMessage end;
        end.rawSequence = m.rawSequence;
        for (std::uint32_t s : scores) end.scores.Add(s);
        m.reliableMessages.AddMessage(end);
        client.ReceiveMessage(m);
    }
    // Whole frames of 0.05 s, so 0.15 s is three frames; the margin stops float rounding from
    // adding a fourth.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }

    OfflineGameClient client;
    // Online, with 0.1 s of interpolation delay.
    FixedNetworkTime clock{true, 0.0f, 0.1f};
    std::unique_ptr<DeathMatchModePreloader> preloader;
    test::FakeModeController controller;
    test::FakeModeMenus menus;
    test::FakeReviver reviver;
    DeathMatchLeaderboardPanel panel;
    DeathMatchManager* manager = nullptr;
    engine::WeakRef<DeathMatchManager> managerRef;
    std::vector<std::unique_ptr<IncomingGameStateMessage>> messages;
    std::uint16_t sequence = 0;
};

TEST_F(DeathMatchManagerTest, KillsScoreByTheVictimsPelletsAndOnlyAnotherSnakesKillCounts) {
    struct Case {
        int dead;
        int killer;
        std::uint32_t pellets;
        float killerScore;
    };
    // 0 pellets: the minimum; 200: capped at the maximum; an obstacle death: nobody.
    for (const Case& c : {Case{1, 5, 0, 1.0f}, Case{1, 6, 200, 10.0f}, Case{0, 0, 150, 0.0f}}) {
        // Snake 6 and snake 5 keep their scores from case to case, so the gain is measured against
        // the score just before the kill.
        const float before = manager->GetScore(c.killer);
        table.snakeKilled(c.dead, c.killer, c.pellets, SnakeDeathType::BodyCollision);
        EXPECT_FLOAT_EQ(manager->GetScore(c.killer) - before, c.killerScore) << c.pellets;
    }
    // Snake 1 was the victim twice and lost nothing.
    EXPECT_FLOAT_EQ(manager->GetScore(1), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetScore(42), 0.0f);  // no record
}

TEST_F(DeathMatchManagerTest, NoScoreGoesBelowZeroAndEveryAdditionIsAnnounced) {
    std::vector<std::pair<int, float>> changes;
    auto s = manager->OnScoreChange.Subscribe([&](int id, float amount) { changes.push_back({id, amount}); });
    manager->AddScore(5, 2.0f);
    // 2 - 7 would be -5 and is held at 0, but the event reports the requested -7, not the -2 that
    // was really taken off.
    manager->AddScore(5, -7.0f);
    manager->AddScore(77, 3.0f);  // no record: announced, not stored
    EXPECT_FLOAT_EQ(manager->GetScore(5), 0.0f);
    EXPECT_EQ(changes, (std::vector<std::pair<int, float>>{{5, 2.0f}, {5, -7.0f}, {77, 3.0f}}));
}

TEST_F(DeathMatchManagerTest, EqualScoresRankByTheLowerSnakeId) {
    // Added in the order 6, 5, 0, the reverse of the expected ranking, so insertion order cannot
    // produce the right answer.
    manager->AddScore(6, 4.0f);
    manager->AddScore(5, 4.0f);
    manager->AddScore(0, 4.0f);
    manager->AddScore(1, 9.0f);
    std::vector<int> order;
    for (const DeathMatchScore* s : manager->GetSortedScores()) order.push_back(s->snakeId);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 5, 6}));
    EXPECT_EQ(manager->GetPlayerRank(), 2);
    // Snake 0 goes from 4 to 10 and passes snake 1, which has 9.
    manager->AddScore(0, 6.0f);
    EXPECT_EQ(manager->GetPlayerRank(), 1);
    table.SetLocalPlayerId(9);  // no record
    // Ranks start at 1; 0 says that the local player has no record.
    EXPECT_EQ(manager->GetPlayerRank(), 0);
}

// Each killer's coins share a run of 2 s, divided by their number: ten coins come 0.2 s apart, two
// coins 1 s apart. The runs go on side by side, so one killer's coins do not delay the other's.
TEST_F(DeathMatchManagerTest, CoinsOfTwoKillersAppearInTwoRunsTenOfOneTwoTenthsApart) {
    std::vector<AddKillCoinReliableMessage> coins;
    for (std::uint16_t id = 0; id < 10; ++id) coins.push_back(Coin(id, 5));
    coins.push_back(Coin(100, 6));
    coins.push_back(Coin(101, 6));
    DropCoins(coins);
    // The first coin of each killer at once.
    EXPECT_EQ(manager->shownKillCoinCount(), 2u);
    Seconds(0.15f);
    EXPECT_EQ(manager->shownKillCoinCount(), 2u);
    Seconds(0.1f);
    // 0.25 s: the second of killer 5; killer 6's two coins are 1 s apart.
    EXPECT_EQ(manager->shownKillCoinCount(), 3u);
    Seconds(1.0f);
    EXPECT_EQ(manager->shownKillCoinCount(), 9u);  // 1.25 s: 7 of 5, 2 of 6
    // At 2.25 s both runs are over: the tenth coin of killer 5 was due at 1.8 s.
    Seconds(1.0f);
    EXPECT_EQ(manager->shownKillCoinCount(), 12u);
    // Both killers' buffers are back in the free list once their runs have ended.
    EXPECT_EQ(manager->freeKillCoinsBufferCount(), 2u);
    EXPECT_EQ(manager->GetKillCoinModel(100).killerId(), 6);
    // Asking for an unknown coin throws instead of returning an empty model, so callers must know
    // that the id exists.
    EXPECT_THROW(manager->GetKillCoinModel(500), std::out_of_range);
}

TEST_F(DeathMatchManagerTest, TheLocalSnakeTakesACoinAtOnceOthersAfterTheInterpolationDelay) {
    DropCoins({Coin(1, 5), Coin(2, 5)});
    // Two coins of one killer are 1 s apart, so both are showing by now.
    Seconds(2.0f);
    ASSERT_EQ(manager->shownKillCoinCount(), 2u);
    std::vector<int> collected;
    auto s = manager->KillCoinCollectedEvent.Subscribe([&](int id, KillCoinModel&) { collected.push_back(id); });
    Take(1, 0);
    EXPECT_EQ(collected, std::vector<int>{0});
    EXPECT_FLOAT_EQ(manager->GetScore(0), 5.0f);
    EXPECT_EQ(manager->shownKillCoinCount(), 1u);
    // The clock's interpolation delay is 0.1 s. At 0.05 s the coin is still there and unscored; at
    // 0.15 s it is gone and snake 6 has its 5 points.
    Take(2, 6);
    EXPECT_FLOAT_EQ(manager->GetScore(6), 0.0f);
    engine.Step(0.05f);
    EXPECT_EQ(manager->shownKillCoinCount(), 1u);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(manager->GetScore(6), 5.0f);
    EXPECT_EQ(manager->shownKillCoinCount(), 0u);
    EXPECT_EQ(collected, (std::vector<int>{0, 6}));
}

TEST_F(DeathMatchManagerTest, ARepeatedRemovalIsIgnoredAndACoinAfterItsRemovalNeverShowsButStillScores) {
    // The removal (sequence 1) is known before the creation, delivered with an older sequence.
    IncomingGameStateMessage& late = NewMessage();
    // Created second, so it has the higher sequence, yet it is delivered first; the creation then
    // arrives with the lower one.
    IncomingGameStateMessage& early = NewMessage();
    RemoveKillCoinReliableMessage remove;
    remove.rawSequence = early.rawSequence;
    remove.entityId = 9;
    remove.playerId = 0;
    early.reliableMessages.AddMessage(remove);
    client.ReceiveMessage(early);
    // The same message again: the score below stays at 5, not 10, so a removal counts once per
    // coin.
    client.ReceiveMessage(early);
    // Paid although the coin has not been created yet. The removal is remembered, and the later
    // creation shows nothing.
    EXPECT_FLOAT_EQ(manager->GetScore(0), 5.0f);
    AddKillCoinReliableMessage add = Coin(9, 5);
    add.rawSequence = late.rawSequence;
    late.reliableMessages.AddMessage(add);
    client.ReceiveMessage(late);
    Seconds(0.5f);
    EXPECT_EQ(manager->shownKillCoinCount(), 0u);
}

TEST_F(DeathMatchManagerTest, AnEndWithoutScoresKeepsTheLocalOnesAndNothingChangesAfterIt) {
    manager->AddScore(0, 2.0f);
    manager->AddScore(5, 3.0f);
    int ended = 0;
    auto s = manager->GameEnded.Subscribe([&] { ++ended; });
    // With a menu open, the end returns to the root menu before the time-up menu takes its place,
    // hence one root return.
    menus.menuOpen = true;
    End({});
    EXPECT_TRUE(manager->isGameEnded());
    EXPECT_FLOAT_EQ(manager->GetScore(0), 2.0f);
    EXPECT_FLOAT_EQ(manager->GetScore(5), 3.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(menus.rootReturns, 1);
    EXPECT_EQ(menus.timeUpMenus, 1);
    EXPECT_EQ(panel.refreshCount(), 1);
    // Snake 5 leads by 3 to 2, so the local snake is rewarded for rank 2, from the scores kept
    // locally.
    EXPECT_EQ(controller.rewardRanks, std::vector<int>{2});
    EXPECT_EQ(table.endGameCount, 1);
    EXPECT_FALSE(controller.timeOutEnabled);
    // Frozen: kills, coins and a second end change nothing.
    table.snakeKilled(1, 0, 100, SnakeDeathType::BodyCollision);
    manager->AddScore(0, 50.0f);
    Take(3, 0);
    // Had this been accepted, snake 0 would stand at 99, and the event and the time-up menu would
    // have come twice.
    End({99});
    EXPECT_FLOAT_EQ(manager->GetScore(0), 2.0f);
    EXPECT_EQ(menus.timeUpMenus, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(DeathMatchManagerTest, AnEndWithScoresSetsSnakeIToTheIthValue) {
    manager->AddScore(0, 2.0f);
    manager->AddScore(5, 3.0f);
    // The values replace the local scores and may lower them: snake 5 drops from 3 to 1. Entries 2
    // to 4 match no snake here and have no effect on the others.
    End({7, 8, 0, 0, 0, 1});
    EXPECT_FLOAT_EQ(manager->GetScore(0), 7.0f);
    EXPECT_FLOAT_EQ(manager->GetScore(1), 8.0f);
    EXPECT_FLOAT_EQ(manager->GetScore(5), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetScore(6), 0.0f);  // beyond the list: its own score
    EXPECT_EQ(manager->GetPlayerRank(), 2);
}

TEST_F(DeathMatchManagerTest, TheTimeLeftIsTheWholeMatchBeforeTheClockAndZeroAfterIt) {
    // The match clock starts at server time 100; the server is 50 s ahead of the device.
    struct Case {
        float offset;
        float expected;
    };
    // The expected values take server time as engine time minus the offset. With 50 the match
    // clock has not started, so the full 180 s remain; with -110 it is 10 s in, plus the engine
    // time passed; with -400 it is 300 s in, and the result is held at 0.
    for (const Case& c :
         {Case{50.0f, 180.0f}, Case{-110.0f, 180.0f - 10.0f - engine::Time::time()}, Case{-400.0f, 0.0f}}) {
        clock.SetServerTimeOffset(c.offset);
        EXPECT_NEAR(manager->GetTimeLeft(), c.expected, 1e-3f) << c.offset;
    }
    clock.SetServerTimeOffset(-110.0f);
    engine.Step(0.5f);
    ASSERT_NE(manager->deathMatchTime(), nullptr);
    // At least half a second has passed, so less than 170 s are left. The display shows 170 and
    // does not cut off the fraction.
    EXPECT_EQ(manager->deathMatchTime()->shownSeconds(), 170);
}

TEST_F(DeathMatchManagerTest, TheDieMenuFollowsTheExplanationAndARevivePaysFirst) {
    table.localSnakeHatched();
    table.playerSnakeDead(table.GetSnakeView(0)->model(), 10, 5, SnakeDeathType::BodyCollision);
    EXPECT_FALSE(controller.uiVisible);
    // The explanation lasts about 2 s, so the menu is checked just before and just after that.
    Seconds(1.9f);
    EXPECT_TRUE(menus.dieMenus.empty());
    Seconds(0.2f);
    ASSERT_EQ(menus.dieMenus.size(), 1u);
    EXPECT_EQ(menus.dieMenus[0].first, table.GetSnakeView(5)->model());
    EXPECT_EQ(menus.dieMenus[0].second, 5);

    // When payment is refused, nothing is left pending, so a later attempt can start afresh.
    reviver.canPay = false;
    manager->Revive(nullptr);
    EXPECT_TRUE(controller.revives.empty());
    EXPECT_FALSE(manager->hasPendingRevive());
    reviver.canPay = true;
    manager->Revive(nullptr);
    EXPECT_TRUE(manager->hasPendingRevive());
    EXPECT_TRUE(controller.revives.empty());
    // The controller is asked to revive when the payment reports back, not when Revive is called;
    // the pending state ends and the interface returns at the same time.
    reviver.done();
    EXPECT_EQ(controller.revives.size(), 1u);
    EXPECT_FALSE(manager->hasPendingRevive());
    EXPECT_TRUE(controller.uiVisible);
}

TEST_F(DeathMatchManagerTest, ADeathInTheLastSecondsOpensNoDieMenuOnceTheMatchHasEnded) {
    table.localSnakeHatched();
    table.playerSnakeDead(table.GetSnakeView(0)->model(), 10, 5, SnakeDeathType::BodyCollision);
    Seconds(1.0f);
    End({});
    EXPECT_EQ(menus.timeUpMenus, 1);
    // Reaches 3 s after the death, well past the point where the die menu would have opened. The
    // end of the match must stop that wait, or the die menu would appear over the time-up menu.
    Seconds(2.0f);
    EXPECT_TRUE(menus.dieMenus.empty());
    EXPECT_EQ(menus.timeUpMenus, 1);
}

TEST_F(DeathMatchManagerTest, DestroyingTheManagerDropsItsCoinsAndCancelsAPendingRevive) {
    // Dropping a coin makes sure that the container exists before the manager is destroyed.
    DropCoins({Coin(1, 5)});
    manager->Revive(nullptr);
    // Kept in a local so that its cancelled flag can still be read once the manager is gone.
    auto request = reviver.request;
    engine::GameObject* container = manager->killCoinContainer();
    ASSERT_NE(container, nullptr);
    engine::WeakRef<engine::GameObject> containerRef(container);
    engine::DestroyImmediate(&manager->gameObject());
    // The checks follow one more frame, so the container need not vanish within the destroy call
    // itself.
    engine.Step(0.05f);
    EXPECT_TRUE(request->cancelled);
    EXPECT_EQ(containerRef.Get(), nullptr);
    reviver.done();  // a late answer finds no manager
    EXPECT_TRUE(controller.revives.empty());
}

}  // namespace
}  // namespace brenmoor
