#include "backend/services/OnlineValidationService.h"

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "data/descriptions/Description.h"
#include "data/items/AccountItems.h"
#include "data/items/ItemDescription.h"
#include "data/items/SnakeSkinItem.h"
#include "data/items/TutorialItems.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {
namespace {
JsonValue::Object One(const char* key, JsonValue value) {
    JsonValue::Object parameters;
    parameters.emplace_back(key, std::move(value));
    return parameters;
}

void SetAll(WebServiceRequest& request, JsonValue::Object parameters) {
    for (auto& [key, value] : parameters) request.SetParameter(key, std::move(value));
}
}  // namespace

void OnlineValidationService::Post(const char* function, JsonValue::Object parameters) {
    auto request = std::make_shared<ValidationRequest>(name_, function, Now(), nullptr);
    SetAll(*request, std::move(parameters));
    AddRequest(std::move(request));
}

void OnlineValidationService::AddRequest(std::shared_ptr<WebServiceRequest> request) {
    if (!request) return;
    if (batchRequest_) {
        batchRequest_->AddRequest(*request);
        return;
    }
    Queue(std::move(request));
}

void OnlineValidationService::StartBatch() {
    if (batchRequest_) EndBatch();
    // No callback: the batch's answer carries nothing for the folded calls, whose own callbacks
    // never run (an empty answer would apply as a grant without rewards).
    batchRequest_ = std::make_shared<ProcessBatchRequest>(Now(), nullptr);
}

void OnlineValidationService::EndBatch() {
    if (!batchRequest_) return;
    std::shared_ptr<ProcessBatchRequest> batch = std::move(batchRequest_);
    batchRequest_.reset();
    if (batch->requestCount() > 0) Queue(std::move(batch));
}

void OnlineValidationService::EquipDeathPellet(int id) {
    Post("EquipDeathPellet", One("deathPelletId", JsonValue(id)));
}
void OnlineValidationService::EquipKillEmote(int id) { Post("EquipKillEmote", One("killEmoteId", JsonValue(id))); }
void OnlineValidationService::EquipSkin(int id) { Post("EquipSkin", One("skinId", JsonValue(id))); }
void OnlineValidationService::EquipDeathEffect(int id) {
    Post("EquipDeathEffect", One("deathEffectId", JsonValue(id)));
}
void OnlineValidationService::EquipSpeedUpEffect(int id) {
    Post("EquipSpeedupEffect", One("speedupEffectId", JsonValue(id)));
}
void OnlineValidationService::EquipEgg(int id) { Post("EquipEgg", One("eggSkinId", JsonValue(id))); }
void OnlineValidationService::EquipAvatar(int id) { Post("EquipAvatar", One("avatarId", JsonValue(id))); }
void OnlineValidationService::EquipFlag(int id) { Post("EquipFlag", One("flagId", JsonValue(id))); }

void OnlineValidationService::UpdateFacebookProfile(bool useFacebookAvatar, bool useFacebookName) {
    JsonValue::Object parameters;
    parameters.emplace_back("useFacebookAvatar", JsonValue(useFacebookAvatar));
    parameters.emplace_back("useFacebookName", JsonValue(useFacebookName));
    Post("UpdateFacebookProfile", std::move(parameters));
}

void OnlineValidationService::SaveSnakeSkin(const SnakeSkinItem& item) {
    JsonValue::Object parameters;
    parameters.emplace_back("headColorId", JsonValue(item.headColorId));
    parameters.emplace_back("itemId",
                            JsonValue(item.itemDescription() != nullptr ? item.itemDescription()->id : int32_t{0}));
    JsonValue::Array segments;
    for (const auto& segment : item.segments) segments.push_back(segment.WriteSaveData()->ToDictionary());
    parameters.emplace_back("segments", JsonValue(std::move(segments)));
    parameters.emplace_back("tailColorId", JsonValue(item.tailColorId));
    Post("SaveSnakeSkin", std::move(parameters));
}

void OnlineValidationService::ChangeName(const std::string& name) { Post("ChangeName", One("name", JsonValue(name))); }

std::shared_ptr<ValidationRequest> OnlineValidationService::EquipGameItems(const Description* powerUpDescription,
                                                                           const Description& gameModeDescription,
                                                                           std::function<void()> callback) {
    auto request = std::make_shared<ValidationRequest>(name_, "EquipGameItems", Now(),
                                                       [callback = std::move(callback)](WebServiceRequest&) {
                                                           if (callback) callback();
                                                           return true;
                                                       });
    request->SetParameter("powerupId", JsonValue(powerUpDescription != nullptr ? powerUpDescription->id : -1));
    request->SetParameter("modeId", JsonValue(gameModeDescription.id));
    AddRequest(request);
    return request;
}

std::shared_ptr<IRequest> OnlineValidationService::GrantGameRewards(
    std::function<void(GrantGameRewardsValidationResultNode*)> callback) {
    auto request = GameRewardsRequest::Create(name_, "GrantGameRewards", Now(), std::move(callback));
    AddRequest(request);
    return request;
}

