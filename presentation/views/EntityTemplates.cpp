#include "presentation/views/EntityTemplates.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "data/descriptions/ShaderReplacement.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeEgg.h"
#include "presentation/snake/SnakeTrailSegment.h"
#include "presentation/snake/SnakeView.h"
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

// One mesh of each shape and size for every object these templates make: the many pellets,
// bones and coins then draw one mesh, which a backend gathers into few draws. Nothing
// changes these meshes once made.
std::shared_ptr<engine::Mesh> SharedSphere(float radius, int segments, int rings) {
    static std::mutex guard;
    static std::map<std::tuple<float, int, int>, std::shared_ptr<engine::Mesh>> spheres;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<engine::Mesh>& mesh = spheres[{radius, segments, rings}];
    if (!mesh) mesh = engine::Mesh::Sphere(radius, segments, rings);
    return mesh;
}

std::shared_ptr<engine::Mesh> SharedCube(float size) {
    static std::mutex guard;
    static std::map<float, std::shared_ptr<engine::Mesh>> cubes;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<engine::Mesh>& mesh = cubes[size];
    if (!mesh) mesh = engine::Mesh::Cube(size);
    return mesh;
}

// The look of one of these templates' objects: the mesh and one unlit material of its colour,
// both made with the template and shared by all its objects. Nothing writes to these
// materials: a renderer given a look of its own takes its own copy first.
struct Look {
    Look(std::shared_ptr<engine::Mesh> shape, glm::vec4 color)
        : mesh(std::move(shape)), material(engine::Material::Make(engine::ShaderKind::Unlit, color)) {}
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

engine::MeshRenderer* Visual(engine::GameObject& root, const Look& look) {
    auto* renderer = root.AddComponent<engine::MeshRenderer>();
    renderer->mesh = look.mesh;
    renderer->material = look.material;
    return renderer;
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

// One clip of each kind for every pellet and coin, as with the meshes: an animation reads its
// clip each frame, and one shared clip stays in cache where thousands of copies would not.
// Nothing changes a clip once made.
std::shared_ptr<const engine::AnimationClip> SharedScaleClip(const std::string& name, float from, float to,
                                                             float length, bool loop) {
    static std::mutex guard;
    static std::map<std::tuple<std::string, float, float, float, bool>, std::shared_ptr<const engine::AnimationClip>>
        clips;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<const engine::AnimationClip>& clip = clips[{name, from, to, length, loop}];
    if (!clip) clip = ScaleClip(name, from, to, length, loop);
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

// The clip names a pellet view starts with.
const std::string kPelletAppearName = "Appear";
const std::string kPelletDefaultName = "Default";

// A match makes its pellets by the hundred in its loading frame: each template makes its
// shared mesh and clips with itself, before any match, and hands every pellet the parts it
// made, so the pellet need not search its object for them when it wakes.
Builder Pellet(glm::vec4 color, float size) {
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips{
        SharedScaleClip(kPelletAppearName, 0.0f, 1.0f, 0.3f, false),
        SharedScaleClip(kPelletDefaultName, 1.0f, 1.0f, 1.0f, true)};
    return [look = Look(SharedSphere(size, 8, 4), color), clips = std::move(clips)](engine::GameObject& root) {
        auto* view = root.AddComponent<PelletView>();
        engine::MeshRenderer* renderer = Visual(root, look);
        auto* animation = root.AddComponent<ClipAnimation>();
        animation->playAutomatically = false;
        if (view->appearAnimationName == kPelletAppearName && view->defaultAnimationName == kPelletDefaultName)
            animation->clips = clips;
        else
            animation->clips = {SharedScaleClip(view->appearAnimationName, 0.0f, 1.0f, 0.3f, false),
                                SharedScaleClip(view->defaultAnimationName, 1.0f, 1.0f, 1.0f, true)};
        view->audioSourceDescription = AudioSourceDescription{};
        // Most pellets never sound (only the ones a dead snake leaves do): each makes its
        // player on its first sound instead of carrying two idle components from the start.
        view->audioPlayerOnFirstSound = true;
        view->animation = animation;
        view->renderers = {renderer};
    };
}

// The other entities' meshes, like the pellets', are made with their templates rather than
// in the frame that makes a match's first ones.
Builder Critter(glm::vec4 color) {
    return [look = Look(SharedCube(0.8f), color)](engine::GameObject& root) {
        root.AddComponent<PowerUpCritterView>();
        Visual(root, look);
    };
}

Builder Effect(int count, float lifetime, glm::vec4 color) {
    return [count, lifetime, color](engine::GameObject& root) { Burst(root, count, lifetime, color); };
}

Builder Coin(glm::vec4 color) {
    return [color, look = Look(SharedCube(0.3f), color)](engine::GameObject& root) {
        Visual(root, look);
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

// ---- the snake's own templates: a head with eyes, rigged body segments, the egg and the
// speed-up sparks. A skin colour reaches the segments as their gradient, which the plain
// white of these materials shows as it is.

// Unlit, so that the skin's colours read as they are under any light of the level.
const ShaderRef kSnakeShader{"Snake/Body", engine::ShaderKind::Unlit, engine::BlendMode::Opaque, true};
const ShaderRef kSnakeFadeShader{"Snake/BodyFade", engine::ShaderKind::Unlit, engine::BlendMode::Alpha, false};

std::shared_ptr<engine::Material> SnakeMaterial(glm::vec4 color) {
    auto material = engine::Material::Make(engine::ShaderKind::Unlit, color);
    kSnakeShader.ApplyTo(*material);
    material->hasGradientProperty = true;
    return material;
}

engine::MeshRenderer* Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, glm::vec3 position, glm::vec3 scale) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = std::move(material);
    return renderer;
}

enum class SegmentShape { Plain, Fin, Spike };

const std::string kBallName = "Ball";
const std::string kFinName = "Fin";
const std::string kSpikeName = "Spike";

// One bone per 0.2 of the segment's length (the body's bone size), each a ball of the body's
// thickness; fins and spikes stand on every other bone. The bone names, meshes and materials
// are made once per template: a segment colours its own copies of the materials when it is
// given its colour, so these are only their pattern, which nothing changes.
Builder Segment(SegmentShape shape, int bones) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(bones));
    for (int i = 0; i < bones; ++i) names.push_back("Bone" + std::to_string(i));
    return [shape, names = std::move(names), ball = SharedSphere(0.5f, 10, 6), cube = SharedCube(1.0f),
            material = SnakeMaterial(glm::vec4(1.0f)),
            accent = SnakeMaterial({0.85f, 0.85f, 0.85f, 1.0f})](engine::GameObject& root) {
        auto* segment = root.AddComponent<SnakeBodySegment>();
        segment->bonePaths = names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::GameObject* bone = engine::GameObject::Create(names[i], &root.transform());
            Part(*bone, kBallName, ball, material, glm::vec3(0.0f), glm::vec3(1.0f));
            if (i % 2 != 0) continue;
            if (shape == SegmentShape::Fin)
                Part(*bone, kFinName, cube, accent, {0.0f, 0.5f, 0.0f}, {0.08f, 0.45f, 0.35f});
            else if (shape == SegmentShape::Spike)
                Part(*bone, kSpikeName, cube, accent, {0.0f, 0.5f, 0.0f}, {0.15f, 0.35f, 0.15f});
        }
    };
}

