/*
 * Fills leaderboard rows and handles clicks on them, with helpers for dense ranks, row templates,
 * row removal and scroll centring. A row filled from a social entry keeps a copy that a click can
 * pass to the friend menu, while one filled from a match score stores no such entry. The local
 * user id source and the friend menu opener are shared by all rows, are set from outside and may
 * be empty.
 */
#include "menus/leaderboards/LeaderboardEntry.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "match/modes/LeaderboardScores.h"
#include "simulation/models/PlayerModel.h"
#include "ui/menus/MenuUtils.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace {

// A function-local static is built on first use, so the source can be set during static
// initialisation of another file.
std::function<std::string()>& LeaderboardUserIdSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

std::vector<int> DenseRanks(const std::vector<int>& sortedPoints) {
    std::vector<int> ranks;
    ranks.reserve(sortedPoints.size());
    int rank = 0;
    for (std::size_t i = 0; i < sortedPoints.size(); ++i) {
        // Only neighbours are compared, so the input must be sorted: 100, 90, 100 would give 1, 2,
        // 3.
        if (i == 0 || sortedPoints[i] != sortedPoints[i - 1]) ++rank;
        ranks.push_back(rank);
    }
    return ranks;
}

// The result refers into the given list, or to a static empty string when the list is empty, so
// the list must outlive it. Ranks below 1 take the first template.
const std::string& TemplateForRank(const std::vector<std::string>& templates, int rank) {
    static const std::string none;
    if (templates.empty()) return none;
    const std::size_t index = rank >= 1 ? static_cast<std::size_t>(rank - 1) : 0;
    return index < templates.size() ? templates[index] : templates.back();
}

// Gives an empty id until a source is set.
std::string LeaderboardLocalUserId() {
    const auto& source = LeaderboardUserIdSource();
    return source ? source() : std::string();
}

void SetLeaderboardLocalUserIdSource(std::function<std::string()> source) { LeaderboardUserIdSource() = std::move(source); }

std::function<void(const ISocialLeaderboardEntry&)>& LeaderboardEntry::friendMenuOpener() {
    static std::function<void(const ISocialLeaderboardEntry&)> opener;
    return opener;
}

void LeaderboardEntry::SetLeaderboardEntry(int entryRank, const ISocialLeaderboardEntry& entry, bool isSelected,
                                           bool bot, bool addFriend) {
    // Everything below reads the copy, and the badge gets a raw pointer into it; holding it in the
    // member keeps that pointer valid after this call.
    auto copy = std::make_shared<const SocialLeaderboardEntryCopy>(entry);
    socialLeaderboardEntry_ = copy;
    rank = entryRank;
    points = copy->GetPoints();
    selected = isSelected;
    isBot = bot;
    allowAddFriend = addFriend;
    // A row with a badge leaves the name label to it; the plain name is written only when there is
    // none.
    if (playerBadge != nullptr)
        playerBadge->Initialize(nameLabel, copy.get(), false);
    else if (nameLabel != nullptr)
        nameLabel->text = copy->GetName();
    if (rankLabel != nullptr) rankLabel->text = std::to_string(rank);
    if (pointsLabel != nullptr) pointsLabel->text = std::to_string(points);
    if (flagImage != nullptr && copy->flag() != nullptr) copy->flag()->CreateIcon(*flagImage);
    if (selectedContainer != nullptr) selectedContainer->SetActive(isSelected);
}

void LeaderboardEntry::SetLeaderboardEntry(int entryRank, const LeaderboardScore& score, bool isSelected, bool bot) {
    rank = entryRank;
    // Rounds down before the cast, so 12.9 shows 12 and -0.5 shows -1, where a bare cast would
    // give 0.
    points = static_cast<int>(std::floor(score.GetScore()));
    selected = isSelected;
    isBot = bot;
    if (rankLabel != nullptr) rankLabel->text = std::to_string(rank);
    if (pointsLabel != nullptr) pointsLabel->text = std::to_string(points);
    if (nameLabel != nullptr && score.playerModel != nullptr) nameLabel->text = score.playerModel->name;
    if (selectedContainer != nullptr) selectedContainer->SetActive(selected);
}

void LeaderboardEntry::OnEntryClicked() {
    // Bots, rows that do not allow adding friends and rows without a social entry ignore clicks,
    // as does the local user's own row below.
    if (isBot || !allowAddFriend || socialLeaderboardEntry_ == nullptr) return;
    if (socialLeaderboardEntry_->GetUserId() == LeaderboardLocalUserId()) return;
    if (friendMenuOpener()) friendMenuOpener()(*socialLeaderboardEntry_);
}

void DestroyLeaderboardRows(engine::Transform& content) {
    // Iterates over a separate list, because each destroyed row leaves the content's children.
    const std::vector<engine::Transform*> children = content.children();
    for (engine::Transform* child : children)
        if (child->gameObject().GetComponent<LeaderboardEntry>() != nullptr)
            engine::DestroyImmediate(&child->gameObject());
}

engine::Routine CenterOnRowAtEndOfFrame(engine::ScrollRect* scrollRect, engine::RectTransform* row) {
    // The weak references are taken before the wait: a board rebuilt later in the frame destroys
    // its rows, and the raw pointers would then dangle.
    engine::WeakRef<engine::ScrollRect> view = scrollRect;
    engine::WeakRef<engine::RectTransform> target = row;
    co_await engine::EndOfFrame{};
    if (view.Get() != nullptr && target.Get() != nullptr)
        MenuUtils::CenterVerticallyOnScrollRect(*target.Get(), *view.Get());
}

}  // namespace brenmoor
