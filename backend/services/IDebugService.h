#pragma once
// Developer cheats. Only the offline set builds a debug service; the online form exists for
// builds that talk to a development backend. Services without the calls send nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IWebService.h"
#include "core/events/GameMode.h"

namespace brenmoor {

class BaseItem;
class Description;
class ItemDescription;

class IDebugService : public virtual IWebService {
public:
    template <class T>
    using Callback = std::function<void(T*)>;

    virtual void UnlockItems(bool includeInvalidSeason) { (void)includeInvalidSeason; }
    virtual void AddChestFromBucket(const Description& gameModeDescription,
                                    Callback<AddChestFromBucketDebugResultNode> callback) {
        (void)gameModeDescription, (void)callback;
    }
    virtual void AddItem(BaseItem& item, Callback<DebugResultNode> callback) { (void)item, (void)callback; }
    virtual void AddChallengePoints(int32_t points) { (void)points; }
    virtual void AddSnakeMasteryExp(int32_t exp) { (void)exp; }
    virtual void SetItemCount(const ItemDescription& itemDescription, int32_t count) {
        (void)itemDescription, (void)count;
    }
    virtual void SkipToLevel(int32_t level, Callback<SkipToLevelDebugResultNode> callback) {
        (void)level, (void)callback;
    }
    virtual void AddGamesPlayed(GameMode gameMode, int32_t count) { (void)gameMode, (void)count; }
    virtual void EmptyPredefinedRewardsBucket(const Description& gameModeDescription, int32_t entriesLeft) {
        (void)gameModeDescription, (void)entriesLeft;
    }
    virtual void AddTaskProgress(int32_t progress, int32_t slotId) { (void)progress, (void)slotId; }
    // "message" is sent only when not empty.
    virtual void SendGuildGift(const std::string& giftId, const std::string& senderUserId, const std::string& message) {
        (void)giftId, (void)senderUserId, (void)message;
    }
    virtual void DebugGrantTapJoyReward(const std::string& userId, int32_t count) { (void)userId, (void)count; }
    // Sends nothing: forgets the session and continues under a new analytics account.
    virtual void ResetGame(std::function<void()> callback) {
        if (callback) callback();
    }
};

}  // namespace brenmoor
