/*
 * Runs an egg from its placement to its reset through one coroutine. Initialize lists the egg as
 * running, takes hatch time and position from the model and starts Hatch, which plays the clips,
 * starts the fade and ends in Reset, where the egg leaves the list again. SetSnakeModel has to
 * come before Initialize, which otherwise keeps the earlier hatch time and position. Each egg
 * records the clips it picks, and the other eggs read those records through the shared list when
 * they choose.
 */
#include "presentation/snake/SnakeEgg.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "presentation/animation/CosmeticRandom.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/snake/ClipAnimation.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

// One list shared by all eggs, holding plain pointers it does not own, so an egg must take itself
// out before it is gone; Reset and OnDestroy both do.
std::vector<SnakeEgg*>& SnakeEgg::instances() {
    static std::vector<SnakeEgg*> running;
    return running;
}

void SnakeEgg::Awake() {
    // Initialize and Reset call this too, and a second pass would append the reset objects again.
    if (awake_) return;
    awake_ = true;
    eggAnimation_ = gameObject().GetComponentInChildren<ClipAnimation>(true);
    for (const std::string& path : resetObjectPaths)
        if (engine::Transform* found = transform().Find(path)) resetObjects_.push_back(&found->gameObject());
    materials_ = MaterialProperties::GetInstanceMaterials(gameObject());
}

void SnakeEgg::OnDestroy() {
    // The fades are targeted at the egg itself, so this one call stops them for all its materials.
    engine::Tweens::Kill(this);
    RemoveFromInstances();
    materials_.clear();
}

