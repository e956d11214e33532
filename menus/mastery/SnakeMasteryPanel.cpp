/*
 * Shows how far a skin has come within its current mastery level. SetSnakeMasteryComponent picks
 * the level to show, asks the ladder for the levels that share its mastery level, and turns that
 * list into the bar's fill through GetMasteryLevelProgress. The same list then yields the
 * milestones, made from a template and placed along the bar, with the last one built into the
 * panel itself. Fill and milestones are both scaled by the bar's fullWidth, so a milestone sits
 * where the fill arrives once its level is passed. The builders at the end lay out both templates
 * and wire the fields the panel reads.
 */
#include "menus/mastery/SnakeMasteryPanel.h"

#include <algorithm>
#include <string>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/DialogLook.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

void SnakeMasteryMilestoneEntry::SetLevelDescription(const SnakeMasteryComponent& component,
                                                     const SnakeMasteryLevelDescription& level) {
    // Strictly below: at component level 4, level 3 is earned while level 4, still in progress,
    // shows its reward.
    const bool earned = level.level < component.level();
    if (earnedRewardPanel != nullptr) earnedRewardPanel->SetActive(earned);
    if (rewardPanel != nullptr) rewardPanel->SetActive(!earned);
    if (earned) return;
    // The panel's last milestone is reused from one rebuild to the next, so the icon of the level
    // it showed before has to go first.
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    GameObjectUtils::DestroyAllChildrenImmediate(spriteIconContainer);
    // A reward of another kind, or no first reward at all, gives null here and leaves the
    // milestone without an icon.
    const auto* reward = dynamic_cast<const BaseResourceRewardDescription*>(level.rewards.first());
    if (reward != nullptr && reward->resourceItemDescription != nullptr && iconContainer != nullptr &&
        spriteIconContainer != nullptr)
        reward->resourceItemDescription->CreateIcon(*iconContainer, *spriteIconContainer);
}

void SnakeMasteryProgressBar::SetProgress(float value) {
    // Clamped so that the fill cannot leave the bar, and stored even when no fill is attached.
    progress_ = std::clamp(value, 0.0f, 1.0f);
    // The fill's anchors share one x, so sizeDelta.x is its plain width: 480 at 0.25 gives 120.
    if (fill != nullptr) fill->sizeDelta.x = fullWidth * progress_;
}

// Counts the levels passed, adds the started part of the current one and divides by the number of
// levels. With levels 10 to 14, component level 12 and 30 of 100 experience, d is 2 and the result
// is (2 + 0.3) / 5 = 0.46.
float SnakeMasteryPanel::GetMasteryLevelProgress(const SnakeMasteryComponent& component,
                                                 const std::vector<const SnakeMasteryLevelDescription*>& levels) {
    if (levels.empty()) return 0.0f;
    const float n = static_cast<float>(levels.size());
    int64_t d = static_cast<int64_t>(component.level()) - levels.front()->level;
    // At the top level experience no longer counts. The panel passes the levels around the one
    // below the top, so for levels 10 to 14 and a top level of 15 this is 5 / 5, a full bar.
    if (component.IsMaxLevel()) return static_cast<float>(d) / n;
    int64_t e = component.exp;
    // A current level that is not in the list skips the loop, and the whole levels alone decide
    // the result.
    const auto at = std::find(levels.begin(), levels.end(), component.levelDescription);
    const size_t start = at != levels.end() ? static_cast<size_t>(at - levels.begin()) : levels.size();
    // Experience beyond the current level's need carries over into the next ones. With 130
    // experience and needs of 100 and then 200, the first pass leaves 30 and raises d by one, and
    // the second adds 30 / 200.
    for (size_t i = start; i < levels.size(); ++i) {
        const int32_t need = levels[i]->exp;
        if (e < need) return (static_cast<float>(d) + static_cast<float>(e) / static_cast<float>(need)) / n;
        e -= need;
        ++d;
    }
    return static_cast<float>(d) / n;
}

