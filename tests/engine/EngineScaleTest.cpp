// Object lifetime, cached placement and activity, and asynchronous loads at the
// edges where batching and caching could go wrong.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

using testing::EngineTest;
using testing::Recorder;

// Runs a callback from OnDestroy.
class OnDestroyHook : public Component {
public:
    // Whatever the hook captures by reference must live until the component is destroyed.
    explicit OnDestroyHook(std::function<void()> hook) : hook_(std::move(hook)) {}
    void OnDestroy() override { hook_(); }

private:
    std::function<void()> hook_;
};

// Compares each axis with a small tolerance, since rotations leave rounding errors that an exact
// comparison would trip over.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(EngineTest, DestroyInsideADestroyCallbackFinishesInTheSameFrame) {
    GameObject* later = GameObject::Create("Later");
    GameObject* now = GameObject::Create("Now");
    later->AddComponent<Recorder>(&log, "later");
    now->AddComponent<Recorder>(&log, "now");
    GameObject* first = GameObject::Create("First");
    first->AddComponent<OnDestroyHook>([&] {
        Destroy(later);         // joins this frame's sweep
        DestroyImmediate(now);  // goes at once, inside the sweep
        Destroy(first);         // itself, already going: nothing
    });
    WeakRef<GameObject> refs[] = {first, later, now};
    // Taken after all three objects exist, so the expected drop is exactly three.
    const std::size_t before = engine.ObjectCount();
    Destroy(first);
    EXPECT_TRUE(refs[0]);  // not before the end of the frame
    engine.Step(0.1f);
    for (auto& ref : refs) EXPECT_FALSE(ref);
    // The object named Later is queued only while the sweep is running, so a sweep that fixed its
    // list beforehand would leave it alive after this single Step.
    EXPECT_EQ(engine.ObjectCount(), before - 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "now.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "later.OnDestroy"), 1);
    EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 0u);
}

