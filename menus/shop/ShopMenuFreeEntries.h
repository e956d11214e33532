#pragma once
// The shop's free and special rows: the free chest (open when its unlock time has come), the
// free gift video (open while a view is left in its period), the contents card of a chest sold
// as a shop product, and the Facebook sign-in incentive. The two free rows switch between an
// open and a locked panel and, while locked, wait for exactly the next unlock on the game clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AdManager;
class AppointmentTimeLeftText;
struct DateTime;
class GameLoginMenuSocialPlatformEntryStatus;
class GiftVideoAdItem;
class GiftVideoAdItemDescription;
class IGameDateTime;
class ISocialPlatformManager;
class MenuBase;
class PurchaseManager;
class QueuedChestBaseRewardEntry;
class QueuedChestCosmeticRewardEntry;
class QueuedChestItem;
class QueuedChestItemDescription;
class ShopProductDescription;

class FreeChestPurchaseEntry : public engine::Component {
public:
    static constexpr int32_t FREE_QUEUED_CHEST_DESCRIPTION_ID = 53000;

    engine::GameObject* openPanel = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    AppointmentTimeLeftText* timeLeftText = nullptr;
    const QueuedChestItemDescription* queuedChestItemDescription = nullptr;
    QueuedChestItem* queuedChestItem = nullptr;
    IGameDateTime* gameDateTime = nullptr;
    engine::RoutineHandle refreshRoutine;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnOpenClick();

private:
    bool started_ = false;
};

class FreeGiftPurchaseEntry : public engine::Component {
public:
    engine::GameObject* openPanel = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    AppointmentTimeLeftText* timeLeftText = nullptr;
    const GiftVideoAdItemDescription* giftVideoAdItemDescription = nullptr;
    GiftVideoAdItem* giftVideoAdItem = nullptr;
    engine::RoutineHandle refreshRoutine;
    engine::GameObject* claimText = nullptr;
    engine::GameObject* watchText = nullptr;
    PurchaseManager* purchaseManager = nullptr;
    AdManager* adManager = nullptr;
    IGameDateTime* gameDateTime = nullptr;
    // The id of the gift-video description.
    int32_t giftVideoAdType = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();
    void RefreshLabel();
    void OnOpenClick();

private:
    bool started_ = false;
    engine::Subscription purchaseCompleted_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class PurchaseChestItemsPurchaseEntry : public engine::Component, public ILocalizable {
public:
    const ShopProductDescription* shopProductDescription = nullptr;
    // The id of the shop product.
    int32_t shopProductReference = 0;
    engine::Text* nameText = nullptr;
    std::vector<QueuedChestBaseRewardEntry*> rewardEntries;
    QueuedChestCosmeticRewardEntry* cosmeticRewardEntry = nullptr;
    bool started = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // A language loaded while shown names the product in it.
    void Localize() override { WriteName(); }

private:
    void WriteName();
    void FillRows();
};

class FacebookIncentiveShopEntry : public engine::Component, public ILocalizable {
public:
    GameLoginMenuSocialPlatformEntryStatus* status = nullptr;
    engine::Text* rewardCount = nullptr;
    engine::Text* advantageLabel = nullptr;
    ISocialPlatformManager* socialPlatformManager = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Localize() override { WriteTexts(); }

private:
    void WriteTexts();
    engine::Subscription authenticated_;
};

}  // namespace brenmoor
