#pragma once
// The burst of coins a kill leaves on screen: coins spring from the dead head into a ring,
// hover, then each flies along a curve into the killer's head, shrinking, and pops with a
// small effect and a coin sound. Pooled: it returns itself once the last coin has arrived,
// or at once when the killer goes away during a hover.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

namespace brenmoor {

class DeathCoinPool;
class DeathCoinsPool;
class GameModeDescription;
class ParticleSystemPool;
class SnakeView;

// One coin of a burst and the pool it came from.
struct DeathCoin {
    engine::Transform* transform = nullptr;
    DeathCoinPool* pool = nullptr;
    engine::TweenPtr spin;
    void ReturnToPool() const;
};

class DeathCoins : public engine::Cloneable<DeathCoins> {
public:
    DeathCoins() = default;
    DeathCoins(const DeathCoins& other);
    ~DeathCoins() override;

    // ---- template: addresses of the coin, kill-coin and collect-effect templates
    std::string coinPrefab;
    std::string killCoinPrefab;
    std::string particlesPrefab;
    std::int32_t deathMatchCoins = 3;
    engine::AnimationCurve tokenMappingCurve;
    std::shared_ptr<const engine::AudioClip> coinAudioClip;
    float circleRadius = 3.0f;
    float circleHeightOffset = 3.0f;
    float moveFromSourceDuration = 2.0f;
    float moveToTargetDuration = 2.0f;
    float minDelayToTargetMove = 1.0f;
    float maxDelayToTargetMove = 1.5f;
    float sphereRadiusToTargetMove = 5.0f;
    float delayBetweenCoinMove = 0.1f;
    float endScaleToTarget = 0.5f;
    glm::vec3 minRotation{360.0f};
    glm::vec3 maxRotation{720.0f};

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetPools(DeathCoinsPool* pool, ParticleSystemPool* collectEffectPool, DeathCoinPool* deathCoinPool,
                  DeathCoinPool* killCoinPool);
    void CreateAndStartCoins(const glm::vec3& source, SnakeView* target, float deadSnakePelletCount,
                             const GameModeDescription& gameModeDescription);
    void Reset();

    // The coins for a kill of a snake of that many pellets in that mode.
    int GetCoinCount(float deadSnakePelletCount, const GameModeDescription& gameModeDescription) const;

    int activeCoinCount() const { return activeCoinCount_; }
    const std::vector<DeathCoin>& coins() const { return coins_; }
    engine::Transform* targetContainerTransform() const { return targetContainerTransform_; }
    const glm::vec3& source() const { return source_; }

private:
    void StartFlight(engine::Transform* coin);
    engine::Routine Flight(engine::Transform* coin);
    void Arrive(engine::Transform* coin);
    void Clear();
    void KillTweens();

    engine::Transform* cachedTransform_ = nullptr;
    engine::Transform* targetContainerTransform_ = nullptr;
    glm::vec3 source_{0.0f};
    engine::WeakRef<SnakeView> target_;
    int activeCoinCount_ = 0;
    std::vector<DeathCoin> coins_;
    std::vector<engine::TweenPtr> tweens_;
    ParticleSystemPool* collectEffectPool_ = nullptr;
    DeathCoinPool* deathCoinPool_ = nullptr;
    DeathCoinPool* killCoinPool_ = nullptr;
    DeathCoinsPool* pool_ = nullptr;
};

}  // namespace brenmoor
