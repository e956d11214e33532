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

// Shows one gift: the claim happens when its screen opens.
class PromoGiftGameAction final : public IGameAction {
public:
    // Opens the reveal menu with the gift's visual and rewards and calls back when it closes;
    // false when there is no menu to show.
    using RevealOpener = std::function<bool(
        const PromoGiftDescription&, const std::vector<std::shared_ptr<const Reward>>&, std::function<void()> closed)>;
    static void SetRevealOpener(RevealOpener opener);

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
