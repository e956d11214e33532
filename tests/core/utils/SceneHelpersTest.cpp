/*
 * Runs the scene, component, transform and asset helpers against a real engine that the fixture
 * builds anew for each test. The tests build small object trees, call one helper family, and
 * compare pointers, names, positions or reference counts. Helpers that defer their work, such as
 * destruction and asynchronous instantiation, show a result only after engine.Step ends a frame,
 * so each test checks the state on both sides of a Step where that matters. Destruction order is
 * observed through a log vector owned by the fixture, which therefore has to live longer than the
 * engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/utils/AssetReference.h"
#include "core/utils/ComponentUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "core/utils/RawImageExtensions.h"
#include "core/utils/SceneUtils.h"
#include "core/utils/TransformUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace {

using engine::GameObject;

// Writes its tag into a log when destroyed.
class Tagged : public engine::Cloneable<Tagged> {
public:
    // Both arguments have defaults so that templates which create a component without arguments,
    // such as CreateGameObject<Tagged>, can build one. Without a log, OnDestroy writes nothing.
    Tagged(std::vector<std::string>* log = nullptr, std::string tag = {}) : m_Log(log), m_Tag(std::move(tag)) {}
    void OnDestroy() override {
        if (m_Log) m_Log->push_back(m_Tag);
    }
    const std::string& tag() const { return m_Tag; }

private:
    // Not owned. It points at the fixture's vector, which is still alive when the engine shuts
    // down and destroys leftover objects.
    std::vector<std::string>* m_Log;
    std::string m_Tag;
};

// Carries no data, so tests tell one Marker from another by its address.
class Marker : public engine::Cloneable<Marker> {};

// A renderer with a fixed world box.
class BoxRenderer : public engine::Component {
public:
    explicit BoxRenderer(Bounds box) : m_Box(box) {}
    // Returns the box as given, whatever the object's scale, so any scaling seen in a result comes
    // from the helper under test. The same type also stands in for a collider.
    Bounds bounds() const { return m_Box; }

private:
    Bounds m_Box;
};

// Member order matters here. C++ initialises members in declaration order and destroys them in
// reverse, so the folder exists, then is filled, then the log is built, and the engine comes last
// and goes first.
class SceneHelpersTest : public ::testing::Test {
protected:
    // Called from the initialiser of the engine member, so it may read only members declared above
    // it; assetsDir_ already has its path by then.
    engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.createDataPath = false;
        settings.dataPath = "/nonexistent/brenmoor-test-data";
        settings.assetsRoot = assetsDir_.path();
        return settings;
    }
    // Static because it runs while the fixture is still being built and needs only the folder. The
    // temporary ofstream closes at the end of its statement, so the text is on disk before the
    // function returns.
    static const std::filesystem::path& FillAssets(const brenmoor::testing::ScopedTempDir& dir) {
        const std::filesystem::path& root = dir.path();
        std::filesystem::create_directories(root / "Sprites");
        std::ofstream(root / "Sprites" / "Star.png") << "star";
        return root;
    }
    brenmoor::testing::ScopedTempDir assetsDir_{"brenmoor-scene-helpers-test"};
    // Initialising this member is what writes the sprite file. Declared below engine, it would
    // leave the engine to start on an empty folder.
    std::filesystem::path assetsRoot_ = FillAssets(assetsDir_);
    std::vector<std::string> log;  // outlives the engine, whose shutdown destroys what is left
    engine::Engine engine{Settings()};
};

TEST_F(SceneHelpersTest, DestroyingChildren) {
    // A null parent is accepted by both variants and does nothing.
    GameObjectUtils::DestroyAllChildren(nullptr);
    GameObjectUtils::DestroyAllChildrenImmediate(nullptr);

    GameObject* parent = GameObject::Create("parent");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, &parent->transform())->AddComponent<Tagged>(&log, name);
    // The immediate variant goes from the last child to the first, which is why a, b, c are logged
    // as c, b, a. No Step is needed before the checks.
    GameObjectUtils::DestroyAllChildrenImmediate(&parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));

    log.clear();
    for (const char* name : {"keep", "drop"})
        GameObject::Create(name, &parent->transform())->AddComponent<Tagged>(&log, name);
    // The optional predicate picks the children to destroy; the one it refuses stays attached.
    GameObjectUtils::DestroyAllChildren(&parent->transform(),
                                        [](engine::Transform& child) { return child.gameObject().name() == "drop"; });
    EXPECT_TRUE(log.empty());  // at the end of the frame
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"drop"}));
    EXPECT_EQ(parent->transform().childCount(), 1u);
}

TEST_F(SceneHelpersTest, InstantiateReturnsTheComponentOfTheRootOrAChild) {
    // The two component types sit on different levels, Tagged on the root and Marker on its child,
    // so each lookup below has one possible source.
    GameObject* original = GameObjectUtils::CreateGameObject<Tagged>("original", nullptr);
    GameObject* child = GameObjectUtils::CreateGameObject<Marker>("child", &original->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetPosition({10, 0, 0});

    // The whole tree under original is copied, but the result is the Marker found in the copy. It
    // sits on the copied child, so the holder is its grandparent, with the copied root in between.
    Marker* marker = GameObjectUtils::InstantiateGameObject<Marker>(*original, &holder->transform(), false);
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(&marker->gameObject(), child);
    EXPECT_EQ(marker->gameObject().name(), "child");
    EXPECT_EQ(marker->transform().parent()->parent(), &holder->transform());

    // With the last argument true the position is taken in world space. The holder is at x = 10,
    // so world x = 5 becomes local x = 5 - 10 = -5.
    Tagged* tagged = GameObjectUtils::InstantiateGameObject<Tagged>(*original, &holder->transform(), {5, 0, 0}, true);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->transform().position(), glm::vec3(5, 0, 0));  // world placement kept under the holder
    EXPECT_EQ(tagged->transform().localPosition(), glm::vec3(-5, 0, 0));

    // A clone stays under the same parent and keeps its world position, so it lands exactly on the
    // object it was copied from.
    Tagged* clone = GameObjectExtensions::Clone<Tagged>(*tagged);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform().parent(), &holder->transform());
    EXPECT_EQ(clone->transform().position(), glm::vec3(5, 0, 0));
    // Copying a component copies its object, and the copy keeps the name without a suffix.
    EXPECT_EQ(GameObjectUtils::InstantiateComponent(*marker, nullptr, true)->gameObject().name(), "child");
}

TEST_F(SceneHelpersTest, FindComponentRecursivelySearchesDepthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    grandchild->SetActive(false);  // found whatever the active flags
    Marker* marker = grandchild->AddComponent<Marker>();
    EXPECT_EQ(GameObjectUtils::FindComponentRecursively<Marker>(root->transform()), marker);
    // A search that runs through the whole tree without a match gives null.
    EXPECT_EQ(GameObjectUtils::FindComponentRecursively<Tagged>(root->transform()), nullptr);

    Marker* found = nullptr;
    // The search starts at the object itself, so a component on grandchild counts as found in its
    // parents, even while the object is inactive.
    EXPECT_TRUE(GameObjectExtensions::TryGetComponentInParent(*grandchild, found));
    EXPECT_EQ(found, marker);
    root->AddComponent<Tagged>();
    Tagged* tagged = nullptr;
    // Here it has to climb two levels, past child, to reach the root's component.
    EXPECT_TRUE(GameObjectExtensions::TryGetComponentInParent(*grandchild, tagged));
    BoxRenderer* none = nullptr;
    EXPECT_FALSE(GameObjectExtensions::TryGetComponentInParent(*grandchild, none));
}

TEST_F(SceneHelpersTest, RenderersBoundsAreScaledByTheLocalScale) {
    GameObject* empty = GameObject::Create("empty");
    // With no renderer in the tree the result is a default box, not an error.
    EXPECT_EQ(GameObjectUtils::GetRenderersBounds<BoxRenderer>(*empty), Bounds());

    GameObject* object = GameObject::Create("object");
    object->transform().SetLocalScale({2, 1, 3});
    object->AddComponent<BoxRenderer>(Bounds(glm::vec3(1, 2, 3), glm::vec3(2, 2, 2)));
    // Size is multiplied by the object's local scale and the centre is left alone: (2, 2, 2) times
    // (2, 1, 3) gives (4, 2, 6), still around (1, 2, 3).
    Bounds one = GameObjectUtils::GetRenderersBounds<BoxRenderer>(*object);
    EXPECT_EQ(one.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(one.size(), glm::vec3(4, 2, 6));

    GameObject::Create("child", &object->transform())
        ->AddComponent<BoxRenderer>(Bounds(glm::vec3(5, 2, 3), glm::vec3(2, 2, 2)));
    // The boxes are merged first and scaled afterwards. In x they cover 0 to 2 and 4 to 6,
    // together 0 to 6, so the centre is 3 and the size 6, then 6 * 2 = 12.
    Bounds two = GameObjectUtils::GetRenderersBounds<BoxRenderer>(*object);
    EXPECT_EQ(two.center, glm::vec3(3, 2, 3));
    EXPECT_EQ(two.size(), glm::vec3(12, 2, 6));

    // The collider variant merges the same two boxes but applies no scale, so x stays 6.
    EXPECT_EQ(GameObjectUtils::GetCollidersBounds<BoxRenderer>(*object).size(), glm::vec3(6, 2, 2));
    EXPECT_EQ(ColliderUtils::GetBounds(std::vector<BoxRenderer*>{}), Bounds());
}

TEST_F(SceneHelpersTest, LazyComponentIsFetchedAgainAfterItIsDestroyed) {
    GameObject* object = GameObject::Create("object");
    Tagged* caller = object->AddComponent<Tagged>();
    Marker* first = object->AddComponent<Marker>();
    // The caller owns this weak reference, and the helper uses it as a cache: it is filled by the
    // first lookup and reused by the second.
    engine::WeakRef<Marker> field;
    EXPECT_EQ(ComponentUtils::GetLazyComponent(*caller, field), first);
    EXPECT_EQ(ComponentUtils::GetLazyComponent(*caller, field), first);
    engine::DestroyImmediate(first);
    // Destroying the component empties the weak reference, so the helper searches again. No Marker
    // is left, and the answer is null rather than a dangling pointer.
    EXPECT_EQ(ComponentUtils::GetLazyComponent(*caller, field), nullptr);
    // When the search finds nothing this variant adds a component and stores it in field, so the
    // plain lookup then returns the same one.
    Marker* added = ComponentUtils::GetOrAddLazyComponent(*caller, field);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ComponentUtils::GetLazyComponent(*caller, field), added);

    // An empty optional means that no search was made yet, which keeps it apart from a search that
    // found nothing.
    std::optional<std::vector<engine::WeakRef<Marker>>> all;
    EXPECT_EQ(ComponentUtils::GetLazyComponentsInChildren(*caller, all, false).size(), 1u);
    object->AddComponent<Marker>();
    EXPECT_EQ(ComponentUtils::GetLazyComponentsInChildren(*caller, all, false).size(), 1u);  // kept as it was

    Marker* other = object->AddComponent<Marker>();
    // Three Markers are on the object by now; the one passed in is the one that stays.
    ComponentUtils::EnsureOnlyComponentOfType(*other);
    engine.Step(0.02f);
    EXPECT_EQ(object->GetComponents<Marker>(), (std::vector<Marker*>{other}));
    // The result tells whether there was an object to destroy, so null gives false instead of
    // failing.
    EXPECT_TRUE(ComponentUtils::TryDestroyGameObject(caller));
    EXPECT_FALSE(ComponentUtils::TryDestroyGameObject(nullptr));
}

TEST_F(SceneHelpersTest, LayersChildrenPositionsAndClear) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &root->transform());
    a->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetLocalPosition({0, 0, 2});
    GameObjectUtils::SetLayerRecursively(*root, 5);
    EXPECT_EQ(b->layer(), 5);
    GameObjectUtils::SetLayerRecursively(a->transform(), 6);  // from a transform: its object and below
    EXPECT_EQ(b->layer(), 6);
    EXPECT_EQ(root->layer(), 5);
    GameObject* container = GameObject::Create("container");
    container->SetLayer(7);
    // Given a transform as second argument, the helper takes the layer from that object, here 7,
    // and applies it to the whole tree.
    GameObjectUtils::SetLayerRecursively(*root, container->transform());
    EXPECT_EQ(c->layer(), 7);
    // Only direct children are listed, in child order, so b is absent although it lies below a.
    EXPECT_EQ(TransformUtils::GetChildrenPositions(root->transform()), (std::vector<glm::vec3>{{1, 0, 0}, {0, 0, 2}}));

    c->SetActive(false);  // not found by the search, so not cleared
    // Returns the transform it was given, which allows chaining. The child count drops without a
    // Step, and b goes together with its parent a.
    EXPECT_EQ(&TransformUtils::Clear(root->transform(), false, true), &root->transform());
    EXPECT_EQ(root->transform().childCount(), 1u);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
}

TEST_F(SceneHelpersTest, ScenesAreSearchedRootByRoot) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Marker* inFirst = GameObject::Create("x", &first->transform())->AddComponent<Marker>();
    Marker* inSecond = second->AddComponent<Marker>();
    second->SetActive(false);
    // The flag decides whether inactive objects count. Since second is switched off, its Marker
    // appears only in the call with true, after the match of the earlier root.
    EXPECT_EQ(SceneUtils::FindAllObjectOfTypeInAllActiveScenes<Marker>(false), (std::vector<Marker*>{inFirst}));
    EXPECT_EQ(SceneUtils::FindAllObjectOfTypeInAllActiveScenes<Marker>(true),
              (std::vector<Marker*>{inFirst, inSecond}));
    engine::Scene& scene = engine::SceneManager::Get().GetActiveScene();
    EXPECT_EQ(SceneExtensions::GetComponentInScene<Marker>(scene, false), inFirst);
    // The roots' own components are tried before any child, so the later and inactive root second
    // wins over x below first.
    EXPECT_EQ(SceneUtils::GetActiveSceneRootCanvas<Marker>(), inSecond);  // a root's own comes first
    engine::DestroyImmediate(inSecond);
    EXPECT_EQ(SceneUtils::GetActiveSceneRootCanvas<Marker>(), inFirst);  // then the roots' children
}

TEST_F(SceneHelpersTest, AttachedLoadIsReleasedWithItsObject) {
    // The key is the path below the assets root without the file extension, so it names
    // Sprites/Star.png.
    AssetReferenceSprite star("Sprites/Star");
    engine::AssetHandle first = AssetReferenceExtensions::LoadAssetSync(star);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->text(), "star");
    GameObject* icon = GameObject::Create("icon");
    // Attaching ties the handle's release to the life of icon. One count belongs to first and one
    // to icon, hence 2, then 1 after the manual release, then 0 once icon is gone.
    GameObjectExtensions::AttachAsyncAction(*icon,
                                            AsyncOperationHandle(AssetReferenceExtensions::LoadReferenceAsync(star)));
    EXPECT_EQ(engine.assets().ReferenceCount("Sprites/Star"), 2);  // the second load shares the first
    first.Release();
    EXPECT_EQ(engine.assets().ReferenceCount("Sprites/Star"), 1);
    engine::Destroy(icon);
    engine.Step(0.02f);
    EXPECT_EQ(engine.assets().ReferenceCount("Sprites/Star"), 0);
    // The reference itself holds no count, so it turns invalid when the last handle is released.
    EXPECT_FALSE(star.IsValid());

    AssetReference unset;
    // A reference without a key yields an invalid handle.
    EXPECT_FALSE(AssetReferenceExtensions::LoadAssetSync(unset).IsValid());
}

TEST_F(SceneHelpersTest, InstantiatedReferenceHoldsItsHandle) {
    // Registers a builder under the key; an instance of the coin is an object on which this
    // function has run.
    engine::Templates::Get().Register("Prefabs/Coin", [](GameObject& root) { root.AddComponent<Marker>(); });
    AssetReference coin("Prefabs/Coin");
    AssetReference unset;
    // An unset reference gives a null operation, so callers have to test the pointer before asking
    // isDone.
    EXPECT_EQ(AssetReferenceExtensions::InstantiateReferenceAsync(unset, nullptr, false), nullptr);
    auto operation = AssetReferenceExtensions::InstantiateReferenceAsync(coin, nullptr, false);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->isDone());
    engine.Step(0.02f);
    ASSERT_TRUE(operation->isDone());
    GameObject* instance = operation->Result();
    ASSERT_NE(instance, nullptr);
    // The instance carries this behaviour as the keeper of its load handle, labelled with the
    // asset key.
    auto* behaviour = instance->GetComponent<AsyncOperationActionBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->debugName(), "Prefabs/Coin");
    // The synchronous form returns the requested component in the same call, with no Step.
    EXPECT_NE(AssetReferenceExtensions::InstantiateSync<Marker>(coin, nullptr, false), nullptr);
}

// Keeps the aspect ratio and lets the tighter side decide. For 200 x 100 in 300 x 300 the width is
// the limit, giving 300 x 150; for 100 x 200 the height is, giving 150 x 300. A parent height of 0
// sets no limit, so the width alone decides.
TEST(RawImageExtensionsTest, FitsInsideTheParent) {
    EXPECT_EQ(RawImageExtensions::GetSizeToParent(200, 100, 300, 300), glm::vec2(300, 150));
    EXPECT_EQ(RawImageExtensions::GetSizeToParent(200, 100, 100, 300), glm::vec2(100, 50));
    EXPECT_EQ(RawImageExtensions::GetSizeToParent(100, 200, 300, 300), glm::vec2(150, 300));
    EXPECT_EQ(RawImageExtensions::GetSizeToParent(200, 100, 300, 0), glm::vec2(300, 150));
}

}  // namespace
}  // namespace brenmoor
