#pragma once
// How one cosmetic card is drawn in a list: its icon in the rarity's frame, the lock while the
// player lacks it (grey icon), the buy or view button, the leaving-season warning and the
// battle-pass mark. A locked card waits for the player to obtain it and then redraws itself.
#include <memory>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine
class AppointmentTimeLeftText;
class BaseItem;
class BattlePassComponentDescription;
class BrenmoorLocalUser;
class CardComponentDescription;
class CardSeasonManager;
class ItemDescription;

// What the card widgets read: the local user and the card seasons (both may be missing).
struct CardEntryServices {
    static BrenmoorLocalUser* localUser();
    static const CardSeasonManager* cardSeasonManager();
    // The game clock's UTC time (the device's before the clock exists).
    static DateTime NowUtc();
};

class CardIcon : public engine::Component {
public:
    std::shared_ptr<engine::Material> lockedMaterial;
    std::shared_ptr<engine::Material> grayscaleMaterial;
    std::shared_ptr<engine::Material> grayscaleTransparentMaterial;
    engine::Transform* iconContainer = nullptr;
    const ItemDescription* itemDescription = nullptr;

    void SetItem(const ItemDescription* description);
    void CreateIcon();
    void ShowNormal();
    void ShowGrayscale();
    void ShowLocked();
    // Replaces the icon's materials with copies of these (each keeping the texture it had);
    // nothing when `material` is already applied.
    void SetMaterial(const std::shared_ptr<engine::Material>& material,
                     const std::shared_ptr<engine::Material>& transparentMaterial);
    const std::shared_ptr<engine::Material>& activeMaterial() const { return activeMaterial_; }

    void OnEnable() override;

private:
    void TryApplySnakeSkinHeadColor();
    std::shared_ptr<engine::Material> activeMaterial_;
};

class CardRarityFrames : public engine::Component {
public:
    std::vector<engine::GameObject*> rarityFrames;
    // The frame of the card's rarity; Common without a card.
    void SetCard(const CardComponentDescription* cardComponentDescription);
};

// The countdown of the current card season on a card that leaves with it.
class CardExpireIndication : public engine::Component {
public:
    AppointmentTimeLeftText* appointmentText = nullptr;
    void Awake() override;
    void Initialize(const ItemDescription* itemDescription);
};

// The icon of the battle pass a card belongs to.
class CardEntryBattlePass : public engine::Component {
public:
    engine::Transform* iconContainer = nullptr;
    void Awake() override;
    void Initialize(const ItemDescription* itemDescription);
};

// A snake's battle-pass mark, with the season countdown while the skin is leaving.
class SnakeBattlePass : public engine::Component {
public:
    engine::GameObject* expires = nullptr;
    AppointmentTimeLeftText* appointmentText = nullptr;
    engine::Transform* iconContainer = nullptr;
    void Initialize(const ItemDescription* itemDescription);
};

// A snake that is out of season ("expired") or leaving with the season (countdown).
class SnakeExpireIndication : public engine::Component {
public:
    engine::GameObject* expires = nullptr;
    engine::GameObject* expired = nullptr;
    AppointmentTimeLeftText* appointmentText = nullptr;
    void Awake() override;
    void Initialize(const ItemDescription* itemDescription);
};

class CardEntry : public engine::Component {
public:
    CardIcon* cardIcon = nullptr;
    std::vector<engine::GameObject*> rarityFrames;
    engine::GameObject* lockPanel = nullptr;
    engine::GameObject* buyButton = nullptr;
    engine::GameObject* viewButton = nullptr;
    CardExpireIndication* expireIndicator = nullptr;
    CardEntryBattlePass* battlePass = nullptr;

    const ItemDescription* itemDescription() const { return itemDescription_; }
    const BaseItem* item() const { return item_; }
    const CardComponentDescription* cardComponentDescription() const { return cardComponentDescription_; }
    const BattlePassComponentDescription* battlePassComponentDescription() const {
        return battlePassComponentDescription_;
    }

    // Not free and not owned.
    bool isLocked() const;
    // Not in a battle pass that is current or still to come.
    bool isPurchasable() const;

    // Binds the entry to its card, once.
    void SetItem(const ItemDescription* description);
    virtual void Refresh();

    void OnDestroy() override;

private:
    const ItemDescription* itemDescription_ = nullptr;
    const BaseItem* item_ = nullptr;
    const CardComponentDescription* cardComponentDescription_ = nullptr;
    const BattlePassComponentDescription* battlePassComponentDescription_ = nullptr;
    engine::Subscription itemAdded_;
};

// A snake skin card: tinted with the owned skin's head colour.
class CharacterCardEntry : public CardEntry {
public:
    void Refresh() override;
    void OnEnable() override;
};

}  // namespace brenmoor
