/*
 * Builds the achievements list and the templates it is made from. Enabling the panel fetches the
 * manager, subscribes to its claim event and runs Refresh, which sorts the manager's groups in
 * place and creates one entry for each group with an achievement to show. A click on a claim
 * button goes through the entry to the manager, whose event brings control back to Refresh.
 * Entries keep raw pointers to the manager's groups, so they belong to one rebuild. The templates
 * must be registered before the menu or its entries can be created.
 */
#include "menus/achievements/AchievementPanel.h"

#include <algorithm>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/Achievements.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/cards/NotificationCounter.h"
#include "meta/AchievementManager.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace achievement_panel {

// Against the parent's right edge: `inset` from it, `width` wide, whatever the pivot.
void SetAgainstRightEdge(engine::RectTransform& rect, float inset, float width) {
    // Both anchors sit on the parent's right edge, so sizeDelta.x is the real width and the
    // position counts from that edge to the pivot. With inset 100, width 200 and pivot 0, x is
    // -300: the rect runs from -300 to -100.
    rect.anchorMin.x = 1.0f;
    rect.anchorMax.x = 1.0f;
    rect.sizeDelta.x = width;
    rect.anchoredPosition.x = -inset - width * (1.0f - rect.pivot.x);
}

// Without a localization service the key itself is returned, so texts show keys rather than
// nothing.
std::string Localized(std::string_view key, bool withTokens) {
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return std::string(key);
    return withTokens ? localization->GetWithReplacementTokens(key) : localization->Get(key);
}

}  // namespace achievement_panel

// The group is stored before the early return, because ClaimReward later asks it again for its
// current achievement. The pointer is to the caller's object, which has to stay in place while the
// entry is in use.
void AchievementEntry::Initialize(AchievementGroup& group) {
    achievementGroup = &group;
    const Achievement* shown = group.availableAchievement();
    if (shown == nullptr) return;
    const std::string& name = shown->name();
    if (achievementTitle != nullptr) achievementTitle->text = achievement_panel::Localized(name, false);
    // The token has to be set before the description is looked up below, since the replacement
    // happens during that lookup. It is shared by the whole service, so each entry sets its own
    // value just before use.
    if (ILocalization* localization = ILocalization::instance())
        localization->SetReplacementToken("value", std::to_string(shown->completeValue()));
    if (achievementDescription != nullptr) achievementDescription->text = achievement_panel::Localized(name + "_description", true);
}

// Measures the fill once. Place(0) then shrinks the visual to nothing, so without measured_ a
// second call would take 0 + 20 = 20 as the full width in the template below, not 300. If the
// visual is not assigned yet, nothing is marked and a later call can still measure.
void AchievementProgressBar::Awake() {
    if (measured_ || visual == nullptr) return;
    measured_ = true;
    maxWidth = visual->sizeDelta.x + static_cast<float>(minWidth);
    Place(0.0f);
}

// Inset and width add up to maxWidth, which keeps the left end still. With maxWidth 300, a width
// of 150 gives an inset of 150 and a left end at -300; a width of 300 gives inset 0 and the same
// left end.
void AchievementProgressBar::Place(float width) {
    width_ = width;
    if (visual != nullptr) achievement_panel::SetAgainstRightEdge(*visual, maxWidth - width, width);
}

void AchievementProgressBar::SetProgress(float fraction, const std::string& value) {
    if (text != nullptr) text->text = value;
    // std::clamp needs its lower bound to be no greater than its upper one, so the upper bound is
    // raised to the least width when maxWidth is smaller, as it is before Awake has measured.
    const float low = static_cast<float>(minWidth);
    // A bar narrower than its least width is drawn at its full width.
    const float high = std::max(low, maxWidth);
    // Zero or negative progress gives an empty bar, while the smallest start is visible. With
    // widths 20 and 300, a fraction of 0.05 gives 15 and is drawn at 20, 0.5 gives 150, and
    // anything above 1 stays at 300.
    Place(fraction <= 0.0f ? 0.0f : std::clamp(maxWidth * fraction, low, high));
}