// The names of a skin's parts, made once: every snake's view is built from this template.
const std::string kHeadName = "Head";
const std::string kVisualName = "Visual";
const std::string kEyeName = "Eye";
const std::string kPupilName = "Pupil";
const std::string kMouthName = "Mouth";
const std::string kHeadBoneName = "HeadBone";
const std::string kSpeedUpTrailName = "SpeedUpTrail";
const std::string kPelletAudioName = "PelletAudio";

Builder SnakeSkin() {
    // The shared meshes and materials are made once, not at every snake made. Nothing changes
    // the eyes' materials; the skull's is only the pattern of the copy each view takes of it
    // when it is bound (the head colour and the fades go on that copy).
    return [skullMesh = SharedSphere(0.5f, 12, 8), eye = SharedSphere(0.5f, 8, 4),
            skullMaterial = SnakeMaterial(glm::vec4(1.0f)),
            white = engine::Material::Make(engine::ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 1.0f}),
            black = engine::Material::Make(engine::ShaderKind::Unlit, {0.05f, 0.05f, 0.05f, 1.0f})](
               engine::GameObject& root) {
        auto* view = root.AddComponent<SnakeView>();
        engine::GameObject* head = engine::GameObject::Create(kHeadName, &root.transform());
        // Hidden before its parts are added, when the view is bound at once (which hides it).
        if (SnakeView::headBuiltHidden()) head->SetActive(false);
        engine::GameObject* visual = engine::GameObject::Create(kVisualName, &head->transform());
        auto* skull = visual->AddComponent<engine::MeshRenderer>();
        skull->mesh = skullMesh;
        skull->material = skullMaterial;
        visual->transform().SetLocalScale({1.15f, 0.9f, 1.35f});
        for (float side : {-1.0f, 1.0f}) {
            Part(*head, kEyeName, eye, white, {side * 0.28f, 0.22f, 0.35f}, glm::vec3(0.26f));
            Part(*head, kPupilName, eye, black, {side * 0.3f, 0.26f, 0.46f}, glm::vec3(0.12f));
        }
        engine::GameObject* anchor = engine::GameObject::Create(kMouthName, &head->transform());
        anchor->transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
        engine::GameObject* bone = engine::GameObject::Create(kHeadBoneName, &root.transform());
        bone->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        engine::GameObject* trail = engine::GameObject::Create(kSpeedUpTrailName, &root.transform());
        view->headTransform = &head->transform();
        view->pelletAnchor = &anchor->transform();
        view->headBone = &bone->transform();
        view->speedUpTrailContainer = &trail->transform();
        view->fadingRenderersData.push_back({skull, engine::kQueueOpaque});
        view->deathShaderReplacements.push_back({kSnakeShader, kSnakeFadeShader});
        view->audioSourceDescription = AudioSourceDescription{};
        // The pick-up players sound from the head, each with its own source: one object holds
        // them all, as it is shown, hidden and destroyed with them.
        engine::GameObject* pellet = engine::GameObject::Create(kPelletAudioName, &head->transform());
        view->pelletAudioPlayers.reserve(SnakeView::PELLET_AUDIO_PLAYER_MAX_COUNT);
        for (int i = 0; i < SnakeView::PELLET_AUDIO_PLAYER_MAX_COUNT; ++i)
            view->pelletAudioPlayers.push_back(AudioPlayer::Create(*pellet));
    };
}

