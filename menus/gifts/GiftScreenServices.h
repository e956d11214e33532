#pragma once
// What the gift, VIP and piggy-bank screens reach of the application; the composition root
// fills it. An unset hook reads as absent.
#include <functional>
#include <string_view>

namespace brenmoor {

class AdManager;
class BrenmoorLocalUser;
class GuildGiftManager;
class GuildManager;
class IGameDateTime;
class IMainController;
class IRequirementContext;
class IValidationService;
class PiggyBankManager;
class PurchaseManager;
class VipManager;

struct GiftScreenServices {
    std::function<IMainController*()> mainController;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IGameDateTime*()> gameDateTime;
    std::function<IValidationService*()> validationService;
    std::function<AdManager*()> adManager;
    std::function<VipManager*()> vipManager;
    std::function<GuildManager*()> guildManager;
    std::function<GuildGiftManager*()> guildGiftManager;
    std::function<PiggyBankManager*()> piggyBankManager;
    std::function<PurchaseManager*()> purchaseManager;
    // The main controller's context of the local user; none before the account.
    std::function<const IRequirementContext*()> requirementContext;

    static GiftScreenServices& Get() {
        static GiftScreenServices services;
        return services;
    }
    // The hook's answer, or none when it is unset.
    template <typename T>
    static T* Reach(const std::function<T*()>& hook) {
        return hook ? hook() : nullptr;
    }
};

}  // namespace brenmoor
