// Compiled once so that the task and achievement descriptions are registered in every program.
#include "data/items/TypedMessageBases.h"

#include <algorithm>
#include <cmath>

#include "core/localization/ILocalization.h"
#include "data/items/TaskBoard.h"

namespace brenmoor {

std::string TaskDescription::difficulty() const {
    std::string joined;
    for (const std::string& label : difficulties) {
        if (!joined.empty()) joined += ",";
        joined += label;
    }
    return joined;
}

void TaskDescription::SetDescriptionReplacementTokens(ILocalization& localization) const {
    localization.SetReplacementToken("count", std::to_string(count));
}

std::string TaskDescription::GetDescriptionText() const {
    const std::string& identifier = count == 1 ? descriptionSingular : descriptionPlural;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return identifier;
    SetDescriptionReplacementTokens(*localization);
    return localization->GetWithReplacementTokens(identifier);
}

Task TaskDescription::CreateTask() const { return Task(this); }

void Achievement::progressValue(int64_t value) {
    const int64_t target = std::max<int64_t>(0, description_->completeValue);
    progressValue_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, target));
}

float Achievement::percentCompleted() const {
    if (description_->completeValue == 0) return isCompleted() ? 100.0f : 0.0f;
    return static_cast<float>(progressValue_) / static_cast<float>(description_->completeValue) * 100.0f;
}

void Achievement::percentCompleted(float value) {
    const double exact = static_cast<double>(value) / 100.0 * static_cast<double>(description_->completeValue);
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(exact);
    progressValue(std::isnan(rounded) ? 0 : NumericConversions::TruncateToInt32Saturating(rounded));
}

std::string Achievement::progress() const {
    return std::to_string(progressValue_) + "/" + std::to_string(description_->completeValue);
}

void Achievement::ReadSaveData(const AchievementNode* node) {
    if (node == nullptr) return;
    progressValue(node->progress);
    rewardCollected = node->collected;
}

std::unique_ptr<AchievementNode> Achievement::WriteSaveData() const {
    auto node = std::make_unique<AchievementNode>();
    node->id = description_->id;
    node->progress = progressValue_;
    node->collected = rewardCollected;
    return node;
}

}  // namespace brenmoor