void SnakeMasteryPanel::SetSnakeMasteryComponent(const SnakeMasteryComponent* component) {
    // A component without a level has nothing to place on the bar, so it hides the panel just as a
    // missing one does.
    if (component == nullptr || component->levelDescription == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const SnakeMasteryComponentDescription& ladder = *component->masteryDescription();
    const bool maxLevel = component->IsMaxLevel();
    const SnakeMasteryLevelDescription* shown = component->levelDescription;
    // At the top level the panel shows the level below it, if the ladder has one, so that the
    // finished stretch stays on view. The INT32_MIN check keeps the subtraction from overflowing.
    if (maxLevel && shown->level > INT32_MIN)
        if (const SnakeMasteryLevelDescription* below = ladder.GetLevelDescription(shown->level - 1)) shown = below;
    ILocalization* localization = ILocalization::instance();
    if (localization != nullptr) {
        localization->SetReplacementToken("masteryLevel", std::to_string(shown->masteryLevel));
        if (title != nullptr) title->text = localization->Get("SnakeMasteryPanelSubtitle");
    }

    const std::vector<const SnakeMasteryLevelDescription*> levels = ladder.GetMasteryLevels(shown->masteryLevel);
    if (progressBar != nullptr) progressBar->SetProgress(GetMasteryLevelProgress(*component, levels));

    // Milestones of the former rebuild are removed before new ones are made, else both sets would
    // share the bar. The weak references to them are dropped with them.
    GameObjectUtils::DestroyAllChildrenImmediate(milestonesContainer != nullptr ? &milestonesContainer->transform() : nullptr);
    milestones_.clear();
    const float fullWidth = progressBar != nullptr ? progressBar->fullWidth : 0.0f;
    const size_t n = levels.size();
    // Stops one short of the end because lastMilestone shows the last level. Written as i + 1 < n,
    // since n - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < n && milestonesContainer != nullptr; ++i) {
        engine::GameObject* made =
            engine::Templates::Get().TryInstantiate(milestoneEntryTemplate, &milestonesContainer->transform());
        auto* milestone = made != nullptr ? made->GetComponent<SnakeMasteryMilestoneEntry>() : nullptr;
        // The remaining levels would use the same template, so one failure ends the loop, and an
        // object made without the entry component is destroyed rather than left on the bar.
        if (milestone == nullptr) {
            engine::Log::Error("[SnakeMasteryPanel] No milestone at " + milestoneEntryTemplate);
            if (made != nullptr) engine::Destroy(made);
            break;
        }
        // Placed at the end of its level's share: with four levels on a 480 wide bar the made
        // milestones sit at 120, 240 and 360, and the last milestone holds the right end.
        engine::RectOf(*made).anchoredPosition.x =
            fullWidth * static_cast<float>(i + 1) / static_cast<float>(n);
        milestone->SetLevelDescription(*component, *levels[i]);
        milestones_.emplace_back(milestone);
    }
    if (lastMilestone != nullptr && n > 0) lastMilestone->SetLevelDescription(*component, *levels.back());

    // Without a next level there is no experience goal to write into the tooltip.
    if (maxLevel) return;
    if (localization != nullptr) {
        // Capped at the need, so 130 experience on a level of 100 reads as 100 of 100.
        localization->SetReplacementToken("exp", std::to_string(std::min(component->exp, shown->exp)));
        localization->SetReplacementToken("nextLevelExp", std::to_string(shown->exp));
        if (tooltipProgress != nullptr)
            tooltipProgress->text = localization->GetWithReplacementTokens("SnakeMasteryProgressBarTooltip");
    }
    // This method runs again for every component shown, while the button stays. The flag keeps a
    // click from gaining one more listener each time.
    if (tooltipButton != nullptr && !tooltipListening_) {
        tooltipListening_ = true;
        tooltipButton->onClick.Add([this] {
            if (tooltip != nullptr) tooltip->Show();
        });
    }
}

