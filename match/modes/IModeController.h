#pragma once
// What the mode rules need of the level's controller and of the match around it, and the
// menus they open. The game controller and the match UI provide them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "core/events/GameMode.h"
#include "engine/Event.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

class GameModeDescription;
class PlayerModel;
class PowerUpDescription;
class SnakeModel;
struct MatchStartData;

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
    // The controller is being torn down: its own disconnection is not a lost connection.
    virtual bool IsTearingDown() const { return false; }

    // The chosen power-up for the next life, then the respawn request to the server.
    virtual void Revive(const PowerUpDescription* /*powerUp*/) {}
    // Leaves the match; the main menu opens the power-up selection of the given mode.
    virtual void Quit(std::optional<GameMode> /*selectGameMode*/) {}
    // The layer of name badges and emotes.
    virtual void SetIngameUIPanelVisible(bool /*visible*/) {}
    // What the server fixed at the start; none without a match.
    virtual const MatchStartData* matchStartData() const { return nullptr; }
    // Raised with the new quality when the player changes it; none without a match.
    virtual engine::Event<int>* GameQualityUpdatedEvent() { return nullptr; }
    virtual std::string levelName() const { return {}; }
    virtual int activeHumanPlayerCount() const { return 0; }
};

// A revive's pending validation request.
class IReviveRequest {
public:
    virtual ~IReviveRequest() = default;
    // Drops the callback.
    virtual void Cancel() = 0;
};

// The local user's revive: with no power-up or one from the inventory the game items are
// equipped at once; otherwise the price is paid first. None when it cannot be paid; the
// callback runs when the equip is confirmed.
class IGameItemsReviver {
public:
    virtual ~IGameItemsReviver() = default;
    virtual std::shared_ptr<IReviveRequest> TryRevive(const PowerUpDescription* powerUp,
                                                      const GameModeDescription* modeDescription,
                                                      std::function<void()> equipped) = 0;
};

// The events the mode rules send, as (name, parameters).
class IModeAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~IModeAnalytics() = default;
    virtual void Send(const std::string& eventName, const Parameters& parameters) = 0;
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

    // ---- DeathMatch
    // The revive offer.
    virtual void OpenDeathMatchDieMenu(SnakeModel* /*killerModel*/, std::uint8_t /*killerId*/,
                                       SnakeDeathType /*deathType*/) {}
    virtual bool IsAnyMenuOpen() const { return false; }
    virtual void BackToRootMenu() {}
    virtual void OpenDeathMatchTimeUpMenu() {}

    // ---- DaruzIdezaz
    virtual void OpenDaruzIdezazVictoryMenu(std::uint32_t /*score*/, int /*kills*/) {}
    virtual void OpenDaruzIdezazGameOverMenu(int /*rank*/, std::uint32_t /*score*/, int /*kills*/,
                                             std::uint8_t /*killerId*/, SnakeDeathType /*deathType*/) {}
    virtual void OpenDaruzIdezazEndLoseMenu() {}
};

}  // namespace brenmoor
