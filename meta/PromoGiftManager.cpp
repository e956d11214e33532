/*
 * Turns the promo gifts open to the user into queued actions and grants each gift's rewards once.
 * TryEnqueuePromoGifts filters the database through IsValid and queues an action per gift; the
 * action shows the received-gift screen, whose open callback leads to ClaimGift, then Claim, the
 * reveal screen and finally EndEvent. The user's history item is the shared record: IsValid reads
 * it when queuing and Claim reads it again, since time may pass in between. Screens are optional,
 * and a missing one is stepped over so that the action still ends.
 */
#include "meta/PromoGiftManager.h"

#include <exception>

#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
// Both slots are function-local statics, shared by all gift actions and empty until an opener is
// installed.
PromoGiftGameAction::RevealOpener& RevealSlot() {
    static PromoGiftGameAction::RevealOpener opener;
    return opener;
}
PromoGiftGameAction::ReceivedOpener& ReceivedSlot() {
    static PromoGiftGameAction::ReceivedOpener opener;
    return opener;
}
}  // namespace

void PromoGiftGameAction::SetRevealOpener(RevealOpener opener) { RevealSlot() = std::move(opener); }
const PromoGiftGameAction::RevealOpener& PromoGiftGameAction::revealOpener() { return RevealSlot(); }
void PromoGiftGameAction::SetReceivedOpener(ReceivedOpener opener) { ReceivedSlot() = std::move(opener); }

void PromoGiftGameAction::Start() {
    if (manager_ == nullptr || description == nullptr) {
        EndEvent.Invoke(this);
        return;
    }
    // Ends once, however often the screens call back.
    auto ended = std::make_shared<bool>(false);
    // The flag lives on the heap because copies of this function can outlast Start and must all
    // see the same value. It also uses this, so the action has to stay alive until the reveal has
    // called back.
    std::function<void()> end = [this, ended] {
        if (*ended) return;
        *ended = true;
        EndEvent.Invoke(this);
    };
    PromoGiftManager* manager = manager_;
    const PromoGiftDescription* gift = description;
    auto opened = std::make_shared<bool>(false);
    std::function<void()> open = [manager, gift, end, opened] {
        if (*opened) return;
        *opened = true;
        manager->ClaimGift(*gift, end);
    };
    // An opener that returns false has shown nothing, so the gift is opened directly; the opened
    // flag keeps a second call from reaching ClaimGift again.
    if (ReceivedSlot() && ReceivedSlot()(*description, open)) return;
    open();
}

PromoGiftManager::PromoGiftManager(IMainController& mainController, IValidationService* validationService,
                                   IGameActionQueue* gameActionQueue, IGameDateTime* gameDateTime)
    : mainController_(&mainController),
      validationService_(validationService),
      gameActionQueue_(gameActionQueue),
      gameDateTime_(gameDateTime) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

void PromoGiftManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

DateTime PromoGiftManager::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

// Not a pure lookup: the item is created when the user has none, so even IsValid can add one to
// the user.
PromoGiftHistoryItem* PromoGiftManager::historyItem() {
    if (localUser_ == nullptr || !DescriptionDatabase::HasInstance()) return nullptr;
    const PromoGiftHistoryItemDescription* description = nullptr;
    try {
        description = DescriptionDatabase::instance().FindDescription<PromoGiftHistoryItemDescription>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PromoGiftManager] ") + e.what());
    }
    if (description == nullptr) return nullptr;
    return localUser_->FindOrCreateItem<PromoGiftHistoryItem>(*description);
}

bool PromoGiftManager::IsValid(const PromoGiftDescription& description, DateTime now) {
    if (localUser_ == nullptr) return false;
    PromoGiftHistoryItem* history = historyItem();
    // Without a history a claim could not be recorded, and the gift would be given again.
    if (history == nullptr || history->IsClaimed(description)) return false;
    // No time group is like an empty one: always open.
    if (description.timeGroup != nullptr && !description.timeGroup->IsActive(now)) return false;
    BrenmoorRequirementContext context(*localUser_);
    return description.requirementGroup.IsSatisfied(context);
}

std::vector<const PromoGiftDescription*> PromoGiftManager::GetValidPromoGifts(DateTime now) {
    std::vector<const PromoGiftDescription*> valid;
    if (!DescriptionDatabase::HasInstance()) return valid;
    try {
        // The list lives outside the try, so gifts found before an exception are still returned.
        // It holds addresses, which the queued actions keep, so the descriptions must outlive
        // those actions.
        for (PromoGiftDescription& gift : DescriptionDatabase::instance().FindDescriptions<PromoGiftDescription>())
            if (IsValid(gift, now)) valid.push_back(&gift);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PromoGiftManager.GetValidPromoGifts] ") + e.what());
    }
    return valid;
}

void PromoGiftManager::TryEnqueuePromoGifts() {
    if (gameActionQueue_ == nullptr) return;
    // The gifts of one main-menu entry are shown before any are looked for again.
    if (gameActionQueue_->HasGameAction<PromoGiftGameAction>()) return;
    for (const PromoGiftDescription* gift : GetValidPromoGifts(Now()))
        gameActionQueue_->EnqueueGameAction(std::make_shared<PromoGiftGameAction>(this, gift));
}

void PromoGiftManager::ClaimGift(const PromoGiftDescription& description, std::function<void()> callback) {
    // The rewards are granted before the reveal, so closing or lacking the screen cannot lose
    // them. For a gift already claimed the list is empty and the reveal is still offered.
    std::vector<std::shared_ptr<const Reward>> rewards = Claim(description);
    const PromoGiftGameAction::RevealOpener& reveal = PromoGiftGameAction::revealOpener();
    if (reveal && reveal(description, rewards, callback)) return;
    if (callback) callback();
}

std::vector<std::shared_ptr<const Reward>> PromoGiftManager::Claim(const PromoGiftDescription& description) {
    std::vector<std::shared_ptr<const Reward>> rewards;
    PromoGiftHistoryItem* history = historyItem();
    if (localUser_ == nullptr || history == nullptr) return rewards;
    // A gift already claimed (a second queued action, say) is not given twice.
    if (history->IsClaimed(description)) return rewards;
    if (validationService_ != nullptr) validationService_->ClaimPromoGift(description);
    // Recorded before any reward is drawn, so a repeated call for this gift while rewards are
    // applied stops at the check above.
    history->Claim(description);
    rewards = description.rewards.CreateRewards(*localUser_);
    // Null rewards are skipped but stay in the returned list, so the reveal opener can meet them.
    for (const auto& reward : rewards)
        if (reward) reward->Apply(*localUser_);
    return rewards;
}

}  // namespace brenmoor
