// The snake manager over the loopback client: the road of the snake messages, the area of
// interest, the move packets and the local snake's power-up activations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor::testing {
namespace {

// Feeds packets to the snake manager and checks what it announces, which slots it fills and what
// it sends. Put() wraps a message, Step() packs the wrapped messages into the next packet and
// delivers it, and the manager then creates or removes snakes, or keeps messages waiting for a
// missing player or snake. Listen() writes the manager's events into one log, so their order can
// be compared. It has to follow Build(), which makes the manager. Tests about outgoing packets
// call Start() and then step the engine.
class SnakeManagerTest : public ControllerTest {
protected:
    void Listen() {
        subs.push_back(manager->SnakePreCreationEvent.Subscribe([this](SnakeView* v) { Log("pre", v); }));
        subs.push_back(manager->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { Log("created", v); }));
        subs.push_back(manager->SnakeViewCreatedEvent.Subscribe([this](SnakeView* v) { Log("view", v); }));
        subs.push_back(manager->SnakeViewDestroyedEvent.Subscribe([this](SnakeView* v) { Log("viewGone", v); }));
        subs.push_back(manager->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { Log("gone", v); }));
        // Kills are logged as victim, then killer: killed:5:6 means that slot 6 killed slot 5.
        subs.push_back(manager->SnakeKilledEvent.Subscribe([this](int dead, int killer, std::uint32_t, SnakeDeathType) {
            log.push_back("killed:" + std::to_string(dead) + ":" + std::to_string(killer));
        }));
        subs.push_back(manager->PlayerSnakeDeadEvent.Subscribe([this](SnakeModel* model, std::uint32_t,
                                                                      std::uint8_t killer, SnakeDeathType) {
            log.push_back(std::string("dead:") + (model != nullptr ? "model" : "none") + ":" + std::to_string(killer));
        }));
    }
    // Reads the id through the model, so the manager must keep the model alive until the last
    // event about its view has been raised.
    void Log(const std::string& what, SnakeView* view) {
        log.push_back(what + ":" + std::to_string(view->model()->id()));
    }
    // Each call is one packet: numbers start at 1 and rise by one, with 0.05 s between them. The
    // messages go in as listed, and the states name the slots the packet shows as in view; with
    // none given, no slot is named.
    void Step(const std::vector<std::function<void(IncomingGameReliableMessageCollection&)>>& adds,
              std::vector<std::uint8_t> states = {}) {
        ++sequence;
        auto& m = Message(sequence, 0.05f * sequence);
        for (const auto& add : adds) add(m.reliableMessages);
        for (std::uint8_t id : states) AddState(m, id);
        Deliver(m);
    }
    // The match handed over: only the snake manager sends from now on.
    void Start() {
        controller->StartGame();
        engine.Step(0.02f);
        ASSERT_TRUE(controller->ready());
    }

    std::uint16_t sequence = 0;
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
};

using Adds = std::vector<std::function<void(IncomingGameReliableMessageCollection&)>>;
// The message is captured by value, so the tables can hold it long after the call, and its type is
// kept for AddMessage().
template <typename T>
std::function<void(IncomingGameReliableMessageCollection&)> Put(T message) {
    return [message](IncomingGameReliableMessageCollection& c) { c.AddMessage(message); };
}

// One entry of steps is one packet. Fields left out of a case expect nothing deferred, and a
// killerKills of -1 skips the kill check.
struct RoadCase {
    const char* name;
    std::vector<Adds> steps;
    std::vector<std::string> log;
    std::vector<int> occupied;
    std::size_t deferred = 0;
    int killerKills = -1;  // kill count of slot 6 at the end, when checked
};

