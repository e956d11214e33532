/*
 * Runs the reveal of an opened container, entry by entry, and the summary after it. Show makes the
 * scene and asks OpenContainer for the results; OnContainerOpened sorts them and works out what
 * the player held before. Each accepted tap then goes through Open or SkipAnimation to
 * CreateNextEntry, and to OpenSummary once the entries run out. activeRewardIndex runs through the
 * rewards first and the converted cards after them, while rewardStartingCounts is raised along the
 * way. The scene is an object of its own that may go before the menus, so it is reached through a
 * weak reference beside the plain pointer.
 */
#include "menus/rewards/ItemContainerReveal.h"

#include <algorithm>
#include <cmath>

#include "core/localization/ILocalization.h"
#include "core/utils/AnimationUtils.h"
#include "core/utils/AnimatorUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/rewards/RewardSortingUtil.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Without a localization service the key itself is shown, so texts are never blank for that
// reason.
std::string RevealLocalized(const std::string& key) {
    ILocalization* localization = Localization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

// Null means "not a card", both for a missing item and for one without the card component.
const CardComponentDescription* RevealCardOf(const ItemDescription* item) {
    return item != nullptr ? item->FindComponentDescription<CardComponentDescription>() : nullptr;
}

// Shows the one frame at index and hides the rest; -1 or an index past the end hides them all.
// Null slots are skipped but still counted, so positions keep matching the rarity values.
void ShowRarityFrames(const std::vector<engine::GameObject*>& frames, int index) {
    for (size_t k = 0; k < frames.size(); ++k)
        if (frames[k] != nullptr) frames[k]->SetActive(static_cast<int>(k) == index);
}

// The interface itself cannot be held weakly, so this casts across to the component behind it.
// Null gives null.
engine::Component* RevealSceneComponent(IItemContainerRevealScene* scene) { return dynamic_cast<engine::Component*>(scene); }

}  // namespace

// ---------------------------------------------------------------- the scene

void ItemContainerRevealScene::Start() {
    // Other lights are switched off so that the container is lit by the scene's own. Lights that
    // were already off are not recorded, or OnDestroy would switch them on.
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
        if (light == nullptr || !light->enabled() || light->transform().IsChildOf(transform())) continue;
        light->SetEnabled(false);
        lightsDisabled.emplace_back(light);
    }
}

void ItemContainerRevealScene::OnDestroy() {
    // The references are weak: a light destroyed in the meantime gives null and is skipped.
    for (auto& light : lightsDisabled)
        if (engine::Light* l = light.Get()) l->SetEnabled(true);
    lightsDisabled.clear();
}

// Swaps the model under the container. If the template cannot be made, the animator stays null and
// the container is still shown, so the reveal goes on without opening animations.
void ItemContainerRevealScene::SetContainer(const std::string& containerTemplate) {
    if (container == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(container);
    // Switched off while the model is put in. Taps are dropped as long as IsActive is false, so
    // the player cannot open it before it is seen.
    container->gameObject().SetActive(false);
    containerAnimator = nullptr;
    if (engine::GameObject* model = engine::Templates::Get().TryInstantiate(containerTemplate, container)) {
        GameObjectUtils::SetLayerRecursively(*model, container->gameObject().layer());
        // The container was switched off just above, so inactive objects have to be searched too.
        const auto animators = model->GetComponentsInChildren<engine::Animator>(true);
        if (!animators.empty()) containerAnimator = animators.front();
    }
    StartCoroutine(ShowContainer());
}

// Switches the container on two frames after the model was made, which is also when taps begin to
// count.
engine::Routine ItemContainerRevealScene::ShowContainer() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (container != nullptr) container->gameObject().SetActive(true);
}

bool ItemContainerRevealScene::IsActive() const { return container != nullptr && container->gameObject().activeSelf(); }

// A fade of zero length jumps straight to the opened pose; this is how a skipped opening ends.
void ItemContainerRevealScene::ForceOpenIdleAnimation() {
    if (containerAnimator != nullptr) containerAnimator->CrossFade(ANIMATION_OPEN_IDLE, 0.0f);
}

