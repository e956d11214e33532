/*
 * Opens the two level-up screens and carries one completion callback through them, so the flow
 * continues even where no screen can open. Each menu asks its manager or controller for the level
 * with a weak token taken from `alive_`, and an answer that arrives after the menu is gone is
 * ignored. The player menu then feeds its chests one by one to the reveal, coming back through
 * OnEnable after each, and ends in QuitMenu or by handing the callback to the last reveal.
 * Callbacks and flags are moved to locals before a menu closes, because closing may destroy the
 * menu that holds them.
 */
#include "menus/rewards/RewardsFlowMenus.h"

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "meta/BattlePassManager.h"
#include "meta/ChestManager.h"
#include "meta/economy/LevelUpController.h"
#include "core/localization/ILocalization.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/MenuRequests.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

RewardsFlowMenuServices& RewardsFlowMenuServices::Get() {
    static RewardsFlowMenuServices services;
    return services;
}

namespace {

// A reward without an item description still gets its line, so nothing is lost from the list: a
// count of 3 reads "? x3".
std::string RewardLine(const ItemDescription* item, int count) {
    return (item != nullptr ? item->name : std::string("?")) + " x" + std::to_string(count);
}

template <class Menu>
Menu* OpenFlowMenu(const char* path, MenuBase* prevMenu) {
    if (!engine::Templates::Get().Contains(path)) return nullptr;
    return MenuBase::Create<Menu>(path, prevMenu, true);
}

// Empties the caller's callback before running it, so a second call, even one made from inside
// `done`, finds nothing to run. The explicit null matters: a moved-from std::function is valid but
// its content is unspecified. An empty callback is passed over.
void FinishFlowCallback(std::function<void()>& callback) {
    if (auto done = std::move(callback)) {
        callback = nullptr;
        done();
    }
}

}  // namespace

std::vector<std::string> RewardLines(const std::vector<ResourceReward>& rewards) {
    std::vector<std::string> lines;
    for (const ResourceReward& reward : rewards) lines.push_back(RewardLine(reward.resourceItemDescription(), reward.count));
    return lines;
}

std::vector<std::string> RewardLines(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::vector<std::string> lines;
    for (const auto& reward : rewards)
        if (reward != nullptr) lines.push_back(RewardLine(reward->itemDescription(), reward->count));
    return lines;
}

// ---------------------------------------------------------------- battle-pass level

BattlePassLevelUpMenu* BattlePassLevelUpMenu::Create(BattlePassManager& manager, bool destroyMenuOnCallback,
                                                     std::function<void()> callback) {
    // Without a level to take there is nothing to show: the menu would name a level never reached.
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH) && manager.canLevelUp()
                     ? MenuBase::Create<BattlePassLevelUpMenu>(PREFAB_PATH, MenuBase::topMenu(), true)
                     : nullptr;
    if (menu == nullptr) {
        // Nothing to show it on (or nothing to take): the level is still asked for so that the
        // flow moves on.
        manager.TryLevelUp([callback = std::move(callback)](const BattlePassManager::Rewards&) mutable {
            FinishFlowCallback(callback);
        });
        return nullptr;
    }
    menu->Show(manager, destroyMenuOnCallback, std::move(callback));
    return menu;
}

// Everything on screen is set before the level is asked for, because the manager may answer inside
// TryLevelUp; OnLevelUp would then already have swapped the loading panel for the next button, and
// setting them afterwards would undo it.
void BattlePassLevelUpMenu::Show(BattlePassManager& manager, bool destroyOnCallback, std::function<void()> done) {
    callback = std::move(done);
    destroyMenuOnCallback = destroyOnCallback;
    if (loadingPanel != nullptr) loadingPanel->SetActive(true);
    if (nextButton != nullptr) nextButton->SetActive(false);
    battlePass = manager.battlePass();
    if (lockedPanel != nullptr) lockedPanel->SetActive(battlePass != nullptr && !battlePass->isUnlocked());
    // The level being completed, not the one it leads to.
    level_ = battlePass != nullptr ? battlePass->level() : 0;
    if (subtitleText != nullptr) {
        const std::string number = std::to_string(level_);
        if (ILocalization* localization = ILocalization::instance()) {
            localization->SetReplacementToken("level", number);
            subtitleText->text = localization->GetWithReplacementTokens("LevelUpMenuSubtitle");
        } else {
            subtitleText->text = number;
        }
    }
    // The weak token expires when the menu is destroyed, which tells a late answer not to touch
    // `this`. A shared copy would keep the token alive and defeat the check.
    std::weak_ptr<bool> alive = alive_;
    manager.TryLevelUp([this, alive](const BattlePassManager::Rewards& rewards) {
        if (!alive.expired()) OnLevelUp(rewards);
    });
}