Builder Egg(glm::vec4 shellColor = {0.95f, 0.92f, 0.8f, 1.0f}) {
    // Each egg draws with its own copy of the shell's material (SnakeEgg::Awake takes it), so
    // the eggs share the pattern, as they share their clips.
    return [shell = engine::Material::Make(engine::ShaderKind::Lit, shellColor)](engine::GameObject& root) {
        auto* egg = root.AddComponent<SnakeEgg>();
        egg->appearAnimations = {SharedScaleClip("Appear", 0.0f, 1.0f, 0.4f, false)};
        egg->idleAnimations = {SharedScaleClip("Idle", 1.0f, 1.0f, 1.0f, true)};
        egg->hatchAnimations = {SharedScaleClip("Hatch", 1.0f, 1.3f, 0.3f, false)};
        engine::GameObject* shellObject = engine::GameObject::Create("Shell", &root.transform());
        auto* animation = shellObject->AddComponent<ClipAnimation>();
        animation->playAutomatically = false;
        animation->clips = {egg->appearAnimations[0], egg->idleAnimations[0], egg->hatchAnimations[0]};
        Part(*shellObject, "Egg", SharedSphere(0.5f, 12, 8), shell, {0.0f, 0.6f, 0.0f}, {0.9f, 1.2f, 0.9f});
    };
}

// A trail from `start` at the head to `end` at its tail.
Builder Sparks(glm::vec4 start = {1.0f, 0.9f, 0.4f, 1.0f}, glm::vec4 end = {1.0f, 0.5f, 0.1f, 1.0f}) {
    return [start, end](engine::GameObject& root) {
        auto* line = root.AddComponent<engine::LineRenderer>();
        line->material = engine::Material::Make(engine::ShaderKind::Unlit, {start.r, start.g, start.b, 0.0f});
        line->material->blend = engine::BlendMode::Additive;
        line->material->depthWrite = false;
        line->material->renderQueue = engine::kQueueTransparent;
        line->startColor = start;
        line->endColor = end;
        root.AddComponent<SnakeTrailSegment>()->width = 0.6f;
    };
}

Builder SparksHead(glm::vec4 color = {1.0f, 0.9f, 0.4f, 1.0f}) {
    return [color](engine::GameObject& root) {
        auto* sparks = root.AddComponent<engine::ParticleSystem>();
        sparks->rateOverTime = 25.0f;
        sparks->startLifetime = 0.3f;
        sparks->startSpeed = engine::MinMaxFloat(1.0f, 2.5f);
        sparks->startSize = 0.15f;
        sparks->startColor = color;
        sparks->shape = engine::ParticleShape::Sphere;
        sparks->simulationSpace = engine::ParticleSimulationSpace::World;
    };
}

}  // namespace

