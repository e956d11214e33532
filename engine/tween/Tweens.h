#pragma once
// Factories of the common tweens. Each new tween joins a manager (the
// engine's default unless one is given) and starts on its next update. Scene
// targets are linked: their tweens stop silently when they are destroyed.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace brenmoor::engine {

class IColorable;
class Transform;

class Tweens {
public:
    /// Where new tweens go; null restores the engine's default manager.
    static void SetManager(TweenManager* manager);
    static TweenManager& Manager();

    static TweenPtr Move(Transform& target, const glm::vec3& end, float duration);
    static TweenPtr LocalMove(Transform& target, const glm::vec3& end, float duration);
    static TweenPtr Scale(Transform& target, const glm::vec3& end, float duration);
    static TweenPtr Scale(Transform& target, float end, float duration) {
        return Scale(target, glm::vec3(end), duration);
    }
    /// Local rotation to Euler degrees, along the shortest arc.
    static TweenPtr LocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
    /// Along a path from the position at the start through the waypoints, in world space or
    /// (LocalPath) in the parent's space, at an even speed.
    static TweenPtr Path(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                         PathType type = PathType::Linear, int resolution = 10);
    static TweenPtr LocalPath(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                              PathType type = PathType::Linear, int resolution = 10);
    /// Alpha only; red, green and blue stay.
    static TweenPtr Fade(IColorable& target, float endAlpha, float duration);
    static TweenPtr Color(IColorable& target, const glm::vec4& end, float duration);
    /// A float from one value to another, handed to `onValue` every update.
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue);
    /// A value read by `getter` when the tween starts and written through `setter`.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static TweenPtr To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                       float duration);
    static TweenPtr To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                       float duration);
    static TweenPtr To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                       float duration);
    /// Calls `callback` after `seconds`.
    static TweenPtr Delay(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
    static std::shared_ptr<Sequence> NewSequence();

    static int Kill(const void* target, bool complete = false) { return Manager().Kill(target, complete); }
    static void KillAll(bool complete = false) { Manager().KillAll(complete); }
};

}  // namespace brenmoor::engine
