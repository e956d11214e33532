/*
 * Sets up a complete snake view for tests, from templates to a bound view. Building a ViewFixture
 * registers the templates and fills in the player's skin; MakeView then creates a model,
 * instantiates the snake template and binds the two. After that a test changes the model or calls
 * the view, and LateUpdate carries the result through to the head and body. MakeView must come
 * before LateUpdate or AllVisible, as both use the model and LateUpdate the view as well.
 */
#pragma once
// A snake view template of our own (head with a visual and a mouth anchor, head bone,
// trail container), with egg, trail and head-effect templates, bound to a real snake model
// with a two-segment pattern.

#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/ISnakeViewClient.h"
#include "presentation/snake/SnakeEgg.h"
#include "presentation/snake/SnakeTrailSegment.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "tests/presentation/snake/SnakeBodyTestSupport.h"
#include "tests/presentation/snake/SnakeModelTestSupport.h"

namespace brenmoor::testing {

inline const ShaderRef kSnakeShader{"Snake/Body", engine::ShaderKind::Lit, engine::BlendMode::Opaque, true};
inline const ShaderRef kSnakeFadeShader{"Snake/BodyFade", engine::ShaderKind::Lit, engine::BlendMode::Alpha, false};

inline std::shared_ptr<engine::Material> SnakeMaterial(glm::vec4 color = glm::vec4(1.0f)) {
    auto material = engine::Material::Make(engine::ShaderKind::Unlit, color);
    kSnakeShader.ApplyTo(*material);
    // The reference just applied carries the Lit kind, so Unlit has to be put back after it. In
    // the other order the material would end up Lit.
    material->shader = engine::ShaderKind::Unlit;
    material->hasGradientProperty = true;
    return material;
}

inline std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    clip->SetLooping(loop);
    return clip;
}

// The flag and the event are independent: changing paused raises nothing, so a test that needs
// listeners to react must raise the event too.
class FakeViewClient : public ISnakeViewClient {
public:
    bool paused = false;
    engine::Event<bool> pauseEvent;
    bool isPaused() const override { return paused; }
    engine::Event<bool>& PauseEvent() override { return pauseEvent; }
};

// Registers "Test/Snake", "Test/Egg", "Test/TrailSegment", "Test/HeadEffect" and segment
// templates whose bones carry a small cube each.
inline void RegisterViewTemplates() {
    auto& templates = engine::Templates::Get();
    auto cube = engine::Mesh::Cube(0.3f);
    auto segment = [cube](int bones, glm::vec4 color) {
        return [bones, cube, color](engine::GameObject& root) {
            auto* s = root.AddComponent<SnakeBodySegment>();
            // Made anew for each segment and shared by all its bones, so recolouring one bone's
            // shared material changes the whole segment but not its neighbours.
            auto material = SnakeMaterial(color);
            for (int i = 0; i < bones; ++i) {
                std::string name = "Bone" + std::to_string(i);
                engine::GameObject* bone = engine::GameObject::Create(name, &root.transform());
                auto* r = bone->AddComponent<engine::MeshRenderer>();
                r->mesh = cube;
                r->material = material;
                // Paths are relative to the segment's root. The bones are its direct children, so
                // the plain name is the whole path, and the order of the list is the order along
                // the segment.
                s->bonePaths.push_back(name);
            }
        };
    };
    templates.Register("Test/Pattern", segment(5, {0.9f, 0.6f, 0.2f, 1.0f}));
    templates.Register("Test/Generic", segment(9, {0.3f, 0.8f, 0.4f, 1.0f}));
    templates.Register("Test/Tail", segment(5, {0.3f, 0.4f, 0.9f, 1.0f}));
    templates.Register("Test/Snake", [cube](engine::GameObject& root) {
        auto* view = root.AddComponent<SnakeView>();
        engine::GameObject* head = engine::GameObject::Create("Head", &root.transform());
        engine::GameObject* visual = engine::GameObject::Create("Visual", &head->transform());
        auto* renderer = visual->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Cube(0.6f);
        renderer->material = SnakeMaterial({1.0f, 0.9f, 0.3f, 1.0f});
        engine::GameObject* anchor = engine::GameObject::Create("Anchor", &head->transform());
        engine::GameObject* bone = engine::GameObject::Create("HeadBone", &root.transform());
        bone->transform().SetLocalPosition(glm::vec3(0.0f, 0.3f, 0.0f));
        engine::GameObject* trail = engine::GameObject::Create("Trail", &root.transform());
        view->headTransform = &head->transform();
        view->pelletAnchor = &anchor->transform();
        view->headBone = &bone->transform();
        view->speedUpTrailContainer = &trail->transform();
        // The number is the render queue the head's material keeps while it fades.
        view->fadingRenderersData.push_back({renderer, 2000});
        // Both shaders must be the ones SnakeMaterial and the tests use, otherwise the fade at
        // death would find nothing to swap.
        view->deathShaderReplacements.push_back({kSnakeShader, kSnakeFadeShader});
        view->audioSourceDescription = AudioSourceDescription{};
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* pellet = engine::GameObject::Create("PelletAudio", &head->transform());
            view->pelletAudioPlayers.push_back(AudioPlayer::Create(*pellet));
        }
    });
    templates.Register("Test/Egg", [](engine::GameObject& root) {
        auto* egg = root.AddComponent<SnakeEgg>();
        // Two clips to choose from, so that eggs next to each other can differ.
        egg->appearAnimations = {Clip("Appear1", 1.0f), Clip("Appear2", 1.0f)};
        egg->idleAnimations = {Clip("Idle", 1.0f, true)};
        egg->hatchAnimations = {Clip("Hatch", 0.5f)};
        // An egg first seen with less than this many seconds to go skips straight to hatching.
        egg->fadeLength = 0.2f;
        engine::GameObject* shell = engine::GameObject::Create("Shell", &root.transform());
        auto* animation = shell->AddComponent<ClipAnimation>();
        // The egg decides which clip runs and when, so nothing may start by itself.
        animation->playAutomatically = false;
        // These are the same clip objects the egg holds, not equal copies, so whatever the egg
        // picks is known to the animation.
        animation->clips = {egg->appearAnimations[0], egg->appearAnimations[1], egg->idleAnimations[0],
                            egg->hatchAnimations[0]};
        auto* r = shell->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Mesh::Sphere(0.5f, 8, 4);
        r->material = engine::Material::Make(engine::ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 1.0f});
    });
    templates.Register("Test/TrailSegment", [](engine::GameObject& root) {
        root.AddComponent<engine::LineRenderer>();
        root.AddComponent<SnakeTrailSegment>();
    });
    templates.Register("Test/HeadEffect", [](engine::GameObject&) {});
}

