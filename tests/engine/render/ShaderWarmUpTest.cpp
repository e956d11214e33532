// Shader variants asked for ahead of their first draw reach the renderer once, before the
// next frame it draws.
#include "engine/render/ShaderWarmUp.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SceneRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine::testing {
namespace {

// Requests are made through static calls and would carry over from one test to the next, so the
// fixture clears them both before and after each test.
class ShaderWarmUpTest : public EngineTest {
protected:
    ShaderWarmUpTest() { ShaderWarmUp::Reset(); }
    ~ShaderWarmUpTest() override { ShaderWarmUp::Reset(); }
};

TEST_F(ShaderWarmUpTest, AskedVariantsArePreparedOnceBeforeTheNextFrame) {
    const ShaderVariant lit{ShaderKind::Lit, BlendMode::Opaque, true};
    const ShaderVariant fade{ShaderKind::Lit, BlendMode::Alpha, false};
    const ShaderVariant text{ShaderKind::SdfText, BlendMode::Alpha, false};
    HeadlessRenderer renderer(8, 8, false);
    SceneRenderer scene(renderer);
    // The two requests name four variants in total, but lit is repeated here and fade again in the
    // next call, so just lit and fade are expected, in the order they were first asked for.
    const std::vector<ShaderVariant> first{lit, fade, lit};
    ShaderWarmUp::Request(first);
    ShaderWarmUp::Request(std::vector<ShaderVariant>{fade});
    EXPECT_TRUE(renderer.warmedUp().empty()) << "nothing is prepared before the renderer's frame";

    scene.RenderFrame();
    EXPECT_EQ(renderer.warmedUp(), (std::vector<ShaderVariant>{lit, fade}));
    scene.RenderFrame();
    EXPECT_EQ(renderer.warmedUp().size(), 2u) << "a variant is prepared once";
    // A variant still counts as requested after it has been prepared; text was never asked for.
    EXPECT_TRUE(ShaderWarmUp::WasRequested(fade));
    EXPECT_FALSE(ShaderWarmUp::WasRequested(text));
}

}  // namespace
}  // namespace brenmoor::engine::testing
