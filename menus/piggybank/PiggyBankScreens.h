#pragma once
// The piggy bank on screen: small display parts (coins, limits, price, time left, the fill bar
// with its claim-threshold marks) that any piggy-bank screen refreshes through one interface,
// the menu that sells the bank, its entry among a match's rewards, the confirmation after the
// purchase, and the main-menu button. The store is never handled here: buying queues the
// purchase through the piggy bank manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/menus/ShowMenuButton.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/ProgressBar.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class PiggyBankItem;
class PiggyBankManager;
class PurchaseManager;
class PurchaseProductGameAction;
class RequirementGroup;

class IPiggyBankConsumer {
public:
    virtual ~IPiggyBankConsumer() = default;
    virtual void Initialize(PiggyBankItem& piggyBankItem) = 0;
};

// Every active consumer under the object, the object's own included.
void InitializePiggyBankConsumers(engine::GameObject& root, PiggyBankItem& piggyBankItem);

class PiggyBankText : public engine::Component, public IPiggyBankConsumer {
public:
    engine::Text* meshText = nullptr;
    std::string text() const;
    void text(const std::string& value);
};

class PiggyBankCurrentCoinsText : public PiggyBankText {
public:
    void Initialize(PiggyBankItem& piggyBankItem) override;
    void OnDestroy() override;

private:
    engine::Subscription amountChanged_;
};

class PiggyBankMaxClaimableText : public PiggyBankText {
public:
    void Initialize(PiggyBankItem& piggyBankItem) override;
};

class PiggyBankMinClaimableText : public PiggyBankText {
public:
    void Initialize(PiggyBankItem& piggyBankItem) override;
};

// The store's price of the bank's product, "?" until the store is open.
class PiggyBankPriceText : public PiggyBankText {
public:
    static constexpr const char* UNKNOWN_PRICE = "?";
    PiggyBankItem* piggyBankItem = nullptr;
    PiggyBankManager* piggyBankManager = nullptr;
    PurchaseManager* purchaseManager = nullptr;
    void Initialize(PiggyBankItem& piggyBankItem) override;
    void OnDestroy() override;

private:
    bool Fill();
    engine::Subscription initialized_;
};

class PiggyBankRemainingTime : public AppointmentTimeLeftText, public IPiggyBankConsumer {
public:
    void Initialize(PiggyBankItem& piggyBankItem) override;
};

class PiggyBankCoinsBar : public ProgressBar, public IPiggyBankConsumer {
public:
    std::vector<engine::RectTransform*> lowerLimitMarkers;
    // Seconds of the fill animation.
    float duration = 0.5f;
    PiggyBankItem* piggyBankItem = nullptr;

    void Initialize(PiggyBankItem& piggyBankItem) override;
    void Refresh();
    void OnDestroy() override;

private:
    engine::Subscription amountChanged_;
};

class PiggyBankMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/PiggyBank/PiggyBankMenu";
    std::vector<engine::GameObject*> canClaimFullUiElements;
    std::vector<engine::GameObject*> canClaimUiElements;
    std::vector<engine::GameObject*> cantClaimUiElements;
    PiggyBankManager* piggyBankManager = nullptr;
    std::shared_ptr<PurchaseProductGameAction> purchaseProductGameAction;

    void Awake() override;
    void Refresh();
    // The buy button.
    void ClaimPiggyBank();
    void OnDestroy() override;

private:
    void FinishPiggyBankPurchase();
    engine::Subscription claimed_;
    engine::Subscription purchaseClaimed_;
};

class PiggyBankRewardEntry : public RewardEntry {
public:
    std::vector<engine::GameObject*> cantClaimUiElements;
    engine::GameObject* pigEmpty = nullptr;
    engine::GameObject* pigFull = nullptr;
    std::string menuTemplateReference = PiggyBankMenu::PREFAB_PATH;
    PiggyBankManager* piggyBankManager = nullptr;

    using RewardEntry::SetReward;
    void SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted) override;
    void CreateIcon(const Reward& value) override;
    void SetAmount(const Reward& value) override;
    engine::Routine PlayAppearAnimation() override;
    void OnDestroy() override;
    // Whether a match that took the bank from `before` to `now` crossed a limit worth showing.
    static bool CrossedLimit(int32_t before, int32_t now, int32_t minClaimable, int32_t maxClaimable);

private:
    void OnClaimed();
    engine::Subscription claimed_;
};

class PiggyBankPurchaseConfirmMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/PiggyBank/PiggyBankPurchaseConfirmMenu";
    engine::Text* coinsText = nullptr;

    static PiggyBankPurchaseConfirmMenu* Create(int coins);
    // Closes this menu and the one it was opened over.
    void OnFinishClicked();
};

class ShowPiggyBankMenuButton : public ShowMenuButton {
public:
    static constexpr const char* REFRESH_LOG = "[ShowPiggyBankMenuButton.Refresh] method entry";
    std::vector<engine::GameObject*> canClaimUiElements;
    std::vector<engine::GameObject*> cantClaimUiElements;
    // What the player must meet for the button to show at all; none: always.
    std::shared_ptr<RequirementGroup> requirements;
    PiggyBankManager* piggyBankManager = nullptr;
    PiggyBankItem* piggyBankItem = nullptr;

    // Decides at creation, before anything is drawn, whether the button shows: a button that
    // hid itself only once its first frame ran would be seen for that frame.
    void Awake() override;
    void Refresh();
    void OnDestroy() override;

private:
    void OnReady();
    void Unsubscribe();
    engine::Subscription ready_;
    engine::Subscription claimed_;
    engine::Subscription amountChanged_;
    engine::Subscription reset_;
    bool hiddenForGood_ = false;
};

}  // namespace brenmoor
