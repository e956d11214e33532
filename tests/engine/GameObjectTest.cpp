/*
 * Builds small object hierarchies, steps the engine and checks the resulting callbacks, searches,
 * placements, clones and template instances. The EngineTest fixture supplies the engine and a log,
 * in which Recorder components note their callbacks as "tag.Callback". Adding a component to an
 * active object wakes it at once, while Start, the updates and delayed destruction wait for
 * engine.Step; tests therefore clear the log before the part they measure. Where an object may be
 * gone, a WeakRef taken beforehand is asked instead of the raw pointer. Local component classes
 * act from inside Awake or Update to change the hierarchy while the engine is walking it.
 */
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Templates.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace game_object_test {
namespace {

using testing::EngineTest;
using testing::Recorder;
using Log = std::vector<std::string>;

TEST_F(EngineTest, CallbacksRunInFrameOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(&log, "a");
    // Both ran inside AddComponent, because the object was already active; Start is left for the
    // next Step.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, LateUpdatesRunAfterEveryUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    GameObject::Create("B")->AddComponent<Recorder>(&log, "b");
    // This step uses up both Starts, so the log after the clear shows an ordinary frame.
    engine.Step(0.1f);
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdateButEnableCallbacks) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable have already run by now, so disabling adds an OnDisable but cannot hold
    // those two back.
    r->SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    engine.Step(0.1f);
    // Start was still owed from the disabled frame and comes before the first Update. Awake does
    // not come again.
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, AwakeWaitsForActivationOfTheHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    // Must come before the child gets its component: the child's own flag stays on, but under an
    // inactive parent AddComponent does not wake the recorder.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
    // The recorder was enabled for a moment but is inactive again before any Step, so not even its
    // Start runs.
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto* r = child->AddComponent<Recorder>(&log, "c");
    // Taken while the objects live, because after the destroying step the raw pointers must not be
    // followed.
    WeakRef<GameObject> parentRef(parent);
    WeakRef<GameObject> childRef(child);
    WeakRef<Recorder> recorderRef(r);
    engine.Step(0.1f);
    log.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent->IsPendingDestroy());
    engine.Step(0.1f);
    // The pending destroy does not cut the frame short: the child, which goes along with its
    // parent, still gets both updates before its OnDisable and OnDestroy.
    EXPECT_EQ(log, (Log{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_TRUE(engine.scenes().GetActiveScene().GetRootGameObjects().empty());
    Destroy(parentRef.Get());  // a destroyed object counts as none
}

TEST_F(EngineTest, DestroyImmediateRunsCallbacksNowAndDetaches) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = GameObject::Create("First", &parent->transform());
    GameObject* second = GameObject::Create("Second", &parent->transform());
    first->AddComponent<Recorder>(&log, "first");
    WeakRef<GameObject> firstRef(first);
    log.clear();
    DestroyImmediate(first);
    EXPECT_EQ(log, (Log{"first.OnDisable", "first.OnDestroy"}));
    EXPECT_FALSE(firstRef);
    // Asserted, not expected, because GetChild(0) below needs a child. Second has moved from index
    // 1 to 0.
    ASSERT_EQ(parent->transform().childCount(), 1u);
    EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
    engine.Step(0.1f);  // the freed object is not touched again
}

class SelfDestroying : public Component {
public:
    // Destroys the object this component sits on while its own Update is running, so nothing of
    // the component may be used after the call.
    void Update() override { DestroyImmediate(&gameObject()); }
};

class ComponentDestroyer : public Component {
public:
    // Weak, because this Update runs again after the target is gone; Get then yields null, which
    // Destroy accepts.
    WeakRef<Component> target;
    void Update() override { Destroy(target.Get()); }
};

TEST_F(EngineTest, DestroyingDuringUpdateIsSafe) {
    GameObject::Create("Self")->AddComponent<SelfDestroying>();
    GameObject* other = GameObject::Create("Other");
    auto* recorder = other->AddComponent<Recorder>(&log, "o");
    // The target is the recorder component alone, so Other itself and its destroyer must survive
    // the step.
    other->AddComponent<ComponentDestroyer>()->target = recorder;
    engine.Step(0.1f);
    // Self is gone and Other remains.
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(other->GetComponent<ComponentDestroyer>(), nullptr);
    EXPECT_EQ(log.back(), "o.OnDestroy");
    // Runs the destroyer once more, now with an expired target.
    engine.Step(0.1f);
}

// The first instance to wake claims the static pointer, and a later one destroys its own object.
// The pointer is shared by the whole process and does not end with an engine, so OnDestroy has to
// give it up.
class Singleton : public Component {
public:
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance != nullptr) {
            DestroyImmediate(&gameObject());
            // Leaves at once: the component has just been destroyed and must neither replace the
            // instance nor touch its object again.
            return;
        }
        instance = this;
        DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        // The comparison keeps a rejected duplicate from clearing the pointer that belongs to the
        // first one.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(EngineTest, SecondSingletonDestroysItsObjectInAwake) {
    GameObject::Create("First")->AddComponent<Singleton>();
    GameObject* second = GameObject::Create("Second");
    WeakRef<GameObject> secondRef(second);
    // The component is destroyed within this very call, and its object with it. The returned
    // pointer is therefore ignored, and second is not used again.
    second->AddComponent<Singleton>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Singleton::instance->gameObject().name(), "First");
    engine.Step(0.1f);
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(EngineTest, ApplicationNotificationsReachComponentsOfActiveObjects) {
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    GameObject* inactive = GameObject::Create("B");
    inactive->SetActive(false);
    // Added while the object is inactive, so "b" is absent from the expected log although the
    // component exists.
    inactive->AddComponent<Recorder>(&log, "b");
    bool focusEvent = false, quitEvent = false;
    engine.FocusChangedEvent.Add([&](bool f) { focusEvent = f; });
    engine.QuittingEvent.Add([&] { quitEvent = true; });
    // Drops the Awake and OnEnable of "a", leaving the notifications alone to be compared.
    log.clear();
    engine.RaisePause(true);
    engine.RaisePause(false);
    engine.RaiseFocus(true);
    engine.RaiseQuit();
    engine.RaiseQuit();  // once only
    EXPECT_EQ(log, (Log{"a.Pause(true)", "a.Pause(false)", "a.Focus(true)", "a.Quit"}));
    EXPECT_TRUE(focusEvent);
    EXPECT_TRUE(quitEvent);
    EXPECT_TRUE(engine.isQuitting());
}

TEST_F(EngineTest, ComponentQueriesOverTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    auto* deep = grandchild->AddComponent<Recorder>(&log, "g");
    // A plain GetComponent looks at the object itself and not below it, whereas the next query
    // reaches two levels down.
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
    // The upward search begins with the object itself, not with its parent.
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(root->transform().Find("Child/Grandchild"), &grandchild->transform());
    // The grandchild's own flag stays on; it drops out because an ancestor is inactive. Passing
    // true to the queries below brings it back.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), deep);
}

// Classes for the typed searches: a base, a class derived from it that also implements an
// interface (a cross-cast: the interface is not a component), and an unrelated class.
class CastQueryBase : public Component {};
class CastQueryFace {
public:
    virtual ~CastQueryFace() = default;
    virtual int Face() const { return 1; }
};
// As the second base, the interface part generally lies at another address than the component, so
// a search for it has to return an adjusted pointer and not just the component's address.
class CastQueryDerived : public CastQueryBase, public CastQueryFace {};
class CastQueryOther : public Component {};

TEST_F(EngineTest, TypedSearchesAnswerByEachComponentsOwnClassEveryTime) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    auto* base = root->AddComponent<CastQueryBase>();
    auto* derived = child->AddComponent<CastQueryDerived>();
    auto* other = child->AddComponent<CastQueryOther>();
    // Twice: the second round takes the answers remembered per class in the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(root->GetComponent<CastQueryBase>(), base);
        EXPECT_EQ(root->GetComponent<CastQueryDerived>(), nullptr);  // a base is not its derived class
        EXPECT_EQ(child->GetComponent<CastQueryBase>(), derived);
        EXPECT_EQ(child->GetComponent<CastQueryFace>(), static_cast<CastQueryFace*>(derived));
        // Calls through the found pointer, which works only if it really points at the interface
        // part.
        EXPECT_EQ(child->GetComponent<CastQueryFace>()->Face(), 1);
        EXPECT_EQ(root->GetComponent<CastQueryFace>(), nullptr);
        EXPECT_EQ(root->GetComponentInChildren<CastQueryDerived>(), derived);
        EXPECT_EQ(root->GetComponentInChildren<CastQueryOther>(), other);
        // The search includes the object it starts from and lists it before its children; the
        // derived component also counts as its base.
        EXPECT_EQ(root->GetComponentsInChildren<CastQueryBase>(), (std::vector<CastQueryBase*>{base, derived}));
        // The derived and the other component; the transform is not among them.
        EXPECT_EQ(child->GetComponents<Component>().size(), 2u);
    }
    // Another object of a class already asked about gets the same answers.
    GameObject* copy = GameObject::Create("Copy");
    copy->AddComponent<CastQueryDerived>();
    EXPECT_NE(copy->GetComponent<CastQueryFace>(), nullptr);
    EXPECT_EQ(copy->GetComponent<CastQueryOther>(), nullptr);
}