void BattlePassLevelUpMenu::OnLevelUp(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
    if (nextButton != nullptr) nextButton->SetActive(true);
    shown_ = rewards;
    if (battlePass != nullptr && !battlePass->isUnlocked()) {
        const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
        const BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
        // Once the level is taken, the one just completed is the pass's previous level. Without a
        // user or such a level the panel shows the granted rewards alone.
        const BattlePassLevelDescription* completed = battlePass->GetPreviousLevel();
        if (user != nullptr && completed != nullptr)
            for (const auto& premium : completed->premiumRewards.CreateRewards(*user))
                if (premium != nullptr)
                    shown_.push_back(std::make_shared<PremiumLockedResourceReward>(premium->itemDescription(), premium->count));
    }
    answered_ = true;
    if (rewardsPanel != nullptr) rewardsPanel->SetRewards(shown_);
}

void BattlePassLevelUpMenu::OnNextButtonClicked() {
    // Once, and once the level is in: the flow goes on from here.
    if (!answered_ || continued_) return;
    continued_ = true;
    // The callback is taken out first: OnBackClick may destroy this menu, and `next` must outlive
    // it. It runs after the close, so what it opens does not meet a menu that is still closing.
    std::function<void()> next = std::exchange(callback, nullptr);
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (next) next();
}

// ---------------------------------------------------------------- player level

namespace {

ChestManager* FlowChests() {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    return services.chestManager ? services.chestManager() : nullptr;
}

// Finds the shared pointer that owns `item` by comparing addresses in its owner's list, since the
// answer gives bare pointers. An item with no owner, or not in the list, yields an empty handle,
// which chestItems() skips.
std::weak_ptr<BaseItem> OwnedHandle(const BaseItem& item) {
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}

}  // namespace

// The callback has one owner at a time: it runs here at once when there is no controller, no level
// to take or no template, and otherwise moves into the menu.
LevelUpMenu* LevelUpMenu::TryCreate(PlayerLevelItem& level, bool destroyMenuOnCallback,
                                    std::function<void()> callback) {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    LevelUpController* controller = services.levelUpController ? services.levelUpController() : nullptr;
    LevelUpMenu* menu = controller != nullptr && level.CanLevelUp() ? OpenFlowMenu<LevelUpMenu>(PREFAB_PATH, MenuBase::topMenu())
                                                                    : nullptr;
    if (menu == nullptr) {
        FinishFlowCallback(callback);
        return nullptr;
    }
    menu->Show(level, destroyMenuOnCallback, std::move(callback));
    return menu;
}

void LevelUpMenu::Show(PlayerLevelItem& level, bool destroyOnCallback, std::function<void()> done) {
    playerLevelItem = &level;
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    // Nothing has been asked yet, so the button is ready at once; LevelUp() swaps the two when it
    // sends the request.
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
    if (nextButton != nullptr) nextButton->SetActive(true);
    if (subtitleText != nullptr) {
        // Names the level being reached: a player at level 4 reads 5 here, where the battle-pass
        // menu names the level being completed.
        const std::string next = std::to_string(level.level + 1);
        if (ILocalization* localization = ILocalization::instance()) {
            localization->SetReplacementToken("level", next);
            subtitleText->text = localization->GetWithReplacementTokens("LevelUpMenuSubtitle");
        } else {
            subtitleText->text = next;
        }
    }
    if (rewardsPanel != nullptr && level.levelDescription != nullptr) {
        const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
        const BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
        if (user != nullptr) rewardsPanel->SetRewards(level.levelDescription->rewards.CreateRewards(*user));
    }
}

std::vector<std::string> LevelUpMenu::rewardLines() const {
    return rewardsPanel != nullptr ? RewardLines(rewardsPanel->shownRewards()) : std::vector<std::string>{};
}

// Handles are weak because a chest can leave the user's items while a reveal is open; those are
// skipped. The bare pointers returned are good only as long as the owner keeps the chests.
std::vector<ChestItem*> LevelUpMenu::chestItems() const {
    std::vector<ChestItem*> chests;
    for (const auto& handle : chests_)
        if (auto* chest = dynamic_cast<ChestItem*>(handle.lock().get())) chests.push_back(chest);
    return chests;
}

void LevelUpMenu::OnNextButtonClicked() {
    // The button goes on the first press, so the level is asked for once.
    if (answered_ || levelUpRequest != nullptr || (nextButton != nullptr && !nextButton->activeSelf())) return;
    LevelUp([this] { TryDisplayNextMenu(); });
}

