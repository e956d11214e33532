#pragma once
// The waiting screens' rotating content: hint cards ordered by priority (shuffled within
// one priority), an objectives card for players new to the selected mode, and the
// rotation that shows one gallery after another, each item for `nextItemDelay` seconds,
// for as long as the screen is open.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
}

class IGallery {
public:
    virtual ~IGallery() = default;
    virtual engine::Event<>& NewItemShownEvent() = 0;
    virtual engine::Event<>& LastItemShownEvent() = 0;
    virtual bool HasItems() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void ShowFirstItem() = 0;
    virtual void ShowNextItem() = 0;
};

// One hint card; higher priorities are shown first.
class LobbyHint final : public engine::Component {
public:
    int priority = 0;
};

class LobbyHintBucket final : public engine::Component, public IGallery {
public:
    void OnEnable() override;

    engine::Event<>& NewItemShownEvent() override { return newItemShown_; }
    engine::Event<>& LastItemShownEvent() override { return lastItemShown_; }
    bool HasItems() const override;
    void SetActive(bool active) override;
    void ShowFirstItem() override;
    void ShowNextItem() override;

    // The cards' objects in showing order, and the one on display.
    const std::vector<engine::GameObject*>& bucket() const { return bucket_; }
    int index() const { return index_; }

private:
    engine::Event<> newItemShown_;
    engine::Event<> lastItemShown_;
    std::vector<engine::GameObject*> bucket_;
    int index_ = 0;
};

// A single card shown while the local player has played fewer than five matches of the
// selected mode.
class ObjectivesEntry final : public engine::Component, public IGallery {
public:
    static constexpr int MatchesBeforeHidden = 5;

    engine::Event<>& NewItemShownEvent() override { return newItemShown_; }
    engine::Event<>& LastItemShownEvent() override { return lastItemShown_; }
    bool HasItems() const override;
    void SetActive(bool active) override;
    void ShowFirstItem() override { newItemShown_.Invoke(); }
    void ShowNextItem() override { lastItemShown_.Invoke(); }

private:
    engine::Event<> newItemShown_;
    engine::Event<> lastItemShown_;
};

class LobbyObjectives final : public engine::Component {
public:
    float nextItemDelay = 5.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<IGallery*>& galleries() const { return galleries_; }
    IGallery* currentGallery() const { return currentGallery_; }
    int currentGalleryIndex() const { return currentGalleryIndex_; }

private:
    void ShowGallery(int index);
    void OnNewItemShown();
    void OnLastItemShown();
    void Unsubscribe();

    std::vector<IGallery*> galleries_;
    IGallery* currentGallery_ = nullptr;
    int currentGalleryIndex_ = 0;
    float lastItemShownTime_ = 0.0f;
    engine::Subscription newItemShown_;
    engine::Subscription lastItemShown_;
};

// Puts the rotating galleries on a waiting screen's template: an "Objectives" child
// holding the rotation, its hint bucket (the cards are template content) and the
// objectives card.
LobbyObjectives* AddLobbyGalleries(engine::GameObject& root);

// The three buttons that invite someone to the game through the platform's composers.
class InviteMenu final : public engine::Component {
public:
    void InviteViaShare();
    void InviteViaEmail();
    void InviteViaTextMessage();
};

}  // namespace brenmoor
