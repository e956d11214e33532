#pragma once
// Developer cheats of a run without a backend, applied straight to the offline record: the
// debug clock, currencies, challenge points, chests, items, mastery, task progress, level
// jumps with their rewards, play counters, a whole new game, and guild gifts through the
// offline messenger. Most changes are written at once, even during a match.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IDebugService.h"
#include "data/saves/SaveNodeExtensions.h"

namespace brenmoor {

class GuildApplicationNode;
class LocalUserNode;
class OwnDetailGuildNode;
class OfflineChestService;
class OfflineFakeMessenger;
class OfflineGuildService;
class OfflineUserService;
class OfflineValidationService;

class OfflineDebugService final : public IDebugService {
public:
    OfflineDebugService(OfflineValidationService* offlineValidationService, OfflineChestService* offlineChestService,
                        OfflineGuildService* offlineGuildService, OfflineUserService* offlineUserService,
                        OfflineFakeMessenger* offlineFakeMessenger);

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    LocalUserNode* localUserNode() const;
    OfflineGuildService* offlineGuildService() const { return offlineGuildService_; }
    // The own guild and the sent applications of the guild service's record; none without it.
    OwnDetailGuildNode* ownGuildNode() const;
    std::vector<std::unique_ptr<GuildApplicationNode>>* sentGuildApplications() const;

    // Owns one of every customization item, the cards of the placeholder season only when asked.
    void UnlockItems(bool includeInvalidSeason) override;
    void AddChestFromBucket(const Description& gameModeDescription,
                            Callback<AddChestFromBucketDebugResultNode> callback) override;
    // Applies a drawn chest: the entry is counted in the mode's bucket and the chest added.
    void AddChestFromBucket(const Description& gameModeDescription, const AddChestFromBucketDebugResultNode& result);
    void AddItem(BaseItem& item, Callback<DebugResultNode> callback) override;
    void AddChallengePoints(int32_t points) override;
    void AddSnakeMasteryExp(int32_t exp) override;
    void SetItemCount(const ItemDescription& itemDescription, int32_t count) override;
    void SkipToLevel(int32_t level, Callback<SkipToLevelDebugResultNode> callback) override;
    void AddGamesPlayed(GameMode gameMode, int32_t count) override;
    void EmptyPredefinedRewardsBucket(const Description& gameModeDescription, int32_t entriesLeft) override;
    void AddTaskProgress(int32_t progress, int32_t slotId) override;
    void SendGuildGift(const std::string& giftId, const std::string& senderUserId, const std::string& message) override;
    // An offerwall reward of promo cash, recorded as a fulfilled transaction and announced by
    // the offline messenger.
    void DebugGrantTapJoyReward(const std::string& userId, int32_t count) override;
    void ResetGame(std::function<void()> callback) override;

    // ---- the own guild ----
    // Makes the player the owner; the former owner stays as a member. Nothing (with a warning)
    // when the player is not in the own guild.
    void ForceUserToOwnGuild();
    // A member with a random id; an added owner takes over and the former owner stays as a member.
    void AddUserToLocalGuild(Role role);
    void AcceptOwnGuildApplication(const std::string& otherUserId, const std::string& guildId);
    void RejectOwnGuildApplication(const std::string& guildId);
    // Seconds added to the record's debug clock offset.
    void OffsetTime(float offsetSeconds);
    void ResetTimeOffset();

private:
    void ForceFlush();

    OfflineValidationService* offlineValidationService_;
    OfflineChestService* offlineChestService_;
    OfflineGuildService* offlineGuildService_;
    OfflineUserService* offlineUserService_;
    OfflineFakeMessenger* offlineFakeMessenger_;
    std::string name_ = "Debug";
    std::string url_;
};

}  // namespace brenmoor
