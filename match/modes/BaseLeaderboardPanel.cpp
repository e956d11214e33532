/*
 * Keeps a panel of leaderboard rows in step with a list of scores that the panel points to. After
 * the rows are made once, each frame puts the scores in rank order, fills the ordinary rows while
 * leaving out the local player, and then places that player's own row among them. Ranks are
 * positions in the sorted list, so sorting has to come before both steps. A player update replaces
 * the model held by scores and rows alike, and a new first place raises the leader event.
 */
#include "match/modes/BaseLeaderboardPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "match/PlayerManager.h"
#include "simulation/models/PlayerModel.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace {

// The rows are refreshed every frame with mostly the same numbers: the text is written only when
// it changes (what is drawn is the same either way).
void ShowNumber(engine::Text& label, long long value) {
    // A 64-bit value needs at most 20 characters, sign included, so the conversion always fits. It
    // writes no terminating zero, so the length comes from the returned end pointer.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view shown(digits, static_cast<std::size_t>(written.ptr - digits));
    if (label.text != shown) label.text.assign(shown);
}

// Every neighbour strictly in order: sorting would move nothing (a score that does not compare,
// or two equal entries, leave the list to the sort).
bool IsStrictlyRanked(const std::vector<LeaderboardScore*>& scores) {
    // Starts at 1 to compare with the row before; an empty list or a single score counts as
    // ranked.
    for (std::size_t i = 1; i < scores.size(); ++i)
        if (!scores[i - 1]->RanksBefore(*scores[i])) return false;
    return true;
}

}  // namespace

void BaseLeaderboardEntry::SetScore(const LeaderboardScore& score, int position) {
    gameObject().SetActive(true);
    if (playerBadge != nullptr) {
        const PlayerModel* shown = socialEntry_.player();
        const PlayerModel* player = score.playerModel;
        const bool samePlayer = shown != nullptr && player != nullptr && shown->playerId == player->playerId;
        // The badge is cleared while it still stands for the former player, before the social
        // entry is given the new one.
        if (playerBadge->isInitialized() && !samePlayer) playerBadge->Clear();
        // The badge was initialized with the address of this entry, so it is filled before either
        // call below.
        socialEntry_.Set(player);
        if (playerBadge->isInitialized())
            playerBadge->Refresh();
        else if (player != nullptr)
            playerBadge->Initialize(nameText, &socialEntry_, player->isBot);
    } else if (nameText != nullptr) {
        nameText->text = score.playerModel != nullptr ? score.playerModel->name : std::string();
    }
    // Floor rounds towards the lower number: 12.9 shows 12, and -0.5 shows -1 where a plain cast
    // would give 0.
    if (scoreText != nullptr)
        ShowNumber(*scoreText, static_cast<long long>(std::floor(static_cast<double>(score.GetScore()))));
    // Crown and number exclude each other: position 1 has the crown, and from 2 on the number
    // shows.
    const bool first = position == 1;
    if (crownIcon != nullptr) crownIcon->SetActive(first);
    if (positionText != nullptr) {
        positionText->gameObject().SetActive(!first);
        if (!first) ShowNumber(*positionText, position);
    }
}

void BaseLeaderboardEntry::Hide() { gameObject().SetActive(false); }

const PlayerModel* BaseLeaderboardEntry::shownPlayer() const {
    return playerBadge != nullptr ? socialEntry_.player() : nullptr;
}

void BaseLeaderboardEntry::RefreshPlayer(const PlayerModel* player) {
    if (playerBadge == nullptr || player == nullptr || socialEntry_.player() == nullptr) return;
    // Matches by id, not by address, because the update may bring another model object for the
    // same player.
    if (socialEntry_.player()->playerId != player->playerId) return;
    socialEntry_.Set(player);
    if (playerBadge->isInitialized()) playerBadge->Refresh();
}

void BaseLeaderboardPanel::Initialize(PlayerManager* playerManager) {
    playerManager_ = playerManager;
    // Drops the subscription to an earlier manager, so a null manager leaves the panel without
    // updates.
    playerUpdated_ = {};
    if (playerManager != nullptr)
        playerUpdated_ = playerManager->PlayerUpdatedEvent.Subscribe([this](PlayerModel* p) { OnPlayerUpdated(p); });
}

