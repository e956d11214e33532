#pragma once
// The overview of an unlocked snake: the snake drawn in its customisation, its mastery, a
// button to play with it and one to customise it. Left, it reports once whether an equipped
// accessory changed while it was open.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CardEntryBattlePass;
class MenuBase;
class SnakeMasteryPanel;
class SnakeSkinColorDescription;
class SnakeSkinItem;
class SnakeSkinItemDescription;

// One drawn part of the snake: its icon model, tinted in its colour.
class SnakeOverviewSegmentEntry : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    // The address instantiated.
    std::string shownTemplate;
    const SnakeSkinColorDescription* color = nullptr;

    void SetTemplate(const std::string& address, const SnakeSkinColorDescription* colour);
};

class SnakeOverviewMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Customization/SnakeOverviewMenu";

    std::string headEntryTemplate;
    std::string segmentEntryTemplate;
    engine::Text* nameText = nullptr;
    engine::Transform* snakePanel = nullptr;
    engine::GameObject* setDefaultButton = nullptr;
    engine::GameObject* defaultPanel = nullptr;
    SnakeMasteryPanel* snakeMasteryPanel = nullptr;
    engine::GameObject* snakePartsNewBadge = nullptr;  // may be none
    engine::Text* snakePartsNewBadgeText = nullptr;
    CardEntryBattlePass* battlePass = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;
    SnakeSkinItem* snakeSkinItem = nullptr;
    // Death pellet, death effect, kill emote, speed-up effect, egg, as equipped when made.
    std::array<int32_t, 5> initialAccessories{};

    // Opens the customisation menu of a skin over the top menu; the root installs it.
    static std::function<void(const SnakeSkinItemDescription&)>& customizeOpener();

    // Over `prevMenu`, hiding it; none without the template.
    static SnakeOverviewMenu* Create(const SnakeSkinItemDescription& skin, MenuBase* prevMenu);
    void Show(const SnakeSkinItemDescription& skin);
    void Refresh();
    void OnCustomizeClick();
    void OnSetDefaultClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The equipped accessories of the local player, in the order of initialAccessories.
    static std::array<int32_t, 5> EquippedAccessories();

private:
    void AddEntry(const std::string& entryTemplate, const std::string& address, const SnakeSkinColorDescription* colour);
    bool shown_ = false;
};

// The overview's template (with an engine current).
void RegisterSnakeOverviewTemplates();

}  // namespace brenmoor
