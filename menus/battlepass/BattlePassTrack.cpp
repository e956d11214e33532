/*
 * Builds a battle pass as a scrolling row of entries, along with the main menu button that opens
 * it. The menu takes the pass from the shared manager, then fills its container from a coroutine:
 * a head entry for the purchase that unlocks the pass, followed by an entry for each level, which
 * in turn create their reward slots. When the row is complete, it is scrolled to the current
 * level. Clicks on a locked slot travel back through a callback to the menu, which opens a
 * purchase menu and rebuilds the row when that reports back. The button works apart from the menu
 * and watches for the end of the season.
 */
#include "menus/battlepass/BattlePassTrack.h"

#include <algorithm>
#include <cctype>

#include "core/app/FrameTimer.h"
#include "core/utils/GameObjectUtils.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassPurchaseLevelsMenu.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "menus/battlepass/BattlePassScreenServices.h"
#include "menus/main/MainMenu.h"
#include "meta/BattlePassManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/ContainerRendererFactory.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Gives null for an empty address, a null parent, a template that can't be made or one without a T
// on its root, so callers test the result before use. In the last case the new object still stays
// under the parent.
template <class T>
T* InstantiateEntry(const std::string& address, engine::Transform* parent) {
    if (address.empty() || parent == nullptr) return nullptr;
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(address, parent);
    return made != nullptr ? made->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Taking each byte as unsigned char matters: std::toupper has undefined behaviour for negative
// values, which plain char can give for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

float TrackSpacing(engine::Transform* track) {
    if (track == nullptr) return 0.0f;
    auto* layout = track->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    return layout != nullptr ? layout->spacing : 0.0f;
}

// Pads a track to `count` slots with empty entries showing the level's completion.
void PadTrack(engine::Transform* track, const std::string& emptyTemplate, int shown, int count, bool completed) {
    // Starts at the number of rewards already placed, so a track with 1 reward and a count of 3
    // gets 2 empty entries, and a full track gets none.
    for (int i = shown; i < count; ++i)
        if (auto* empty = InstantiateEntry<BattlePassLevelEmptyEntry>(emptyTemplate, track))
            SetShown(empty->achieved, completed);
}

}  // namespace

// Widens an entry from one slot to `count` slots plus the gaps between them: a width of 100 with
// spacing 10 and 3 slots gives 300 + 20 = 320. It multiplies the present width, so the entry must
// still have its one-slot size; a second call on the same entry would widen it again. With 0 slots
// the sum is minus one spacing, which the clamp turns into 0.
void SetEntryWidth(engine::GameObject& entry, engine::Transform* track, int count) {
    engine::RectTransform& rect = engine::RectOf(entry);
    const float width = rect.sizeDelta.x * static_cast<float>(count) + TrackSpacing(track) * static_cast<float>(count - 1);
    rect.sizeDelta.x = std::max(0.0f, width);
}

// ---------------------------------------------------------------- small parts