void BaseLeaderboardPanel::Start() { CreateEntries(); }

void BaseLeaderboardPanel::Update() {
    if (created_) RefreshEntries();
}

void BaseLeaderboardPanel::CreateEntries() {
    if (created_) return;
    created_ = true;
    auto make = [this](const std::string& address) -> BaseLeaderboardEntry* {
        // An empty address, a failed instantiation or a row without the component gives null; such
        // rows are left out, so there can be fewer than maxEntries().
        if (address.empty()) return nullptr;
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(address, &transform());
        return row != nullptr ? row->GetComponentInChildren<BaseLeaderboardEntry>(true) : nullptr;
    };
    for (int i = 0; i < maxEntries(); ++i)
        if (BaseLeaderboardEntry* entry = make(entryTemplate)) entries_.push_back(entry);
    playerEntry_ = make(playerEntryTemplate);
    RefreshEntries();
}

void BaseLeaderboardPanel::RefreshEntries() {
    ++refreshCount_;
    if (!IsStrictlyRanked(scores))
        std::stable_sort(scores.begin(), scores.end(),
                         [](const LeaderboardScore* a, const LeaderboardScore* b) { return a->RanksBefore(*b); });
    const int localSnakeId = LocalSnakeId();
    std::size_t index = 0;
    for (BaseLeaderboardEntry* entry : entries_) {
        // The local player is skipped here but keeps its rank: with three rows and the local snake
        // second, the rows show 1, 3 and 4.
        if (index < scores.size() && localSnakeId >= 0 && scores[index]->snakeId == localSnakeId) ++index;
        if (index < scores.size()) {
            entry->SetScore(*scores[index], static_cast<int>(index) + 1);
            ++index;
        } else {
            entry->Hide();
        }
    }
    HandleLocalPlayerEntry(localSnakeId);
    if (!scores.empty() && scores.front()->snakeId != leaderSnakeId_) {
        const int previous = leaderSnakeId_;
        // Stored before the event, so a listener that asks the panel already gets the new leader.
        // Going from none to 7 and then to 3 sends (-1, 7) and (7, 3). An empty list keeps the
        // last leader.
        leaderSnakeId_ = scores.front()->snakeId;
        LeaderChangedEvent.Invoke(previous, leaderSnakeId_);
    }
}

int BaseLeaderboardPanel::LocalScoreIndex(int localSnakeId) const {
    if (localSnakeId < 0) return -1;
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (scores[i]->snakeId == localSnakeId) return static_cast<int>(i);
    return -1;
}

void BaseLeaderboardPanel::HandleLocalPlayerEntry(int localSnakeId) {
    const int index = LocalScoreIndex(localSnakeId);
    if (index < 0) {
        // Without a score the row is hidden, and playerRank_ keeps its last value.
        if (playerEntry_ != nullptr) playerEntry_->Hide();
        return;
    }
    playerRank_ = index + 1;
    ShowPlayerEntry(*scores[static_cast<std::size_t>(index)], playerRank_, index);
}

void BaseLeaderboardPanel::ShowPlayerEntry(const LeaderboardScore& score, int rank, int siblingIndex) {
    if (playerEntry_ == nullptr) return;
    playerEntry_->SetScore(score, rank);
    // Below the shown rows it goes last, never past them.
    const int last = static_cast<int>(entries_.size());
    // With three rows, index 1 puts the row second, while index 5 is clamped to 3; the rank it
    // shows is still 6.
    playerEntry_->transform().SetSiblingIndex(static_cast<std::size_t>(std::clamp(siblingIndex, 0, last)));
}

void BaseLeaderboardPanel::OnPlayerUpdated(PlayerModel* player) {
    if (player == nullptr) return;
    // The scores are changed as well as the rows, or the next refresh would put the old model
    // back.
    for (LeaderboardScore* score : scores)
        if (score->playerModel != nullptr && score->playerModel->playerId == player->playerId)
            score->playerModel = player;
    for (BaseLeaderboardEntry* entry : entries_) entry->RefreshPlayer(player);
    if (playerEntry_ != nullptr) playerEntry_->RefreshPlayer(player);
}

void BaseLeaderboardPanel::OnDestroy() {
    playerUpdated_ = {};
    RemoveSubscriptions();
}

}  // namespace brenmoor