// The first opening has an animation of its own, so both names have to be checked. Without an
// animator nothing can be playing, and a tap goes on to the next entry.
bool ItemContainerRevealScene::IsPlayingOpenAnimation() const {
    if (containerAnimator == nullptr) return false;
    return AnimatorUtils::IsAnimationPlaying(*containerAnimator, ANIMATION_OPEN) ||
           AnimatorUtils::IsAnimationPlaying(*containerAnimator, ANIMATION_OPEN_FIRST);
}

engine::Routine ItemContainerRevealScene::PlayOpenAnimation() {
    const bool first = !isOpened;
    // Set before the wait, so an opening that is cut short still counts as the first and the next
    // one plays the repeat animation.
    isOpened = true;
    if (containerAnimator == nullptr) co_return;
    const std::string trigger = first ? ANIMATION_OPEN_FIRST : ANIMATION_OPEN;
    containerAnimator->SetTrigger(trigger);
    // The trigger and the animation it starts share one name, so the same string is used to wait.
    // The reference is weak because the model can be removed during the wait.
    co_await AnimatorUtils::WaitForAnimationToStop(engine::WeakRef<engine::Animator>(containerAnimator), trigger);
}

// The animator belongs to the model destroyed here, so the pointer must be cleared with it.
void ItemContainerRevealScene::RemoveContainer() {
    GameObjectUtils::DestroyAllChildrenImmediate(container);
    containerAnimator = nullptr;
}

void ItemContainerRevealScene::Destroy() {
    // Several paths may ask for this, such as quitting the reveal or closing the summary, so a
    // second request is ignored.
    if (!IsPendingDestroy()) engine::Destroy(&gameObject());
}

// ---------------------------------------------------------------- reveal entries

void SnakeCustomizablePartSnakeIcon::SetCustomizablePart(const SnakeCustomizablePartDescription* part) {
    // Cleared first, so that a part without a parent snake does not keep the one from an earlier
    // call. CardChestRewardEntry reads this field right after the call.
    snake = nullptr;
    if (part != nullptr && DescriptionDatabase::HasInstance()) {
        std::vector<const SnakeSkinItemDescription*> snakes;
        for (const SnakeSkinItemDescription& skin : DescriptionDatabase::instance().FindDescriptions<SnakeSkinItemDescription>())
            snakes.push_back(&skin);
        snake = part->FindParentSnake(snakes);
    }
    // The whole icon is hidden when the part belongs to no snake or there is no part.
    gameObject().SetActive(snake != nullptr);
    if (snake == nullptr || snakeIconContainer == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(snakeIconContainer);
    snake->CreateIcon(*snakeIconContainer);
    // The head colour is applied for a snake the user owns; otherwise the icon stays as it was
    // made.
    if (BrenmoorLocalUser* user = RewardScreenServices::Get().user())
        if (const auto* owned = user->FindItem<SnakeSkinItem>(snake->id))
            SnakeSkinUtils::ApplyHeadColor(owned, snakeIconContainer);
}

void ChestRewardEntry::SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t) {
    // Kept even when null, in which case the texts and icon are left as they are. The starting
    // count is not used at this level; subclasses that count up use it.
    reward = value;
    if (reward == nullptr) return;
    if (countText != nullptr) countText->text = std::to_string(reward->count);
    if (nameText != nullptr) nameText->text = RevealLocalized(reward->name());
    const ItemDescription* item = reward->resourceItemDescription();
    if (item != nullptr && iconContainer != nullptr && spriteIconContainer != nullptr)
        item->CreateIcon(*iconContainer, *spriteIconContainer);
}

engine::Routine ChestRewardEntry::PlayCloseAnimation() {
    // Ends at once when there is no animation or the clip does not start, so the caller moves on
    // without waiting.
    if (animation == nullptr || !animation->Play(closeAnimation)) co_return;
    co_await AnimationUtils::WaitForAnimationToStop(engine::WeakRef<ClipAnimation>(animation));
}

