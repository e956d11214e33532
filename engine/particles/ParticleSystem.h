#pragma once
// A particle emitter on a scene object: particles born at a rate and in
// bursts, each with a lifetime, speed, size and colour, moving under gravity
// and tinted over their life. The system plays for its duration (or loops),
// and when it has stopped emitting and its last particle has died it raises
// StoppedEvent and applies its stop action. Simulation is deterministic for a
// given seed; drawing reads particles().

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

namespace brenmoor::engine {

/// A constant, or a random value between two constants per particle.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    int cycles = 1;          // 0 repeats for ever
    float interval = 0.01f;  // between cycles
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    // ---- main ----
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorMax{1.0f};
    bool randomStartColor = false;  // between startColor and startColorMax
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::uint32_t randomSeed = 0;  // 0: from the instance id
    /// Its renderer's sorting order among transparent draws.
    int sortingOrder = 0;
    // ---- emission ----
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // ---- shape (directions along +Y for cones and hemispheres) ----
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f;  // degrees
    glm::vec3 boxSize{1.0f};
    // ---- over lifetime ----
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;  // factor over normalized age 0..1

    /// Raised once each time the system has stopped and its last particle died.
    Event<ParticleSystem&> StoppedEvent;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits particles at once (also while stopped).
    void Emit(int count);
    /// Advances by `seconds` in fixed steps; with restart it first rewinds to a fresh play.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// One step of the simulation.
    void Tick(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    /// Still emitting or with living particles.
    bool IsEmittingOrAlive() const { return (playing_ && emitting_) || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Spawn(int count);
    float Random01();
    void Finish();

    std::vector<Particle> particles_;
    std::vector<int> burstCyclesDone_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool stopRaised_ = true;
};

}  // namespace brenmoor::engine
