#pragma once
// What the mode rules need of the level's controller and of the match around it, and the
// menus they open. The game controller and the match UI provide them.

#include <cstdint>
#include <functional>
#include <string>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

class SnakeModel;

class IModeController {
public:
    virtual ~IModeController() = default;
    virtual void SetGameUIsVisible(bool visible) = 0;
    virtual void CreateAndGrantGameRewards(int playerRank) = 0;
    virtual engine::Event<>& ReviveEvent() = 0;
    virtual engine::Event<>& QuitGameEvent() = 0;
    // The match's background time-out.
    virtual void DisableTimeOut() = 0;
    virtual void EnableTimeOut() = 0;
    virtual bool IsTimingOut() const = 0;
};

class IModeMenus {
public:
    virtual ~IModeMenus() = default;
    // Opens the death tip due for that death, calling back when it closes; calls back at once
    // when none is due.
    virtual void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) = 0;
    virtual void OpenEndlessGameOverMenu(std::uint32_t score, int killCount, SnakeModel* killerModel,
                                         std::uint8_t killerId, SnakeDeathType deathType) = 0;
    // Returns to the main menu, then shows the connection error.
    virtual void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) = 0;
};

}  // namespace brenmoor
