// Critter messages name their description by one byte: every shipped critter must be found
// again from it, by the client and by the device's server.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "offline/server/CritterLookup.h"
#include "support/TestPaths.h"

namespace brenmoor::testing {
namespace {

TEST(ShippedCritters, EveryCritterOfEveryModeIsNamedByItsByte) {
    DescriptionDatabase::SetInstance(
        DescriptionDatabase::FromJson(ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    DescriptionDatabase& db = DescriptionDatabase::instance();
    int critters = 0;
    for (GameModeDescription& mode : db.FindDescriptions<GameModeDescription>()) {
        for (const PowerUpCritterDescription* critter : mode.powerUpCritters) {
            ASSERT_NE(critter, nullptr);
            ++critters;
            EXPECT_GE(critter->id, 0) << critter->id;
            EXPECT_LE(critter->id, 255) << critter->id;
            const auto byte = static_cast<std::uint8_t>(critter->id & 0xFF);
            EXPECT_EQ(CritterLookup::Find(byte, &mode), critter) << critter->id;
            EXPECT_EQ(CritterLookup::Find(byte, nullptr), critter) << critter->id;
        }
    }
    EXPECT_GT(critters, 0);
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor::testing
