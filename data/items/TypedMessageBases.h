#pragma once
// The one-message-kind pattern of achievements and tasks: a typed base answers messages of
// other kinds itself and hands its own kind on to the typed operation. Achievement and task
// descriptions are the economy's; their least forms are here with the bases.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/events/IGameEventMessage.h"
#include "core/utils/NumericConversions.h"
#include "data/descriptions/Description.h"
#include "data/items/AchievementProgressNode.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class Achievement;

class IRequirementContext;
class ILocalization;
class Task;

class TaskDescription : public Description {
public:
    // Tasks of one group never stand on the board twice at the same time.
    int32_t groupId = 0;
    // The target.
    int32_t count = 0;
    // Localisation identifiers: the text for any target but 1, and for a target of exactly 1.
    std::string descriptionPlural;
    std::string descriptionSingular;
    std::vector<std::string> difficulties;
    RewardsDescription rewards;

    // The labels joined with ",".
    std::string difficulty() const;
    virtual bool IsAvailable(const IRequirementContext&) const { return true; }
    // Sets "count" to the target; kinds add their own tokens.
    virtual void SetDescriptionReplacementTokens(ILocalization& localization) const;
    virtual bool CanProgress(const IGameEventMessage&) const { return false; }
    // The singular text for a target of 1, else the plural one, tokens replaced; the
    // identifier itself without a current localisation.
    std::string GetDescriptionText() const;
    Task CreateTask() const;

    BRENMOOR_REFLECT(TaskDescription, Description, groupId, count, descriptionPlural, descriptionSingular, difficulties,
                     rewards)
};
BRENMOOR_REGISTER(TaskDescription)

class AchievementDescription : public Description {
public:
    // The target.
    int32_t completeValue = 1;
    // Granted on collection.
    RewardsDescription rewards;
    // The achievement's ids on the platform achievement services.
    std::string googlePlayGameServicesId;
    std::string gameCenterId;

    // By target, ascending.
    virtual int CompareTo(const AchievementDescription& other) const {
        return completeValue < other.completeValue ? -1 : (completeValue > other.completeValue ? 1 : 0);
    }
    // Null when the description makes no achievement.
    virtual std::unique_ptr<Achievement> CreateAchievement() const { return nullptr; }
    // "{name}_description".
    std::string detailText() const { return name + "_description"; }
    BRENMOOR_REFLECT(AchievementDescription, Description, completeValue, rewards, googlePlayGameServicesId,
                     gameCenterId)
};
BRENMOOR_REGISTER(AchievementDescription)

class AchievementNode;
class LocalUser;
class LocalUserNode;

class Achievement {
public:
    explicit Achievement(const AchievementDescription& description) : description_(&description) {}
    virtual ~Achievement() = default;

    const AchievementDescription& baseDescription() const { return *description_; }
    const AchievementDescription* description() const { return description_; }
    int32_t id() const { return description_->id; }
    const std::string& name() const { return description_->name; }
    const RewardsDescription& rewards() const { return description_->rewards; }
    int32_t completeValue() const { return description_->completeValue; }

    // Always within [0, completeValue]: every assignment is clamped.
    int32_t progressValue() const { return progressValue_; }
    void progressValue(int64_t value);
    bool rewardCollected = false;

    // Progress over target times 100.
    float percentCompleted() const;
    // Stores round(value / 100 x target), halves to even, then clamped.
    void percentCompleted(float value);
    bool isCompleted() const { return progressValue_ >= description_->completeValue; }
    bool canBeCollected() const { return isCompleted() && !rewardCollected; }
    // "{progress}/{target}".
    virtual std::string progress() const;

    virtual bool Supports(const IGameEventMessage& message) const = 0;
    // What a supported message adds.
    virtual float CalculateProgression(const IGameEventMessage& message) const = 0;

    void Reset() {
        progressValue_ = 0;
        rewardCollected = false;
    }
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& user) const {
        return description_->rewards.CreateRewards(user);
    }
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUserNode& userNode) const {
        return description_->rewards.CreateRewards(userNode);
    }
    // Without a node nothing changes.
    void ReadSaveData(const AchievementNode* node);
    std::unique_ptr<AchievementNode> WriteSaveData() const;
    // The progress as the backend takes it.
    std::unique_ptr<AchievementProgressNode> WriteProgressData() const {
        auto node = std::make_unique<AchievementProgressNode>();
        node->id = description_->id;
        node->progress = progressValue_;
        return node;
    }

private:
    const AchievementDescription* description_;
    int32_t progressValue_ = 0;
};

// Makes a T (an achievement built from the description alone).
template <typename T>
class TypedAchievementDescription : public AchievementDescription {
public:
    std::unique_ptr<Achievement> CreateAchievement() const override {
        if constexpr (std::is_base_of_v<Achievement, T>)
            return std::make_unique<T>(*this);
        else
            return nullptr;
    }
};

// Y: the description class; T: the message kind.
template <typename Y, typename T>
class TypedAchievement : public Achievement {
public:
    explicit TypedAchievement(const AchievementDescription& description) : Achievement(description) {}

    const Y* description() const { return dynamic_cast<const Y*>(&baseDescription()); }

    bool Supports(const IGameEventMessage& message) const override {
        if (isCompleted()) return false;
        const T* typed = dynamic_cast<const T*>(&message);
        return typed != nullptr && SupportsImpl(*typed);
    }
    // For a message of the achievement's kind; ask Supports first (0 for another kind).
    float CalculateProgression(const IGameEventMessage& message) const override {
        const T* typed = dynamic_cast<const T*>(&message);
        return typed != nullptr ? CalculateProgressionImpl(*typed) : 0.0f;
    }

protected:
    virtual bool SupportsImpl(const T&) const { return true; }
    virtual float CalculateProgressionImpl(const T&) const { return 1.0f; }
};

template <typename T>
class TypedTaskDescription : public TaskDescription {
public:
    bool CanProgress(const IGameEventMessage& message) const override {
        const T* typed = dynamic_cast<const T*>(&message);
        return typed != nullptr && CanProgress(*typed);
    }
    virtual bool CanProgress(const T& message) const = 0;
    BRENMOOR_REFLECT(TypedTaskDescription, TaskDescription)
};

}  // namespace brenmoor
