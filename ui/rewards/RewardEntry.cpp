/*
 * Fills a reward cell with amount, icon, name, boost button and tooltip, and animates its
 * appearance and a boosted amount. The short SetReward supplies the reward's own name to the full
 * one, which the premium and battle pass entries call before adding their own parts. Boost starts
 * CountUp, which reads the stored reward, so a reward has to be set beforehand. Widgets that are
 * not assigned are skipped.
 */
#include "ui/rewards/RewardEntry.h"

#include <algorithm>
#include <cmath>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/localization/ILocalization.h"
#include "core/utils/AnimationUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizeText.h"
#include "ui/rewards/BattlePassExperienceBar.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Without a localization service the key itself is shown.
std::string LocalizedRewardName(const std::string& key) {
    ILocalization* localization = Localization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

}  // namespace

void RewardEntry::SetReward(std::shared_ptr<const Reward> value, bool canBeBoosted) {
    // Read in a statement of its own: the order in which arguments are evaluated is unspecified,
    // so value->name() beside std::move(value) in one call could meet an emptied pointer.
    const std::string name = value != nullptr ? value->name() : std::string();
    SetReward(name, std::move(value), canBeBoosted);
}

void RewardEntry::SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted) {
    reward = std::move(value);
    // A null reward is stored, but the widgets keep what they showed before.
    if (reward == nullptr) return;
    SetAmount(*reward);
    if (amountLabel != nullptr) amountLabel->gameObject().SetActive(ShouldDisplayAmount(*reward));
    CreateIcon(*reward);
    if (nameLabel != nullptr) nameLabel->text = LocalizedRewardName(rewardName);
    if (boostButton != nullptr) boostButton->SetActive(canBeBoosted);
    // A title with a LocalizeText component is left with its own text; the item's description goes
    // only to tooltips without one.
    if (tooltip != nullptr &&
        (tooltip->title == nullptr || tooltip->title->gameObject().GetComponent<LocalizeText>() == nullptr))
        tooltip->itemDescription(reward->itemDescription());
}

void RewardEntry::SetAmount(const Reward& value) {
    if (amountLabel != nullptr) amountLabel->text = std::to_string(value.count);
}

bool RewardEntry::ShouldDisplayAmount(const Reward& value) const {
    // Two or more is always displayed; a single one only when the item is stackable, so a lone
    // unique item shows no "1".
    if (value.count >= 2) return true;
    const ItemDescription* item = value.itemDescription();
    return item != nullptr && item->HasComponentDescription<StackableComponentDescription>();
}

void RewardEntry::CreateIcon(const Reward& value) {
    // Both containers are emptied whichever branch follows, so setting another reward does not
    // pile up icons.
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    GameObjectUtils::DestroyAllChildrenImmediate(spriteIconContainer);
    if (iconContainer != nullptr && spriteIconContainer != nullptr)
        value.CreateIcon(*iconContainer, *spriteIconContainer);
    else if (iconContainer != nullptr)
        value.CreateIcon(*iconContainer);
    else if (spriteIconContainer != nullptr)
        value.CreateSpriteIcon(*spriteIconContainer);
}

engine::Routine RewardEntry::PlayAppearAnimation() {
    // Ends at once when there is no clip to play, so whoever awaits the routine simply carries on.
    if (animation == nullptr || animation->clips.empty() || animation->clips.front() == nullptr) co_return;
    animation->Play(animation->clips.front()->name());
    co_await AnimationUtils::WaitForAnimationToStop(engine::WeakRef<ClipAnimation>(animation));
}

// Only logs and raises the event; the amount starts to grow when Boost is called.
void RewardEntry::OnBoost() {
    CrashlyticsLogger::Log("[RewardEntry.OnBoost] End of game double trophy points");
    BoostEvent.Invoke();
}

void RewardEntry::Boost(float factor) {
    // An entry without a boost button cannot be boosted: neither the flag nor the count-up is
    // touched.
    if (boostButton == nullptr) return;
    boostButton->SetActive(false);
    boosted_ = true;
    StartCoroutine(CountUp(factor));
}

// A count of 10 with factor 0.5 climbs to 15. Halfway the value is 12.5, shown as 12, because
// nearbyint rounds halves to even by default. Only the label changes; reward->count keeps its
// value.
engine::Routine RewardEntry::CountUp(float factor) {
    if (reward == nullptr) co_return;
    const int32_t start = reward->count;
    const float target = std::nearbyint((factor + 1.0f) * static_cast<float>(start));
    // A negative factor would count downwards, so it ends here; factor 0 goes on and shows the
    // same amount.
    if (target < static_cast<float>(start)) co_return;
    const float span = target - static_cast<float>(start);
    float t = 0.0f;
    // Kept writing while the entry lives: the last frames show the target.
    for (;;) {
        // A duration of zero or less jumps straight to the target and avoids the division.
        const float share = boostDuration > 0.0f ? std::clamp(t / boostDuration, 0.0f, 1.0f) : 1.0f;
        const float shown = std::nearbyint(static_cast<float>(start) + span * share);
        // The integer cast keeps std::to_string from printing decimals such as "15.000000".
        if (amountLabel != nullptr) amountLabel->text = std::to_string(static_cast<int64_t>(shown));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void PremiumRewardEntry::SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value,
                                   bool canBeBoosted) {
    // The pointer is copied, not moved, because its type is inspected below. A null value makes
    // the cast yield null, which hides the lock.
    RewardEntry::SetReward(rewardName, value, canBeBoosted);
    if (lockedIcon != nullptr)
        lockedIcon->SetActive(dynamic_cast<const PremiumLockedResourceReward*>(value.get()) != nullptr);
}

std::function<BattlePassItem*()>& BattlePassExperienceRewardEntry::currentPass() {
    static std::function<BattlePassItem*()> source;
    return source;
}

void BattlePassExperienceRewardEntry::SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value,
                                               bool canBeBoosted) {
    RewardEntry::SetReward(rewardName, std::move(value), canBeBoosted);
    // The source may be unset or return no pass; the bar and the progress text then stay as they
    // are.
    BattlePassItem* pass = currentPass() ? currentPass()() : nullptr;
    if (pass == nullptr || pass->levelDescription == nullptr) return;
    // Passing no tooltip leaves the one already assigned to the bar's trigger in place.
    if (experienceBar != nullptr) experienceBar->Initialize(*pass->levelDescription, pass->exp(), nullptr);
    if (progressTooltip != nullptr) progressTooltip->text = BattlePassProgressText(pass->exp(), pass->levelDescription->exp);
}

}  // namespace brenmoor
