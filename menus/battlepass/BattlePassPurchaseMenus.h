#pragma once
// Everything that sells the premium track: the plain and the dynamic purchase menu, the
// purchase entry inside them (icon, background, title, the merged rewards it grants, price,
// snake preview, guild-gift mark), the price beside its original price, the reward previews of
// the dynamic menu, and the menu listing what a purchase granted. The store purchase itself is
// the battle pass manager's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "services/analytics/UIInteraction.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class BattlePassItem;
class BattlePassManager;
class ContainerRendererFactory;
class MenuBase;
class PurchaseEventManager;
class PurchaseManager;
class PurchaseProductGameAction;
class Reward;
class RewardsPanel;
class SnakeRender;

class BattlePassTitleAndSubheadingContainer : public engine::Component, public ILocalizable {
public:
    engine::Text* subheading = nullptr;
    void Initialize(const BattlePassItem& battlePass);
    // Writes the subheading in the current language (again after a language is loaded).
    void Localize() override;

private:
    // What the text names, kept rather than the pass item the user may drop.
    std::string passName_;
    std::optional<DateTime> end_;
};

class BattlePassPrice : public engine::Component {
public:
    engine::Text* priceText = nullptr;
    engine::Text* discountedPriceText = nullptr;
    const BattlePassIapDescription* battlePassIap = nullptr;
    PurchaseManager* purchaseManager = nullptr;

    void Initialize(const BattlePassIapDescription& iapDescription);
    void OnDestroy() override;

private:
    bool Fill();
    engine::Subscription initialized_;
};

class BattlePassPopupRewardPreviewIcon : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    const BattlePassRewardPreviewItem* rewardPreviewItem = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    void Rebuild();
};

class BattlePassPopupRewardPreviews : public engine::Component {
public:
    std::vector<BattlePassPopupRewardPreviewIcon*> battlePassRewardPreviewIcons;
    void Setup(const std::vector<BattlePassRewardPreviewItem>& items);
};

class BattlePassDynamicPurchaseEntry : public engine::Component {
public:
    engine::Event<> PurchasedEvent;
    BattlePassItem* battlePass = nullptr;
    ContainerRendererFactory* containerRendererFactory = nullptr;
    bool showRewards = true;
    SnakeRender* snakeRender = nullptr;
    engine::Transform* backgroundImageContainer = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::RectTransform* rewardsContainer = nullptr;
    std::string rewardEntryTemplate;
    engine::Transform* titleAndSubheadingContainerParent = nullptr;
    std::string defaultTitleAndSubtitleTemplate;
    BattlePassPrice* price = nullptr;
    UIType uiType = UIType::BattlePass;
    engine::GameObject* uiGuildGiftRoot = nullptr;

    void Initialize(BattlePassItem& pass);
    void UnlockBattlePass();
    // The merged rewards the slots show.
    const std::vector<std::shared_ptr<const Reward>>& rewards() const { return rewards_; }

private:
    friend class BattlePassPurchaseEntryInitializer;
    std::vector<std::shared_ptr<const Reward>> rewards_;
};

// Fills an entry step by step; the dynamic form takes its background and title from the pass's
// dynamic info.
class BattlePassPurchaseEntryInitializer {
public:
    BattlePassPurchaseEntryInitializer(BattlePassDynamicPurchaseEntry& entry, BattlePassItem& battlePass)
        : entry(&entry), battlePass(&battlePass) {}
    virtual ~BattlePassPurchaseEntryInitializer() = default;
    void Run();

    virtual void InitializeBackground() {}
    virtual void InitializeGuildGiftTooltip();
    virtual void InitializePrize();
    virtual void InitializeSnakeRender();
    virtual void InitializeTitleAndSubheading();
    virtual void InitializeRewards();

    BattlePassDynamicPurchaseEntry* entry;
    BattlePassItem* battlePass;

protected:
    void InstantiateTitle(const std::string& address);
};

