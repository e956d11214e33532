/*
 * Hands out boards from memory or asks the derived class's GetLeaderboardService for new ones. A
 * read goes from GetLeaderboard through ShouldRefreshLeaderboard, and an answer lands in the state
 * before the caller's callback runs. Meanwhile OnAddItem adds earned tokens to every held state,
 * and TryRefreshLocalUser moves them into the player's entry on the next read served from memory.
 * Answers may arrive late, so they check the shared alive_ flag, which Destroy and the destructor
 * turn false, before touching a state.
 */
#include "meta/BaseLeaderboardController.h"

#include <algorithm>
#include <utility>

#include "backend/requests/WebServiceRequest.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LobbyDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "data/utils/SocialUtils.h"
#include "meta/CardSeasonManager.h"

namespace brenmoor {
namespace {

// Holds a board's place as loading while its service gives no handle of its own.
class PendingRequestMark final : public IRequest {
public:
    bool Cancel() override { return false; }
    void RemoveCallback() override {}
};

}  // namespace

// The poll interval counts from the moment of asking, not from the answer. A null request_ means
// nothing is loading.
void LeaderboardState::request(std::shared_ptr<IRequest> request, DateTime now) {
    request_ = std::move(request);
    lastRefreshTime_ = now;
}

void LeaderboardState::leaderboard(std::shared_ptr<SocialLeaderboardResultNode> board) {
    leaderboard_ = std::move(board);
    request_.reset();
    pointsAccumulated = 0;
}

void LeaderboardState::RemoveUser(const std::string& userId) {
    if (!leaderboard_ || !leaderboard_->scores) return;
    auto& scores = *leaderboard_->scores;
    auto it = std::find_if(scores.begin(), scores.end(),
                           [&userId](const auto& entry) { return entry && entry->GetUserId() == userId; });
    if (it != scores.end()) scores.erase(it);
}

void LeaderboardHallOfFameState::request(std::shared_ptr<IRequest> request, DateTime now) {
    request_ = std::move(request);
    lastRefreshTime_ = now;
}

void LeaderboardHallOfFameState::leaderboard(std::shared_ptr<HallOfFameLeaderboardResultNode> board) {
    leaderboard_ = std::move(board);
    request_.reset();
}

BaseLeaderboardController::BaseLeaderboardController(IMainController& mainController,
                                                     CardSeasonManager* cardSeasonManager,
                                                     IChallengeService* challengeService, const char* journalName)
    : mainController_(&mainController),
      challengeService_(challengeService),
      cardSeasonManager_(cardSeasonManager),
      journal_(journalName) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

BaseLeaderboardController::~BaseLeaderboardController() { *alive_ = false; }

void BaseLeaderboardController::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    journal_.Destroyed();
    *alive_ = false;
    userReady_.Unsubscribe();
    addItem_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

void BaseLeaderboardController::OnUserReady(BrenmoorLocalUser* user) {
    // A handle that outlives a replaced user safely.
    addItem_.Unsubscribe();
    localUser_ = user;
    if (localUser_ != nullptr)
        addItem_ = localUser_->AddItemEvent.Subscribe(
            [this](const ItemDescription* description, int count) { OnAddItem(description, count); });
}

void BaseLeaderboardController::OnAddItem(const ItemDescription* description, int count) {
    if (description == nullptr || description->id != TOKEN_ITEM_ID) return;
    // Each board has its own count: earning 40 and then 5 tokens adds 45 to every board held at
    // the time. The sum goes through unsigned because signed overflow is undefined; this way it
    // wraps.
    for (auto& state : leaderboards_)
        state->pointsAccumulated = static_cast<std::int32_t>(static_cast<std::uint32_t>(state->pointsAccumulated) +
                                                             static_cast<std::uint32_t>(count));
}

const LeaderboardsDescription& BaseLeaderboardController::leaderboardsDescription() const {
    static const LeaderboardsDescription defaults;
    const LeaderboardsDescription* found =
        DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<LeaderboardsDescription>()
                                           : nullptr;
    return found ? *found : defaults;
}

LeaderboardState& BaseLeaderboardController::GetAllTimeLeaderboard(Callback callback) {
    return GetLeaderboard(nullptr, std::move(callback));
}

LeaderboardState& BaseLeaderboardController::GetSeasonLeaderboard(Callback callback) {
    // Without a manager or a current season the key is null, which selects the all-time board.
    return GetLeaderboard(cardSeasonManager_ != nullptr ? cardSeasonManager_->season() : nullptr,
                          std::move(callback));
}

LeaderboardState& BaseLeaderboardController::GetLeaderboard(const CardSeasonDescription* season, Callback callback) {
    const DateTime now = utcNow();
    auto found = std::find_if(leaderboards_.begin(), leaderboards_.end(), [season](const auto& state) {
        const CardSeasonDescription* held = state->season();
        // Null matches only null, so the all-time board never mixes with a season's. Seasons match
        // by id, so another description object with the same id finds the same board.
        return held == nullptr || season == nullptr ? held == season : held->id == season->id;
    });
    if (found == leaderboards_.end()) {
        // Held by pointer so that a state keeps its address when the vector grows: the returned
        // reference and the pending answer's `target` both rely on it.
        leaderboards_.push_back(std::make_unique<LeaderboardState>(season));
        found = std::prev(leaderboards_.end());
    }
    LeaderboardState& state = **found;
    // Under the base rule a read during a running fetch also ends here: its callback gets the held
    // board, or null, at once and is not kept for the answer.
    if (!ShouldRefreshLeaderboard(state, now, servicePollTime())) {
        TryRefreshLocalUser(state);
        if (callback) callback(state.leaderboard().get());
        return state;
    }
    if (state.request()) state.request()->Cancel();
    std::weak_ptr<bool> alive = alive_;
    LeaderboardState* target = &state;
    // The answer may come inside the call (on the device): the state takes the request first.
    auto answered = std::make_shared<bool>(false);
    auto onAnswer = [alive, target, answered, callback](SocialLeaderboardResultNode* result) {
        auto living = alive.lock();
        if (!living || !*living) return;
        *answered = true;
        // Even a null result stores a board object, so it counts as held and the next fetch waits
        // for the poll interval.
        auto board = std::make_shared<SocialLeaderboardResultNode>();
        if (result != nullptr) {
            board->error = result->error;
            board->balanceVersion = result->balanceVersion;
            board->scores = std::move(result->scores);
        }
        target->leaderboard(board);
        target->isDirty(false);
        if (callback) callback(board.get());
    };
    state.request(std::make_shared<PendingRequestMark>(), now);
    std::shared_ptr<IRequest> request = GetLeaderboardService(season, std::move(onAnswer));
    // An answer inside the call has already cleared the request. Storing the handle now would
    // leave the board loading for good, as the base rule never fetches a loading board.
    if (!*answered) state.request(request ? request : std::make_shared<PendingRequestMark>(), now);
    return state;
}

// Tokens stay pending when there is no board, user, profile or entry of the player, so a later
// call can still add them.
void BaseLeaderboardController::TryRefreshLocalUser(LeaderboardState& state) {
    const auto& board = state.leaderboard();
    if (!board || !board->scores || board->scores->empty() || localUser_ == nullptr) return;
    for (auto& entry : *board->scores) {
        if (!entry || entry->GetUserId() != localUser_->userId) continue;
        std::unique_ptr<SocialNode> profile = localUser_->GetSocialUserNode();
        if (!profile) return;
        const std::int32_t points = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry->points) +
                                                              static_cast<std::uint32_t>(state.pointsAccumulated));
        // With 120 points on the entry and 30 pending, the new entry gets 150. It is replaced in
        // place, so the order of the board does not change.
        entry = LeaderboardUtils::CreateSocialLeaderboardNode(*profile, points);
        state.pointsAccumulated = 0;
        return;
    }
}

