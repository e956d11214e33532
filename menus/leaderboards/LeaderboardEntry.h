#pragma once
// The ranked row of every token leaderboard, and the list that builds a board's rows with
// dense ranks (equal points share a rank, the next lower score takes the next one) and
// centres the view on the local user's row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class ISocialLeaderboardEntry;
class LeaderboardScore;
class PlayerBadge;

// The dense rank of each of these points, sorted highest first (100, 100, 90 give 1, 1, 2).
std::vector<int> DenseRanks(const std::vector<int>& sortedPoints);
// The row template for a rank: the one at rank - 1, the last for every rank beyond the list.
const std::string& TemplateForRank(const std::vector<std::string>& templates, int rank);
// The local user's id, against which rows are highlighted.
std::string LeaderboardLocalUserId();
void SetLeaderboardLocalUserIdSource(std::function<std::string()> source);

class LeaderboardEntry final : public engine::Component {
public:
    engine::Text* rankLabel = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* pointsLabel = nullptr;
    PlayerBadge* playerBadge = nullptr;
    engine::Transform* flagImage = nullptr;
    engine::GameObject* selectedContainer = nullptr;
    bool allowAddFriend = false;
    bool isBot = false;
    // What the row shows.
    int rank = 0;
    int points = 0;
    bool selected = false;

    void SetLeaderboardEntry(int entryRank, const ISocialLeaderboardEntry& entry, bool isSelected, bool bot,
                             bool addFriend);
    // A match's score (the end-of-match board): its player's name and the score rounded down.
    void SetLeaderboardEntry(int entryRank, const LeaderboardScore& score, bool isSelected, bool bot);
    void OnEntryClicked();
    // The row's own copy of the player it shows: the board drops its entries on every reload.
    const ISocialLeaderboardEntry* socialLeaderboardEntry() const { return socialLeaderboardEntry_.get(); }

    // Opens the friend menu of another player's row; none until the game sets it.
    static std::function<void(const ISocialLeaderboardEntry&)>& friendMenuOpener();

private:
    std::shared_ptr<const ISocialLeaderboardEntry> socialLeaderboardEntry_;
};

// Destroys the rows of a scroll content at once (other children stay).
void DestroyLeaderboardRows(engine::Transform& content);
// At the end of the frame, centres the scroll view on the row (when both still exist).
engine::Routine CenterOnRowAtEndOfFrame(engine::ScrollRect* scrollRect, engine::RectTransform* row);

}  // namespace brenmoor
