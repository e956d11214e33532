/*
 * Checks the records behind what a player sees and hears in a match: camera and sound settings,
 * death tips and celebrations. The sound test applies a record to a live engine source and reads
 * the result back. Tips are searched in the globally installed DescriptionDatabase, so that test
 * installs one and clears it at the end. Celebrations get their checkers from makers held in
 * process-wide factory slots, one slot for each celebration type, and these have to be read before
 * they are replaced.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/descriptions/AudioSourceDescription.h"
#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DeathTipDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/GameDescription.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

TEST(MatchPresentationDescriptionsTest, DefaultsOfTheCameraAndTheSoundSettings) {
    const GameCameraDescription camera;
    EXPECT_FLOAT_EQ(camera.zoomFactorSmoothTime, 0.5f);
    EXPECT_FLOAT_EQ(camera.snakePositionSmoothTime, 0.1f);
    EXPECT_EQ(camera.offset, glm::vec3(0.0f));
    const AudioSourceDescription audio;
    EXPECT_FLOAT_EQ(audio.minDistance, 10.0f);
    EXPECT_FLOAT_EQ(audio.maxDistance, 80.0f);
    EXPECT_EQ(audio.rolloffMode, AudioRolloffMode::Linear);
}

class AudioSourceApplyTest : public engine::testing::EngineTest {};

TEST_F(AudioSourceApplyTest, ApplyCopiesTheSettingsAndStopsPlayOnLoad) {
    auto* source = engine::GameObject::Create("sound")->AddComponent<engine::AudioSource>();
    AudioSourceDescription d;
    d.spatialBlend = 1.0f;
    d.minDistance = 3.0f;
    d.maxDistance = 40.0f;
    // Apply writes from the record to the source. It also turns playOnAwake off, which the record
    // does not set here, so the source does not start by itself.
    d.Apply(*source);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 3.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
    // The record and the engine each have their own rolloff enum. Both values are checked because
    // Apply has to translate between the two types.
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FALSE(source->playOnAwake);
    d.rolloffMode = AudioRolloffMode::Logarithmic;
    d.Apply(*source);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Logarithmic);
}

TEST(MatchPresentationDescriptionsTest, TheFirstTipOfTheDeathTypeOrNone) {
    // None of these records holds an id, so the id 1 expected for the lava tip can only come from
    // its link. Two tips share death type 5 to make the choice between them visible.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
        {"id": 1, "path": "Tips/Lava", "typeName": "DeathTipDescription"},
        {"id": 2, "path": "Tips/FireballA", "typeName": "DeathTipDescription"},
        {"id": 3, "path": "Tips/FireballB", "typeName": "DeathTipDescription"}],
      "descriptions": {"Tips/Lava": {"deathType": 4, "showCount": 1},
                       "Tips/FireballA": {"deathType": 5, "header": "TipA"},
                       "Tips/FireballB": {"deathType": 5, "header": "TipB"}}})"));
    EXPECT_EQ(DeathTipDescription::FindDeathTip(SnakeDeathType::Fireball)->header, "TipA");
    EXPECT_EQ(DeathTipDescription::FindDeathTip(SnakeDeathType::Lava)->id, 1);
    // A death type without a tip gives null, which callers must be ready for.
    EXPECT_EQ(DeathTipDescription::FindDeathTip(SnakeDeathType::BodyCollision), nullptr);
    DescriptionDatabase::SetInstance(nullptr);
}

TEST(MatchPresentationDescriptionsTest, CelebrationsMakeTheirCheckerThroughTheInstalledMaker) {
    KillStreakCelebrationDescription streak;
    streak.killTarget = 3;
    using Factory =
        DescriptionFactory<CelebrationConditionChecker, KillStreakCelebrationDescription, CelebrationManager*>;
    using RevengeFactory =
        DescriptionFactory<CelebrationConditionChecker, RevengeCelebrationDescription, CelebrationManager*>;
    // The match installs its makers at start-up; put them back whatever happens here.
    const Factory::Maker shipped = Factory::Installed();
    // Both makers are read before the first Install, since Install overwrites the slot they come
    // from.
    const RevengeFactory::Maker shippedRevenge = RevengeFactory::Installed();
    Factory::Install(nullptr);
    // An empty slot yields a null checker, not an exception.
    EXPECT_EQ(streak.CreateConditionChecker(nullptr), nullptr);  // no maker installed
    Factory::Install([](const KillStreakCelebrationDescription& d, CelebrationManager* manager) {
        // The checker is built with null collaborators; the test looks only at its type and at the
        // record it refers to.
        return std::make_unique<KillStreakCelebrationConditionChecker>(d, manager, nullptr, nullptr, nullptr);
    });
    const std::unique_ptr<CelebrationConditionChecker> checker = streak.CreateConditionChecker(nullptr);
    ASSERT_NE(dynamic_cast<KillStreakCelebrationConditionChecker*>(checker.get()), nullptr);
    // The checker refers to the record itself, so the record must live longer. Here streak is
    // declared first and is therefore destroyed last.
    EXPECT_EQ(checker->description, &streak);
    Factory::Install(shipped);
    // Revenge has its own slot, so clearing it leaves the kill streak maker alone.
    RevengeFactory::Install(nullptr);
    EXPECT_EQ(RevengeCelebrationDescription{}.CreateConditionChecker(nullptr), nullptr);
    RevengeFactory::Install(shippedRevenge);
}

}  // namespace
}  // namespace brenmoor
