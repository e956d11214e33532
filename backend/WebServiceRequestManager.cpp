/*
 * Runs the backend queue as a small state machine driven by Update: the head is sent, polled on
 * later updates until it completes or is canceled, and then routed by its result. The request
 * stays at the head while it is in flight, which is what lets a retry or a resume send it again.
 * Handlers end in Finish, which frees the queue for the next request, or in a pause or stop that
 * also shuts the component off. The request id and the stored copy of the queue move along with
 * the answers, so the id has to change before the store is rewritten.
 */
#include "backend/WebServiceRequestManager.h"

#include <exception>

#include "backend/PendingRequestsNode.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/requests/WebService.h"
#include "backend/requests/WebServiceRequestRegistry.h"
#include "backend/services/IWebService.h"
#include "core/app/BuildInfoProvider.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/IGameDateTime.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"

namespace brenmoor {
namespace {
constexpr const char* kName = "WebServiceRequestManager";

std::string Describe(const WebServiceRequest& request) { return request.webServiceName + "." + request.endpointName; }
}  // namespace

bool WebServiceRequestManager::RegisterWebService(IWebService* service) {
    if (service == nullptr) return false;
    // emplace leaves an existing entry alone, so the first service of a name stays in use. The map
    // holds plain pointers and does not own the services, which must outlive their use here.
    auto [it, added] = webServices_.emplace(service->registeredName(), service);
    if (!added) {
        engine::Log::Error("[WebServiceRequestManager.RegisterWebService] A service named " +
                           service->registeredName() + " is already registered");
    }
    return added;
}

IWebService* WebServiceRequestManager::FindWebService(const std::string& name) const {
    auto it = webServices_.find(name);
    return it == webServices_.end() ? nullptr : it->second;
}

void WebServiceRequestManager::AddRequest(std::shared_ptr<WebServiceRequest> request) {
    // A stopped queue drops the request: it is never sent and its callback never runs.
    if (!request || !canAddRequests_) return;
    QueueRequest(std::move(request));
}

// Does not look at canAddRequests_, unlike AddRequest, so a direct call still appends while the
// queue is stopped. The common parameters are fixed now, with balance data version 0 when there is
// no provider.
void WebServiceRequestManager::QueueRequest(std::shared_ptr<WebServiceRequest> request) {
    if (!request) return;
    request->AddCommonParameters(buildInfoProvider_ != nullptr ? buildInfoProvider_->balanceDataVersion() : 0);
    requests_.push_back(std::move(request));
}

void WebServiceRequestManager::RemoveRequests(const std::function<bool(const WebServiceRequest&)>& predicate) {
    // Going from the tail down keeps the indexes still to be visited valid: erasing index 2 of 4
    // moves index 3 to 2, and the loop goes on with 1.
    for (size_t i = requests_.size(); i-- > 0;) {
        if (predicate(*requests_[i])) {
            if (requests_[i] == inFlight_) {
                // Both must be cleared together. With the flag left set and nothing in flight,
                // Update would return early each time and the queue would stand still.
                inFlight_.reset();
                isRequestInProgress_ = false;
            }
            requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Does one step per call: an update that polls returns afterwards, so the next request goes out on
// a later update at the earliest. Canceled requests that reach the head are removed unsent and
// without a callback.
void WebServiceRequestManager::Update() {
    if (inFlight_) {
        PollInFlight();
        return;
    }
    if (isRequestInProgress_) return;
    while (!requests_.empty() && requests_.front()->isCanceled) requests_.pop_front();
    if (!requests_.empty()) SendHead();
}

void WebServiceRequestManager::SendHead() {
    std::shared_ptr<WebServiceRequest> request = requests_.front();
    isRequestInProgress_ = true;
    // The id is stamped at send time, not when queued, so ids follow the order of sending. A
    // resend gets the same id, because requestId_ has not moved: a request sent with 5 and failed
    // by the connection goes out with 5 again.
    if (request->isStorable()) request->SetParameter(WebServiceRequest::RequestIdKey, JsonValue(requestId_));
    // The cast also gives null for a registered service that is not a WebService, so that case is
    // dropped like an unknown name.
    auto* service = dynamic_cast<WebService*>(FindWebService(request->webServiceName));
    if (service == nullptr || request->resultClass() == nullptr) {
        // It can never be sent: it must not hold the queue.
        CrashlyticsLogger::Log(std::string(kName) + ".SendRequest: no web service for " + Describe(*request) +
                               ", dropping the request");
        // The queue and flags are settled before Refuse runs the callback, so the callback finds
        // the queue ready for the next request. The local pointer keeps the request alive
        // meanwhile.
        requests_.pop_front();
        isRequestAutoRetried_ = false;
        isRequestInProgress_ = false;
        Refuse(*request, UnknownWebServiceError);
        return;
    }
    request->Send(*service, clock_ != nullptr ? clock_->NowUtc() : DateTime::UtcNow());
    inFlight_ = std::move(request);
}

void WebServiceRequestManager::PollInFlight() {
    std::shared_ptr<WebServiceRequest> request = inFlight_;
    if (!request->isCanceled && !request->isCompleted()) return;
    // Cleared before any handling, since the handlers may retry, pause or stop. The local copy
    // keeps the request alive even after the queue drops it.
    inFlight_.reset();
    if (request->isCanceled) {
        // The canceled request already went out under this id, so the id is spent. It must grow
        // before Finish, which may write it to the store. No callback runs and
        // RequestCompletedEvent is not raised.
        if (request->isStorable()) ++requestId_;
        Finish(request);
        return;
    }
    HandleResponse(request);
}

void WebServiceRequestManager::HandleResponse(const std::shared_ptr<WebServiceRequest>& request) {
    ServerResultNode& result = *request->result;
    if (!result.HasError()) {
        HandleSuccess(request);
        return;
    }
    // A reference into the result node: it must not be read once a branch below has reset the
    // error.
    const std::string& error = *result.error;
    CrashlyticsLogger::Log(std::string(kName) + ".HandleResponse Error " + error +
                           ": Response Type:" + std::string(result.GetClassInfo().ShortName()) +
                           ", Response Error:" + result.errorDetail.value_or(std::string()) +
                           ", Response BalanceVersion:" + std::to_string(result.balanceVersion));
    const WebServiceError parsed = ParseWebServiceError(error);
    // Tested before the restored cases, so a restored request that merely found no connection is
    // retried instead of being dropped.
    if (error == ServerResultNode::CannotConnectError) {
        HandleConnectivityFailure(request);
    } else if (request->isPendingRequest() && parsed == WebServiceError::RequestIdBehind) {
        // The backend already has this one (it was answered before a kill): the restored
        // requests after it must still go out.
        request->result->error.reset();
        HandleSuccess(request);
    } else if (request->isPendingRequest()) {
        DropRestoredRequests(request);
    } else {
        HandleError(request, parsed);
    }
}

// Also reached by errors that count as success: a repeat the backend already knows, and failures
// of requests with ignoreError. A result of a restored request does not touch the balance version.
void WebServiceRequestManager::HandleSuccess(const std::shared_ptr<WebServiceRequest>& request) {
    ServerResultNode* result = request->result.get();
    if (!request->isPendingRequest() && result->balanceVersion != 0 && balanceVersionHandler_ != nullptr)
        balanceVersionHandler_->TrySetLatestBalanceVersion(*request);
    if (result->clientVersion && !result->clientVersion->empty() && dialogs.recommendClientVersion)
        dialogs.recommendClientVersion(*result->clientVersion);
    // A callback that returns false or throws stops the queue through the reload dialog. The steps
    // below are then skipped: the id does not advance and RequestCompletedEvent is not raised. A
    // request without a callback just goes on.
    if (request->callback && !RunCallback(*request)) {
        ShowErrorReloadMenu(*request);
        return;
    }
    // A user result restarts the numbering, so the next storable request is sent with id 1,
    // whatever the count was before.
    if (dynamic_cast<const UserResultNode*>(request->result.get()) != nullptr) {
        requestId_ = 1;
    } else if (request->isStorable()) {
        ++requestId_;  // unsigned: wraps at 2^32
    }
    // Must come after the id change, because Finish may write the store with requestId_ as its
    // start id: after the answer to id 5, the store has to say 6.
    Finish(request);
    RequestCompletedEvent.Invoke();
}

void WebServiceRequestManager::HandleError(const std::shared_ptr<WebServiceRequest>& request, WebServiceError error) {
    const ServerResultNode* result = request->result.get();
    switch (error) {
        case WebServiceError::BalanceVersionInvalid:
        case WebServiceError::ClientVersionAheadOfServer:
        case WebServiceError::MaintenanceActive: {
            // The dialog reads the node after the queue let go of the request.
            std::shared_ptr<WebServiceRequest> keep = request;
            // The failed request is still in the queue here, so if it is storable Stop keeps it,
            // and it is sent again under the same id after a Resume.
            Stop();
            if (dialogs.showMaintenance) dialogs.showMaintenance(result);
            return;
        }
        case WebServiceError::ClientVersionBehindServer:
        case WebServiceError::ClientVersionInvalid:
        case WebServiceError::ClientVersionBehindOtherUser:
            Stop();
            if (dialogs.showForcedUpdate) dialogs.showForcedUpdate();
            return;
        case WebServiceError::RequestIdAhead:
        case WebServiceError::SessionNotActive:
            Stop();
            if (dialogs.showSessionInvalid) dialogs.showSessionInvalid();
            return;
        // The backend has already taken this id, as when an answer was lost and the request was
        // resent. Clearing the error lets the callback see a success, and the id moves on, from 5
        // to 6 for example.
        case WebServiceError::RequestIdBehind:
            request->result->error.reset();
            HandleSuccess(request);
            return;
        case WebServiceError::LoadingDescriptionMissing:
        case WebServiceError::LoadingItemMissing:
        case WebServiceError::LoadingUidInvalid:
            // The loading errors mean a damaged save just for this endpoint; from others they get
            // the default handling. UserBanned below opens the dialog for every endpoint.
            if (request->endpointName != "GetOrCreateUser") break;
            [[fallthrough]];
        case WebServiceError::UserBanned:
            Stop();
            if (dialogs.showSaveDataCorruption) dialogs.showSaveDataCorruption(std::string(WebServiceErrorName(error)));
            return;
        // Unknown texts, RequestTimeAhead and RequestTimeBehind end here.
        default: break;
    }
    DefaultHandling(request);
}

void WebServiceRequestManager::DefaultHandling(const std::shared_ptr<WebServiceRequest>& request) {
    if (request->ignoreError) {
        // The error is left in the result, so the callback can still read it although the request
        // counts as answered.
        HandleSuccess(request);
    } else {
        ShowErrorReloadMenu(*request);
    }
}

void WebServiceRequestManager::DropRestoredRequests(const std::shared_ptr<WebServiceRequest>& request) {
    // Requests of an earlier run that the backend refuses now: no dialog (it would come back at
    // every start), and none of them goes out again.
    CrashlyticsLogger::Log(std::string(kName) + ".HandleResponse: dropping the restored requests after " +
                           Describe(*request));
    // Requests queued in this run stay and go out next. The caller holds its own pointer to the
    // request, so erasing it here does not destroy it.
    for (size_t i = requests_.size(); i-- > 0;)
        if (requests_[i] == request || requests_[i]->isPendingRequest())
            requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    isRequestAutoRetried_ = false;
    isRequestInProgress_ = false;
    UpdateStoreAfterAnswer();
}

void WebServiceRequestManager::HandleConnectivityFailure(const std::shared_ptr<WebServiceRequest>& request) {
    if (request->ignoreConnectionError) {
        // Finished before the callback, whose return value is ignored here, so a false does not
        // open the reload dialog. The request id does not advance.
        Finish(request);
        if (request->callback) RunCallback(*request);
        return;
    }
    // The first failure leaves the request at the head and just frees the queue, so a following
    // Update resends it. The flag stays set until the request is finished or dropped or the queue
    // is reset, so a second failure pauses instead, and one after a Resume pauses again at once.
    if (!isRequestAutoRetried_) {
        request->isRetry(true);
        request->reason("connectivity");
        isRequestAutoRetried_ = true;
        RetryRequest();
        return;
    }
    Pause();
    ConnectivityErrorEvent.Invoke(*request);
}

void WebServiceRequestManager::RetryRequest() {
    CrashlyticsLogger::Log(std::string(kName) + ".RetryRequest");
    isRequestInProgress_ = false;
}

void WebServiceRequestManager::Finish(const std::shared_ptr<WebServiceRequest>& request) {
    // A callback may have changed the queue by now, so the head is compared first: a blind pop
    // could lose a request that was never sent.
    if (!requests_.empty() && requests_.front() == request) requests_.pop_front();
    isRequestAutoRetried_ = false;
    isRequestInProgress_ = false;
    if (request->isStorable()) UpdateStoreAfterAnswer();
}

void WebServiceRequestManager::UpdateStoreAfterAnswer() {
    // A store that holds queued requests drops the one just answered, so that a kill now
    // neither loses the others nor sends this one again at the next start.
    if (!storeFollowsQueue_) return;
    // Kept requests count as well, otherwise an answer could delete the store while a stop still
    // relies on it.
    bool storableLeft = !kept_.empty();
    for (const auto& queued : requests_) storableLeft = storableLeft || (queued->isStorable() && !queued->isCanceled);
    if (storableLeft) {
        WritePendingRequests();
    } else {
        DeleteStoredPendingRequests();
    }
}

bool WebServiceRequestManager::RunCallback(WebServiceRequest& request) {
    // The callback may drop itself from the request: run a copy.
    WebServiceRequest::Callback callback = request.callback;
    try {
        return callback(request);
    } catch (const std::exception& e) {
        CrashlyticsLogger::Log(std::string(kName) + ".HandleResponse: the callback of " + Describe(request) +
                               " failed: " + e.what());
    } catch (...) {
        CrashlyticsLogger::Log(std::string(kName) + ".HandleResponse: the callback of " + Describe(request) +
                               " failed");
    }
    return false;
}

void WebServiceRequestManager::Refuse(WebServiceRequest& request, const char* error) {
    // A canceled request gets no answer. Otherwise the node is of the request's own result class,
    // so the callback can read it as usual, with the plain base node when there is no class.
    if (!request.callback || request.isCanceled) return;
    const engine::ClassInfo* cls = request.resultClass();
    request.result = WebService::ErrorNode(cls != nullptr ? *cls : engine::ClassOf<ServerResultNode>(), error);
    RunCallback(request);
}

// The queue is left as it is and still accepts requests. The request that was in flight is no
// longer polled but stays at the head, so it is sent anew after Resume.
void WebServiceRequestManager::Pause() {
    SetEnabled(false);
    inFlight_.reset();
    isRequestInProgress_ = false;
    PauseEvent.Invoke();
}

void WebServiceRequestManager::Resume() {
    CrashlyticsLogger::Log(std::string(kName) + ".Resume");
    canAddRequests_ = true;
    // What the stop kept goes first again, in its order, ahead of what came after.
    if (!kept_.empty()) {
        // With A and B kept and C queued since, the order becomes A, B, C.
        requests_.insert(requests_.begin(), kept_.begin(), kept_.end());
        kept_.clear();
    }
    SetEnabled(true);
    ResumeEvent.Invoke();
}

void WebServiceRequestManager::StopQueue(bool keepStorable) {
    canAddRequests_ = false;
    SetEnabled(false);
    inFlight_.reset();
    if (keepStorable) {
        // Appends to what an earlier stop kept, so two stops without a Resume between them lose
        // nothing.
        for (const auto& request : requests_)
            if (request->isStorable() && !request->isCanceled) kept_.push_back(request);
    } else {
        kept_.clear();
    }
    requests_.clear();
    isRequestInProgress_ = false;
    // Written after the queue is cleared: the kept requests would otherwise be found in both lists
    // and stored twice.
    if (keepStorable) WritePendingRequests();
}

void WebServiceRequestManager::Stop() { StopQueue(true); }

void WebServiceRequestManager::Reset() {
    SetEnabled(true);
    isRequestAutoRetried_ = false;
    isRequestInProgress_ = false;
    inFlight_.reset();
    requests_.clear();
    kept_.clear();
    DeleteStoredPendingRequests();
}

void WebServiceRequestManager::ShowErrorReloadMenu(const std::string& webServiceName, const std::string& endpointName,
                                                   const ServerResultNode* result) {
    // The dialog only reloads: nothing of this run is sent again.
    StopQueue(false);
    // StopQueue(false) does not touch the store, so it is deleted here or the next start would
    // restore the requests.
    DeleteStoredPendingRequests();
    if (dialogs.showErrorReload) dialogs.showErrorReload(webServiceName, endpointName, result);
}

void WebServiceRequestManager::ShowErrorReloadMenu(WebServiceRequest& request) {
    // The dialog reads the request after the queue let go of it.
    std::shared_ptr<WebServiceRequest> keep;
    for (const auto& queued : requests_)
        if (queued.get() == &request) keep = queued;
    if (!keep && inFlight_.get() == &request) keep = inFlight_;
    // The names are passed by reference into the request itself, which is why keep must hold it
    // until this call returns.
    ShowErrorReloadMenu(request.webServiceName, request.endpointName, request.result.get());
}

void WebServiceRequestManager::WritePendingRequests() {
    // A queue without transports holds nothing to store and must not replace what a run with
    // a backend stored.
    if (webServices_.empty()) return;
    PendingRequestsNode node;
    // The id the first restored request will be sent with; later ones take theirs as answers come
    // in.
    node.startRequestId = requestId_;
    // The first entries only, the kept ones (which go back to the head) first; entries that are
    // not storable take no place but count.
    int window = MAX_STORED_REQUESTS;
    auto add = [&node, &window](const WebServiceRequest& request) {
        if (window <= 0) return;
        // Counted before the storable check: with 3 kept requests, just the first 7 of the queue
        // are looked at, even if some of those are not stored.
        --window;
        if (!request.isStorable() || request.isCanceled) return;
        auto entry = std::make_unique<PendingRequestNode>();
        entry->type = request.className();
        entry->data = request.ToString();
        node.pendingRequests.push_back(std::move(entry));
    };
    for (const auto& request : kept_) add(*request);
    for (const auto& request : requests_) add(*request);
    Prefs::SetString(PrefName::PendingRequests, Json::Serialize(node.ToDictionary()));
    // An empty list means there is nothing for later answers to take out of the store.
    storeFollowsQueue_ = !node.pendingRequests.empty();
    CrashlyticsLogger::Log(std::string(kName) + ".WritePendingRequests: Finished writing " +
                           std::to_string(node.pendingRequests.size()) + " pending requests");
}

std::vector<std::shared_ptr<WebServiceRequest>> WebServiceRequestManager::ReadPendingRequests(
    std::string_view text, uint32_t& startRequestId) {
    std::vector<std::shared_ptr<WebServiceRequest>> restored;
    std::unique_ptr<PendingRequestsNode> node;
    try {
        node = JsonNode::CreateStored<PendingRequestsNode>(text);
    } catch (const std::exception& e) {
        CrashlyticsLogger::Log(std::string(kName) +
                               ".TryRestorePendingRequests: the stored queue is damaged: " + e.what());
        return restored;
    }
    // Taken even when no entry below can be used. Skipped entries leave no gap in the ids, since
    // these are given at sending: with start id 7 and the second of three entries unknown, the
    // others get 7 and 8 if both are answered normally.
    startRequestId = node->startRequestId;
    for (const auto& entry : node->pendingRequests) {
        if (!entry || !entry->type) continue;
        std::shared_ptr<WebServiceRequest> request = WebServiceRequestRegistry::Create(*entry->type);
        if (!request) continue;
        request->FromString(entry->data.value_or(std::string()));
        // The mark makes HandleResponse drop a refused request without a dialog.
        request->isPendingRequest(true);
        restored.push_back(std::move(request));
    }
    return restored;
}

void WebServiceRequestManager::TryRestorePendingRequests() {
    const std::optional<std::string> text = Prefs::GetString(PrefName::PendingRequests);
    if (!text || text->empty()) return;
    std::vector<std::shared_ptr<WebServiceRequest>> restored = ReadPendingRequests(*text, requestId_);
    if (restored.empty()) {
        DeleteStoredPendingRequests();
        return;
    }
    // Appended directly rather than through QueueRequest, so this run's common parameters are not
    // added over the restored data.
    for (auto& request : restored) requests_.push_back(std::move(request));
    // The store keeps them until each is answered: a kill before then sends them at the next start.
    storeFollowsQueue_ = true;
}

void WebServiceRequestManager::DeleteStoredPendingRequests() {
    CrashlyticsLogger::Log(std::string(kName) + ".DeleteStoredPendingRequests");
    storeFollowsQueue_ = false;
    Prefs::DeletePref(PrefName::PendingRequests);
}

void WebServiceRequestManager::OnApplicationPause(bool paused) {
    if (paused) {
        CrashlyticsLogger::Log(std::string(kName) + ".OnApplicationPause: Entering background");
        // The process may be killed in the background without another call, so the queue is stored
        // now. Answers that arrive later are taken out of the store one by one.
        WritePendingRequests();
    } else {
        CrashlyticsLogger::Log(std::string(kName) + ".OnApplicationPause: Entering foreground");
    }
}

void WebServiceRequestManager::OnApplicationQuit() {
    CrashlyticsLogger::Log(std::string(kName) + ".OnApplicationQuit");
    WritePendingRequests();
}

}  // namespace brenmoor
