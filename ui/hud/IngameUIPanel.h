#pragma once
// The HUD layer of name badges over the other snakes and kill-emote bubbles over killers. Its
// 49 badges are made with the panel, so snakes that appear during play take a pooled badge
// instead of instantiating one.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class RectTransform;
}
class EmoteBubble;
class EmoteBubblePool;
class IIngameUIMatch;
class SnakeNameBadge;
class SnakeNameBadgePool;
class SnakeView;

class IngameUIPanel : public engine::Component {
public:
    static constexpr int NAME_BADGE_PREFILL_COUNT = 49;

    IngameUIPanel();
    ~IngameUIPanel() override;

    void Initialize(IIngameUIMatch* gameController);
    // Activates or deactivates the panel's rectangle object.
    void SetVisibility(bool visible);

    IIngameUIMatch* gameController() const { return gameController_; }
    engine::RectTransform* rectTransform() const { return rectTransform_; }
    EmoteBubblePool* emoteBubblePool() const { return emoteBubblePool_.get(); }
    SnakeNameBadgePool* snakeNameBadgePool() const { return snakeNameBadgePool_.get(); }
    const std::vector<SnakeNameBadge*>& activeSnakeNameBadges() const { return activeSnakeNameBadges_; }
    bool isHideOtherPlayerNames() const { return isHideOtherPlayerNames_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnSnakeViewCreated(SnakeView* snake);
    void OnSnakeViewDestroyed(SnakeView* snake);
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType deathType);
    void OnRevive();
    void OnEmoteBubbleFinished(EmoteBubble* bubble);
    void Unsubscribe();

    IIngameUIMatch* gameController_ = nullptr;
    engine::RectTransform* rectTransform_ = nullptr;
    std::unique_ptr<EmoteBubblePool> emoteBubblePool_;
    std::unique_ptr<SnakeNameBadgePool> snakeNameBadgePool_;
    std::vector<SnakeNameBadge*> activeSnakeNameBadges_;
    bool isHideOtherPlayerNames_ = false;

    std::vector<engine::Subscription> subscriptions_;
    std::unordered_map<EmoteBubble*, engine::Subscription> bubbleSubscriptions_;
};

}  // namespace brenmoor
