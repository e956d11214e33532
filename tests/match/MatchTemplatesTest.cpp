// The match's templates build wired: the camera with its shakes and configuration, the crown
// with its animator.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "match/MatchTemplates.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "tests/match/MatchFixture.h"

namespace brenmoor {
namespace {

using MatchTemplatesTest = MatchEngineTest;

// Both templates are built by key from the global registry, so registration has to come first. A
// component is asserted to exist before its fields are read, which turns a missing one into a
// failed test instead of a null access.
TEST_F(MatchTemplatesTest, TheCameraAndTheCrownComeWired) {
    RegisterMatchTemplates();
    engine::GameObject* camera = engine::Templates::Get().Instantiate(MatchTemplates::GAME_CAMERA);
    auto* follow = camera->GetComponent<CameraFollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FALSE(follow->enabled());  // until the first target
    EXPECT_NE(follow->playerDeadCameraShake, nullptr);
    EXPECT_NE(follow->playerKillCameraShake, nullptr);
    EXPECT_NE(follow->snakeDeadCameraShake, nullptr);
    auto* configuration = camera->GetComponent<GameCameraConfiguration>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_NE(configuration->gameCamera, nullptr);
    EXPECT_NE(configuration->uiCamera, nullptr);
    EXPECT_NE(configuration->canvas, nullptr);
    EXPECT_NE(configuration->playerUI, nullptr);

    engine::GameObject* crown = engine::Templates::Get().Instantiate(MatchTemplates::LEADER_CROWN);
    auto* c = crown->GetComponent<EndlessLeaderCrown>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->animator, nullptr);
    // The parameter name is a constant of the crown, while the animator is put together by the
    // template; this fails if the two drift apart.
    EXPECT_TRUE(c->animator->HasParameter(EndlessLeaderCrown::ACTIVE_ANIMATOR_PARAMETER));
}

// An arena object in front of the camera is drawn once a frame, by the player's camera: the
// interface camera above it draws the interface layer alone.
TEST_F(MatchTemplatesTest, TheArenaIsDrawnOnceAFrame) {
    RegisterMatchTemplates();
    engine::Templates::Get().Instantiate(MatchTemplates::GAME_CAMERA);
    struct Case {
        const char* layer;
        std::size_t draws;
    };
    // A UI object counts two draws because the player's camera draws that layer as well as the
    // interface camera.
    for (const Case& c : {Case{"Default", 1}, Case{"UI", 2}}) {
        engine::GameObject* thing = engine::GameObject::Create("Thing");
        thing->SetLayer(engine::LayerNames::NameToLayer(c.layer));
        thing->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        auto* renderer = thing->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Cube();
        renderer->material = engine::Material::Make(engine::ShaderKind::Unlit);
        // A new renderer for each case, so the recorded draws start from zero.
        engine::HeadlessRenderer r(16, 16, false);
        engine::SceneRenderer scene(r);
        scene.RenderFrame();
        EXPECT_EQ(r.draws().size(), c.draws) << c.layer;
        // Removed at once: if the Default cube were still in the scene, the UI case would count 3
        // draws instead of 2.
        engine::DestroyImmediate(thing);
    }
}

}  // namespace
}  // namespace brenmoor
