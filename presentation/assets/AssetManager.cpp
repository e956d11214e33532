/*
 * Loads scenes, assets and object instances by short name. Names are checked, turned into
 * addresses and passed to the current content store, or to the engine's scene manager for scenes.
 * Asynchronous calls report a bad name through the request or handle they return, while the
 * blocking asset calls throw AssetNotFoundException. Handles are held by whoever needs the
 * content: the caller, the instance, or nobody in particular for assets that stay loaded.
 */
#include "presentation/assets/AssetManager.h"

#include <chrono>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "presentation/assets/AssetBundleUtils.h"
#include "presentation/assets/AssetNotFoundException.h"
#include "presentation/assets/AssetOperationAction.h"
#include "presentation/assets/ContentStore.h"

namespace brenmoor {
namespace {

// A scene load: the engine's operation, or, for a name with no scene, one that completes
// on the next frame with nothing.
class SceneAssetRequest final : public IAssetRequest {
public:
    // The callbacks hold the request weakly, so whoever wants Completed must keep the returned
    // pointer until then.
    static std::shared_ptr<SceneAssetRequest> Create(const std::string& sceneName, engine::LoadSceneMode mode) {
        std::shared_ptr<SceneAssetRequest> request(new SceneAssetRequest());
        std::weak_ptr<SceneAssetRequest> weak = request;
        auto onDone = [weak] {
            // The locked pointer keeps the request alive through Invoke, even if a handler drops
            // the last other reference, as LoadScene's does.
            if (auto live = weak.lock()) {
                if (!live->isCancelled()) live->Completed.Invoke(live.get());
            }
        };
        engine::SceneManager& scenes = engine::SceneManager::Get();
        const std::string target = SceneTarget(sceneName);
        if (!target.empty() && scenes.IsRegistered(target)) {
            request->operation_ = scenes.LoadSceneAsync(target, mode);
            request->operation_->OnCompleted([onDone](engine::AsyncOperation&) { onDone(); });
        } else {
            engine::Log::Error("[AssetManager] No scene at \"" + AssetBundleUtils::GetScenePath(sceneName) + "\"");
            // Deferring keeps the contract of a real load: the caller gets the request back and
            // can add handlers before Completed is raised.
            request->missing_ = engine::AssetStore::Get().Defer(AssetBundleUtils::GetScenePath(sceneName));
            request->missing_.OnCompleted([onDone](engine::AsyncOperation&) { onDone(); });
        }
        return request;
    }

    // This handle is tied to no load; a scene load is followed through progress, isDone and
    // Completed.
    const AssetOperationHandle& handle() const override { return none_; }
    float progress() const override {
        return operation_ ? operation_->progress() : missing_.IsValid() ? missing_.Progress() : 1.0f;
    }
    bool isDone() const override {
        return operation_ ? operation_->isDone() : (!missing_.IsValid() || missing_.IsDone());
    }
    // A loaded scene is released when it is unloaded.
    void Release() override {}

    // Returns the name the scene is registered under, or an empty string for an unsafe name or an
    // address whose entry is not a scene. Create treats an empty name like an unregistered scene.
    static std::string SceneTarget(const std::string& sceneName) {
        if (!AssetBundleUtils::IsSafeName(sceneName)) return {};
        IContentStore& store = IContentStore::Current();
        const std::string address = AssetBundleUtils::GetScenePath(sceneName);
        // Only a ContentStore has a catalogue to translate the address; with another store the
        // scene name is used as given.
        if (auto* content = dynamic_cast<ContentStore*>(&store)) {
            CatalogueTarget target = content->catalogue().Resolve(address, AssetType::Untyped);
            return target.kind == CatalogueTarget::Kind::Scene ? target.target : std::string();
        }
        return sceneName;
    }

private:
    SceneAssetRequest() = default;
    std::shared_ptr<engine::SceneLoadOperation> operation_;
    engine::AssetHandle missing_;
    AssetOperationHandle none_;
};

// A load refused before it reaches the store: it fails among the next frame's loads, like
// a load of a missing asset.
AssetOperationHandle RefusedLoad(const std::string& name, AssetType type) {
    auto operation = std::make_shared<AssetOperation>(name, type);
    AssetOperationHandle handle = AssetOperationHandle::Acquire(operation);
    // The handle is shared so that its own callback can own it. That keeps it alive after this
    // function returns, until the callback resets it.
    auto tick = std::make_shared<engine::AssetHandle>(engine::AssetStore::Get().Defer(name));
    std::weak_ptr<AssetOperation> weak = operation;
    tick->OnCompleted([weak, tick](engine::AsyncOperation&) mutable {
        // The operation is held weakly, so a load dropped before the tick is simply not failed.
        if (auto live = weak.lock()) live->Fail("The name \"" + live->address() + "\" leaves the asset folder");
        tick.reset();
    });
    return handle;
}

}  // namespace

void AssetManager::LoadScene(const std::string& sceneName) {
    CrashlyticsLogger::Log("[AssetManager.LoadScene]: Loading scene: " + sceneName);
    // A steady clock, so a change of the system time cannot distort the measured duration.
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<SceneAssetRequest> request = SceneAssetRequest::Create(sceneName, engine::LoadSceneMode::Single);
    // The engine builds a single-mode scene at the start of the next frame (never inside the
    // frame that asked for it, whose objects it destroys): the time is written then.
    auto log = [sceneName, start](IAssetRequest*) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        CrashlyticsLogger::Log(engine::Log::Format("[{0}.{1}]: Scene {2} loaded in {3}ms", "AssetManager", "LoadScene",
                                                   sceneName, static_cast<long long>(elapsed)));
    };
    // Nobody else holds this request, and its engine callback is weak. Without the copy captured
    // here it would be destroyed on return and the time would not be logged.
    request->Completed.Add([request, log](IAssetRequest* done) mutable {
        log(done);
        request.reset();  // the request held itself until now
    });
}

