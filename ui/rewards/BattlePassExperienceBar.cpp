/*
 * Shows progress within a battle pass level as a number, a bar whose width follows the share of
 * experience, and a localized text. Unset widgets are skipped.
 */
#include "ui/rewards/BattlePassExperienceBar.h"

#include <algorithm>

#include "core/localization/ILocalization.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brenmoor {

void BattlePassTooltipTrigger::Toggle() {
    if (tooltip != nullptr) tooltip->SetActive(!tooltip->activeSelf());
}

void BattlePassExperienceBar::Initialize(const BattlePassLevelDescription& levelDescription, int32_t exp,
                                         engine::GameObject* tooltip) {
    if (level != nullptr) level->text = std::to_string(levelDescription.level);
    if (experience != nullptr) {
        // A level that needs no experience avoids the division: the bar is full with any
        // experience and empty with none. Otherwise 30 of 120 gives 0.25, so a 400 wide bar is
        // filled to 100, and the clamp stops excess experience from overflowing it.
        const float share = levelDescription.exp > 0 ? static_cast<float>(exp) / static_cast<float>(levelDescription.exp)
                                                     : (exp > 0 ? 1.0f : 0.0f);
        experience->sizeDelta.x = std::clamp(share, 0.0f, 1.0f) * engine::RectOf(gameObject()).sizeDelta.x;
    }
    if (tooltipTrigger != nullptr) {
        // A null argument keeps the tooltip assigned earlier; the trigger is hidden only when it
        // has none at all.
        if (tooltip != nullptr) tooltipTrigger->tooltip = tooltip;
        tooltipTrigger->gameObject().SetActive(tooltipTrigger->tooltip != nullptr);
    }
}

std::string BattlePassProgressText(int32_t exp, int32_t need) {
    const std::string current = std::to_string(std::min(exp, need));
    const std::string max = std::to_string(need);
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return current + "/" + max;
    // The tokens must be set before the lookup, which is passed only the key.
    localization->SetReplacementToken("current", current);
    localization->SetReplacementToken("max", max);
    return localization->GetWithReplacementTokens("BattlePassLevelExperienceProgress");
}

}  // namespace brenmoor