// Looks for the closing clip by name, because another clip may be running on the entry. Counting
// that one would make a tap skip when it should start the closing.
bool ChestRewardEntry::IsPlayingCloseAnimation() const {
    if (animation == nullptr || !animation->isPlaying()) return false;
    for (ClipAnimationState state : animation->states())
        if (state.enabled() && state.clip() != nullptr && state.name() == closeAnimation) return true;
    return false;
}

void CardChestRewardEntry::SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t startingCount) {
    ChestRewardEntry::SetReward(value, startingCount);
    const ItemDescription* item = value != nullptr ? value->resourceItemDescription() : nullptr;
    const CardComponentDescription* card = RevealCardOf(item);
    // Anything that is not a card keeps just what the base entry filled in.
    if (card == nullptr) return;
    const std::string type =
        RevealLocalized(std::string(CardComponentDescription::COSMETIC_TYPE_LOCALIZATION_PREFIX) +
                  std::string(engine::EnumName(card->cosmeticType)));
    const SnakeSkinItemDescription* snake = nullptr;
    if (snakeIcon != nullptr) {
        // The cast gives null for cards that are not snake parts. The icon is then hidden, snake
        // stays null, and the line below the name shows the rarity.
        snakeIcon->SetCustomizablePart(dynamic_cast<const SnakeCustomizablePartDescription*>(item));
        snake = snakeIcon->snake;
    }
    // The text reads "type - snake name" for a part with a known snake, and "type - rarity" for
    // other cards.
    if (rarityText == nullptr) return;
    rarityText->text = type + " - " +
                       (snake != nullptr ? RevealLocalized(snake->name) : RevealLocalized(std::string(engine::EnumName(card->rarityType))));
}

void NonCardChestRewardEntry::SetReward(const std::shared_ptr<const ResourceReward>& value, int32_t startingCount) {
    ChestRewardEntry::SetReward(value, startingCount);
    if (value == nullptr) return;
    if (smallIconContainer != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(smallIconContainer);
        value->CreateIcon(*smallIconContainer);
    }
    // Written now because CountUp waits before its first update, and the old text would show until
    // then.
    if (progressText != nullptr) progressText->text = std::to_string(startingCount);
    StartCoroutine(CountUp(startingCount, value->count));
}