TEST_F(EngineTest, TransformKeepsWorldPlacementWhenReparenting) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(AngleAxisDegrees(90, {0, 1, 0}));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetPosition({10, 0, -2});
    // True keeps the world placement, so new local values are worked out. The child lies (0, 0,
    // -2) from the parent; undoing the 90 degree turn about y gives (2, 0, 0), and undoing the
    // scale of 2 gives (1, 0, 0). The local scale becomes 1 / 2 = 0.5.
    child->transform().SetParent(&parent->transform(), true);
    glm::vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.z, -2.0f, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-5f);  // rotated and scaled into parent space
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-6f);
    EXPECT_FALSE(parent->transform().SetParent(&child->transform()));  // no cycles

    // False keeps the local values instead, so the local x of 1 becomes the world x, where it was
    // 10 before.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, 1.0f, 1e-5f);
    EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 2u);
}

// Writing a value a transform already holds leaves its cached world values alone; they still
// follow every real change above or at it, down to the sign of a zero.
TEST_F(EngineTest, RewritingAPlacementKeepsWorldValuesTrue) {
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", &top->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    middle->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({0, 1, 0});
    // Reading here fills the cached world values, so the writes below meet a cache that could go
    // stale.
    EXPECT_EQ(leaf->transform().position(), glm::vec3(1, 1, 0));
    for (int round = 0; round < 2; ++round) {
        middle->transform().SetLocalPosition({1, 0, 0});
        middle->transform().SetLocalScale({1, 1, 1});
        leaf->transform().SetLocalPositionAndRotation({0, 1, 0}, IdentityRotation());
        // The one real change in the round, two levels above the leaf. In the second round z goes
        // from 1 to 2, so a cache kept too long would still answer 1.
        top->transform().SetLocalPosition({0, 0, static_cast<float>(round + 1)});
        EXPECT_EQ(leaf->transform().position(), glm::vec3(1, 1, round + 1)) << round;
        // Column 3 of a glm matrix holds the translation, so the matrix is checked against the
        // same position.
        EXPECT_EQ(glm::vec3(leaf->transform().localToWorldMatrix()[3]), glm::vec3(1, 1, round + 1)) << round;
    }
    middle->transform().SetLocalScale({2, 2, 2});
    // Middle stands at (1, 0, 2), and its scale doubles the leaf's offset (0, 1, 0) to (0, 2, 0),
    // giving (1, 2, 2).
    EXPECT_EQ(leaf->transform().position(), glm::vec3(1, 2, 2));
    leaf->transform().SetParent(nullptr, false);
    leaf->transform().SetLocalPosition({0, 1, 0});
    // Zero and minus zero compare equal with ==, so a plain equality test would take this for a
    // rewrite and drop it; signbit below tells them apart.
    leaf->transform().SetLocalPosition({-0.0f, 1, 0});
    EXPECT_TRUE(std::signbit(leaf->transform().position().x));
}

