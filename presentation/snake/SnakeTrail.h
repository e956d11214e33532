#pragma once
// The glowing trail drawn along a speeding snake's visible body: one line per visible
// stretch (the tail stretch joins the body's when it follows on), with a head effect on
// the head, faded in and out as speeding starts and stops.

#include <vector>

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ISnakeModel;
class ISnakeSkinLoader;
class ObjectTemplate;
class SnakeBody;
class SnakeSpeedUpEffectDescription;
class SnakeTrailSegment;

// The two trail templates of a loaded skin.
struct SnakeTrailTemplates {
    const ObjectTemplate* speedUpEffect = nullptr;
    const ObjectTemplate* speedUpHeadEffect = nullptr;
};

class SnakeTrail {
public:
    static constexpr float SEGMENTS_ATTACHED_MAX_DISTANCE = 0.25f;

    SnakeTrail(const ISnakeModel& snakeModel, const SnakeBody& snakeBody,
               const SnakeSpeedUpEffectDescription* speedUpEffectDescription, engine::Transform* trailParent,
               engine::Transform* headEffectParent, SnakeTrailTemplates templates);

    void Activate();
    void Deactivate(bool fadeOverDuration);
    void DoLateUpdate();

    engine::GameObject* headEffect() const { return headEffect_; }
    bool activated() const { return activated_; }
    const std::vector<SnakeTrailSegment*>& snakeTrailSegments() const { return snakeTrailSegments_; }
    // Whether this frame's tail stretch is drawn together with the one before it.
    bool ShouldMergeTail() const;
    // The rule itself: the tail's object is shown, there are two stretches or more, and the
    // last starts less than SEGMENTS_ATTACHED_MAX_DISTANCE after the one before it ends.
    template <typename Data>
    static bool ShouldMerge(bool tailActive, const Data& data) {
        const int n = data.Length();
        if (!tailActive || n <= 1) return false;
        return data[n - 1].rawStartLength - (data[n - 2].rawStartLength + data[n - 2].rawSegmentLength) <
               SEGMENTS_ATTACHED_MAX_DISTANCE;
    }

private:
    engine::GameObject* headEffect_ = nullptr;
    bool activated_ = false;
    const ISnakeModel* snakeModel_;
    const SnakeBody* snakeBody_;
    const SnakeSpeedUpEffectDescription* speedUpEffectDescription_;
    engine::Transform* headEffectParent_;
    engine::Transform* trailParent_;
    std::vector<SnakeTrailSegment*> snakeTrailSegments_;
    SnakeTrailTemplates templates_;
};

}  // namespace brenmoor
