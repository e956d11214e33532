#pragma once
// What the meta-game rows of the debug menu reach of the running application. The root hands
// over a getter of its main controller once; every hook asks it anew, so the rows follow a
// restart and find nothing (and do nothing) while no controller runs.
#include <functional>

namespace brenmoor {

class AchievementManager;
class AdManager;
class IAdPrivacyManager;
class BattlePassManager;
class BrenmoorLocalUser;
class FanVipManager;
class GameActionQueue;
class IDebugService;
class IGameDateTime;
class PiggyBankManager;
class PromoGiftManager;
class RateAppManager;
class ShopOfferManager;
class VipManager;

struct MetaGameDebugServices {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IGameDateTime*()> gameDateTime;
    std::function<GameActionQueue*()> gameActionQueue;
    std::function<ShopOfferManager*()> shopOfferManager;
    std::function<PromoGiftManager*()> promoGiftManager;
    std::function<VipManager*()> vipManager;
    std::function<PiggyBankManager*()> piggyBankManager;
    std::function<FanVipManager*()> fanVipManager;
    std::function<RateAppManager*()> rateAppManager;
    std::function<AdManager*()> adManager;
    std::function<IAdPrivacyManager*()> adPrivacyManager;
    std::function<AchievementManager*()> achievementManager;
    std::function<BattlePassManager*()> battlePassManager;
    // Restarts the application in process.
    std::function<void()> restartApp;

    static MetaGameDebugServices& Get();

    BrenmoorLocalUser* LocalUser() const { return localUser ? localUser() : nullptr; }
    IGameDateTime* GameDateTime() const { return gameDateTime ? gameDateTime() : nullptr; }
    GameActionQueue* GameActions() const { return gameActionQueue ? gameActionQueue() : nullptr; }
    ShopOfferManager* ShopOffers() const { return shopOfferManager ? shopOfferManager() : nullptr; }
    PromoGiftManager* PromoGifts() const { return promoGiftManager ? promoGiftManager() : nullptr; }
    VipManager* Vip() const { return vipManager ? vipManager() : nullptr; }
    PiggyBankManager* PiggyBank() const { return piggyBankManager ? piggyBankManager() : nullptr; }
    FanVipManager* FanVip() const { return fanVipManager ? fanVipManager() : nullptr; }
    RateAppManager* RateApp() const { return rateAppManager ? rateAppManager() : nullptr; }
    AdManager* Ads() const { return adManager ? adManager() : nullptr; }
    IAdPrivacyManager* AdPrivacy() const { return adPrivacyManager ? adPrivacyManager() : nullptr; }
    AchievementManager* Achievements() const { return achievementManager ? achievementManager() : nullptr; }
    BattlePassManager* BattlePass() const { return battlePassManager ? battlePassManager() : nullptr; }
    // The offline backend's debug calls (the debug menu's offline debug service); none while
    // the backend is online or no controller runs.
    static IDebugService* DebugService();
};

// Adds the meta-game rows to the debug menu's template and registers the add-chest-from-bucket
// menu's template.
void AddMetaGameDebugRows();

// Fills the services from a getter of the root's main controller (any class with the members
// named below), then adds the rows.
template <class GetController>
void InstallMetaGameDebugRows(GetController controller) {
    MetaGameDebugServices& s = MetaGameDebugServices::Get();
    auto of = [controller](auto member) {
        return [controller, member] {
            auto* c = controller();
            return c != nullptr ? member(*c) : nullptr;
        };
    };
    s.localUser = of([](auto& c) { return c.localUser.get(); });
    s.gameDateTime = of([](auto& c) { return c.gameDateTime; });
    s.gameActionQueue = of([](auto& c) { return c.gameActionQueue.get(); });
    s.shopOfferManager = of([](auto& c) { return c.shopOfferManager.get(); });
    s.promoGiftManager = of([](auto& c) { return c.promoGiftManager.get(); });
    s.vipManager = of([](auto& c) { return c.vipManager.get(); });
    s.piggyBankManager = of([](auto& c) { return c.piggyBankManager.get(); });
    s.fanVipManager = of([](auto& c) { return c.fanVipManager.get(); });
    s.rateAppManager = of([](auto& c) { return c.rateAppManager.get(); });
    s.adManager = of([](auto& c) { return c.adManager.get(); });
    s.adPrivacyManager = of([](auto& c) { return c.adPrivacyManager; });
    s.achievementManager = of([](auto& c) { return c.achievementManager.get(); });
    s.battlePassManager = of([](auto& c) { return c.battlePassManager.get(); });
    s.restartApp = [controller] {
        if (auto* c = controller()) c->RestartApp();
    };
    AddMetaGameDebugRows();
}

}  // namespace brenmoor