void BattlePassLevelRewardEntry::Initialize(std::shared_ptr<const Reward> value, ContainerRendererFactory* rendererFactory,
                                            bool isLocked, bool isAchieved, bool isHighlighted,
                                            std::function<void()> callback) {
    // Read before `reward` is replaced, because the old item decides below whether the icon has to
    // be rebuilt.
    const ItemDescription* before = reward != nullptr ? reward->itemDescription() : nullptr;
    reward = std::move(value);
    containerRendererFactory = rendererFactory;
    getPassCallback = std::move(callback);
    // With no reward, the labels, icon and lock marks stay as they were.
    if (reward == nullptr) return;
    const ItemDescription* item = reward->itemDescription();
    // Setting up the slot again with the same item id keeps the existing icon. A reward without an
    // item also goes through here, so that the old icon is cleared. The renderer factory must be
    // stored by now, since CreateIcon reads it.
    if (before == nullptr || item == nullptr || before->id != item->id) CreateIcon(*reward);
    if (nameLabel != nullptr) nameLabel->text = battle_pass_text::Localized(reward->name());
    if (amountLabel != nullptr) {
        // A single item shows no amount; any other count does.
        amountLabel->gameObject().SetActive(reward->count != 1);
        amountLabel->text = std::to_string(reward->count);
    }
    // A tooltip whose title carries a LocalizeText keeps its own text instead of taking the
    // item's.
    if (tooltip != nullptr &&
        (tooltip->title == nullptr || tooltip->title->gameObject().GetComponent<LocalizeText>() == nullptr))
        tooltip->itemDescription(item);
    // The two lock marks exclude each other: a locked reward shows the plain one until its level
    // is achieved and the gold one after that. The button also needs the highlight, which callers
    // give to the last slot of one entry.
    SetShown(locked, isLocked && !isAchieved);
    SetShown(goldLocked, isLocked && isAchieved);
    SetShown(getPassBtn, isLocked && isHighlighted);
    SetShown(achievedPanel, isAchieved);
    SetShown(collectedIcon, !isLocked);
}

// Tries a flat sprite first and falls back to the general icon container when there is no sprite
// container or the item reports that it made no sprite.
void BattlePassLevelRewardEntry::CreateIcon(const Reward& value) {
    ++iconBuilds_;
    // The previous item may have used a different container from the new one, so all four are
    // emptied, not just the one about to be filled.
    for (engine::Transform* container : {spriteIconContainer, iconContainer, colourSpriteIconContainer, snakePartIconContainer})
        GameObjectUtils::DestroyAllChildrenImmediate(container);
    const ItemDescription* item = value.itemDescription();
    if (item == nullptr) return;
    const bool colour = dynamic_cast<const SnakeSkinColorDescription*>(item) != nullptr;
    // Snake skin colours get their own sprite container if the template has one; otherwise they
    // share the ordinary one.
    engine::Transform* spriteContainer = colour && colourSpriteIconContainer != nullptr ? colourSpriteIconContainer
                                                                                       : spriteIconContainer;
    if (spriteContainer != nullptr && item->CreateSpriteIcon(*spriteContainer)) return;
    if (iconContainer == nullptr) return;
    if (containerRendererFactory != nullptr)
        containerRendererFactory->CreateIcon(*item, *iconContainer);
    else
        item->CreateIcon(*iconContainer);
}

void BattlePassLevelRewardEntry::UnlockBattlePass() {
    // Calling an empty std::function would throw, so a slot without a callback ignores the click.
    if (getPassCallback) getPassCallback();
}

void BattlePassIapEntry::Initialize(const BattlePassIapDescription& iapDescription, ContainerRendererFactory* rendererFactory,
                                    const LocalUser& localUser, bool unlocked, bool highlighted,
                                    std::function<void()> getPassCallback) {
    SetEntryWidth(gameObject(), premiumTrack, iapDescription.rewards.count());
    GameObjectUtils::DestroyAllChildrenImmediate(premiumTrack);
    const auto rewards = iapDescription.rewards.CreateRewards(localUser);
    // These rewards belong to no level, so they are passed as achieved: while the pass is locked
    // they show the gold lock. With 3 rewards, the highlight can only reach the one at index 2.
    // The callback is copied into each slot because the loop needs it again.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (auto* slot = InstantiateEntry<BattlePassLevelRewardEntry>(rewardEntryTemplate, premiumTrack))
            slot->Initialize(rewards[i], rendererFactory, !unlocked, true, highlighted && i + 1 == rewards.size(),
                             getPassCallback);
}

