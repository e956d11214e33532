/*
 * Fills a weekly board with ranked rows and lines up a reward panel beside each prize bracket.
 * SetLeaderboard clears the old rows, sorts the scores, creates the rows and lets each panel grow
 * by the rows of its bracket, so panel heights must be reset before a refill. Afterwards each
 * panel's LateUpdate slides its reward block along the bracket, keeping it in view while the list
 * scrolls.
 */
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"

#include <algorithm>

#include "backend/nodes/SocialResultNodes.h"
#include "data/items/Rewards.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/leaderboards/LeaderboardEntry.h"

namespace brenmoor {

// ---------------------------------------------------------------- reward panel

void WeeklyChallengeRewardPanel::Initialize() { SetBgHeight(0.0f); }

float WeeklyChallengeRewardPanel::height() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->sizeDelta.y : 0.0f;
}

void WeeklyChallengeRewardPanel::SetBgHeight(float value) {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta.y = value;
}

// A height of 0 means no rows yet, so the first row adds no spacing. With 80-high rows and a
// spacing of 10 the panel grows to 80, 170, then 260.
void WeeklyChallengeRewardPanel::AddEntry(const engine::RectTransform& entry) {
    const float current = height();
    SetBgHeight(current + entry.sizeDelta.y + (current > 0.0f ? spacing : 0.0f));
}

void WeeklyChallengeRewardPanel::LateUpdate() {
    const auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (viewport == nullptr || rewardPanel == nullptr || own == nullptr) return;
    const engine::Rect& bracket = own->screenRect();
    const engine::Rect& view = viewport->screenRect();
    const float scale = rewardPanel->parentScreenScale().y;
    // Not laid out yet, or an empty bracket.
    if (bracket.size.y <= 0.0f || view.size.y <= 0.0f || scale <= 0.0f) return;
    // Screen y grows upwards: the block's top at the lower of the viewport's top and the
    // bracket's, but never so low that it leaves the bracket's bottom.
    const float top = std::max(std::min(view.max().y, bracket.max().y), bracket.min.y + rewardPanel->screenRect().size.y);
    // Converts the screen distance from the bracket's top into the parent's units. Take a bracket
    // from 100 to 500, a block 80 high and scale 2: a viewport top at 400 gives (400 - 500) / 2 =
    // -50. With the viewport top at 150 the block stops at 100 + 80 = 180, giving -160.
    rewardPanel->anchoredPosition.y = (top - bracket.max().y) / scale;
}

void WeeklyChallengeRewardPanel::SetReward(const RewardsDescription& reward) {
    if (iconContainer == nullptr) return;
    // The list is copied because destroying a child changes the container's own list during the
    // loop.
    const std::vector<engine::Transform*> children = iconContainer->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    // Only the first reward gets an icon; a reward without entries leaves the container empty.
    if (const RewardDescription* first = reward.first()) first->CreateIcon(*iconContainer);
}

// ---------------------------------------------------------------- board

