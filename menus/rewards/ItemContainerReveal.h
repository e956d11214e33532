#pragma once
// Opening a chest or a gift, staged: the container stands in its reveal scene, each tap opens
// it and shows one reward card (card duplicates turned into currency follow as extra cards,
// their currency taken out of the currency reward), and once everything is shown a summary
// lists it all with a collect button. Subclasses say where the rewards come from and which
// summary follows.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/items/ItemComponents.h"
#include "data/items/Rewards.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor {

namespace engine {
class Animator;
class GameObject;
class Light;
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class ClipAnimation;
class MenuBase;
class RarityCurrencyConversionsDescription;
class SnakeCustomizablePartDescription;
class SnakeSkinColorDescription;
class SnakeSkinItemDescription;
class Tooltip;

// ---------------------------------------------------------------- the scene

class IItemContainerRevealScene {
public:
    virtual ~IItemContainerRevealScene() = default;
    virtual engine::GameObject* sceneObject() = 0;
    virtual void SetContainer(const std::string& containerTemplate) = 0;
    virtual bool IsActive() const = 0;
    virtual void ForceOpenIdleAnimation() = 0;
    virtual bool IsPlayingOpenAnimation() const = 0;
    virtual engine::Routine PlayOpenAnimation() = 0;
    virtual void RemoveContainer() = 0;
    virtual void Destroy() = 0;
};

class ItemContainerRevealScene : public engine::Component, public IItemContainerRevealScene {
public:
    static constexpr const char* ANIMATION_OPEN_FIRST = "OpenFirst";
    static constexpr const char* ANIMATION_OPEN = "Open";
    static constexpr const char* ANIMATION_OPEN_IDLE = "OpenIdle";

    engine::Transform* container = nullptr;
    engine::Animator* containerAnimator = nullptr;
    bool isOpened = false;
    // Lights of the other scenes switched off while the reveal stands.
    std::vector<engine::WeakRef<engine::Light>> lightsDisabled;

    engine::GameObject* sceneObject() override { return &gameObject(); }
    // The model appears two frames after it was made.
    void SetContainer(const std::string& containerTemplate) override;
    bool IsActive() const override;
    void ForceOpenIdleAnimation() override;
    bool IsPlayingOpenAnimation() const override;
    engine::Routine PlayOpenAnimation() override;
    void RemoveContainer() override;
    void Destroy() override;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowContainer();
};

class ChestRevealScene : public ItemContainerRevealScene {};

// ---------------------------------------------------------------- reveal entries

// Shows the part beside the snake it belongs to, painted as the player's own skin of it.
class SnakeCustomizablePartSnakeIcon : public engine::Component {
public:
    engine::Transform* snakeIconContainer = nullptr;
    const SnakeSkinItemDescription* snake = nullptr;
    void SetCustomizablePart(const SnakeCustomizablePartDescription* part);
};

class ChestRewardEntry : public engine::Component {
public:
    std::string closeAnimation = "ChestRewardClose";
    engine::Text* countText = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Text* nameText = nullptr;
    ClipAnimation* animation = nullptr;
    // What the entry shows.
    std::shared_ptr<const ResourceReward> reward;

    virtual void SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t startingCount);
    engine::Routine PlayCloseAnimation();
    bool IsPlayingCloseAnimation() const;
};

class CardChestRewardEntry : public ChestRewardEntry {
public:
    engine::Text* rarityText = nullptr;
    SnakeCustomizablePartSnakeIcon* snakeIcon = nullptr;
    void SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t startingCount) override;
};

class NonCardChestRewardEntry : public ChestRewardEntry {
public:
    static constexpr float START_DELAY = 0.5f;
    static constexpr float MAX_COUNT_UP_DURATION = 3.0f;
    static constexpr float COUNT_UP_DELAY = 0.2f;
    engine::Text* progressText = nullptr;
    engine::Transform* smallIconContainer = nullptr;
    void SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t startingCount) override;

private:
    engine::Routine CountUp(int32_t from, int32_t count);
};

class ConvertedChestRewardEntry : public NonCardChestRewardEntry {
public:
    std::vector<engine::GameObject*> rarityFrames;
    void SetRarity(CardRarityType rarity);
};

// ---------------------------------------------------------------- summary entries

class ChestSummaryEntry : public engine::Component {
public:
    std::vector<engine::GameObject*> rarityFrames;
    engine::GameObject* defaultFrame = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Text* countText = nullptr;
    SnakeCustomizablePartSnakeIcon* snakeIcon = nullptr;
    Tooltip* tooltip = nullptr;
    void SetReward(const ResourceReward& reward);
};

