/*
 * Drives a PowerUpManager through critter, power-up and fire-ball messages and checks what the
 * snakes hold and what is shown. A test calls SetUpManager, passes records to Send, which stamps
 * and delivers them, and then steps the engine where the picture lags behind the state. Lookups by
 * id change as soon as a message arrives, while objects tied to a remote player appear or vanish
 * after the interpolation delay. Player 0 is local and player 5 remote. The confirmed uses and the
 * fire-ball removals also depend on the order of their sequence numbers.
 */
#include "match/entities/PowerUpManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/NetworkUtils.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "tests/match/entities/EntityMatchFixture.h"
#include "ui/haptics/HapticFeedbackManager.h"

namespace brenmoor {
namespace {

// Carries no behaviour; it exists so that fired effects can be found and counted by type.
class Marker : public engine::Component {};

// Steady controls for the local snake: a unit direction along x with no magnitude, so nothing in a
// test depends on an input device.
class StillControls final : public IMovementControls {
public:
    glm::vec3 direction() const override { return {1.0f, 0.0f, 0.0f}; }
    float normalizedMagnitude() const override { return 0.0f; }
};

class PowerUpManagerTest : public test::EntityMatchTest {
protected:
    // Runs after the base constructor, so the critter list and the Prefabs/Fired template set here
    // replace the ones made there. Critters 40 and 41 share a template and differ in the power-up
    // they carry.
    PowerUpManagerTest() {
        ghost.id = 11;
        ghost.duration = 5.0f;
        ghostCritter.id = 41;
        ghostCritter.prefabReference = "Test/Critter";
        ghostCritter.powerUpDescription = &ghost;
        mode.powerUpCritters = {&critter, &ghostCritter};
        engine::Templates::Get().Register("Prefabs/Fired",
                                          [](engine::GameObject& root) { root.AddComponent<Marker>(); });
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform().SetPositionAndRotation(
            glm::vec3(0.0f, 30.0f, 0.0f), glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    ~PowerUpManagerTest() override {
        for (PowerUpManager* m : engine::FindObjectsOfType<PowerUpManager>(true))
            engine::DestroyImmediate(&m->gameObject());
    }
    // The order matters. The preloader runs against the shipped descriptions, and only then does
    // the small database take their place, so that the manager and the power-up models find id 11
    // with its 5 s. The descriptions in mode are members and survive the swap.
    void SetUpManager() {
        LoadPreloader();
        // The timed power-up's duration as the database tells it.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            R"({"version":1,"links":[{"id":11,"path":"Test/Ghost","typeName":"GhostPowerUpDescription"}],)"
            R"("snakeLinks":[],"descriptions":{"Test/Ghost":{"id":11,"duration":5}}})"));
        local.MakeView();
        remote.MakeView();
        local.LateUpdate();
        remote.LateUpdate();
        local.model->movementControls = &controls;
        snakes.views = {{0, local.view}, {5, remote.view}};
        manager = engine::GameObject::Create("PowerUpManager")->AddComponent<PowerUpManager>();
        manager->Initialize(client, nullptr, level, mode.powerUpCritters, nullptr, &snakes, &haptics, nullptr, camera,
                            0, clock, preloader.get());
    }
    // Takes the record by value and stamps the sequence on that copy, so a test can send the same
    // record again under another number, as the head-hit test does with 10 and 8.
    template <typename T>
    void Send(std::uint16_t sequence, float time, T record) {
        auto& m = NewMessage(sequence, time);
        record.rawSequence = sequence;
        m.reliableMessages.AddMessage(record);
        Deliver(m);
    }
    static AddCritterReliableMessage AddCritter(std::uint8_t id, std::uint8_t descriptionId) {
        AddCritterReliableMessage m;
        m.id = id;
        m.descriptionId = descriptionId;
        return m;
    }
    // Marks the power-up as collected, so the removal stands for a critter that was eaten.
    static RemoveCritterReliableMessage RemoveCritter(std::uint8_t id, std::uint8_t descriptionId, std::uint8_t eater) {
        RemoveCritterReliableMessage m;
        m.critterId = id;
        m.descriptionId = descriptionId;
        m.playerId = eater;
        m.collectedPowerup(true);
        return m;
    }
    // The elapsed time is in milliseconds and counts back from the message's time: 500 in a
    // message dated now means a start at now - 0.5 s. The power-up is the ghost, id 11.
    static UsePowerupReliableMessage Use(std::uint8_t player, std::uint16_t elapsedMs) {
        UsePowerupReliableMessage m;
        m.playerId = player;
        m.powerupId = 11;
        m.elapsedTime = elapsedMs;
        return m;
    }
    // Counts the effects that exist at the moment, not those ever fired, so a comparison over time
    // holds as long as the earlier effects are still there.
    int FiredEffects() { return static_cast<int>(engine::FindObjectsOfType<Marker>(true).size()); }

