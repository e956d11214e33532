#pragma once
// The confirmations after a purchase that removed ads: each opens its menu over the top
// menu and ends when that menu is gone.
#include "core/app/IGameAction.h"
#include "engine/Event.h"

namespace brenmoor {

class RemoveAdsCompleteGameAction : public IGameAction {
public:
    explicit RemoveAdsCompleteGameAction(const char* menuTemplate) : menuTemplate_(menuTemplate) {}
    void Start() override;

private:
    const char* menuTemplate_;
    engine::Subscription destroyed_;
    bool ended_ = false;
};

class RemoveInterstitialAdsGameAction final : public RemoveAdsCompleteGameAction {
public:
    static constexpr const char* MENU_TEMPLATE = "Prefabs/Shop/RemoveInterstitalAdCompleteMenu";
    RemoveInterstitialAdsGameAction() : RemoveAdsCompleteGameAction(MENU_TEMPLATE) {}
};

class RemoveRewardedAdsGameAction final : public RemoveAdsCompleteGameAction {
public:
    static constexpr const char* MENU_TEMPLATE = "Prefabs/Shop/RemoveRewardedAdCompleteMenu";
    RemoveRewardedAdsGameAction() : RemoveAdsCompleteGameAction(MENU_TEMPLATE) {}
};

// The two confirmation menus' templates.
void RegisterRemoveAdsMenuTemplates();

}  // namespace brenmoor
