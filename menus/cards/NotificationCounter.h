#pragma once
// Badge counts: a counter knows one count and raises its refresh event when that count may
// have changed; a count panel adds up the counters placed with it and shows the sum only while
// it is above 0. The card counters count the player's new cosmetics of one description class.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AchievementManager;
class UITextMesh;

class NotificationCounter : public engine::Component {
public:
    engine::Event<> RefreshEvent;
    virtual int32_t GetCount() = 0;

protected:
    virtual void Refresh() { RefreshEvent.Invoke(); }
};

// What the counters reach of the application; the root installs it.
struct CardCounterServices {
    std::function<const LocalUser*()> localUser;
    std::function<AchievementManager*()> achievementManager;
    static CardCounterServices& Get();
};

// The local user's new items whose description is a T (subclasses included). The count is
// read afresh each time; the counter itself never raises its refresh event.
template <class T>
class CardNotificationCounter : public NotificationCounter {
public:
    int32_t GetCount() override {
        const auto& find = CardCounterServices::Get().localUser;
        const LocalUser* user = find ? find() : nullptr;
        return user != nullptr ? CountNewItems(*user) : 0;
    }

    static int32_t CountNewItems(const LocalUser& user) {
        int32_t count = 0;
        for (const auto& item : user.items()) {
            if (dynamic_cast<const T*>(item->itemDescription()) != nullptr && ViewedItemUtils::IsNewItem(*item))
                ++count;
        }
        return count;
    }
};

class SnakeNotificationCounter : public CardNotificationCounter<SnakeSkinItemDescription> {};
class SnakeColorNotificationCounter : public CardNotificationCounter<SnakeSkinColorDescription> {};
class SnakeSegmentNotificationCounter : public CardNotificationCounter<SnakeSegmentDescription> {};
class DeathEffectNotificationCounter : public CardNotificationCounter<SnakeDeathEffectDescription> {};
class EggSkinNotificationCounter : public CardNotificationCounter<SnakeEggSkinDescription> {};
class KillEmoteNotificationCounter : public CardNotificationCounter<KillEmoteBubbleDescription> {};
class PelletSkinNotificationCounter : public CardNotificationCounter<DeathPelletSkinDescription> {};
class SpeedUpEffectNotificationCounter : public CardNotificationCounter<SnakeSpeedUpEffectDescription> {};
class AvatarNotificationCounter : public CardNotificationCounter<AvatarDescription> {};

// Achievement groups with a reward ready to collect; refreshes on the manager's progress and
// claims while enabled.
class AchievementNotificationCounter : public NotificationCounter {
public:
    int32_t GetCount() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AchievementManager* achievementManager_ = nullptr;
    engine::Subscription progress_;
    engine::Subscription claimed_;
};

// Adds up its counters in list order. The badge (`content`) is active exactly while the sum is
// above 0; the text is written only then, so a hidden badge keeps its last number.
class NotificationCountPanel : public engine::Component {
public:
    engine::GameObject* content = nullptr;
    std::vector<NotificationCounter*> counters;

    int32_t GetCount();
    void Refresh();
    bool isStarted() const { return isStarted_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void SetCountText(int32_t count) = 0;

private:
    void Enable();
    bool isStarted_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

class UITextNotificationCountPanel : public NotificationCountPanel {
public:
    engine::Text* countText = nullptr;

protected:
    void SetCountText(int32_t count) override;
};

class MeshTextNotificationCountPanel : public NotificationCountPanel {
public:
    UITextMesh* countText = nullptr;

protected:
    void SetCountText(int32_t count) override;
};

}  // namespace brenmoor
