#pragma once
// The one queue every backend call goes through: one request in flight, sent from the
// per-frame update; backend errors become the fixed dialogs (through hooks the application
// installs); a failed connection is resent once and then pauses the queue; requests that change
// the player's state carry an id the backend recognises repeats by and survive a restart in
// the preference "PendingRequests". A stored request stays in that store until it has been
// answered, so a kill at any moment neither loses one nor sends an answered one again.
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
    // The error a request gets when no registered transport can carry it.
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

    // Queues the request while requests are accepted; drops it otherwise (it is never sent
    // and its callback never runs).
    void AddRequest(std::shared_ptr<WebServiceRequest> request) override;
    // Adds the common parameters and appends the request.
    void QueueRequest(std::shared_ptr<WebServiceRequest> request);
    // Removes every queued request the predicate matches, from the tail to the head.
    void RemoveRequests(const std::function<bool(const WebServiceRequest&)>& predicate);

    void Pause();
    // Also puts the storable requests a Stop kept back at the head, in their order.
    void Resume();
    // Refuses new requests and empties the queue; the storable requests are kept (and written
    // to the store at once) until a Resume sends them or a restart or reload drops them.
    void Stop();
    // Empties the queue, forgets the kept requests and deletes the store.
    void Reset();

    void ShowErrorReloadMenu(const std::string& webServiceName, const std::string& endpointName,
                             const ServerResultNode* result);
    void ShowErrorReloadMenu(WebServiceRequest& request);

    // Writes the store: the storable ones among the first MAX_STORED_REQUESTS requests, kept
    // ones first (not while no transport is registered).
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
    // The storable requests a Stop kept, in queue order.
    const std::vector<std::shared_ptr<WebServiceRequest>>& keptRequests() const { return kept_; }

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
    void DropRestoredRequests(const std::shared_ptr<WebServiceRequest>& request);
    void DefaultHandling(const std::shared_ptr<WebServiceRequest>& request);
    // Ends the send of the request: removed when it is the head, flags cleared.
    void Finish(const std::shared_ptr<WebServiceRequest>& request);
    void RetryRequest();
    // Calls back; a callback that throws answers false.
    static bool RunCallback(WebServiceRequest& request);
    // Answers a request that cannot be sent with an error node of its class.
    static void Refuse(WebServiceRequest& request, const char* error);
    // After a storable request has been answered or dropped: a store that holds queued
    // requests is written again without it (deleted once none is left).
    void UpdateStoreAfterAnswer();
    // Refuses new requests and empties the queue, keeping the storable requests or dropping them.
    void StopQueue(bool keepStorable);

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
    // The store holds requests of the queue (restored, or written at a background, quit or
    // stop): each answer is taken out of it.
    bool storeFollowsQueue_ = false;
};

}  // namespace brenmoor