TEST_F(SnakeManagerTest, TheMessageRoad) {
    using F = ControllerTest;
    // The last argument of AddSnake is the order of the change to the slot, which is separate from
    // the packet number: order 3 in packet 2 is older than order 5 from packet 1 and is dropped.
    // In the same way, a removal of order 2 that comes after an add of order 3 leaves the new
    // snake in place, but it still reports the kill and credits slot 6.
    const std::vector<RoadCase> cases = {
        {"an add before its player waits for it",
         {{Put(F::AddSnake(1, 5, "bot5", 1))}, {Put(F::AddPlayer(2, 5, "bot5"))}},
         {"pre:5", "created:5", "view:5"},
         {5}},
        {"an add with its player creates at once",
         {{Put(F::AddPlayer(1, 5, "bot5")), Put(F::AddSnake(1, 5, "bot5", 1))}},
         {"pre:5", "created:5", "view:5"},
         {5}},
        {"an equal copy is deferred once",
         {{Put(F::AddSnake(1, 5, "bot5", 1))}, {Put(F::AddSnake(1, 5, "bot5", 1))}},
         {},
         {},
         1},
        {"an add of an older order is dropped",
         {{Put(F::AddPlayer(1, 5, "bot5")), Put(F::AddSnake(1, 5, "bot5", 5))}, {Put(F::AddSnake(2, 5, "bot5", 3))}},
         {"pre:5", "created:5", "view:5"},
         {5}},
        {"an add for a slot another snake holds removes it and waits",
         {{Put(F::AddPlayer(1, 5, "a")), Put(F::AddSnake(1, 5, "a", 1))},
          {Put(F::AddSnake(2, 5, "b", 2))},
          {Put(F::AddPlayer(3, 5, "b"))}},
         {"pre:5", "created:5", "view:5", "viewGone:5", "gone:5", "pre:5", "created:5", "view:5"},
         {5}},
        {"an add whose user id is not the player's waits",
         {{Put(F::AddPlayer(1, 5, "owner-a")), Put(F::AddSnake(1, 5, "owner-b", 1))}},
         {},
         {},
         1},
        {"a removal older than a later add only reports the kill and still counts it",
         {{Put(F::AddPlayer(1, 5, "a")), Put(F::AddPlayer(1, 6, "k")), Put(F::AddSnake(1, 5, "a", 1)),
           Put(F::AddSnake(1, 6, "k", 1))},
          {Put(F::AddSnake(2, 5, "a", 3))},
          {Put(F::RemoveSnake(3, 5, 6, 2, SnakeDeathType::HeadCollision))}},
         {"pre:5", "created:5", "view:5", "pre:6", "created:6", "view:6", "viewGone:5", "gone:5", "pre:5", "created:5",
          "view:5", "killed:5:6"},
         {5, 6},
         0,
         1},
        {"a suicide counts no kill",
         {{Put(F::AddPlayer(1, 6, "k")), Put(F::AddSnake(1, 6, "k", 1))},
          {Put(F::RemoveSnake(2, 6, 6, 2, SnakeDeathType::ObstacleCollision))}},
         {"pre:6", "created:6", "view:6", "killed:6:6", "viewGone:6", "gone:6"},
         {},
         0,
         0},
        {"ids without a slot are dropped",
         {{Put(F::AddPlayer(1, 120, "x")), Put(F::AddSnake(1, 120, "x", 1)), Put(F::Segments(1, 130)),
           Put(F::RemoveSnake(1, 140, 3, 1, SnakeDeathType::Lava))}},
         {},
         {}},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a manager with empty slots and no waiting messages, so controller and
        // game are rebuilt, the controller going first. Sequence returns to 0 to make the first
        // packet number 1 again.
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        controllerObject = nullptr;
        subs.clear();
        log.clear();
        sequence = 0;
        game.reset();
        Build();
        Listen();
        for (const Adds& step : c.steps) Step(step);
        EXPECT_EQ(log, c.log);
        std::vector<int> occupied;
        for (SnakeView* v : manager->GetSnakes()) occupied.push_back(v->model()->id());
        EXPECT_EQ(occupied, c.occupied);
        EXPECT_EQ(manager->snakesWithoutPlayerCount(), c.deferred);
        if (c.killerKills >= 0) {
            SnakeView* killer = manager->GetSnake(6);
            // The suicide case ends with slot 6 empty; a missing snake is read as 0 kills.
            const int kills = killer != nullptr ? killer->model()->killCount : 0;
            EXPECT_EQ(kills, c.killerKills);
        }
    }
}

