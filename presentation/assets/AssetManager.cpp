#include "presentation/assets/AssetManager.h"

#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/SceneManager.h"

namespace brenmoor {
namespace {

class SceneAssetRequest final : public IAssetRequest {
public:
    explicit SceneAssetRequest(std::shared_ptr<engine::SceneLoadOperation> operation)
        : operation_(std::move(operation)) {}
    float progress() const override { return operation_->progress(); }
    bool isDone() const override { return operation_->isDone(); }
    void Hook(const std::shared_ptr<SceneAssetRequest>& self) {
        std::weak_ptr<SceneAssetRequest> weak = self;
        operation_->OnCompleted([weak](engine::AsyncOperation&) {
            if (auto request = weak.lock()) {
                if (!request->isCancelled()) request->Completed.Invoke(request.get());
            }
        });
    }

private:
    std::shared_ptr<engine::SceneLoadOperation> operation_;
};

}  // namespace

std::shared_ptr<IAssetRequest> AssetManager::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) {
    CrashlyticsLogger::Log("[AssetManager.LoadSceneAsync]: Loading scene async: " + sceneName);
    auto request = std::make_shared<SceneAssetRequest>(engine::SceneManager::Get().LoadSceneAsync(sceneName, mode));
    request->Hook(request);
    return request;
}

}  // namespace brenmoor
