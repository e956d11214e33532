#pragma once
// The VIP programme: offers qualification to players who meet the requirements, opens the
// support mail on acceptance, and hands out the one-off gift once customer support confirms the
// player through a messenger message.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "meta/shop/VipItem.h"

namespace brenmoor {

class ILocalization;
class IGameActionQueue;
class IValidationService;
class Messenger;
class VipManager;

// Shows the qualification screen; the screen's opening qualifies the player.
class QualifyVipGameAction final : public IGameAction {
public:
    // Opens the screen and calls back when it closes; false when there is no screen to show.
    using ScreenOpener = std::function<bool(VipManager&, std::function<void()> closed)>;
    static void SetScreenOpener(ScreenOpener opener);
    explicit QualifyVipGameAction(VipManager* vipManager) : vipManager_(vipManager) {}
    void Start() override;

private:
    VipManager* vipManager_;
};

// Shows the gift screen, whose open button confirms the player and grants the gift.
class VipGiftGameAction final : public IGameAction {
public:
    using ScreenOpener = std::function<bool(VipManager&, std::function<void()> closed)>;
    static void SetScreenOpener(ScreenOpener opener);
    explicit VipGiftGameAction(VipManager* vipManager) : vipManager_(vipManager) {}
    void Start() override;

private:
    VipManager* vipManager_;
};

class VipManager {
public:
    // Opens the platform's mail composer for customer support (the root installs it).
    using SupportMailOpener = std::function<void(std::string_view subject, std::string_view body)>;
    static void SetSupportMailOpener(SupportMailOpener opener);

    // The messenger's confirmation messages reach SendConfirmVip through the root.
    VipManager(IMainController& mainController, Messenger* messenger, IValidationService* validationService,
               IGameActionQueue* gameActionQueue, ILocalization* localization);
    VipManager(const VipManager&) = delete;
    VipManager& operator=(const VipManager&) = delete;

    bool IsQualified() const { return vipItem() != nullptr; }
    bool IsAccepted() const;
    bool IsConfirmed() const;
    // What the support mail's subject shows.
    bool isVipStatusConfirmed() const { return IsConfirmed(); }
    VipStatus status() const { return vipItem() != nullptr ? vipItem()->status() : VipStatus::NotVIP; }
    VipItem* vipItem() const;
    const VipItemDescription* vipItemDescription() const { return vipItemDescription_; }
    bool enabled() const { return enabled_; }
    bool confirmVipMessageReceived() const { return confirmVipMessageReceived_; }

    // Queues the qualification screen when the user has no VIP item and meets the requirements.
    bool TryShowQualify();
    void QualifyVip();
    void AcceptVip();
    // The gift's rewards; none when already confirmed.
    std::vector<std::shared_ptr<const Reward>> ConfirmVip();
    // A confirmation message of the messenger: only one the backend sent (no sender user) is
    // taken, and each message once.
    void SendConfirmVip(const std::string& messageId, const std::string& senderUserId);
    // The main menu became active / inactive.
    void Resume();
    void Suspend() { enabled_ = false; }
    void Destroy();

    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void TryEnqueueConfirmVipGameAction();
    VipItem* FindOrCreateVipItem();

    IMainController* mainController_;
    Messenger* messenger_;
    BrenmoorLocalUser* localUser_ = nullptr;
    bool confirmVipMessageReceived_ = false;
    const VipItemDescription* vipItemDescription_ = nullptr;
    IValidationService* validationService_;
    IGameActionQueue* gameActionQueue_;
    ILocalization* localization_;
    bool enabled_ = false;
    std::set<std::string> handledMessageIds_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"VipManager"};
};

}  // namespace brenmoor
