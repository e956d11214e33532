#pragma once
// The one queue every backend call goes through: one request in flight, sent from the
// per-frame update; backend errors become the fixed dialogs (through hooks the application
// installs); a failed connection is resent once and then pauses the queue; requests that change
// the player's state carry an id the backend recognises repeats by and survive a restart in
// the preference "PendingRequests".
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/WebServiceError.h"
#include "backend/requests/WebServiceBalanceVersionHandler.h"
#include "backend/requests/WebServiceRequest.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class IWebService;
class IBuildInfoProvider;
class IGameDateTime;

// Takes requests from the services.
class IWebServiceRequestManager {
public:
    virtual ~IWebServiceRequestManager() = default;
    virtual void AddRequest(std::shared_ptr<WebServiceRequest> request) = 0;
};

// What the queue's errors open; the application installs them (unset ones are skipped).
struct WebServiceRequestManagerDialogs {
    std::function<void(const ServerResultNode* result)> showMaintenance;
    std::function<void()> showSessionInvalid;
    // With the error's member name.
    std::function<void(const std::string& errorName)> showSaveDataCorruption;
    std::function<void(const std::string& webServiceName, const std::string& endpointName,
                       const ServerResultNode* result)>
        showErrorReload;
    std::function<void()> showForcedUpdate;
    // A client version the backend recommends.
    std::function<void(const std::string& version)> recommendClientVersion;
};

class WebServiceRequestManager final : public engine::Component, public IWebServiceRequestManager {
public:
    static constexpr int MAX_STORED_REQUESTS = 10;
    // The error a request gets when the queue cannot send it.
    static constexpr const char* RequestsStoppedError = "RequestsStopped";
    static constexpr const char* UnknownWebServiceError = "UnknownWebService";

    engine::Event<const WebServiceRequest&> ConnectivityErrorEvent;
    engine::Event<> PauseEvent;
    engine::Event<> ResumeEvent;
    engine::Event<> RequestCompletedEvent;

    WebServiceRequestManagerDialogs dialogs;

    void Inject(WebServiceBalanceVersionHandler* handler, IBuildInfoProvider* provider) {
        balanceVersionHandler_ = handler;
        buildInfoProvider_ = provider;
    }
    // The clock requests are sent with; the system clock without one.
    void SetClock(IGameDateTime* clock) { clock_ = clock; }

    // Adds the service under its registered name; a second one of the same name is refused.
    bool RegisterWebService(IWebService* service);
    IWebService* FindWebService(const std::string& name) const;

    // Queues the request while requests are accepted. A refused request is answered at once
    // with an error node (RequestsStoppedError), so a caller waiting on it ends.
    void AddRequest(std::shared_ptr<WebServiceRequest> request) override;
    // Adds the common parameters and appends the request.
    void QueueRequest(std::shared_ptr<WebServiceRequest> request);
    // Removes every queued request the predicate matches, from the tail to the head.
    void RemoveRequests(const std::function<bool(const WebServiceRequest&)>& predicate);

    void Pause();
    void Resume();
    // Refuses new requests and empties the queue; the storable requests are kept for the
    // store (written at once), so that a restart sends them.
    void Stop();
    void Reset();

    void ShowErrorReloadMenu(const std::string& webServiceName, const std::string& endpointName,
                             const ServerResultNode* result);
    void ShowErrorReloadMenu(WebServiceRequest& request);

    // Writes the store (not while no transport is registered).
    void WritePendingRequests();
    void TryRestorePendingRequests();
    void DeleteStoredPendingRequests();
    // The requests of a stored queue text, marked restored; `startRequestId` takes the stored
    // id. A damaged text gives none (and leaves the id); entries of unknown classes are skipped.
    static std::vector<std::shared_ptr<WebServiceRequest>> ReadPendingRequests(std::string_view text,
                                                                               uint32_t& startRequestId);

    bool isRequestInProgress() const { return isRequestInProgress_; }
    bool canAddRequests() const { return canAddRequests_; }
    bool isRequestAutoRetried() const { return isRequestAutoRetried_; }
    uint32_t requestId() const { return requestId_; }
    const std::deque<std::shared_ptr<WebServiceRequest>>& requests() const { return requests_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SendHead();
    void PollInFlight();
    void HandleResponse(const std::shared_ptr<WebServiceRequest>& request);
    void HandleSuccess(const std::shared_ptr<WebServiceRequest>& request);
    void HandleError(const std::shared_ptr<WebServiceRequest>& request, WebServiceError error);
    void HandleConnectivityFailure(const std::shared_ptr<WebServiceRequest>& request);
    void HandleRestoredError(const std::shared_ptr<WebServiceRequest>& request, WebServiceError error);
    void DefaultHandling(const std::shared_ptr<WebServiceRequest>& request);
    // Ends the send of the request: removed when it is the head, flags cleared.
    void Finish(const std::shared_ptr<WebServiceRequest>& request);
    void RetryRequest();
    // Calls back; a callback that throws answers false.
    static bool RunCallback(WebServiceRequest& request);
    // Answers a request that cannot be sent with an error node of its class.
    static void Refuse(WebServiceRequest& request, const char* error);
    void StopKeeping(const WebServiceRequest* dropped);

    std::map<std::string, IWebService*> webServices_;
    std::deque<std::shared_ptr<WebServiceRequest>> requests_;
    // Storable requests the queue held when it stopped: stored until a restart sends them.
    std::vector<std::shared_ptr<WebServiceRequest>> kept_;
    std::shared_ptr<WebServiceRequest> inFlight_;
    WebServiceBalanceVersionHandler* balanceVersionHandler_ = nullptr;
    IBuildInfoProvider* buildInfoProvider_ = nullptr;
    IGameDateTime* clock_ = nullptr;
    uint32_t requestId_ = 0;
    bool isRequestAutoRetried_ = false;
    bool canAddRequests_ = true;
    bool isRequestInProgress_ = false;
};

}  // namespace brenmoor
