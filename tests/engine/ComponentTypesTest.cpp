/*
 * Checks the engine's per-class component lists in two ways: by counting them directly while
 * components come and go, and by comparing the find functions with a plain walk of the loaded
 * scenes. The component classes have no behaviour; what matters is their inheritance, which lets
 * one component be found through its own class, a component base or an unrelated base. The
 * comparison is repeated after each step of a script that changes activity, order, parents, scenes
 * and lifetime. Each step builds on the world left by the one before.
 */
#include "engine/ComponentTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace component_types_test {
namespace {

using testing::EngineTest;

// Does not derive from Component, so a search by this type has to go by what the live component
// really is. The virtual destructor makes the type polymorphic.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class BaseMark : public Component {};
class DerivedMark : public BaseMark, public Tagged {};
class OtherMark : public Component {};

// The search as a plain walk of every loaded scene, the reference the engine's answer must equal.
template <typename T>
T* WalkFind(bool includeInactive) {
    // The first hit wins, so the order of scenes and of roots decides which of several matches is
    // the expected answer.
    for (Scene* scene : SceneManager::Get().GetLoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void ExpectSameAsWalk(const std::string& step) {
    // The single find must return the very same pointer as the walk. The plural find is only
    // compared for being empty or not, so its order and length are not covered here.
    for (const bool includeInactive : {false, true}) {
        EXPECT_EQ(FindObjectOfType<T>(includeInactive), WalkFind<T>(includeInactive))
            << step << ", " << typeid(T).name() << ", inactive included: " << includeInactive;
        EXPECT_EQ(FindObjectsOfType<T>(includeInactive).empty(), WalkFind<T>(includeInactive) == nullptr) << step;
    }
}

TEST_F(EngineTest, ComponentTypesKeepTheirListsInStepAsComponentsComeAndGo) {
    ComponentTypes& types = engine.componentTypes();
    // Later totals are measured from this baseline, so the test does not rely on the list starting
    // empty.
    const std::size_t before = types.size();
    GameObject* holder = GameObject::Create("Holder");
    std::vector<Component*> made;
    for (int i = 0; i < 4; ++i) made.push_back(holder->AddComponent<DerivedMark>());
    made.push_back(holder->AddComponent<BaseMark>());
    made.push_back(holder->AddComponent<OtherMark>());
    EXPECT_EQ(types.size(), before + 6);
    // The pointer argument only carries the type for T to be deduced from; callers pass null and
    // it is never read.
    const auto count = [&types]<typename T>(T*) {
        Component* only = nullptr;
        const std::size_t n = types.CountOf<T>(only);
        return std::make_pair(n, only);
    };
    // Four DerivedMark and one BaseMark give 5 through the base, while Tagged sees only the four.
    EXPECT_EQ(count(static_cast<BaseMark*>(nullptr)).first, 5u);
    EXPECT_EQ(count(static_cast<Tagged*>(nullptr)).first, 4u);
    // Indices 0 to 3 are the DerivedMark components, 4 is the BaseMark and 5 the OtherMark.
    EXPECT_EQ(count(static_cast<OtherMark*>(nullptr)), std::make_pair(std::size_t{1}, made[5]));
    // Out of the middle and the front of a class's list: the entries moved keep their places.
    DestroyImmediate(made[1]);
    DestroyImmediate(made[0]);
    EXPECT_EQ(count(static_cast<DerivedMark*>(nullptr)).first, 2u);
    DestroyImmediate(made[3]);
    EXPECT_EQ(count(static_cast<DerivedMark*>(nullptr)), std::make_pair(std::size_t{1}, made[2]));
    // The survivors are made[2] and the plain BaseMark made[4].
    EXPECT_EQ(count(static_cast<BaseMark*>(nullptr)).first, 2u);
    // A destroyed object takes its components out; a class with none left counts none.
    DestroyImmediate(holder);
    EXPECT_EQ(types.size(), before);
    EXPECT_EQ(count(static_cast<BaseMark*>(nullptr)).first, 0u);
    EXPECT_EQ(count(static_cast<Tagged*>(nullptr)).first, 0u);
    // A class learnt while it had no live component is learnt once it has one.
    GameObject* again = GameObject::Create("Again");
    Component* late = again->AddComponent<DerivedMark>();
    // Tagged was counted as zero just above, so an empty answer remembered from then would show
    // here.
    EXPECT_EQ(count(static_cast<Tagged*>(nullptr)), std::make_pair(std::size_t{1}, late));
}

TEST_F(EngineTest, FindObjectOfTypeAnswersAsTheWalkAsTheWorldChanges) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    GameObject* other = GameObject::Create("Other");
    Component* first = nullptr;
    Component* second = nullptr;
    Scene* level = nullptr;
    // The captures are by reference because first, second and level are filled in by one step and
    // used by a later one.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"nothing", [] {}},
        {"one on an active child", [&] { first = child->AddComponent<DerivedMark>(); }},
        {"its parent inactive", [&] { parent->SetActive(false); }},
        {"its object inactive too", [&] { child->SetActive(false); }},
        {"the parent active again", [&] { parent->SetActive(true); }},
        {"the object active again", [&] { child->SetActive(true); }},
        {"a base one on a root after it", [&] { second = other->AddComponent<BaseMark>(); }},
        {"the root moved first", [&] { other->transform().SetSiblingIndex(0); }},
        {"the first asked to go", [&] { Destroy(first); }},
        {"the frame ended", [&] { engine.Step(0.1f); }},
        {"the child made a root", [&] { child->transform().SetParent(nullptr); }},
        {"one moved into a scene of its own", [&] {
             // The builder only records the scene; level is null until the Step below has carried
             // out the load.
             engine.scenes().RegisterScene("Level", [&](Scene& scene) { level = &scene; });
             engine.scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
             engine.Step(0.1f);
             GameObject* inLevel = GameObject::Create("InLevel", *level);
             inLevel->AddComponent<DerivedMark>();
             // The component first went when the frame ended, so the one in Level is now the sole
             // match for BaseMark, DerivedMark and Tagged.
             DestroyImmediate(second);
         }},
        {"that scene unloaded", [&] {
             engine.scenes().UnloadSceneAsync(*level);
             engine.Step(0.1f);
         }},
        {"one kept across loads", [&] {
             GameObject* kept = GameObject::Create("Kept");
             // The script's first OtherMark: until this step both searches must agree on finding
             // none.
             kept->AddComponent<OtherMark>();
             DontDestroyOnLoad(kept);
         }},
        {"its object destroyed", [&] { DestroyImmediate(parent); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        ExpectSameAsWalk<BaseMark>(name);
        ExpectSameAsWalk<DerivedMark>(name);
        ExpectSameAsWalk<Tagged>(name);
        ExpectSameAsWalk<OtherMark>(name);
    }
}

}  // namespace
}  // namespace component_types_test
}  // namespace brenmoor::engine
