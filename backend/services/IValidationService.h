#pragma once
// Changes of the player's inventory and progress that the backend confirms. The client
// changes its local user first and reports the change here. Services without the calls (the
// stand-ins) send nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/IWebService.h"
#include "data/items/IItemValidationService.h"
#include "data/items/TaskBoard.h"

namespace brenmoor {

class Achievement;
class BaseItem;
class Description;
class GameModeDescription;
class IRequest;
class TutorialDescription;
class UserSettingsItem;
class WagerDescription;
class WeeklyChallengeLeaderboardNode;
class ResourceRewardNode;
class WebServiceRequest;

class IValidationService : public virtual IWebService, public IItemValidationService {
public:
    void EquipDeathPellet(int deathPelletId) override { (void)deathPelletId; }
    void EquipKillEmote(int killEmoteId) override { (void)killEmoteId; }
    void EquipSkin(int skinId) override { (void)skinId; }
    void EquipDeathEffect(int deathEffectId) override { (void)deathEffectId; }
    void EquipSpeedUpEffect(int speedUpEffectId) override { (void)speedUpEffectId; }
    void EquipEgg(int eggSkinId) override { (void)eggSkinId; }
    void EquipAvatar(int avatarId) override { (void)avatarId; }
    void EquipFlag(int flagId) override { (void)flagId; }
    void UpdateFacebookProfile(bool useFacebookAvatar, bool useFacebookName) override {
        (void)useFacebookAvatar, (void)useFacebookName;
    }
    void SaveSnakeSkin(const SnakeSkinItem& item) override { (void)item; }
    void ChangeName(const std::string& name) override { (void)name; }
    // Queues the validation call that equips a match's power-up (or none, sent as -1) for its
    // mode; done runs once the backend confirmed. A service without the call confirms at once,
    // so a match never waits on it.
    virtual std::shared_ptr<ValidationRequest> EquipGameItems(const Description* powerUpDescription,
                                                              const Description& gameModeDescription,
                                                              std::function<void()> done) {
        (void)powerUpDescription, (void)gameModeDescription;
        if (done) done();
        return nullptr;
    }
    virtual std::shared_ptr<IRequest> GrantGameRewards(
        std::function<void(GrantGameRewardsValidationResultNode*)> callback) {
        (void)callback;
        return nullptr;
    }
    virtual void BuyCardItem(const Description& itemDescription) { (void)itemDescription; }
    // Nothing is sent for these two. The mode is that of the match that starts (none when
    // unknown); a service that keeps the record counts the play by it.
    virtual void StartGame(const GameModeDescription* gameModeDescription = nullptr) { (void)gameModeDescription; }
    // The match that starts carries this wager: a service that keeps the record takes its price
    // there. A backend reached over the network is told of the wager with the score instead.
    virtual void PayWager(const Description& wagerDescription) { (void)wagerDescription; }
    virtual void RegisterGameScore(const std::string& matchId, const GameModeDescription& gameModeDescription,
                                   const WagerDescription* wagerDescription, const GameScore& gameScore,
                                   int32_t playerRank, const std::vector<TaskProgress>& taskProgresses) {
        (void)matchId, (void)gameModeDescription, (void)wagerDescription, (void)gameScore, (void)playerRank,
            (void)taskProgresses;
    }
    // The leaderboard is the week's final one: the backend ranks the player itself, a service on
    // the device ranks from it.
    virtual void ClaimChallengePendingPrize(
        int64_t startTime, const WeeklyChallengeLeaderboardNode& leaderboardNode,
        std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) {
        (void)startTime, (void)leaderboardNode, (void)callback;
    }
    // One progress entry per achievement, in the given order.
    virtual void ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) { (void)achievements; }
    virtual void CollectAchievementReward(int32_t achievementId) { (void)achievementId; }
    virtual void CompleteTutorial(const TutorialDescription& tutorialDescription,
                                  const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) {
        (void)tutorialDescription, (void)rewardedItems;
    }
    virtual std::shared_ptr<IRequest> LevelUpPlayer(std::function<void(LevelUpValidationResultNode*)> callback) {
        (void)callback;
        return nullptr;
    }
    virtual std::shared_ptr<IRequest> LevelUpSnake(const Description& snakeSkinDescription,
                                                   std::function<void(LevelUpValidationResultNode*)> callback) {
        (void)snakeSkinDescription, (void)callback;
        return nullptr;
    }
    virtual void RemoveFanVip(const std::string& messageId) { (void)messageId; }
    // Queues the validation call "RedeemVoucher" with voucherId and itemId.
    virtual void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) {
        (void)voucherDescription, (void)itemDescription;
    }
    virtual void RemoveVoucher(const Description& voucherDescription) { (void)voucherDescription; }
    virtual void MarkFanVip(const std::string& messageId, int32_t tier) { (void)messageId, (void)tier; }
    virtual void PurchaseShopProduct(const Description& shopProductDescription,
                                     std::function<void(PurchaseShopProductValidationResultNode*)> callback) {
        (void)shopProductDescription, (void)callback;
    }
    // The offer item just started (or started again): the backend keeps its saved form.
    virtual void StartShopOffer(const BaseItem& shopOfferItem) { (void)shopOfferItem; }
    // Reports a completed store purchase of the product (its id) with the store's transaction
    // id; the answer carries the granted items. A service without the call answers at once
    // with the error "NotSupported", so a purchase never waits on it.
    virtual void PurchaseIap(int32_t iapId, const std::string& skuId, const std::string& transactionId,
                             std::function<void(PurchaseIapValidationResultNode*)> callback) {
        (void)iapId, (void)skuId, (void)transactionId;
        if (!callback) return;
        PurchaseIapValidationResultNode answer;
        answer.error = "NotSupported";
        callback(&answer);
    }
    // Folds the request into the open batch, or queues it.
    virtual void AddRequest(std::shared_ptr<WebServiceRequest> request) { (void)request; }
    virtual void StartBatch() {}
    virtual void EndBatch() {}
    virtual void CompleteVideoAd(const Description& giftVideoAdDescription,
                                 std::function<void(CompleteVideoAdValidationResultNode*)> callback) {
        (void)giftVideoAdDescription, (void)callback;
    }
    virtual void ClaimBoostGameRewards() {}
    virtual void SetViewedItems(const std::vector<int32_t>& itemIds) { (void)itemIds; }
    void DismissRateApp(bool forever) override { (void)forever; }
    virtual void ClaimPromoGift(const Description& promoGiftDescription) { (void)promoGiftDescription; }
    virtual void QualifyVip() {}
    virtual void AcceptVip() {}
    virtual void ConfirmVip() {}
    // The gifts and the deduction are those the message carries; the backend reads them from
    // its own copy of the message, a service on the device applies them as given.
    virtual std::shared_ptr<IRequest> ClaimCsGift(const std::string& messageId,
                                                  const std::vector<std::unique_ptr<ResourceRewardNode>>& gifts,
                                                  std::function<void()> callback) {
        (void)messageId, (void)gifts, (void)callback;
        return nullptr;
    }
    virtual void DeductItemCount(const std::string& messageId, int32_t itemId, int32_t count) {
        (void)messageId, (void)itemId, (void)count;
    }
    virtual void ClaimFacebookIncentive() {}
    virtual void MigrateLegacyFriends() {}
    virtual void LevelUpBattlePass(int32_t battlePassId) { (void)battlePassId; }
    virtual std::shared_ptr<IRequest> PurchaseBattlePassLevels(int32_t battlePassId, int32_t levelCount,
                                                               std::function<void(ServerResultNode*)> callback) {
        (void)battlePassId, (void)levelCount, (void)callback;
        return nullptr;
    }
    virtual void UpdateUserSettings(UserSettingsItem& userSettings) { (void)userSettings; }
};

}  // namespace brenmoor