// A real snake model with a player whose skin has the pattern (1, 1) and its view.
struct ViewFixture {
    // Registration belongs here because MakeView instantiates templates by name.
    ViewFixture() : skin({1.0f, 1.0f}) {
        RegisterViewTemplates();
        // The player keeps bare pointers into skin. Members are destroyed in reverse order, so
        // skin, declared before player, outlives them.
        player.playerSkin.snakeSkinItemDescription = &skin.skin;
        for (auto& d : skin.pattern) player.playerSkin.segmentDescriptions.push_back(d.get());
        // One null entry for each pattern segment keeps the two lists equally long while giving no
        // segment a colour of its own.
        player.playerSkin.segmentColorDescriptions.resize(skin.pattern.size(), nullptr);
        // One channel of silence: 800 samples at 8000 per second last 0.1 s.
        speeding = std::make_shared<engine::AudioClip>("speeding", 1, 8000, std::vector<float>(800, 0.0f));
        sliding = std::make_shared<engine::AudioClip>("sliding", 1, 8000, std::vector<float>(800, 0.0f));
    }
    SnakeView* MakeView(float hatchTime = 0.0f) {
        model = world.MakeSnake(hatchTime, 10.0f, &player);
        // The object belongs to the engine, so the fixture keeps only a bare pointer to the view
        // and never deletes it.
        engine::GameObject* object = engine::Templates::Get().Instantiate("Test/Snake");
        view = object->GetComponent<SnakeView>();
        view->SetModel(*model, nullptr, &client, &skin.loader, Skin());
        return view;
    }
    // The result points at members of this fixture and must not be used after it is gone.
    SnakeViewSkin Skin() const { return SnakeViewSkin{&egg, &trailSegment, &headEffect, speeding, sliding}; }
    // The grid slice of every model position (all of the body on screen).
    engine::NativeSlice<Grid2DMaxRadiusObject> AllVisible() {
        // The list is refilled on each call and the slice looks into its memory, so a slice is
        // good only until the next call.
        visible.Clear();
        for (const auto& p : model->snakePositions().AsSpan())
            visible.Add(Grid2DMaxRadiusObject{151, p.id, p.gridPosition()});
        return visible.AsSlice();
    }
    // One late update as the snake manager runs it.
    void LateUpdate(bool visibleFlag = true) {
        // Queued model changes go first, so that visibility and placement work with current
        // values.
        view->DoCallbacks();
        view->UpdateVisibility(visibleFlag, visibleFlag);
        engine::JobHandle handle;
        // The body is worked out in a job, which must be complete before the post step uses its
        // results. When no job was started, both are left out.
        if (view->DoLateUpdate(AllVisible(), handle)) {
            handle.Complete();
            view->DoPostLateUpdate();
        }
    }
    ~ViewFixture() { visible.Dispose(); }

    TestSkin skin;
    SnakeModelWorld world;
    PlayerModel player;
    FakeViewClient client;
    ObjectTemplate egg{"Test/Egg"};
    ObjectTemplate trailSegment{"Test/TrailSegment"};
    ObjectTemplate headEffect{"Test/HeadEffect"};
    std::shared_ptr<engine::AudioClip> speeding;
    std::shared_ptr<engine::AudioClip> sliding;
    // Declared after world, so it is destroyed first: the model was built with world's level,
    // clock and grid.
    std::unique_ptr<SnakeModel> model;
    // Null until MakeView has run, or until a test that makes its view another way sets it.
    SnakeView* view = nullptr;
    engine::NativeList<Grid2DMaxRadiusObject> visible{64, engine::Allocator::Persistent};
};

}  // namespace brenmoor::testing
