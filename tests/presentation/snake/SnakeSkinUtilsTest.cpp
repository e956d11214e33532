/*
 * Checks that colouring a snake skin reaches the materials it should and leaves the others as they
 * were. The fixture tests build objects with mesh renderers, apply a colour description to the
 * head and then look at which materials carry a texture. Gradient pictures come from a temporary
 * assets folder, which is written before the engine starts and removed with the fixture. The last
 * test needs no engine: it reads a pair of shaders from JSON and applies both halves in turn to
 * one material.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ShaderReplacement.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

namespace fs = std::filesystem;

// An engine over a temporary assets folder holding one 4×1 gradient.
class SnakeSkinUtilsTest : public ::testing::Test {
protected:
    static engine::EngineSettings Settings(const fs::path& root) {
        engine::EngineSettings settings = engine::testing::QuietSettings();
        settings.assetsRoot = root;
        return settings;
    }
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files. The save is checked with EXPECT_TRUE because a fatal ASSERT cannot be used in
    // a function that returns a value.
    static fs::path MakeRoot() {
        const fs::path root = fs::temp_directory_path() / ("brenmoor-skin-utils-" + std::to_string(getpid()));
        fs::create_directories(root / "Gradients");
        engine::Bitmap gradient(4, 1, {1.0f, 0.0f, 0.0f, 1.0f});
        EXPECT_TRUE(gradient.SavePng(root / "Gradients" / "Red.png"));
        return root;
    }
    // The error code overload reports a failed removal through its argument instead of throwing,
    // since an exception leaving a destructor would end the process.
    ~SnakeSkinUtilsTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Must stay above the engine: members are initialised in the order they are declared, and
    // Settings(root) needs the finished folder.
    fs::path root = MakeRoot();
    engine::Engine engine{Settings(root)};

    static std::shared_ptr<engine::Material> GradientMaterial(bool hasGradient) {
        auto material = engine::Material::Make(engine::ShaderKind::Lit);
        material->hasGradientProperty = hasGradient;
        return material;
    }
};

// Three renderers cover the three cases: an active one with the gradient property, an active one
// without it, and an inactive one that has it. Head and Hidden start on the same material, so a
// write to the shared one would show up.
TEST_F(SnakeSkinUtilsTest, ColoursGoOnTheOwnMaterialsOfActiveRenderersWithAGradient) {
    auto shared = GradientMaterial(true);
    auto plain = GradientMaterial(false);
    engine::GameObject* head = engine::GameObject::Create("Head");
    auto* headRenderer = head->AddComponent<engine::MeshRenderer>();
    headRenderer->material = shared;
    engine::GameObject* eyes = engine::GameObject::Create("Eyes", &head->transform());
    eyes->AddComponent<engine::MeshRenderer>()->material = plain;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &head->transform());
    auto* hiddenRenderer = hidden->AddComponent<engine::MeshRenderer>();
    hiddenRenderer->material = shared;
    hidden->SetActive(false);

    SnakeSkinColorDescription red;
    red.gradientReference = "Gradients/Red";
    SnakeSkinUtils::ApplyColor(&red, head);
    ASSERT_NE(headRenderer->material, shared) << "the renderer's own copy is coloured";
    ASSERT_NE(headRenderer->material->mainTexture, nullptr);
    EXPECT_EQ(headRenderer->material->mainTexture->width(), 4);
    EXPECT_EQ(shared->mainTexture, nullptr) << "the shared material stays as it was";
    EXPECT_EQ(hiddenRenderer->material, shared) << "inactive children are skipped";
    EXPECT_EQ(plain->mainTexture, nullptr) << "a shader without the gradient keeps its texture";

    // Missing pieces change nothing.
    engine::LogCapture capture;
    SnakeSkinColorDescription missing;
    missing.gradientReference = "Gradients/None";
    // Holds the red texture from the first call, so that each call below can be shown to have left
    // it in place.
    const auto before = headRenderer->material->mainTexture;
    SnakeSkinUtils::ApplyColor(&missing, head);
    SnakeSkinUtils::ApplyColor(nullptr, head);
    SnakeSkinUtils::ApplyColor(&red, nullptr);
    SnakeSkinUtils::ApplyHeadColor(nullptr, head);
    // This material does have the gradient property, so the null gradient alone is the reason
    // nothing is set.
    SnakeSkinUtils::ApplyGradient(nullptr, std::vector<std::shared_ptr<engine::Material>>{shared});
    SnakeSkinUtils::ApplyTexture(nullptr, before, SnakeSkinUtils::GRADIENT);
    EXPECT_EQ(headRenderer->material->mainTexture, before);
    EXPECT_EQ(shared->mainTexture, nullptr);

    // A property the shader lacks is not set.
    SnakeSkinUtils::ApplyTexture(shared.get(), before, "_Other");
    EXPECT_EQ(shared->mainTexture, nullptr);
    // The list may hold null entries, which are passed over. Of the two real materials only the
    // one with the gradient property takes the texture.
    SnakeSkinUtils::ApplyGradient(before, std::vector<std::shared_ptr<engine::Material>>{shared, plain, nullptr});
    EXPECT_EQ(shared->mainTexture, before);
    EXPECT_EQ(plain->mainTexture, nullptr);
}

// With no gradient reference set, ApplyColor makes a texture from the description's own colour.
TEST_F(SnakeSkinUtilsTest, AColourWithoutAGradientPictureGoesOnInItsOwnPlainColour) {
    engine::GameObject* head = engine::GameObject::Create("Head");
    auto* renderer = head->AddComponent<engine::MeshRenderer>();
    renderer->material = GradientMaterial(true);
    // A description read again (another database) may stand where one with another colour stood.
    std::optional<SnakeSkinColorDescription> colour;
    for (const Color wanted : {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f}}) {
        // The optional builds each description in the same storage, so the blue one has the
        // address the red one had. A texture remembered by address alone would come back red in
        // the second round.
        colour.emplace();
        colour->color = wanted;
        SnakeSkinUtils::ApplyColor(&*colour, head);
        ASSERT_NE(renderer->material->mainTexture, nullptr);
        const glm::u8vec4 drawn = renderer->material->mainTexture->bitmap().At(0, 0);
        // Channels go from 0..1 to 0..255, so the first round expects (255, 0, 0, 255) and the
        // second (0, 0, 255, 255).
        EXPECT_EQ(drawn, glm::u8vec4(wanted.r * 255.0f, wanted.g * 255.0f, wanted.b * 255.0f, 255));
        // Asking again for an unchanged description gives the very texture already on the
        // material, not a new one with equal pixels.
        EXPECT_EQ(SnakeSkinUtils::PlainColorGradient(&*colour), renderer->material->mainTexture.get());
        colour.reset();
    }
}

// The link ties id 1 to a path, and the path finds the description, so both entries must spell it
// alike. In the JSON, blend 1 reads as BlendMode::Alpha.
TEST(ShaderReplacementRecord, ReadsFromConfigurationAndSwapsAMaterialsShader) {
    auto database = DescriptionDatabase::FromJson(R"({"links": [
        {"id": 1, "path": "Snakes/Snake", "typeName": "SnakeDescription"}],
      "descriptions": {"Snakes/Snake": {"deathShaderReplacements": [
        {"shader": {"name": "Snake/Body", "kind": 1, "blend": 0, "depthWrite": true},
         "replacementShader": {"name": "Snake/BodyFade", "kind": 1, "blend": 1, "depthWrite": false}}]}}})");
    const SnakeDescription* description = database->FindDescription<SnakeDescription>(1);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->deathShaderReplacements.size(), 1u);
    const ShaderReplacement& pair = description->deathShaderReplacements[0];
    EXPECT_EQ(pair.shader.name, "Snake/Body");
    EXPECT_EQ(pair.replacementShader.blend, engine::BlendMode::Alpha);
    EXPECT_FALSE(pair.replacementShader.depthWrite);

    engine::Material material(engine::ShaderKind::Lit);
    pair.shader.ApplyTo(material);
    // Reading the reference back from the material gives an equal one, so ApplyTo and Of must
    // cover the same properties.
    EXPECT_EQ(ShaderRef::Of(material), pair.shader);
    // Applied over the first shader on the same material, so the name, blend and depth writing
    // must all be overwritten rather than merged.
    pair.replacementShader.ApplyTo(material);
    EXPECT_EQ(material.shaderName, "Snake/BodyFade");
    EXPECT_EQ(material.blend, engine::BlendMode::Alpha);
    EXPECT_FALSE(material.depthWrite);
}

}  // namespace