// Hides the base Initialize rather than overriding it, so the base has to be called by name to
// fill in the title, the description and the group that ClaimReward needs.
void AchievementProgressEntry::Initialize(AchievementGroup& group, AchievementManager* manager) {
    AchievementEntry::Initialize(group);
    achievementManager = manager;
    Achievement* shown = group.availableAchievement();
    if (shown == nullptr) return;
    // The percentage is divided by 100 because the bar takes a fraction: 45 percent becomes 0.45.
    if (progressBar != nullptr) progressBar->SetProgress(shown->percentCompleted() / 100.0f, shown->progress());
    // Only the first reward gets an icon and a count. The count is hidden for a single item, and
    // also when there is no reward, so that the template's text does not show.
    if (const RewardDescription* reward = shown->rewards().first()) {
        if (rewardsContainer != nullptr) reward->CreateIcon(*rewardsContainer);
        if (rewardsQuantity != nullptr) {
            rewardsQuantity->text = "x" + std::to_string(reward->GetCount());
            rewardsQuantity->gameObject().SetActive(reward->GetCount() > 1);
        }
    } else if (rewardsQuantity != nullptr) {
        rewardsQuantity->gameObject().SetActive(false);
    }
    const bool claimable = !shown->rewardCollected && shown->isCompleted();
    if (notificationIndicator != nullptr) notificationIndicator->SetActive(claimable);
    if (claimRewardButton != nullptr) {
        claimRewardButton->gameObject().SetActive(claimable);
        // A repeated Initialize must not add a second listener, or one click would call
        // ClaimReward twice.
        if (!listening_) {
            claimListener_ = claimRewardButton->onClick.Add([this] { ClaimReward(); });
            listening_ = true;
        }
    }
}

// Looks the achievement up again at click time and checks that it can be collected, since its
// state may have changed after the button was shown.
void AchievementProgressEntry::ClaimReward() {
    Achievement* shown = achievementGroup != nullptr ? achievementGroup->availableAchievement() : nullptr;
    if (shown == nullptr || !shown->canBeCollected()) return;
    // The listener goes before the claim is made, so another click on this button cannot start a
    // second claim. Clearing listening_ lets a later Initialize add it again.
    if (listening_ && claimRewardButton != nullptr) claimRewardButton->onClick.Remove(claimListener_);
    listening_ = false;
    // Keep this last: a claim that raises RewardClaimedEvent makes the panel rebuild its list and
    // destroy this entry, so no member should be used after the call.
    if (achievementManager != nullptr) achievementManager->TryClaimReward(*shown);
}

void AchievementStarLayout::SetStarAmount(int amount) {
    // An empty list marks the first successful call. A call with no image or an amount of 0 or
    // less makes nothing and leaves the layout open for a later one.
    if (!stars.empty() || starImage == nullptr || amount <= 0) return;
    stars.push_back(starImage);
    // Images cannot be cloned by the engine: each copy is a new object with the star's place
    // and picture.
    const engine::GameObject& original = starImage->gameObject();
    const engine::RectTransform& from = engine::RectOf(const_cast<engine::GameObject&>(original));
    // Starts at 1 because the original is already the first star: an amount of 3 makes two copies.
    // They take the original's anchored position too; their spacing is not set here.
    for (int i = 1; i < amount; ++i) {
        engine::GameObject* copy = engine::GameObject::Create(original.name(), &transform());
        engine::RectTransform& to = engine::RectOf(*copy);
        to.anchorMin = from.anchorMin;
        to.anchorMax = from.anchorMax;
        to.pivot = from.pivot;
        to.anchoredPosition = from.anchoredPosition;
        to.sizeDelta = from.sizeDelta;
        auto* image = copy->AddComponent<engine::Image>();
        image->sprite = starImage->sprite;
        image->type = starImage->type;
        image->fillMethod = starImage->fillMethod;
        image->fillOrigin = starImage->fillOrigin;
        image->fillAmount = starImage->fillAmount;
        image->preserveAspect = starImage->preserveAspect;
        image->color = starImage->color;
        stars.push_back(image);
    }
}

