/*
 * Hands out pending operations and settles them on demand. LoadAssetAsync joins a matching entry
 * of live_ or adds one, while InstantiateAsync adds an operation of its own to instantiations_.
 * CompleteAll, Complete and CompleteNow all lead to Finish, which picks failure, an instance or a
 * small asset of the requested type. OnReleased drops a load from live_, so the next load of that
 * address starts anew. The store installs itself as the current one for its lifetime, so only one
 * should exist at a time.
 */
#pragma once
// A content store for the tests: loads are shared per address and type like the game's,
// complete only when the test says so (or when waited for), and every acquisition and
// release is counted per address.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor::test {

class ScriptedContentStore final : public IContentStore {
public:
    ScriptedContentStore() { IContentStore::SetCurrent(this); }
    ~ScriptedContentStore() override {
        IContentStore::SetCurrent(nullptr);
        // A handle may keep a load alive longer than the store. Clearing the back pointer stops a
        // later release from calling into a destroyed store.
        for (auto& [key, operation] : live_) operation->SetStore(nullptr);
    }

    AssetOperationHandle LoadAssetAsync(std::string_view address, AssetType type) override {
        const std::string key = std::string(address);
        // Counted before the search for a live load, so shared loads count as well: three loads of
        // one address and type give 3 acquisitions and 1 request.
        ++acquisitions[key];
        // Runs before the search, so whatever the hook completes or releases already affects which
        // load is found.
        if (onLoad) onLoad(key);
        for (auto& [liveKey, operation] : live_) {
            // Finished loads are shared too, until they are released. The same address with
            // another type does not match and becomes a request of its own.
            if (liveKey.first == key && liveKey.second == type) return AssetOperationHandle::Acquire(operation);
        }
        ++requests[key];
        auto operation = std::make_shared<AssetOperation>(key, type);
        operation->SetStore(this);
        live_.push_back({{key, type}, operation});
        return AssetOperationHandle::Acquire(operation);
    }

    // Never shared, since each caller needs its own instance. It adds to acquisitions but not to
    // requests, and onLoad is not called. The parent waits here until Finish creates the object.
    AssetOperationHandle InstantiateAsync(std::string_view address, engine::Transform* parent) override {
        const std::string key = std::string(address);
        ++acquisitions[key];
        auto operation = std::make_shared<AssetOperation>(key, AssetType::ObjectTemplate);
        operation->SetStore(this);
        instantiations_.push_back({operation, parent});
        return AssetOperationHandle::Acquire(operation);
    }

    void OnReleased(AssetOperation& operation) override {
        ++releases[operation.address()];
        // Compares by identity, not by address, because one address can be live under several
        // types. An instantiation matches nothing here and leaves live_ as it is.
        std::erase_if(live_, [&](const auto& entry) { return entry.second.get() == &operation; });
    }

    // Goes through Finish like the rest, so an address in failing also fails when it is waited
    // for.
    void CompleteNow(AssetOperation& operation) override { Finish(operation); }

    // Completes every pending load (failing those whose address is in `failing`).
    void CompleteAll() {
        // Works on a copy, because code reacting to a completion may load or release and so change
        // live_ during the loop. The copied pointers also keep each operation alive until its
        // turn.
        for (auto& [key, operation] : std::vector(live_)) Finish(*operation);
        // Copied only after the loads are done, so instantiations requested in reaction to them
        // are completed as well.
        for (auto& [operation, parent] : std::vector(instantiations_)) Finish(*operation);
    }
    // Completes the pending loads whose address is `address`.
    void Complete(const std::string& address) {
        // Settles the address under every type it was loaded with, but leaves instantiations
        // pending.
        for (auto& [key, operation] : std::vector(live_))
            if (key.first == address) Finish(*operation);
    }
    // Covers loads only; a pending instantiation is not included. LiveCount also includes loads
    // that are done but not yet released.
    std::size_t PendingCount() const {
        std::size_t count = 0;
        for (const auto& [key, operation] : live_) count += operation->isDone() ? 0 : 1;
        return count;
    }
    std::size_t LiveCount() const { return live_.size(); }
    int TotalAcquisitions() const { return Sum(acquisitions); }
    int TotalReleases() const { return Sum(releases); }

    // Read at completion and not at the request, so a test can still change the outcome of a
    // pending load.
    std::set<std::string> failing;
    std::map<std::string, int> acquisitions;  // every handle handed out
    std::map<std::string, int> requests;      // loads started (not shared)
    std::map<std::string, int> releases;      // last releases (the load is forgotten)
    std::function<void(const std::string&)> onLoad;

private:
    static int Sum(const std::map<std::string, int>& counts) {
        int total = 0;
        for (const auto& [key, count] : counts) total += count;
        return total;
    }
    void Finish(AssetOperation& operation) {
        // CompleteAll meets finished operations again on later calls, and each may be settled only
        // once.
        if (operation.isDone()) return;
        if (failing.count(operation.address()) != 0) {
            operation.Fail("scripted failure");
            return;
        }
        // Has to come before the switch: an instantiation also carries the ObjectTemplate type and
        // would otherwise succeed with a template instead of an instance.
        for (auto& [instantiation, parent] : instantiations_) {
            if (instantiation.get() != &operation) continue;
            operation.SucceedWithInstance(engine::Templates::Get().TryInstantiate(operation.address(), parent));
            return;
        }
        switch (operation.type()) {
            case AssetType::ObjectTemplate:
                operation.Succeed(std::make_shared<ObjectTemplate>(operation.address()));
                break;
            case AssetType::Text:
                operation.Succeed(std::make_shared<TextAsset>(TextAsset{operation.address(), "text"}));
                break;
            case AssetType::AudioClip:
                operation.Succeed(
                    std::make_shared<engine::AudioClip>(operation.address(), 1, 8000, std::vector<float>{}));
                break;
            case AssetType::Texture: operation.Succeed(std::make_shared<engine::Texture>()); break;
            case AssetType::Shader:
                operation.Succeed(std::make_shared<ShaderAsset>(ShaderAsset{operation.address()}));
                break;
            default:
                operation.Succeed(std::make_shared<engine::Asset>(engine::Asset{operation.address(), {}, "bytes", nullptr}));
                break;
        }
    }

    std::vector<std::pair<std::pair<std::string, AssetType>, std::shared_ptr<AssetOperation>>> live_;
    std::vector<std::pair<std::shared_ptr<AssetOperation>, engine::Transform*>> instantiations_;
};

}  // namespace brenmoor::test
