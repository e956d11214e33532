/*
 * Drives meta-game screens from debug rows and fills the grid that compares what a chest bucket
 * has left with what it has given. Handlers fetch managers from MetaGameDebugServices and do
 * nothing with one that is absent; two rows keep the pointer they got in Awake. Rows that open
 * another screen close their own menu or the top menu first, so the new one does not open over it.
 * In the bucket menu, setting a bucket or applying a drawn chest ends in Refresh, which rebuilds
 * the grid from the user's bucket item.
 */
#include "devtools/MetaGameDebugScreens.h"

#include <utility>

#include "backend/nodes/ValidationResultNodes.h"
#include "core/app/GameActionQueue.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BucketRewards.h"
#include "data/items/QueuedChests.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "menus/vip/VipMenus.h"
#include "meta/PiggyBankManager.h"
#include "meta/PromoGiftManager.h"
#include "meta/RateAppManager.h"
#include "meta/VipManager.h"
#include "meta/shop/PromoGifts.h"
#include "meta/shop/VipItem.h"
#include "services/ads/AdManager.h"
#include "services/news/NewsNodes.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace meta_game_debug_screens {

// Backs out of the MenuBase found among the component's parents, as a press on its back button
// would; without one, nothing happens.
void CloseMenuOf(const engine::Component& component) {
    if (auto* menu = component.gameObject().GetComponentInParent<MenuBase>()) menu->OnBackClick();
}

}  // namespace meta_game_debug_screens

// ---- promo gifts ----

void PromoGiftDebugEntry::Start() {
    // Gifts and names are filled in the same pass, so a drop-down index is also an index into
    // promoGifts. Sorting or filtering one list alone would queue the wrong gift.
    promoGifts.clear();
    std::vector<std::string> names;
    for (const PromoGiftDescription& gift : DescriptionDatabase::instance().FindDescriptions<PromoGiftDescription>()) {
        promoGifts.push_back(&gift);
        names.push_back(gift.name);
    }
    if (promoGiftsDropdown != nullptr) {
        promoGiftsDropdown->ClearOptions();
        promoGiftsDropdown->AddOptions(names);
    }
}

void PromoGiftDebugEntry::OnCompleteClick() {
    // Closing comes before the checks, so the menu goes away even when no gift can be queued. The
    // row's own fields are read after this call, so the row must outlive the back click.
    if (MenuBase* top = MenuBase::topMenu()) top->OnBackClick();
    // Without a drop-down the first gift is taken; the range check below also covers an empty gift
    // list.
    const int index = promoGiftsDropdown != nullptr ? promoGiftsDropdown->value() : 0;
    if (index < 0 || static_cast<size_t>(index) >= promoGifts.size()) return;
    MetaGameDebugServices& services = MetaGameDebugServices::Get();
    GameActionQueue* queue = services.GameActions();
    if (queue == nullptr) return;
    queue->EnqueueGameAction(std::make_shared<PromoGiftGameAction>(services.PromoGifts(), promoGifts[index]));
}

// ---- VIP, piggy bank, rate app, interstitials ----

void ShowVipGiftDebugEntry::OnClick() {
    meta_game_debug_screens::CloseMenuOf(*this);
    VipManager* vip = MetaGameDebugServices::Get().Vip();
    if (vip == nullptr) return;
    // Qualifying comes before vipItem() is read, so an item that qualifying brings about is seen
    // by the next line.
    if (!vip->IsQualified()) vip->QualifyVip();
    // Clearing the flag before the menu is created lets a gift that was already confirmed be shown
    // again as unconfirmed.
    if (VipItem* item = vip->vipItem()) item->confirmed = false;
    VipGiftMenu::Create(nullptr);
}

void SimulateResetPiggyBankDebugEntry::Awake() { piggyBankManager = MetaGameDebugServices::Get().PiggyBank(); }

void SimulateResetPiggyBankDebugEntry::OnClick() {
    if (piggyBankManager != nullptr) piggyBankManager->ResetPiggyBank();
}

void ShowRateAppDebugEntry::OnClick() {
    meta_game_debug_screens::CloseMenuOf(*this);
    if (RateAppManager* rateApp = MetaGameDebugServices::Get().RateApp()) rateApp->ShowRateApp(nullptr);
}

void ToggleForceInterstitialsDebugEntry::Awake() {
    adManager = MetaGameDebugServices::Get().Ads();
    // The handler captures this, so the subscription is kept in changed_, a member of the row
    // itself.
    if (toggle != nullptr) changed_ = toggle->onValueChanged.Subscribe([this](bool value) { OnToggleChanged(value); });
}

void ToggleForceInterstitialsDebugEntry::OnEnable() {
    if (toggle == nullptr) return;
    toggle->SetInteractable(adManager != nullptr);
    // Shows the manager's current flag each time the row is enabled. Setting it without notifying
    // keeps OnToggleChanged from writing the value back. With no manager the toggle is off and
    // cannot be pressed.
    toggle->SetIsOnWithoutNotify(adManager != nullptr && adManager->forceInterstitials);
}