// The index is zero-based and included: with three stars, 1 gives two white and one black, and -1
// turns them all black.
void AchievementStarLayout::SetActiveStarIndex(int index) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i] != nullptr)
            stars[i]->color = i <= index ? glm::vec4(1.0f, 1.0f, 1.0f, 1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

// The function-local static is built on first use, so the source can be assigned through the
// returned reference at any point of start-up.
std::function<AchievementManager*()>& AchievementPanel::managerSource() {
    static std::function<AchievementManager*()> source;
    return source;
}

void AchievementPanel::OnEnable() {
    // Asked again on every enabling, so the panel follows a replaced manager. With no source set,
    // the manager already in the field is kept.
    if (managerSource()) achievementManager = managerSource()();
    if (achievementManager != nullptr)
        claimed_ = achievementManager->RewardClaimedEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

// A hidden panel does not rebuild on claims; the Refresh in OnEnable catches up with whatever
// changed meanwhile.
void AchievementPanel::OnDisable() { claimed_.Unsubscribe(); }

void AchievementPanel::Refresh() {
    GameObjectUtils::DestroyAllChildren(container);
    // Cleared before the manager is checked, so a missing manager leaves an empty list instead of
    // old entries.
    entries_.clear();
    if (achievementManager == nullptr || container == nullptr) return;
    std::vector<AchievementGroup>& groups = achievementManager->achievementGroups();
    // The comparison gives a signed result, and only a negative one means "before". Equal items
    // must not count as before each other, as the sort requires a strict order.
    const auto before = [](const Achievement* a, const Achievement* b) {
        return AchievementCompareUtils::CompareAchievements(*a, *b) < 0;
    };
    // Achievements are sorted inside their groups first, so that comparing groups works on their
    // final order. The sorts are stable: ties keep their places and do not jump about between
    // rebuilds.
    for (AchievementGroup& group : groups)
        std::stable_sort(group.achievements.begin(), group.achievements.end(), before);
    std::stable_sort(groups.begin(), groups.end(), [](const AchievementGroup& a, const AchievementGroup& b) {
        return AchievementCompareUtils::CompareGroups(a, b) < 0;
    });
    // Entries are made only after sorting, because each keeps the address of its group and the
    // sort moves groups between the vector's slots.
    for (AchievementGroup& group : groups) CreateEntry(group);
    // Back to the top of the list; the scroll view places its content by the anchored position.
    if (scrollRect != nullptr && scrollRect->content != nullptr) {
        scrollRect->content->anchoredPosition = glm::vec2(0.0f);
        scrollRect->content->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

// Returns null after logging if the template is missing or lacks the T component. In the second
// case the instance is destroyed, so that no stray row stays in the list.
template <class T>
T* AchievementPanel::CreateEntry(const std::string& reference) {
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(reference, container);
    T* entry = made != nullptr ? made->GetComponent<T>() : nullptr;
    if (entry == nullptr) {
        engine::Log::Error("[AchievementPanel] No entry at " + reference);
        if (made != nullptr) engine::Destroy(made);
    }
    return entry;
}

// Picks the row by the shown achievement's rewardCollected flag, so a completed but unclaimed one
// still gets the progress row with its button. A group with nothing to show adds no row.
void AchievementPanel::CreateEntry(AchievementGroup& group) {
    const Achievement* shown = group.availableAchievement();
    if (shown == nullptr) return;
    if (shown->rewardCollected) {
        if (auto* entry = CreateEntry<AchievementEntry>(achievementEntryReference)) {
            entry->Initialize(group);
            entries_.emplace_back(entry);
        }
    } else if (auto* entry = CreateEntry<AchievementProgressEntry>(achievementInProgressEntryReference)) {
        entry->Initialize(group, achievementManager);
        entries_.emplace_back(entry);
    }
}

AchievementsMenu* AchievementsMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB)) {
        engine::Log::Error(std::string("AchievementsMenu.Create: no template at ") + PREFAB);
        return nullptr;
    }
    return MenuBase::Create<AchievementsMenu>(PREFAB, MenuBase::topMenu(), false);
}

namespace achievement_templates {
namespace {

constexpr glm::vec2 kMenuCard{900.0f, 640.0f};
constexpr glm::vec2 kEntrySize{800.0f, 96.0f};
constexpr glm::vec4 kCollectedColor{0.11f, 0.14f, 0.22f, 1.0f};
constexpr glm::vec4 kBarBackColor{0.06f, 0.07f, 0.12f, 1.0f};
constexpr glm::vec4 kBarFillColor{0.3f, 0.75f, 0.35f, 1.0f};
constexpr glm::vec4 kIndicatorColor{0.9f, 0.2f, 0.2f, 1.0f};

template <class Entry>
Entry* BuildEntry(engine::GameObject& root, glm::vec4 color) {
    // The height is given twice: sizeDelta sizes the row itself, and the layout element tells the
    // column how much room to give it.
    engine::RectOf(root).sizeDelta = kEntrySize;
    auto* element = root.AddComponent<engine::LayoutElement>();
    element->preferredHeight = kEntrySize.y;
    dialog_look::Fill(root, color);
    auto* entry = root.AddComponent<Entry>();
    engine::GameObject* title = dialog_look::Place(dialog_look::Child(root, "Title"), {20.0f, -8.0f}, {440.0f, 32.0f},
                                                   {0.0f, 1.0f});
    // With the pivot in the top-left corner, offsets count from the row's own corner. In the
    // 96-high row the title takes 8 to 40 from the top, the description 40 to 64, and the progress
    // row's bar 64 to 88.
    engine::RectOf(*title).pivot = {0.0f, 1.0f};
    entry->achievementTitle =
        dialog_look::Style(title->AddComponent<engine::Text>(), 24.0f, dialog_look::kTitleColor, engine::TextAnchor::MiddleLeft);
    engine::GameObject* description = dialog_look::Place(dialog_look::Child(root, "Description"), {20.0f, -40.0f},
                                                         {440.0f, 24.0f}, {0.0f, 1.0f});
    engine::RectOf(*description).pivot = {0.0f, 1.0f};
    entry->achievementDescription = dialog_look::Style(description->AddComponent<engine::Text>(), 18.0f,
                                                       dialog_look::kTextColor, engine::TextAnchor::MiddleLeft);
    return entry;
}

void BuildProgressEntry(engine::GameObject& root) {
    auto* entry = BuildEntry<AchievementProgressEntry>(root, dialog_look::kPanelColor);
    // The bar under the texts: a well with the fill against its right edge, its text over both.
    engine::GameObject* bar = dialog_look::Place(dialog_look::Child(root, "ProgressBar"), {20.0f, 8.0f},
                                                 {300.0f, 24.0f}, {0.0f, 0.0f});
    engine::RectOf(*bar).pivot = {0.0f, 0.0f};
    dialog_look::Fill(*bar, kBarBackColor);
    engine::GameObject* fill = dialog_look::Child(*bar, "Visual");
    engine::RectTransform& fillRect = engine::RectOf(*fill);
    fillRect.anchorMin = {1.0f, 0.0f};
    fillRect.anchorMax = {1.0f, 1.0f};
    fillRect.pivot = {0.0f, 0.5f};
    // The bar's width of 300 less the minWidth of 20 set below; Awake adds the 20 back to get the
    // full width. Change these three numbers together, or a full bar will not match its well.
    fillRect.sizeDelta = {280.0f, 0.0f};
    dialog_look::Fill(*fill, kBarFillColor);
    engine::GameObject* barText = dialog_look::Child(*bar, "Text");
    engine::RectOf(*barText).StretchToParent();
    auto* progressBar = bar->AddComponent<AchievementProgressBar>();
    progressBar->visual = &fillRect;
    progressBar->minWidth = 20;
    progressBar->text = dialog_look::Style(barText->AddComponent<engine::Text>(), 18.0f, dialog_look::kTitleColor);
    // Called by hand once visual and minWidth are set, since the measurement needs both.
    progressBar->Awake();
    entry->progressBar = progressBar;

    engine::GameObject* rewards = dialog_look::Place(dialog_look::Child(root, "RewardsContainer"), {-250.0f, 0.0f},
                                                     {64.0f, 64.0f}, {1.0f, 0.5f});
    entry->rewardsContainer = &rewards->transform();
    engine::GameObject* quantity = dialog_look::Place(dialog_look::Child(root, "RewardsQuantity"), {-190.0f, -24.0f},
                                                      {70.0f, 26.0f}, {1.0f, 0.5f});
    entry->rewardsQuantity = dialog_look::Style(quantity->AddComponent<engine::Text>(), 20.0f, dialog_look::kPrimaryColor);
    // No click action is given here, because AchievementProgressEntry::Initialize adds its own
    // listener when there is something to claim for.
    engine::GameObject* claim = dialog_look::Button(root, "ClaimRewardButton", "AchievementClaimButton", nullptr, true,
                                                    {-90.0f, 0.0f}, {150.0f, 56.0f});
    engine::RectTransform& claimRect = engine::RectOf(*claim);
    // Moves the anchor to the middle of the row's right edge, so the button's offset of -90 counts
    // from there.
    claimRect.anchorMin = claimRect.anchorMax = {1.0f, 0.5f};
    entry->claimRewardButton = claim->GetComponent<engine::Button>();
    engine::GameObject* indicator = dialog_look::Place(dialog_look::Child(root, "NotificationIndicator"), {-14.0f, -14.0f},
                                                       {20.0f, 20.0f}, {1.0f, 1.0f});
    dialog_look::Fill(*indicator, kIndicatorColor);
    entry->notificationIndicator = indicator;
}

void BuildMenu(engine::GameObject& root) {
    auto* menu = root.AddComponent<AchievementsMenu>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kMenuCard);
    dialog_look::Title(root, "Title", "AchievementsMenuTitle", kMenuCard);

    dialog_look::ScrollColumn list = dialog_look::ScrollingColumn(
        root, "Scroll", {0.0f, -10.0f}, {kMenuCard.x - 60.0f, kMenuCard.y - 200.0f}, "Entries");
    list.column->spacing = 10.0f;
    list.column->childAlignment = engine::TextAnchor::UpperCenter;
    // The column leaves widths alone, so rows keep their own 800 and are centred in the 840-wide
    // list.
    list.column->childControlWidth = false;
    list.column->childForceExpandWidth = false;

    // The panel's object carries the list, so the panel rebuilds whenever the menu is shown.
    auto* panel = list.scroll->gameObject().AddComponent<AchievementPanel>();
    panel->container = &list.content->transform();
    panel->scrollRect = list.scroll;
    panel->achievementEntryReference = AchievementsMenu::ENTRY_PREFAB;
    panel->achievementInProgressEntryReference = AchievementsMenu::IN_PROGRESS_ENTRY_PREFAB;
    menu->panel = panel;

    engine::GameObject* close =
        dialog_look::Button(root, "CloseButton", "AchievementsMenuClose", [menu] { menu->OnBackClick(); }, false);
    // Puts the button's position 50 above the card's bottom edge: -640 * 0.5 + 50 = -270 from the
    // centre.
    dialog_look::Place(close, {0.0f, -kMenuCard.y * 0.5f + 50.0f}, dialog_look::kButtonSize);
}

}  // namespace
}  // namespace achievement_templates

