/*
 * Declares two components and the context they share: both take an EndlessMenuContext through
 * Create or Show and keep a copy of it, so the match, round and flows it points at have to outlive
 * the menu. The widget pointers start null and are set by the templates registered under the
 * PREFAB_PATH keys. The restart menu also carries a state, which starts at Choosing, and the
 * request of a revive that is under way.
 */
#pragma once
// The Endless menus of a dead player: the score and killer, then, after the match rewards,
// the choice to revive with a power-up in the same match or to leave.
#include <cstdint>
#include <memory>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/modes/ModeMenuSeams.h"

namespace brenmoor {
class PowerUpSelectionPanel;
}  // namespace brenmoor

namespace brenmoor {

class KillerInfoPanel;
class SnakeDeathTypeExplanation;

// Owns none of the three. ModeMenus fills it from the adapters it keeps for the running
// controller, and endlessManager is null there when that controller has no Endless manager.
struct EndlessMenuContext {
    IModeMenuMatch* match = nullptr;
    IEndlessRound* endlessManager = nullptr;
    IModeMenuFlows* flows = nullptr;
};

class EndlessGameOverMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/EndlessGameOverMenu";
    engine::Text* scoreText = nullptr;
    engine::Text* killCountText = nullptr;
    SnakeDeathTypeExplanation* deathTypeExplanation = nullptr;
    KillerInfoPanel* killerInfoPanel = nullptr;
    InviteFriendButton* addFriendButton = nullptr;
    int killerSnakeId = -1;

    static EndlessGameOverMenu* Create(const EndlessMenuContext& context, std::uint32_t score, int killCount,
                                       int killerSnakeId, SnakeDeathType deathType);
    void Show(const EndlessMenuContext& context, std::uint32_t score, int killCount, int killer,
              SnakeDeathType deathType);
    void OnContinueClick();

private:
    EndlessMenuContext context_;
};

class EndlessGameOverRestartMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/EndlessGameOverRestartMenu";
    PowerUpSelectionPanel* powerUpSelectionPanel = nullptr;
    engine::GameObject* suicidePanel = nullptr;
    engine::GameObject* revengePanel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* respawnPanel = nullptr;
    engine::GameObject* connectionErrorPanel = nullptr;
    // TryRevive may answer null, when the power-up cannot be paid for, so test this before calling
    // RemoveCallback on it.
    std::shared_ptr<IModeReviveRequest> equipGameItemRequest;

    enum class State { Choosing, Loading, Disconnected };

    static EndlessGameOverRestartMenu* Create(const EndlessMenuContext& context, int killerSnakeId);
    void Show(const EndlessMenuContext& context, int killerSnakeId);
    void OnRestartButtonClicked();
    void OnMenuButtonClicked();
    void OnDestroy() override;
    State state() const { return state_; }

private:
    void ShowDisconnected();
    void OnItemsEquipped(const PowerUpDescription* powerUp);
    EndlessMenuContext context_;
    State state_ = State::Choosing;
    engine::Subscription disconnected_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