void OnlineValidationService::BuyCardItem(const Description& item) {
    Post("BuyCardItem", One("cardId", JsonValue(item.id)));
}
void OnlineValidationService::StartChallenge(int64_t startTime) {
    Post("StartChallenge", One("startTime", JsonValue(startTime)));
}
void OnlineValidationService::EndChallenge(int64_t startTime) {
    Post("EndChallenge", One("startTime", JsonValue(startTime)));
}

void OnlineValidationService::ClaimChallengePendingPrize(
    int64_t startTime, const WeeklyChallengeLeaderboardNode&,
    std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) {
    auto request =
        ClaimChallengePendingPrizeRequest::Create(name_, "ClaimChallengePendingPrize", Now(), std::move(callback));
    request->SetParameter("startTime", JsonValue(startTime));
    AddRequest(request);
}

void OnlineValidationService::RemoveChallengePendingPrize(int64_t startTime) {
    Post("RemoveChallengePendingPrize", One("startTime", JsonValue(startTime)));
}
void OnlineValidationService::ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) {
    JsonValue::Array progresses;
    for (const Achievement* achievement : achievements)
        if (achievement != nullptr) progresses.push_back(achievement->WriteProgressData()->ToDictionary());
    Post("ReportAchievementsProgress", One("progresses", JsonValue(std::move(progresses))));
}

void OnlineValidationService::CollectAchievementReward(int32_t achievementId) {
    Post("CollectAchievementReward", One("achievementId", JsonValue(achievementId)));
}

void OnlineValidationService::CompleteTutorial(const TutorialDescription& tutorialDescription,
                                               const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) {
    JsonValue::Array rewardItems;
    for (const auto& item : rewardedItems)
        if (item) rewardItems.push_back(item->WriteItemNode()->ToDictionary());
    JsonValue::Object parameters;
    parameters.emplace_back("tutorialId", JsonValue(tutorialDescription.id));
    parameters.emplace_back("rewardItems", JsonValue(std::move(rewardItems)));
    Post("CompleteTutorial", std::move(parameters));
}

std::shared_ptr<IRequest> OnlineValidationService::LevelUpPlayer(
    std::function<void(LevelUpValidationResultNode*)> callback) {
    auto request = LevelUpRequest::Create(name_, "LevelUpPlayer", Now(), std::move(callback));
    AddRequest(request);
    return request;
}

std::shared_ptr<IRequest> OnlineValidationService::LevelUpSnake(
    const Description& snakeSkinDescription, std::function<void(LevelUpValidationResultNode*)> callback) {
    auto request = LevelUpRequest::Create(name_, "LevelUpSnake", Now(), std::move(callback));
    request->SetParameter("itemId", JsonValue(snakeSkinDescription.id));
    AddRequest(request);
    return request;
}

void OnlineValidationService::StartTask(int32_t slotId, const Description& bucket, int32_t taskId) {
    JsonValue::Object parameters;
    parameters.emplace_back("slotId", JsonValue(slotId));
    parameters.emplace_back("bucketId", JsonValue(bucket.id));
    parameters.emplace_back("taskId", JsonValue(taskId));
    Post("StartTask", std::move(parameters));
}

void OnlineValidationService::RemoveFanVip(const std::string& messageId) {
    Post("RemoveFanVip", One("messageId", JsonValue(messageId)));
}

void OnlineValidationService::DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
    JsonValue::Object parameters;
    parameters.emplace_back("slotId", JsonValue(slotId));
    parameters.emplace_back("nextBucketId", JsonValue(bucket.id));
    parameters.emplace_back("nextTaskId", JsonValue(nextTaskId));
    Post("DiscardTask", std::move(parameters));
}

void OnlineValidationService::CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
    JsonValue::Object parameters;
    parameters.emplace_back("slotId", JsonValue(slotId));
    parameters.emplace_back("nextBucketId", JsonValue(bucket.id));
    parameters.emplace_back("nextTaskId", JsonValue(nextTaskId));
    Post("CompleteTask", std::move(parameters));
}

void OnlineValidationService::SkipTask(int32_t slotId) { Post("SkipTask", One("slotId", JsonValue(slotId))); }
void OnlineValidationService::SkipTaskWithAd(int32_t slotId) {
    Post("SkipTaskWithAd", One("slotId", JsonValue(slotId)));
}

void OnlineValidationService::RedeemVoucher(const Description& voucher, const Description& item) {
    JsonValue::Object parameters;
    parameters.emplace_back("voucherId", JsonValue(voucher.id));
    parameters.emplace_back("itemId", JsonValue(item.id));
    Post("RedeemVoucher", std::move(parameters));
}

void OnlineValidationService::RemoveVoucher(const Description& voucher) {
    Post("RemoveVoucher", One("voucherId", JsonValue(voucher.id)));
}

void OnlineValidationService::MarkFanVip(const std::string& messageId, int32_t) {
    Post("MarkFanVip", One("messageId", JsonValue(messageId)));
}