void LevelUpMenu::LevelUp(std::function<void()> then) {
    if (nextButton != nullptr) nextButton->SetActive(false);
    if (loadingPanel != nullptr) loadingPanel->SetActive(true);
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    LevelUpController* controller = services.levelUpController ? services.levelUpController() : nullptr;
    std::weak_ptr<bool> alive = alive_;
    // A null list means refusal. The request handle is dropped, and `answered_` and the chests are
    // set, before `then` runs, since it reads them and may close the menu.
    auto answered = [this, alive, then = std::move(then)](const std::vector<BaseItem*>* added) {
        if (alive.expired()) return;
        levelUpRequest.reset();
        answered_ = true;
        refused_ = added == nullptr;
        if (added != nullptr)
            for (BaseItem* item : *added)
                if (dynamic_cast<ChestItem*>(item) != nullptr) chests_.push_back(OwnedHandle(*item));
        if (then) then();
    };
    // Without a controller or a level item the menu counts as refused, so the flow still reaches
    // its end with no chests.
    if (controller == nullptr || playerLevelItem == nullptr) {
        answered(nullptr);
        return;
    }
    // Held in a local first: if the answer already ran inside this call, storing the handle
    // afterwards would leave `levelUpRequest` set, and OnEnable would take the level as still
    // pending.
    std::shared_ptr<IRequest> request = controller->TryLevelUp(*playerLevelItem, std::move(answered));
    // An answer given at once has run already.
    if (!answered_) levelUpRequest = std::move(request);
}

// Takes one chest per call and keeps the rest. With chests A, B and C and no further level, the
// first call reveals A over this menu and keeps B and C, the second reveals B and keeps C, and the
// third closes the menu and gives C the callback. An empty list goes to QuitMenu.
void LevelUpMenu::TryDisplayNextMenu() {
    if (!answered_) return;
    std::vector<ChestItem*> chests = chestItems();
    chests_.clear();
    if (chests.empty()) {
        QuitMenu();
        return;
    }
    ChestItem* chest = chests.front();
    for (size_t i = 1; i < chests.size(); ++i) chests_.push_back(OwnedHandle(*chests[i]));
    // A refused level may still pass CanLevelUp(), so without `refused_` the flow could open the
    // same level again and again.
    const bool canLevelUp = !refused_ && playerLevelItem != nullptr && playerLevelItem->CanLevelUp();
    auto* self = gameObject().GetComponent<MenuBase>();
    // A last chest with another level to take also comes here, as this menu must return to open
    // that level; the callback stays with it.
    if (chests.size() > 1 || canLevelUp) {
        // This menu waits hidden under the reveal and goes on when the reveal's summary closes
        // and shows it again (OnEnable). A reveal that cannot open leaves its chest with the
        // user for a later flow; the next chest is taken at once, and the list only shrinks.
        if (ChestRevealMenu::Create(*chest, self != nullptr ? self : MenuBase::topMenu(), ChestOpenMethod::LevelUp,
                                    nullptr, true, nullptr) == nullptr)
            TryDisplayNextMenu();
        return;
    }
    // The last chest ends the flow: it replaces this menu and carries the flow's callback.
    finished_ = true;
    // Read while the menu still exists: Close() may destroy it, and the reveal then hangs from the
    // menu beneath rather than from this one.
    MenuBase* previous = self != nullptr ? self->prevMenu() : nullptr;
    std::function<void()> done = std::exchange(callback, nullptr);
    const bool destroy = destroyMenuOnCallback;
    Close();
    ChestRevealMenu::Create(*chest, previous != nullptr ? previous : MenuBase::topMenu(), ChestOpenMethod::LevelUp,
                            nullptr, destroy, std::move(done));
}

// The end of this level. Another level closes this menu whatever `destroy` says, as a fresh one
// takes its place and its callback; otherwise the menu closes only when asked to.
void LevelUpMenu::QuitMenu() {
    finished_ = true;
    const bool canLevelUp = !refused_ && playerLevelItem != nullptr && playerLevelItem->CanLevelUp();
    std::function<void()> done = std::exchange(callback, nullptr);
    PlayerLevelItem* level = playerLevelItem;
    const bool destroy = destroyMenuOnCallback;
    if (destroy || canLevelUp) Close();
    if (canLevelUp) {
        TryCreate(*level, destroy, std::move(done));
        return;
    }
    if (done) done();
}

void LevelUpMenu::SkipMenu() {
    // The loading panel stands for a pending request: skipping now would ask for the level twice.
    if (loadingPanel != nullptr && loadingPanel->activeSelf()) return;
    // Skipping covers this level alone: its chests are opened with no reveal, and QuitMenu may
    // still open a menu for the next level. The same steps serve before and after the answer; when
    // there is none yet, they wait as the continuation of LevelUp().
    auto skip = [this] {
        if (ChestManager* chests = FlowChests())
            for (ChestItem* chest : chestItems()) chests->Open(*chest, ChestOpenMethod::LevelUp, nullptr, nullptr);
        chests_.clear();
        QuitMenu();
    };
    if (!answered_) {
        LevelUp(std::move(skip));
        return;
    }
    skip();
}

