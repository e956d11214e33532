/*
 * Drives one kill burst by chaining tweens, a coroutine and callbacks. CreateAndStartCoins borrows
 * the coins and queues a ring move and a spin for each; the end of a ring move starts Flight, and
 * the end of the flight path calls Arrive. activeCoinCount_ holds the coins still to arrive, and
 * the arrival that brings it to zero hands the burst back to its pool. SetPools has to run before
 * a burst starts, because it supplies the coin pools and creates the container that the flights
 * are parented to. Clear is the early way out, and Reset wipes the state between two uses.
 */
#include "presentation/views/DeathCoins.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/events/GameMode.h"
#include "core/utils/NumericConversions.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/ParticleSystemPool.h"

namespace brenmoor {

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;

// Rotation that turns +Z towards the given direction with Y up. A direction of almost no length
// can't be normalized, so it yields the identity rotation.
glm::quat LookRotation(const glm::vec3& forward) {
    if (glm::length(forward) < 0.00001f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

// The spin is killed first, as it would otherwise keep turning a coin that is already parked or
// lent to another burst.
void DeathCoin::ReturnToPool() const {
    if (spin) spin->Kill(false);
    if (pool != nullptr && transform != nullptr) pool->ReturnObject(transform);
}

// Copies the template settings and nothing else. Coins, tweens, target, pools and the target
// container keep their defaults, so a clone never shares a running burst with its source and gets
// its own container from SetPools.
DeathCoins::DeathCoins(const DeathCoins& other)
    : Cloneable(other),
      coinPrefab(other.coinPrefab),
      killCoinPrefab(other.killCoinPrefab),
      particlesPrefab(other.particlesPrefab),
      deathMatchCoins(other.deathMatchCoins),
      tokenMappingCurve(other.tokenMappingCurve),
      coinAudioClip(other.coinAudioClip),
      circleRadius(other.circleRadius),
      circleHeightOffset(other.circleHeightOffset),
      moveFromSourceDuration(other.moveFromSourceDuration),
      moveToTargetDuration(other.moveToTargetDuration),
      minDelayToTargetMove(other.minDelayToTargetMove),
      maxDelayToTargetMove(other.maxDelayToTargetMove),
      sphereRadiusToTargetMove(other.sphereRadiusToTargetMove),
      delayBetweenCoinMove(other.delayBetweenCoinMove),
      endScaleToTarget(other.endScaleToTarget),
      minRotation(other.minRotation),
      maxRotation(other.maxRotation) {}

DeathCoins::~DeathCoins() = default;

void DeathCoins::Awake() { cachedTransform_ = &transform(); }

// The tween callbacks capture this object, so they are stopped before it goes away.
void DeathCoins::OnDestroy() { KillTweens(); }

void DeathCoins::SetPools(DeathCoinsPool* pool, ParticleSystemPool* collectEffectPool, DeathCoinPool* deathCoinPool,
                          DeathCoinPool* killCoinPool) {
    pool_ = pool;
    collectEffectPool_ = collectEffectPool;
    deathCoinPool_ = deathCoinPool;
    killCoinPool_ = killCoinPool;
    // Made once per burst and kept across reuses; calling SetPools again swaps the pools but not
    // the container.
    if (targetContainerTransform_ == nullptr)
        targetContainerTransform_ = &engine::GameObject::Create("TargetContainer", &transform())->transform();
}

int DeathCoins::GetCoinCount(float deadSnakePelletCount, const GameModeDescription& gameModeDescription) const {
    const double pellets = std::floor(static_cast<double>(deadSnakePelletCount));
    // A count of zero or less is caught before the unsigned conversion, where a negative value
    // could wrap to a huge one.
    const std::uint32_t whole = pellets <= 0.0 ? 0u : NumericConversions::TruncateToUInt32Wrapping(pellets);
    const int reward = gameModeDescription.GetKillCountTokenReward(1, whole);
    // Halves go to the even neighbour.
    const float mapped = std::nearbyint(tokenMappingCurve.Evaluate(static_cast<float>(reward)));
    int count = std::max(0, NumericConversions::TruncateToInt32Saturating(mapped));
    if (gameModeDescription.gameMode == GameMode::DeathMatch) count += std::max(0, deathMatchCoins);
    return count;
}

void DeathCoins::CreateAndStartCoins(const glm::vec3& source, SnakeView* target, float deadSnakePelletCount,
                                     const GameModeDescription& gameModeDescription) {
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    target_ = target;
    // Kept because Flight later derives its approach direction from the place of death, when the
    // coin itself is already out on the ring.
    source_ = source;
    cachedTransform_->SetPosition(source);
    const int count = GetCoinCount(deadSnakePelletCount, gameModeDescription);
    activeCoinCount_ = count;
    if (count == 0) {
        // Nothing will ever arrive to give the burst back.
        if (pool_ != nullptr) pool_->ReturnObject(this);
        return;
    }
    const bool deathMatch = gameModeDescription.gameMode == GameMode::DeathMatch;
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(this).SetLink(&gameObject());
    // Twice the longest life of a coin, so the spin can't run out before the coin arrives. With
    // the default settings that is 2 * (2 + 1.5 + 2) = 11 seconds.
    const float spinTime = 2.0f * (moveFromSourceDuration + maxDelayToTargetMove + moveToTargetDuration);
    for (int i = 0; i < count; ++i) {
        // In a death match the first deathMatchCoins indices draw from the kill-coin pool and the
        // rest from the ordinary one, which matches the extra that GetCoinCount added.
        DeathCoinPool* coinPool = deathMatch && i < deathMatchCoins ? killCoinPool_ : deathCoinPool_;
        engine::Transform* coin = coinPool != nullptr ? coinPool->BorrowObject() : nullptr;
        if (coin == nullptr) {
            // A coin that can't be had is taken off the count; otherwise the burst would wait for
            // an arrival that never comes.
            --activeCoinCount_;
            continue;
        }
        coin->SetPosition(cachedTransform_->position());
        const float at = static_cast<float>(i) * delayBetweenCoinMove;
        // Spreads the coins evenly over the circle: with 8 coins they stand 45 degrees apart, and
        // coin 2 at 90 degrees lands circleRadius along +Z from the source. A skipped coin leaves
        // its gap open.
        const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i) * DEG_TO_RAD;
        const glm::vec3 ring(source.x + std::cos(angle) * circleRadius, source.y + circleHeightOffset,
                             source.z + std::sin(angle) * circleRadius);
        engine::TweenPtr move = engine::Tweens::Move(*coin, ring, moveFromSourceDuration);
        move->SetEase(engine::Ease::OutExpo).OnComplete([this, coin] { StartFlight(coin); });
        sequence->Insert(at, move);

        glm::vec3 rates;
        // Each axis gets its own speed in degrees per second and a random direction.
        for (int axis = 0; axis < 3; ++axis) {
            float r = RandomUtils::RangeFloat(minRotation[axis], maxRotation[axis]);
            rates[axis] = RandomUtils::RandomBool() ? r : -r;
        }
        // Shared by the two callbacks: OnStart samples the rotation again when the spin really
        // begins, and the updates turn from that value.
        auto startRotation = std::make_shared<glm::quat>(coin->localRotation());
        // The value runs linearly from 0 to spinTime over spinTime seconds, so s is the elapsed
        // time. At a rate of 360, s = 0.5 gives half a turn on that axis.
        engine::TweenPtr spin = engine::Tweens::Value(0.0f, spinTime, spinTime, [coin, rates, startRotation](float s) {
            coin->SetLocalRotation(*startRotation * glm::quat(rates * (s * DEG_TO_RAD)));
        });
        spin->SetEase(engine::Ease::Linear).SetTarget(this).SetLink(&coin->gameObject());
        spin->OnStart([coin, startRotation] { *startRotation = coin->localRotation(); });
        sequence->Insert(at, spin);
        coins_.push_back(DeathCoin{coin, coinPool, spin});
    }
    tweens_.push_back(sequence);
    // Reached with zero when no pool could supply a coin. The sequence is already listed by then,
    // so the Reset on return kills it too.
    if (activeCoinCount_ <= 0 && pool_ != nullptr) pool_->ReturnObject(this);
}

void DeathCoins::StartFlight(engine::Transform* coin) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(Flight(coin));
}

// Waits out the hover, then sends one coin to the head over a bend point. The target is looked up
// after the wait because the killer may vanish meanwhile; in that case Clear ends the whole burst,
// coins in flight included.
engine::Routine DeathCoins::Flight(engine::Transform* coin) {
    co_await engine::WaitSeconds{RandomUtils::RangeFloat(minDelayToTargetMove, maxDelayToTargetMove)};
    SnakeView* killer = target_.Get();
    if (killer == nullptr || killer->head() == nullptr) {
        Clear();
        co_return;
    }
    if (auto* trail = coin->gameObject().GetComponentInChildren<engine::TrailRenderer>(true)) trail->SetEnabled(true);
    engine::Transform* head = killer->head();
    const glm::vec3 h = head->position();
    targetContainerTransform_->SetPosition(h);
    // Under the container the coin's path can end at local zero, which stays on the head while
    // LateUpdate moves the container.
    coin->SetParent(targetContainerTransform_, true);

    const float radius = sphereRadiusToTargetMove;
    glm::vec3 d = h - source_;
    d = glm::length(d) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(d);
    // The bend is picked in a frame that sits radius short of the head and looks at it. With the
    // source at the origin, the head at (10, 0, 0) and radius 5, the frame's origin is (5, 0, 0).
    const glm::vec3 frameOrigin = h - d * radius;
    const glm::quat frameRotation = LookRotation(d);
    const float rho = RandomUtils::RangeFloat(radius / 2.0f, radius);
    const glm::vec3 euler(RandomUtils::RangeFloat(330.0f, 350.0f) * DEG_TO_RAD,
                          RandomUtils::RangeFloat(-90.0f, 90.0f) * DEG_TO_RAD, 0.0f);
    // A pitch of 330 to 350 degrees tips the vector up, so its y lies between about 0.17 and 0.5.
    // With rho 4, pitch 330 and yaw 0, local is (0, 2, 3.46), and in the example above the bend
    // falls at (8.46, 2, 0).
    const glm::vec3 v = glm::quat(euler) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 local(rho * v.x, rho * v.y, std::fabs(rho * v.z));
    const glm::vec3 bend = frameOrigin + frameRotation * local;
    const glm::vec3 bendInHead = head->InverseTransformPoint(bend);

    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(this).SetLink(&gameObject());
    engine::TweenPtr path = engine::Tweens::LocalPath(*coin, {bendInHead, glm::vec3(0.0f)}, moveToTargetDuration,
                                                      engine::PathType::CatmullRom, 10);
    path->SetEase(engine::Ease::InSine).OnComplete([this, coin] { Arrive(coin); });
    engine::TweenPtr scale = engine::Tweens::Scale(*coin, glm::vec3(endScaleToTarget), moveToTargetDuration);
    scale->SetEase(engine::Ease::InSine);
    // The scale first: the path's end gives the coin back, which resets its scale.
    sequence->Insert(0.0f, scale);
    sequence->Insert(0.0f, path);
    tweens_.push_back(sequence);
}

// Carries the container along with the head, and with it the coins in flight. Once the killer is
// gone the container stays at its last place.
void DeathCoins::LateUpdate() {
    SnakeView* killer = target_.Get();
    if (killer != nullptr && killer->head() != nullptr && targetContainerTransform_ != nullptr)
        targetContainerTransform_->SetPosition(killer->head()->position());
}

void DeathCoins::Arrive(engine::Transform* coin) {
    auto it = std::find_if(coins_.begin(), coins_.end(), [coin](const DeathCoin& c) { return c.transform == coin; });
    if (it == coins_.end()) return;  // already given back
    // Copied because the erase invalidates the iterator, while the coin still has to be returned
    // below.
    const DeathCoin arrived = *it;
    coins_.erase(it);
    --activeCoinCount_;
    if (collectEffectPool_ != nullptr) {
        // The effect takes the coin's position before ReturnToPool, which moves the coin to the
        // parking place.
        if (engine::ParticleSystem* effect = collectEffectPool_->BorrowObject())
            effect->transform().SetPosition(coin->position());
    }
    arrived.ReturnToPool();
    // Read before the burst is returned, since Reset clears target_ and the sound below would lose
    // its player.
    SnakeView* killer = target_.Get();
    if (activeCoinCount_ == 0 && pool_ != nullptr) pool_->ReturnObject(this);
    if (coinAudioClip && killer != nullptr) killer->PlaySound(coinAudioClip, false);
}

// Ends the burst early. Tweens stop first so that none moves a coin already given back, and the
// coins go home before the burst does, because Reset forgets them without returning them.
void DeathCoins::Clear() {
    KillTweens();
    std::vector<DeathCoin> coins = std::move(coins_);
    coins_.clear();
    for (const DeathCoin& coin : coins) coin.ReturnToPool();
    StopAllCoroutines();
    if (pool_ != nullptr) pool_->ReturnObject(this);
}

void DeathCoins::KillTweens() {
    // The list is moved out first, so nothing triggered by a kill can change the list being
    // walked.
    std::vector<engine::TweenPtr> tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& tween : tweens)
        if (tween) tween->Kill(false);
    for (const DeathCoin& coin : coins_)
        if (coin.spin) coin.spin->Kill(false);
}

// Called when DeathCoinsPool deactivates the burst. It drops the coin list without returning the
// coins, so they must be back in their pools by then, as Arrive and Clear see to.
void DeathCoins::Reset() {
    KillTweens();
    coins_.clear();
    activeCoinCount_ = 0;
    target_.Reset();
}

}  // namespace brenmoor