bool BaseLeaderboardController::ShouldRefreshLeaderboard(const ILeaderboardState& state, DateTime now,
                                                         std::int32_t pollTime) const {
    return BaseShouldRefresh(state, now, pollTime);
}

bool BaseLeaderboardController::BaseShouldRefresh(const ILeaderboardState& state, DateTime now,
                                                  std::int32_t pollTime) const {
    // Loading comes first, so a dirty board is not asked for twice. A missing or dirty board is
    // then fetched whatever its age; otherwise, with a poll time of 300, it is kept at 299 seconds
    // and fetched at 300.
    if (state.isLoading()) return false;
    // BoardOf knows only LeaderboardState, so without this branch a hall of fame would look empty
    // and be due on every check that finds it not loading.
    const bool heldBoard = dynamic_cast<const LeaderboardHallOfFameState*>(&state) != nullptr
                               ? static_cast<const LeaderboardHallOfFameState&>(state).leaderboard() != nullptr
                               : BoardOf(state) != nullptr;
    if (!heldBoard || state.isDirty()) return true;
    return (now - state.lastRefreshTime()).TotalSeconds() >= static_cast<double>(pollTime);
}

const SocialLeaderboardResultNode* BaseLeaderboardController::BoardOf(const ILeaderboardState& state) {
    const auto* board = dynamic_cast<const LeaderboardState*>(&state);
    return board != nullptr ? board->leaderboard().get() : nullptr;
}

}  // namespace brenmoor
