/*
 * Checks the event messenger's static subscribe, publish and unsubscribe calls, then the
 * properties that message objects derive from their constructor arguments. The subscriber list
 * belongs to the messenger class and not to a test, so the fixture notes its size before a test
 * and compares it afterwards. Tests subscribe small recorders, publish one prepared message and
 * read the order of the calls from a log. The recorders are locals of the test, so they have to be
 * unsubscribed before the body ends.
 */
#include "core/events/GameEventMessenger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/events/GameEventMessages.h"

namespace brenmoor {

// The fixed underlying type makes this declaration a complete type, so values can be cast from int
// without the enumerators being known here.
enum class GameMode : int;

namespace {

constexpr auto kEndless = static_cast<GameMode>(0);
constexpr auto kDeathMatch = static_cast<GameMode>(1);

// Records the calls of several named subscribers into one shared log.
struct Counter {
    // Atomic because the concurrency test publishes on one thread while others subscribe. Relaxed
    // order is enough, as no other data is handed over through the count.
    std::atomic<int> calls{0};
    void OnMessage(const GameEventMessagePtr&) { calls.fetch_add(1, std::memory_order_relaxed); }
};

struct Listener {
    std::string name;
    // Not owned, and written without a lock: the log must outlive the listener, and calls have to
    // come from one thread at a time.
    std::vector<std::string>* log;
    void OnMessage(const GameEventMessagePtr&) { log->push_back(name); }
};

class GameEventMessengerTest : public ::testing::Test {
protected:
    void SetUp() override { baseline = GameEventMessenger::SubscriberCount(); }
    // Runs after the test body's locals are gone, so a subscriber still counted here would point
    // at a destroyed object.
    void TearDown() override { EXPECT_EQ(GameEventMessenger::SubscriberCount(), baseline) << "test left subscribers"; }
    std::size_t baseline = 0;
    std::vector<std::string> log;
    // 2.5 is exact in binary, which lets the delta be compared with plain equality.
    GameEventMessagePtr message = std::make_shared<ScoreChangeMessage>(kEndless, 2.5f);
};

TEST_F(GameEventMessengerTest, PublishingWithoutSubscribersDoesNothing) { GameEventMessenger::PublishMessage(message); }

TEST_F(GameEventMessengerTest, DeliversToEverySubscriberInOrderWithTheSameMessage) {
    Listener a{"a", &log}, b{"b", &log}, c{"c", &log};
    GameEventMessagePtr received;
    // Kept in a variable because the same callback object is needed again to unsubscribe.
    auto capture = GameEventCallback::Make(this, &received, [&](const GameEventMessagePtr& m) { received = m; });
    // Subscribed as b, a, c, so the log can match only if delivery follows subscription order and
    // not names or addresses.
    GameEventMessenger::Subscribe(&b, &Listener::OnMessage);
    GameEventMessenger::Subscribe(&a, &Listener::OnMessage);
    GameEventMessenger::Subscribe(capture);
    GameEventMessenger::Subscribe(&c, &Listener::OnMessage);
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
    // Compares the pointers: subscribers get the published object itself, not an equal copy.
    EXPECT_EQ(received, message);
    auto* score = dynamic_cast<const ScoreChangeMessage*>(received.get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->delta(), 2.5f);
    EXPECT_TRUE(score->isEndlessMode());

    GameEventMessenger::Unsubscribe(&a, &Listener::OnMessage);
    GameEventMessenger::Unsubscribe(&b, &Listener::OnMessage);
    GameEventMessenger::Unsubscribe(&c, &Listener::OnMessage);
    GameEventMessenger::Unsubscribe(capture);
}

TEST_F(GameEventMessengerTest, SubscribedTwiceRemovedOnceIsCalledOnce) {
    Listener a{"a", &log};
    GameEventMessenger::Subscribe(&a, &Listener::OnMessage);
    GameEventMessenger::Subscribe(&a, &Listener::OnMessage);
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log.size(), 2u);
    // Takes away one of the two entries. The log is cleared afterwards, so the size of 1 counts
    // the next publication alone.
    GameEventMessenger::Unsubscribe(&a, &Listener::OnMessage);
    log.clear();
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log.size(), 1u);
    GameEventMessenger::Unsubscribe(&a, &Listener::OnMessage);
    GameEventMessenger::Unsubscribe(&a, &Listener::OnMessage);  // not subscribed: nothing
}

