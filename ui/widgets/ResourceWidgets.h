#pragma once
// The local user's resources on screen: a counter follows the count of one stackable
// resource (waiting for the item when the user has none yet), a text shows the sum of its
// counters, an icon draws a resource, and a name text shows the player's name.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class ItemDescription;
class LocalUser;
class StackableComponent;

class ResourceCounter {
public:
    ResourceCounter() = default;
    explicit ResourceCounter(const ItemDescription* resourceItemDescription)
        : _resourceItemDescription(resourceItemDescription) {}
    ResourceCounter(const ResourceCounter&) = delete;
    ResourceCounter& operator=(const ResourceCounter&) = delete;
    ~ResourceCounter() { Stop(); }

    engine::Event<> CountUpdated;
    // The resource's description id, read on first use when no description was given.
    int32_t resourceItemDescriptionReference = 0;

    const ItemDescription* resourceItemDescription() const;
    void Start(LocalUser* user);
    void Stop();
    void Refresh();
    // 0 while the user holds no such item.
    int32_t GetCount() const;
    // Looked up on each call: an item spent to nothing is removed from the user, so a stack
    // kept from an earlier look could be gone.
    StackableComponent* stackableComponent() const;
    LocalUser* localUser() const { return localUser_; }

private:
    void OnItemAdded(const ItemDescription* description);

    mutable const ItemDescription* _resourceItemDescription = nullptr;
    LocalUser* localUser_ = nullptr;
    engine::Subscription countUpdated_;
    engine::Subscription itemAdded_;
};

// Waits for the main controller's user-ready event when enabled before the user exists.
class LocalUserWidget : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnUserAvailable(BrenmoorLocalUser& user) = 0;
    virtual void OnUserGone() {}

private:
    engine::HandlerId userReady_ = 0;
};

class ResourceText : public LocalUserWidget {
public:
    std::vector<std::unique_ptr<ResourceCounter>> resourceCounters;
    engine::Text* text = nullptr;

    void Refresh();

protected:
    void OnUserAvailable(BrenmoorLocalUser& user) override;
    void OnUserGone() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

class ResourceIcon : public engine::Component {
public:
    const ItemDescription* resourceItemDescription = nullptr;
    // The resource's description id, looked up when the icon is made and no description was
    // given (a widget built before the database loads names its resource this way).
    int32_t resourceItemDescriptionReference = 0;
    // The widget's own transform when none.
    engine::Transform* iconContainer = nullptr;
    void OnEnable() override;
};

class PlayerNameText : public LocalUserWidget {
public:
    // The widget's own text when none.
    engine::Text* text = nullptr;

protected:
    void OnUserAvailable(BrenmoorLocalUser& user) override;
};

}  // namespace brenmoor
