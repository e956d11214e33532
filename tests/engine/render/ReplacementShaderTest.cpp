// A camera with a replacement shader keyed on a tag draws only the tagged materials, with the
// replacement's shader; objects found by tag; named material and global shader values.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Screen.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

using testing::EngineTest;

// Runs each test against a 16x16 screen and clears the static Graphics queue afterwards, so queued
// work can't carry over into the next test. The render test builds its scene from Cube() and reads
// the result back from a headless renderer, while the lookup and value test needs no camera or
// frame.
class ReplacementShaderTest : public EngineTest {
protected:
    void SetUp() override { Screen::SetSize({16, 16}); }
    void TearDown() override { Graphics::ClearQueue(); }
    // A null tagValue leaves the "Minimap" key out of shaderTags altogether, which is the untagged
    // case. Every cube is Lit and blue, so an Unlit red draw can only have come from the
    // replacement material.
    GameObject* Cube(const char* name, const char* tagValue) {
        GameObject* o = GameObject::Create(name);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Cube();
        mr->material = Material::Make(ShaderKind::Lit, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        if (tagValue != nullptr) mr->material->shaderTags["Minimap"] = tagValue;
        return o;
    }
};

TEST_F(ReplacementShaderTest, OnlyTaggedMaterialsAreDrawnAndWithTheReplacement) {
    Cube("Ground", "Ground");
    Cube("Snake", nullptr);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto replacement = Material::Make(ShaderKind::Unlit, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    camera->SetReplacementShader(replacement, "Minimap");

    HeadlessRenderer r(16, 16, false);
    SceneRenderer scene(r);
    scene.RenderFrame();
    // Must be an ASSERT: draws()[0] below would index an empty list if nothing was drawn.
    ASSERT_EQ(r.draws().size(), 1u);
    EXPECT_EQ(r.draws()[0].shader, ShaderKind::Unlit);
    EXPECT_EQ(r.draws()[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    camera->ResetReplacementShader();
    scene.RenderFrame();
    // Two draws means both cubes are back, including the untagged one. The count covers this frame
    // alone; added to the first frame's single draw it would be 3.
    EXPECT_EQ(r.stats().drawCalls, 2u);
}

TEST_F(ReplacementShaderTest, TaggedObjectsAreFoundWhileActiveAndValuesAreKeptByName) {
    GameObject* a = GameObject::Create("A");
    a->SetTag("Ground");
    GameObject* child = GameObject::Create("Child", &a->transform());
    child->SetTag("Ground");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Ground");
    hidden->SetActive(false);
    GameObject::Create("Other")->SetTag("Player");
    // The vector comparison also fixes the order, parent before child. Hidden has the right tag
    // but is inactive, and Other is active but tagged "Player".
    EXPECT_EQ(FindGameObjectsWithTag("Ground"), (std::vector<GameObject*>{a, child}));

    Material material;
    // An unset float reads as 0, so only HasFloat can tell it from a stored zero.
    EXPECT_FALSE(material.HasFloat("_SafeAreaRadius"));
    EXPECT_EQ(material.GetFloat("_SafeAreaRadius"), 0.0f);
    material.SetFloat("_SafeAreaRadius", 12.5f);
    material.SetVector("_SafeAreaCenter", glm::vec4(1.0f, 0.0f, 2.0f, 0.0f));
    EXPECT_EQ(material.GetFloat("_SafeAreaRadius"), 12.5f);
    EXPECT_EQ(material.GetVector("_SafeAreaCenter"), glm::vec4(1.0f, 0.0f, 2.0f, 0.0f));

    // Globals are static and outlive a single test, so the absence check below needs an emptied
    // store.
    ShaderGlobals::Clear();
    EXPECT_FALSE(ShaderGlobals::HasGlobalFloat("_FutureSafeAreaOutlineThickness"));
    ShaderGlobals::SetGlobalFloat("_FutureSafeAreaOutlineThickness", 2.0f);
    ShaderGlobals::SetGlobalColor("_SafeAreaColor", glm::vec4(0.5f));
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_FutureSafeAreaOutlineThickness"), 2.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalColor("_SafeAreaColor"), glm::vec4(0.5f));
}

}  // namespace
}  // namespace brenmoor::engine
