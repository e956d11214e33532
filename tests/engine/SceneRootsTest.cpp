// No scene files, and no live object keeps, an object whose memory goes at the end of the
// frame: whatever a destroy callback, a stale pointer or a scene unload does to the hierarchy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace scene_roots_test {
namespace {

using testing::EngineTest;

// Runs an action when destroyed.
class WhenDestroyed : public Component {
public:
    // The action runs in OnDestroy, while the tree around the component is being taken down, not
    // when its memory is released.
    explicit WhenDestroyed(std::function<void()> action) : action_(std::move(action)) {}
    void OnDestroy() override {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

// Carries no data. It is what the tests count with FindObjectsOfType, so an object or copy wrongly
// left alive raises the number.
class Marker : public Cloneable<Marker> {};

// How many roots the scene files, the gone ones too: a probe root's place after them.
std::size_t FiledRoots(Scene& scene) {
    GameObject* probe = GameObject::Create("Probe", scene);
    // A new root goes last, so its index equals the number of entries before it. With two live
    // roots and one gone root still filed this gives 3, while rootCount() gives 2.
    const std::size_t filed = probe->transform().GetSiblingIndex();
    // Must go at once, or the probe itself would count as a root in the checks that follow.
    DestroyImmediate(probe);
    return filed;
}

// Every scene files only live roots and every live object only live children; to be called
// while the gone objects' memory is still there (before the end of the frame).
void ExpectOnlyLiveObjectsFiled(Engine& engine) {
    std::vector<Scene*> scenes = engine.scenes().GetLoadedScenes();
    // GetLoadedScenes leaves this one out, so it is added by hand.
    scenes.push_back(&engine.scenes().DontDestroyOnLoadScene());
    for (Scene* scene : scenes) {
        SCOPED_TRACE(scene->name());
        // Read before FiledRoots puts its probe into the scene.
        const std::size_t live = scene->rootCount();
        EXPECT_EQ(FiledRoots(*scene), live);
        std::vector<Transform*> stack;
        for (GameObject* root : scene->GetRootGameObjects()) stack.push_back(&root->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (Transform* child : t->children()) {
                EXPECT_TRUE(child->gameObject().IsAlive())
                    << t->gameObject().name() << " keeps the gone " << child->gameObject().name();
                // A gone child is reported once and not entered, since what hangs below it may
                // rightly be gone too.
                if (child->gameObject().IsAlive()) stack.push_back(child);
            }
        }
    }
}

struct SceneRoots : EngineTest {
    // A root holding a member with a child, each searchable.
    GameObject* MakeTree() {
        // Builds Root > Member > Leaf with Markers on Root and Leaf, so a tree that is not fully
        // destroyed shows up as one or two extra Markers.
        GameObject* root = GameObject::Create("Root");
        member = GameObject::Create("Member", &root->transform());
        GameObject::Create("Leaf", &member->transform())->AddComponent<Marker>();
        root->AddComponent<Marker>();
        return root;
    }
    // Set by each MakeTree call to the middle object of the newest tree.
    GameObject* member = nullptr;
};

TEST_F(SceneRoots, WhatADestroyCallbackDoesToItsTreeLeavesNoGoneObjectFiled) {
    GameObject* outsider = GameObject::Create("Outsider");
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Marker>();
    const struct {
        const char* name;
        std::function<void(GameObject& member)> action;
    } cases[] = {
        {"a member made a root", [](GameObject& m) { m.transform().SetParent(nullptr); }},
        {"a member made a root and kept across loads",
         [](GameObject& m) {
             m.transform().SetParent(nullptr);
             DontDestroyOnLoad(&m);
         }},
        {"a member moved under a live object",
         [&](GameObject& m) { m.transform().SetParent(&outsider->transform()); }},
        {"a live object moved under a member",
         [&](GameObject& m) { EXPECT_FALSE(original->transform().SetParent(&m.transform())); }},
        {"a child made under a member", [](GameObject& m) { GameObject::Create("Late", &m.transform()); }},
        {"a copy made under a member", [&](GameObject& m) { Instantiate(*original, &m.transform()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = MakeTree();
        // A local copy for the callback to capture, since the next MakeTree overwrites member.
        GameObject* m = member;
        // c is captured by reference, which holds because the callback runs within this pass of
        // the loop, inside DestroyImmediate.
        m->AddComponent<WhenDestroyed>([&c, m] { c.action(*m); });
        DestroyImmediate(root);
        // Has to come before the Step: the end of that frame releases the gone objects, and
        // entries still pointing to them could no longer be examined.
        ExpectOnlyLiveObjectsFiled(engine);
        engine.Step(0.1f);
        // Only the outsiders are left, where they were.
        EXPECT_EQ(outsider->transform().childCount(), 0u);
        EXPECT_EQ(original->transform().parent(), nullptr);
        // The one left is Original's. The tree had two and a copy of Original would bring another.
        EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 1u);
        // Outsider and Original. A member that escaped as a root, or a probe left behind, would
        // make it more.
        EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 2u);
        EXPECT_EQ(engine.scenes().DontDestroyOnLoadScene().rootCount(), 0u);
    }
}

TEST_F(SceneRoots, AStalePointerToAGoneObjectFilesNothing) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Marker>();
    const struct {
        const char* name;
        std::function<void(GameObject& root, GameObject& member)> action;
    } cases[] = {
        {"its member made a root", [](GameObject&, GameObject& m) { EXPECT_FALSE(m.transform().SetParent(nullptr)); }},
        {"its root brought to the front", [](GameObject& r, GameObject&) { r.transform().SetAsLastSibling(); }},
        {"its root kept across loads", [](GameObject& r, GameObject&) { DontDestroyOnLoad(&r); }},
        {"a live object moved under it",
         [&](GameObject&, GameObject& m) { EXPECT_FALSE(original->transform().SetParent(&m.transform())); }},
        {"a child made under it",
         [](GameObject&, GameObject& m) { GameObject::Create("Late", &m.transform())->AddComponent<Marker>(); }},
        {"a copy made under it", [&](GameObject&, GameObject& m) { Instantiate(*original, &m.transform()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = MakeTree();
        GameObject* m = member;
        DestroyImmediate(root);
        // Here the tree is already destroyed when the action runs, unlike in the test above. The
        // references can still be used because the memory stays until the end of the frame.
        c.action(*root, *m);
        ExpectOnlyLiveObjectsFiled(engine);
        engine.Step(0.1f);
        EXPECT_EQ(original->transform().parent(), nullptr);
        EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 1u);
        // Original alone, as this test has no outsider.
        EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 1u);
        EXPECT_EQ(engine.scenes().DontDestroyOnLoadScene().rootCount(), 0u);
    }
}

TEST_F(SceneRoots, AnUnloadedSceneKeepsNothingItsDestroyCallbacksMadeOrLetGo) {
    // Set by the builder and by the destroy callback, and read after the unload to see whether
    // either object lived on.
    WeakRef<GameObject> detached, made;
    engine.scenes().RegisterScene("Level", [&](Scene& scene) {
        GameObject* first = GameObject::Create("First", scene);
        GameObject* second = GameObject::Create("Second", scene);
        GameObject* child = GameObject::Create("Child", &second->transform());
        child->AddComponent<Marker>();
        detached = child;
        // child is copied as a pointer, while scene and made are references used long after the
        // builder returned, during the unload.
        first->AddComponent<WhenDestroyed>([child, &scene, &made] {
            // A child of a root not yet unloaded let go, and a new object in the scene.
            child->transform().SetParent(nullptr);
            made = GameObject::Create("Made", scene);
        });
    });
    // Additive, so that another scene remains; the manager refuses to unload the last one.
    auto load = engine.scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    engine.Step(0.1f);
    ASSERT_NE(load->scene(), nullptr);
    Scene& level = *load->scene();
    ASSERT_NE(engine.scenes().UnloadSceneAsync(level), nullptr);
    engine.Step(0.1f);
    EXPECT_FALSE(level.isLoaded());
    EXPECT_FALSE(detached);
    EXPECT_FALSE(made);
    // Both the detached child and "Made" became roots of the scene while it was closing, so
    // emptying only the roots it had at the start would leave them here.
    EXPECT_EQ(level.rootCount(), 0u);
    // The detached child carried the only Marker in this test.
    EXPECT_EQ(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
}  // namespace scene_roots_test
}  // namespace brenmoor::engine
