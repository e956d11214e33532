/*
 * Declares menus that are opened through static Create functions and then filled by Show,
 * Initialize or Bind. The game-over, end-lose, victory and spectate menus hold a context of raw
 * pointers by value, so they can reach the match, round, flows and spectating after they have been
 * opened. The spectate menus share a base that binds to an ISpectating and reacts through virtual
 * handlers, which a derived menu may override. Classes that listen to events hold the
 * subscriptions as members and override OnDestroy.
 */
#pragma once
// The DaruzIdezaz menus: the rank reached by a dead player, the victory, the final menu that
// names the winner, and the spectating of the remaining snakes with the player count.
#include <cstdint>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/modes/ModeMenuSeams.h"
#include "ui/match/SnakeNameBadge.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

class KillerInfoPanel;
class SnakeDeathTypeExplanation;

// The pointers own nothing and default to null, so code that uses a context has to allow for a
// missing one. A menu's own copy keeps the pointers but not the objects, which must outlive the
// menu.
struct DaruzIdezazMenuContext {
    IModeMenuMatch* match = nullptr;
    IDaruzIdezazRound* daruzIdezazManager = nullptr;
    IModeMenuFlows* flows = nullptr;
    ISpectating* spectatorManager = nullptr;
};

class DaruzIdezazGameOverMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DaruzIdezazGameOverMenu";
    engine::Text* rankText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* killCountText = nullptr;
    KillerInfoPanel* killerInfoPanel = nullptr;
    InviteFriendButton* addFriendButton = nullptr;
    SnakeDeathTypeExplanation* deathTypeExplanation = nullptr;
    std::uint32_t score = 0;
    int killCount = 0;

    static DaruzIdezazGameOverMenu* Create(const DaruzIdezazMenuContext& context, int rank, std::uint32_t score,
                                           int killCount, int killerId, SnakeDeathType deathType);
    void Show(const DaruzIdezazMenuContext& context, int rank, std::uint32_t playerScore, int kills, int killerId,
              SnakeDeathType deathType);
    void OnOKClick();

private:
    DaruzIdezazMenuContext context_;
};

class DaruzIdezazEndLoseMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DaruzIdezazEndLoseMenu";
    engine::Text* scoreText = nullptr;
    engine::Text* killCountText = nullptr;
    engine::Text* winnerNameText = nullptr;
    PlayerBadge* playerBadge = nullptr;

    // Unlike the game-over and victory menus, this one takes no score or kill count from the
    // caller; the context is its only input.
    static DaruzIdezazEndLoseMenu* Create(const DaruzIdezazMenuContext& context);
    void Show(const DaruzIdezazMenuContext& context);
    void OnMenuButtonClick();
    void OnRestartButtonClick();

private:
    DaruzIdezazMenuContext context_;
    // Held by value, so the entry lives as long as the menu itself.
    PlayerModelSocialEntry winnerEntry_;
};

class DaruzIdezazVictoryMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DaruzIdezazVictoryMenu";
    engine::Text* scoreText = nullptr;
    engine::Text* killCountText = nullptr;
    int killCount = 0;

    static DaruzIdezazVictoryMenu* Create(const DaruzIdezazMenuContext& context, std::uint32_t score, int killCount);
    void Show(const DaruzIdezazMenuContext& context, std::uint32_t score, int kills);
    void OnRewardsButtonClicked();
    void OnDestroy() override;

private:
    DaruzIdezazMenuContext context_;
    engine::Subscription snakeKilled_;
};

// The shared base of the spectate menus: follows the spectator manager's target.
class SpectateMenuBase : public engine::Component {
public:
    engine::Text* playerNameText = nullptr;
    ISpectating* spectatorManager = nullptr;

    template <typename T>
    static T* Create(ISpectating* spectating, const char* templateName, engine::Camera* uiCamera) {
        T* menu = MenuBase::Create<T>(templateName, MenuBase::topMenu(), false, uiCamera);
        if (menu != nullptr) menu->Bind(spectating);
        return menu;
    }

    // Not virtual, unlike the handlers below: a derived menu changes its reaction by overriding a
    // handler, not the binding.
    void Bind(ISpectating* spectating);
    virtual void OnTargetChanged(PlayerModel* player);
    virtual void OnSpectatingEnded(bool forced);
    virtual void OnQuitSpectatingButtonClick();
    void OnNextSnakeButtonClick();
    void OnDestroy() override;

private:
    engine::Subscription targetChanged_;
    engine::Subscription spectatingEnded_;
};

// Overrides the target change, the quit click and the destruction, but not OnSpectatingEnded, so
// the base version of that handler also runs for this menu.
class DaruzIdezazSpectateMenu : public SpectateMenuBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DaruzIdezazSpectateMenu";
    InviteFriendButton* addFriendButton = nullptr;
    engine::GameObject* disconnectedPanel = nullptr;

    // This declaration hides the base's Create template for calls made through this class; the
    // template is reached by naming SpectateMenuBase.
    static DaruzIdezazSpectateMenu* Create(const DaruzIdezazMenuContext& context);
    void Initialize(const DaruzIdezazMenuContext& context);
    void OnTargetChanged(PlayerModel* player) override;
    void OnQuitSpectatingButtonClick() override;
    void OnMenuButtonClick();
    // Replaces the base's OnDestroy, which is then reached only by an explicit call. The base has
    // two subscriptions of its own besides the one held here.
    void OnDestroy() override;
    PlayerModel* followed() const { return followed_; }

private:
    DaruzIdezazMenuContext context_;
    engine::Subscription disconnected_;
    // Null until a target has been stored, so callers of followed() must be ready for null.
    PlayerModel* followed_ = nullptr;
};

// Over the match of a player who joined without a snake.
class SpectatingModeOverlay : public SpectateMenuBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/SpectatingModeOverlay";
    // Takes the spectating and the camera directly, because this overlay keeps no mode context.
    static SpectatingModeOverlay* Create(ISpectating* spectating, engine::Camera* uiCamera);
};

// The HUD's count of the snakes still in the match.
class DaruzIdezazPlayerCount : public engine::Component {
public:
    engine::Text* countLabel = nullptr;
    void Initialize(IDaruzIdezazRound* round);
    void OnDestroy() override;
    int shownCount() const { return shown_; }

private:
    void Refresh();
    IDaruzIdezazRound* round_ = nullptr;
    engine::Subscription changed_;
    // Reads as 0 through shownCount() until a count has been stored.
    int shown_ = 0;
};

// A level object with the safe and the unsafe area, switched together by the level's bindings.
class DaruzIdezazEnvironmentGameObject : public engine::Component {
public:
    engine::GameObject* safeAreaGameObject = nullptr;
    engine::GameObject* unsafeAreaGameObject = nullptr;
    void SetSafeAreaGameObjectActive(bool active);
};

}  // namespace brenmoor
