/*
 * Tests the tutorial's server, which sends state messages each frame but creates snakes, pellets
 * and critters only when asked. The fixture builds the match with the shared offline fixture, then
 * puts a tutorial server in place of the usual one. A second listener collects the player, critter
 * and pellet records that the shared recording leaves out. Tests make a request, run frames so
 * that the messages are delivered, and then compare the collected records.
 */
#include "offline/tutorial/TutorialFakeServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "offline/server/CollisionManager.h"
#include "offline/spawners/PowerUpSpawner.h"
#include "offline/spawners/SnakeSpawner.h"
#include "simulation/level/LevelModel.h"
#include "tests/offline/server/OfflineServerTestFixture.h"

namespace brenmoor::testing {
namespace {

// The tutorial mode on the offline arena (a 100 × 100 level centred on the world origin).
class TutorialServerTest : public OfflineServerTest {
protected:
    TutorialServerTest() {
        // Only the settings common to all modes are taken over, read through the base type. The
        // zero countdown set below is what the first message is expected to carry.
        const GameModeDescription& base = endless;
        tutorialMode.snake = base.snake;
        tutorialMode.pellet = base.pellet;
        tutorialMode.deathPellet = base.deathPellet;
        tutorialMode.speedUpPellet = base.speedUpPellet;
        tutorialMode.snakeSpawner = base.snakeSpawner;
        tutorialMode.pelletGenerator = base.pelletGenerator;
        tutorialMode.powerUpSpawner = base.powerUpSpawner;
        tutorialMode.countdownDuration = 0.0f;
        tutorialMode.gameMode = GameMode::Tutorial;
        // Half a second is 30 frames at the default step; the bot removal test places its checks
        // on either side of that.
        snake.deathAnimationDuration = 0.5f;
        critter.id = 5;
        critter.colliderRadius = 0.5f;
    }
    ~TutorialServerTest() override {
        // Asks for the current instance because a test may have replaced the server. This
        // destructor runs before the base one, so the server goes while the client it was given
        // still exists.
        if (TutorialFakeServer* current = TutorialFakeServer::instance())
            engine::DestroyImmediate(&current->gameObject());
    }

    void Build(bool withController) {
        BuildMatch(tutorialMode, withController);
        // Added before the server is created, so no early record is missed. It runs beside the
        // base listener and does not replace it.
        client->AddMessageListener([this](IncomingGameStateMessage& m) {
            for (const auto& x : m.reliableMessages.addPlayerReliableMessages) addPlayers.push_back(x);
            for (const auto& x : m.reliableMessages.removePlayerReliableMessages) removePlayers.push_back(x);
            for (const auto& x : m.reliableMessages.addCritterReliableMessages) addCritters.push_back(x);
            // Adds up the pellets over all messages, so a start batch split over several messages
            // is still counted in full.
            regularPellets += static_cast<int>(m.reliableMessages.addRegularPelletReliableMessages.Length());
        });
        // The base's `server` stays null in these tests, so its destructor skips that step.
        tutorial = TutorialFakeServer::Create(client, &level);
        if (!withController) return;
        tutorial->SetGameController(controller);
        controller->StartGame();
    }
    // Expected positions go through the level's own conversion, so they can be compared exactly
    // with the points in the messages. Needs a match built with a controller.
    Point At(const glm::vec3& position) const { return controller->level()->GetPoint(position); }
    // The head point of the last snake announced for the player.
    Point LastHead(int playerId) const {
        // Goes through the messages from newest to oldest, so a snake made again hides the earlier
        // one of the same player. The first position of its segments is the head.
        for (auto it = delivered.rbegin(); it != delivered.rend(); ++it)
            for (const auto& segments : it->addSegments)
                if (segments.playerId == playerId) return segments.GetPositions().front();
        // Marks the test as failed but lets it go on with a default point, since a helper that
        // returns a value cannot use a fatal assertion.
        ADD_FAILURE() << "no snake of player " << playerId;
        return {};
    }
    // One entry per announced snake, in order, so the size also tells how often the player's snake
    // was created.
    std::vector<std::uint32_t> PelletCounts(int playerId) const {
        std::vector<std::uint32_t> counts;
        for (const DeliveredState& state : delivered)
            for (const auto& snake : state.addSnakes)
                if (snake.playerId == playerId) counts.push_back(snake.pelletCount);
        return counts;
    }
    int CountOf(const std::vector<AddPlayerReliableMessage>& players, int playerId) const {
        return static_cast<int>(
            std::count_if(players.begin(), players.end(), [&](auto& p) { return p.playerId == playerId; }));
    }

