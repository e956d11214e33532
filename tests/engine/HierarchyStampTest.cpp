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
using testing::Recorder;

class MarkedForStampTest : public Component {};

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
        {"component added", [&] { a->AddComponent<Recorder>(&log, "r"); }},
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

// A watch with a filter of components: the components it keeps and every change of transforms move
// its count; others come and go unseen by it, while a plain watch of the same root sees them.
bool KeepsOnlyMarked(const Component& c) { return dynamic_cast<const MarkedForStampTest*>(&c) != nullptr; }

TEST_F(EngineTest, AFilteredWatchCountsOnlyTheComponentsItKeeps) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    WatchHierarchy(root->transform(), KeepsOnlyMarked);
    WatchHierarchy(root->transform());
    Recorder* unkept = nullptr;
    MarkedForStampTest* kept = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool filteredMoves;
    };
    const Case cases[] = {
        {"other component added", [&] { unkept = a->AddComponent<Recorder>(&log, "r"); }, false},
        {"other component destroyed", [&] { DestroyImmediate(unkept); }, false},
        {"kept component added", [&] { kept = a->AddComponent<MarkedForStampTest>(); }, true},
        {"kept component destroyed", [&] { DestroyImmediate(kept); }, true},
        {"child added", [&] { GameObject::Create("b", &a->transform()); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t filtered = HierarchyStamp(root->transform(), KeepsOnlyMarked);
        const std::uint64_t plain = HierarchyStamp(root->transform());
        c.change();
        EXPECT_EQ(HierarchyStamp(root->transform(), KeepsOnlyMarked) != filtered, c.filteredMoves) << c.name;
        EXPECT_NE(HierarchyStamp(root->transform()), plain) << c.name;
    }
    UnwatchHierarchy(root->transform(), KeepsOnlyMarked);
    EXPECT_EQ(HierarchyStamp(root->transform(), KeepsOnlyMarked), 0u);
    EXPECT_NE(HierarchyStamp(root->transform()), 0u);
    UnwatchHierarchy(root->transform());
}

}  // namespace
}  // namespace hierarchy_stamp_test
}  // namespace brenmoor::engine
