/*
 * Follows the offline spawner from announcing players to placing, removing and bringing back their
 * snakes. Most tests build a match, let the spawner act and compare the recorded messages, while
 * the client applies them so that the snake manager can be asked too. New snakes reach the client
 * in steps: a flush delivers the players, and a frame delivers the snakes. A snake for which no
 * place is found stays pending, and its search goes on in later frames with a footprint that may
 * shrink. The last test runs that search alone on scripted random numbers.
 */
#include "offline/spawners/SnakeSpawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/Random.h"
#include "engine/Time.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/SpawnerTestFixture.h"

namespace brenmoor::testing {
namespace {

class SnakeSpawnerTest : public SpawnerMatchTest {
protected:
    // The players created and their snakes applied by the client.
    void StartMatch(GameModeDescription& mode) {
        Build(mode);
        AddSnakeSpawner();
        spawner->CreatePlayers(false);
        Flush();  // the players reach the client, which announces them: the snakes follow
        Frame();  // the snakes reach the client
    }
    // Dies by an obstacle, which needs no second snake. The frame lets the client apply the
    // removal, so the respawn delay has already run for one frame when this returns. A failed
    // assertion here leaves this helper, not the calling test.
    void Kill(int id) {
        SnakeModel* model = SnakeOf(id);
        ASSERT_NE(model, nullptr);
        spawner->OnSnakeObstacleCollision(*model);
        Frame();
        ASSERT_EQ(manager->GetSnake(id), nullptr);
    }
    // Counts the add messages recorded so far, not living snakes: after a death the count stays at
    // 1, and a respawn raises it to 2.
    int SnakesOf(int id) const {
        int count = 0;
        for (const auto& m : addSnakes) count += m.playerId == id ? 1 : 0;
        return count;
    }
};

TEST_F(SnakeSpawnerTest, AnnouncesTheLocalPlayerAndOneBotPerSlotUpToTheLevelsCount) {
    level.maxPlayerCount = 50;
    StartMatch(endless);
    ASSERT_EQ(addPlayers.size(), 50u);
    EXPECT_EQ(addPlayers[0].playerId, 0);
    EXPECT_FALSE(addPlayers[0].isBot());
    for (int k = 1; k < 50; ++k) {
        EXPECT_EQ(addPlayers[static_cast<std::size_t>(k)].playerId, k);
        EXPECT_TRUE(addPlayers[static_cast<std::size_t>(k)].isBot());
    }
    // Every player got its snake in the same frame, none on another's place.
    EXPECT_EQ(addSnakes.size(), 50u);
    EXPECT_EQ(manager->GetSnakes().size(), 50u);
    EXPECT_EQ(spawner->pendingSpawnCount(), 0u);
}

TEST_F(SnakeSpawnerTest, ClampsThePlayerCountToTheMatchsSlots) {
    level.maxPlayerCount = 150;
    Build(endless);
    AddSnakeSpawner();
    spawner->CreateBotPlayers();
    // The match has 100 slots with ids 0 to 99. Slot 0 belongs to the local player, whom this call
    // does not announce, so 99 bots remain of the 150 asked for.
    ASSERT_EQ(addPlayers.size(), 99u);
    EXPECT_EQ(addPlayers.back().playerId, 99);
}

TEST_F(SnakeSpawnerTest, BotUserIdsEndWithTheMatchIdAndTwoDigits) {
    Build(endless);
    AddSnakeSpawner();
    game->matchStartData.matchId = "Offline_1234f3a";
    // The last three characters of the match id, f3a, come before the player id padded to two
    // digits, 07. Zeros fill the three places when the match id is empty.
    EXPECT_EQ(spawner->GetBotSnakeUserId(7), "f3a07");
    EXPECT_EQ(spawner->GetBotSnakeUserId(42), "f3a42");
    game->matchStartData.matchId.clear();
    EXPECT_EQ(spawner->GetBotSnakeUserId(7), "00007");
}

TEST_F(SnakeSpawnerTest, OneOrderCounterPerPlayerForAddsAndRemovals) {
    StartMatch(endless);
    ASSERT_EQ(SnakesOf(1), 1);
    EXPECT_EQ(addSnakes[1].order, 0u);
    Kill(1);
    ASSERT_EQ(removeSnakes.size(), 1u);
    // The removal takes number 1 from the same counter that gave the add 0, and the respawn takes
    // 2. Separate counters would leave no way to tell from the numbers whether an add came before
    // or after a removal.
    EXPECT_EQ(removeSnakes[0].order, 1u);
    Frames(130);  // the 2 s bot delay
    ASSERT_EQ(SnakesOf(1), 2);
    EXPECT_EQ(addSnakes.back().order, 2u);
    EXPECT_NE(manager->GetSnake(1), nullptr);
}

TEST_F(SnakeSpawnerTest, HatchTimeIsTheLaterOfTheMatchStartAndTheHatchDelay) {
    Build(endless);
    AddSnakeSpawner();
    game->matchStartData.serverStartTime = 12.0f;
    // Frames of 0.125 s add up without rounding in binary, so the clock stands at exactly 10 s.
    engine.StepFrames(80, 0.125f);
    ASSERT_FLOAT_EQ(engine::Time::time(), 10.0f);
    spawner->CreateBotSnake(1, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    engine.StepFrames(8, 0.125f);
    spawner->CreateBotSnake(2, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(addSnakes.size(), 2u);
    // Hatch times are in milliseconds. At 10 s the delay of 1.5 s would end at 11.5 s, before the
    // match starts at 12 s, so the start counts. At 11 s it ends at 12.5 s, which is later than
    // the start.
    EXPECT_EQ(addSnakes[0].hatchTime, 12000u);
    EXPECT_EQ(addSnakes[1].hatchTime, 12500u);
}

TEST_F(SnakeSpawnerTest, BothConstructionsGiveTwentyOnePointsForLengthFive) {
    const glm::vec3 d(0.6f, 0.0f, 0.8f);
    // The direction has length 1, so 5 / 0.25 = 20 segments need 21 points.
    const std::vector<glm::vec3> given = SnakeSpawner::GivenPlacePoints(glm::vec3(1.0f, 0.0f, 2.0f), d, 5.0f, 0.25f);
    ASSERT_EQ(given.size(), 21u);
    EXPECT_NEAR(glm::length(given.back() - given.front()), 5.0f, 1e-4f);
    // Here the place is the middle of the snake: the first point lies 2.5 ahead of it along the
    // direction and the last 2.5 behind. Point 19 is 19 × 0.25 = 4.75 from the front, so the end
    // closes the body with one more full segment.
    const std::vector<glm::vec3> random = SnakeSpawner::RandomPlacePoints(glm::vec3(1.0f, 0.0f, 2.0f), d, 5.0f, 0.25f);
    ASSERT_EQ(random.size(), 21u);
    EXPECT_NEAR(random.front().x, 1.0f + 0.6f * 2.5f, 1e-5f);
    EXPECT_NEAR(random.front().z, 2.0f + 0.8f * 2.5f, 1e-5f);
    EXPECT_NEAR(glm::length(random[19] - random.front()), 4.75f, 1e-4f);
    EXPECT_NEAR(random.back().x, 1.0f - 0.6f * 2.5f, 1e-5f);
    EXPECT_NEAR(random.back().z, 2.0f - 0.8f * 2.5f, 1e-5f);
    // A segment length that covers nothing must not loop: the ends alone.
    EXPECT_EQ(SnakeSpawner::GivenPlacePoints(glm::vec3(0.0f), d, 5.0f, 0.0f).size(), 1u);
    EXPECT_EQ(SnakeSpawner::RandomPlacePoints(glm::vec3(0.0f), d, 5.0f, 0.0f).size(), 2u);
}

TEST_F(SnakeSpawnerTest, SpawnedSnakesCarryTheirBodyAndLength) {
    StartMatch(endless);
    ASSERT_FALSE(addSegments.empty());
    const AddSegmentsReliableMessage& body = addSegments[0];
    EXPECT_EQ(body.positions.Length(), 21);
    EXPECT_EQ(body.headDistance, 0);
    // 5 of 200 as a 16-bit fraction: 1638.375, to 1638.
    EXPECT_EQ(body.length, 1638);
    EXPECT_EQ(spawner->LengthField(100.0f), 32768);  // 32767.5, halves to even
    // Longer than maxLength does not fit the field: the full length.
    EXPECT_EQ(spawner->LengthField(250.0f), 65535);
}

TEST_F(SnakeSpawnerTest, FixedStartsTakeThePlayersEntry) {
    spawnerDescription.predefinedPositions = {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(3.0f, 0.0f, 4.0f)};
    spawnerDescription.predefinedDirections = {glm::vec3(1.0f, 0.0f, 0.0f)};
    level.maxPlayerCount = 3;
    StartMatch(endless);
    ASSERT_EQ(addSegments.size(), 3u);
    // The expected positions go through the same conversion to level points as those in the
    // message, so they can be compared exactly.
    LevelModel model(level);
    // Player 0 along its direction; player 1 along +z (no direction of its own).
    EXPECT_EQ(addSegments[0].positions[0], model.GetPoint(glm::vec3(0.0f)));
    // The body trails behind the head: the second point is one segment of 0.25 back, against the
    // direction.
    EXPECT_EQ(addSegments[0].positions[1], model.GetPoint(glm::vec3(-0.25f, 0.0f, 0.0f)));
    EXPECT_EQ(addSegments[1].positions[0], model.GetPoint(glm::vec3(3.0f, 0.0f, 4.0f)));
    EXPECT_EQ(addSegments[1].positions[1], model.GetPoint(glm::vec3(3.0f, 0.0f, 3.75f)));
    // The length is the path through all the fixed starts: 5.
    EXPECT_EQ(addSegments[0].length, spawner->LengthField(5.0f));
    // Player 2 has no entry: a random place.
    EXPECT_EQ(addSegments[2].positions.Length(), 21);
}

TEST_F(SnakeSpawnerTest, DeathsBecomeRemovalsWithTheirKillerAndReason) {
    StartMatch(endless);
    SnakeModel* a = SnakeOf(1);
    SnakeModel* b = SnakeOf(2);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // The first snake is the one that dies and the second its killer; the flag tells a head
    // collision from a body collision. An obstacle death names the snake itself as killer. No
    // frame passes between the calls, so the client still has both snakes and snake 1 can be
    // reported twice.
    spawner->OnSnakeSnakeCollision(*a, *b, true);
    spawner->OnSnakeSnakeCollision(*b, *a, false);
    spawner->OnSnakeObstacleCollision(*a);
    struct Row {
        int dead;
        int killer;
        SnakeDeathType reason;
    };
    const Row rows[] = {{1, 2, SnakeDeathType::HeadCollision},
                        {2, 1, SnakeDeathType::BodyCollision},
                        {1, 1, SnakeDeathType::ObstacleCollision}};
    ASSERT_EQ(removeSnakes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(removeSnakes[i].playerId, rows[i].dead);
        EXPECT_EQ(removeSnakes[i].killerId, rows[i].killer);
        EXPECT_EQ(removeSnakes[i].reason, rows[i].reason);
    }
    EXPECT_EQ(removeSnakes[0].playerPosition, LevelModel(level).GetPoint(a->headPosition()));
    spawner->CreateRemoveSnakeMessage(3, 0, 12.5f, SnakeDeathType::Fireball, glm::vec3(0.0f));
    EXPECT_EQ(removeSnakes.back().pelletCount, 12u);  // halves to even
    EXPECT_EQ(removeSnakes.back().reason, SnakeDeathType::Fireball);
}

TEST_F(SnakeSpawnerTest, BotsComeBackAfterTheModesDelayAndNeverInDaruzIdezaz) {
    struct Row {
        GameModeDescription* mode;
        int framesBefore;  // still gone
        int framesAfter;   // back
    };
    endless.botRespawnDelay = 2.0f;
    deathMatch.respawnDelay = 3;
    // At 60 frames a second, 110 frames are 1.83 s and 130 are 2.17 s, on either side of the 2 s
    // delay; 170 and 190 frames do the same for 3 s. The 400 frames of the last row, 6.7 s,
    // outlast both delays without a respawn.
    const Row rows[] = {{&endless, 110, 20}, {&deathMatch, 170, 20}, {&daruzIdezaz, 400, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode->gameMode));
        addSnakes.clear();
        StartMatch(*row.mode);
        Kill(2);
        Frames(row.framesBefore);
        EXPECT_EQ(SnakesOf(2), 1);
        Frames(row.framesAfter);
        EXPECT_EQ(SnakesOf(2), row.mode == &daruzIdezaz ? 1 : 2);
        // Each row needs a match of its own, so the old one is taken down here. The pointers are
        // cleared because the fixture keeps them, and they would otherwise refer to destroyed
        // objects.
        engine::DestroyImmediate(serverObject);
        engine::DestroyImmediate(controllerObject);
        engine::DestroyImmediate(panelObject);
        serverObject = controllerObject = panelObject = nullptr;
        game.reset();
    }
}

TEST_F(SnakeSpawnerTest, TheLocalSnakeComesBackOnlyWhenTheClientAsks) {
    StartMatch(endless);
    Kill(0);
    // 200 frames are 3.3 s, longer than the 2 s after which a bot would be back.
    Frames(200);
    EXPECT_EQ(SnakesOf(0), 1);
    OutgoingGameStateMessage request = OutgoingGameStateMessage::Create(engine::Allocator::Persistent);
    request.AddMessage(RespawnPlayerReliableMessage{});
    client->SendMessage(request);
    // The message was created with the persistent allocator, so it has to be disposed of by hand
    // once sent. The respawn is answered during SendMessage itself: the count is 2 without another
    // frame.
    request.Dispose();
    EXPECT_EQ(SnakesOf(0), 2);
}

TEST_F(SnakeSpawnerTest, StartingPowerUpFollowsTheChance) {
    level.maxPlayerCount = 6;
    // Chances of 0 and 1 take the luck out of the draw, so one match for each is enough to check
    // all the bots.
    spawnerDescription.powerUpChance = 0.0f;
    StartMatch(endless);
    for (int id = 1; id < 6; ++id) EXPECT_EQ(SnakeOf(id)->powerUpModel, nullptr) << id;
    engine::DestroyImmediate(serverObject);
    engine::DestroyImmediate(controllerObject);
    engine::DestroyImmediate(panelObject);
    serverObject = controllerObject = panelObject = nullptr;
    game.reset();
    spawnerDescription.powerUpChance = 1.0f;
    StartMatch(endless);
    for (int id = 1; id < 6; ++id) EXPECT_NE(SnakeOf(id)->powerUpModel, nullptr) << id;
    // The local player never gets one from the spawner.
    EXPECT_EQ(SnakeOf(0)->powerUpModel, nullptr);
}

TEST_F(SnakeSpawnerTest, ASpawnWithoutPlaceWaitsForTheNextFrame) {
    spawnerDescription.spawnOffset = 0.0f;  // no relaxation at all
    Build(endless);
    AddSnakeSpawner();
    // Snake bodies everywhere: no footprint is free.
    Grid2DMaxRadius& grid = controller->gridReference()->GetGrid();
    std::vector<Grid2DMaxRadiusObject> blockers;
    for (int x = -50; x <= 50; ++x)
        for (int z = -50; z <= 50; z += 1) {
            // z + 50 is at most 100, so a stride of 200 for x gives each blocker its own id.
            Grid2DMaxRadiusObject o{Grid2DMaxRadiusObjectType::GetTypeId(99), (x + 50) * 200 + (z + 50),
                                    glm::vec2(static_cast<float>(x), static_cast<float>(z))};
            grid.Insert(o);
            blockers.push_back(o);
        }
    // Without a given place the spawner has to search. The failed search leaves the snake pending,
    // and each frame tries again; the first retry still meets the blockers, and the second finds
    // them gone.
    spawner->CreateBotSnake(1);
    EXPECT_TRUE(addSnakes.empty());
    EXPECT_EQ(spawner->pendingSpawnCount(), 1u);
    Frame();
    EXPECT_TRUE(addSnakes.empty());
    for (const auto& o : blockers) grid.Remove(o);
    Frame();
    ASSERT_EQ(addSnakes.size(), 1u);
    EXPECT_EQ(addSnakes[0].playerId, 1);
    EXPECT_EQ(spawner->pendingSpawnCount(), 0u);
}

TEST_F(SnakeSpawnerTest, ACrowdedArenaRelaxesTheFootprintUntilASnakeFits) {
    spawnerDescription.spawnOffset = 5.0f;  // the footprint shrinks by 0.5 every 100 candidates
    Build(endless);
    AddSnakeSpawner();
    // Snake bodies 8 apart over the whole level. The first footprint (at least 11 wide and
    // deep, the 5-long snake plus 5.5 on every side) always holds one; only shrunk ones fit.
    Grid2DMaxRadius& grid = controller->gridReference()->GetGrid();
    std::vector<Grid2DMaxRadiusObject> blockers;
    for (int x = -48; x <= 48; x += 8)
        for (int z = -48; z <= 48; z += 8) {
            Grid2DMaxRadiusObject o{Grid2DMaxRadiusObjectType::GetTypeId(99), (x + 50) * 200 + (z + 50),
                                    glm::vec2(static_cast<float>(x), static_cast<float>(z))};
            grid.Insert(o);
            blockers.push_back(o);
        }
    spawner->CreateBotSnake(1);
    // A frame tries a limited number of candidates, and the shrunk footprint is kept with the
    // pending spawn. Relaxing far enough to fit between the blockers may therefore take several
    // frames, and ten is the limit allowed here.
    for (int frame = 0; frame < 10 && addSnakes.empty(); ++frame) Frame();
    ASSERT_EQ(addSnakes.size(), 1u);
    EXPECT_EQ(spawner->pendingSpawnCount(), 0u);
    for (const auto& o : blockers) grid.Remove(o);
}

TEST_F(SnakeSpawnerTest, ValidPositionsKeepBothEndsInsideTheBounds) {
    Build(endless);
    AddSnakeSpawner();
    EXPECT_TRUE(spawner->IsValidPosition(glm::vec3(45.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 5.0f));
    // The snake reaches its full length from the position: 45 + 5 = 50 lies on the edge and
    // passes, while 46 + 5 = 51 is outside.
    EXPECT_FALSE(spawner->IsValidPosition(glm::vec3(46.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 5.0f));
    EXPECT_FALSE(spawner->IsValidPosition(glm::vec3(0.0f, 0.0f, 51.0f), glm::vec3(1.0f, 0.0f, 0.0f), 0.0f));
}

TEST(SnakeSpawnerPlaceSearch, TakesTheFirstCandidateNothingBlocksAndRelaxesEveryHundred) {
    // A 100 by 100 level: its outline, a snake point at (20, 20) and a footprint claimed at the
    // origin. Footprints 4 by 2; the grid reaches 1 beyond them.
    Grid2DMaxRadiusReference grid(50, 100, glm::vec2(0), glm::vec2(105), 1.0f);
    // The entry sits at (20, 20), and the second candidate's footprint spans x from 20.5 to 24.5.
    // It misses the point by 0.5, so it is the grid's reach of 1 that blocks it.
    grid.GetGrid().Insert({Grid2DMaxRadiusObjectType::GetTypeId(7), 0, {20, 20}});
    Grid2DLines obstacles(25, 0, glm::vec2(0), glm::vec2(105));
    const glm::vec2 corners[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    // Joins each corner to the next, and the modulo leads the last back to the first to close the
    // outline. The third candidate spans x from 47 to 51 and crosses the side at 50.
    for (int i = 0; i < 4; ++i)
        obstacles.Insert(std::make_unique<ObstacleLine>(corners[i], corners[(i + 1) % 4], glm::vec2(0)));
    const std::vector<Rect> claimed = {Rect(-1, -1, 2, 2)};
    const Bounds area(glm::vec3(0), glm::vec3(100, 0, 100));
    const SnakeSpawner::PlaceSearch search{area, 0.5f, claimed, grid, obstacles};
    // The candidates' (x, y, z) draws, in order: on the claimed footprint, by the snake point,
    // across the outline, then free.
    engine::ScriptedRandomSource script;
    script.PushFloats({0, 0, 0.5f, 22.5f, 0, 20, 49, 0, 10, 30, 0, -30});
    // Puts the script in place of the engine's random source for this scope. The script is
    // declared first, so it outlives the scope that uses it.
    engine::ScopedRandomSource scoped(script);
    SnakeSpawner::Footprint footprint{4, 2, 0};
    const std::optional<glm::vec3> place = SnakeSpawner::FindFreePlace(footprint, search, 10);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, glm::vec3(30, 0, -30));
    // Four candidates of three draws each: the search stops at the first free place and draws
    // nothing further.
    EXPECT_EQ(script.DrawCount(), 12u);
    EXPECT_EQ(footprint.candidates, 4);

    // The frame's candidates run out: none, the footprint as relaxed as it got.
    script.PushFloats({0, 0, 0, 0, 0, 0});
    // Starts with 99 candidates already counted, so the first try makes the hundred. Both sides
    // then shrink by the 0.5 given in the search and the count begins anew, which leaves it at 1
    // after the second try. Both candidates lie on the claimed footprint at the origin, so neither
    // is taken.
    footprint = {4, 2, 99};
    EXPECT_FALSE(SnakeSpawner::FindFreePlace(footprint, search, 2).has_value());
    EXPECT_EQ(script.DrawCount(), 18u);
    EXPECT_EQ(footprint.width, 3.5f);  // shrunk before the second candidate
    EXPECT_EQ(footprint.depth, 1.5f);
    EXPECT_EQ(footprint.candidates, 1);
}

}  // namespace
}  // namespace brenmoor::testing
