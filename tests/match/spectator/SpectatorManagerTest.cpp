// Spectating: the joined friend first, the killer next, a suicide moving on in the order, the
// local player's arrival ending it, and a match with no snakes yet.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/requests/ConnectionRequests.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/IFriendsData.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "match/controller/GameController.h"
#include "match/spectator/SpectatorManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/match/MatchFixture.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace brenmoor {
namespace {

// Friendship is answered from `ids` alone. `list` is separate and does not follow it, so a test
// that needs `GetFriends` has to fill both.
class Friends final : public IFriendsData {
public:
    int friendCount() const override { return static_cast<int>(ids.size()); }
    bool IsFriend(const std::string& userId) const override { return ids.count(userId) != 0; }
    const std::vector<std::string>& GetFriends() const override { return list; }
    const std::vector<FriendInvite>& GetFriendInvites() const override { return invites; }
    int GetNewFriendCount() const override { return 0; }
    int GetNewFriendInviteCount() const override { return 0; }
    bool HasMaxFriendCount() const override { return false; }
    std::set<std::string> ids;
    std::vector<std::string> list;
    std::vector<FriendInvite> invites;
};

// Sixteen slots indexed by snake id. `GetSnake` answers null outside 0 to 15, while `Put` and
// `Kill` index the slots directly and need an id within that range.
class Snakes final : public ISpectatedSnakes {
public:
    // Empty slots are left out and the rest come in ascending id, whatever order they were put in.
    std::vector<SnakeView*> GetSnakes() const override {
        std::vector<SnakeView*> result;
        for (SnakeView* v : slots)
            if (v != nullptr) result.push_back(v);
        return result;
    }
    SnakeView* GetSnake(int id) const override { return id >= 0 && id < 16 ? slots[id] : nullptr; }
    engine::Event<SnakeView*>& SnakeCreatedEvent() override { return created; }
    engine::Event<SnakeView*>& SnakeDestroyedEvent() override { return destroyed; }
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override { return killed; }

    void Put(int id, SnakeView* view) {
        // The slot is filled before the event, so a listener that looks the snake up by id already
        // finds it.
        slots[id] = view;
        created(view);
    }
    // The server's removal: the kill, then the slot empties.
    void Kill(int id, int killer) {
        // The kill is announced while the victim is still alive and in its slot; the removal is
        // announced once the slot is empty. A listener can therefore look up both snakes during
        // the first event but not the victim during the second. Equal ids mean a death without a
        // killer, reported as an obstacle. The slot must be filled, since its view is used right
        // after.
        killed(id, killer, 10, killer == id ? SnakeDeathType::ObstacleCollision : SnakeDeathType::BodyCollision);
        SnakeView* view = slots[id];
        view->model()->isAlive = false;
        slots[id] = nullptr;
        destroyed(view);
    }
    SnakeView* slots[16] = {};
    engine::Event<SnakeView*> created;
    engine::Event<SnakeView*> destroyed;
    engine::Event<int, int, std::uint32_t, SnakeDeathType> killed;
};

// The count and the events are independent: raising `added` does not change `active`, so a test
// sets both as its case needs.
class Players final : public ISpectatedPlayers {
public:
    PlayerModel* localPlayer() const override { return local; }
    int GetActivePlayerCount() const override { return active; }
    engine::Event<PlayerModel*>& PlayerAddedEvent() override { return added; }
    engine::Event<PlayerModel*>& PlayerRemovedEvent() override { return removed; }
    PlayerModel* local = nullptr;
    int active = 0;
    engine::Event<PlayerModel*> added;
    engine::Event<PlayerModel*> removed;
};

class Camera final : public ICameraFollow {
public:
    bool HasTarget() const override { return target != nullptr; }
    void SetTarget(SnakeView* snake, SnakeManager*) override { target = snake; }
    void TryUpdateTargetPosition() override {}
    SnakeView* target = nullptr;
};

class SpectatorManagerTest : public MatchEngineTest, public testing::ViewFixture {
protected:
    // The delay of 2 s explains the waits below: 1.9 s is just before spectating starts, 2.2 s
    // just after.
    SpectatorManagerTest() : client(nullptr, 0) { mode.spectateModeDelay = 2.0f; }
    // Members are destroyed in reverse order, so without this the snake and player models,
    // declared after the spectator, would be freed while it still exists.
    ~SpectatorManagerTest() override { spectator.reset(); }

