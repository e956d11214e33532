#pragma once
// The game's content store: addresses go through our catalogue to files under the engine's
// asset store (decoded by the requested type) or to object templates registered with the
// engine's template store. Loads complete among the next frame's loads; they are shared
// per address and type while any acquisition is held.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/AssetStore.h"
#include "engine/Object.h"
#include "presentation/assets/AssetCatalogue.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

class ContentStore final : public IContentStore {
public:
    // With the catalogue read from the engine's assets on first use.
    ContentStore();
    explicit ContentStore(AssetCatalogue catalogue);
    ~ContentStore() override;

    AssetOperationHandle LoadAssetAsync(std::string_view address, AssetType type) override;
    AssetOperationHandle InstantiateAsync(std::string_view address, engine::Transform* parent) override;
    void OnReleased(AssetOperation& operation) override;
    void CompleteNow(AssetOperation& operation) override;

    const AssetCatalogue& catalogue();
    // Loads currently shared (held by at least one acquisition).
    std::size_t LoadedCount() const { return loads_.size(); }

    // Turns a loaded file into the result of a type (none: `error` says why).
    static void Decode(AssetOperation& operation, const engine::Asset& asset);

private:
    struct Pending {
        std::weak_ptr<AssetOperation> operation;
        engine::AssetHandle engineHandle;
        CatalogueTarget target;
        bool instantiate = false;
        bool hadParent = false;
        engine::WeakRef<engine::GameObject> parent;
    };
    using LoadKey = std::pair<std::string, AssetType>;
    // Orders the keys as the pair does, and finds one by a viewed address without a copy.
    struct LoadKeyLess {
        using is_transparent = void;
        using View = std::pair<std::string_view, AssetType>;
        static View Of(const LoadKey& key) { return {key.first, key.second}; }
        static const View& Of(const View& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Of(a) < Of(b);
        }
    };
    void Start(const std::shared_ptr<AssetOperation>& operation, CatalogueTarget target);
    void Finish(AssetOperation* operation);

    std::optional<AssetCatalogue> catalogue_;
    std::map<LoadKey, std::shared_ptr<AssetOperation>, LoadKeyLess> loads_;
    std::map<AssetOperation*, Pending> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