std::vector<std::string> RegisterEntityTemplates() {
    const glm::vec4 gold(1.0f, 0.8f, 0.2f, 1.0f);
    const glm::vec4 red(1.0f, 0.3f, 0.1f, 1.0f);
    const std::vector<std::pair<std::string, Builder>> templates{
        {"Prefabs/Skins/Classic", SnakeSkin()},
        {"Prefabs/Segments/Plain", Segment(SegmentShape::Plain, 5)},
        {"Prefabs/Segments/Spike", Segment(SegmentShape::Spike, 5)},
        {"Prefabs/Segments/Fin", Segment(SegmentShape::Fin, 6)},
        {"Prefabs/Eggs/Classic", Egg()},
        {"Prefabs/Eggs/Speckled", Egg({0.7f, 0.85f, 0.6f, 1.0f})},
        {"Prefabs/Eggs/Gilded", Egg({1.0f, 0.8f, 0.25f, 1.0f})},
        {"Prefabs/SpeedUp/Sparks", Sparks()},
        {"Prefabs/SpeedUp/SparksHead", SparksHead()},
        {"Prefabs/SpeedUp/Comet", Sparks({0.5f, 0.8f, 1.0f, 1.0f}, {0.3f, 0.2f, 1.0f, 1.0f})},
        {"Prefabs/SpeedUp/CometHead", SparksHead({0.6f, 0.85f, 1.0f, 1.0f})},
        {"Prefabs/Pellets/Pellet", Pellet({0.4f, 0.9f, 0.4f, 1.0f}, 0.25f)},
        {"Prefabs/Pellets/SpeedUpPellet", Pellet({0.3f, 0.7f, 1.0f, 1.0f}, 0.2f)},
        {"Prefabs/Pellets/DeathPellet", Pellet({1.0f, 0.9f, 0.5f, 1.0f}, 0.35f)},
        {"Prefabs/DeathPellets/Orbs", Pellet({1.0f, 0.6f, 0.9f, 1.0f}, 0.35f)},
        {"Prefabs/DeathPellets/Crystals", Pellet({0.45f, 0.9f, 1.0f, 1.0f}, 0.3f)},
        {"Prefabs/KillCoin",
         [look = Look(SharedCube(0.5f), gold)](engine::GameObject& root) {
             auto* view = root.AddComponent<KillCoinView>();
             Visual(root, look);
             auto* animation = root.AddComponent<ClipAnimation>();
             animation->playAutomatically = false;
             animation->clips = {SharedScaleClip(view->appearAnimation, 0.0f, 1.0f, 0.3f, false),
                                 SharedScaleClip(view->idleAnimation, 1.0f, 1.0f, 1.0f, true)};
             view->audioSourceDescription = AudioSourceDescription{};
         }},
        {"Prefabs/KillCoinCollect", Effect(12, 0.4f, gold)},
        {"Prefabs/Critters/FireBall", Critter(red)},
        {"Prefabs/Critters/Ghost", Critter({0.9f, 0.9f, 1.0f, 1.0f})},
        {"Prefabs/Critters/Magnet", Critter({0.3f, 0.3f, 1.0f, 1.0f})},
        {"Prefabs/Critters/MagnetBomb", Critter({0.6f, 0.2f, 1.0f, 1.0f})},
        {"Prefabs/FireBall",
         [red, look = Look(SharedSphere(0.5f, 8, 4), red)](engine::GameObject& root) {
             auto* view = root.AddComponent<FireBallView>();
             engine::GameObject* ball = engine::GameObject::Create("Ball", &root.transform());
             Visual(*ball, look);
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
        // A ball that flew its whole time out goes up in a little smoke.
        {"Prefabs/FireBallFizzle", Effect(8, 0.4f, {0.6f, 0.55f, 0.5f, 1.0f})},
        {"Prefabs/DeathEffects/Puff", Effect(24, 0.8f, {0.9f, 0.9f, 0.9f, 1.0f})},
        {"Prefabs/DeathEffects/Embers", Effect(32, 1.0f, {1.0f, 0.45f, 0.1f, 1.0f})},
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
         [look = Look(SharedSphere(0.4f, 8, 4), {1.0f, 1.0f, 1.0f, 0.6f})](engine::GameObject& root) {
             Visual(root, look);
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
