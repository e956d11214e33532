/*
 * Keeps a list of tweens and drives it once per frame. Default ties one static manager to the
 * running engine through a hidden component, whose Update passes both frame times on to
 * TweenManager::Update. Nested tweens are left alone throughout, and Update drops them from the
 * list along with inactive ones. Tween callbacks may change the list while it is being walked, so
 * the loops work on a fixed count or on a copy.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace brenmoor::engine {

namespace {
class TweenRunner final : public Component {
public:
    explicit TweenRunner(TweenManager* manager) : manager_(manager) {}
    void Update() override { manager_->Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

private:
    TweenManager* manager_;
};

struct DefaultState {
    TweenManager manager;
    WeakRef<TweenRunner> runner;
    const Engine* engine = nullptr;
};

DefaultState& TweenDefaults() {
    static DefaultState state;
    return state;
}
}  // namespace

TweenManager& TweenManager::Default() {
    DefaultState& s = TweenDefaults();
    Engine* engine = Engine::TryCurrent();
    // Runs again if the runner has died under the same engine; the tweens are then kept and only
    // the host is made anew. With no engine, the manager is returned without a runner and advances
    // only when updated by hand.
    if (engine != nullptr && (!s.runner || s.engine != engine)) {
        // A new engine: the old one's tweens pointed at its objects.
        if (s.engine != engine) s.manager.tweens_.clear();
        s.engine = engine;
        GameObject* host = GameObject::Create("[Tweens]");
        s.runner = host->AddComponent<TweenRunner>(&s.manager);
        DontDestroyOnLoad(host);
    }
    return s.manager;
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const std::size_t count = tweens_.size();
    // The second bound matters when a callback calls KillAll, which empties the list in mid-loop.
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        TweenPtr tween = tweens_[i];  // a callback may kill or add tweens
        if (tween->nested() || !tween->IsActive()) continue;
        tween->Advance(tween->ignoreTimeScale() ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->nested() || !t->IsActive(); });
}

int TweenManager::Kill(const void* target, bool complete) {
    int killed = 0;
    // The copy keeps the iteration valid if killing a tween changes tweens_.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (t->IsActive() && !t->nested() && t->target() == target) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (!t->nested()) t->Kill(complete);
    }
    // Also drops tweens that callbacks added during the loop above, without killing them.
    tweens_.clear();
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
        return t->IsActive() && !t->nested() && t->target() == target && t->IsPlaying();
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->IsActive() && !t->nested(); }));
}

}  // namespace brenmoor::engine
