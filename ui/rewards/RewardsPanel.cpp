/*
 * Shows a list of rewards tile by tile and applies the boost to those that are eligible.
 * SetRewards rebuilds the tiles and starts Display, which reveals them in turn, raises the
 * displayed event and then tries the automatic boost. A tap on a boost button goes through OnBoost
 * and a rewarded video instead; both routes end in ApplyBoostRewards, which works from the tiles
 * present. The video may answer after the panel is gone, so its callback checks the shared flag
 * alive_ before using the panel.
 */
#include "ui/rewards/RewardsPanel.h"

#include <utility>

#include "core/app/IMainController.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IRequirementContext.h"
#include "data/items/PiggyBankItems.h"
#include "data/items/Rewards.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/RewardSortingUtil.h"

namespace brenmoor {

RewardScreenServices& RewardScreenServices::Get() {
    // Created on first use with its hooks empty. Callers get a reference to the one instance, so
    // hooks set later are seen by everyone.
    static RewardScreenServices services;
    return services;
}

// The flag is shared with pending video callbacks, which hold a raw pointer to this panel; writing
// false tells them not to use it.
void RewardsPanel::OnDestroy() { *alive_ = false; }

const BoostVideoAdItemDescription* RewardsPanel::boostVideoAdItemDescription() {
    if (!boostDescriptionLoaded_ && boostVideoAdItemReference != 0 && DescriptionDatabase::HasInstance()) {
        // Set only once an id and a database exist, so an earlier call is simply repeated later.
        // After that even a failed lookup is remembered, and changing the reference has no effect.
        boostDescriptionLoaded_ = true;
        boostDescription_ =
            DescriptionDatabase::instance().FindDescription<BoostVideoAdItemDescription>(boostVideoAdItemReference);
    }
    return boostDescription_;
}

bool RewardsPanel::canBoostWithAds() {
    const BoostVideoAdItemDescription* boost = boostVideoAdItemDescription();
    if (boost == nullptr) return false;
    // The requirement check is kept after the first answer, while a missing user or context is
    // not, so those cases are tried again. The match id is read on each call because it can be set
    // after the check.
    if (!_canBoostWithAds) {
        BrenmoorLocalUser* user = RewardScreenServices::Get().user();
        if (user == nullptr) return false;
        const std::unique_ptr<IRequirementContext> context = user->GetDefaultRequirementContext();
        if (context == nullptr) return false;
        _canBoostWithAds = boost->requirements.IsSatisfied(*context);
    }
    return *_canBoostWithAds && !matchId.empty();
}

bool RewardsPanel::rewardedAdsRemoved() {
    const BoostVideoAdItemDescription* boost = boostVideoAdItemDescription();
    const auto& isCapReached = RewardScreenServices::Get().isCapReached;
    return boost != nullptr && isCapReached && isCapReached(*boost);
}

bool RewardsPanel::IsBoostable(const Reward& reward) {
    const BoostVideoAdItemDescription* boost = boostVideoAdItemDescription();
    if (boost == nullptr || reward.itemDescription() == nullptr) return false;
    // Compared by item id, so the class of the reward does not matter.
    for (const ItemDescription* eligible : boost->eligibleItems)
        if (eligible != nullptr && eligible->id == reward.itemDescription()->id) return true;
    return false;
}

void RewardsPanel::SetRewards(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    // Display walks rewardEntries across suspensions, so it has to stop before the list is cleared
    // and refilled.
    display_.Stop();
    // This also drops null rewards, which lets CreateEntry dereference each one unchecked.
    shown_ = RewardSortingUtil::PrepareForDisplay(rewards);
    if (rewardsContainer != nullptr) GameObjectUtils::DestroyAllChildren(&rewardsContainer->transform());
    rewardEntries.clear();
    for (const auto& reward : shown_) CreateEntry(reward);
    // Started after all tiles exist. An empty list goes straight to the displayed event and the
    // automatic boost.
    display_ = StartCoroutine(Display());
}

const std::string& RewardsPanel::TemplateFor(const Reward& reward) const {
    const ItemDescription* item = reward.itemDescription();
    const auto* resource = dynamic_cast<const ResourceReward*>(&reward);
    // Points at one of the panel's own strings, so the returned reference lives as long as the
    // panel. The order of the tests decides overlaps: the token id wins over any class, and a
    // premium reward of a piggy bank item gets the premium tile.
    const std::string* chosen = &rewardEntryTemplate;
    if (item != nullptr && item->id == TOKENS_ID)
        chosen = &killCoinRewardEntryTemplate;
    else if (dynamic_cast<const SnakeMasteryReward*>(&reward) != nullptr)
        chosen = &snakeMasteryRewardEntryTemplate;
    else if (resource != nullptr && dynamic_cast<const BattlePassItemDescription*>(item) != nullptr)
        chosen = &battlePassExperienceEntryTemplate;
    else if (dynamic_cast<const PremiumResourceReward*>(&reward) != nullptr)
        chosen = &premiumRewardEntryTemplate;
    else if (resource != nullptr && dynamic_cast<const PiggyBankItemDescription*>(item) != nullptr)
        chosen = &piggyBankRewardEntryTemplate;
    return chosen->empty() ? rewardEntryTemplate : *chosen;
}

void RewardsPanel::CreateEntry(const std::shared_ptr<const Reward>& reward) {
    // With the ads removed no button is offered, since Display applies the boost by itself at the
    // end.
    const bool canBeBoosted = !rewardedAdsRemoved() && canBoostWithAds() && IsBoostable(*reward);
    engine::Transform* parent = rewardsContainer != nullptr ? &rewardsContainer->transform() : &transform();
    const std::string& address = TemplateFor(*reward);
    // A reward without a usable template gets no tile, and therefore no boost either, because
    // ApplyBoostRewards collects its rewards from the tiles.
    if (address.empty() || !engine::Templates::Get().Contains(address)) return;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(address, parent);
    RewardEntry* entry = object != nullptr ? object->GetComponent<RewardEntry>() : nullptr;
    if (entry == nullptr) {
        if (object != nullptr) engine::Destroy(object);
        return;
    }
    entry->SetReward(reward->name(), reward, canBeBoosted);
    entry->BoostEvent.Add([this] { OnBoost(); });
    object->SetActive(false);
    rewardEntries.emplace_back(entry);
}

engine::Routine RewardsPanel::Display() {
    for (size_t i = 0; i < rewardEntries.size(); ++i) {
        // From this index on, the container hangs from its parent's right edge at full height;
        // shorter lists do not get here and keep their anchors.
        if (i == REANCHOR_INDEX && rewardsContainer != nullptr) {
            rewardsContainer->anchorMin = {1.0f, 0.0f};
            rewardsContainer->anchorMax = {1.0f, 1.0f};
            rewardsContainer->pivot = {1.0f, 0.5f};
        }
        // Fetched again for each step, since a tile may have been destroyed while the previous one
        // was animating.
        RewardEntry* entry = rewardEntries[i].Get();
        if (entry == nullptr) continue;
        entry->gameObject().SetActive(true);
        // Waiting here makes the tiles appear one after another: with a 0.25 second pop-in, four
        // tiles take about a second.
        co_await entry->PlayAppearAnimation();
    }
    // Raised before the automatic boost, so listeners hear that the list is complete before its
    // amounts start counting up.
    RewardsDisplayedEvent.Invoke();
    TryAutoBoost();
}

std::vector<std::shared_ptr<Reward>> RewardsPanel::TryAutoBoost() {
    // Whatever the screen: with the boost's ads removed the player has paid for it everywhere.
    if (!rewardedAdsRemoved()) return {};
    return ApplyBoostRewards();
}

void RewardsPanel::OnBoost() {
    const BoostVideoAdItemDescription* boost = boostVideoAdItemDescription();
    RewardScreenServices& services = RewardScreenServices::Get();
    if (boost == nullptr || awaitingVideo_ || !services.showRewardedVideo) return;
    CrashlyticsLogger::Log("[RewardsPanel.OnBoost] End of game double trophy points");
    // Blocks further taps until the answer, and is set before the call because an answer given
    // during it must find the flag set in order to clear it.
    awaitingVideo_ = true;
    if (services.loadingScreen != nullptr) services.loadingScreen->ShowLoadingScreen();
    std::weak_ptr<bool> alive = alive_;
    services.showRewardedVideo(*boost, [this, alive](bool completed, RewardScreenServices::AdViewReport report) {
        CrashlyticsLogger::Log("[RewardsPanel.OnVideoAdWatched] OnBoost callback");
        RewardScreenServices& answered = RewardScreenServices::Get();
        if (answered.loadingScreen != nullptr) answered.loadingScreen->HideLoadingScreen();
        std::vector<std::shared_ptr<Reward>> granted;
        // Covers both cases: the flag already freed with the panel, and the panel destroyed while
        // the flag still exists. Until this is known the callback touches no member.
        const bool present = !alive.expired() && *alive.lock();
        if (present) awaitingVideo_ = false;
        // The boost comes before the report, which carries what was granted. A video watched to
        // the end after the panel is gone reports an empty list; null means it was not completed.
        // The list is a local, so the pointer is valid during the call only.
        if (completed && present) granted = ApplyBoostRewards();
        if (report) report(completed ? &granted : nullptr);
    });
}

std::vector<std::shared_ptr<Reward>> RewardsPanel::ApplyBoostRewards() {
    const BoostVideoAdItemDescription* boost = boostVideoAdItemDescription();
    if (boost == nullptr) return {};
    std::vector<std::shared_ptr<Reward>> shown;
    for (const auto& entry : rewardEntries)
        if (RewardEntry* e = entry.Get(); e != nullptr && e->reward != nullptr)
            // Read only: the boost makes new rewards and leaves these alone.
            shown.push_back(std::const_pointer_cast<Reward>(e->reward));
    std::vector<std::shared_ptr<Reward>> boosted = boost->BoostRewards(shown);
    RewardScreenServices& services = RewardScreenServices::Get();
    // Without a user nothing is applied locally, but the backend claim and the count-up still run.
    if (BrenmoorLocalUser* user = services.user())
        for (const auto& reward : boosted)
            if (reward != nullptr) reward->Apply(*user);
    if (services.claimBoostGameRewards) services.claimBoostGameRewards();
    // Eligibility is tested again instead of relying on the tile's button state, as the automatic
    // boost runs on tiles created without the offer. With a factor of 1, a tile of 50 counts up to
    // (1 + 1) x 50 = 100.
    for (const auto& entry : rewardEntries)
        if (RewardEntry* e = entry.Get(); e != nullptr && e->reward != nullptr && IsBoostable(*e->reward))
            e->Boost(boost->boostFactor);
    return boosted;
}

}  // namespace brenmoor
