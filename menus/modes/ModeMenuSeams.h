#pragma once
// What the mode result menus need of the running match, of its mode rules and of the menus
// that surround them (ads, the rewards flow, the not-enough-resource menu, death tips). The
// root's adapters fill them from the game controller and its mode managers; tests fill them
// with fakes. Each menu is a component whose panels and texts its template sets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "core/events/GameMode.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "social/friends/Friends.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine
class GameModeDescription;
class LeaderboardScore;
class PlayerModel;
class PowerUpDescription;

// The level's controller and its match client, as the result menus use them.
class IModeMenuMatch {
public:
    virtual ~IModeMenuMatch() = default;
    virtual void SetGameUIsVisible(bool visible) = 0;
    virtual void SetIngameUIPanelVisible(bool visible) = 0;
    // Leaves the match; the main menu pre-selects the mode when one is given.
    virtual void Quit(std::optional<GameMode> selectGameMode) = 0;
    virtual void SendEndMatchEvent(bool hasPlayerQuitEarly) = 0;
    virtual bool HasPlayerEarnedAnyRewards() const = 0;
    virtual void Revive(const PowerUpDescription* powerUp) = 0;
    virtual void EnablePlayerCamera() = 0;
    virtual int localSnakeId() const = 0;
    virtual PlayerModel* GetPlayer(int playerId) const = 0;
    virtual PlayerModel* localPlayer() const = 0;
    virtual bool IsBot(const std::string& userId) const = 0;
    virtual bool IsClientConnected() const = 0;
    virtual engine::Event<>& ClientDisconnectedEvent() = 0;
    // Kills as (dead snake id, killer id).
    virtual engine::Event<int, int>& SnakeKilledEvent() = 0;
    virtual engine::Camera* uiCamera() const = 0;
    // The game clock, in seconds.
    virtual double Now() const = 0;
};

// The menus and services around the result menus.
class IModeMenuFlows {
public:
    virtual ~IModeMenuFlows() = default;
    // Calls back once, when an interstitial was shown or at once when none is due.
    virtual void TryShowInterstitial(float gameDuration, std::function<void(bool completed)> callback) = 0;
    // Starts the game-over rewards flow; `ended` runs when it ends. False when it did not start.
    virtual bool StartGameOverRewards(bool destroyMenuOnCallback, std::function<void()> ended) = 0;
    // The user owns the power-up or can pay for it.
    virtual bool CanUsePowerUp(const PowerUpDescription* powerUp) const = 0;
    virtual void OpenNotEnoughResourceMenu(const PowerUpDescription* powerUp) = 0;
    // Opens the death tip due for the death and calls back when it closes, or at once.
    virtual void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) = 0;
};

// Without the match menus: no interstitial, no rewards flow, power-ups always usable, no tip.
class ImmediateModeMenuFlows : public IModeMenuFlows {
public:
    void TryShowInterstitial(float, std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    bool StartGameOverRewards(bool, std::function<void()>) override { return false; }
    bool CanUsePowerUp(const PowerUpDescription*) const override { return true; }
    void OpenNotEnoughResourceMenu(const PowerUpDescription*) override {}
    void TryShowDeathTip(SnakeDeathType, std::function<void()> callback) override {
        if (callback) callback();
    }
};

// A revive's pending equip request, as the Endless restart menu holds it.
class IModeReviveRequest {
public:
    virtual ~IModeReviveRequest() = default;
    virtual void RemoveCallback() = 0;
};

// The DeathMatch rules the menus read.
class IDeathMatchRound {
public:
    virtual ~IDeathMatchRound() = default;
    virtual std::vector<const LeaderboardScore*> GetSortedScores() const = 0;
    virtual float gameDuration() const = 0;
    virtual bool isGameEnded() const = 0;
    virtual engine::Event<>& GameEnded() = 0;
    virtual void Revive(const PowerUpDescription* powerUp) = 0;
    virtual float respawnDelay() const = 0;
    virtual std::vector<const PowerUpDescription*> offeredPowerUps() const = 0;
};

// The Endless rules the menus read, and the local user's revive.
class IEndlessRound {
public:
    virtual ~IEndlessRound() = default;
    virtual float lastGameDuration() const = 0;
    virtual std::vector<const PowerUpDescription*> offeredPowerUps() const = 0;
    // Uses up or pays for the power-up and equips it; none when it cannot be paid. The
    // callback runs when the items are equipped.
    virtual std::shared_ptr<IModeReviveRequest> TryRevive(const PowerUpDescription* powerUp,
                                                          std::function<void()> equipped) = 0;
};

// The DaruzIdezaz rules the menus read.
class IDaruzIdezazRound {
public:
    virtual ~IDaruzIdezazRound() = default;
    virtual bool isGameFinished() const = 0;
    virtual float gameDuration() const = 0;
    virtual PlayerModel* winnerPlayer() const = 0;
    virtual std::uint32_t winnerScore() const = 0;
    virtual int winnerKillCount() const = 0;
    virtual void RegisterSpectateMenu(engine::Component* menu) = 0;
    virtual void LeaveMatch(std::optional<GameMode> selectGameMode) = 0;
    virtual int snakeCount() const = 0;
    virtual engine::Event<>& SnakeCountChangedEvent() = 0;
};

// The spectator manager as the spectate menus drive it.
class ISpectating {
public:
    virtual ~ISpectating() = default;
    virtual void TryInitialize() = 0;
    virtual void StopSpectateMode(bool forced) = 0;
    virtual void SpectateNextSnake() = 0;
    virtual engine::Event<PlayerModel*>& TargetChanged() = 0;
    virtual engine::Event<bool>& SpectatingEnded() = 0;
};

// ---- the least widgets the result menus fill

// The add-friend button bound to a match player: hidden for none, bots and the local player;
// otherwise the add button, or the "already a friend" mark for a friend or once this button has
// invited someone (it stays invited for its life, whoever it shows later).
class InviteFriendButton : public engine::Component {
public:
    engine::GameObject* alreadyFriendIcon = nullptr;
    engine::GameObject* addFriendButton = nullptr;
    InviteFriendSource addFriendSource = InviteFriendSource::KilledBy;
    bool isInvited = false;
    const PlayerModel* playerModel = nullptr;

    // `localPlayer`: the match's own player, never offered.
    void SetPlayerModel(const PlayerModel* model, const PlayerModel* localPlayer);
    void Refresh();
    void OnAddFriendButtonClicked();

private:
    const PlayerModel* localPlayer_ = nullptr;
};

}  // namespace brenmoor