void BattlePassLevelEntry::Initialize(const BattlePassLevelDescription& level, int32_t exp, const LocalUser& localUser,
                                      bool useEmptyEntries, bool unlocked, bool highlighted, engine::GameObject* tooltip,
                                      ContainerRendererFactory* rendererFactory, std::function<void()> getPassCallback) {
    // Only the address is kept, so the level description must outlive this entry.
    levelDescription = &level;
    containerRendererFactory = rendererFactory;
    // Both tracks share the width of the longer one: 1 free and 3 premium rewards make 3 slots,
    // and padding then adds 2 empty entries to the free track.
    const int slots = std::max(level.rewards.count(), level.premiumRewards.count());
    SetEntryWidth(gameObject(), premiumTrack, slots);
    if (experienceBar != nullptr) experienceBar->Initialize(level, exp, tooltip);
    // Exact equality works because the menu passes the level's full exp for levels below the
    // current one.
    const bool completed = exp == level.exp;

    GameObjectUtils::DestroyAllChildrenImmediate(baseTrack);
    const auto free = level.rewards.CreateRewards(localUser);
    // Free rewards are passed as unlocked and not highlighted, so they show neither a lock nor the
    // purchase button.
    for (const auto& reward : free)
        if (auto* slot = InstantiateEntry<BattlePassLevelRewardEntry>(rewardEntryTemplate, baseTrack))
            slot->Initialize(reward, rendererFactory, false, completed, false, getPassCallback);

    GameObjectUtils::DestroyAllChildrenImmediate(premiumTrack);
    const auto premium = level.premiumRewards.CreateRewards(localUser);
    for (size_t i = 0; i < premium.size(); ++i)
        if (auto* slot = InstantiateEntry<BattlePassLevelRewardEntry>(premiumRewardEntryTemplate, premiumTrack))
            slot->Initialize(premium[i], rendererFactory, !unlocked, completed, highlighted && i + 1 == premium.size(),
                             getPassCallback);

    if (useEmptyEntries) {
        PadTrack(baseTrack, emptyEntryTemplate, static_cast<int>(free.size()), slots, completed);
        PadTrack(premiumTrack, emptyEntryTemplate, static_cast<int>(premium.size()), slots, completed);
    }
}

// ---------------------------------------------------------------- the menu

BattlePassMenu* BattlePassMenu::Create() {
    // Returns null without a manager, a pass or the menu's template, so a caller must not assume
    // that a menu opened.
    BattlePassManager* manager = BattlePassScreenServices::Get().manager();
    if (manager == nullptr || manager->battlePass() == nullptr || !engine::Templates::Get().Contains(PREFAB_PATH))
        return nullptr;
    return MenuBase::Create<BattlePassMenu>(PREFAB_PATH, MenuBase::topMenu(), true);
}

void BattlePassMenu::Awake() {
    battlePassManager = BattlePassScreenServices::Get().manager();
    battlePass = battlePassManager != nullptr ? battlePassManager->battlePass() : nullptr;
}

void BattlePassMenu::Start() {
    if (battlePass == nullptr || battlePass->itemDescription() == nullptr) return;
    for (engine::Transform* container : iconContainers)
        if (container != nullptr) battlePass->itemDescription()->CreateIcon(*container);
}

void BattlePassMenu::OnEnable() { Refresh(); }

// A half-built row is left as it is here; OnEnable clears it and starts over through Refresh.
void BattlePassMenu::OnDisable() { createLevelEntriesCorotuine.Stop(); }

void BattlePassMenu::Refresh() {
    // Removal has to be immediate, since Centre later adds up the widths of all children and old
    // entries would count too.
    GameObjectUtils::DestroyAllChildrenImmediate(levelContainer);
    built_ = false;
    // Pointed at one of the entries just destroyed.
    centred_ = nullptr;
    if (battlePass == nullptr) return;
    // At most one of the two buttons shows: the pass itself while locked, further levels once it
    // is unlocked and a next level exists.
    SetShown(purchaseBattlePassButton, !battlePass->isUnlocked());
    SetShown(purchaseLevelsButton, battlePass->isUnlocked() && battlePass->hasNextLevel());
    Localize();
    if (appointmentTimeLeft != nullptr) appointmentTimeLeft->SetAppointment(&battlePass->appointment);
    // Two running coroutines would both add entries to the same container, so the earlier one ends
    // first. An inactive menu starts none, as OnEnable refreshes again.
    createLevelEntriesCorotuine.Stop();
    if (gameObject().activeInHierarchy()) createLevelEntriesCorotuine = StartCoroutine(CreateLevelEntries());
}

