/*
 * Turns a mastery reward into level-ups and then plays back what they brought. SetReward finds the
 * skin, takes the levels and, during a match, fills two lists: the requests still unanswered and
 * the rewards to show. Answers shrink the request queue, whose emptiness alone decides between the
 * loading and content panels and releases PlayAppearAnimation from its wait. SetReward therefore
 * has to run before the animation starts, since the animation reads both lists.
 */
#include "ui/rewards/SnakeMasteryRewardEntry.h"

#include <string>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace snake_mastery_reward_entry {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace snake_mastery_reward_entry

// The typed reward and the skin are resolved before the base call because value is moved away
// there and CreateIcon reads snakeSkinItem. Without a skin or its mastery component the method
// stops early, takes no level and leaves the request queue as it was.
void SnakeMasteryRewardEntry::SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value,
                                        bool canBeBoosted) {
    RewardScreenServices& services = RewardScreenServices::Get();
    localUser = services.user();
    snakeMasteryReward = std::dynamic_pointer_cast<const SnakeMasteryReward>(value);
    snake_mastery_reward_entry::SetActive(masteryExpPanel, true);
    snake_mastery_reward_entry::SetActive(milestonePanel, false);
    const SnakeSkinItemDescription* skin =
        snakeMasteryReward != nullptr ? snakeMasteryReward->snakeSkinItemDescription() : nullptr;
    snakeSkinItem = nullptr;
    if (localUser != nullptr && skin != nullptr) snakeSkinItem = localUser->FindItem<SnakeSkinItem>(skin->id);
    RewardEntry::SetReward(rewardName, std::move(value), canBeBoosted);

    SnakeMasteryComponent* mastery =
        snakeSkinItem != nullptr ? snakeSkinItem->FindComponent<SnakeMasteryComponent>() : nullptr;
    if (mastery == nullptr) return;
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("exp", std::to_string(mastery->exp));
        localization->SetReplacementToken(
            "nextLevelExp", std::to_string(mastery->levelDescription != nullptr ? mastery->levelDescription->exp : 0));
        if (tooltipProgress != nullptr)
            tooltipProgress->text = localization->GetWithReplacementTokens("SnakeMasteryProgressBarTooltip");
    }

    if (!services.tryLevelUpMastery) return;
    // Outside a match the levels are taken but neither waited for nor shown.
    const std::optional<GameMode> mode = services.currentGameMode ? services.currentGameMode() : std::nullopt;
    // Stays empty outside a match, so no answer reaches this entry then. During a match it holds
    // only a weak reference to alive_, which lets a late answer notice that the entry was
    // destroyed before touching it.
    std::function<void()> answered;
    if (mode.has_value()) {
        std::weak_ptr<bool> alive = alive_;
        answered = [this, alive] {
            if (!alive.expired()) OnLevelUpAnswered();
        };
    }
    // Holds the level about to be left, because levelDescription is read again after each success.
    // Going from level A to B to C appends the first reward of A, then that of B; C, the level
    // reached, adds nothing.
    const SnakeMasteryLevelDescription* noted = mastery->levelDescription;
    std::shared_ptr<IRequest> request;
    while (services.tryLevelUpMastery(*mastery, answered, request)) {
        if (!mode.has_value()) continue;
        // A count above zero means this request was answered inside the call, before it could be
        // queued. Queuing it now would leave the loading panel waiting for an answer that has
        // already come.
        if (earlyAnswers_ > 0)
            --earlyAnswers_;
        else
            levelUpRequests.push_back(request);
        GameEventMessenger::PublishMessage(std::make_shared<SnakeMasteryLevelUpMessage>(*mode));
        if (noted != nullptr)
            if (const auto* reward = dynamic_cast<const BaseResourceRewardDescription*>(noted->rewards.first()))
                levelUpRewards.push_back(reward);
        noted = mastery->levelDescription;
    }
    ShowLoading();
}

// The answer doesn't say which request it belongs to, so the oldest is dropped; the queue's length
// is what counts. With an empty queue the answer came during the call in SetReward: earlyAnswers_
// goes to 1, and the loop takes it back to 0 instead of queuing.
void SnakeMasteryRewardEntry::OnLevelUpAnswered() {
    if (levelUpRequests.empty()) {
        ++earlyAnswers_;
        return;
    }
    levelUpRequests.pop_front();
    ShowLoading();
}

void SnakeMasteryRewardEntry::ShowLoading() {
    const bool loading = !levelUpRequests.empty();
    snake_mastery_reward_entry::SetActive(loadingPanel, loading);
    snake_mastery_reward_entry::SetActive(contentPanel, !loading);
}

void SnakeMasteryRewardEntry::CreateIcon(const Reward& value) {
    RewardEntry::CreateIcon(value);
    if (snakeSkinItem != nullptr && iconContainer != nullptr) SnakeSkinUtils::ApplyHeadColor(snakeSkinItem, iconContainer);
}

engine::Routine SnakeMasteryRewardEntry::PlayAppearAnimation() {
    // Waiting first keeps the appear animation from playing over the loading panel.
    if (!AreRewardsReady()) co_await engine::WaitUntil{[this] { return AreRewardsReady(); }};
    co_await RewardEntry::PlayAppearAnimation();
    if (levelUpRewards.empty()) {
        if (button != nullptr)
            button->onClick.Add([this] {
                if (tooltip != nullptr) tooltip->Show();
            });
        co_return;
    }
    snake_mastery_reward_entry::SetActive(masteryExpPanel, false);
    snake_mastery_reward_entry::SetActive(milestonePanel, true);
    // The coroutine iterates over its own copy, so a change to levelUpRewards during a wait can't
    // invalidate the loop.
    const std::vector<const BaseResourceRewardDescription*> rewards = levelUpRewards;
    for (const BaseResourceRewardDescription* reward : rewards) {
        // Both containers are reactivated and emptied on each pass, so nothing of the previous
        // reward remains. A reward without a resource description still takes its full time, with
        // no icon.
        if (milestoneIconContainer != nullptr) milestoneIconContainer->gameObject().SetActive(true);
        if (milestoneSpriteIconContainer != nullptr) milestoneSpriteIconContainer->gameObject().SetActive(true);
        GameObjectUtils::DestroyAllChildrenImmediate(milestoneIconContainer);
        GameObjectUtils::DestroyAllChildrenImmediate(milestoneSpriteIconContainer);
        if (reward != nullptr && reward->resourceItemDescription != nullptr && milestoneIconContainer != nullptr &&
            milestoneSpriteIconContainer != nullptr)
            reward->resourceItemDescription->CreateIcon(*milestoneIconContainer, *milestoneSpriteIconContainer);
        co_await engine::WaitSeconds{nextLevelUpDuration};
    }
}

// Replacing alive_ releases the old flag, so the weak pointers held by callbacks already handed
// out expire.
void SnakeMasteryRewardEntry::OnDestroy() {
    // The answers still come; they find the entry gone.
    alive_ = std::make_shared<bool>(true);
    levelUpRequests.clear();
}

}  // namespace brenmoor
