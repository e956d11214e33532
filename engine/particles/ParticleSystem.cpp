/*
 * Emits, moves and ages particles in local or world space. Update passes the frame time to Tick,
 * which ages the living particles, turns the time left after the start delay into rate and burst
 * counts for Spawn, and calls Finish once emission is over and no particle is left. Playing and
 * emitting are separate flags, so a stopped system keeps ticking until its last particle dies.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/TransformGlm.h"

namespace brenmoor::engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kSimulateStep = 1.0f / 60.0f;
}  // namespace

// Seeds itself when the state is 0, a value xorshift could never leave. Every draw advances the
// one state, so adding or removing a draw shifts all later values for a seed.
float ParticleSystem::Random01() {
    // xorshift32: fast and the same on every platform.
    if (rng_ == 0) rng_ = randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        // A paused system resumes with its time, emission debt and burst counts intact.
        if (s->paused_) {
            s->paused_ = false;
            continue;
        }
        // A system that plays but no longer emits goes on to start a new cycle, keeping its living
        // particles.
        if (s->playing_ && s->emitting_) continue;
        s->playing_ = true;
        s->emitting_ = true;
        s->stopRaised_ = false;
        s->time_ = 0.0f;
        s->emitDebt_ = 0.0f;
        s->delayLeft_ = s->startDelay;
        s->burstCyclesDone_.assign(s->bursts.size(), 0);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        s->emitting_ = false;
        s->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
        // With particles still alive, Tick calls Finish later; with none, the event is raised
        // inside this call.
        if (s->particles_.empty() && s->playing_) s->Finish();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->playing_) s->paused_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (restart) {
            s->particles_.clear();
            s->playing_ = false;
            s->paused_ = false;
            // Forces a reseed, so a restart with the same settings replays the same particles. The
            // cleared flags keep Play from taking its resume or already-emitting exits.
            s->rng_ = 0;
            s->Play(false);
        }
        float left = std::max(0.0f, seconds);
        while (left > 0.0f) {
            // 0.04 s runs as two steps of 1/60 s and a last one of about 0.0067 s.
            const float step = std::min(left, kSimulateStep);
            s->Tick(step);
            left -= step;
        }
    }
}

void ParticleSystem::Spawn(int count) {
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform* t = world ? &transform() : nullptr;
    // Particles over maxParticles are dropped, not owed: Tick has already taken them off its debt.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        glm::vec3 dir(0.0f, 1.0f, 0.0f);
        glm::vec3 pos(0.0f);
        switch (shape) {
            case ParticleShape::Point: break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // A uniform height with a uniform angle covers the sphere evenly; two uniform
                // angles would crowd the poles.
                const float z = 2.0f * Random01() - 1.0f;
                const float a = 2.0f * kPi * Random01();
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {r * std::cos(a), z, r * std::sin(a)};
                if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
                // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
                // which encloses an eighth of the volume.
                pos = dir * (shapeRadius * std::cbrt(Random01()));
                break;
            }
            case ParticleShape::Cone: {
                const float a = 2.0f * kPi * Random01();
                // The square root keeps directions from crowding the axis. With coneAngle 25, a
                // draw of 0.25 leans 12.5 degrees.
                const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * std::sqrt(Random01());
                dir = {std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a)};
                const float rr = shapeRadius * std::sqrt(Random01());
                // The base point reuses the angle of the lean, so particles fan outward and do not
                // cross the axis.
                pos = {rr * std::cos(a), 0.0f, rr * std::sin(a)};
                break;
            }
            case ParticleShape::Box: pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize; break;
        }
        Particle p;
        const float speed = startSpeed.min + (startSpeed.max - startSpeed.min) * Random01();
        p.velocity = dir * speed;
        p.position = pos;
        // World particles are converted once at birth, so moving the emitter later leaves them
        // where they are.
        if (world) {
            p.position = glmx::TransformPoint(*t, pos);
            p.velocity = glmx::TransformDirection(*t, p.velocity);
        }
        p.startLifetime = std::max(0.0f, startLifetime.min + (startLifetime.max - startLifetime.min) * Random01());
        p.remainingLifetime = p.startLifetime;
        p.startSize = startSize.min + (startSize.max - startSize.min) * Random01();
        p.size = p.startSize;
        // One draw blends all four channels together. It is made only when the flag is set, so
        // switching the flag changes the later values of a seed.
        p.startColor = randomStartColor ? startColor + (startColorMax - startColor) * Random01() : startColor;
        p.color = p.startColor;
        if (p.startLifetime > 0.0f) particles_.push_back(p);
    }
}

void ParticleSystem::Tick(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    // Age the living particles first, so that particles born in this step start fresh.
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        // Velocity changes before position; swapping the two would alter every path under gravity.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    for (Particle& p : particles_) {
        // Age runs from 0 towards 1: with a lifetime of 4 s and 3 s left it is 0.25.
        const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
        // Computed from the start values each time, so the factors do not compound from step to
        // step.
        p.color = colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(age) : p.startColor;
        p.size = sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(age) : p.startSize;
    }

    if (playing_ && emitting_) {
        float step = seconds;
        // The delay uses up only its share: 0.01 s left of it in a 0.016 s step leaves 0.006 s for
        // emission.
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        while (step > 0.0f && emitting_) {
            const float cycleLeft = duration - time_;
            // Cuts the step at the end of the cycle. With duration 5, time_ 4.9 and a step of 0.3,
            // a looping system emits for 0.1 s, rewinds, then emits for 0.2 s.
            const float dt = duration > 0.0f ? std::min(step, cycleLeft) : step;
            time_ += dt;
            step -= dt;
            // Carries the fraction between steps: a rate of 10 adds about 0.17 per 1/60 s, so a
            // particle comes about every sixth step.
            emitDebt_ += rateOverTime * dt;
            const int due = static_cast<int>(std::floor(emitDebt_));
            if (due > 0) {
                emitDebt_ -= static_cast<float>(due);
                Spawn(due);
            }
            // The list of bursts may change during play; added entries start with no cycles done.
            if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
            for (std::size_t i = 0; i < bursts.size(); ++i) {
                const ParticleBurst& b = bursts[i];
                int& done = burstCyclesDone_[i];
                while (b.cycles == 0 || done < b.cycles) {
                    // Time 1 with interval 0.5 fires at 1, 1.5 and 2. The minimum interval makes
                    // this time grow, so endless cycles with interval 0 still leave the loop.
                    const float at = b.time + static_cast<float>(done) * std::max(b.interval, 0.0001f);
                    if (at > time_) break;
                    Spawn(b.count);
                    ++done;
                }
            }
            // A duration of 0 or less gives one pass over the whole step and then ends emission,
            // even with loop set.
            if (duration <= 0.0f || time_ >= duration) {
                if (loop && duration > 0.0f) {
                    time_ = 0.0f;
                    burstCyclesDone_.assign(bursts.size(), 0);
                } else {
                    emitting_ = false;
                }
            }
            // No time was left in the cycle, as when duration is lowered below time_ during play;
            // the rest of the step is skipped.
            if (dt <= 0.0f) break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    paused_ = false;
    if (stopRaised_) return;
    // Set before the event, with the playing flags already cleared, so handlers see a stopped
    // system and a Play from one of them re-arms the event. The stop action runs after the
    // handlers.
    stopRaised_ = true;
    StoppedEvent.Invoke(*this);
    switch (stopAction) {
        case ParticleStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleStopAction::Destroy: engine::Destroy(&gameObject()); break;
        case ParticleStopAction::None:
        case ParticleStopAction::Callback: break;
    }
}

void ParticleSystem::Update() { Tick(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace brenmoor::engine