void BattlePassMenu::Localize() {
    if (battlePassName != nullptr && battlePass != nullptr)
        battlePassName->text = Upper(battle_pass_text::Localized(battlePass->name()));
}

// Level and unlock state are read once at the start and used for the whole row, even when building
// spans several frames. A change in either needs a new Refresh.
engine::Routine BattlePassMenu::CreateLevelEntries() {
    BrenmoorLocalUser* user = BattlePassScreenServices::Get().localUser();
    if (battlePass == nullptr || user == nullptr) co_return;
    engine::GameObject* levelTooltip = battlePass->hasNextLevel() ? tooltip : nullptr;
    const int32_t current = battlePass->level();
    const bool unlocked = battlePass->isUnlocked();
    auto getPass = [this] { UnlockBattlePass(); };

    engine::GameObject* centre = nullptr;
    if (const BattlePassIapDescription* iap = battlePass->unlockBattlePassIap())
        if (auto* head = InstantiateEntry<BattlePassIapEntry>(iapEntryTemplate, levelContainer)) {
            // The highlight sits on the entry just before the current level. At level 1 that is
            // this head entry; at level 4 it is level 3, through the test in the loop below.
            head->Initialize(*iap, containerRendererFactory, *user, unlocked, current == 1, getPass);
            centre = &head->gameObject();
        }
    const FrameTimer* timer = BattlePassScreenServices::Get().frameTimer ? BattlePassScreenServices::Get().frameTimer()
                                                                          : nullptr;
    for (const BattlePassLevelDescription& level : battlePass->levels()) {
        // With current level 4, level 3 gets its full exp, level 4 the pass's actual progress and
        // level 5 gets 0.
        const int32_t exp = level.level == current ? battlePass->exp() : (level.level < current ? level.exp : 0);
        if (auto* entry = InstantiateEntry<BattlePassLevelEntry>(levelEntryTemplate, levelContainer)) {
            entry->Initialize(level, exp, *user, useEmptyEntries, unlocked, current == level.level + 1, levelTooltip,
                              containerRendererFactory, getPass);
            // Replaces the head entry, which remains the centre if no level matches.
            if (level.level == current) centre = &entry->gameObject();
        }
        // Entries are added until the frame's time budget is used up, then work resumes in the
        // next frame. Without a timer the whole row is built in one go.
        if (timer != nullptr && timer->ElapsedMilliseconds() >= FRAME_BUDGET_MS) co_await engine::NextFrame{};
        if (battlePass == nullptr) co_return;
    }
    if (progressTooltip != nullptr) {
        const int32_t need = battlePass->levelDescription != nullptr ? battlePass->levelDescription->exp : 0;
        progressTooltip->text = BattlePassProgressText(battlePass->exp(), need);
    }
    // Must follow the loop, because the scroll position depends on the total width of all entries.
    if (centre != nullptr) Centre(*centre);
    // Reached only by a complete run; a stopped build leaves the flag false.
    built_ = true;
}