// Unlike LoadScene, this leaves ownership to the caller: if the returned request is dropped, its
// Completed is not raised.
std::shared_ptr<IAssetRequest> AssetManager::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) {
    CrashlyticsLogger::Log("[AssetManager.LoadSceneAsync]: Loading scene async: " + sceneName);
    return SceneAssetRequest::Create(sceneName, mode);
}

// Reports a bad name through a failing handle, so callers have one path for errors;
// LoadAssetHandle throws for the same name.
AssetOperationHandle AssetManager::StartAssetLoad(const std::string& name, AssetType type) {
    if (!AssetBundleUtils::IsSafeName(name)) return RefusedLoad(name, type);
    return IContentStore::Current().LoadAssetAsync(AssetBundleUtils::GetAssetPath(name, type), type);
}

// Blocks until the load ends, and either returns a handle with a result or throws.
AssetOperationHandle AssetManager::LoadAssetHandle(const std::string& name, AssetType type) {
    if (!AssetBundleUtils::IsSafeName(name)) throw AssetNotFoundException(name, "The name leaves the asset folder");
    AssetOperationHandle handle =
        IContentStore::Current().LoadAssetAsync(AssetBundleUtils::GetAssetPath(name, type), type);
    handle.WaitForCompletion();
    // Being done is not enough, since a failed load also finishes, but without a result.
    if (!handle.IsDone() || !handle.Operation()->HasResult()) {
        // The error text is copied out while the handle is still held, and the handle is released
        // before the throw so a failed load leaves nothing behind.
        std::string inner = handle.Error();
        handle.Release();
        throw AssetNotFoundException(name, std::move(inner));
    }
    // Never released: the asset stays loaded for the rest of the run.
    return handle;
}

// The blocking form of InstantiateAsync, sharing its name check and placement. It does not return
// null: a missing instance becomes an exception.
engine::GameObject* AssetManager::InstantiateGameObject(const std::string& name, engine::Transform* parent,
                                                        bool worldPositionStays) {
    std::shared_ptr<IAssetRequestT<engine::GameObject>> request = InstantiateAsync(name, parent, worldPositionStays);
    // A copy, because the handle is later moved into the instance's action and the request exposes
    // its own as const.
    AssetOperationHandle handle = request->handle();
    handle.WaitForCompletion();
    engine::GameObject* instance = handle.Instance();
    if (instance == nullptr) {
        std::string inner = handle.Error();
        handle.Release();
        throw AssetNotFoundException(name, std::move(inner));
    }
    // On success the handle goes to the instance instead of being released here, so this function
    // must not use it afterwards.
    AssetOperationActionExtensions::AttachAsyncAction(*instance, std::move(handle));
    return instance;
}

std::shared_ptr<IAssetRequestT<engine::GameObject>> AssetManager::InstantiateAsync(const std::string& name,
                                                                                   engine::Transform* parent,
                                                                                   bool /*worldPositionStays*/) {
    // Instances are placed with their local placement reset under the parent.
    if (!AssetBundleUtils::IsSafeName(name))
        return AddressableAssetRequestT<engine::GameObject>::Create(RefusedLoad(name, AssetType::ObjectTemplate));
    // The type is fixed to ObjectTemplate, so the address ends in ".prefab": "Snakes/Red" becomes
    // "Assets/AssetBundles/Snakes/Red.prefab".
    return AddressableAssetRequestT<engine::GameObject>::Create(IContentStore::Current().InstantiateAsync(
        AssetBundleUtils::GetAssetPath(name, AssetType::ObjectTemplate), parent));
}

}  // namespace brenmoor