TEST_F(EngineTest, SiblingOrderOfChildrenAndRoots) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", &parent->transform());
    GameObject* b = GameObject::Create("B", &parent->transform());
    GameObject* c = GameObject::Create("C", &parent->transform());
    // The order becomes C, A, B, which puts A at index 1.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1u);
    // With A moved to the end, the order is C, B, A.
    a->transform().SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2u);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1u);

    GameObject* other = GameObject::Create("Other");
    // Roots have sibling indices too: Parent is 0 and Other 1 until the next call swaps them.
    EXPECT_EQ(other->transform().GetSiblingIndex(), 1u);
    other->transform().SetAsFirstSibling();
    EXPECT_EQ(engine.scenes().GetActiveScene().GetRootGameObjects().front(), other);
    EXPECT_EQ(parent->transform().GetSiblingIndex(), 1u);
}

class Counter : public Cloneable<Counter> {
public:
    int value = 0;
    Counter* sibling = nullptr;
    // Looks the pointer up on the component's own object. In a clone this has to yield the clone's
    // component, since a pointer carried over from the original would lead back to the original.
    void Awake() override { sibling = GetComponent(); }
    Counter* GetComponent() { return gameObject().GetComponent<Counter>(); }
};

TEST_F(EngineTest, InstantiateClonesTheHierarchy) {
    GameObject* original = GameObject::Create("Original");
    // Set after the original's Awake, so finding 7 in the copy shows that the current value was
    // carried over and not the default 0.
    original->AddComponent<Counter>()->value = 7;
    GameObject* child = GameObject::Create("Child", &original->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    child->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(*original, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Counter>()->sibling, copy->GetComponent<Counter>());
    ASSERT_EQ(copy->transform().childCount(), 1u);
    // The child's own inactive flag is cloned with it, and so is its local position.
    EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().GetChild(0)->localPosition(), (glm::vec3{1, 2, 3}));

    original->AddComponent<Recorder>(&log);  // not cloneable
    // Counted after the recorder was added, so any object left over from the failed clone would
    // show as a difference.
    std::size_t before = engine.ObjectCount();
    EXPECT_THROW(Instantiate(*original), std::logic_error);
    EXPECT_EQ(engine.ObjectCount(), before);  // the partial clone is gone
}