void OnlineValidationService::PurchaseShopProduct(
    const Description& product, std::function<void(PurchaseShopProductValidationResultNode*)> callback) {
    auto request = PurchaseShopProductRequest::Create(name_, "PurchaseShopProduct", Now(), std::move(callback));
    request->SetParameter("shopProductId", JsonValue(product.id));
    AddRequest(request);
}

void OnlineValidationService::PurchaseIap(int32_t iapId, const std::string& skuId, const std::string& transactionId,
                                          std::function<void(PurchaseIapValidationResultNode*)> callback) {
    auto request = PurchaseIapRequest::Create(name_, "PurchaseIap", Now(), std::move(callback));
    request->SetParameter("iapId", JsonValue(iapId));
    request->SetParameter("skuId", JsonValue(skuId));
    request->SetParameter("transactionId", JsonValue(transactionId));
    AddRequest(request);
}

void OnlineValidationService::StartShopOffer(const BaseItem& offer) {
    if (offer.itemDescription() == nullptr) return;
    Post("StartShopOffer", One("offerId", JsonValue(offer.itemDescription()->id)));
}

void OnlineValidationService::CompleteVideoAd(const Description& gift,
                                              std::function<void(CompleteVideoAdValidationResultNode*)> callback) {
    auto request = CompleteVideoAdRequest::Create(name_, "CompleteVideoAd", Now(), std::move(callback));
    request->SetParameter("itemId", JsonValue(gift.id));
    AddRequest(request);
}

void OnlineValidationService::ClaimBoostGameRewards() { Post("ClaimBoostGameRewards"); }

void OnlineValidationService::SetViewedItems(const std::vector<int32_t>& itemIds) {
    JsonValue::Array ids;
    for (int32_t id : itemIds) ids.emplace_back(id);
    Post("SetViewedItems", One("itemIds", JsonValue(std::move(ids))));
}

void OnlineValidationService::DismissRateApp(bool forever) {
    Post("DismissRateApp", One("forever", JsonValue(forever)));
}
void OnlineValidationService::ClaimPromoGift(const Description& gift) {
    Post("ClaimPromoGift", One("giftId", JsonValue(gift.id)));
}
void OnlineValidationService::QualifyVip() { Post("QualifyVip"); }
void OnlineValidationService::AcceptVip() { Post("AcceptVip"); }
void OnlineValidationService::ConfirmVip() { Post("ConfirmVip"); }

std::shared_ptr<IRequest> OnlineValidationService::ClaimCsGift(const std::string& messageId,
                                                               const std::vector<std::unique_ptr<ResourceRewardNode>>&,
                                                               std::function<void()> callback) {
    auto request = std::make_shared<ValidationRequest>(name_, "ClaimCsGift", Now(),
                                                       [callback = std::move(callback)](WebServiceRequest&) {
                                                           if (callback) callback();
                                                           return true;
                                                       });
    request->SetParameter("messageId", JsonValue(messageId));
    AddRequest(request);
    return request;
}

void OnlineValidationService::DeductItemCount(const std::string& messageId, int32_t, int32_t) {
    Post("DeductItemCount", One("messageId", JsonValue(messageId)));
}
void OnlineValidationService::ClaimFacebookIncentive() { Post("ClaimFacebookIncentive"); }
void OnlineValidationService::MigrateLegacyFriends() { Post("MigrateLegacyFriends"); }
void OnlineValidationService::LevelUpBattlePass(int32_t battlePassId) {
    Post("LevelUpBattlePass", One("battlePassId", JsonValue(battlePassId)));
}

std::shared_ptr<IRequest> OnlineValidationService::PurchaseBattlePassLevels(
    int32_t battlePassId, int32_t levelCount, std::function<void(ServerResultNode*)> callback) {
    auto request = ValidationRequest::Create(name_, "PurchaseBattlePassLevels", Now(), std::move(callback));
    request->SetParameter("battlePassId", JsonValue(battlePassId));
    request->SetParameter("levelCount", JsonValue(levelCount));
    AddRequest(request);
    return request;
}

void OnlineValidationService::UpdateUserSettings(UserSettingsItem& userSettings) {
    Post("UpdateUserSettings", One("userSettings", userSettings.WriteItemNode()->ToDictionary()));
}

void OnlineValidationService::RegisterFirebaseToken(const std::string& installationId, const std::string& pushToken) {
    JsonValue::Object parameters;
    parameters.emplace_back("installationId", JsonValue(installationId));
    parameters.emplace_back("pushToken", JsonValue(pushToken));
    Post("RegisterFirebaseToken", std::move(parameters));
}
void OnlineValidationService::RemoveFirebaseToken(const std::string& installationId) {
    Post("RemoveFirebaseToken", One("installationId", JsonValue(installationId)));
}
void OnlineValidationService::SendPushMessage(const std::string& installationId) {
    Post("SendPushMessage", One("installationId", JsonValue(installationId)));
}

}  // namespace brenmoor