engine::Routine NonCardChestRewardEntry::CountUp(int32_t from, int32_t count) {
    co_await engine::WaitSeconds{START_DELAY};
    // Larger rewards count for longer, up to the cap, so a huge amount does not hold up the
    // screen.
    const float duration = std::min(static_cast<float>(count) * COUNT_UP_DELAY, MAX_COUNT_UP_DURATION);
    float t = 0.0f;
    for (;;) {
        // A count of zero gives a duration of zero; going straight to a share of 1 avoids dividing
        // by it.
        const float share = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        // Starting from 40 with a reward of 10, half the time gives 40 + 5 = 45 and the end gives
        // 50. The sum is made in 64 bits so that large holdings do not overflow.
        const int64_t shown = from + static_cast<int64_t>(std::nearbyint(static_cast<float>(count) * share));
        if (progressText != nullptr) progressText->text = std::to_string(shown);
        // Tested after the text is written, so the final number is on screen before the routine
        // ends.
        if (share >= 1.0f) co_return;
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
}

// The rarity's numeric value is the index, so the frames must be listed in the order of the enum.
void ConvertedChestRewardEntry::SetRarity(CardRarityType rarity) { ShowRarityFrames(rarityFrames, static_cast<int>(rarity)); }

// ---------------------------------------------------------------- summary entries

void ChestSummaryEntry::SetReward(const ResourceReward& reward) {
    const ItemDescription* item = reward.resourceItemDescription();
    const CardComponentDescription* card = RevealCardOf(item);
    // -1 stands for an item that is not a card: no rarity frame matches it, and the default frame
    // is shown in their place.
    const int index = card != nullptr ? static_cast<int>(card->rarityType) : -1;
    ShowRarityFrames(rarityFrames, index);
    if (defaultFrame != nullptr) defaultFrame->SetActive(index == -1);
    if (item != nullptr && iconContainer != nullptr && spriteIconContainer != nullptr)
        item->CreateIcon(*iconContainer, *spriteIconContainer);
    if (countText != nullptr) {
        // A single item shows no number; the text is filled in all the same, but hidden.
        countText->gameObject().SetActive(reward.count > 1);
        countText->text = std::to_string(reward.count);
    }
    if (snakeIcon != nullptr) snakeIcon->SetCustomizablePart(dynamic_cast<const SnakeCustomizablePartDescription*>(item));
    if (tooltip != nullptr) tooltip->itemDescription(item);
}

void ConvertedRewardChestSummaryEntry::SetRarity(CardRarityType rarity) {
    ShowRarityFrames(rarityFrames, static_cast<int>(rarity));
    const RarityCurrencyConversionsDescription* table =
        DescriptionDatabase::HasInstance()
            ? DescriptionDatabase::instance().FindDescription<RarityCurrencyConversionsDescription>()
            : nullptr;
    // The number is the currency the card was turned into, not a number of cards; without the
    // conversion table it is 0.
    if (countText != nullptr) countText->text = std::to_string(table != nullptr ? table->GetCurrencyCount(rarity) : 0);
}

// ---------------------------------------------------------------- summary

void ItemContainerSummaryMenu::Show(std::vector<ResourceReward> shownRewards, std::vector<CardRarityType> converted,
                                    IItemContainerRevealScene* revealScene, bool destroyOnCallback,
                                    std::function<void()> done) {
    rewards = std::move(shownRewards);
    convertedRarities = std::move(converted);
    scene = revealScene;
    // The weak reference goes with the plain scene pointer, so OnDestroy can tell whether the
    // scene still exists before using it.
    sceneComponent_ = RevealSceneComponent(revealScene);
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    // Just the model goes now. The scene itself stays behind the summary until the summary is
    // destroyed.
    if (scene != nullptr) scene->RemoveContainer();
    for (engine::Transform* panel : entryPanels) GameObjectUtils::DestroyAllChildrenImmediate(panel);
    // The panel index below is taken modulo the number of panels, so an empty list has to leave
    // here. The lists and the callback are stored by now, so collecting still works.
    if (entryPanels.empty()) return;
    // Shared by both loops, so converted cards carry on where the rewards stopped. With three
    // panels and five rewards, the rewards go to 0, 1, 2, 0, 1 and the first converted card goes
    // to 2.
    size_t k = 0;
    engine::Templates& templates = engine::Templates::Get();
    for (const ResourceReward& reward : rewards) {
        if (engine::GameObject* object = templates.TryInstantiate(entryTemplate, entryPanels[k]))
            if (auto* entry = object->GetComponent<ChestSummaryEntry>()) entry->SetReward(reward);
        k = (k + 1) % entryPanels.size();
    }
    for (CardRarityType rarity : convertedRarities) {
        if (engine::GameObject* object = templates.TryInstantiate(convertedRewardEntryTemplate, entryPanels[k]))
            if (auto* entry = object->GetComponent<ConvertedRewardChestSummaryEntry>()) entry->SetRarity(rarity);
        k = (k + 1) % entryPanels.size();
    }
}

void ItemContainerSummaryMenu::OnCollectClick() {
    // Taken out before the menu closes, so it can run without reading the menu's members, and a
    // second click finds nothing left to run.
    auto done = std::exchange(callback, nullptr);
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (done) done();
}

void ItemContainerSummaryMenu::OnDestroy() {
    // The weak reference is tested first, since the plain pointer alone cannot show that the scene
    // is gone. Destroying the scene gives the other lights back.
    if (sceneComponent_.Get() != nullptr && scene != nullptr) scene->Destroy();
}

// ---------------------------------------------------------------- reveal

const RarityCurrencyConversionsDescription* ItemContainerRevealMenu::conversions() const {
    return DescriptionDatabase::HasInstance()
               ? DescriptionDatabase::instance().FindDescription<RarityCurrencyConversionsDescription>()
               : nullptr;
}

BrenmoorLocalUser* ItemContainerRevealMenu::user() const { return RewardScreenServices::Get().user(); }

// Ask again after every wait instead of keeping the result, because the scene may go in between.
IItemContainerRevealScene* ItemContainerRevealMenu::LiveScene() const {
    return sceneComponent_.Get() != nullptr ? scene : nullptr;
}

void ItemContainerRevealMenu::OnEnable() { GameObjectUtils::DestroyAllChildren(rewardEntryContainer); }

void ItemContainerRevealMenu::Show(const std::string& container, bool destroyOnCallback, std::function<void()> done) {
    containerTemplate = container;
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    if (engine::GameObject* object = engine::Templates::Get().TryInstantiate(sceneTemplate, nullptr))
        scene = object->GetComponent<ItemContainerRevealScene>();
    sceneComponent_ = RevealSceneComponent(scene);
    // The panel and badge are set before OpenContainer, because the answer may come before that
    // call returns. Set afterwards, the loading panel would stay up over a finished answer and
    // block every tap.
    if (loadingPanel != nullptr) loadingPanel->SetActive(true);
    if (rewardCountPanel != nullptr) rewardCountPanel->SetActive(false);
    std::weak_ptr<bool> alive = alive_;
    // The answer may also come after the menu is gone, so the weak flag is tested before this is
    // used.
    OpenContainer([this, alive](std::vector<ResourceReward> opened, std::vector<CardRarityType> converted) {
        if (!alive.expired()) OnContainerOpened(std::move(opened), std::move(converted));
    });
}

// Prepares everything the taps rely on. Order matters: the starting counts are worked out from the
// full rewards, before converted currency is taken out of them, and rewardsKnown_ is set after
// both.
void ItemContainerRevealMenu::OnContainerOpened(std::vector<ResourceReward> openedRewards,
                                                std::vector<CardRarityType> convertedRarities) {
    convertedRarityTypes = std::move(convertedRarities);
    // The one reward order, snakes ranked within this list.
    {
        std::vector<std::shared_ptr<const Reward>> shared;
        for (const ResourceReward& reward : openedRewards) shared.push_back(std::make_shared<ResourceReward>(reward));
        const std::vector<int32_t> snakeOrder = RewardSortingUtil::GetSnakeOrder(shared);
        // Highest sort value first; the stable sort keeps rewards of equal value in the order they
        // arrived.
        std::stable_sort(openedRewards.begin(), openedRewards.end(),
                         [&snakeOrder](const ResourceReward& a, const ResourceReward& b) {
                             return RewardSortingUtil::GetSortValue(a, snakeOrder) >
                                    RewardSortingUtil::GetSortValue(b, snakeOrder);
                         });
    }
    rewards = std::move(openedRewards);
    // What the player held before: the rewards are granted already (or pending and counted
    // the same way).
    rewardStartingCounts.clear();
    BrenmoorLocalUser* owner = user();
    for (const ResourceReward& reward : rewards) {
        const ItemDescription* item = reward.resourceItemDescription();
        if (item == nullptr) continue;
        // Keyed by the address of the description, so several rewards of one item share a single
        // starting count.
        auto at = rewardStartingCounts.find(item);
        if (at == rewardStartingCounts.end()) {
            const int32_t held = owner != nullptr ? owner->GetItemCount(*item, true) : 0;
            // Holding 50 after being granted 10, the player started from 40.
            rewardStartingCounts[item] = held - reward.count;
        } else {
            // A second reward of the same item goes back further: holding 50 after rewards of 10
            // and 5 gives a start of 35, which the entries then raise again one after the other.
            at->second -= reward.count;
        }
    }
    const RarityCurrencyConversionsDescription* table = conversions();
    if (table != nullptr && table->currencyItem != nullptr && !convertedRarityTypes.empty()) {
        // The currency reward includes what the converted cards brought, and those get entries of
        // their own, so their share is taken out to avoid showing it twice.
        auto currency = std::find_if(rewards.begin(), rewards.end(), [table](const ResourceReward& reward) {
            return reward.resourceItemDescription() != nullptr &&
                   reward.resourceItemDescription()->id == table->currencyItem->id;
        });
        if (currency != rewards.end()) {
            // The starting count is left alone. Holding 300 after a reward of 100, of which cards
            // brought 20 and 30, the start is 200 and the reward shrinks to 50; the entries then
            // go 200 to 250, 270 and 300.
            for (CardRarityType rarity : convertedRarityTypes) currency->count -= table->GetCurrencyCount(rarity);
        } else if (rewardStartingCounts.find(table->currencyItem) == rewardStartingCounts.end()) {
            // Without the currency among the rewards the converted cards count up from what
            // the player holds now.
            rewardStartingCounts[table->currencyItem] =
                owner != nullptr ? owner->GetItemCount(*table->currencyItem, true) : 0;
        }
    }
    // Opens the way for Tap and for a skip that is waiting, so the lists and counts must be
    // complete by now.
    rewardsKnown_ = true;
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
    RefreshBadge(0);
    // The model goes in last; its delayed appearance is what finally lets taps through.
    if (IItemContainerRevealScene* live = LiveScene()) live->SetContainer(containerTemplate);
}

// index is the number of entries already dealt with. Of five, 0 shows 5 and 4 shows 1; at 5 the
// badge is hidden.
void ItemContainerRevealMenu::RefreshBadge(int32_t index) {
    const int32_t remaining = revealCount() - index;
    if (rewardCountPanel != nullptr) rewardCountPanel->SetActive(remaining > 0);
    if (rewardCountText != nullptr && remaining > 0) rewardCountText->text = std::to_string(remaining);
}

void ItemContainerRevealMenu::OnPointerClick(engine::PointerEventData&) { Tap(); }

void ItemContainerRevealMenu::Tap() {
    // Nothing can be revealed before the answer is in, and nothing should react once the reveal is
    // over.
    if (summaryOpened_ || !rewardsKnown_ || (loadingPanel != nullptr && loadingPanel->activeSelf())) return;
    IItemContainerRevealScene* live = LiveScene();
    if (live == nullptr || !live->IsActive()) return;
    ChestRewardEntry* onScreen = activeRewardEntry.Get();
    // Tested before the end of the list, so a tap during an animation finishes that step and does
    // not start another one.
    if (live->IsPlayingOpenAnimation() || (onScreen != nullptr && onScreen->IsPlayingCloseAnimation())) {
        SkipAnimation();
        return;
    }
    // The last entry stays on screen until a further tap: with three entries, the tap after the
    // third finds the index at 3 and opens the summary.
    if (activeRewardIndex >= revealCount()) {
        OpenSummary();
        return;
    }
    // An earlier run is stopped first, or two routines could each create an entry.
    openChestRoutine.Stop();
    openChestRoutine = StartCoroutine(Open());
}

// The unhurried way to the next entry: close the old one, play the opening, then create.
// SkipAnimation takes the same steps without the waits, so a change to one usually needs the
// other.
engine::Routine ItemContainerRevealMenu::Open() {
    if (ChestRewardEntry* onScreen = activeRewardEntry.Get()) {
        co_await onScreen->PlayCloseAnimation();
        // Looked up again after the wait, since the entry may have been destroyed while it was
        // closing.
        if (ChestRewardEntry* closed = activeRewardEntry.Get()) engine::Destroy(&closed->gameObject());
        activeRewardEntry = nullptr;
    }
    // The index moves on later, in CreateNextEntry, so 1 is added here to count the coming entry
    // as taken.
    RefreshBadge(activeRewardIndex + 1);
    if (IItemContainerRevealScene* live = LiveScene()) co_await live->PlayOpenAnimation();
    CreateNextEntry();
}

void ItemContainerRevealMenu::SkipAnimation() {
    // Must come first, or the routine could resume later and create a second entry.
    openChestRoutine.Stop();
    if (ChestRewardEntry* onScreen = activeRewardEntry.Get()) engine::Destroy(&onScreen->gameObject());
    activeRewardEntry = nullptr;
    if (activeRewardIndex >= revealCount()) {
        OpenSummary();
        return;
    }
    // Open may have been stopped before or after its own update. The index has not moved in
    // between, so this gives the same number either way.
    RefreshBadge(activeRewardIndex + 1);
    if (IItemContainerRevealScene* live = LiveScene()) live->ForceOpenIdleAnimation();
    CreateNextEntry();
}

void ItemContainerRevealMenu::CreateNextEntry() {
    const int32_t i = activeRewardIndex;
    if (i >= revealCount()) return;
    std::shared_ptr<const ResourceReward> reward;
    const std::string* address = &defaultRewardEntryTemplate;
    std::optional<CardRarityType> convertedRarity;
    if (i < static_cast<int32_t>(rewards.size())) {
        // The entry gets a copy of its own, so it does not depend on the list inside the menu.
        reward = std::make_shared<ResourceReward>(rewards[static_cast<size_t>(i)]);
        const ItemDescription* item = reward->resourceItemDescription();
        // Cards take the template of their rarity, power-ups have one of their own, and anything
        // else, including a missing item, keeps the default.
        if (const CardComponentDescription* card = RevealCardOf(item))
            address = &rarityRewardEntryTemplates[static_cast<size_t>(card->rarityType) % rarityRewardEntryTemplates.size()];
        else if (dynamic_cast<const PowerUpDescription*>(item) != nullptr)
            address = &powerupRewardEntryTemplate;
    } else {
        // Past the rewards the index goes on into the converted cards: with four rewards, entry 5
        // is converted card 1.
        const CardRarityType rarity = convertedRarityTypes[static_cast<size_t>(i) - rewards.size()];
        const RarityCurrencyConversionsDescription* table = conversions();
        // A converted card is shown as the currency it brought. Without the table this is a reward
        // with no item and a count of 0.
        reward = std::make_shared<ResourceReward>(table != nullptr ? table->currencyItem : nullptr,
                                                  table != nullptr ? table->GetCurrencyCount(rarity) : 0);
        address = &convertedRewardEntryTemplate;
        convertedRarity = rarity;
    }
    // Moved on before the entry is made, so a template that fails is passed over and the reveal
    // does not stay stuck on it.
    ++activeRewardIndex;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(*address, rewardEntryContainer);
    ChestRewardEntry* entry = object != nullptr ? object->GetComponent<ChestRewardEntry>() : nullptr;
    const ItemDescription* item = reward->resourceItemDescription();
    // The lookup adds an item that has no starting count yet, beginning at 0.
    const int32_t start = item != nullptr ? rewardStartingCounts[item] : 0;
    if (entry != nullptr) {
        activeRewardEntry = entry;
        entry->SetReward(reward, start);
        if (convertedRarity)
            if (auto* converted = dynamic_cast<ConvertedChestRewardEntry*>(entry)) converted->SetRarity(*convertedRarity);
    }
    // Raised even when no entry could be made, so the next entry for the same item still starts
    // from the right number.
    if (item != nullptr) rewardStartingCounts[item] = start + reward->count;
    // A whole snake also gets a page of its own, opened with this menu as the previous one.
    if (const auto* snake = dynamic_cast<const SnakeSkinItemDescription*>(item))
        ChestSnakeUnlockedMenu::Create(*snake, gameObject().GetComponent<MenuBase>());
}

void ItemContainerRevealMenu::OpenSummary() {
    if (summaryOpened_) return;
    // Set first, so that further taps and skips are turned away while this menu is being replaced.
    summaryOpened_ = true;
    openChestRoutine.Stop();
    MenuBase* menu = gameObject().GetComponent<MenuBase>();
    // The summary takes the place of the reveal, so it goes back to the menu before it and not to
    // the reveal.
    MenuBase* previous = menu != nullptr ? menu->prevMenu() : nullptr;
    // Marks the object for removal; the members are still read below, so this relies on it not
    // being freed at once.
    engine::Destroy(&gameObject());
    // The live scene passes to the summary along with the callback, which is taken out here so
    // that this menu cannot run it as well.
    CreateSummary(rewards, convertedRarityTypes, LiveScene(), previous, destroyMenuOnCallback,
                  std::exchange(callback, nullptr));
}

void ItemContainerRevealMenu::SkipMenu() {
    // A second skip while the first is still waiting would otherwise start another routine and
    // quit twice.
    if (skipRoutine.IsRunning() || summaryOpened_) return;
    if (rewardsKnown_) {
        Quit();
        return;
    }
    // Without results yet, leaving is put off until the answer has arrived, so the menu is still
    // there to receive it.
    skipRoutine = StartCoroutine(WaitThenQuit());
}

engine::Routine ItemContainerRevealMenu::WaitThenQuit() {
    while (!rewardsKnown_) co_await engine::NextFrame{};
    Quit();
}

void ItemContainerRevealMenu::Quit() {
    auto done = std::exchange(callback, nullptr);
    // No summary is opened on this path; the flag is used to stop taps and further skips.
    summaryOpened_ = true;
    // The scene is destroyed along with the menu here, because no summary takes it over.
    if (destroyMenuOnCallback) {
        if (IItemContainerRevealScene* live = LiveScene()) live->Destroy();
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    }
    // Runs after the menu has been told to close, from the local copy, so the flow can open its
    // next screen.
    if (done) done();
}

// ---------------------------------------------------------------- snake unlocked

ChestSnakeUnlockedMenu* ChestSnakeUnlockedMenu::Create(const SnakeSkinItemDescription& snake, MenuBase* prevMenu) {
    // Null when the page cannot be made; the reveal ignores the result and goes on without it.
    if (!engine::Templates::Get().Contains(PREFAB_PATH)) return nullptr;
    auto* menu = MenuBase::Create<ChestSnakeUnlockedMenu>(PREFAB_PATH, prevMenu, false);
    if (menu == nullptr) return nullptr;
    // Borrowed, so the description has to outlive the page.
    menu->snakeSkinItemDescription = &snake;
    if (menu->snakeContainer != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(menu->snakeContainer);
        // The snake as it comes: its tail segment and its head, both in the default colour.
        const SnakeSkinColorDescription* colour = snake.GetDefaultColor();
        auto add = [menu, colour](const std::string& entryTemplate, const std::string& address) {
            engine::GameObject* made = engine::Templates::Get().TryInstantiate(entryTemplate, menu->snakeContainer);
            if (auto* entry = made != nullptr ? made->GetComponent<ChestSnakeUnlockedSegmentEntry>() : nullptr)
                entry->SetTemplate(address, colour);
        };
        // The tail is optional and is added before the head, which sets the order of the two
        // inside the container.
        if (snake.tailSegmentDescription != nullptr)
            add(menu->segmentEntryTemplate, snake.tailSegmentDescription->GetIconPrefab());
        add(menu->headEntryTemplate, snake.prefabReference);
    }
    if (menu->nameText != nullptr) menu->nameText->text = RevealLocalized(snake.name);
    return menu;
}

void ChestSnakeUnlockedSegmentEntry::SetTemplate(const std::string& address, const SnakeSkinColorDescription* colour) {
    // Recorded before the checks, so it names the requested model even when none could be made.
    shownTemplate = address;
    if (iconContainer == nullptr || address.empty()) return;
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(address, iconContainer);
    if (made == nullptr) return;
    // The model comes with its own layer and takes over that of its container here, so both are
    // drawn together.
    made->SetLayer(iconContainer->gameObject().layer());
    SnakeSkinUtils::ApplyColor(colour, made);
}

void ChestSnakeUnlockedMenu::OnCloseClick() {
    // Nothing in the reveal is changed from here; its index and counts stay as they are, and the
    // next tap there carries on.
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, false);
}

}  // namespace brenmoor