// Has to run before AchievementsMenu::Create, which otherwise logs an error and returns null.
void RegisterAchievementTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(AchievementsMenu::ENTRY_PREFAB, [](engine::GameObject& root) {
        achievement_templates::BuildEntry<AchievementEntry>(root, achievement_templates::kCollectedColor);
    });
    templates.Register(AchievementsMenu::IN_PROGRESS_ENTRY_PREFAB,
                       [](engine::GameObject& root) { achievement_templates::BuildProgressEntry(root); });
    templates.Register(AchievementsMenu::PREFAB, [](engine::GameObject& root) { achievement_templates::BuildMenu(root); });
}

engine::GameObject* AddAchievementsCountPanel(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* object = dialog_look::Child(parent, "AchievementsCountPanel");
    engine::RectOf(*object).Place({1.0f, 1.0f}, position, {36.0f, 36.0f});
    auto* panel = object->AddComponent<UITextNotificationCountPanel>();
    panel->counters = {object->AddComponent<AchievementNotificationCounter>()};
    engine::GameObject* badge = dialog_look::Place(dialog_look::Child(*object, "Content"), {0.0f, 0.0f}, {36.0f, 36.0f});
    // Neither the badge nor its text takes pointer hits, so a click on the badge still reaches the
    // button beneath it.
    dialog_look::Fill(*badge, achievement_templates::kIndicatorColor)->raycastTarget = false;
    panel->countText = dialog_look::Style(badge->AddComponent<engine::Text>(), 20.0f, dialog_look::kTitleColor);
    panel->countText->raycastTarget = false;
    // Only this child is switched off at the start; the object with the panel and counter stays
    // active, so they can go on working while the badge is hidden.
    badge->SetActive(false);
    panel->content = badge;
    return object;
}

engine::GameObject* AddAchievementsButton(engine::GameObject& parent, const char* name, const char* label,
                                          glm::vec2 position, glm::vec2 size) {
    engine::GameObject* button =
        dialog_look::Button(parent, name, label, [] { AchievementsMenu::Create(); }, true, position, size);
    // The badge's centre lies 4 units inside the button's top-right corner, so its 36-unit square
    // sticks out by 14.
    AddAchievementsCountPanel(*button, {-4.0f, -4.0f});
    return button;
}

}  // namespace brenmoor
