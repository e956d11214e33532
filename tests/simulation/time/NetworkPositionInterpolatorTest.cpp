// The position interpolator and the two models that play server positions back with it:
// fire balls and remote critters show the same place at the same client time.
#include <gtest/gtest.h>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/time/INetworkTime.h"
#include "simulation/time/NetworkPositionInterpolator.h"

namespace brenmoor {
namespace {

TEST(NetworkPositionInterpolatorTest, FireBallsAndCrittersFollowTheOneRule) {
    // Online, shown 0.1 s behind the server; states at 1 s (x 0) and 2 s (x 10).
    FixedNetworkTime clock(true, 0.0f, 0.1f);
    NetworkPositionInterpolator interpolator(clock, 1.0f);
    interpolator.InsertState(glm::vec3(0, 0, 0), 1.0f);
    interpolator.InsertState(glm::vec3(10, 0, 0), 2.0f);

    FireBallDescription ballDescription;
    ballDescription.speed = 10.0f;
    ballDescription.duration = 1.0f;
    FireBallModel ball(ballDescription, nullptr, GroundMaps(), clock);
    ball.Initialize(1, 1, 1.0f, glm::vec3(0.0f), glm::vec3(1, 0, 0));
    EXPECT_EQ(ball.networkPositionInterpolator().Count(), 2);

    PowerUpCritterDescription critterDescription;
    PowerUpCritterModel critter(critterDescription, nullptr, nullptr, clock);
    critter.Initialize(1, 1.0f, glm::vec3(0.0f));
    critter.AddServerState(glm::vec3(10, 0, 0), 2.0f);

    struct Case {
        const char* name;
        float clientTime;
        float x;
    };
    const Case cases[] = {
        {"shown before the first state", 0.5f, 0.0f},
        {"shown at the first state", 1.1f, 0.0f},
        {"between the states", 1.6f, 5.0f},
        {"shown at the last state: still interpolated", 2.1f, 10.0f},
        {"past the last state by more than the delay: extrapolated", 2.6f, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(interpolator.GetStateAtTime(c.clientTime).x, c.x, 1e-4f);
        ball.Update(c.clientTime);
        EXPECT_NEAR(ball.position().x, c.x, 1e-4f);
        critter.Update(c.clientTime, 0.0f);
        EXPECT_NEAR(critter.position().x, c.x, 1e-4f);
    }

    // Back to the pool: the states are gone.
    ball.Reset();
    critter.Reset();
    EXPECT_EQ(ball.networkPositionInterpolator().Count(), 0);
    EXPECT_EQ(critter.networkPositionInterpolator().Count(), 0);

    // One state only: it is shown at every time.
    critter.Initialize(2, 1.0f, glm::vec3(4, 0, 6));
    critter.Update(9.0f, 0.0f);
    EXPECT_EQ(critter.position(), glm::vec3(4, 0, 6));
}

}  // namespace
}  // namespace brenmoor
