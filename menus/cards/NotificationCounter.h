#pragma once
// Badge counts: a counter knows one count and raises its refresh event when that count may
// have changed; the card counters count the player's new cosmetics of one description class.
#include <cstdint>
#include <functional>

#include "data/items/BaseItem.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/ViewedItems.h"

namespace brenmoor {

class NotificationCounter : public engine::Component {
public:
    engine::Event<> RefreshEvent;
    virtual int32_t GetCount() = 0;

protected:
    virtual void Refresh() { RefreshEvent.Invoke(); }
};

// The local user the card counters count on; the root installs it.
struct CardCounterServices {
    std::function<const LocalUser*()> localUser;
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

}  // namespace brenmoor