TEST_F(EngineTest, ParentAndChildDestroyedInOneFrameGoOnceInEitherOrder) {
    // Both orders are needed: the second request meets a living parent in one round and, in the
    // other, a child that is already going with its parent.
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        log.clear();
        GameObject* keep = GameObject::Create("Keep");
        GameObject* parent = GameObject::Create("Parent", &keep->transform());
        GameObject* child = GameObject::Create("Child", &parent->transform());
        GameObject* sibling = GameObject::Create("Sibling", &keep->transform());
        parent->AddComponent<Recorder>(&log, "parent");
        child->AddComponent<Recorder>(&log, "child");
        if (childFirst) Destroy(child);
        Destroy(parent);
        if (!childFirst) Destroy(child);
        engine.Step(0.1f);
        // In queue order; each once, disabled before destroyed.
        const std::vector<std::string> tail(log.end() - 4, log.end());
        // With the child queued first, it is disabled and destroyed on its own before the parent's
        // turn. With the parent first, the whole subtree is disabled before any part of it is
        // destroyed.
        if (childFirst) {
            EXPECT_EQ(tail, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                                                      "parent.OnDestroy"}));
        } else {
            EXPECT_EQ(tail, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                                      "child.OnDestroy"}));
        }
        // The tail holds only the last four entries; counting over the whole log also catches an
        // extra OnDestroy before them.
        EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
        ASSERT_EQ(keep->transform().childCount(), 1u);
        EXPECT_EQ(keep->transform().GetChild(0), &sibling->transform());
        // Empties the world, so the second round starts as the first did and the final count can
        // be zero.
        DestroyImmediate(keep);
    }
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineTest, ReparentingAcrossScenesMovesTheObjectWithItsNewRoot) {
    // The builder names no scene, yet its object must land in the scene being built, which is
    // where otherRoot is looked up below.
    engine.scenes().RegisterScene("Other", [](Scene&) { GameObject::Create("OtherRoot"); });
    Scene& first = engine.scenes().GetActiveScene();
    engine.scenes().LoadSceneAsync("Other", LoadSceneMode::Additive);
    engine.Step(0.1f);
    Scene* other = engine.scenes().GetSceneByName("Other");
    ASSERT_NE(other, nullptr);
    GameObject* otherRoot = other->GetRootGameObjects().at(0);

    GameObject* mover = GameObject::Create("Mover");
    GameObject* moverChild = GameObject::Create("MoverChild", &mover->transform());
    // The additive load has left the first scene active, so a new root still goes there.
    ASSERT_EQ(&mover->scene(), &first);
    mover->transform().SetParent(&otherRoot->transform());
    EXPECT_EQ(&mover->scene(), other);
    // The child was not touched itself; it must follow its root into the other scene.
    EXPECT_EQ(&moverChild->scene(), other);
    EXPECT_EQ(first.rootCount(), 0u);

    // Back to a root: it stays in the scene it is in now.
    GameObject* back = GameObject::Create("Back", &otherRoot->transform());
    back->transform().SetParent(nullptr);
    EXPECT_EQ(&back->scene(), other);
    // It joins behind OtherRoot, which holds index 0.
    EXPECT_EQ(back->transform().GetSiblingIndex(), 1u);

    WeakRef<GameObject> moved(moverChild);
    // The first scene has no roots left, so unloading the other one, with the objects moved into
    // it, must bring the engine's count to zero.
    engine.scenes().UnloadSceneAsync(*other);
    engine.Step(0.1f);
    EXPECT_FALSE(moved);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineTest, WorldPlacementFollowsAMovedGrandparent) {
    GameObject* grandparent = GameObject::Create("Grandparent");
    GameObject* parent = GameObject::Create("Parent", &grandparent->transform());
    GameObject* child = GameObject::Create("Child", &parent->transform());
    parent->transform().SetLocalPosition({0, 1, 0});
    child->transform().SetLocalPosition({0, 0, 2});
    ExpectNear(child->transform().position(), {0, 1, 2});  // cached from here on

    grandparent->transform().SetLocalPosition({10, 0, 0});
    ExpectNear(child->transform().position(), {10, 1, 2});
    grandparent->transform().SetLocalRotation(AngleAxisDegrees(90, {0, 1, 0}));
    grandparent->transform().SetLocalScale({2, 2, 2});
    // The parent's offset (0, 1, 0) is doubled to (0, 2, 0) and lies on the turning axis, so only
    // the move by 10 is added.
    ExpectNear(parent->transform().position(), {10, 2, 0});
    // Below the grandparent the child sits at (0, 1, 2). Doubled that is (0, 2, 4), the quarter
    // turn carries z onto x to give (4, 2, 0), and the move by 10 gives (14, 2, 0).
    ExpectNear(child->transform().position(), {14, 2, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // A direction is turned but not scaled: its length stays 1 although the world scale is 2.
    ExpectNear(child->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(child->transform().InverseTransformPoint({14, 2, 0}), {0, 0, 0});

    // Moving a stale subtree's root again, and placing by world position under it.
    grandparent->transform().SetLocalPosition({0, 0, 0});
    child->transform().SetPosition({1, 1, 1});
    ExpectNear(child->transform().position(), {1, 1, 1});
    // Undoing the quarter turn takes (1, 1, 1) to (-1, 1, 1), and undoing the scale halves it.
    ExpectNear(grandparent->transform().InverseTransformPoint({1, 1, 1}), {-0.5f, 0.5f, 0.5f});

    // Re-parenting keeps the world placement and refreshes the cache below.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {1, 1, 1});
    // The child is now a root, so this move must reach the parent alone: (5, 5, 5) plus its
    // doubled offset (0, 2, 0) is (5, 7, 5).
    grandparent->transform().SetLocalPosition({5, 5, 5});
    ExpectNear(child->transform().position(), {1, 1, 1});
    ExpectNear(parent->transform().position(), {5, 7, 5});
}

TEST_F(EngineTest, RotationReadAloneStaysFreshWhenAnAncestorTurnsAgain) {
    // Rotation and position are cached apart: reading only the rotation
    // leaves the position stale, and a later change above must reach both.
    GameObject* grandparent = GameObject::Create("Grandparent");
    GameObject* parent = GameObject::Create("Parent", &grandparent->transform());
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    grandparent->transform().SetLocalRotation(AngleAxisDegrees(90, {0, 1, 0}));
    ExpectNear(child->transform().TransformDirection({0, 0, 1}), {1, 0, 0});  // rotation only

    // The position has not been read since the first turn, so it is already stale here. If marking
    // stopped at whatever was stale before, the fresh rotation below would be missed.
    grandparent->transform().SetLocalRotation(AngleAxisDegrees(180, {0, 1, 0}));
    ExpectNear(child->transform().TransformDirection({0, 0, 1}), {0, 0, -1});
    ExpectNear(child->transform().position(), {0, 0, -1});

    // And the other way round: position read, then scale changed above.
    parent->transform().SetLocalScale({3, 3, 3});
    // The offset of 1 along z is tripled by the parent and reversed by the half turn above it.
    ExpectNear(child->transform().position(), {0, 0, -3});
    ExpectNear(child->transform().lossyScale(), {3, 3, 3});
    grandparent->transform().SetLocalScale({2, 1, 1});
    // Scales multiply down the chain, 2 * 3 = 6 on x. The position below does not change, because
    // the child's offset has no x part to stretch.
    ExpectNear(child->transform().lossyScale(), {6, 3, 3});
    ExpectNear(child->transform().position(), {0, 0, -3});
}

TEST_F(EngineTest, ReusedObjectMemoryLeavesOldHandlesEmpty) {
    // Freed objects' memory is reused for new ones: a handle to a destroyed
    // object must stay empty and the new object must be new in every way.
    std::vector<WeakRef<GameObject>> old;
    // The ids are noted while the objects live, since a destroyed object can no longer be asked
    // for its own.
    std::vector<std::int64_t> oldIds;
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < 300; ++i) {
        GameObject* object = GameObject::Create("Old", &parent->transform());
        old.emplace_back(object);
        oldIds.push_back(object->GetInstanceID());
    }
    // One request for the parent takes all 300 children with it.
    Destroy(parent);
    engine.Step(0.1f);
    EXPECT_EQ(engine.ObjectCount(), 0u);

    std::vector<GameObject*> fresh;
    for (int i = 0; i < 300; ++i) fresh.push_back(GameObject::Create("New"));
    EXPECT_EQ(engine.ObjectCount(), 300u);
    // Checked only after the new objects exist: a handle that went by address alone could seem
    // alive again once its memory was reused.
    for (const auto& ref : old) EXPECT_FALSE(ref);
    for (GameObject* object : fresh) {
        EXPECT_TRUE(object->IsAlive());
        EXPECT_EQ(object->transform().parent(), nullptr);
        EXPECT_EQ(object->transform().childCount(), 0u);
        // The transform is not listed among the components, so a new object reports none.
        EXPECT_EQ(object->GetAllComponents().size(), 0u);
        // An address may come back, but an instance id must not.
        EXPECT_EQ(std::count(oldIds.begin(), oldIds.end(), object->GetInstanceID()), 0);
    }
    EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 300u);
}

TEST_F(EngineTest, ComponentsAddedAfterAllWereDestroyedAreStillDestroyedWithTheirObject) {
    // Destroying an object skips the component passes when it has none; that
    // knowledge must follow components going and coming.
    GameObject* object = GameObject::Create("Object");
    // Takes the object from no components to one and back to none, the state in which the
    // component passes are skipped.
    DestroyImmediate(object->AddComponent<Recorder>(&log, "first"));
    object->AddComponent<Recorder>(&log, "second");
    Component* third = object->AddComponent<Recorder>(&log, "third");
    DestroyImmediate(third);
    log.clear();
    DestroyImmediate(object);
    // The log was cleared after the other two had gone, so entries for first or third here would
    // mean they were destroyed twice.
    EXPECT_EQ(log, (std::vector<std::string>{"second.OnDisable", "second.OnDestroy"}));
}

TEST_F(EngineTest, ActiveInHierarchyIsKeptAsParentsChange) {
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", &top->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    leaf->AddComponent<Recorder>(&log, "leaf");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);

    top->SetActive(false);
    EXPECT_FALSE(middle->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    middle->SetActive(false);
    // Nothing is logged for the leaf by these two changes: it is already inactive when the middle
    // is turned off, and the middle keeps it so when the top comes back.
    top->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());  // its own parent is still off
    // Moving under an active parent enables the leaf although its own active flag was never
    // touched.
    leaf->transform().SetParent(&top->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->transform().SetParent(&off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // A new object must take its state from the parent it is created under, with no later change
    // to correct it.
    GameObject* born = GameObject::Create("Born", &off->transform());
    EXPECT_FALSE(born->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(born->activeInHierarchy());
    // After Awake and the first OnEnable, the four further entries come from the top going off,
    // the move to the top, the move under the inactive root, and that root being turned on.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf.Awake", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable",
                                             "leaf.OnDisable", "leaf.OnEnable"}));
}

TEST_F(EngineTest, RootSiblingOrderSurvivesManyRemovals) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(GameObject::Create("R" + std::to_string(i)));
    // Destroys indices 0, 3 and so on up to 99, which is 34 objects, leaving 66 from R1 to R98.
    for (int i = 0; i < 100; i += 3) DestroyImmediate(roots[i]);
    std::vector<GameObject*> expected;
    // The vector still holds pointers to the destroyed objects; this loop copies only the others
    // and follows none of them.
    for (int i = 0; i < 100; ++i) {
        if (i % 3 != 0) expected.push_back(roots[i]);
    }
    EXPECT_EQ(engine.scenes().GetActiveScene().GetRootGameObjects(), expected);
    // The last root started at index 98 and must now report 65, so the indices have to close up
    // over the gaps.
    EXPECT_EQ(expected.back()->transform().GetSiblingIndex(), expected.size() - 1);
    expected.back()->transform().SetAsFirstSibling();
    EXPECT_EQ(engine.scenes().GetActiveScene().GetRootGameObjects().front(), expected.back());
    // R1 was first and is pushed back one place by the root moved ahead of it.
    EXPECT_EQ(expected.front()->transform().GetSiblingIndex(), 1u);
}

