#pragma once
// The validation service of a run without a backend: it applies on the device, to the offline
// user record, the rules the backend's validation endpoints decide (a finished match's rewards
// and chest, level-ups, tutorials, the equipped profile) and writes the save. The client has
// already changed its own user; answers the backend would compute come back after the same
// short waits.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/time/DateTime.h"

namespace brenmoor {

class BucketRewardsItemDescription;
class ChestRewardEntryNode;
class GameEquipmentItemNode;
struct RewardsDescription;
class TaskBoardItemNode;
class TaskSlotNode;
class VipItemNode;
class IGameDateTime;
class LocalUserNode;
class OfflineChallengeService;
class OfflineUserService;
class IdPoolInt32;

class OfflineValidationService final : public IValidationService {
public:
    // The challenge service may be absent; without a clock the system's is read.
    OfflineValidationService(OfflineUserService* offlineUserService, OfflineChallengeService* offlineChallengeService,
                             IGameDateTime* gameDateTime = nullptr);

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    LocalUserNode* localUserNode() const;
    IdPoolInt32& uidPool() const;
    void Flush();
    void ForceFlush();

    // ---- profile ----
    void EquipDeathPellet(int deathPelletId) override;
    void EquipKillEmote(int killEmoteId) override;
    void EquipSkin(int skinId) override;
    void EquipDeathEffect(int deathEffectId) override;
    void EquipSpeedUpEffect(int speedUpEffectId) override;
    void EquipEgg(int eggSkinId) override;
    void EquipAvatar(int avatarId) override;
    void EquipFlag(int flagId) override;
    void UpdateFacebookProfile(bool useFacebookAvatar, bool useFacebookName) override;
    void SaveSnakeSkin(const SnakeSkinItem& item) override;
    void ChangeName(const std::string& name) override;

    // ---- the match ----
    std::shared_ptr<ValidationRequest> EquipGameItems(const Description* powerUpDescription,
                                                      const Description& gameModeDescription,
                                                      std::function<void()> done) override;
    void RegisterGameScore(const std::string& matchId, const GameModeDescription& gameModeDescription,
                           const WagerDescription* wagerDescription, const GameScore& gameScore, int32_t playerRank,
                           const std::vector<TaskProgress>& taskProgresses) override;
    std::shared_ptr<IRequest> GrantGameRewards(
        std::function<void(GrantGameRewardsValidationResultNode*)> callback) override;
    // The server's answer to the registered match, without granting it; none without a
    // registered match.
    std::unique_ptr<GrantGameRewardsValidationResultNode> CreateGrantGameRewardsResult(
        const GameEquipmentItemNode& equipment, const GameModeDescription& gameModeDescription);
    // The next weighted entry of the bucket, its first reward's item added to the record.
    std::unique_ptr<ChestRewardEntryNode> CreateChestRewardEntryNode(LocalUserNode& user,
                                                                     const BucketRewardsItemDescription& bucket);
    void BuyCardItem(const Description& itemDescription) override;
    // Counts the play of the match's mode; the tutorial counts none.
    void StartGame(const GameModeDescription* gameModeDescription = nullptr) override;
    // The wager's price comes off the record, all or nothing.
    void PayWager(const Description& wagerDescription) override;

    // ---- progression ----
    std::shared_ptr<IRequest> LevelUpPlayer(std::function<void(LevelUpValidationResultNode*)> callback) override;
    std::shared_ptr<IRequest> LevelUpSnake(const Description& snakeSkinDescription,
                                           std::function<void(LevelUpValidationResultNode*)> callback) override;
    void CompleteTutorial(const TutorialDescription& tutorialDescription,
                          const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) override;

    void StartTask(int32_t slotId, const Description& bucket, int32_t taskId) override;
    void CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override;
    void DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override;
    void SkipTask(int32_t slotId) override;
    void SkipTaskWithAd(int32_t slotId) override;
    void StartChallenge(int64_t startTime) override;
    void EndChallenge(int64_t startTime) override;
    void RemoveChallengePendingPrize(int64_t startTime) override;
    // Ranks the player in the week's leaderboard and grants that rank's prize; the callback runs
    // before the call returns.
    void ClaimChallengePendingPrize(int64_t startTime, const WeeklyChallengeLeaderboardNode& leaderboardNode,
                                    std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) override;
    // Applies a prize answer obtained elsewhere.
    void ClaimChallengePendingPrize(int64_t startTime, const WeeklyChallengeLeaderboardNode& leaderboardNode,
                                    const ClaimChallengePendingPrizeValidationResultNode& result);
    void ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) override;
    void CollectAchievementReward(int32_t achievementId) override;
    void DismissRateApp(bool forever) override;

