/*
 * The tests run AssetManager and AssetOperationAction against a scripted store that counts
 * acquisitions, requests and releases by address. Asynchronous loads are left pending until a test
 * calls CompleteAll, which lets it look at the state before and after completion. The first half
 * covers loads by name and their request objects; the second covers actions, which own a handle
 * and give it back on release or when their game object is destroyed. The release counts are the
 * main evidence that nothing is held too long or given back twice.
 */
#include "presentation/assets/AssetManager.h"

#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "presentation/assets/AssetNotFoundException.h"
#include "presentation/assets/AssetOperationAction.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/ScriptedContentStore.h"

namespace brenmoor {
namespace {

using engine::testing::EngineTest;

class AssetManagerTest : public EngineTest {
protected:
    // Declared before the manager, so it is built first and destroyed last.
    test::ScriptedContentStore store;
    AssetManager assets;
};

TEST_F(AssetManagerTest, SynchronousLoadOfAMissingAssetThrowsWithTheName) {
    // Failures are scripted by full address, not by the short name passed to LoadAsset.
    store.failing.insert("Assets/AssetBundles/Texts/Missing.txt");
    try {
        assets.LoadAsset<TextAsset>("Texts/Missing");
        FAIL() << "no exception";
    } catch (const AssetNotFoundException& e) {
        // The exception carries the name as the caller gave it; the store's own message travels
        // separately as the inner error.
        EXPECT_STREQ(e.what(), "Texts/Missing");
        EXPECT_EQ(e.innerError(), "scripted failure");
    }
    EXPECT_EQ(store.releases["Assets/AssetBundles/Texts/Missing.txt"], 1);  // nothing stays held
}

TEST_F(AssetManagerTest, SynchronousLoadKeepsTheAssetForTheRun) {
    // ".md" gives way to ".txt" before the store is asked, so the count below is kept under
    // Hello.txt.
    TextAsset* text = assets.LoadAsset<TextAsset>("Texts/Hello.md");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(store.acquisitions["Assets/AssetBundles/Texts/Hello.txt"], 1);
    // A synchronous load returns a bare pointer and no request, so the caller has nothing to
    // release and the asset stays held.
    EXPECT_EQ(store.TotalReleases(), 0);
}

TEST_F(AssetManagerTest, RefusedNamesNeverReachTheStore) {
    for (const char* name : {"../Secret", "/abs/path", "Prefabs/../../x"}) {
        EXPECT_THROW(assets.LoadAsset<TextAsset>(name), AssetNotFoundException) << name;
        EXPECT_THROW(assets.InstantiateGameObject(name), AssetNotFoundException) << name;
        // The asynchronous form does not throw on a refused name. It returns a request that
        // finishes on a later step with no asset, so a handler added after the call is still in
        // time to run.
        auto request = assets.LoadAssetAsync<TextAsset>(name);
        int completed = 0;
        request->Completed.Add([&](IAssetRequest*) { ++completed; });
        EXPECT_FALSE(request->isDone());
        engine.Step(0.016f);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
        EXPECT_EQ(completed, 1);
    }
    EXPECT_EQ(store.TotalAcquisitions(), 0);
}

TEST_F(AssetManagerTest, RequestCompletesLaterOnceAndACancelledOneRaisesNothing) {
    auto request = assets.LoadAssetAsync<TextAsset>("Texts/A");
    auto cancelled = assets.LoadAssetAsync<TextAsset>("Texts/A");
    int untyped = 0;
    int typed = 0;
    int cancelledEvents = 0;
    // The typed request has its own Completed, which hides the one of the base, hence the
    // qualified name. Both must be raised by a single completion.
    request->IAssetRequest::Completed.Add([&](IAssetRequest* r) {
        ++untyped;
        EXPECT_EQ(r, static_cast<IAssetRequest*>(request.get()));
    });
    request->Completed.Add([&](IAssetRequestT<TextAsset>* r) {
        ++typed;
        EXPECT_NE(r->asset(), nullptr);
    });
    cancelled->IAssetRequest::Completed.Add([&](IAssetRequest*) { ++cancelledEvents; });
    cancelled->Completed.Add([&](IAssetRequestT<TextAsset>*) { ++cancelledEvents; });
    // Cancelling silences both events but does not give the asset back.
    cancelled->Cancel();
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_FALSE(request->isDone());
    store.CompleteAll();
    EXPECT_EQ(untyped, 1);
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(cancelledEvents, 0);
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_NE(cancelled->asset(), nullptr);  // the load went on and is still held
    EXPECT_EQ(store.acquisitions["Assets/AssetBundles/Texts/A.txt"], 2);
    // Two holders share one load: two acquisitions, yet the store was asked to load once.
    EXPECT_EQ(store.requests["Assets/AssetBundles/Texts/A.txt"], 1);
}

TEST_F(AssetManagerTest, ReleaseOnlyOnceAndOnlyWhenDone) {
    auto first = assets.LoadAssetAsync<TextAsset>("Texts/B");
    auto second = assets.LoadAssetAsync<TextAsset>("Texts/B");
    first->Release();  // not done: nothing
    store.CompleteAll();
    first->Release();
    first->Release();                                                 // the second release of one request does nothing
    EXPECT_EQ(store.releases["Assets/AssetBundles/Texts/B.txt"], 0);  // the other request still holds it
    // The store counts a release once the last holder lets go, so the figure goes from 0 to 1
    // here.
    second->Release();
    EXPECT_EQ(store.releases["Assets/AssetBundles/Texts/B.txt"], 1);
    EXPECT_EQ(store.LiveCount(), 0u);
}

TEST_F(AssetManagerTest, TheRequestOfAFailedLoadCompletesWithNoAsset) {
    store.failing.insert("Assets/AssetBundles/Sprites/Gone.png");
    auto request = assets.LoadAssetAsync<engine::Texture>("Sprites/Gone.png");
    bool completed = false;
    // A failed load is reported through the normal completion with a null asset, so handlers have
    // to check for null.
    request->Completed.Add([&](IAssetRequestT<engine::Texture>* r) {
        completed = true;
        EXPECT_EQ(r->asset(), nullptr);
    });
    store.CompleteAll();
    EXPECT_TRUE(completed);
}

class AsyncOperationActionTest : public AssetManagerTest {
protected:
    // Goes straight to the store, so short addresses such as "X" are used as they are, without
    // folder or extension.
    AssetOperationHandle Start(const std::string& address) {
        return store.LoadAssetAsync(address, AssetType::ObjectTemplate);
    }
};

TEST_F(AsyncOperationActionTest, ReleasingTwiceReleasesOnce) {
    auto action = AssetOperationAction::Create(Start("X"));
    int released = 0;
    action->Released.Add([&] { ++released; });
    store.CompleteAll();
    action->Release();
    action->Release();
    EXPECT_EQ(store.releases["X"], 1);
    // The second call must neither touch the handle nor raise the event again.
    EXPECT_EQ(released, 1);
}

TEST_F(AsyncOperationActionTest, ReleaseBeforeCompletionWaitsForIt) {
    // Watches the action's lifetime without extending it.
    std::weak_ptr<AssetOperationAction> weak;
    int completed = 0;
    int released = 0;
    {
        auto action = AssetOperationAction::Create(Start("Y"));
        weak = action;
        action->Completed.Add([&] { ++completed; });
        action->Released.Add([&] { ++released; });
        // The load is still pending, so the release is only noted; the handle goes back when the
        // load completes.
        action->Release();
    }
    EXPECT_FALSE(weak.expired());  // kept until its handle can be released
    EXPECT_EQ(store.releases["Y"], 0);
    store.CompleteAll();
    EXPECT_EQ(store.releases["Y"], 1);
    EXPECT_EQ(released, 1);
    // An action released early skips Completed and raises Released alone.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(AsyncOperationActionTest, DestroyingTheObjectMidLoadReleasesAtCompletion) {
    auto* object = engine::GameObject::Create("Holder");
    auto& action = AssetOperationActionExtensions::AttachAsyncAction(*object, Start("Z"));
    EXPECT_FALSE(action.IsDone());
    // Destroys at once, so the object is already gone when the load completes below. The pending
    // release must not depend on it.
    engine::DestroyImmediate(object);
    EXPECT_EQ(store.releases["Z"], 0);
    store.CompleteAll();
    EXPECT_EQ(store.releases["Z"], 1);
}

TEST_F(AsyncOperationActionTest, DestroyingTheObjectAfterCompletionReleasesAtOnce) {
    auto* object = engine::GameObject::Create("Holder");
    AssetOperationHandle handle = Start("W");
    store.CompleteAll();
    AssetOperationActionExtensions::AttachAsyncAction(*object, handle);
    engine::Destroy(object);
    // Destroy takes effect during a frame, so a step is needed before the release can be seen.
    engine.Step(0.016f);
    EXPECT_EQ(store.releases["W"], 1);
}

TEST_F(AssetManagerTest, InstantiatedObjectsReleaseTheirHandleWhenDestroyed) {
    // The template is registered under the full address, which is what the name "Prefabs/Coin"
    // turns into.
    engine::Templates::Get().Register("Assets/AssetBundles/Prefabs/Coin.prefab", [](engine::GameObject&) {});
    engine::GameObject* coin = assets.InstantiateGameObject("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    // The behaviour on the new object holds the prefab's handle, tying the release to the object's
    // destruction.
    EXPECT_EQ(coin->GetComponents<AssetOperationActionBehaviour>().size(), 1u);
    EXPECT_EQ(store.releases["Assets/AssetBundles/Prefabs/Coin.prefab"], 0);
    engine::Destroy(coin);
    engine.Step(0.016f);
    EXPECT_EQ(store.releases["Assets/AssetBundles/Prefabs/Coin.prefab"], 1);
    EXPECT_THROW(assets.InstantiateGameObject("Prefabs/Nothing"), AssetNotFoundException);
}

}  // namespace
}  // namespace brenmoor
