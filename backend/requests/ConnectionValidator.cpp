/*
 * Probes the content host from a coroutine and switches the error panel on the outcome. Enabling
 * and retrying both go through StartCheck, which drops the previous routine and request before it
 * starts another, so one check is current at a time. Check keeps the client and the request id in
 * members while it waits, which lets CancelRequest reach them from outside the routine.
 */
#include "backend/requests/ConnectionValidator.h"

#include "backend/requests/WebService.h"
#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"

namespace brenmoor {

ConnectionValidator* ConnectionValidator::instance = nullptr;

namespace {
// A function-local static is built on first use, so an override set during another file's static
// initialisation still finds a constructed object.
std::shared_ptr<engine::IHttpClient>& ClientOverride() {
    static std::shared_ptr<engine::IHttpClient> client;
    return client;
}
std::string& HostOverride() {
    static std::string host;
    return host;
}
}  // namespace

void ConnectionValidator::SetHttpClient(std::shared_ptr<engine::IHttpClient> client) {
    ClientOverride() = std::move(client);
}

void ConnectionValidator::SetContentHost(std::string host) { HostOverride() = std::move(host); }

std::string ConnectionValidator::ProbeUrl() {
    std::string host = HostOverride().empty() ? GameConstants::CDN_BASE_URL : HostOverride();
    // Both "h" and "h/" give "h/balance/", so the host may be set with or without the slash.
    if (!host.empty() && host.back() != '/') host += '/';
    return host + "balance/";
}

void ConnectionValidator::Awake() {
    if (instance != nullptr && instance != this) {
        // The whole game object of a second instance goes, not just the component; `instance`
        // keeps pointing at the first.
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ConnectionValidator::OnEnable() {
    // A duplicate turned away by Awake starts no probe, whenever its object actually goes.
    if (instance != this) return;
    StartCheck();
}

void ConnectionValidator::OnDisable() {
    // The running check stops with the component.
    if (check_) check_.Stop();
    check_.Reset();
    CancelRequest();
}

void ConnectionValidator::OnDestroy() {
    CancelRequest();
    // The destruction of a duplicate must not unregister the live instance.
    if (instance == this) instance = nullptr;
}

void ConnectionValidator::OnRetry() {
    // The button stays disabled until ShowConnectionError enables it again, so repeated presses do
    // not keep restarting the probe.
    if (retryButton != nullptr) retryButton->SetInteractable(false);
    StartCheck();
}

void ConnectionValidator::ShowConnectionError() {
    connected_ = false;
    if (connectionErrorMenu != nullptr && !connectionErrorMenu->activeSelf()) connectionErrorMenu->SetActive(true);
    if (retryButton != nullptr) retryButton->SetInteractable(true);
}

void ConnectionValidator::HideConnectionError() {
    connected_ = true;
    if (connectionErrorMenu != nullptr && connectionErrorMenu->activeSelf()) connectionErrorMenu->SetActive(false);
}

void ConnectionValidator::StartCheck() {
    // The routine stops before its request is cancelled, so no old routine is left to act on
    // whatever outcome that request still reports.
    if (check_) check_.Stop();
    CancelRequest();
    check_ = StartCoroutine(Check());
}

void ConnectionValidator::CancelRequest() {
    // An id of 0 means nothing is in flight. The cancel goes to the client the request was sent
    // through, even if SetHttpClient has replaced the override since.
    if (client_ != nullptr && requestId_ != 0) client_->Cancel(requestId_);
    requestId_ = 0;
    client_.reset();
}

engine::Routine ConnectionValidator::Check() {
    // The panel is left as it is here, so during a retry it stays visible until the new outcome is
    // known.
    connected_ = false;
    if (engine::PlatformRuntime::Get().InternetReachability() == engine::NetworkReachability::NotReachable) {
        ShowConnectionError();
        co_return;
    }
    client_ = ClientOverride() != nullptr ? ClientOverride() : WebService::SharedHttpClient();
    engine::HttpRequest request;
    request.method = "HEAD";
    request.url = ProbeUrl();
    request.timeoutSeconds = TimeoutSeconds;
    // The outcome is shared with the completion, which may outlive this routine.
    auto outcome = std::make_shared<std::optional<engine::HttpOutcome>>();
    requestId_ =
        client_->Send(std::move(request), [outcome](engine::HttpResponse response) { *outcome = response.outcome; });
    // The routine's frame keeps the outcome alive while it waits; the condition holds a plain
    // pointer to it.
    const std::optional<engine::HttpOutcome>* answered = outcome.get();
    co_await engine::WaitUntil{[answered] { return answered->has_value(); }};
    // The request is finished; clearing its id first keeps a later CancelRequest from cancelling
    // an answered one.
    requestId_ = 0;
    client_.reset();
    if (**outcome == engine::HttpOutcome::Success) {
        HideConnectionError();
    } else {
        ShowConnectionError();
    }
}

}  // namespace brenmoor