// A component that counts Clone calls and cannot be cloned.
class Counted : public Component {
public:
    // The counter belongs to the test and must outlive every component that points to it.
    explicit Counted(int* clones) : clones_(clones) {}
    std::unique_ptr<Component> Clone() const override {
        // Counting works in a const method because the pointer is const here, not the int it
        // points to.
        ++*clones_;
        return nullptr;
    }

private:
    int* clones_;
};

TEST_F(EngineTest, InstantiatingATemplateWithAnUncloneableComponentRebuildsWithoutTryingToClone) {
    int clones = 0;
    int builds = 0;
    engine.templates().Register("Things/Thing", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Counted>(&clones);
    });
    GameObject* original = engine.templates().Instantiate("Things/Thing");
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    // One build for the original and one for the copy. The clone count of zero shows that the copy
    // was not first attempted by cloning and then rebuilt.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(clones, 0);
}

// Gives each test its own folder of asset files, with one large file in place, and points the
// engine's asset store at it.
class AsyncLoadTest : public EngineTest {
protected:
    AsyncLoadTest() {
        // The process id and the test's name keep runs side by side from sharing a folder.
        root =
            std::filesystem::temp_directory_path() / ("brenmoor-async-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Big");
        // Writes 3 << 20 = 3145728 bytes. The temporary stream is closed at the end of the
        // statement, so the file is complete before the store is given the folder.
        std::ofstream(root / "Big" / "Blob.bin", std::ios::binary) << std::string(3 << 20, 'z');
        engine.assets().SetRoot(root);
    }
    ~AsyncLoadTest() override {
        // With an error code the removal reports failure instead of throwing, which a destructor
        // must not let happen.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Frames until the load completes; a long read may take several. Bounded.
    int StepUntilDone(const AssetHandle& handle) {
        int frames = 0;
        // The limit is on real time, not on frames. When it runs out the loop just ends, so
        // callers check IsDone for themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
            float before = handle.Progress();
            engine.Step(0.1f);
            ++frames;
            if (!handle.IsDone()) {
                // Progress may stand still between frames but not fall, and 1 is kept for a
                // finished load.
                EXPECT_GE(handle.Progress(), before);
                EXPECT_LT(handle.Progress(), 1.0f);
                std::this_thread::yield();
            }
        }
        return frames;
    }
    std::filesystem::path root;
};