TEST_F(GameEventMessengerTest, IdentityIsTargetAndOperation) {
    Listener a{"a", &log}, b{"b", &log};
    GameEventMessenger::Subscribe(&a, &Listener::OnMessage);
    GameEventMessenger::Subscribe(&b, &Listener::OnMessage);
    GameEventMessenger::Unsubscribe(&b, &Listener::OnMessage);  // b, not a
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    GameEventMessenger::Unsubscribe(&a, &Listener::OnMessage);

    // The lambda captures nothing, so it reaches the log through a static pointer, which must be
    // set before the first publication.
    static std::vector<std::string>* freeLog;
    freeLog = &log;
    GameEventCallback::Function freeFunction = [](const GameEventMessagePtr&) { freeLog->push_back("free"); };
    GameEventMessenger::Subscribe(freeFunction);
    GameEventMessenger::PublishMessage(message);
    GameEventMessenger::Unsubscribe(freeFunction);
    GameEventMessenger::PublishMessage(message);
    // "a" is left from the first half. The second publication adds nothing, because the free
    // function was removed before it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "free"}));
}

TEST_F(GameEventMessengerTest, ChangesDuringAPublicationApplyFromTheNextOne) {
    Listener victim{"victim", &log};
    Listener late{"late", &log};
    int calls = 0;
    // A publication works on the subscribers as they were when it began. In the first one victim
    // is removed but still called, and late is added but not called; in the second the log shows
    // late in victim's place.
    auto remover = GameEventCallback::Make(this, &calls, [&](const GameEventMessagePtr&) {
        ++calls;
        log.push_back("remover");
        GameEventMessenger::Unsubscribe(&victim, &Listener::OnMessage);
        // Only the first call subscribes late; a second entry would survive the single Unsubscribe
        // at the end. Joining inside the callback would hang if the publishing thread held a lock
        // that Subscribe needs.
        if (calls == 1) {
            // Subscribed from another thread in the middle of the publication.
            std::thread([&] { GameEventMessenger::Subscribe(&late, &Listener::OnMessage); }).join();
        }
    });
    // Must come before victim, so that the removal happens while victim's call is still ahead.
    GameEventMessenger::Subscribe(remover);
    GameEventMessenger::Subscribe(&victim, &Listener::OnMessage);
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "victim"}));
    log.clear();
    GameEventMessenger::PublishMessage(message);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "late"}));
    GameEventMessenger::Unsubscribe(remover);
    GameEventMessenger::Unsubscribe(&late, &Listener::OnMessage);
}

TEST_F(GameEventMessengerTest, ErrorEndsThePublicationAndReachesTheAnnouncer) {
    Listener after{"after", &log};
    // Subscribed ahead of the listener, so an empty log proves that the throw stopped the
    // remaining calls.
    auto failing =
        GameEventCallback::Make(this, &log, [](const GameEventMessagePtr&) { throw std::runtime_error("x"); });
    GameEventMessenger::Subscribe(failing);
    GameEventMessenger::Subscribe(&after, &Listener::OnMessage);
    EXPECT_THROW(GameEventMessenger::PublishMessage(message), std::runtime_error);
    EXPECT_TRUE(log.empty());
    GameEventMessenger::Unsubscribe(failing);
    GameEventMessenger::Unsubscribe(&after, &Listener::OnMessage);
}

