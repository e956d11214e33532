// The registry-backed look-up of a component in an object's tree finds what a walk of the
// tree finds, whether none, one or several components of the class live, in the tree or not.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/widgets/ComponentUnder.h"

namespace brenmoor {
namespace component_under_test {
namespace {

class Marker : public engine::Component {};
class DerivedMarker : public Marker {};

using ComponentUnderTest = engine::testing::EngineTest;

TEST_F(ComponentUnderTest, FindsWhatAWalkOfTheTreeFinds) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* branch = engine::GameObject::Create("Branch", &root->transform());
    engine::GameObject* leaf = engine::GameObject::Create("Leaf", &branch->transform());
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    const auto check = [&](Marker* expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(root->GetComponentInChildren<Marker>(true), expected);
        EXPECT_EQ(ComponentUnder<Marker>(*root), expected);
    };

    check(nullptr, "none lives");
    Marker* outside = elsewhere->AddComponent<Marker>();
    check(nullptr, "the only one is outside the tree");
    Marker* deep = leaf->AddComponent<DerivedMarker>();
    check(deep, "one inside, of a derived class, and one outside");
    engine::DestroyImmediate(outside);
    check(deep, "the only one, deep in the tree");
    branch->SetActive(false);
    check(deep, "the only one, under an inactive object");
    Marker* own = root->AddComponent<Marker>();
    check(own, "the root's own comes first");
    engine::DestroyImmediate(own);
    engine::DestroyImmediate(leaf);
    check(nullptr, "the last one went with its object");
}

}  // namespace
}  // namespace component_under_test
}  // namespace brenmoor
