#pragma once
// The DeathMatch menus of a dead and of a finished player: who killed the player, the respawn
// choice with its countdown, the final rank and the game-over leaderboard with its exits.
#include <memory>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/modes/ModeMenuSeams.h"

namespace brenmoor {
class PowerUpSelectionPanel;
namespace engine {
class ScrollRect;
}  // namespace engine
}  // namespace brenmoor

namespace brenmoor {

class KillerInfoPanel;
class SnakeDeathTypeExplanation;

// What every DeathMatch menu is opened with.
struct DeathMatchMenuContext {
    IModeMenuMatch* match = nullptr;
    IDeathMatchRound* deathMatchManager = nullptr;
    IModeMenuFlows* flows = nullptr;
};

class DeathMatchDieMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeathMatch/DeathMatchDieMenu";
    KillerInfoPanel* killerInfoPanel = nullptr;
    InviteFriendButton* addFriendButton = nullptr;
    SnakeDeathTypeExplanation* deathTypeExplanation = nullptr;
    int killerSnakeId = -1;

    static DeathMatchDieMenu* Create(const DeathMatchMenuContext& context, int killerSnakeId, SnakeDeathType deathType);
    void Show(const DeathMatchMenuContext& context, int killer, SnakeDeathType deathType);
    void OnContinueClick();
    void OnDestroy() override;

private:
    DeathMatchMenuContext context_;
    engine::Subscription gameEnded_;
};

class DeathMatchRestartMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeathMatchRestartMenu";
    PowerUpSelectionPanel* powerUpSelectionPanel = nullptr;
    engine::GameObject* suicidePanel = nullptr;
    engine::GameObject* revengePanel = nullptr;
    double endTime = 0.0;

    static DeathMatchRestartMenu* Create(const DeathMatchMenuContext& context, int killerSnakeId);
    void Show(const DeathMatchMenuContext& context, int killerSnakeId);
    void OnRestartButtonClicked();
    void OnMenuButtonClicked();
    void Update() override;

private:
    DeathMatchMenuContext context_;
};

class DeathMatchRestartCountDownMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeathMatch/DeathMatchRestartCountDownMenu";
    engine::Text* timeLeftText = nullptr;
    const PowerUpDescription* selectedPowerUp = nullptr;
    double endTime = 0.0;

    static DeathMatchRestartCountDownMenu* Create(const DeathMatchMenuContext& context,
                                                  const PowerUpDescription* powerUp, double endTime);
    void Show(const DeathMatchMenuContext& context, const PowerUpDescription* powerUp, double end);
    void Update() override;
    // The whole seconds left, rounded up.
    int secondsLeft() const;

private:
    void RefreshText();
    DeathMatchMenuContext context_;
    bool revived_ = false;
};

class DeathMatchTimeUpMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeathMatch/DeathMatchTimeUpMenu";
    engine::Text* rankText = nullptr;
    engine::GameObject* rankPanel = nullptr;
    std::vector<engine::GameObject*> rankBgs;

    static DeathMatchTimeUpMenu* Create(const DeathMatchMenuContext& context);
    void Show(const DeathMatchMenuContext& context);
    void OnNextClick();
    // The local snake's position in the sorted scores, none without a score entry.
    std::optional<int> rankIndex() const { return rankIndex_; }

private:
    DeathMatchMenuContext context_;
    std::optional<int> rankIndex_;
};

class DeathMatchGameOverMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeathMatch/DeathMatchGameOverMenu";
    // Row makers by rank, the last for every lower rank; each builds a row under the parent.
    std::vector<std::function<LeaderboardEntry*(engine::Transform& parent)>> leaderboardEntryPrefabs;
    // The scroll view whose content holds the rows.
    engine::ScrollRect* scrollRect = nullptr;
    engine::Transform* content = nullptr;
    engine::GameObject* menuButtons = nullptr;
    engine::GameObject* rewardsButton = nullptr;

    static DeathMatchGameOverMenu* Create(const DeathMatchMenuContext& context);
    void Show(const DeathMatchMenuContext& context);
    void OnRewardsButtonClicked();
    void OnRestartButtonClicked();
    void OnMenuButtonClicked();
    // Rewards answered after the board opened still bring their button.
    void Update() override;
    const std::vector<LeaderboardEntry*>& rows() const { return rows_; }
    // The row the scroll view centres on, none when the local player has none.
    LeaderboardEntry* centredRow() const { return centredRow_; }

private:
    DeathMatchMenuContext context_;
    std::vector<LeaderboardEntry*> rows_;
    LeaderboardEntry* centredRow_ = nullptr;
    bool rewardsShown_ = false;
};

}  // namespace brenmoor
