// The shipped database carries the camera, the application configuration and the match's
// celebrations.

#include <gtest/gtest.h>

#include <set>

#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "support/TestPaths.h"

using namespace brenmoor;

namespace {

class ShippedCelebrationsAndCamera : public ::testing::Test {
protected:
    // The database is a single shared instance, and the fixture is built anew for each test, so
    // every test parses the file and installs its own copy.
    ShippedCelebrationsAndCamera() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    // Removes the instance so that tests run later in the same program do not find this database.
    ~ShippedCelebrationsAndCamera() override { DescriptionDatabase::SetInstance(nullptr); }
    DescriptionDatabase& db() { return DescriptionDatabase::instance(); }
};

TEST_F(ShippedCelebrationsAndCamera, TheRecordsAreThereAndComplete) {
    const auto* camera = db().FindDescription<GameCameraDescription>();
    ASSERT_NE(camera, nullptr);
    // Asserted rather than expected, because front() on an empty list of keys is undefined.
    ASSERT_GE(camera->snakeScaleZoomFactorCurve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(camera->snakeScaleZoomFactorCurve.keys.front().value, 1.0f);
    EXPECT_GT(camera->snakeDeadCameraShakeThresholdDistance, 0.0f);
    EXPECT_GT(camera->offset.y, 0.0f);

    const auto* configuration = db().FindDescription<AppConfigurationDescription>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->becomeLongestSnakeMinPelletCount, 50u);

    int headOn = 0, revenge = 0;
    std::set<int32_t> targets;
    for (CelebrationDescription& celebration : db().FindDescriptions<CelebrationDescription>()) {
        EXPECT_FALSE(celebration.uiSprite.empty()) << celebration.name;
        // The casts sort by actual class, so a record of a derived class is counted too.
        if (dynamic_cast<HeadCollisionCelebrationDescription*>(&celebration) != nullptr) ++headOn;
        if (dynamic_cast<RevengeCelebrationDescription*>(&celebration) != nullptr) ++revenge;
        if (auto* streak = dynamic_cast<KillStreakCelebrationDescription*>(&celebration)) {
            // The insertion reports false for a target already present. Streaks of 3, 5, 5 and 10
            // would still end as the set 3, 5, 10, so only this check catches the repeat.
            EXPECT_TRUE(targets.insert(streak->killTarget).second) << "one badge per target";
        }
    }
    EXPECT_EQ(headOn, 1);
    EXPECT_EQ(revenge, 1);
    // Equality also rejects any further target.
    EXPECT_EQ(targets, (std::set<int32_t>{3, 5, 10}));
}

}  // namespace