namespace snake_mastery_templates {
namespace {

// Serves as the width of the bar's background and as the progress bar's fullWidth. The two have to
// agree for a full fill to end at the bar's right edge.
constexpr float kBarWidth = 480.0f;
constexpr glm::vec4 kBarBackColor{0.06f, 0.07f, 0.12f, 1.0f};
constexpr glm::vec4 kBarFillColor{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kEarnedColor{0.3f, 0.75f, 0.35f, 1.0f};

// A milestone is centred on its place along the bar.
SnakeMasteryMilestoneEntry* BuildMilestone(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectOf(root);
    // Anchored to the left middle of the parent, so the panel can set anchoredPosition.x as a
    // distance from the bar's left end.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.5f};
    rect.sizeDelta = {56.0f, 56.0f};
    auto* entry = root.AddComponent<SnakeMasteryMilestoneEntry>();
    engine::GameObject* reward = dialog_look::Child(root, "RewardPanel");
    engine::RectOf(*reward).StretchToParent();
    dialog_look::Fill(*reward, dialog_look::kPanelColor);
    entry->iconContainer = &dialog_look::Place(dialog_look::Child(*reward, "IconContainer"), {0.0f, 0.0f}, {52.0f, 52.0f})->transform();
    entry->spriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*reward, "SpriteIconContainer"), {0.0f, 0.0f}, {44.0f, 44.0f})->transform();
    entry->rewardPanel = reward;
    engine::GameObject* earned = dialog_look::Child(root, "EarnedRewardPanel");
    engine::RectOf(*earned).StretchToParent();
    dialog_look::Fill(*earned, kEarnedColor);
    // Starts as unearned. SetLevelDescription later switches the two panels so that one of them is
    // active.
    earned->SetActive(false);
    entry->earnedRewardPanel = earned;
    return entry;
}

void BuildPanel(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = {kBarWidth + 80.0f, 150.0f};
    auto* panel = root.AddComponent<SnakeMasteryPanel>();
    panel->milestoneEntryTemplate = SnakeMasteryPanel::MILESTONE_PREFAB;
    engine::GameObject* title = dialog_look::Place(dialog_look::Child(root, "Title"), {0.0f, 50.0f}, {kBarWidth, 34.0f});
    panel->title = dialog_look::Style(title->AddComponent<engine::Text>(), 24.0f, dialog_look::kTitleColor);

    engine::GameObject* bar = dialog_look::Place(dialog_look::Child(root, "ProgressBar"), {0.0f, -10.0f}, {kBarWidth, 22.0f});
    dialog_look::Fill(*bar, kBarBackColor);
    engine::GameObject* fill = dialog_look::Child(*bar, "Fill");
    engine::RectTransform& fillRect = engine::RectOf(*fill);
    // Anchored to the left edge over the full height, with the pivot on that edge: a larger
    // sizeDelta.x then extends the fill to the right alone.
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {0.0f, 1.0f};
    fillRect.pivot = {0.0f, 0.5f};
    fillRect.sizeDelta = {0.0f, 0.0f};
    dialog_look::Fill(*fill, kBarFillColor);
    auto* progress = bar->AddComponent<SnakeMasteryProgressBar>();
    progress->fill = &fillRect;
    progress->fullWidth = kBarWidth;
    panel->progressBar = progress;
    panel->tooltipButton = bar->AddComponent<engine::Button>();

    // Milestones sit along the bar, measured from its left end.
    engine::GameObject* milestones = dialog_look::Child(*bar, "MilestonesContainer");
    // Stretched over the bar so that its left edge and width are the bar's own, which the
    // milestone positions rely on.
    engine::RectOf(*milestones).StretchToParent();
    panel->milestonesContainer = &engine::RectOf(*milestones);
    engine::GameObject* last = dialog_look::Child(*bar, "LastMilestone");
    panel->lastMilestone = BuildMilestone(*last);
    // BuildMilestone anchors to the left end, so the anchors are moved to the right end
    // afterwards. This milestone is not positioned by the rebuild.
    engine::RectOf(*last).anchorMin = engine::RectOf(*last).anchorMax = {1.0f, 0.5f};

    engine::GameObject* tip = dialog_look::Place(dialog_look::Child(root, "Tooltip"), {0.0f, -54.0f}, {260.0f, 40.0f});
    dialog_look::Fill(*tip, {0.05f, 0.05f, 0.08f, 0.92f});
    engine::GameObject* tipText = dialog_look::Child(*tip, "TooltipProgress");
    engine::RectOf(*tipText).StretchToParent();
    panel->tooltipProgress = dialog_look::Style(tipText->AddComponent<engine::Text>(), 17.0f, dialog_look::kTitleColor);
    panel->tooltip = tip->AddComponent<Tooltip>();
}

}  // namespace
}  // namespace snake_mastery_templates

// Both templates must be registered before a panel is filled: the panel instantiates its
// milestones by MILESTONE_PREFAB while it rebuilds.
void RegisterSnakeMasteryTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(SnakeMasteryPanel::MILESTONE_PREFAB,
                       [](engine::GameObject& root) { snake_mastery_templates::BuildMilestone(root); });
    templates.Register(SnakeMasteryPanel::PREFAB, [](engine::GameObject& root) { snake_mastery_templates::BuildPanel(root); });
}

}  // namespace brenmoor
