#include "meta/matchend/MatchRewardsService.h"

#include "backend/requests/WebServiceRequest.h"
#include "core/time/IGameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/Log.h"
#include "meta/matchend/GameEquipmentItem.h"

namespace brenmoor {

namespace {
// Cancelling drops only the match's callback: the answer is still applied to the user, so no
// granted reward is lost.
class GrantRequest final : public IGameRewardsRequest {
public:
    void Cancel() override { *cancelled = true; }
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    std::shared_ptr<IRequest> request;
};
}  // namespace

void MatchRewardsService::RegisterGameScore(const std::string& matchId, const GameModeDescription* gameModeDescription,
                                            const WagerDescription* wagerDescription, const GameScore& score,
                                            std::int32_t rank) {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    GameEquipmentItem* item = user != nullptr ? GameEquipmentItem::FindOrCreate(*user) : nullptr;
    if (item == nullptr) {
        engine::Log::Warning("[MatchRewardsService.RegisterGameScore] no user or equipment item; score not recorded");
        return;
    }
    if (gameModeDescription == nullptr) {
        // Without a mode the record cannot be granted; it is kept so the grant removes it.
        item->matchId = matchId;
        item->modeId = 0;
        item->scores.push_back(score);
        return;
    }
    item->RegisterGameScore(validationService_, matchId, *gameModeDescription, wagerDescription, score, rank, {});
}

std::shared_ptr<IGameRewardsRequest> MatchRewardsService::TryGrantGameRewards(
    std::function<void(std::shared_ptr<const GameRewards>)> granted) {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    if (user == nullptr) {
        if (granted) granted(nullptr);
        return nullptr;
    }
    const DateTime now = gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
    auto handle = std::make_shared<GrantRequest>();
    std::shared_ptr<bool> cancelled = handle->cancelled;
    auto answered = std::make_shared<bool>(false);
    handle->request = brenmoor::TryGrantGameRewards(
        *user, validationService_, now, [cancelled, answered, granted](std::shared_ptr<GameRewards> rewards) {
            *answered = true;
            if (!*cancelled && granted) granted(std::move(rewards));
        });
    // An answer given at once leaves nothing outstanding.
    if (*answered || !handle->request) return nullptr;
    return handle;
}

}  // namespace brenmoor
