#pragma once
// Every inventory change the backend confirms, as storable validation requests; between
// StartBatch and EndBatch the calls fold into one "ProcessBatch" request.
#include <string>
#include <utility>

#include "backend/requests/ProcessBatchRequest.h"
#include "backend/services/IValidationService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineValidationService final : public OnlineWebService, public IValidationService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Validation";
    OnlineValidationService(std::string url, std::string apiKey, WebServiceRequestManager* requests,
                            IGameDateTime* clock = nullptr)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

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
    std::shared_ptr<ValidationRequest> EquipGameItems(const Description* powerUpDescription,
                                                      const Description& gameModeDescription,
                                                      std::function<void()> callback) override;
    std::shared_ptr<IRequest> GrantGameRewards(
        std::function<void(GrantGameRewardsValidationResultNode*)> callback) override;
    void BuyCardItem(const Description& itemDescription) override;
    void StartChallenge(int64_t startTime) override;
    void EndChallenge(int64_t startTime) override;
    void ClaimChallengePendingPrize(
        int64_t startTime, const WeeklyChallengeLeaderboardNode& leaderboardNode,
        std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) override;
    void RemoveChallengePendingPrize(int64_t startTime) override;
    void ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) override;
    void CollectAchievementReward(int32_t achievementId) override;
    void CompleteTutorial(const TutorialDescription& tutorialDescription,
                          const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) override;
    std::shared_ptr<IRequest> LevelUpPlayer(std::function<void(LevelUpValidationResultNode*)> callback) override;
    std::shared_ptr<IRequest> LevelUpSnake(const Description& snakeSkinDescription,
                                           std::function<void(LevelUpValidationResultNode*)> callback) override;
    void StartTask(int32_t slotId, const Description& bucket, int32_t taskId) override;
    void RemoveFanVip(const std::string& messageId) override;
    void DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override;
    void CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override;
    void SkipTask(int32_t slotId) override;
    void SkipTaskWithAd(int32_t slotId) override;
    void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) override;
    void RemoveVoucher(const Description& voucherDescription) override;
    void MarkFanVip(const std::string& messageId, int32_t tier) override;
    void PurchaseShopProduct(const Description& shopProductDescription,
                             std::function<void(PurchaseShopProductValidationResultNode*)> callback) override;
    void PurchaseIap(int32_t iapId, const std::string& skuId, const std::string& transactionId,
                     std::function<void(PurchaseIapValidationResultNode*)> callback) override;
    void StartShopOffer(const BaseItem& shopOfferItem) override;
    void AddRequest(std::shared_ptr<WebServiceRequest> request) override;
    void StartBatch() override;
    void EndBatch() override;
    void CompleteVideoAd(const Description& giftVideoAdDescription,
                         std::function<void(CompleteVideoAdValidationResultNode*)> callback) override;
    void ClaimBoostGameRewards() override;
    void SetViewedItems(const std::vector<int32_t>& itemIds) override;
    void DismissRateApp(bool forever) override;
    void ClaimPromoGift(const Description& promoGiftDescription) override;
    void QualifyVip() override;
    void AcceptVip() override;
    void ConfirmVip() override;
    std::shared_ptr<IRequest> ClaimCsGift(const std::string& messageId,
                                          const std::vector<std::unique_ptr<ResourceRewardNode>>& gifts,
                                          std::function<void()> callback) override;
    void DeductItemCount(const std::string& messageId, int32_t itemId, int32_t count) override;
    void ClaimFacebookIncentive() override;
    void MigrateLegacyFriends() override;
    void LevelUpBattlePass(int32_t battlePassId) override;
    std::shared_ptr<IRequest> PurchaseBattlePassLevels(int32_t battlePassId, int32_t levelCount,
                                                       std::function<void(ServerResultNode*)> callback) override;
    void UpdateUserSettings(UserSettingsItem& userSettings) override;
    void RegisterFirebaseToken(const std::string& installationId, const std::string& pushToken);
    void RemoveFirebaseToken(const std::string& installationId);
    void SendPushMessage(const std::string& installationId);

    // The open batch; none outside StartBatch..EndBatch.
    const ProcessBatchRequest* batchRequest() const { return batchRequest_.get(); }

private:
    // A ValidationRequest of the function with the parameters in order, handed to AddRequest.
    void Post(const char* function, JsonValue::Object parameters = {});

    std::shared_ptr<ProcessBatchRequest> batchRequest_;
};

}  // namespace brenmoor