    GameplayTutorialModeDescription tutorialMode;
    PowerUpCritterDescription critter;
    // Points to the server made last; a test that creates another has to update it.
    TutorialFakeServer* tutorial = nullptr;
    std::vector<AddPlayerReliableMessage> addPlayers;
    std::vector<RemovePlayerReliableMessage> removePlayers;
    std::vector<AddCritterReliableMessage> addCritters;
    int regularPellets = 0;
};

TEST_F(TutorialServerTest, FirstStateMessageCarriesCountdownZeroAndASecondServerReplacesTheFirst) {
    Build(false);
    EXPECT_EQ(TutorialFakeServer::instance(), tutorial);
    EXPECT_EQ(tutorial->matchId(), "Tutorial");
    EXPECT_EQ(tutorial->gameObject().name(), "TutorialFakeServer");
    Frames(2);
    // One message per frame, numbered from 0.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].rawSequence, 0);
    ASSERT_EQ(delivered[0].countdowns.size(), 1u);
    EXPECT_EQ(delivered[0].countdowns[0].rawSequence, 0);
    EXPECT_EQ(delivered[0].countdowns[0].countdownDuration, 0);
    EXPECT_EQ(delivered[0].countdowns[0].levelDescriptionId, 300 & 0xFF);
    EXPECT_TRUE(delivered[0].joins.empty()) << "no lobby";
    EXPECT_EQ(delivered[1].rawSequence, 1);
    // The countdown is sent once and not repeated in the next message.
    EXPECT_TRUE(delivered[1].countdowns.empty());
    EXPECT_EQ(delivered[1].rank, 0);

    // The weak reference turns false when its object is destroyed, so it can show that the first
    // server is gone where a plain pointer could not.
    engine::WeakRef<TutorialFakeServer> first = tutorial;
    TutorialFakeServer* second = TutorialFakeServer::Create(client, &level);
    EXPECT_FALSE(first) << "gone before the new one exists";
    EXPECT_EQ(TutorialFakeServer::instance(), second);
    tutorial = second;
}

TEST_F(TutorialServerTest, NothingIsSentWhilePausedAndWaitingRecordsKeepTheirSequence) {
    Build(false);
    tutorial->paused = true;
    Frames(3);
    EXPECT_TRUE(delivered.empty());
    // Paused frames use up no message number, so the first message after the pause is still number
    // 0.
    EXPECT_EQ(tutorial->sequence(), 0);
    tutorial->RemovePlayer(7);  // unknown: nothing
    // The text form is queued without a lookup, so even a user id that never joined gives a
    // record. It waits through the pause and goes out with the first message.
    tutorial->RemovePlayer(std::string("abc07"));
    tutorial->paused = false;
    Frames(1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].rawSequence, 0);
    EXPECT_EQ(delivered[0].countdowns.size(), 1u);
    ASSERT_EQ(removePlayers.size(), 1u);
    EXPECT_EQ(removePlayers[0].userId.ToString(), "abc07");
    // Still 0, which shows that the call with the unknown number 7 did not use up a record number.
    EXPECT_EQ(removePlayers[0].rawSequence, 0);
}

TEST_F(TutorialServerTest, SpawnsOnlyOnRequestAndTheStartPelletCountIsTheLocalSnakesOnly) {
    Build(true);
    // Gives the server time to create something unasked before the checks that nothing came.
    Frames(3);
    EXPECT_TRUE(PelletCounts(0).empty() && PelletCounts(1).empty());
    EXPECT_TRUE(addPlayers.empty() && addCritters.empty());
    EXPECT_EQ(regularPellets, 0);
    ASSERT_NE(tutorial->collisionManager(), nullptr);
    EXPECT_FALSE(tutorial->collisionManager()->obstaclesEnabled);
    EXPECT_FALSE(tutorial->powerUpSpawner()->canCreatePowerUpCritters);

    tutorial->playerStartPelletCount = 500;
    tutorial->SpawnPlayer(0.0f);
    // Requested while the start count is still 500, yet the bot is expected with 0 pellets below.
    tutorial->SpawnSnakeNearPlayer(10.0f, 90.0f);
    Frames(1);
    tutorial->playerStartPelletCount = 0;
    tutorial->SpawnPlayer(0.0f);
    Frames(1);
    // The count is read at each spawn: 500 for the first snake and 0 after the change.
    EXPECT_EQ(PelletCounts(0), (std::vector<std::uint32_t>{500, 0}));
    EXPECT_EQ(PelletCounts(1), std::vector<std::uint32_t>{0});
    // Spawning the local player again announces the player again, not just the snake.
    EXPECT_EQ(CountOf(addPlayers, 0), 2);
    EXPECT_EQ(CountOf(addPlayers, 1), 1);
    EXPECT_EQ(tutorial->users().at(1), tutorial->snakeSpawner()->GetBotSnakeUserId(1));
    EXPECT_FALSE(tutorial->snakeSpawner()->respawnSnakeOnDead);

    tutorial->StartPellets();
    tutorial->EnableObstacles();
    Frames(1);
    // Matches the level's initial pellet count of 20 set by the shared fixture.
    EXPECT_EQ(regularPellets, 20);
    EXPECT_TRUE(tutorial->collisionManager()->obstaclesEnabled);
}

TEST_F(TutorialServerTest, NearPlayerSpawnsTakeTheFirstFreeDirectionOrTheWorldOrigin) {
    Build(true);
    // No local snake: the search starts at the world origin along the forward axis.
    tutorial->SpawnSnakeNearPlayer(1000.0f, 0.0f);
    // 1000 units lead outside the level, which reaches 50 from the centre, whichever way the
    // search turns, so it falls back to the origin.
    Frames(1);
    EXPECT_EQ(LastHead(1), At(glm::vec3(0.0f))) << "every direction blocked";
    // An angle of 90 degrees turns the forward z axis onto positive x, so a free spot 10 away is
    // (10, 0, 0).
    tutorial->SpawnSnakeNearPlayer(10.0f, 90.0f);
    Frames(1);
    EXPECT_EQ(LastHead(1), At(glm::vec3(10.0f, 0.0f, 0.0f)));

    // The first distance fits in no direction and falls back to the origin. The second fits
    // straight ahead and gives (0, 0, 10), as no angle is passed.
    tutorial->SpawnPowerUpNearPlayer(nullptr, 1000.0f, critter);
    tutorial->SpawnPowerUpNearPlayer(nullptr, 10.0f, critter);
    Frames(1);
    ASSERT_EQ(addCritters.size(), 2u);
    EXPECT_EQ(addCritters[0].position, At(glm::vec3(0.0f)));
    EXPECT_EQ(addCritters[0].descriptionId, 5);
    EXPECT_EQ(addCritters[1].position, At(glm::vec3(0.0f, 0.0f, 10.0f)));
}

TEST_F(TutorialServerTest, KilledBotComesBackAndOneMadeAgainIsNotRemovedByTheEarlierRemoval) {
    Build(true);
    tutorial->SpawnSnakeNearPlayer(10.0f, 90.0f);
    Frames(3);
    // Copied now because the bot's entry is replaced when it dies and comes back.
    const std::string botUserId = tutorial->users().at(1);

    // The death is handed straight to the server's handler, so the test needs no real collision
    // and controls the moment exactly.
    RemoveSnakeReliableMessage death;
    death.playerId = 1;
    death.killerId = 0;
    tutorial->OnSnakeDestroyed(death);
    Frames(20);  // a third of a second: the death animation still plays
    EXPECT_TRUE(removePlayers.empty());
    // Now 40 frames, about 0.67 s, have passed since the death, which is more than the 0.5 s
    // animation.
    Frames(20);
    ASSERT_EQ(removePlayers.size(), 1u);
    EXPECT_EQ(removePlayers[0].userId.ToString(), botUserId);
    // Once the client has removed the player, a fresh bot player and snake follow.
    Frames(5);
    // One from the first request and one from the return, which the test did not ask for.
    EXPECT_EQ(CountOf(addPlayers, 1), 2);
    EXPECT_EQ(PelletCounts(1).size(), 2u);
    EXPECT_EQ(tutorial->users().count(1), 1u);

    // Killed again, and made again by a step before its removal is due.
    tutorial->OnSnakeDestroyed(death);
    // Two frames are about 0.03 s, so the removal is still pending when the bot is requested
    // again.
    Frames(2);
    tutorial->SpawnSnakeNearPlayer(10.0f, 90.0f);
    // A full second goes past the 0.5 s delay, so a removal that had not been cancelled would show
    // up as a second record.
    Frames(60);
    EXPECT_EQ(removePlayers.size(), 1u) << "the pending removal was cancelled";
    // Only the request adds a player this time; an automatic return on top of it would make four.
    EXPECT_EQ(CountOf(addPlayers, 1), 3);
    EXPECT_EQ(tutorial->users().at(1), botUserId);
}

}  // namespace
}  // namespace brenmoor::testing
