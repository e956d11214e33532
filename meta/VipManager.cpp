/*
 * Runs the VIP flow on the local user's VIP item: no item means not qualified, and the item then
 * carries the accepted and confirmed states. Two queued actions show their screens through
 * installed openers and make the state change themselves when no screen opens. A confirmation
 * message only sets a flag; the gift action is queued when that flag and the active main menu come
 * together, whichever is second.
 */
#include "meta/VipManager.h"

#include <exception>

#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
// A function-local static is built on first use, so an opener can be installed whatever order the
// program's globals are initialised in.
QualifyVipGameAction::ScreenOpener& QualifyScreen() {
    static QualifyVipGameAction::ScreenOpener opener;
    return opener;
}
VipGiftGameAction::ScreenOpener& GiftScreen() {
    static VipGiftGameAction::ScreenOpener opener;
    return opener;
}
VipManager::SupportMailOpener& SupportMail() {
    static VipManager::SupportMailOpener opener;
    return opener;
}
}  // namespace

void QualifyVipGameAction::SetScreenOpener(ScreenOpener opener) { QualifyScreen() = std::move(opener); }
void VipGiftGameAction::SetScreenOpener(ScreenOpener opener) { GiftScreen() = std::move(opener); }
void VipManager::SetSupportMailOpener(SupportMailOpener opener) { SupportMail() = std::move(opener); }

void QualifyVipGameAction::Start() {
    // The end is raised on this path too, so whoever waits for the action is not left waiting.
    if (vipManager_ == nullptr) {
        EndEvent.Invoke(this);
        return;
    }
    // When the opener returns true, the screen takes over the ending and its closed callback
    // raises EndEvent later. That callback holds a plain this, so the action must live until the
    // screen closes.
    if (QualifyScreen() && QualifyScreen()(*vipManager_, [this] { EndEvent.Invoke(this); })) return;
    // Without a screen the player still qualifies.
    vipManager_->QualifyVip();
    EndEvent.Invoke(this);
}

void VipGiftGameAction::Start() {
    if (vipManager_ == nullptr) {
        EndEvent.Invoke(this);
        return;
    }
    if (GiftScreen() && GiftScreen()(*vipManager_, [this] { EndEvent.Invoke(this); })) return;
    // Without a screen the gift is given all the same, so it is not lost.
    vipManager_->ConfirmVip();
    EndEvent.Invoke(this);
}

VipManager::VipManager(IMainController& mainController, Messenger* messenger, IValidationService* validationService,
                       IGameActionQueue* gameActionQueue, ILocalization* localization)
    : mainController_(&mainController),
      messenger_(messenger),
      validationService_(validationService),
      gameActionQueue_(gameActionQueue),
      localization_(localization) {
    if (DescriptionDatabase::HasInstance()) {
        // A failed lookup leaves the description null. That turns off the offer and the creation
        // of the item, while the rest of the manager keeps working.
        try {
            vipItemDescription_ = DescriptionDatabase::instance().FindDescription<VipItemDescription>();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[VipManager] ") + e.what());
        }
    }
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

void VipManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

VipItem* VipManager::vipItem() const { return localUser_ != nullptr ? localUser_->FindItem<VipItem>() : nullptr; }

bool VipManager::IsAccepted() const {
    const VipItem* item = vipItem();
    return item != nullptr && item->accepted;
}

bool VipManager::IsConfirmed() const {
    const VipItem* item = vipItem();
    return item != nullptr && item->confirmed;
}

void VipManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    const VipItem* item = vipItem();
    // An unconfirmed item passes this test, but TryShowQualify turns down a user who has any VIP
    // item, so the offer reaches only users without one.
    if (item == nullptr || !item->confirmed) TryShowQualify();
}

bool VipManager::TryShowQualify() {
    if (localUser_ == nullptr || vipItemDescription_ == nullptr || vipItem() != nullptr) return false;
    BrenmoorRequirementContext context(*localUser_);
    if (!vipItemDescription_->requirements.IsSatisfied(context)) return false;
    // The result tells that the user meets the conditions, even when there is no queue to show the
    // screen.
    if (gameActionQueue_ != nullptr) gameActionQueue_->EnqueueGameAction(std::make_shared<QualifyVipGameAction>(this));
    return true;
}

VipItem* VipManager::FindOrCreateVipItem() {
    if (localUser_ == nullptr || vipItemDescription_ == nullptr) return nullptr;
    return localUser_->FindOrCreateItem<VipItem>(*vipItemDescription_);
}

void VipManager::QualifyVip() {
    if (validationService_ != nullptr) validationService_->QualifyVip();
    FindOrCreateVipItem();
}

void VipManager::AcceptVip() {
    if (VipItem* item = vipItem()) item->Accept(validationService_);
    // Without localization the text's key name is used as the text.
    const std::string subject = localization_ != nullptr ? localization_->Get(LocalizationIdentifier::VipEmailSubject)
                                                         : std::string("VipEmailSubject");
    const std::string body = localization_ != nullptr ? localization_->Get(LocalizationIdentifier::VipEmailBody)
                                                      : std::string("VipEmailBody");
    if (SupportMail())
        SupportMail()(subject, body);
    else
        engine::Log::Warning("[VipManager.AcceptVip] no mail composer");
}

std::vector<std::shared_ptr<const Reward>> VipManager::ConfirmVip() {
    std::vector<std::shared_ptr<const Reward>> rewards;
    // Creates the item when it is missing, so a confirmation is enough for the gift even if the
    // player did not go through the qualification screen.
    VipItem* item = FindOrCreateVipItem();
    if (item == nullptr) return rewards;
    item->TryConfirm(validationService_, rewards);
    return rewards;
}

// The insert fails for an id seen before, which ends a repeated message. Messages with an empty id
// skip this check and each count as new. The set lives only as long as the manager; across
// restarts it is the item's confirmed state that stops a second gift action.
void VipManager::SendConfirmVip(const std::string& messageId, const std::string& /*senderUserId*/) {
    // Support sends the confirmation from its own account: whoever the sender, it confirms.
    if (!messageId.empty() && !handledMessageIds_.insert(messageId).second) return;
    confirmVipMessageReceived_ = true;
    TryEnqueueConfirmVipGameAction();
}

// A message that came while the menu was inactive has waited in the flag and is acted on here.
void VipManager::Resume() {
    enabled_ = true;
    TryEnqueueConfirmVipGameAction();
}

void VipManager::TryEnqueueConfirmVipGameAction() {
    if (!enabled_ || !confirmVipMessageReceived_) return;
    // The flag is used up before the confirmed test, so one message queues at most one gift
    // action, and a message for a confirmed player is dropped.
    confirmVipMessageReceived_ = false;
    const VipItem* item = vipItem();
    if (item != nullptr && item->confirmed) return;
    if (gameActionQueue_ != nullptr) gameActionQueue_->EnqueueGameAction(std::make_shared<VipGiftGameAction>(this));
}

}  // namespace brenmoor