TEST_F(AsyncLoadTest, LoadCancelledBeforeItCompletesNeverCompletesAndALaterLoadWorks) {
    bool completed = false;
    {
        AssetHandle handle = engine.assets().LoadAsync("Big/Blob");
        // The flag is declared outside the block, so the callback would still have a valid target
        // if it were wrongly called later.
        handle.OnCompleted([&](AsyncOperation&) { completed = true; });
        EXPECT_FALSE(handle.IsDone());
    }  // the only handle goes: the load is cancelled
    EXPECT_EQ(engine.assets().LoadedCount(), 0u);
    // Frames are run after the cancel to give a completion left in a queue the chance to show
    // itself.
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(completed);

    // Asks for the same address again, so anything the cancelled load left behind would get in the
    // way here. The address works without the file's extension.
    AssetHandle again = engine.assets().LoadAsync("Big/Blob");
    // At least one frame is needed: the load may not complete inside LoadAsync itself.
    EXPECT_GE(StepUntilDone(again), 1);
    ASSERT_TRUE(again.IsDone());
    ASSERT_NE(again.Result(), nullptr);
    EXPECT_EQ(again.Result()->data.size(), 3u << 20);
    EXPECT_EQ(again.Progress(), 1.0f);
}

TEST_F(AsyncLoadTest, ManyLoadsCompleteInRequestOrderAndFilesAddedLaterAreFound) {
    std::vector<std::string> order;
    std::vector<AssetHandle> handles;
    for (int i = 0; i < 8; ++i) {
        std::ofstream(root / ("F" + std::to_string(i) + ".txt")) << i;
        handles.push_back(engine.assets().LoadAsync("F" + std::to_string(i)));  // added after the index was built
        // The index is captured by value, because the callback runs after the loop has moved on;
        // the shared order list is captured by reference.
        handles.back().OnCompleted([&order, i](AsyncOperation&) { order.push_back(std::to_string(i)); });
    }
    // Asked for last and given no callback, so it does not appear in the order whether or not it
    // is done after one frame.
    handles.push_back(engine.assets().LoadAsync("Big/Blob.bin"));
    engine.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    // Holds for a load still under way too, so this does not demand that the large file has
    // finished.
    for (const AssetHandle& handle : handles) EXPECT_FALSE(handle.Failed()) << handle.Error();
}