    void Make(std::string friendJoined) {
        // Kept in a member because the spectator gets only a plain pointer to it.
        request = std::make_unique<JoinFriendConnectionRequest>(std::move(friendJoined));
        spectator =
            std::make_unique<SpectatorManager>(&players, &snakes, &mode, &client, &camera, request.get(), &friends);
        // Subscribed before any test calls `TryInitialize`, so `followed` holds the whole history
        // from the first target on.
        targets = spectator->TargetChanged.Subscribe([this](PlayerModel* p) { followed.push_back(p->userId); });
    }
    SnakeView* Snake(std::uint8_t id, const std::string& userId) {
        // Starts from the fixture's prepared player and changes only its identity.
        auto p = std::make_unique<PlayerModel>(player);
        p->playerId = id;
        p->userId = userId;
        auto m = world.MakeSnake(0.0f, 10.0f, p.get());
        m->Initialize(id, 10.0f, 0, 0.0f);
        m->isAlive = true;
        engine::GameObject* object = engine::Templates::Get().Instantiate("Test/Snake");
        SnakeView* v = object->GetComponent<SnakeView>();
        v->SetModel(*m, nullptr, &client_, &skin.loader, Skin());
        // Moving the `unique_ptr`s into the vectors leaves the objects where they are, so the
        // pointers already held by the model and the view stay good.
        playerModels.push_back(std::move(p));
        models.push_back(std::move(m));
        // Last, because `Put` raises the created event, and a listener must get a view that
        // already has its model and a living snake.
        snakes.Put(id, v);
        return v;
    }
    void Seconds(float seconds) {
        // Steps of 0.05 s. The small margin absorbs float rounding, so that a sum ending just
        // short of the target does not add a step: 0.1 s is two steps, not three.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }

    OfflineGameClient client;
    // For the snake views only; the spectator listens to `client`.
    testing::FakeViewClient client_;
    EndlessModeDescription mode;
    Friends friends;
    Snakes snakes;
    Players players;
    Camera camera;
    std::unique_ptr<JoinFriendConnectionRequest> request;
    std::unique_ptr<SpectatorManager> spectator;
    std::vector<std::unique_ptr<PlayerModel>> playerModels;
    std::vector<std::unique_ptr<SnakeModel>> models;
    std::vector<std::string> followed;
    engine::Subscription targets;
};

TEST_F(SpectatorManagerTest, TheJoinedFriendIsFollowedFirstThenFriendsThenTheOthers) {
    friends.ids = {"friend", "joined"};
    // The ids run against the expected order: the stranger has the lowest and the joined friend
    // the highest, so following by id alone would fail.
    Snake(1, "other");
    Snake(2, "friend");
    Snake(3, "joined");
    players.active = 3;
    Make("joined");
    EXPECT_EQ(spectator->friendJoinedId(), "joined");
    int started = 0;
    auto s = spectator->SpectatingStarted.Subscribe([&] { ++started; });
    spectator->TryInitialize();
    Seconds(1.9f);
    EXPECT_EQ(started, 0);
    Seconds(0.3f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(followed, std::vector<std::string>{"joined"});
    EXPECT_EQ(camera.target, snakes.GetSnake(3));
    EXPECT_EQ(spectator->spectatingSnake(), 3);
    spectator->SpectateNextSnake();
    spectator->SpectateNextSnake();
    // The third call goes past the end of the order and returns to the joined friend.
    spectator->SpectateNextSnake();
    EXPECT_EQ(followed, (std::vector<std::string>{"joined", "friend", "other", "joined"}));
}

TEST_F(SpectatorManagerTest, TheKillerIsFollowedNextAndASuicideMovesOnInTheOrder) {
    Snake(1, "a");
    Snake(2, "b");
    Snake(3, "c");
    players.active = 3;
    Make("");
    spectator->TryInitialize();
    Seconds(2.2f);
    ASSERT_EQ(followed, std::vector<std::string>{"a"});
    // Snake 2 would be next in the order, so following "c" shows that the killer goes first.
    snakes.Kill(1, 3);
    Seconds(0.1f);
    EXPECT_EQ(followed.back(), "c");
    EXPECT_EQ(spectator->spectatingSnake(), 3);
    snakes.Kill(3, 3);  // into an obstacle: the order goes on
    Seconds(0.1f);
    EXPECT_EQ(followed.back(), "b");
    // "a", "c" and "b": each death brought exactly one change of target.
    EXPECT_EQ(followed.size(), 3u);
}

TEST_F(SpectatorManagerTest, TheLocalPlayersArrivalEndsSpectating) {
    Snake(1, "a");
    players.active = 1;
    PlayerModel local(7, "me", false);
    players.local = &local;
    Make("");
    std::vector<bool> ended;
    auto s = spectator->SpectatingEnded.Subscribe([&](bool forced) { ended.push_back(forced); });
    spectator->TryInitialize();
    Seconds(2.2f);
    PlayerModel other(4, "someone", false);
    // Some other player's arrival must not end spectating; only the one that `localPlayer()`
    // returns does.
    players.added(&other);
    EXPECT_TRUE(ended.empty());
    players.added(&local);
    // False marks an end that was not forced, unlike the quit in the last test.
    EXPECT_EQ(ended, std::vector<bool>{false});
    snakes.Kill(1, 1);
    Seconds(0.5f);
    EXPECT_EQ(followed.size(), 1u);  // no longer following
}

TEST_F(SpectatorManagerTest, WithNoSnakesAfterTheDelayItStartsAndWaitsForTheFirstSnake) {
    // With nobody active, `TryInitialize` has nothing to start on yet and the delay waits for a
    // player.
    players.active = 0;
    Make("");
    int started = 0;
    auto s = spectator->SpectatingStarted.Subscribe([&] { ++started; });
    spectator->TryInitialize();
    PlayerModel first(2, "a", false);
    players.added(&first);  // the first player starts it
    Seconds(2.5f);
    EXPECT_EQ(started, 1);
    // Spectating has begun without a target. The first one comes from the created event of the
    // snake added next.
    EXPECT_TRUE(followed.empty());
    Snake(2, "a");
    Seconds(0.2f);
    EXPECT_EQ(followed, std::vector<std::string>{"a"});
}

TEST_F(SpectatorManagerTest, QuittingEndsForcedAndADestroyedManagerStopsFollowing) {
    Snake(1, "a");
    players.active = 1;
    Make("");
    std::vector<bool> ended;
    auto s = spectator->SpectatingEnded.Subscribe([&](bool forced) { ended.push_back(forced); });
    spectator->TryInitialize();
    // Stopped halfway through the delay. The 2 s after it go past the moment when spectating would
    // have begun, so an empty `followed` shows that the pending start was dropped.
    Seconds(1.0f);
    spectator->StopSpectateMode(true);
    Seconds(2.0f);
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_TRUE(followed.empty());
    spectator->Destroy();
    // Destroying reports an end as well, this time not forced, even though the forced one came
    // before it.
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace brenmoor