TEST_F(SnakeManagerTest, TheLocalDeathIsAnnouncedBeforeTheKillAndEmptiesTheMoves) {
    Build();
    Start();
    Listen();
    SpawnLocalSnake();
    // SpawnLocalSnake() does not touch this counter. Setting it to 1 makes the next Step() send
    // packet 2, the number its messages carry.
    sequence = 1;
    Step({Put(AddPlayer(2, 6, "k")), Put(AddSnake(2, 6, "k", 1))}, {0});
    // Six frames of 0.02 s are time for two move ticks, so there are recorded moves for the death
    // to clear.
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    EXPECT_FALSE(manager->playerMoves().empty());
    log.clear();
    Step({Put(RemoveSnake(3, 0, 6, 2, SnakeDeathType::BodyCollision))});
    // The death notice comes first, while the model still exists, so its listeners can read it.
    // The kill follows, and only then are the view and the snake taken down.
    EXPECT_EQ(log, (std::vector<std::string>{"dead:model:6", "killed:0:6", "viewGone:0", "gone:0"}));
    EXPECT_TRUE(manager->playerMoves().empty());
    EXPECT_EQ(manager->GetSnake(6)->model()->killCount, 1);
    // A removal for an empty slot still reports, with no model.
    log.clear();
    Step({Put(RemoveSnake(4, 9, 9, 1, SnakeDeathType::Disconnect))});
    EXPECT_EQ(log, (std::vector<std::string>{"killed:9:9"}));
}