TEST_F(AsyncLoadTest, ALongReadDoesNotHoldBackTheSmallLoadsAskedForAfterIt) {
    std::vector<std::string> order;
    // Asked for first, so completing strictly in request order would make the small loads wait for
    // it.
    AssetHandle big = engine.assets().LoadAsync("Big/Blob.bin");
    big.OnCompleted([&](AsyncOperation&) { order.push_back("big"); });
    std::vector<AssetHandle> small;
    for (int i = 0; i < 3; ++i) {
        std::ofstream(root / ("S" + std::to_string(i) + ".txt")) << i;
        small.push_back(engine.assets().LoadAsync("S" + std::to_string(i)));
        small.back().OnCompleted([&order, i](AsyncOperation&) { order.push_back(std::to_string(i)); });
    }
    // The small loads get exactly one frame to finish, however far the long read has come.
    engine.Step(0.1f);
    for (const AssetHandle& handle : small) {
        ASSERT_TRUE(handle.IsDone()) << handle.address();
        EXPECT_FALSE(handle.Failed()) << handle.Error();
    }
    // The small ones in request order, the long one among them only when its read was already done.
    std::vector<std::string> smallOrder;
    // The long load may or may not have completed in that frame, so its entry is dropped before
    // the order is compared.
    std::copy_if(order.begin(), order.end(), std::back_inserter(smallOrder), [](auto& s) { return s != "big"; });
    EXPECT_EQ(smallOrder, (std::vector<std::string>{"0", "1", "2"}));

    // Runs no frames if the load is already done.
    StepUntilDone(big);
    ASSERT_TRUE(big.IsDone());
    ASSERT_NE(big.Result(), nullptr);
    EXPECT_EQ(big.Result()->data.size(), 3u << 20);
    // Its callback must have run once, whether in the first frame or in a later one.
    EXPECT_EQ(std::count(order.begin(), order.end(), "big"), 1);
}

TEST_F(AsyncLoadTest, ALoadReleasedByAnEarlierLoadsCompletionInTheSameFrameNeverCompletes) {
    for (const char* name : {"A", "B", "C", "D"}) std::ofstream(root / (std::string(name) + ".txt")) << name;
    AssetHandle first = engine.assets().LoadAsync("A.txt");
    AssetHandle second = engine.assets().LoadAsync("B.txt");
    bool secondCompleted = false;
    second.OnCompleted([&](AsyncOperation&) { secondCompleted = true; });
    // Completions run in request order, so this releases the second load just before its own turn.
    // Capturing the handle by reference is what lets the callback give up the test's own handle.
    first.OnCompleted([&](AsyncOperation&) { second.Release(); });
    engine.StepFrames(2, 0.1f);
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(secondCompleted);
    // The release in the callback gave up the only reference to B.
    EXPECT_EQ(engine.assets().ReferenceCount("B.txt"), 0);

    // Awaiting a load due in the same frame from an earlier completion finishes it there.
    AssetHandle third = engine.assets().LoadAsync("C.txt");
    AssetHandle fourth = engine.assets().LoadAsync("D.txt");
    bool fourthDoneInCallback = false;
    third.OnCompleted([&](AsyncOperation&) {
        fourth.WaitForCompletion();
        // Recorded inside the callback, because after the Step the load could have been finished
        // by its ordinary turn and would prove nothing.
        fourthDoneInCallback = fourth.IsDone();
    });
    engine.Step(0.1f);
    EXPECT_TRUE(fourthDoneInCallback);
    ASSERT_NE(fourth.Result(), nullptr);
    // Each small file contains its own name, so this also shows that the right file was read.
    EXPECT_EQ(fourth.Result()->text(), "D");
}

}  // namespace
}  // namespace brenmoor::engine
