#pragma once
// A controller made the way a loaded level makes it, from the match and a context.
#include <gtest/gtest.h>

#include "tests/match/controller/ControllerFixture.h"

namespace brenmoor::testing {

class GameControllerSetupTest : public ControllerTest {
protected:
    void Create(GameControllerContext context = {}) {
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                      GameServices{}, true);
        context.menus = &menus;
        context.rewardsService = &rewards;
        IGameController* handover = GameController::Create(*game, nullptr, std::move(context));
        ASSERT_NE(handover, nullptr);
        controllerObject = handover->controllerObject();
        controller = controllerObject->GetComponent<GameController>();
    }
};

}  // namespace brenmoor::testing