void ToggleForceInterstitialsDebugEntry::OnToggleChanged(bool value) {
    if (adManager != nullptr) adManager->forceInterstitials = value;
}

// ---- skip buttons, restart, news ----

void SkipChestRevealMenuButton::Awake() { gameObject().SetActive(false); }

void SkipChestRevealMenuButton::OnClick() {
    // Looks for the menu at the time of the press, so the button needs no reference to it, only a
    // place beneath it.
    if (auto* menu = gameObject().GetComponentInParent<ItemContainerRevealMenu>()) menu->SkipMenu();
}

void SkipLevelUpMenuButton::OnClick() {
    if (auto* menu = gameObject().GetComponentInParent<LevelUpMenu>()) menu->SkipMenu();
}

namespace {

// A tester's button in a game menu's top-left corner, over everything else in it.
template <class Skip>
Skip* AddSkipButton(engine::GameObject& menu) {
    engine::GameObject* object = engine::GameObject::Create(Skip::kObjectName, &menu.transform());
    // Anchored to the top-left corner: 90 to the right, 50 down, in a box 140 wide and 56 high.
    engine::RectOf(*object).Place({0.0f, 1.0f}, {90.0f, -50.0f}, {140.0f, 56.0f});
    object->AddComponent<engine::Image>()->color = {0.8f, 0.2f, 0.2f, 1.0f};
    engine::GameObject* label = engine::GameObject::Create("Text", &object->transform());
    engine::RectOf(*label).StretchToParent();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 22.0f;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The label takes no raycasts, so a press lands on the image behind it, which shares its
    // object with the click handler.
    text->raycastTarget = false;
    label->AddComponent<LocalizeText>()->localizationIdentifier = "DebugSkipMenuButton";
    // Added last, so that the image and label are in place before the reveal button's Awake
    // deactivates the object.
    return object->AddComponent<Skip>();
}

}  // namespace

void AddSkipChestRevealMenuButton(engine::GameObject& menu) { AddSkipButton<SkipChestRevealMenuButton>(menu); }

void AddSkipLevelUpMenuButton(engine::GameObject& menu) { AddSkipButton<SkipLevelUpMenuButton>(menu); }

void ResetGameDebugEntry::OnGameReset() {
    // An empty function would throw when called, hence the test before the services have been
    // installed.
    if (MetaGameDebugServices::Get().restartApp) MetaGameDebugServices::Get().restartApp();
}

bool AddNewWithYoutubeVideoDebugEntry::ContainsDescription(const std::vector<const NewsItemNode*>& news,
                                                           const NewsItemNode& target) const {
    // Looks the id up in the list first, then compares it with the target. With ids 3 and 7 in the
    // list and 7 wanted, a target of 7 gives true and a target of 3 gives false.
    const int32_t wanted = newsDescription != nullptr ? newsDescription->id : 0;
    int32_t found = 0;
    for (const NewsItemNode* node : news)
        if (node != nullptr && node->id == wanted) {
            found = node->id;
            break;
        }
    return found == target.id;
}

// ---- the add-chest-from-bucket menu ----

AddChestFromBucketMenu* AddChestFromBucketMenu::Create(const BucketRewardsItemDescription* description) {
    auto* menu = MenuBase::Create<AddChestFromBucketMenu>(PREFAB, MenuBase::topMenu(), true);
    // Setting the bucket also fills the grid, so the menu returned here already shows its counts.
    if (menu != nullptr) menu->SetBucketRewardsItemDescription(description);
    return menu;
}

void AddChestFromBucketMenu::SetBucketRewardsItemDescription(const BucketRewardsItemDescription* description) {
    bucketRewardsItemDescription = description;
    Refresh();
}

void AddChestFromBucketMenu::AddCell(const std::string& text) {
    if (grid == nullptr) return;
    // A missing template or grid leaves the cell out without an error.
    engine::GameObject* cell = engine::Templates::Get().TryInstantiate(cellTemplate, grid);
    if (cell == nullptr) return;
    if (auto* shown = cell->GetComponentInChildren<engine::Text>(true)) shown->text = text;
}

