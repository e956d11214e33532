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

class TaskDescription : public Description {
public:
    std::vector<std::string> difficulties;
    virtual bool CanProgress(const IGameEventMessage&) const { return false; }
    BRENMOOR_REFLECT(TaskDescription, Description, difficulties)
};
BRENMOOR_REGISTER(TaskDescription)

class AchievementDescription : public Description {
public:
    float completeValue = 1.0f;
    // Granted on completion.
    RewardsDescription rewards;
    // Null when the description makes no achievement.
    virtual std::unique_ptr<Achievement> CreateAchievement() const { return nullptr; }
    BRENMOOR_REFLECT(AchievementDescription, Description, completeValue, rewards)
};
BRENMOOR_REGISTER(AchievementDescription)

class Achievement {
public:
    explicit Achievement(const AchievementDescription& description) : description_(&description) {}
    virtual ~Achievement() = default;

    float progress = 0.0f;
    bool isCompleted() const { return progress >= description_->completeValue; }
    const AchievementDescription& baseDescription() const { return *description_; }
    // The progress as the backend takes it.
    std::unique_ptr<AchievementProgressNode> WriteProgressData() const {
        auto node = std::make_unique<AchievementProgressNode>();
        node->id = description_->id;
        node->progress = NumericConversions::TruncateToInt32Saturating(progress);
        return node;
    }

    virtual bool Supports(const IGameEventMessage& message) const = 0;
    virtual float CalculateProgression(const IGameEventMessage& message) const = 0;

private:
    const AchievementDescription* description_;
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
};

}  // namespace brenmoor
