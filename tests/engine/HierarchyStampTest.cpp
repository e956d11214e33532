#include "engine/HierarchyStamp.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace hierarchy_stamp_test {
namespace {

using testing::EngineTest;

// Every change of shape below a watched root moves its count; changes under another root, a
// sibling asked for the place it holds and activation do not.
TEST_F(EngineTest, AWatchedRootCountsTheChangesOfShapeBelowIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* elsewhere = GameObject::Create("elsewhere");
    GameObject* other = GameObject::Create("other", &elsewhere->transform());
    WatchHierarchy(root->transform());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"child added", [&] { GameObject::Create("c", &a->transform()); }},
        {"reordered", [&] { b->transform().SetAsFirstSibling(); }},
        {"component added", [&] { a->AddComponent<testing::Recorder>(&log, "r"); }},
        {"moved in", [&] { other->transform().SetParent(&b->transform()); }},
        {"moved out", [&] { other->transform().SetParent(&elsewhere->transform()); }},
        {"destroyed", [&] { DestroyImmediate(a); }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = HierarchyStamp(root->transform());
        change();
        EXPECT_NE(HierarchyStamp(root->transform()), before) << name;
    }
    const std::pair<const char*, std::function<void()>> stills[] = {
        {"elsewhere", [&] { GameObject::Create("d", &elsewhere->transform()); }},
        {"the place it holds", [&] { b->transform().SetAsFirstSibling(); }},
        {"deactivated", [&] { b->SetActive(false); }},
    };
    for (const auto& [name, change] : stills) {
        const std::uint64_t before = HierarchyStamp(root->transform());
        change();
        EXPECT_EQ(HierarchyStamp(root->transform()), before) << name;
    }
    // Watched twice, the root stays watched until both watchers let go.
    WatchHierarchy(root->transform());
    UnwatchHierarchy(root->transform());
    EXPECT_NE(HierarchyStamp(root->transform()), 0u);
    UnwatchHierarchy(root->transform());
    EXPECT_EQ(HierarchyStamp(root->transform()), 0u);
}

}  // namespace
}  // namespace hierarchy_stamp_test
}  // namespace brenmoor::engine
