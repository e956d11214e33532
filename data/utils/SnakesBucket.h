#pragma once
// The order in which the spectator camera visits the snakes of a match: friends first, the
// friend whose game the player joined first of all, then everyone else, round after round.
// It follows the snake manager's created and destroyed events. The manager gives
// GetSnakes(), SnakeCreatedEvent and SnakeDestroyedEvent (events of snake views); a view
// gives its player's user id as playerUserId().
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/items/IFriendsData.h"
#include "engine/Event.h"

namespace brenmoor {

template <typename TSnakeManager, typename TSnakeView>
class SnakesBucket {
public:
    SnakesBucket(TSnakeManager* snakeManager, std::string friendJoinedId, const IFriendsData* localUserFriends)
        : snakeManager(snakeManager), friendJoinedId(std::move(friendJoinedId)), localUserFriends(localUserFriends) {
        if (snakeManager == nullptr) return;
        created_ = snakeManager->SnakeCreatedEvent.Subscribe([this](TSnakeView* snake) { OnAddSnake(snake); });
        destroyed_ = snakeManager->SnakeDestroyedEvent.Subscribe([this](TSnakeView* snake) { OnRemoveSnake(snake); });
        for (TSnakeView* snake : snakeManager->GetSnakes()) OnAddSnake(snake);
    }
    ~SnakesBucket() { Destroy(); }
    SnakesBucket(const SnakesBucket&) = delete;
    SnakesBucket& operator=(const SnakesBucket&) = delete;

    TSnakeManager* snakeManager;
    std::string friendJoinedId;
    const IFriendsData* localUserFriends;
    std::vector<TSnakeView*> friends;
    std::vector<TSnakeView*> nonFriends;
    int32_t currentFriendsIndex = 0;
    int32_t currentNonFriendsIndex = 0;

    bool IsFriend(const TSnakeView& snake) const {
        return localUserFriends != nullptr && localUserFriends->IsFriend(snake.playerUserId());
    }
    bool IsFriendJoined(const TSnakeView& snake) const {
        return !friendJoinedId.empty() && friendJoinedId == snake.playerUserId();
    }

    void OnAddSnake(TSnakeView* snake) {
        if (snake == nullptr) return;
        if (IsFriendJoined(*snake)) {
            SetNextSnake(snake);
            return;
        }
        (IsFriend(*snake) ? friends : nonFriends).push_back(snake);
    }
    // The snake becomes the next one its list visits.
    void SetNextSnake(TSnakeView* nextSnake) {
        OnRemoveSnake(nextSnake);
        const bool isFriend = IsFriend(*nextSnake) || IsFriendJoined(*nextSnake);
        std::vector<TSnakeView*>& snakes = isFriend ? friends : nonFriends;
        const int32_t index = isFriend ? currentFriendsIndex : currentNonFriendsIndex;
        const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), snakes.size());
        snakes.insert(snakes.begin() + static_cast<std::ptrdiff_t>(at), nextSnake);
    }
    void OnRemoveSnake(TSnakeView* snake) {
        if (snake == nullptr) return;
        if (IsFriend(*snake) || IsFriendJoined(*snake))
            TryRemoveSnake(snake, friends, currentFriendsIndex);
        else
            TryRemoveSnake(snake, nonFriends, currentNonFriendsIndex);
    }
    // A snake before the current index moves the index back by one, so the next snake stays.
    static void TryRemoveSnake(TSnakeView* snake, std::vector<TSnakeView*>& snakes, int32_t& currentIndex) {
        const auto it = std::find(snakes.begin(), snakes.end(), snake);
        if (it == snakes.end()) return;
        if (static_cast<int32_t>(it - snakes.begin()) < currentIndex) --currentIndex;
        snakes.erase(it);
    }

    // Every friend in order, then everyone else, then the round starts again; none when
    // there is no snake.
    TSnakeView* GetNextSnake() {
        if (friends.empty() && nonFriends.empty()) return nullptr;
        for (int round = 0; round < 2; ++round) {
            if (currentFriendsIndex >= 0 && static_cast<size_t>(currentFriendsIndex) < friends.size())
                return friends[static_cast<size_t>(currentFriendsIndex++)];
            if (currentNonFriendsIndex >= 0 && static_cast<size_t>(currentNonFriendsIndex) < nonFriends.size())
                return nonFriends[static_cast<size_t>(currentNonFriendsIndex++)];
            currentFriendsIndex = 0;
            currentNonFriendsIndex = 0;
        }
        return nullptr;
    }

    void Destroy() {
        created_.Unsubscribe();
        destroyed_.Unsubscribe();
    }

private:
    engine::Subscription created_;
    engine::Subscription destroyed_;
};

}  // namespace brenmoor