void WeeklyChallengeLeaderboardPanel::SetLeaderboard(const WeeklyChallengeLeaderboardNode& leaderboard,
                                                     const WeeklyChallengeItem& item) {
    rowRanks_.clear();
    engine::RectTransform* content = scrollRect != nullptr ? scrollRect->content : nullptr;
    if (content != nullptr) DestroyLeaderboardRows(content->transform());
    for (WeeklyChallengeRewardPanel* panel : rewardPanels)
        if (panel != nullptr) panel->SetBgHeight(0.0f);

    // These point into the node's own scores, so they are used only within this call; null entries
    // are skipped.
    std::vector<const SocialLeaderboardNode*> scores;
    if (leaderboard.scores)
        for (const auto& score : *leaderboard.scores)
            if (score) scores.push_back(score.get());
    // The stable sort keeps players with equal points in the order they were delivered.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const SocialLeaderboardNode* a, const SocialLeaderboardNode* b) { return a->points > b->points; });

    const auto* description = dynamic_cast<const WeeklyChallengeItemDescription*>(item.itemDescription());
    const std::string localUserId = LeaderboardLocalUserId();
    // A short board is padded with empty rows up to ENTRY_COUNT, while a longer one shows all its
    // scores.
    const int rows = std::max(static_cast<int>(scores.size()), ENTRY_COUNT);
    int rank = 0;
    engine::RectTransform* selected = nullptr;
    const RewardsDescription* bracket = nullptr;
    int panelIndex = -1;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = nullptr;
        if (i < static_cast<int>(scores.size())) {
            const SocialLeaderboardNode& score = *scores[static_cast<std::size_t>(i)];
            // Equal points share a rank and the next lower score takes the following one: 50, 50,
            // 30 gives ranks 1, 1, 2.
            if (i == 0 || score.points != scores[static_cast<std::size_t>(i) - 1]->points) ++rank;
            row = content != nullptr
                      ? engine::Templates::Get().TryInstantiate(TemplateForRank(entryTemplates, rank), &content->transform())
                      : nullptr;
            if (auto* entry = row != nullptr ? row->GetComponent<LeaderboardEntry>() : nullptr) {
                // An unknown local user has an empty id, which must not match a score whose id is
                // empty too.
                const bool isSelected = !localUserId.empty() && score.GetUserId() == localUserId;
                entry->SetLeaderboardEntry(rank, score, isSelected, false, true);
                if (isSelected) selected = row->GetComponent<engine::RectTransform>();
            }
        } else {
            // Empty rows never tie: after ranks 1, 1, 2 they continue with 3, 4 and so on.
            ++rank;
            row = content != nullptr ? engine::Templates::Get().TryInstantiate(emptyEntryTemplate, &content->transform())
                                     : nullptr;
        }
        // Recorded even when no row object could be made, so index i here always stands for board
        // position i.
        rowRanks_.push_back(rank);
        const RewardsDescription* prize = description != nullptr ? description->GetRewardsDescription(rank) : nullptr;
        if (prize == nullptr) continue;  // ranks after the last bracket belong to no panel
        // Brackets are told apart by address, so GetRewardsDescription must return the same object
        // for all ranks of one bracket. If rank 1 has its own prize and ranks 2 and 3 share
        // another, rows ranked 1, 1, 2, 3 put two rows in panel 0 and two in panel 1.
        if (prize != bracket) {
            bracket = prize;
            ++panelIndex;
            // There may be more brackets than panels; the extra ones still get rows, but no panel.
            if (panelIndex < static_cast<int>(rewardPanels.size()) && rewardPanels[static_cast<std::size_t>(panelIndex)])
                rewardPanels[static_cast<std::size_t>(panelIndex)]->SetReward(*prize);
        }
        if (panelIndex < static_cast<int>(rewardPanels.size()) && rewardPanels[static_cast<std::size_t>(panelIndex)] &&
            row != nullptr)
            if (auto* rect = row->GetComponent<engine::RectTransform>())
                rewardPanels[static_cast<std::size_t>(panelIndex)]->AddEntry(*rect);
    }
    // Panels without a bracket are hidden; with no prizes at all panelIndex is still -1 and every
    // panel goes.
    for (int i = 0; i < static_cast<int>(rewardPanels.size()); ++i)
        if (rewardPanels[static_cast<std::size_t>(i)] != nullptr)
            rewardPanels[static_cast<std::size_t>(i)]->gameObject().SetActive(i <= panelIndex);
    if (selected != nullptr) {
        // A centring still pending from an earlier fill would aim at a row that has been cleared,
        // so it is stopped first. The new one waits for the end of the frame, as the rows were
        // only just created.
        StopCoroutine(centre_);
        centre_ = StartCoroutine(CenterOnRowAtEndOfFrame(scrollRect, selected));
    }
}

}  // namespace brenmoor