TEST_F(GameEventMessengerTest, ConcurrentSubscriptionsLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 60;
    std::vector<std::vector<Counter>> listeners(kThreads);
    std::atomic<bool> stop{false};
    // Publishes without pause, so that subscribing and unsubscribing overlap with running
    // publications.
    std::thread publisher([&] {
        while (!stop.load()) GameEventMessenger::PublishMessage(message);
    });
    std::vector<std::thread> threads;
    // Counter holds an atomic and can be neither copied nor moved, so each group is built at full
    // size and moved in as a whole vector. This has to precede the threads, which hand out element
    // addresses.
    for (auto& group : listeners) group = std::vector<Counter>(kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it; each thread then
        // touches only its own group.
        threads.emplace_back([&, t] {
            for (auto& l : listeners[t]) GameEventMessenger::Subscribe(&l, &Counter::OnMessage);
            // Remove every second one again.
            for (int i = 0; i < kPerThread; i += 2)
                GameEventMessenger::Unsubscribe(&listeners[t][i], &Counter::OnMessage);
        });
    }
    // The subscribing threads finish first, then the publisher is stopped and joined, so the list
    // is at rest when it is counted.
    for (auto& thread : threads) thread.join();
    stop = true;
    publisher.join();
    // Each thread adds 60 and removes indexes 0, 2, ... 58, which is 30. Of 240 subscriptions 120
    // remain.
    EXPECT_EQ(GameEventMessenger::SubscriberCount(), baseline + kThreads * kPerThread / 2);
    // Goes over the removed half as well, relying on Unsubscribe ignoring a target that is not
    // subscribed.
    for (auto& group : listeners) {
        for (auto& l : group) GameEventMessenger::Unsubscribe(&l, &Counter::OnMessage);
    }
}

TEST(GameEventMessagesTest, DerivedPropertiesFollowTheFields) {
    SnakeKillMessage kill(kDeathMatch, SnakeDeathType::HeadCollision, -1, std::nullopt);
    EXPECT_TRUE(kill.isDeathMatchMode());
    EXPECT_FALSE(kill.isEndlessMode());
    EXPECT_TRUE(kill.isHeadCollisionKill());
    EXPECT_EQ(kill.sizeSign(), -1);
    EXPECT_FALSE(kill.killCount().has_value());

    FireBallHitMessage head(kEndless, FireBallImpactType::Head);
    EXPECT_TRUE(head.isHeadshot());
    EXPECT_FALSE(head.isBodyshot());

    SnakeDeadMessage dead(static_cast<GameMode>(2), SnakeDeathType::Lava, std::nullopt);
    EXPECT_TRUE(dead.isDaruzIdezazMode());
    dead.maxPelletCount = 12.0f;  // the one public field
    EXPECT_EQ(dead.maxPelletCount, 12.0f);

    // A null power-up is accepted and reported as type Other.
    PowerUpUsedMessage none(kEndless, nullptr);
    EXPECT_EQ(none.powerUpType(), PowerUpUsedMessage::PowerUpType::Other);
    EXPECT_FALSE(none.isMagnetPowerUp());
}

// The structs are local to the test, so the message constructor has to accept types by their
// member names alone.
TEST(GameEventMessagesTest, PelletTypeComesFromTheModesPelletDescriptions) {
    struct Description {
        int id;
    };
    struct Mode {
        GameMode gameMode;
        const Description* pellet;
        const Description* speedUpPellet;
        const Description* deathPellet;
    };
    struct Pellet {
        const Description* description;
    };
    Description regular{1}, speedUp{2}, death{3}, other{4};
    Mode mode{kDeathMatch, &regular, &speedUp, &death};
    EXPECT_EQ(PelletEatenMessage(mode, Pellet{&regular}, nullptr).type(), PelletType::Regular);
    EXPECT_EQ(PelletEatenMessage(mode, Pellet{&speedUp}, nullptr).type(), PelletType::SpeedUp);
    EXPECT_EQ(PelletEatenMessage(mode, Pellet{&death}, nullptr).type(), PelletType::Death);
    // A description that the mode does not list falls back to Regular.
    PelletEatenMessage unknown(mode, Pellet{&other}, nullptr);
    EXPECT_EQ(unknown.type(), PelletType::Regular);
    EXPECT_TRUE(unknown.isRegularPellet());
    EXPECT_TRUE(unknown.isDeathMatchMode());
    // A mode without a speed-up pellet never matches it.
    Mode sparse{kEndless, &regular, nullptr, &speedUp};
    // The same speedUp description now fills the death slot and yields Death: the type comes from
    // the mode's slots, not from the pellet.
    EXPECT_EQ(PelletEatenMessage(sparse, Pellet{&speedUp}, nullptr).type(), PelletType::Death);
}

}  // namespace
}  // namespace brenmoor