TEST_F(EngineTest, InstantiateAtAWorldPlacementUnderAParent) {
    engine.templates().Register("Prefabs/Logged", [this](GameObject& root) { root.AddComponent<Recorder>(&log); });
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* cloneable = GameObject::Create("Cloneable");
    cloneable->AddComponent<Counter>();
    // Cloning this one goes through its template, while the other is copied component by
    // component; the loop expects the same placement from both ways.
    GameObject* rebuilt = Templates::Get().Instantiate("Prefabs/Logged");  // its component cannot be copied
    for (GameObject* original : {cloneable, rebuilt}) {
        SCOPED_TRACE(original->name());
        original->transform().SetLocalPosition({1, 0, 0});
        // The position is given in world space. The parent stands at 10 with a scale of 2, so
        // world x 3 becomes local (3 - 10) / 2 = -3.5.
        GameObject* placed = Instantiate(*original, glm::vec3{3, 0, 0}, IdentityRotation(), &parent->transform());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->transform().parent(), &parent->transform());
        EXPECT_NEAR(placed->transform().position().x, 3.0f, 1e-5f);
        EXPECT_NEAR(placed->transform().localPosition().x, -3.5f, 1e-5f);

        // True keeps the original's world placement: it has no parent, so its local x of 1 is also
        // its world x, and under the parent that becomes (1 - 10) / 2 = -4.5.
        GameObject* kept = Instantiate(*original, &parent->transform(), true);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->transform().parent(), &parent->transform());
        EXPECT_NEAR(kept->transform().position().x, 1.0f, 1e-5f);
        EXPECT_NEAR(kept->transform().localPosition().x, -4.5f, 1e-5f);
    }
}

class NeedsPartner : public Component {
public:
    bool foundPartner = false;
    // Searches inactive children as well, so the answer depends on whether the partner exists at
    // Awake and not on whether it is awake.
    void Awake() override { foundPartner = gameObject().GetComponentInChildren<Counter>(true) != nullptr; }
};