// Scrolls so that the entry's middle lies in the middle of the view, as far as the ends allow.
// Three entries 100 wide with spacing 10 total 320; a view of 200 leaves 120 to scroll. The second
// entry's middle is 160, giving (160 - 100) / 120 = 0.5. The first would give a negative value and
// the third one above 1, so they clamp to 0 and 1.
void BattlePassMenu::Centre(engine::GameObject& entry) {
    centred_ = &entry;
    if (scrollRect == nullptr || levelContainer == nullptr) return;
    // The track's own width and the entry's middle along it, from the laid-out sizes.
    const float spacing = TrackSpacing(levelContainer);
    float total = 0.0f;
    float middle = 0.0f;
    for (engine::Transform* child : levelContainer->children()) {
        const float width = engine::RectOf(child->gameObject()).sizeDelta.x;
        if (&child->gameObject() == &entry) middle = total + width / 2.0f;
        total += width + spacing;
    }
    // The loop adds a spacing after every child, including the last, which is taken off here; the
    // clamp covers an empty row.
    total = std::max(0.0f, total - spacing);
    engine::RectOf(levelContainer->gameObject()).sizeDelta.x = total;
    const float view = engine::RectOf(scrollRect->gameObject()).sizeDelta.x;
    const float room = total - view;
    // A row that fits in the view has no room to scroll, and the test also avoids dividing by
    // zero.
    const float x = room > 0.0f ? std::clamp((middle - view / 2.0f) / room, 0.0f, 1.0f) : 0.0f;
    scrollRect->SetNormalizedPosition({x, scrollRect->verticalNormalizedPosition()});
}

void BattlePassMenu::UnlockBattlePass() {
    if (battlePass == nullptr) return;
    // The callback may run after this menu is gone, so it holds a weak reference and does nothing
    // once that gives null.
    engine::WeakRef<BattlePassMenu> self(this);
    BattlePassUtils::CreateBattlePassPurchaseMenu(*battlePass, UIType::BattlePass, containerRendererFactory,
                                                  gameObject().GetComponent<MenuBase>(), [self] {
                                                      if (BattlePassMenu* live = self.Get()) live->Refresh();
                                                  });
}

void BattlePassMenu::PurchaseLevel() {
    if (battlePass == nullptr) return;
    engine::WeakRef<BattlePassMenu> self(this);
    BattlePassPurchaseLevelsMenu::Create(*battlePass, containerRendererFactory, gameObject().GetComponent<MenuBase>(),
                                         [self] {
                                             if (BattlePassMenu* live = self.Get()) live->Refresh();
                                         });
}

// ---------------------------------------------------------------- the main-menu button

void BattlePassButton::OnEnable() { Refresh(); }

void BattlePassButton::OnDisable() { wait_.Stop(); }

void BattlePassButton::Refresh() {
    // Ends an earlier wait, so that repeated calls don't leave several running side by side.
    wait_.Stop();
    BattlePassManager* manager = BattlePassScreenServices::Get().manager();
    BattlePassItem* pass = manager != nullptr ? manager->battlePass() : nullptr;
    SetShown(content, pass != nullptr);
    // Hiding the content alone would not tell the layout element, so it is switched along with it.
    if (buttonLayoutElement != nullptr) {
        if (pass != nullptr)
            buttonLayoutElement->Show();
        else
            buttonLayoutElement->Hide();
    }
    if (pass == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(icon);
    if (icon != nullptr && pass->itemDescription() != nullptr) pass->itemDescription()->CreateIcon(*icon);
    // The wait starts only for a season that has begun and on an active object; OnEnable refreshes
    // again later.
    if (pass->appointment.HasStarted() && gameObject().activeInHierarchy()) wait_ = StartCoroutine(WaitForSeasonEnd(pass));
}

engine::Routine BattlePassButton::WaitForSeasonEnd(const BattlePassItem*) {
    // The pass is read again each frame: a restart replaces it.
    co_await engine::WaitUntil{[] {
        BattlePassManager* manager = BattlePassScreenServices::Get().manager();
        BattlePassItem* pass = manager != nullptr ? manager->battlePass() : nullptr;
        // Ends as soon as the pass disappears or its appointment is over.
        return pass == nullptr || pass->appointment.IsCompleted(BattlePassScreenServices::Get().Now());
    }};
    // Keep this as the last step: Refresh stops `wait_`, which is the handle of this very routine,
    // and may start a new one.
    Refresh();
}

// The result is ignored, so a click does nothing when no menu can be made.
void BattlePassButton::OnClick() { BattlePassMenu::Create(); }

}  // namespace brenmoor
