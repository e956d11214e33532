/*
 * Checks components that change how models are drawn: two move texture offsets, one gives
 * renderers under a mask its stencil values, and one colours a snake. The tests build renderers
 * around a shared material, let the component act over stepped frames, then compare material
 * pointers and properties. The common rule is that a component writes to its own copy and the
 * shared material keeps its values. Where fields must be set first, the object stays inactive
 * until they are.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/widgets/MaterialEffects.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using MaterialEffectsTest = engine::testing::EngineTest;

engine::MeshRenderer* MakeRenderer(engine::Transform* parent, std::shared_ptr<engine::Material> material) {
    engine::GameObject* object = engine::GameObject::Create("Model", parent);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->material = std::move(material);
    return renderer;
}

// Equal keys at both ends keep the curve at one value in between, so the expected offset is simply
// speed times time.
engine::AnimationCurve Constant(float value) {
    return engine::AnimationCurve({engine::Keyframe{0.0f, value}, engine::Keyframe{1.0f, value}});
}

TEST_F(MaterialEffectsTest, TheUvOffsetAdvancesByTheSumOfEveryLoopsSpeed) {
    auto shared = engine::Material::Make(engine::ShaderKind::Unlit);
    engine::MeshRenderer* renderer = MakeRenderer(nullptr, shared);
    engine::GameObject* object = engine::GameObject::Create("Uv");
    object->SetActive(false);
    auto* uv = object->AddComponent<UVAnimation>();
    uv->rendererToAnimate = renderer;
    uv->shaderUVPropertyName = "_UVOffset";
    uv->loopDurations = {2.0f, 4.0f};
    uv->speedUAnimationCurves = {Constant(0.5f), Constant(0.25f)};
    uv->speedVAnimationCurves = {Constant(-1.0f), Constant(0.0f)};
    object->SetActive(true);
    // The renderer draws with its own copy; the shared material stays as it was.
    ASSERT_TRUE(uv->material());
    EXPECT_NE(uv->material(), shared);
    EXPECT_EQ(renderer->material, uv->material());
    // Ten steps of 0.1 make one second: U moves by 0.5 + 0.25 = 0.75 and V by -1 + 0 = -1. The
    // loop durations of 2 and 4 do not show in the result, because flat curves have the same value
    // at each point of a loop.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_NEAR(uv->uvOffset().x, 0.75f, 1e-4f);
    EXPECT_NEAR(uv->uvOffset().y, -1.0f, 1e-4f);
    EXPECT_NEAR(uv->material()->GetVector("_UVOffset").x, 0.75f, 1e-4f);
    EXPECT_FALSE(shared->HasVector("_UVOffset"));
}

TEST_F(MaterialEffectsTest, AScrollingTextureKeepsTheFractionalOffsetWithItsSign) {
    auto shared = engine::Material::Make(engine::ShaderKind::Unlit);
    engine::MeshRenderer* renderer = MakeRenderer(nullptr, shared);
    auto* scrolling = renderer->gameObject().AddComponent<ScrollingTexture>();
    struct Row {
        float seconds;
        glm::vec2 offset;
    };
    // The expected values are the fractional part of 0.9 per second, with V negated: 2 seconds
    // give 1.8, which leaves 0.8 and -0.8. Wrapping with floor would turn -1.8 into 0.2 and lose
    // the sign.
    const Row rows[] = {{0.0f, {0.0f, 0.0f}}, {0.5f, {0.45f, -0.45f}}, {2.0f, {0.8f, -0.8f}}, {10.0f, {0.0f, 0.0f}}};
    for (const Row& row : rows) {
        const glm::vec2 offset = scrolling->OffsetAt(row.seconds);
        EXPECT_NEAR(offset.x, row.offset.x, 1e-4f) << row.seconds;
        EXPECT_NEAR(offset.y, row.offset.y, 1e-4f) << row.seconds;
    }
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_EQ(renderer->material, scrolling->material());
    // The clock is read here instead of assuming 0.5 seconds, so the check does not depend on time
    // starting at zero.
    EXPECT_NEAR(scrolling->material()->mainTextureOffset.x, std::fmod(engine::Time::time() * 0.9f, 1.0f), 1e-4f);
    EXPECT_LE(scrolling->material()->mainTextureOffset.y, 0.0f);
    EXPECT_EQ(shared->mainTextureOffset, glm::vec2(0.0f));
}

TEST_F(MaterialEffectsTest, TaggedRenderersUnderAMaskShareOneStencilledCopyPerMaterial) {
    engine::GameObject* maskObject = engine::GameObject::Create("Mask");
    maskObject->SetActive(false);
    maskObject->AddComponent<engine::RectTransform>();
    auto* image = maskObject->AddComponent<engine::Image>();
    image->material = engine::Material::Make(engine::ShaderKind::Sprite);
    image->material->SetFloat("_Stencil", 4.0f);
    image->material->SetFloat("_StencilReadMask", 15.0f);
    image->material->SetFloat("_StencilWriteMask", 7.0f);

    auto tagged = engine::Material::Make(engine::ShaderKind::Unlit);
    tagged->shaderTags["Support3DObjectsMask"] = "Yes";
    auto untagged = engine::Material::Make(engine::ShaderKind::Unlit);
    // The tag's presence is not enough: with the value "No" this material must stay on its
    // renderer, just like the one with no tag.
    auto refused = engine::Material::Make(engine::ShaderKind::Unlit);
    refused->shaderTags["Support3DObjectsMask"] = "No";
    engine::MeshRenderer* first = MakeRenderer(&maskObject->transform(), tagged);
    engine::MeshRenderer* second = MakeRenderer(&maskObject->transform(), tagged);
    engine::MeshRenderer* plain = MakeRenderer(&maskObject->transform(), untagged);
    engine::MeshRenderer* no = MakeRenderer(&maskObject->transform(), refused);
    engine::MeshRenderer* hidden = MakeRenderer(&maskObject->transform(), tagged);
    // Carries the right tag but is inactive when the mask is applied, so it must keep the shared
    // material.
    hidden->gameObject().SetActive(false);
    auto* mask = maskObject->AddComponent<Mask3DObjects>();
    maskObject->SetActive(true);
    EXPECT_EQ(first->material, tagged);  // applied at the end of the frame
    engine.Step(0.016f);

    ASSERT_NE(first->material, tagged);
    EXPECT_EQ(first->material, second->material);
    EXPECT_EQ(mask->copyCount(), 1u);
    const engine::Material& copy = *first->material;
    EXPECT_EQ(copy.renderQueue, 2501);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Stencil"), 4.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_StencilComp"), 3.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_StencilReadMask"), 15.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_StencilWriteMask"), 7.0f);
    EXPECT_EQ(plain->material, untagged);
    EXPECT_EQ(no->material, refused);
    EXPECT_EQ(hidden->material, tagged);
    EXPECT_EQ(tagged->renderQueue, engine::kQueueOpaque);

    // Enabled again with a new stencil: the same copy takes the new values.
    image->material->SetFloat("_Stencil", 9.0f);
    // Turning the mask off and on makes it apply again during the next step. The count must stay
    // at one: the copy made earlier is updated, so the renderer sees 9 without a second copy being
    // made.
    maskObject->SetActive(false);
    maskObject->SetActive(true);
    engine.Step(0.016f);
    EXPECT_EQ(mask->copyCount(), 1u);
    EXPECT_FLOAT_EQ(first->material->GetFloat("_Stencil"), 9.0f);
}

TEST_F(MaterialEffectsTest, SnakeColoursWithoutAMatchPlayerLeaveTheModelAsItIs) {
    // The services object is reached through a global accessor, so a manager left there earlier is
    // cleared; without one there is no match player to take colours from.
    MatchMenuServices::Get().gameManager = nullptr;
    auto gradientMaterial = engine::Material::Make(engine::ShaderKind::Unlit);
    gradientMaterial->hasGradientProperty = true;
    engine::MeshRenderer* head = MakeRenderer(nullptr, gradientMaterial);
    engine::MeshRenderer* tail = MakeRenderer(nullptr, gradientMaterial);
    engine::GameObject* object = engine::GameObject::Create("SnakeModel");
    object->SetActive(false);
    auto* colors = object->AddComponent<ApplySnakeSkinColors>();
    // The null entry must be skipped, which is why two head entries give one material below.
    colors->headRenderers = {head, nullptr};
    colors->tailRenderers = {tail};
    object->SetActive(true);
    ASSERT_EQ(colors->headMaterials().size(), 1u);
    ASSERT_EQ(colors->tailMaterials().size(), 1u);
    EXPECT_NE(head->material, gradientMaterial);
    // Both renderers started from the same material, yet head and tail need separate copies so
    // that each can be coloured on its own.
    EXPECT_NE(head->material, tail->material);
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(head->material->mainTexture, nullptr);
    EXPECT_EQ(tail->material->mainTexture, nullptr);
    // Destroyed before the last check, so that it also covers what the component does to the
    // material on its way out.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(gradientMaterial->mainTexture);
}

}  // namespace
}  // namespace brenmoor