class BattlePassDynamicPurchaseEntryInitializer final : public BattlePassPurchaseEntryInitializer {
public:
    BattlePassDynamicPurchaseEntryInitializer(BattlePassDynamicPurchaseEntry& entry, BattlePassItem& battlePass,
                                              const DynamicBattlePassInfoComponentDescription& info)
        : BattlePassPurchaseEntryInitializer(entry, battlePass), dynamicInfo(&info) {}
    void InitializeBackground() override;
    void InitializeTitleAndSubheading() override;
    const DynamicBattlePassInfoComponentDescription* dynamicInfo;
};

class BaseBattlePassPurchaseMenu : public engine::Component {
public:
    std::function<void()> callback;
    BattlePassDynamicPurchaseEntry* battlePassPurchaseEntry = nullptr;
    std::shared_ptr<PurchaseProductGameAction> purchaseProductGameAction;
    BattlePassManager* battlePassManager = nullptr;
    PurchaseEventManager* purchaseEventManager = nullptr;
    BattlePassItem* battlePass = nullptr;

    void Show(BattlePassItem& pass, UIType type, ContainerRendererFactory* rendererFactory, std::function<void()> done);
    void Purchase();
    void OnDestroy() override;
    virtual void InitializeVisuals() {}
    bool purchasing() const { return purchaseProductGameAction != nullptr; }

private:
    void PurchaseEnd();
    void OnRewardsClosed();
    engine::Subscription failed_;
    engine::Subscription unlocked_;
    engine::Subscription rewardsClosed_;
};

class BattlePassPurchaseMenu final : public BaseBattlePassPurchaseMenu {
public:
    engine::Transform* visualContainer = nullptr;
    void InitializeVisuals() override;
};

class BattlePassDynamicPurchaseMenu final : public BaseBattlePassPurchaseMenu {
public:
    static constexpr const char* defaultTemplatePath = "Prefabs/BattlePass/Dynamic/DynamicBattlePassPurchaseMenu.prefab";
    BattlePassPopupRewardPreviews* rewardPreviews = nullptr;
    void InitializeVisuals() override;
};

// The rewards a purchase granted; the unlock item itself is not listed.
class BattlePassPurchaseRewardsMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/BattlePass/BattlePassPurchaseRewardsMenu";
    RewardsPanel* rewardsPanel = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;

    // Calls back at once without rewards (or without the template).
    static BattlePassPurchaseRewardsMenu* TryCreate(const std::vector<std::shared_ptr<const Reward>>& rewards,
                                                    bool destroyMenuOnCallback, MenuBase* prevMenu,
                                                    std::function<void()> callback);
    void OnFinishClicked();

private:
    bool finished_ = false;
};

// The shop's battle pass slot: while a pass runs with its premium track still locked, the
// slot holds that pass's purchase entry; it hides itself otherwise, and once the entry's
// purchase has ended with its rewards shown.
class BattlePassShopEntry : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Purchase/BattlePassShopEntry";
    // Made for a dynamic pass when set; otherwise the pass's own entry template.
    std::string dynamicEntryTemplate;
    BattlePassDynamicPurchaseEntry* entry = nullptr;

    // The entry template for the pass; empty when the slot has none to show.
    std::string EntryTemplate(const BattlePassItem& pass) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPurchased();
    engine::Subscription purchased_;
};

struct BattlePassUtils {
    // Opens the dynamic or the plain purchase menu over `prevMenu` without hiding it, shown.
    static BaseBattlePassPurchaseMenu* CreateBattlePassPurchaseMenu(BattlePassItem& battlePass, UIType uiType,
                                                                    ContainerRendererFactory* rendererFactory,
                                                                    MenuBase* prevMenu, std::function<void()> callback);
    // The right menu over the top menu, not shown yet.
    static BaseBattlePassPurchaseMenu* CreateBattlePassPurchaseMenu(BattlePassItem& battlePass);
    // The template the pass's purchase menu is made from; empty when it has none.
    static std::string PurchaseMenuTemplate(const BattlePassItem& battlePass);
};

}  // namespace brenmoor