void LevelUpMenu::OnEnable() {
    // Shown again after a chest reveal: the next chest, or the end of this level. A frame later,
    // once the menu that showed it has finished closing, so that what opens next is on top.
    if (!answered_ || finished_ || levelUpRequest != nullptr || movingOn_) return;
    // Set until the coroutine resumes, so that being shown twice within the frame does not start
    // two of them and use up two chests.
    movingOn_ = true;
    // The weak reference is a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures belong to the lambda object, which is gone before the next frame.
    StartCoroutine([](engine::WeakRef<LevelUpMenu> menu) -> engine::Routine {
        co_await engine::NextFrame{};
        LevelUpMenu* live = menu.Get();
        if (live == nullptr) co_return;
        live->movingOn_ = false;
        if (!live->finished_ && live->gameObject().activeInHierarchy()) live->TryDisplayNextMenu();
    }(engine::WeakRef<LevelUpMenu>(this)));
}

void LevelUpMenu::Close() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
}

void LevelUpMenu::OnDestroy() {
    // Unsent, the level-up is withdrawn and nothing changes; sent, the controller still
    // applies the answer.
    ReleaseMenuRequest(levelUpRequest);
}

void RegisterRewardsFlowMenuTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(BattlePassLevelUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<BattlePassLevelUpMenu>();
        constexpr glm::vec2 kCard{900.0f, 560.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "BattlePassLevelUpMenuTitle", kCard);
        // Written by the menu with the level's number, so it keeps no key of its own.
        menu->subtitleText = dialog_look::Style(
            dialog_look::Place(dialog_look::Child(root, "Subtitle"), {0.0f, 160.0f}, {800.0f, 44.0f})->AddComponent<engine::Text>(),
            30.0f, dialog_look::kPrimaryColor);
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, -10.0f}, {840.0f, 220.0f});
        menu->rewardsPanel->boostVideoAdItemReference = 0;  // nothing to boost
        menu->lockedPanel = dialog_look::Place(dialog_look::Child(root, "LockedPanel"), {0.0f, -150.0f}, {800.0f, 40.0f});
        dialog_look::Caption(*menu->lockedPanel, "BattlePassLevelUpMenuLocked", 22.0f, dialog_look::kTextColor);
        menu->lockedPanel->SetActive(false);
        menu->nextButton =
            dialog_look::Button(root, "NextButton", "ContinueButton", [menu] { menu->OnNextButtonClicked(); });
        menu->nextButton->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({menu->nextButton}, kCard);
        // Hidden until OnLevelUp(), because this menu asks for its level as soon as it is shown.
        menu->nextButton->SetActive(false);
        // Takes the next button's position, so it is placed after ButtonRow has laid the button
        // out; the two are shown in turn on the same spot.
        menu->loadingPanel = dialog_look::Place(dialog_look::Child(root, "LoadingPanel"), engine::RectOf(*menu->nextButton).anchoredPosition,
                                                {400.0f, 60.0f});
        dialog_look::Caption(*menu->loadingPanel, "LevelUpMenuLoading", 26.0f);
        menu->loadingPanel->SetActive(false);
    });
    templates.Register(LevelUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<LevelUpMenu>();
        constexpr glm::vec2 kCard{900.0f, 560.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "LevelUpMenuTitle", kCard);
        // Written by the menu with the level's number, so it keeps no key of its own.
        menu->subtitleText = dialog_look::Style(
            dialog_look::Place(dialog_look::Child(root, "Subtitle"), {0.0f, 160.0f}, {800.0f, 44.0f})->AddComponent<engine::Text>(),
            30.0f, dialog_look::kPrimaryColor);
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, -10.0f}, {840.0f, 220.0f});
        menu->rewardsPanel->boostVideoAdItemReference = 0;  // a preview: nothing to boost
        menu->nextButton =
            dialog_look::Button(root, "NextButton", "LevelUpMenuNextButton", [menu] { menu->OnNextButtonClicked(); });
        menu->nextButton->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({menu->nextButton}, kCard);
        menu->loadingPanel = dialog_look::Place(dialog_look::Child(root, "LoadingPanel"), engine::RectOf(*menu->nextButton).anchoredPosition,
                                                {400.0f, 60.0f});
        dialog_look::Caption(*menu->loadingPanel, "LevelUpMenuLoading", 26.0f);
        menu->loadingPanel->SetActive(false);
    });
}

}  // namespace brenmoor
