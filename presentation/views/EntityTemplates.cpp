#include "presentation/views/EntityTemplates.h"

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/KillCoinView.h"
#include "presentation/views/ParticleCulling.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "presentation/views/PowerUpViews.h"

namespace brenmoor {

namespace {

using Builder = std::function<void(engine::GameObject&)>;

void Visual(engine::GameObject& root, std::shared_ptr<engine::Mesh> mesh, glm::vec4 color) {
    auto* renderer = root.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = engine::Material::Make(engine::ShaderKind::Unlit, color);
}

std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, float from, float to, float length,
                                                 bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto property : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY,
                          engine::AnimatedProperty::LocalScaleZ})
        clip->SetCurve("", property, engine::AnimationCurve::Linear(0.0f, from, length, to));
    clip->SetLength(length);
    clip->SetLooping(loop);
    return clip;
}

// A one-shot burst of particles that stops by itself.
engine::ParticleSystem* Burst(engine::GameObject& root, int count, float lifetime, glm::vec4 color) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->duration = lifetime;
    system->rateOverTime = 0.0f;
    system->bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    system->startLifetime = lifetime;
    system->startSpeed = engine::MinMaxFloat(1.0f, 3.0f);
    system->startSize = 0.2f;
    system->startColor = color;
    system->shape = engine::ParticleShape::Sphere;
    system->simulationSpace = engine::ParticleSimulationSpace::World;
    return system;
}

Builder Pellet(glm::vec4 color, float size) {
    return [color, size](engine::GameObject& root) {
        auto* view = root.AddComponent<PelletView>();
        Visual(root, engine::Mesh::Sphere(size, 8, 4), color);
        auto* animation = root.AddComponent<ClipAnimation>();
        animation->playAutomatically = false;
        animation->clips = {ScaleClip(view->appearAnimationName, 0.0f, 1.0f, 0.3f, false),
                            ScaleClip(view->defaultAnimationName, 1.0f, 1.0f, 1.0f, true)};
        view->audioSourceDescription = AudioSourceDescription{};
        AudioPlayer::Create(root);
    };
}

Builder Critter(glm::vec4 color) {
    return [color](engine::GameObject& root) {
        root.AddComponent<PowerUpCritterView>();
        Visual(root, engine::Mesh::Cube(0.8f), color);
    };
}

Builder Effect(int count, float lifetime, glm::vec4 color) {
    return [count, lifetime, color](engine::GameObject& root) { Burst(root, count, lifetime, color); };
}

Builder Coin(glm::vec4 color) {
    return [color](engine::GameObject& root) {
        Visual(root, engine::Mesh::Cube(0.3f), color);
        auto* trail = root.AddComponent<engine::TrailRenderer>();
        trail->time = 0.3f;
        trail->startColor = color;
        trail->endColor = glm::vec4(color.r, color.g, color.b, 0.0f);
        trail->SetEnabled(false);
    };
}

template <typename View>
Builder HeldPowerUp() {
    return [](engine::GameObject& root) { root.AddComponent<View>(); };
}

}  // namespace