// Deferred adds and segments wait as long as it takes: no age limit, no count limit, and a
// removal of their slot does not drop them; only their player, their snake or a later
// creation of the slot ends the wait.
TEST_F(SnakeManagerTest, DeferredMessagesNeverExpire) {
    using F = ControllerTest;
    struct Case {
        const char* name;
        std::vector<Adds> steps;
        float waitSeconds;  // frame time between the steps and the last step
        Adds last;
        std::size_t deferredAdds;
        std::size_t deferredSegments;
        std::vector<int> occupied;
        std::vector<int> updated;  // slots whose snake took its segments
    };
    // In the last case, the waiting add has order 1 and the slot is then created with order 4. The
    // add can no longer apply and leaves the queue, although its player never came.
    const std::vector<Case> cases = {
        {"an add and its segments wait six seconds for their player",
         {{Put(F::AddSnake(1, 5, "late", 1)), Put(F::Segments(1, 5))}},
         6.0f,
         {Put(F::AddPlayer(9, 5, "late"))},
         0,
         0,
         {5},
         {5}},
        {"a removal of the slot leaves them waiting",
         {{Put(F::AddSnake(1, 7, "w", 1)), Put(F::Segments(1, 7))},
          {Put(F::RemoveSnake(2, 7, 7, 2, SnakeDeathType::Disconnect))}},
         1.0f,
         {},
         1,
         1,
         {},
         {}},
        // The add is older than the removal: once its player is there it creates nothing, and
        // the segments go on waiting for a snake.
        {"the player of an add older than a removal gets no snake",
         {{Put(F::AddSnake(1, 7, "w", 1)), Put(F::Segments(1, 7))},
          {Put(F::RemoveSnake(2, 7, 7, 2, SnakeDeathType::Disconnect))}},
         0.0f,
         {Put(F::AddPlayer(3, 7, "w"))},
         0,
         1,
         {},
         {}},
        {"a later creation of the slot makes a waiting add stale",
         {{Put(F::AddSnake(1, 5, "b", 1))}, {Put(F::AddPlayer(2, 5, "a")), Put(F::AddSnake(2, 5, "a", 4))}},
         0.0f,
         {},
         0,
         0,
         {5},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        controllerObject = nullptr;
        subs.clear();
        sequence = 0;
        game.reset();
        Build();
        for (const Adds& step : c.steps) Step(step);
        // Runs about 60 frames for the six-second case and none for a wait of 0.
        for (float waited = 0.0f; waited < c.waitSeconds; waited += 0.1f) engine.Step(0.1f);
        // The last message names the slots that should stay in view.
        std::vector<std::uint8_t> inView;
        for (int id : c.updated) inView.push_back(static_cast<std::uint8_t>(id));
        // This packet goes out even when the case lists no last messages, so the queues are gone
        // through once more before they are counted.
        Step(c.last, inView);
        EXPECT_EQ(manager->snakesWithoutPlayerCount(), c.deferredAdds);
        EXPECT_EQ(manager->addSegmentMessagesWithoutSnakeCount(), c.deferredSegments);
        std::vector<int> occupied, updated;
        for (SnakeView* v : manager->GetSnakes()) {
            occupied.push_back(v->model()->id());
            // A snake is expected here only when it took its segments and the last packet named
            // its slot.
            if (v->model()->isUpdated) updated.push_back(v->model()->id());
        }
        EXPECT_EQ(occupied, c.occupied);
        EXPECT_EQ(updated, c.updated);
    }

    // However many distinct adds wait for unknown players, every one is kept.
    if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
    controllerObject = nullptr;
    sequence = 0;
    game.reset();
    Build();
    // 30 packets of 20 adds make 600. The slots 10 to 29 repeat in each packet, but user id and
    // order change with it, so no add is an equal copy of a waiting one, which would be dropped.
    for (int i = 0; i < 30; ++i) {
        Adds adds;
        for (int j = 0; j < 20; ++j)
            adds.push_back(Put(AddSnake(static_cast<std::uint16_t>(20 + i), static_cast<std::uint8_t>(j + 10),
                                        "u" + std::to_string(i), static_cast<std::uint32_t>(100 + i))));
        Step(adds);
    }
    EXPECT_EQ(manager->snakesWithoutPlayerCount(), 600u);
}

TEST_F(SnakeManagerTest, TheAreaOfInterestFollowsNewerPacketsOnly) {
    Build();
    // Both snakes get their segments and a state in packet 1, so both start inside the area of
    // interest.
    Step({Put(AddPlayer(1, 5, "a")), Put(AddPlayer(1, 6, "b")), Put(AddSnake(1, 5, "a", 1)),
          Put(AddSnake(1, 6, "b", 1)), Put(Segments(1, 5)), Put(Segments(1, 6))},
         {5, 6});
    SnakeModel* a = manager->GetSnake(5)->model();
    SnakeModel* b = manager->GetSnake(6)->model();
    ASSERT_TRUE(a->isUpdated);
    ASSERT_TRUE(b->isUpdated);
    // A newer packet naming only snake 5: snake 6 leaves the area of interest.
    auto& newer = Message(10, 0.5f);
    AddState(newer, 5, 12);
    newer.playerStateCollection.playerScoreStates.Add(PlayerScoreState(5, 33));
    Deliver(newer);
    EXPECT_TRUE(a->isUpdated);
    EXPECT_FALSE(b->isUpdated);
    EXPECT_TRUE(manager->snakeUpdated(5));
    EXPECT_FLOAT_EQ(a->pelletCount(), 12.0f);  // the state's count follows the score state's
    EXPECT_EQ(manager->lastMessageReceivedSequence(), client->GetSequence(10));
    // An older packet naming only snake 6 changes no flag.
    auto& older = Message(8, 0.4f);
    AddState(older, 6, 3);
    Deliver(older);
    EXPECT_TRUE(manager->snakeUpdated(5));
    EXPECT_FALSE(manager->snakeUpdated(6));
    EXPECT_EQ(manager->lastMessageReceivedSequence(), client->GetSequence(10));
}

TEST_F(SnakeManagerTest, MovesGoOutEveryThirdFrameOfTwentyMillisecondsOneThenTwo) {
    Build();
    Start();
    SpawnLocalSnake();
    // Drops what was sent during start and spawn. From here on only the snake manager sends, so a
    // longer list after a frame means a move packet.
    sent.clear();
    std::vector<std::uint32_t> announced;
    subs.push_back(manager->LocalPlayerMoveSentEvent.Subscribe([&](std::uint32_t t) { announced.push_back(t); }));
    std::vector<int> framesWithPacket;
    for (int frame = 1; frame <= 9; ++frame) {
        const std::size_t before = sent.size();
        engine.Step(0.02f);
        if (sent.size() > before) framesWithPacket.push_back(frame);
    }
    // Each tick is measured from the previous tick's frame: every 0.06 s, not on a 0.05 s grid.
    ASSERT_EQ(framesWithPacket.size(), 3u);
    // With 0.02 s frames, a 0.05 s interval has not passed after two frames (0.04 s) but has after
    // three (0.06 s). Counting anew from that frame gives packets three frames apart. A fixed grid
    // would send at 0.06, 0.10 and 0.16 s, with gaps of two and three frames.
    EXPECT_EQ(framesWithPacket[1] - framesWithPacket[0], 3);
    EXPECT_EQ(framesWithPacket[2] - framesWithPacket[1], 3);
    ASSERT_EQ(sent.size(), 3u);
    // The first packet has no earlier move to repeat. Later ones carry the previous move again, so
    // the loss of a single packet loses no move.
    EXPECT_EQ(sent[0].moves.size(), 1u);
    EXPECT_EQ(sent[1].moves.size(), 2u);
    EXPECT_EQ(sent[2].moves.size(), 2u);
    // Newest first: the previous tick's move is the second one.
    EXPECT_EQ(sent[2].moves[1], sent[1].moves[0]);
    EXPECT_GT(sent[2].moves[0].time, sent[2].moves[1].time);
    // The event is raised once per packet, not per move: five moves were carried, but three times
    // are announced.
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(SnakeManagerTest, APowerUpRequestIsSentOnceAtItsServerTime) {
    Build();
    Start();
    SpawnLocalSnake();
    // Three frames take one move tick, so the request below meets a manager that is already
    // sending.
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    sent.clear();
    controls.powerUp = true;
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].activations.size(), 1u);
    // The activation is stamped with the packet's own time in whole milliseconds. Rounding to the
    // nearest matters, since a float product may fall just below the whole number and a plain cast
    // would cut it one too low.
    EXPECT_EQ(sent[0].activations[0], static_cast<std::uint32_t>(std::nearbyint(sent[0].time * 1000.0f)));
    // The manager takes the request off the controls when it uses it; left set, it would be sent
    // again with a later packet.
    EXPECT_FALSE(controls.powerUp);
    // Six frames add two packets, three in all, and the one after the request carries no
    // activation.
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    for (const SentPacket& p : sent) EXPECT_LE(p.activations.size(), sent.front().activations.size());
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[1].activations.empty());
}

