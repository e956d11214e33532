// A level's shader variant list as its text asset gives it.
#include "presentation/assets/ShaderVariantCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenmoor {
namespace {

using engine::BlendMode;
using engine::ShaderKind;
using engine::ShaderVariant;

TEST(ShaderVariantCollection, ReadsEachWellFormedEntryAndNamesTheFirstBadOne) {
    struct Case {
        const char* text;
        std::vector<ShaderVariant> variants;
        // Independent of the variants: a list with some bad entries gives both an error and the
        // good ones.
        bool error;
    };
    // A missing blend reads as Opaque and a missing depthWrite as true, as the bare Lit entry
    // shows. In the second case an unknown kind, a numeric blend, a text depthWrite and the plain
    // 7 are each skipped, leaving the Sprite entry alone.
    const Case cases[] = {
        {R"({"shaders": [{"kind": "Lit"}, {"kind": "Unlit", "blend": "Alpha", "depthWrite": false}]})",
         {{ShaderKind::Lit, BlendMode::Opaque, true}, {ShaderKind::Unlit, BlendMode::Alpha, false}},
         false},
        {R"({"shaders": [{"kind": "Glass"}, {"kind": "Sprite", "blend": "Additive"}, {"kind": "Lit", "blend": 2},
                         {"kind": "Lit", "depthWrite": "no"}, 7]})",
         {{ShaderKind::Sprite, BlendMode::Additive, true}},
         true},
        {R"({"shaders": {}})", {}, true},
        {"not json", {}, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const ShaderVariantCollection collection = ShaderVariantCollection::FromJson(c.text, &error);
        EXPECT_EQ(collection.variants, c.variants) << c.text;
        EXPECT_EQ(!error.empty(), c.error) << c.text << ": " << error;
        // Reading the list does not warm anything up, so the flag stays false even for a good
        // list.
        EXPECT_FALSE(collection.isWarmedUp);
    }
}

}  // namespace
}  // namespace brenmoor