void AddChestFromBucketMenu::Refresh() {
    // Resource item id -> count, in the order the ids first appear.
    using Counts = std::vector<std::pair<int32_t, int64_t>>;
    // A linear search instead of a map, which keeps the rows in order of first appearance; a
    // repeated id adds to its existing sum.
    auto add = [](Counts& counts, int32_t id, int64_t amount) {
        for (auto& [key, value] : counts)
            if (key == id) {
                value += amount;
                return;
            }
        counts.emplace_back(id, amount);
    };
    Counts left;
    Counts obtained;
    BrenmoorLocalUser* user = MetaGameDebugServices::Get().LocalUser();
    if (user != nullptr && bucketRewardsItemDescription != nullptr)
        if (auto* bucket = user->FindOrCreateItem<BucketRewardsItem>(*bucketRewardsItemDescription)) {
            // The lookup above may create the bucket item, so merely showing this menu can add it
            // to the user. Both count lists run parallel to rewardsEntries.
            const std::vector<int32_t> leftCounts = bucket->GetRewardsEntryCountsLeft();
            const std::vector<int32_t> obtainedCounts = bucket->GetRewardsEntryCountsObtained();
            const auto& entries = bucketRewardsItemDescription->rewardsEntries;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i] == nullptr) continue;
                for (const ResourceRewardDescription& reward : entries[i]->resourceRewards) {
                    if (reward.resourceItemDescription == nullptr) continue;
                    const int32_t id = reward.resourceItemDescription->id;
                    // Draws times amount per draw: 3 draws left of an entry giving 50 add 150, and
                    // 1 draw obtained adds 50 below. Widening to 64 bits comes before the
                    // multiplication, so large products do not overflow 32 bits. An entry past the
                    // end of the counts adds 0 but still gets its row.
                    add(left, id, i < leftCounts.size() ? int64_t{leftCounts[i]} * reward.count : 0);
                    add(obtained, id, i < obtainedCounts.size() ? int64_t{obtainedCounts[i]} * reward.count : 0);
                }
            }
        }
    // Adding 0 changes no sum; it makes sure that an id present in one list is present in the
    // other.
    for (const auto& [id, count] : obtained) add(left, id, 0);
    for (const auto& [id, count] : left) add(obtained, id, 0);

    // The child list is copied because destroying a child changes the list being walked. Immediate
    // destruction clears the old cells before new ones are added.
    if (grid != nullptr)
        for (engine::Transform* child : std::vector<engine::Transform*>(grid->children()))
            engine::DestroyImmediate(&child->gameObject());
    // The blank cell heads the name column. Cells are added in threes from here on, since the grid
    // has three columns and one cell too few would shift all that follow.
    AddCell("");
    AddCell("Left");
    AddCell("Obtained");
    ILocalization* localization = ILocalization::instance();
    int64_t leftTotal = 0;
    int64_t obtainedTotal = 0;
    for (const auto& [id, count] : left) {
        int64_t got = 0;
        for (const auto& [key, value] : obtained)
            if (key == id) got = value;
        // The description's name doubles as the localization key; without localization the raw
        // name is shown, and without a description the id itself.
        const Description* description =
            DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<ItemDescription>());
        const std::string name = description != nullptr ? description->name : std::to_string(id);
        AddCell(localization != nullptr ? localization->Get(name) : name);
        AddCell(std::to_string(count));
        AddCell(std::to_string(got));
        leftTotal += count;
        obtainedTotal += got;
    }
    // The totals add up amounts across different resources: rows with 150 and 20 left give 170.
    AddCell("Total");
    AddCell(std::to_string(leftTotal));
    AddCell(std::to_string(obtainedTotal));
}

std::vector<std::string> AddChestFromBucketMenu::CellTexts() const {
    std::vector<std::string> texts;
    if (grid == nullptr) return texts;
    for (engine::Transform* child : grid->children()) {
        // Cells already marked for destruction may still be listed as children, so they are passed
        // over.
        if (child->gameObject().IsPendingDestroy()) continue;
        if (auto* shown = child->gameObject().GetComponentInChildren<engine::Text>(true)) texts.push_back(shown->text);
    }
    return texts;
}

void AddChestFromBucketMenu::OnChestsAdded(const AddChestFromBucketDebugResultNode& result) {
    BrenmoorLocalUser* user = MetaGameDebugServices::Get().LocalUser();
    if (user != nullptr && bucketRewardsItemDescription != nullptr) {
        // The draw is booked on the bucket and the chest added before Refresh runs, so the grid
        // shows the new counts. A result without a queued chest still counts as a draw.
        if (auto* bucket = user->FindOrCreateItem<BucketRewardsItem>(*bucketRewardsItemDescription))
            bucket->LootRewardsEntry(result.bucketRewardsEntryId);
        if (result.queuedChest) user->AddItem(*result.queuedChest);
    }
    // Released even when there is no user or bucket, so the menu can be used again.
    if (addChestsButton != nullptr) addChestsButton->SetInteractable(true);
    Refresh();
    if (user == nullptr) return;
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    // A chest beyond the queue's room opens the slots-full menu instead of refreshing the queue
    // panel. With no queue description there is no excess chest to find, and the panel, if one
    // exists, is refreshed.
    if (QueuedChestItem* excess = queue != nullptr ? queue->GetLastExcessQueuedChestItem(*user) : nullptr) {
        ChestSlotsFullMenu::Create(nullptr, *excess, MenuBase::topMenu(), true, nullptr);
        return;
    }
    if (auto* panel = engine::FindObjectOfType<ChestQueuePanel>()) panel->RefreshEntries();
}

}  // namespace brenmoor