std::vector<std::string> RegisterEntityTemplates() {
    const glm::vec4 gold(1.0f, 0.8f, 0.2f, 1.0f);
    const glm::vec4 red(1.0f, 0.3f, 0.1f, 1.0f);
    const std::vector<std::pair<std::string, Builder>> templates{
        {"Prefabs/Pellets/Pellet", Pellet({0.4f, 0.9f, 0.4f, 1.0f}, 0.25f)},
        {"Prefabs/Pellets/SpeedUpPellet", Pellet({0.3f, 0.7f, 1.0f, 1.0f}, 0.2f)},
        {"Prefabs/Pellets/DeathPellet", Pellet({1.0f, 0.9f, 0.5f, 1.0f}, 0.35f)},
        {"Prefabs/DeathPellets/Orbs", Pellet({1.0f, 0.6f, 0.9f, 1.0f}, 0.35f)},
        {"Prefabs/KillCoin",
         [gold](engine::GameObject& root) {
             auto* view = root.AddComponent<KillCoinView>();
             Visual(root, engine::Mesh::Cube(0.5f), gold);
             auto* animation = root.AddComponent<ClipAnimation>();
             animation->playAutomatically = false;
             animation->clips = {ScaleClip(view->appearAnimation, 0.0f, 1.0f, 0.3f, false),
                                 ScaleClip(view->idleAnimation, 1.0f, 1.0f, 1.0f, true)};
             view->audioSourceDescription = AudioSourceDescription{};
         }},
        {"Prefabs/KillCoinCollect", Effect(12, 0.4f, gold)},
        {"Prefabs/Critters/FireBall", Critter(red)},
        {"Prefabs/Critters/Ghost", Critter({0.9f, 0.9f, 1.0f, 1.0f})},
        {"Prefabs/Critters/Magnet", Critter({0.3f, 0.3f, 1.0f, 1.0f})},
        {"Prefabs/Critters/MagnetBomb", Critter({0.6f, 0.2f, 1.0f, 1.0f})},
        {"Prefabs/FireBall",
         [red](engine::GameObject& root) {
             auto* view = root.AddComponent<FireBallView>();
             engine::GameObject* ball = engine::GameObject::Create("Ball", &root.transform());
             Visual(*ball, engine::Mesh::Sphere(0.5f, 8, 4), red);
             auto* trail = root.AddComponent<engine::ParticleSystem>();
             trail->rateOverTime = 30.0f;
             trail->startLifetime = 0.4f;
             trail->startSpeed = 0.2f;
             trail->startSize = 0.3f;
             trail->startColor = red;
             trail->simulationSpace = engine::ParticleSimulationSpace::World;
             view->ball = ball;
             view->audioSourceDescription = AudioSourceDescription{};
         }},
        {"Prefabs/FireBallImpactBody", Effect(20, 0.5f, red)},
        {"Prefabs/FireBallImpactHead", Effect(30, 0.6f, red)},
        {"Prefabs/FireBallImpactObstacle", Effect(12, 0.4f, {1.0f, 0.6f, 0.3f, 1.0f})},
        {"Prefabs/DeathEffects/Puff", Effect(24, 0.8f, {0.9f, 0.9f, 0.9f, 1.0f})},
        {EntityTemplateAddresses::DEATH_COINS,
         [](engine::GameObject& root) {
             auto* burst = root.AddComponent<DeathCoins>();
             burst->coinPrefab = EntityTemplateAddresses::COIN;
             burst->killCoinPrefab = EntityTemplateAddresses::KILL_COIN;
             burst->particlesPrefab = EntityTemplateAddresses::COIN_COLLECT;
             // Kill rewards of 1 to 10 tokens give 3 to 12 coins.
             burst->tokenMappingCurve = engine::AnimationCurve::Linear(1.0f, 3.0f, 10.0f, 12.0f);
         }},
        {EntityTemplateAddresses::COIN, Coin(gold)},
        {EntityTemplateAddresses::KILL_COIN, Coin(red)},
        {EntityTemplateAddresses::COIN_COLLECT, Effect(8, 0.3f, gold)},
        {"Prefabs/PowerUps/FireBall", HeldPowerUp<FireBallPowerUpView>()},
        {"Prefabs/PowerUps/Magnet", HeldPowerUp<MagnetPowerUpView>()},
        {"Prefabs/PowerUps/MagnetBomb", HeldPowerUp<MagnetPowerUpView>()},
        {"Prefabs/PowerUps/Ghost", HeldPowerUp<GhostPowerUpView>()},
        {"Prefabs/PowerUps/GhostFigure",
         [](engine::GameObject& root) {
             Visual(root, engine::Mesh::Sphere(0.4f, 8, 4), {1.0f, 1.0f, 1.0f, 0.6f});
         }},
        {"Prefabs/PowerUps/GhostHeadDisappear", Effect(16, 0.5f, {0.9f, 0.9f, 1.0f, 1.0f})},
        {"Prefabs/PowerUps/GhostBodyDisappear", Effect(6, 0.4f, {0.9f, 0.9f, 1.0f, 1.0f})},
        {"Prefabs/PowerUps/FireBallFired", Effect(10, 0.3f, red)},
        {"Prefabs/PowerUps/MagnetField",
         [](engine::GameObject& root) {
             auto* field = root.AddComponent<engine::ParticleSystem>();
             field->rateOverTime = 20.0f;
             field->startLifetime = 0.6f;
             field->shape = engine::ParticleShape::Sphere;
             field->shapeRadius = 3.0f;
             field->startSpeed = -2.0f;
             field->startColor = glm::vec4(0.4f, 0.4f, 1.0f, 0.6f);
             root.AddComponent<ParticleCulling>();
         }},
    };
    std::vector<std::string> addresses;
    engine::Templates& registry = engine::Templates::Get();
    for (const auto& [address, builder] : templates) {
        registry.Register(address, builder);
        addresses.push_back(address);
    }
    return addresses;
}

}  // namespace brenmoor