TEST_F(SnakeManagerTest, APausedClientSendsAndUpdatesNothingAndResumesAtTheCurrentTime) {
    Build();
    Start();
    SpawnLocalSnake();
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    sent.clear();
    client->isPaused(true);
    const float pausedTick = manager->lastMessageSentTime();
    // Ten frames are 0.2 s, enough for three packets if the client were not paused. The tick time
    // has to stand still as well.
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(manager->lastMessageSentTime(), pausedTick);
    client->isPaused(false);
    SnakeModel* model = manager->localPlayerSnake()->model();
    ASSERT_TRUE(model->hasSnakePositions() || model->snakePositionBuffer.positionCount() > 0);
    // No frame runs between the resume and this check, so the resume itself must move the position
    // to the current time. Otherwise the snake would go on from a position as old as the pause.
    EXPECT_NEAR(model->snakePositionBuffer.GetPositionAt(0).time, engine::Time::time(), 1e-4f);
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    EXPECT_FALSE(sent.empty());
}

// Offline no state comes back for the local snake: its model is told so and keeps only the
// newest input record over a long run, which the move packets still carry.
TEST_F(SnakeManagerTest, OfflineTheLocalSnakeKeepsOnlyItsNewestInput) {
    Build();
    Start();
    SpawnLocalSnake();
    SnakeModel* model = manager->localPlayerSnake()->model();
    EXPECT_FALSE(model->inputReplayed());
    // Ten seconds of turning, ended on a frame that sends a packet.
    bool sentNow = false;
    // Runs at least 500 frames (10 s), then goes on until a frame sends a packet. With a packet
    // every third frame that takes only a few more, and the limit of 510 ends the loop if sending
    // has stopped.
    for (int i = 0; i < 500 || !sentNow; ++i) {
        ASSERT_LT(i, 510);
        // The heading turns by 0.01 rad each frame, so there is new input to record all the time
        // and old records would pile up if they were kept.
        const float a = 0.01f * static_cast<float>(i);
        controls.heading = glm::vec3(std::cos(a), 0.0f, std::sin(a));
        const std::size_t before = sent.size();
        engine.Step(0.02f);
        sentNow = sent.size() > before;
        // Checked in each frame, not just at the end, so a list that grows between two packets is
        // noticed too.
        ASSERT_LE(model->inputUpdatesList().Length(), 1) << i;
    }
    ASSERT_FALSE(sent.back().moves.empty());
    SnakeModel::InputUpdate newest;
    ASSERT_TRUE(model->TryGetLastInputUpdate(newest));
    EXPECT_GT(newest.time, 10.0f);
    // The packet stores angles in 16 bits, so the record's angle goes through the same conversion
    // before comparing. Both belong to the same frame because the loop ended on one that sent.
    EXPECT_EQ(sent.back().moves[0].angle, NetworkUtils::SerializeUInt16Angle(newest.targetDirectionAngle));
}

}  // namespace
}  // namespace brenmoor::testing