TEST_F(EngineTest, TemplatesBuildWholeHierarchiesBeforeAwake) {
    engine.templates().Register("Prefabs/Menus/Thing", [](GameObject& root) {
        // Added before the part it looks for exists. If Awake ran inside AddComponent, as it does
        // on an active object outside a build, foundPartner would be false.
        root.AddComponent<NeedsPartner>();
        GameObject::Create("Part", &root.transform())->AddComponent<Counter>()->value = 3;
    });
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* thing = Templates::Get().Instantiate("Prefabs/Menus/Thing", &parent->transform());
    // The instance is named after the last part of its address.
    EXPECT_EQ(thing->name(), "Thing");
    EXPECT_EQ(thing->transform().parent(), &parent->transform());
    EXPECT_TRUE(thing->GetComponent<NeedsPartner>()->foundPartner);
    EXPECT_THROW(Templates::Get().Instantiate("Prefabs/Missing"), TemplateNotFoundError);
    EXPECT_EQ(Templates::Get().TryInstantiate("Prefabs/Missing"), nullptr);

    // Its components cannot be copied, so cloning the instance builds the template again.
    thing->transform().SetLocalPosition({4, 5, 6});
    GameObject* clone = Instantiate(*thing);
    ASSERT_NE(clone, nullptr);
    // Thing sits under Canvas, but the clone is given no parent and becomes a root; the local
    // position is still taken over.
    EXPECT_EQ(clone->transform().parent(), nullptr);
    EXPECT_EQ(clone->transform().localPosition(), (glm::vec3{4, 5, 6}));
    EXPECT_TRUE(clone->GetComponent<NeedsPartner>()->foundPartner);
    // One part, so the rebuild did not add the template's children a second time.
    EXPECT_EQ(clone->transform().childCount(), 1u);

    // Under an inactive parent nothing wakes until the parent is activated.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    engine.templates().Register("Prefabs/Logged", [this](GameObject& root) { root.AddComponent<Recorder>(&log, "t"); });
    log.clear();
    Templates::Get().Instantiate("Prefabs/Logged", &hidden->transform());
    EXPECT_TRUE(log.empty());
    hidden->SetActive(true);
    EXPECT_EQ(log, (Log{"t.Awake", "t.OnEnable"}));

    auto later = Templates::Get().InstantiateAsync("Prefabs/Menus/Thing");
    auto missing = Templates::Get().InstantiateAsync("Prefabs/Missing");
    // Nothing is delivered within the call itself; the next Step completes both requests.
    EXPECT_FALSE(later->isDone());
    engine.Step(0.1f);
    ASSERT_TRUE(later->isDone());
    ASSERT_NE(later->Result(), nullptr);
    EXPECT_EQ(later->Result()->name(), "Thing");
    EXPECT_TRUE(missing->isDone());
    // A missing address shows up as a failed request here, not as the exception Instantiate
    // throws.
    EXPECT_TRUE(missing->failed());
}

// Runs `awake` in its Awake, after noting it.
class AwakeAction : public Component {
public:
    AwakeAction(Log* log, std::string tag, std::function<void(AwakeAction&)> awake)
        : log_(log), tag_(std::move(tag)), awake_(std::move(awake)) {}
    void Awake() override {
        log_->push_back(tag_ + ".Awake");
        // Has to stay the last statement: the action may destroy this very component, as the
        // "gone" template below does.
        awake_(*this);
    }
    void OnEnable() override { log_->push_back(tag_ + ".OnEnable"); }
    void OnDisable() override { log_->push_back(tag_ + ".OnDisable"); }

private:
    Log* log_;
    std::string tag_;
    std::function<void(AwakeAction&)> awake_;
};

// A builder that registers its own address anew (a game registering its templates again on a
// start it triggers) replaces itself while it runs: it finishes the instance it was building,
// and the next instance takes the new builder.
TEST_F(EngineTest, ATemplateRegisteredAnewWhileItBuildsFinishesWithTheOldBuilder) {
    // Captures itself by reference, as the builders it registers do too, so this local must
    // outlive the last Instantiate that runs one of them.
    std::function<void(int)> registerVersion = [this, &registerVersion](int version) {
        engine.templates().Register("Prefabs/Nested/Versioned", [&registerVersion, version](GameObject& root) {
            // Replaces the builder while it is running, and the line below still reads the
            // captured version, so the old callable must survive until it returns. Version 2
            // registers nothing, which ends the chain.
            if (version == 1) registerVersion(2);
            GameObject::Create("Part", &root.transform())->AddComponent<Counter>()->value = version;
        });
    };
    registerVersion(1);
    // The first instance is built by version 1, which registers version 2 on the way; the second
    // is built by version 2.
    for (int expected : {1, 2}) {
        GameObject* made = Templates::Get().Instantiate("Prefabs/Nested/Versioned");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), "Versioned");
        EXPECT_EQ(made->templateAddress(), "Prefabs/Nested/Versioned");
        ASSERT_EQ(made->transform().childCount(), 1u);
        EXPECT_EQ(made->transform().GetChild(0)->gameObject().GetComponent<Counter>()->value, expected);
    }
}

