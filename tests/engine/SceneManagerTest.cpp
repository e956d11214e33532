/*
 * Loads, replaces, adds and unloads scenes built by registered callbacks, and checks when each
 * effect becomes visible. A load call only queues the request; the next engine.Step closes the old
 * scene, builds the new one, reports it and then updates it in the same frame. Recorder components
 * write their callbacks to the shared log, which is how the tests see the order, while WeakRefs
 * show which objects survived.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace scene_manager_test {
namespace {

using testing::EngineTest;
using testing::Recorder;
using Log = std::vector<std::string>;

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // The builder runs during a later Step, not here, and fills the scene being loaded
        // although it ignores its parameter. It captures the fixture, which must outlive every
        // load.
        engine.scenes().RegisterScene("ApplicationLoading", [this](Scene&) {
            GameObject::Create("Launcher")->AddComponent<Recorder>(&log, "launcher");
        });
        engine.scenes().RegisterScene("MainMenu", [this](Scene&) {
            GameObject* menu = GameObject::Create("Menu");
            menu->AddComponent<Recorder>(&log, "menu");
            // A child of Menu, so the scene has two objects but a root count of 1.
            GameObject::Create("Item", &menu->transform());
        });
    }
};

TEST_F(SceneTest, LoadingCompletesOnALaterFrame) {
    std::vector<std::string> loaded;
    engine.scenes().SceneLoadedEvent.Add([&](Scene& scene, LoadSceneMode) { loaded.push_back(scene.name()); });
    auto operation = engine.scenes().LoadSceneAsync("MainMenu");
    EXPECT_FALSE(operation->isDone());
    // The scene active before any load goes by this name, and stays active until the step.
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Untitled");
    EXPECT_TRUE(loaded.empty());
    engine.Step(0.1f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu"}));
    ASSERT_NE(operation->scene(), nullptr);
    EXPECT_EQ(operation->scene()->rootCount(), 1u);
    // The new scene's objects were awake before the load was reported, and update in the same frame.
    EXPECT_EQ(log, (Log{"menu.Awake", "menu.OnEnable", "menu.Start", "menu.Update", "menu.LateUpdate"}));
}

TEST_F(SceneTest, SingleLoadDestroysTheOldSceneButNotSurvivors) {
    engine.scenes().LoadScene("ApplicationLoading");
    engine.Step(0.1f);
    GameObject* keeper = GameObject::Create("ThreadDispatcher");
    keeper->AddComponent<Recorder>(&log, "keeper");
    // Moves the object to a scene of its own, and its child goes with it: childRef below stays set
    // though only the parent is named here.
    DontDestroyOnLoad(keeper);
    GameObject* keptChild = GameObject::Create("Child", &keeper->transform());
    WeakRef<GameObject> launcher(engine.scenes().GetActiveScene().GetRootGameObjects().front());
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher->name(), "Launcher");
    WeakRef<GameObject> keeperRef(keeper), childRef(keptChild);

    std::vector<std::string> unloaded;
    engine.scenes().SceneUnloadedEvent.Add([&](Scene& s) { unloaded.push_back(s.name()); });
    // Kept to be read after the unload, so the Scene object must outlast its own closing; only
    // isLoaded turns false.
    Scene& oldScene = engine.scenes().GetActiveScene();
    engine.scenes().LoadScene("MainMenu");
    engine.Step(0.1f);
    EXPECT_FALSE(launcher);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(oldScene.isLoaded());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"ApplicationLoading"}));
    EXPECT_EQ(&keeper->scene(), &engine.scenes().DontDestroyOnLoadScene());
    // The keeper has a Recorder too, so this also shows that the search meets the loaded scene
    // before the survivors.
    EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject().name(), "Menu");

    // Reloading the first scene (an in-process restart) keeps the survivors again.
    engine.scenes().LoadScene("ApplicationLoading");
    engine.Step(0.1f);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "ApplicationLoading");
    // The scene that holds the survivors is not listed among the loaded ones.
    EXPECT_EQ(engine.scenes().GetLoadedScenes().size(), 1u);
}

// Notes its own end (its memory's, not a callback).
class SceneTestFreedMarker : public Component {
public:
    explicit SceneTestFreedMarker(std::vector<std::string>* log) : log_(log) {}
    ~SceneTestFreedMarker() override { log_->push_back("freed"); }

private:
    std::vector<std::string>* log_;
};

// A single load runs every destroy callback of the closed scene before it builds the new one;
// the closed objects' memory goes a frame later, out of the loading frame, and goes whole.
TEST_F(SceneTest, AClosedScenesCallbacksRunBeforeTheBuildAndItsMemoryGoesTheNextFrame) {
    engine.scenes().LoadScene("ApplicationLoading");
    engine.Step(0.1f);
    GameObject* launcher = engine.scenes().GetActiveScene().GetRootGameObjects().front();
    // One marker on the root and one on its child: both must report, or part of the tree was left
    // behind.
    launcher->AddComponent<SceneTestFreedMarker>(&log);
    GameObject::Create("Child", &launcher->transform())->AddComponent<SceneTestFreedMarker>(&log);
    log.clear();
    engine.scenes().LoadScene("MainMenu");
    engine.Step(0.1f);
    // No "freed" yet: the launcher's callbacks are over before menu.Awake, but its memory is still
    // held in this frame.
    EXPECT_EQ(log, (Log{"launcher.OnDisable", "launcher.OnDestroy", "menu.Awake", "menu.OnEnable", "menu.Start",
                        "menu.Update", "menu.LateUpdate"}));
    log.clear();
    engine.Step(0.1f);
    // The memory goes after the frame's LateUpdate, once for each of the two markers.
    EXPECT_EQ(log, (Log{"menu.Update", "menu.LateUpdate", "freed", "freed"}));
    // An ordinary frame frees what it destroyed at its end.
    GameObject* passing = GameObject::Create("Passing");
    passing->AddComponent<SceneTestFreedMarker>(&log);
    log.clear();
    Destroy(passing);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"menu.Update", "menu.LateUpdate", "freed"}));
}

TEST_F(SceneTest, LoadAskedForInASceneLoadedHandlerWaitsAFrame) {
    // Declared before Add so that the handler can capture it by reference; by the time the event
    // fires it holds the real id.
    HandlerId id = 0;
    id = engine.scenes().SceneLoadedEvent.Add([&](Scene& scene, LoadSceneMode) {
        if (scene.name() == "ApplicationLoading") {
            // The handler removes itself while the event is being raised, so the event has to
            // allow that.
            engine.scenes().SceneLoadedEvent.Remove(id);
            engine.scenes().LoadScene("MainMenu");
        }
    });
    engine.scenes().LoadScene("ApplicationLoading");
    engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "ApplicationLoading");
    // The request made during the load is kept for the next step, not run inside the current one.
    // Otherwise MainMenu would already be active here.
    EXPECT_TRUE(engine.scenes().HasPendingLoads());
    engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloads) {
    engine.scenes().LoadScene("ApplicationLoading");
    engine.Step(0.1f);
    auto op = engine.scenes().LoadSceneAsync("MainMenu", LoadSceneMode::Additive);
    engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "ApplicationLoading");
    EXPECT_EQ(engine.scenes().GetLoadedScenes().size(), 2u);
    EXPECT_EQ(op->scene()->rootCount(), 1u);
    // One Recorder from each scene: the launcher's and the menu's.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
    auto unload = engine.scenes().UnloadSceneAsync(*op->scene());
    // A null result means the unload was refused, as it is for the last scene below.
    ASSERT_NE(unload, nullptr);
    engine.Step(0.1f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.scenes().UnloadSceneAsync(engine.scenes().GetActiveScene()), nullptr);  // the last one stays
}

TEST_F(SceneTest, UnknownSceneIsAClearError) {
    EXPECT_THROW(engine.scenes().LoadScene("Nowhere"), std::invalid_argument);
    // The name is checked at the call, before anything is queued, so a bad one does not surface in
    // a later step.
    EXPECT_FALSE(engine.scenes().HasPendingLoads());
}

}  // namespace
}  // namespace scene_manager_test
}  // namespace brenmoor::engine