class ConvertedRewardChestSummaryEntry : public engine::Component {
public:
    std::vector<engine::GameObject*> rarityFrames;
    engine::Text* countText = nullptr;
    void SetRarity(CardRarityType rarity);
};

// ---------------------------------------------------------------- the menus

class ItemContainerSummaryMenu : public engine::Component {
public:
    std::string entryTemplate;
    std::string convertedRewardEntryTemplate;
    std::vector<engine::Transform*> entryPanels;
    IItemContainerRevealScene* scene = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;
    std::vector<ResourceReward> rewards;
    std::vector<CardRarityType> convertedRarities;

    void Show(std::vector<ResourceReward> shownRewards, std::vector<CardRarityType> converted,
              IItemContainerRevealScene* revealScene, bool destroyOnCallback, std::function<void()> done);
    virtual void OnCollectClick();
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Component> sceneComponent_;
};

class ItemContainerRevealMenu : public engine::Component, public engine::IPointerClickHandler {
public:
    using OpenedCallback = std::function<void(std::vector<ResourceReward>, std::vector<CardRarityType>)>;

    std::string sceneTemplate;
    // By card rarity, Common to Legendary.
    std::array<std::string, 4> rarityRewardEntryTemplates;
    std::string powerupRewardEntryTemplate;
    std::string defaultRewardEntryTemplate;
    std::string convertedRewardEntryTemplate;
    engine::GameObject* rewardCountPanel = nullptr;
    engine::Text* rewardCountText = nullptr;
    engine::Transform* rewardEntryContainer = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    IItemContainerRevealScene* scene = nullptr;
    std::string containerTemplate;
    int32_t activeRewardIndex = 0;
    engine::WeakRef<ChestRewardEntry> activeRewardEntry;
    std::vector<ResourceReward> rewards;
    std::vector<CardRarityType> convertedRarityTypes;
    std::map<const ItemDescription*, int32_t> rewardStartingCounts;
    engine::RoutineHandle openChestRoutine;
    engine::RoutineHandle skipRoutine;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;

    void Show(const std::string& container, bool destroyOnCallback, std::function<void()> done);
    void OnContainerOpened(std::vector<ResourceReward> openedRewards, std::vector<CardRarityType> convertedRarities);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The player's tap.
    void Tap();
    void SkipMenu();
    void OnEnable() override;

    bool rewardsKnown() const { return rewardsKnown_; }
    // Rewards and converted cards together.
    int32_t revealCount() const { return static_cast<int32_t>(rewards.size() + convertedRarityTypes.size()); }

protected:
    virtual void OpenContainer(OpenedCallback opened) = 0;
    virtual void CreateSummary(std::vector<ResourceReward> summaryRewards, std::vector<CardRarityType> convertedRarities,
                               IItemContainerRevealScene* revealScene, MenuBase* prevMenu, bool destroyOnCallback,
                               std::function<void()> done) = 0;
    // The conversion table of card duplicates; none by default database lookup.
    virtual const RarityCurrencyConversionsDescription* conversions() const;
    BrenmoorLocalUser* user() const;

private:
    void RefreshBadge(int32_t index);
    engine::Routine Open();
    void SkipAnimation();
    void CreateNextEntry();
    void OpenSummary();
    void Quit();
    engine::Routine WaitThenQuit();

    // The scene while it exists (a scene load may take it first).
    IItemContainerRevealScene* LiveScene() const;

    engine::WeakRef<engine::Component> sceneComponent_;
    bool rewardsKnown_ = false;
    bool summaryOpened_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Over the reveal, without hiding it: the snake just won, head and tail in its default colour.
// One drawn part of the unlocked snake: its icon model under the container, in its colour.
class ChestSnakeUnlockedSegmentEntry : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    // The address instantiated.
    std::string shownTemplate;

    void SetTemplate(const std::string& address, const SnakeSkinColorDescription* colour);
};

class ChestSnakeUnlockedMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Chest/ChestSnakeUnlockedMenu";
    std::string segmentEntryTemplate;
    std::string headEntryTemplate;
    engine::Transform* snakeContainer = nullptr;
    engine::Text* nameText = nullptr;
    const SnakeSkinItemDescription* snakeSkinItemDescription = nullptr;

    static ChestSnakeUnlockedMenu* Create(const SnakeSkinItemDescription& snake, MenuBase* prevMenu);
    void OnCloseClick();
};

}  // namespace brenmoor