    // ---- shop and engagement ----
    // The price is paid whole or the product is not given; the callback runs before the call
    // returns.
    void PurchaseShopProduct(const Description& shopProductDescription,
                             std::function<void(PurchaseShopProductValidationResultNode*)> callback) override;
    // Applies an answer obtained elsewhere; an answer with an error changes nothing.
    void PurchaseShopProduct(const Description& shopProductDescription,
                             const PurchaseShopProductValidationResultNode& result);
    void CompleteVideoAd(const Description& giftVideoAdDescription,
                         std::function<void(CompleteVideoAdValidationResultNode*)> callback) override;
    void CompleteVideoAd(const Description& giftVideoAdDescription, CompleteVideoAdValidationResultNode& result,
                         const std::function<void(CompleteVideoAdValidationResultNode*)>& callback);
    // Grants the boosted rewards the last match's grant recorded.
    void ClaimBoostGameRewards() override;
    std::shared_ptr<IRequest> ClaimCsGift(const std::string& messageId,
                                          const std::vector<std::unique_ptr<ResourceRewardNode>>& gifts,
                                          std::function<void()> callback) override;
    void DeductItemCount(const std::string& messageId, int32_t itemId, int32_t count) override;
    void MigrateLegacyFriends() override;
    // Does not save: the change reaches the file with the next call that saves.
    void UpdateUserSettings(UserSettingsItem& userSettings) override;
    void StartShopOffer(const BaseItem& shopOfferItem) override;
    void QualifyVip() override;
    void AcceptVip() override;
    void ConfirmVip() override;
    void MarkFanVip(const std::string& messageId, int32_t tier) override;
    void RemoveFanVip(const std::string& messageId) override;
    void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) override;
    void SetViewedItems(const std::vector<int32_t>& itemIds) override;
    void ClaimPromoGift(const Description& promoGiftDescription) override;
    void ClaimFacebookIncentive() override;
    void LevelUpBattlePass(int32_t battlePassId) override;
    std::shared_ptr<IRequest> PurchaseBattlePassLevels(int32_t battlePassId, int32_t levelCount,
                                                       std::function<void(ServerResultNode*)> callback) override;
    void RemoveVoucher(const Description& voucherDescription) override;

    // Nothing is queued offline.
    void AddRequest(std::shared_ptr<WebServiceRequest>) override {}
    void StartBatch() override {}
    void EndBatch() override {}

    // The backend's answer to a price that cannot be paid.
    static constexpr const char* kCostsNotMet = "CostsNotMet";
    static constexpr float kShortMinDelay = 0.25f;
    static constexpr float kShortMaxDelay = 0.5f;
    static constexpr float kLongMinDelay = 1.0f;
    static constexpr float kLongMaxDelay = 2.0f;

private:
    template <class F>
    void EditProfile(F&& edit);
    DateTime Now() const;
    // The board, made with one unstarted slot per configured slot on first use; none without
    // a user or a board description.
    TaskBoardItemNode* GetTaskBoard(LocalUserNode& user);
    TaskSlotNode* GetSlot(int32_t slotId);
    void PickTask(LocalUserNode& user, const Description& bucket, int32_t taskId);
    // Grants a rewards description to the record; the granted copies.
    std::vector<std::unique_ptr<ItemNode>> AddRewardItems(LocalUserNode& user, const RewardsDescription& rewards);
    VipItemNode* GetVip(LocalUserNode& user);
    void RegisterShopProductPurchase(LocalUserNode& user, int32_t productId);
    void TryResetPiggyBank(LocalUserNode& user);
    void ApplyTasksProgress(LocalUserNode& user, const GameEquipmentItemNode& equipment);
    void UpdateGameStatistics(LocalUserNode& user, const GameEquipmentItemNode& equipment,
                              const GameModeDescription& gameModeDescription);
    void RecordBoost(LocalUserNode& user, const std::string& matchId, const GrantGameRewardsValidationResultNode& result);
    void DropChest(LocalUserNode& user, const GameEquipmentItemNode& equipment,
                   const GameModeDescription& gameModeDescription, GrantGameRewardsValidationResultNode& result);

    OfflineUserService* offlineUserService_;
    OfflineChallengeService* offlineChallengeService_;
    IGameDateTime* gameDateTime_;
    std::string name_ = "Validation";
    std::string url_;
};

}  // namespace brenmoor
