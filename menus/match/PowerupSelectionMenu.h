#pragma once
// The pre-match choice of at most one power-up: a row per power-up the mode's critters carry,
// each showing the owned count or the price; Next uses up or buys the chosen one, then starts
// matchmaking or hands the choice back to the flow that opened the menu. The list panel and
// row also serve the restart menus of the game-over screens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/UIInteraction.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine
class GameModeDescription;
class MenuBase;
class PowerUpDescription;


class CostField;

class PowerupSelectionEntry : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PowerupSelectionEntry";
    // ---- template
    engine::Text* nameText = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::GameObject* useButton = nullptr;
    engine::GameObject* costPanel = nullptr;
    engine::GameObject* countPanel = nullptr;
    // Shows the first cost, coloured while it cannot be afforded.
    CostField* costField = nullptr;
    engine::Text* countText = nullptr;
    engine::Transform* iconContainer = nullptr;

    const PowerUpDescription* powerUpDescription = nullptr;
    std::optional<UIType> uiType;

    void SetPowerup(const PowerUpDescription* powerUp, std::optional<UIType> type);
    void Initialize();
    std::string GetName() const;
    void OnHelpButtonClick();
    void OnEnable() override;
    // The icon's sprite last asked for.
    const std::string& iconSprite() const { return iconSprite_; }

private:
    std::string iconSprite_;
};

class PowerUpSelectionPanel : public engine::Component {
public:
    std::string entryPrefab = PowerupSelectionEntry::PREFAB;
    engine::ToggleGroup* toggleGroup = nullptr;

    // Place-holder rows of the template go.
    void Awake() override;
    void SetPowerUps(std::optional<UIType> uiType, const std::vector<const PowerUpDescription*>& powerUps,
                     const PowerUpDescription* selected);
    // The first row, in row order, whose toggle is on; none when none is.
    const PowerUpDescription* GetSelectedPowerUp() const;
    engine::Transform& cachedTransform() { return transform(); }
    std::vector<PowerupSelectionEntry*> entries() const;

private:
    std::vector<engine::WeakRef<PowerupSelectionEntry>> entries_;
};

class PowerupSelectionMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PowerupSelectionMenu";
    PowerUpSelectionPanel* powerUpSelectionPanel = nullptr;
    engine::Transform* background = nullptr;
    const GameModeDescription* gameModeDescription = nullptr;
    // None: Next starts matchmaking itself.
    std::function<void(const PowerUpDescription*)> callback;

    // Selects the mode (nothing when the user may not play it) and its wager and opens the
    // menu over the top menu, hiding it.
    static PowerupSelectionMenu* TryCreate(GameMode gameMode);
    void Show(const GameModeDescription* gameModeDescription, std::function<void(const PowerUpDescription*)> callback);
    void OnNextClick();
    static std::optional<UIType> GetUIType(const GameModeDescription* gameModeDescription);
    MenuBase* menuBase() const;

    // Each time the menu becomes active what an earlier Next took is given back.
    void OnEnable() override;
    bool isLoadingRewards() const { return loadingRewards_; }

private:
    bool loadingRewards_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterPowerupSelectionTemplates();

}  // namespace brenmoor
