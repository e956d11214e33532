/*
 * Builds tweens from a duration and up to two functions: one reads the start value, the other
 * writes the value for a progress e. The start lives in shared storage because the first function
 * fills it and the second reads it later. Each factory adds its tween to Manager(), and those for
 * transforms and colorables then pass it through Linked, since their functions hold plain pointers
 * to the target.
 */
#include "engine/tween/Tweens.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/anim/IColorable.h"
#include "engine/anim/TransformGlm.h"

namespace brenmoor::engine {

namespace {
// Not owned: a manager set here must outlive its use, or be replaced with null first.
TweenManager* g_manager = nullptr;

// The end value is fixed when the tween is made, but the start is read only when the first
// function runs, so earlier changes to the target count. With start 2 and end 10, e = 0.25 writes
// 2 + 8 * 0.25 = 4. The progress is not clamped here, so e = 1.1 would write 10.8.
template <typename T>
TweenPtr MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto start = std::make_shared<T>();
    auto tween = std::make_shared<Tweener>(
        duration, [getter, start] { *start = getter(); },
        [setter, start, end](float e) { setter(*start + (end - *start) * e); });
    Tweens::Manager().Add(tween);
    return tween;
}

// The target is the key that TweenManager::Kill and IsTweening compare by address; the link is the
// object whose lifetime the tween follows.
TweenPtr Linked(TweenPtr tween, const void* target, const Object* link) {
    tween->SetTarget(target).SetLink(link);
    return tween;
}
}  // namespace

void Tweens::SetManager(TweenManager* manager) { g_manager = manager; }

TweenManager& Tweens::Manager() { return g_manager != nullptr ? *g_manager : TweenManager::Default(); }

TweenPtr Tweens::Move(Transform& target, const glm::vec3& end, float duration) {
    Transform* t = &target;
    return Linked(MakeTo<glm::vec3>([t] { return glmx::Position(*t); }, [t](glm::vec3 v) { glmx::SetPosition(*t, v); },
                                    end, duration),
                  t, &t->gameObject());
}

TweenPtr Tweens::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    Transform* t = &target;
    return Linked(MakeTo<glm::vec3>([t] { return glmx::LocalPosition(*t); },
                                    [t](glm::vec3 v) { glmx::SetLocalPosition(*t, v); }, end, duration),
                  t, &t->gameObject());
}

namespace {
// The path can't be sampled until the start position is known, so the first function builds it and
// the second evaluates it. Both share the outer pointer, whose inner one stays null until then.
TweenPtr MakePath(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type, int resolution,
                  bool local) {
    auto path = std::make_shared<std::unique_ptr<SampledPath>>();
    auto tween = std::make_shared<Tweener>(
        duration,
        [t, path, waypoints = std::move(waypoints), type, resolution, local] {
            std::vector<glm::vec3> points;
            points.reserve(waypoints.size() + 1);
            // The current position becomes the first point, so three waypoints give a path of four
            // points. It is read in the same space that the setter below writes.
            points.push_back(local ? glmx::LocalPosition(*t) : glmx::Position(*t));
            points.insert(points.end(), waypoints.begin(), waypoints.end());
            *path = std::make_unique<SampledPath>(points, type, resolution);
        },
        [t, path, local](float e) {
            // Nothing is written while no path has been built.
            if (!*path) return;
            glm::vec3 p = (*path)->Evaluate(e);
            if (local)
                glmx::SetLocalPosition(*t, p);
            else
                glmx::SetPosition(*t, p);
        });
    Tweens::Manager().Add(tween);
    return Linked(tween, t, &t->gameObject());
}
}  // namespace

TweenPtr Tweens::Path(Transform& target, std::vector<glm::vec3> waypoints, float duration, PathType type,
                      int resolution) {
    return MakePath(&target, std::move(waypoints), duration, type, resolution, false);
}

TweenPtr Tweens::LocalPath(Transform& target, std::vector<glm::vec3> waypoints, float duration, PathType type,
                           int resolution) {
    return MakePath(&target, std::move(waypoints), duration, type, resolution, true);
}

TweenPtr Tweens::Scale(Transform& target, const glm::vec3& end, float duration) {
    Transform* t = &target;
    return Linked(MakeTo<glm::vec3>([t] { return glmx::LocalScale(*t); },
                                    [t](glm::vec3 v) { glmx::SetLocalScale(*t, v); }, end, duration),
                  t, &t->gameObject());
}

TweenPtr Tweens::LocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration) {
    Transform* t = &target;
    auto start = std::make_shared<glm::quat>();
    const glm::quat end = glmx::FromEulerDegrees(endEulerDegrees);
    // The rotation is interpolated as a quaternion instead of by angles, and glm::slerp takes the
    // shorter way round: from 0 to 350 degrees about one axis it turns back by 10.
    auto tween = std::make_shared<Tweener>(
        duration, [t, start] { *start = glmx::LocalRotation(*t); },
        [t, start, end](float e) { glmx::SetLocalRotation(*t, glm::slerp(*start, end, e)); });
    Manager().Add(tween);
    return Linked(tween, t, &t->gameObject());
}

TweenPtr Tweens::Fade(IColorable& target, float endAlpha, float duration) {
    IColorable* c = &target;
    auto tween = MakeTo<float>([c] { return c->GetColor().a; },
                               [c](float a) {
                                   // The color is read again at each write, so changes made to
                                   // red, green and blue while the fade runs are kept.
                                   glm::vec4 color = c->GetColor();
                                   color.a = a;
                                   c->SetColor(color);
                               },
                               endAlpha, duration);
    // The cast to void gives the address of the whole object, not of its IColorable part, so Kill
    // must be given that same address. The cast to Object gives null for a colorable that is not
    // one.
    return Linked(tween, dynamic_cast<const void*>(c), dynamic_cast<const Object*>(c));
}

TweenPtr Tweens::Color(IColorable& target, const glm::vec4& end, float duration) {
    IColorable* c = &target;
    auto tween = MakeTo<glm::vec4>([c] { return c->GetColor(); }, [c](glm::vec4 v) { c->SetColor(v); }, end, duration);
    return Linked(tween, dynamic_cast<const void*>(c), dynamic_cast<const Object*>(c));
}

TweenPtr Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // No start function is needed because `from` is known already. With from 10 and to 20, e = 0.5
    // hands over 15. An empty onValue is skipped.
    auto tween = std::make_shared<Tweener>(duration, nullptr, [from, to, onValue](float e) {
        if (onValue) onValue(from + (to - from) * e);
    });
    Manager().Add(tween);
    return tween;
}

TweenPtr Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeTo<float>(std::move(g), std::move(s), end, duration);
}
TweenPtr Tweens::To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 end, float duration) {
    return MakeTo<glm::vec2>(std::move(g), std::move(s), end, duration);
}
TweenPtr Tweens::To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 end, float duration) {
    return MakeTo<glm::vec3>(std::move(g), std::move(s), end, duration);
}
TweenPtr Tweens::To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 end, float duration) {
    return MakeTo<glm::vec4>(std::move(g), std::move(s), end, duration);
}

// A tween of zero length with nothing to read or write: the delay makes up all of its time, and
// the callback runs as its completion.
TweenPtr Tweens::Delay(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto tween = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
    tween->SetDelay(seconds).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    Manager().Add(tween);
    return tween;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // The sequence itself is what the manager advances. Tweens from the other factories are in the
    // manager's list too, and Update passes over those that report being nested.
    Manager().Add(sequence);
    return sequence;
}

}  // namespace brenmoor::engine
