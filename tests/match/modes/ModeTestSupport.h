/*
 * Records the calls of a mode's rules in public fields and leaves every answer to the test.
 * Nothing moves on by itself: a tip closes when the test calls `tipCallback`, a revive is complete
 * when it calls `done`, and the controller's events fire when it raises them. Each stage can
 * therefore be checked before the next begins.
 */
#pragma once
// What the mode rules' tests stand in for: the level's controller, the menus and the revive.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match/MatchStartData.h"
#include "match/modes/IModeController.h"

namespace brenmoor::test {

class FakeModeController final : public IModeController {
public:
    void SetGameUIsVisible(bool visible) override { uiVisible = visible; }
    void CreateAndGrantGameRewards(int playerRank) override { rewardRanks.push_back(playerRank); }
    engine::Event<>& ReviveEvent() override { return revive; }
    engine::Event<>& QuitGameEvent() override { return quit; }
    void DisableTimeOut() override { timeOutEnabled = false; }
    void EnableTimeOut() override { timeOutEnabled = true; }
    bool IsTimingOut() const override { return timingOut; }
    // Only the request is noted. `ReviveEvent` does not fire from here, so a test that wants the
    // revive to happen raises `revive` itself.
    void Revive(const PowerUpDescription* powerUp) override { revives.push_back(powerUp); }
    void Quit(std::optional<GameMode> mode) override { quits.push_back(mode); }
    void SetIngameUIPanelVisible(bool visible) override { panelVisible = visible; }
    // Never null: it points to the `start` member, which a test can fill in at any time.
    const MatchStartData* matchStartData() const override { return &start; }
    engine::Event<int>* GameQualityUpdatedEvent() override { return &qualityUpdated; }
    std::string levelName() const override { return "Arena"; }
    int activeHumanPlayerCount() const override { return humans; }

    bool uiVisible = true;
    bool panelVisible = true;
    std::vector<int> rewardRanks;
    std::vector<const PowerUpDescription*> revives;
    std::vector<std::optional<GameMode>> quits;
    engine::Event<> revive;
    engine::Event<> quit;
    engine::Event<int> qualityUpdated;
    bool timeOutEnabled = true;
    bool timingOut = false;
    MatchStartData start;
    int humans = 1;
};

class FakeModeMenus final : public IModeMenus {
public:
    void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) override {
        tips.push_back(deathType);
        // One callback is held at a time; a second tip replaces that of the first.
        tipCallback = std::move(callback);
    }
    // Leaves no trace, so a test using this fake cannot tell whether the Endless menu was opened.
    void OpenEndlessGameOverMenu(std::uint32_t, int, SnakeModel*, std::uint8_t, SnakeDeathType) override {}
    void ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) override {
        errors.push_back({messageIdentifier, reason});
    }
    void OpenDeathMatchDieMenu(SnakeModel* killerModel, std::uint8_t killerId, SnakeDeathType) override {
        // The model is kept as a plain pointer, to be compared with the expected one and not to
        // keep the snake alive.
        dieMenus.push_back({killerModel, killerId});
    }
    bool IsAnyMenuOpen() const override { return menuOpen; }
    void BackToRootMenu() override {
        // Closes the menu as well as counting, so rules that ask `IsAnyMenuOpen` next see it
        // closed.
        menuOpen = false;
        ++rootReturns;
    }
    void OpenDeathMatchTimeUpMenu() override { ++timeUpMenus; }
    void OpenDaruzIdezazVictoryMenu(std::uint32_t score, int kills) override { victories.push_back({score, kills}); }
    void OpenDaruzIdezazGameOverMenu(int rank, std::uint32_t score, int kills, std::uint8_t, SnakeDeathType) override {
        gameOvers.push_back({rank, score, kills});
    }
    void OpenDaruzIdezazEndLoseMenu() override { ++loseMenus; }

    struct Result {
        int rank;
        std::uint32_t score;
        int kills;
    };
    std::vector<SnakeDeathType> tips;
    std::function<void()> tipCallback;
    std::vector<std::pair<std::string, AnalyticsErrorMessage>> errors;
    std::vector<std::pair<SnakeModel*, std::uint8_t>> dieMenus;
    bool menuOpen = false;
    int rootReturns = 0;
    int timeUpMenus = 0;
    std::vector<std::pair<std::uint32_t, int>> victories;
    std::vector<Result> gameOvers;
    int loseMenus = 0;
};

class FakeReviveRequest final : public IReviveRequest {
public:
    // Cancelling only sets the flag. The reviver's `done` stays callable, so a test can play a
    // revive that completes after it was cancelled.
    void Cancel() override { cancelled = true; }
    bool cancelled = false;
};

class FakeReviver final : public IGameItemsReviver {
public:
    std::shared_ptr<IReviveRequest> TryRevive(const PowerUpDescription*, const GameModeDescription*,
                                              std::function<void()> equipped) override {
        // A refused revive returns null and leaves `done` and `request` as the previous attempt
        // set them.
        if (!canPay) return nullptr;
        done = std::move(equipped);
        // Shared with the caller, so the test can still read `cancelled` after the rules have let
        // go of their request.
        request = std::make_shared<FakeReviveRequest>();
        return request;
    }
    bool canPay = true;
    std::function<void()> done;
    std::shared_ptr<FakeReviveRequest> request;
};

}  // namespace brenmoor::test