TEST_F(EngineTest, WakingATreeSkipsWhatItsAwakesDestroyAndWakesWhatTheyBuildOrShowAtOnce) {
    engine.templates().Register("Prefabs/Inner", [this](GameObject& root) { root.AddComponent<Recorder>(&log, "inner"); });
    engine.templates().Register("Prefabs/Outer", [this](GameObject& root) {
        GameObject* doomed = GameObject::Create("Doomed", &root.transform());
        GameObject* hidden = GameObject::Create("Hidden", &root.transform());
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>(&log, "hidden");
        // The first to wake destroys a part not yet woken, builds another template (a nested
        // build and wake) and shows the hidden part (a nested wake) before the walk goes on.
        root.AddComponent<AwakeAction>(&log, "first", [doomed, hidden](AwakeAction& self) {
            DestroyImmediate(doomed);
            Templates::Get().Instantiate("Prefabs/Inner", &self.transform());
            hidden->SetActive(true);
        });
        root.AddComponent<Recorder>(&log, "second");
        // Were Doomed not skipped, this recorder would put "doomed.Awake" in the log.
        doomed->AddComponent<Recorder>(&log, "doomed");
        GameObject::Create("Last", &root.transform())->AddComponent<Recorder>(&log, "last");
    });
    GameObject* outer = Templates::Get().Instantiate("Prefabs/Outer");
    ASSERT_NE(outer, nullptr);
    // The nested wakes finish inside first.Awake, so the inner and hidden entries stand between it
    // and first.OnEnable. Second is on the same root but has to wait until first is through.
    EXPECT_EQ(log, (Log{"first.Awake", "inner.Awake", "inner.OnEnable", "hidden.Awake", "hidden.OnEnable",
                        "first.OnEnable", "second.Awake", "second.OnEnable", "last.Awake", "last.OnEnable"}));

    // A root its own Awake destroys is no instance.
    engine.templates().Register("Prefabs/Gone", [this](GameObject& root) {
        root.AddComponent<AwakeAction>(&log, "gone", [](AwakeAction& self) { DestroyImmediate(&self.gameObject()); });
    });
    // The address is registered, so the null comes from the vanished root and not from a failed
    // lookup.
    EXPECT_EQ(Templates::Get().TryInstantiate("Prefabs/Gone"), nullptr);
    engine.Step(0.1f);  // frees what went
}

// A build's objects wake in the order they were listed, each with what lies under it by then:
// an object moved during the wake under one already woken wakes with that one's next listing,
// not later with its own.
TEST_F(EngineTest, AnObjectMovedUnderAWokenOneWakesWithThatOnesNextListing) {
    engine.templates().Register("Prefabs/Mover", [this](GameObject& root) {
        GameObject* part = GameObject::Create("Part", &root.transform());
        // Made without a parent, so it starts outside the root's hierarchy and comes under Part
        // only through the move below.
        GameObject* moved = GameObject::Create("Moved");
        root.AddComponent<AwakeAction>(&log, "root", [part, moved](AwakeAction&) {
            // Runs in the first Awake of the build, before Part or anything else has woken.
            moved->transform().SetParent(&part->transform(), false);
        });
        part->AddComponent<Recorder>(&log, "part");
        GameObject::Create("Other")->AddComponent<Recorder>(&log, "other");
        moved->AddComponent<Recorder>(&log, "moved");
        // Added last, yet it wakes directly after "part": the components of Part wake together,
        // before Moved, which by then lies under it, and before Other.
        part->AddComponent<Recorder>(&log, "part2");
    });
    ASSERT_NE(Templates::Get().Instantiate("Prefabs/Mover"), nullptr);
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable", "part2.Awake", "part2.OnEnable",
                        "moved.Awake", "moved.OnEnable", "other.Awake", "other.OnEnable"}));
}

}  // namespace
}  // namespace game_object_test
}  // namespace brenmoor::engine
