#pragma once
// Checks whether the device reaches the content host and shows a connection-error panel with a
// retry button when it does not. It runs a check each time it is enabled and on each retry.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class IHttpClient;
}  // namespace engine

class ConnectionValidator : public engine::Component {
public:
    static constexpr int TimeoutSeconds = 5;
    // The one live instance.
    static ConnectionValidator* instance;
    // The outcome of the live instance's last check; false while one runs or without one.
    static bool IsConnected() { return instance != nullptr && instance->connected(); }
    // The address probed: "balance/" under the content host of the settings.
    static std::string ProbeUrl();
    // The client the checks go through (tests); none takes the backend's shared client.
    static void SetHttpClient(std::shared_ptr<engine::IHttpClient> client);
    // The content host (tests); empty takes the setting.
    static void SetContentHost(std::string host);

    bool connected() const { return connected_; }
    engine::GameObject* connectionErrorMenu = nullptr;
    engine::Button* retryButton = nullptr;

    void OnRetry();
    void ShowConnectionError();
    void HideConnectionError();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Check();
    void StartCheck();
    void CancelRequest();

    bool connected_ = false;
    engine::RoutineHandle check_;
    std::shared_ptr<engine::IHttpClient> client_;
    uint64_t requestId_ = 0;
};

}  // namespace brenmoor
