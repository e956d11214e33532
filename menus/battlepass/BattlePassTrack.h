#pragma once
// The battle pass menu: one horizontal track of a head entry (what the premium purchase gives)
// and one entry per level, each with its experience bar, its free reward row and its premium
// reward row, rebuilt on every enable and after every purchase. A reward slot is locked,
// gold-locked (completed while the premium track is not owned), achieved, or highlighted with
// the get-pass button. Also the main menu's button that opens it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/localization/ILocalizable.h"
#include "ui/rewards/BattlePassExperienceBar.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class AppointmentTimeLeftText;
class BattlePassIapDescription;
class BattlePassItem;
class BattlePassManager;
class ButtonLayoutElement;
class ContainerRendererFactory;
class LocalUser;
class Reward;
class Tooltip;
struct BattlePassLevelDescription;

class BattlePassLevelRewardEntry : public engine::Component {
public:
    std::shared_ptr<const Reward> reward;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    std::function<void()> getPassCallback;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* colourSpriteIconContainer = nullptr;
    engine::Transform* snakePartIconContainer = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* amountLabel = nullptr;
    Tooltip* tooltip = nullptr;
    engine::GameObject* locked = nullptr;
    engine::GameObject* goldLocked = nullptr;
    engine::GameObject* getPassBtn = nullptr;
    engine::GameObject* collectedIcon = nullptr;
    engine::GameObject* achievedPanel = nullptr;

    void Initialize(std::shared_ptr<const Reward> value, ContainerRendererFactory* rendererFactory, bool isLocked,
                    bool isAchieved, bool isHighlighted, std::function<void()> callback);
    void UnlockBattlePass();
    // How many times the icon was built (it is kept while the item stays the same).
    int iconBuilds() const { return iconBuilds_; }

private:
    void CreateIcon(const Reward& value);
    int iconBuilds_ = 0;
};

class BattlePassLevelEmptyEntry : public engine::Component {
public:
    engine::GameObject* achieved = nullptr;
};

// The head of the track: the rewards of the premium purchase.
class BattlePassIapEntry : public engine::Component {
public:
    std::string rewardEntryTemplate;
    engine::Transform* premiumTrack = nullptr;

    void Initialize(const BattlePassIapDescription& iapDescription, ContainerRendererFactory* rendererFactory,
                    const LocalUser& localUser, bool unlocked, bool highlighted, std::function<void()> getPassCallback);
};

class BattlePassLevelEntry : public engine::Component {
public:
    std::string rewardEntryTemplate;
    std::string premiumRewardEntryTemplate;
    std::string emptyEntryTemplate;
    engine::Transform* premiumTrack = nullptr;
    engine::Transform* baseTrack = nullptr;
    BattlePassExperienceBar* experienceBar = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    const BattlePassLevelDescription* levelDescription = nullptr;

    void Initialize(const BattlePassLevelDescription& level, int32_t exp, const LocalUser& localUser,
                    bool useEmptyEntries, bool unlocked, bool highlighted, engine::GameObject* tooltip,
                    ContainerRendererFactory* rendererFactory, std::function<void()> getPassCallback);
};

// Sets an entry's width to `count` slots of its template width apart by the track's spacing.
void SetEntryWidth(engine::GameObject& entry, engine::Transform* track, int count);

class BattlePassMenu : public engine::Component, public ILocalizable {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/BattlePass/BattlePassMenu";
    // A frame's work stops at this many milliseconds and goes on in the next frame.
    static constexpr int64_t FRAME_BUDGET_MS = 101;

    std::string iapEntryTemplate;
    std::string levelEntryTemplate;
    engine::Transform* levelContainer = nullptr;
    bool useEmptyEntries = true;
    engine::GameObject* purchaseBattlePassButton = nullptr;
    engine::GameObject* purchaseLevelsButton = nullptr;
    BattlePassManager* battlePassManager = nullptr;
    BattlePassItem* battlePass = nullptr;
    engine::GameObject* tooltip = nullptr;
    engine::Text* progressTooltip = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Text* battlePassName = nullptr;
    AppointmentTimeLeftText* appointmentTimeLeft = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    std::vector<engine::Transform*> iconContainers;
    engine::RoutineHandle createLevelEntriesCorotuine;

    // Opens the menu over the top menu, hiding it; none without a current pass.
    static BattlePassMenu* Create();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    // A language loaded while shown writes the pass's name in it.
    void Localize() override;
    void UnlockBattlePass();
    void PurchaseLevel();
    // The track is built whole.
    bool built() const { return built_; }
    // The entry centred once the track is built.
    engine::GameObject* centredEntry() const { return centred_; }

private:
    engine::Routine CreateLevelEntries();
    void Centre(engine::GameObject& entry);
    bool built_ = false;
    engine::GameObject* centred_ = nullptr;
};

// The main menu's battle pass button: hidden without a current pass; refreshed when the
// season ends.
class BattlePassButton : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    ButtonLayoutElement* buttonLayoutElement = nullptr;
    engine::Transform* icon = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnClick();

private:
    engine::Routine WaitForSeasonEnd(const BattlePassItem* pass);
    engine::RoutineHandle wait_;
};

}  // namespace brenmoor
