#pragma once
// Finds the promo gifts valid now, queues one game action per gift, and claims a gift when its
// screen is shown.
#include <functional>
#include <memory>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "meta/shop/PromoGifts.h"

namespace brenmoor {

class IGameActionQueue;
class IGameDateTime;
class IValidationService;
class PromoGiftManager;

// Shows one gift on the received-gift screen; opening the gift there claims it, and the
// action ends when the reveal that follows calls back. Without a received-gift screen the gift
// is opened at once.
class PromoGiftGameAction final : public IGameAction {
public:
    // Opens the received-gift screen; `open` is called when the player opens the gift. False
    // when there is no screen to show.
    using ReceivedOpener = std::function<bool(const PromoGiftDescription&, std::function<void()> open)>;
    static void SetReceivedOpener(ReceivedOpener opener);
    // Opens the reveal screen with the gift's visual and rewards over the top menu and calls
    // back when it closes; false when there is no screen to show.
    using RevealOpener = std::function<bool(
        const PromoGiftDescription&, const std::vector<std::shared_ptr<const Reward>>&, std::function<void()> closed)>;
    static void SetRevealOpener(RevealOpener opener);
    static const RevealOpener& revealOpener();

    PromoGiftGameAction(PromoGiftManager* manager, const PromoGiftDescription* description)
        : description(description), manager_(manager) {}
    void Start() override;

    const PromoGiftDescription* description;

private:
    PromoGiftManager* manager_;
};

class PromoGiftManager {
public:
    PromoGiftManager(IMainController& mainController, IValidationService* validationService,
                     IGameActionQueue* gameActionQueue, IGameDateTime* gameDateTime = nullptr);
    PromoGiftManager(const PromoGiftManager&) = delete;
    PromoGiftManager& operator=(const PromoGiftManager&) = delete;

    // The user's history item, found or created; none without a user or its description.
    PromoGiftHistoryItem* historyItem();
    // Not claimed, its window open at now and its requirements met, tested in this order.
    bool IsValid(const PromoGiftDescription& description, DateTime now);
    std::vector<const PromoGiftDescription*> GetValidPromoGifts(DateTime now);
    // Nothing while a gift action runs or waits; otherwise queues every valid gift, in database
    // order.
    void TryEnqueuePromoGifts();
    // Reports the claim, records it, draws and applies the rewards; the rewards drawn.
    std::vector<std::shared_ptr<const Reward>> Claim(const PromoGiftDescription& description);
    // Claims the gift and shows its reveal; the callback runs when the reveal is done.
    void ClaimGift(const PromoGiftDescription& description, std::function<void()> callback);

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    DateTime Now() const;

    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IValidationService* validationService_;
    IGameActionQueue* gameActionQueue_;
    IGameDateTime* gameDateTime_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PromoGiftManager"};
};

}  // namespace brenmoor
