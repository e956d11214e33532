#pragma once
// The debug menu's rows on the player's inventory and meta-game: chests, items, cards, mastery,
// battle pass, offers, match counters, fan VIP, tasks and achievements. Rows derived from
// UserDebugEntry or DebugEntry come up disabled (their availability test answers false); rows
// derived from engine::Component act whenever they are shown.
#include <functional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "devtools/DebugMenu.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class AchievementGroup;
class AchievementManager;
class FanVipManager;
class IDebugService;
class ItemDescription;
class LocalUser;
class PowerUpDescription;
class QueuedChestItemDescription;
class BucketRewardsItemDescription;

// A whole number read from a field's text; false (value untouched) when the text is not one.
bool TryParseDebugInteger(const std::string& text, int& value);
// The same, 0 when the text is not one.
int ParseDebugInteger(const std::string& text);

class AddChestDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* chestDropdown = nullptr;
    std::vector<const QueuedChestItemDescription*> queuedChestItemDescriptions;

    void Start() override;
    void ToggleButtonsImpl(bool enabled) override;
    void OnAddClick() {}
    // The first of the slots 1 to 4 no queued chest of the user occupies; -1 when all are taken.
    static int NextSlotIndex(const LocalUser& localUser);
};

// Adds stackable items of one description class, chosen from a drop-down.
template <class T>
class AddStackableItemDropDownDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* itemDropdown = nullptr;
    std::vector<const T*> itemDescriptions;

    void Start() override;
    void ToggleButtonsImpl(bool enabled) override;
    void OnAddClick() {}
};

class AddPowerupDebugEntry final : public AddStackableItemDropDownDebugEntry<PowerUpDescription> {};

class AddChestFromBucketEntry : public UserDebugEntry {
public:
    const BucketRewardsItemDescription* bucketRewardsItemDescription = nullptr;
    void OnClick() {}
};

class AddCustomizationItemsDebugEntry : public UserDebugEntry {
public:
    bool includeInvalidSeason = false;

    void OnClick() {}
    // Finds or creates every customisation item on the local user, and has the offline backend
    // do the same to its record. Without includeInvalidSeason the cards of the placeholder
    // season are left out.
    static void AddCustomizationItems(bool includeInvalidSeason);
};

class AddItemCountDebugEntry : public UserDebugEntry {
public:
    engine::Text* currentCountText = nullptr;
    const ItemDescription* itemDescription = nullptr;
    int count = 0;

    void Refresh() override;
    void OnClick() {}
};

class SetItemCountDebugEntry : public UserDebugEntry {
public:
    engine::Text* currentCountText = nullptr;
    engine::InputField* inputField = nullptr;
    const ItemDescription* itemDescription = nullptr;

    void ToggleButtonsImpl(bool enabled) override;
    int GetCount() const;
    void OnSetClick() {}
};

class AddSnakeMasteryExpDebugEntry : public UserDebugEntry, public engine::IPointerDownHandler {
public:
    virtual int experience() const = 0;
    void OnPointerDown(engine::PointerEventData&) override {}
};

class AddSnakeMasteryExpDebugButtonEntry final : public AddSnakeMasteryExpDebugEntry {
public:
    int exp = 0;
    int experience() const override { return exp; }
};

class AddSnakeMasteryExpDebugFromInputEntry final : public AddSnakeMasteryExpDebugEntry {
public:
    engine::Text* countText = nullptr;
    int experience() const override;
};

class BattlePassExperienceDebugEntry : public UserDebugEntry {
public:
    engine::InputField* amountInputField = nullptr;
    engine::Button* skipButton = nullptr;

    // Enabled only while the battle pass manager holds a battle pass.
    void ToggleButtonsImpl(bool enabled) override;
    void OnButtonClick() {}
};

class EmptyPredefinedRewardsBucketDebugEntry : public UserDebugEntry, public engine::IPointerDownHandler {
public:
    engine::Text* text = nullptr;
    std::string label;
    const ItemDescription* description = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Refresh() override;
    void OnPointerDown(engine::PointerEventData&) override {}
};

class ForceTargetedOfferDebugEntry : public UserDebugEntry {
public:
    engine::InputField* shopOfferInputField = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Text* feedbackText = nullptr;

    void ToggleButtonsImpl(bool enabled) override;
    // Starts the targeted offer whose id the input holds, in place of the one the user holds.
    void OnSkipClick();
};

class GamesPlayedDebugEntry : public UserDebugEntry {
public:
    static engine::Event<>& Updated();
    GameMode gameMode = GameMode::EndlessMode;
    int count = 0;
    engine::Text* text = nullptr;
    std::string label;

    void Awake() override;
    void OnDisable() override;
    void ToggleButtonsImpl(bool enabled) override;
    void Refresh() override;
    void OnClick() {}

private:
    engine::Subscription updated_;
};

// The count of today's matches kept in the preferences, raised by `count` on each press.
class GamesPlayedTodayDebugEntry : public engine::Component, public engine::IPointerDownHandler {
public:
    static engine::Event<int>& UpdatedEvent();
    int count = 1;
    engine::Text* text = nullptr;
    std::string label;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh(int value);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPress();
    // Raises UpdatedEvent with the value when anyone listens.
    static void ForceUpdate(int value);

private:
    engine::Subscription updated_;
};

class ResetGamesPlayedTodayDebugEntry : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPress();
};

class MarkFanVipDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* tierDropdown = nullptr;
    engine::GameObject* markContainer = nullptr;
    engine::GameObject* removeContainer = nullptr;
    FanVipManager* fanVipManager = nullptr;
    std::vector<int> tiers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ToggleButtonsImpl(bool enabled) override;
    void Refresh() override;
    void OnCompleteClick() {}

private:
    engine::Subscription changed_;
};

class ProgressTaskDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* slotDropdown = nullptr;
    int count = 1;

    void Refresh() override;
    void OnProgressClick() {}
};

// The shared part of the achievement rows: a drop-down of the manager's achievement groups.
class AchievementDebugEntryBase : public engine::Component {
public:
    engine::Dropdown* achievementGroupDropdown = nullptr;
    std::vector<AchievementGroup*> achievementGroups;
    // Orders groups as the achievements panel does; made when the row is created.
    std::function<bool(const AchievementGroup*, const AchievementGroup*)> comparer;

    void Awake() override;
    void Refresh(int value);
    void OnCompleteClick() {}

protected:
    // The button the row's enable handler makes non-interactable.
    engine::Button* FirstButton() const;
    void TakeGroups(AchievementManager* manager);
    virtual bool Lists(const AchievementGroup&) const { return true; }
};

class CompleteAchievementDebugEntry final : public AchievementDebugEntryBase {
public:
    void OnEnable() override;
};

class ProgressAchievementDebugEntry final : public AchievementDebugEntryBase {
public:
    void OnEnable() override;

protected:
    // Only groups whose available achievement is still open.
    bool Lists(const AchievementGroup& group) const override;
};

class ResetAchievementDebugEntry final : public AchievementDebugEntryBase {
public:
    // Nothing sets these.
    AchievementManager* achievementManager = nullptr;
    IDebugService* debugService = nullptr;
    void OnEnable() override;
};

}  // namespace brenmoor