void SnakeEgg::RemoveFromInstances() {
    auto& running = instances();
    // Does nothing when the egg is not listed, so Reset followed by OnDestroy is fine.
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

void SnakeEgg::SetSnakeModel(SnakeModel* model) {
    snakeModel_ = model;
    networkTime_ = model != nullptr ? model->networkTime : nullptr;
}

float SnakeEgg::ServerNow() const {
    // Without a model's network time the local clock stands in for the server's.
    return networkTime_ != nullptr ? networkTime_->GetServerTime(engine::Time::time()) : engine::Time::time();
}

void SnakeEgg::Initialize() {
    Awake();
    auto& running = instances();
    if (std::find(running.begin(), running.end(), this) == running.end()) running.push_back(this);
    if (snakeModel_ != nullptr) {
        serverHatchTime_ = snakeModel_->hatchTime;
        transform().SetPosition(snakeModel_->eggPosition);
    }
    // Reset leaves the object inactive, so it is switched on before the coroutine starts.
    gameObject().SetActive(true);
    StartCoroutine(Hatch());
}

void SnakeEgg::Reset() {
    Awake();
    // Has to come before ResetEggColor, or a fade still running would write over the restored
    // alpha.
    engine::Tweens::Kill(this);
    if (eggAnimation_ != nullptr && !hatchAnimations.empty() && hatchAnimations[0]) {
        eggAnimation_->Stop();
        // Poses the egg at the start of its first hatch clip, ready for the next life.
        eggAnimation_->SampleClip(*hatchAnimations[0], 0.0f);
    }
    for (engine::GameObject* object : resetObjects_) object->SetActive(false);
    ResetEggColor();
    RemoveFromInstances();
    gameObject().SetActive(false);
}

void SnakeEgg::ResetEggColor() {
    for (const auto& material : materials_) {
        if (!MaterialProperties::HasProperty(*material, MaterialProperties::COLOR)) continue;
        material->color.a = 1.0f;
    }
}

void SnakeEgg::FadeEgg() {
    for (const auto& material : materials_) {
        if (!MaterialProperties::HasProperty(*material, MaterialProperties::COLOR)) continue;
        // The tween holds the material weakly and so does not keep it alive; once it is gone the
        // setter does nothing.
        std::weak_ptr<engine::Material> weak = material;
        glm::vec4 end = material->color;
        // Only alpha changes; the end colour keeps the material's present red, green and blue.
        end.a = 0.0f;
        engine::Tweens::To(
            [weak]() {
                auto m = weak.lock();
                return m ? m->color : glm::vec4(0.0f);
            },
            [weak](glm::vec4 value) {
                if (auto m = weak.lock()) m->color = value;
            },
            end, alphaFadeDuration)
            ->SetDelay(alphaFadeDelay)
            .SetTarget(this);
    }
}

std::vector<SnakeEgg*> SnakeEgg::FindClosestEggs(int count) const {
    // A single clip to choose from asks for none: no sort of every running egg for it.
    if (count <= 0) return {};
    std::vector<SnakeEgg*> others;
    for (SnakeEgg* egg : instances())
        if (egg != nullptr && egg != this) others.push_back(egg);
    const glm::vec3 here = transform().position();
    // Squared distances order the eggs the same as real ones without a square root, and the stable
    // sort leaves equally distant eggs in list order.
    std::stable_sort(others.begin(), others.end(), [&](SnakeEgg* a, SnakeEgg* b) {
        glm::vec3 da = a->transform().position() - here;
        glm::vec3 db = b->transform().position() - here;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    if (count < 0) count = 0;
    if (others.size() > static_cast<std::size_t>(count)) others.resize(static_cast<std::size_t>(count));
    return others;
}

SnakeEgg::Clip SnakeEgg::TrySelectAnimationClipNotPlayedByClosestEggs(const std::vector<Clip>& clips,
                                                                      PlayedClip which) const {
    if (clips.empty()) return nullptr;
    // Asking for one egg fewer than there are clips leaves a clip free as long as the clips
    // differ: with 3 clips, the 2 nearest eggs can rule out at most 2.
    std::vector<SnakeEgg*> closest = FindClosestEggs(static_cast<int>(clips.size()) - 1);
    std::vector<Clip> free;
    for (const Clip& clip : clips) {
        bool taken = false;
        for (SnakeEgg* egg : closest) {
            const Clip& played = which == PlayedClip::Appear ? egg->appearAnimationPlayed
                                 : which == PlayedClip::Idle ? egg->idleAnimationPlayed
                                                             : egg->hatchAnimationPlayed;
            if (played == clip) taken = true;
        }
        if (!taken) free.push_back(clip);
    }
    // The same clip listed twice can leave none free, and then the choice is made from the whole
    // list.
    const std::vector<Clip>& pool = free.empty() ? clips : free;
    return pool[static_cast<std::size_t>(CosmeticRandom(CosmeticDraw::SnakeEggClip).Next(0, static_cast<int>(pool.size())))];
}

engine::Routine SnakeEgg::WaitUntilServerTime(float serverTime) const {
    co_await engine::WaitUntil{[this, serverTime]() { return ServerNow() >= serverTime; }};
}

engine::Routine SnakeEgg::Hatch() {
    const float now = ServerNow();
    // Measured once, so both tests below agree. At fadeLength or less, 0.2 s by default, the egg
    // goes straight to its hatch clip.
    const float remaining = serverHatchTime_ - now;
    if (remaining > fadeLength) {
        Clip clip = TrySelectAnimationClipNotPlayedByClosestEggs(appearAnimations, PlayedClip::Appear);
        appearAnimationPlayed = clip;
        if (clip) {
            if (eggAnimation_ != nullptr) eggAnimation_->Play(clip->name());
            // The appear clip never delays hatching: started at 10 with a length of 1.5 and a
            // hatch time of 11, the wait ends at 11, not 11.5.
            co_await WaitUntilServerTime(std::min(now + clip->length(), serverHatchTime_));
        }
    }
    if (remaining > fadeLength) {
        Clip clip = TrySelectAnimationClipNotPlayedByClosestEggs(idleAnimations, PlayedClip::Idle);
        idleAnimationPlayed = clip;
        if (clip && eggAnimation_ != nullptr) eggAnimation_->CrossFade(clip->name(), fadeLength);
        // Outside the clip check, so an egg without an idle clip still waits for its hatch time.
        co_await WaitUntilServerTime(serverHatchTime_);
    }
    Clip hatch = TrySelectAnimationClipNotPlayedByClosestEggs(hatchAnimations, PlayedClip::Hatch);
    hatchAnimationPlayed = hatch;
    if (hatch && eggAnimation_ != nullptr) eggAnimation_->CrossFade(hatch->name(), fadeLength);
    FadeEgg();
    // Reset stops the fade, so the hatch clip's length bounds it: with the default delay of 0.25
    // and duration of 0.5, the clip must last at least 0.75 s for the fade to finish.
    co_await engine::WaitSeconds{hatch ? hatch->length() : 0.0f};
    Reset();
}

}  // namespace brenmoor