    GhostPowerUpDescription ghost;
    PowerUpCritterDescription ghostCritter;
    StillControls controls;
    HapticFeedbackManager haptics;
    engine::Camera* camera = nullptr;
    testing::ViewFixture local;
    testing::ViewFixture remote;
    PowerUpManager* manager = nullptr;
};

TEST_F(PowerUpManagerTest, ARemoteEaterHidesTheCritterOnlyOnceItsPictureCatchesUpAndKeepsItsPowerUp) {
    SetUpManager();
    Send(1, engine::Time::time(), AddCritter(3, 40));
    Send(1, engine::Time::time(), AddCritter(4, 40));
    ASSERT_NE(manager->TryGetPowerUpCritter(3), nullptr);
    std::vector<std::pair<PowerUpModel*, PowerUpModel*>> pickedUp;
    auto subscription = manager->PowerUpPickedUpEvent.Subscribe(
        [&](PowerUpModel* before, PowerUpModel* after, SnakeView*) { pickedUp.emplace_back(before, after); });
    PowerUpCritterView* eaten = manager->TryGetPowerUpCritter(3);
    Send(2, engine::Time::time(), RemoveCritter(3, 40, 5));
    ASSERT_EQ(pickedUp.size(), 1u);
    // Both sides of the event are the same model: the remote snake's power-up isn't changed by the
    // pick-up.
    EXPECT_EQ(pickedUp[0].first, pickedUp[0].second);
    EXPECT_EQ(manager->TryGetPowerUpCritter(3), nullptr);
    EXPECT_TRUE(eaten->gameObject().activeSelf());  // shown until the interpolation reaches it
    // Three steps of 0.05 s take the picture past the delay of 0.1 s.
    Seconds(0.15f);
    EXPECT_FALSE(eaten->gameObject().activeSelf());

    // The local snake takes the power-up at once and its critter goes at once.
    PowerUpCritterView* mine = manager->TryGetPowerUpCritter(4);
    Send(3, engine::Time::time(), RemoveCritter(4, 40, 0));
    EXPECT_FALSE(mine->gameObject().activeSelf());
    ASSERT_NE(local.model->powerUpModel, nullptr);
    EXPECT_EQ(local.model->powerUpModel->description().id, 12);
    // The local snake held nothing before, so the event goes from null to the model it now holds.
    EXPECT_EQ(pickedUp.back().first, nullptr);
    EXPECT_EQ(pickedUp.back().second, local.model->powerUpModel);
}

TEST_F(PowerUpManagerTest, ACritterWhoseDescriptionIdIsWiderThanAByteIsNamedByItsLowByte) {
    // Must be set before SetUpManager, since the manager receives its critters there. 10321 is
    // 0x2851, and a message has room for just the 0x51.
    ghostCritter.id = 10321;  // low byte 0x51
    SetUpManager();
    Send(1, engine::Time::time(), AddCritter(7, static_cast<std::uint8_t>(10321 & 0xFF)));
    ASSERT_NE(manager->TryGetPowerUpCritter(7), nullptr);
    // 0x52 matches neither 40 (0x28) nor the 0x51 of the other critter, so no view is made and
    // nothing fails.
    Send(1, engine::Time::time(), AddCritter(8, 0x52));  // no critter of the match ends so
    EXPECT_EQ(manager->TryGetPowerUpCritter(8), nullptr);
    Send(2, engine::Time::time(), RemoveCritter(7, static_cast<std::uint8_t>(10321 & 0xFF), 0));
    ASSERT_NE(local.model->powerUpModel, nullptr);
    EXPECT_EQ(local.model->powerUpModel->description().id, 11) << "the local eater takes the critter's power-up";
}

TEST_F(PowerUpManagerTest, AnExpiredTimedUseChangesNothingAndTheLocalSnakesConfirmedUseOnlyCorrectsItsStart) {
    SetUpManager();
    Seconds(1.0f);
    // Taken once and used for all the messages. No engine step follows, so the expected start
    // times can be worked out from this value exactly.
    const float now = engine::Time::time();
    Send(1, now, Use(5, 6000));  // past the 5 s it lasts
    EXPECT_EQ(remote.model->powerUpModel, nullptr);
    // The use began 0.5 s ago and lasts 5 s, so it is still running and the remote snake gets a
    // model that starts in the past.
    Send(2, now, Use(5, 500));
    auto* remoteGhost = dynamic_cast<TimedPowerUpModel*>(remote.model->powerUpModel);
    ASSERT_NE(remoteGhost, nullptr);
    EXPECT_NEAR(remoteGhost->serverStartTime, now - 0.5f, 1e-4f);

    manager->TryGivePowerUpToSnake(11, local.view);
    auto* mine = dynamic_cast<TimedPowerUpModel*>(local.model->powerUpModel);
    ASSERT_NE(mine, nullptr);
    // Starts the local use at now - 0.1 s. The confirmation below reports 300 ms, which moves the
    // start to now - 0.3 s while the model object stays the same.
    mine->TryUse(*local.model, now - 0.1f);  // the device's own guess
    Send(5, now, Use(0, 300));
    EXPECT_EQ(local.model->powerUpModel, mine);
    EXPECT_NEAR(mine->serverStartTime, now - 0.3f, 1e-4f);
    // An older use of the local snake is applied like another player's.
    const float guessed = mine->serverStartTime;
    // Sequence 4 comes after 5 was handled, so it doesn't count as a correction; otherwise the
    // start would move to now - 0.2 s.
    Send(4, now, Use(0, 200));
    EXPECT_EQ(mine->serverStartTime, guessed);  // already in use: TryUse refuses
}

TEST_F(PowerUpManagerTest, AShotReportedPointThreeSecondsLateShowsNoMuzzleEffectAndTheBallShowsAfterTheDelay) {
    SetUpManager();
    AddFireballReliableMessage fresh;
    fresh.id = 20;
    fresh.playerId = 5;
    fresh.angle = NetworkUtils::SerializeUInt16Angle(0.0f);
    // A shot 100 ms old still gets its muzzle effect, and one of 300 ms no longer does, so the
    // manager's limit lies between the two.
    fresh.elapsedTime = 100;
    Send(1, engine::Time::time(), fresh);
    EXPECT_EQ(FiredEffects(), 1);
    FireBallView* ball = manager->TryGetFireBall(20);
    ASSERT_NE(ball, nullptr);
    // The ball exists and can be found by id at once, but stays inactive until the interpolation
    // delay has passed.
    EXPECT_FALSE(ball->gameObject().activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(ball->gameObject().activeSelf());
    EXPECT_EQ(ball->gameObject().name(), "FireBall_Id_20");

    AddFireballReliableMessage late = fresh;
    late.id = 21;
    late.elapsedTime = 300;
    Send(2, engine::Time::time(), late);
    // Still the one effect of the first shot. The late shot skips the effect but does create its
    // ball.
    EXPECT_EQ(FiredEffects(), 1);
    ASSERT_NE(manager->TryGetFireBall(21), nullptr);
}

TEST_F(PowerUpManagerTest, AHeadHitOnTheLocalSnakePulsesEvenForARemovalThatIsNotTheLatest) {
    SetUpManager();
    AddFireballReliableMessage add;
    add.id = 30;
    add.playerId = 5;
    Send(1, engine::Time::time(), add);
    RemoveFireballReliableMessage hit;
    hit.entityId = 30;
    hit.impactType = FireBallImpactType::Head;
    hit.impactedPlayerId = 0;
    Send(10, engine::Time::time(), hit);
    // Both removals name the same ball, and both must count as hits on the local snake: the pulse
    // doesn't depend on being the newest removal, so the expected total is 2.
    Send(8, engine::Time::time(), hit);  // an older removal arriving late
    Seconds(0.15f);
    EXPECT_EQ(haptics.fireballHitHeadFeedbackCount, 2);
    EXPECT_EQ(manager->TryGetFireBall(30), nullptr);
    // An impact type the description has no template for shows nothing and does not fail.
    EXPECT_EQ(haptics.fireballHitBodyFeedbackCount, 0);
}

TEST_F(PowerUpManagerTest, CrittersTheStateStopsReportingAreHiddenAndFrozenAndShownAgainWhenReported) {
    SetUpManager();
    // With this flag set, a critter left out of a state message is hidden. The first test leaves
    // it alone, and there a message without critter states hides nothing.
    manager->reallyOnline = true;
    Send(1, engine::Time::time(), AddCritter(3, 40));
    Send(1, engine::Time::time(), AddCritter(4, 40));
    // Sends one state message that lists exactly these critters, each at the same point. Leaving
    // an id out is how a test says that the state has stopped reporting it.
    auto report = [&](std::uint16_t sequence, std::vector<std::uint8_t> ids) {
        auto& m = NewMessage(sequence, engine::Time::time());
        for (std::uint8_t id : ids) m.critterStates.Add(CritterState{id, Point(100, 0)});
        Deliver(m);
    };
    report(2, {3});
    // Critter 4 is hidden but not removed: the lookup still returns its view, which is what lets a
    // later report show it again.
    PowerUpCritterView* hidden = manager->TryGetPowerUpCritter(4);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_FALSE(manager->IsCritterUpdated(4));
    EXPECT_TRUE(manager->IsCritterUpdated(3));
    const glm::vec3 frozen = hidden->transform().position();
    Seconds(0.5f);
    // Compared exactly, because a frozen critter must not move at all over the ten steps.
    EXPECT_EQ(hidden->transform().position(), frozen);
    // Being listed again is enough; the critter shows without a new add message and without an
    // engine step.
    report(3, {3, 4});
    EXPECT_TRUE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(manager->IsCritterUpdated(4));
}

}  // namespace
}  // namespace brenmoor
