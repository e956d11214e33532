/*
 * Sends one bot's backend calls as queued requests and decides from each answer whether the queue
 * moves on. A service builds a request stamped with the time and hands it to the bot's request
 * manager, which sends the head through the service registered under the request's name and polls
 * for the answer frame by frame. The answer then passes through HandleResponse and HandleSuccess,
 * and only a request that gets through both, or is canceled, leaves the queue.
 * `isRequestInProgress_` is the gate: while it is set nothing is sent, so a path that returns
 * without clearing it holds the queue. Signing in comes first in practice, since its answer
 * supplies the session token, the clock and the start of the request numbering.
 */
#include "devtools/LoadTestingWebServices.h"

#include <stdexcept>

#include "core/app/GameConstants.h"
#include "core/app/CoroutineManager.h"
#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/Description.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/CredentialPrefs.h"
#include "data/saves/Prefs.h"
#include "engine/platform/SystemInfo.h"

namespace brenmoor {

// The settings are returned by value, so a load test can point its copy elsewhere without touching
// the game's constants. The matchmaker has a key of its own; `apiKey` is kept apart from it.
LoadTestingBackendSettings LoadTestingBackendSettings::FromGame() {
    LoadTestingBackendSettings settings;
    settings.userServiceUrl = GameConstants::USER_SERVICE_URL;
    settings.validationServiceUrl = GameConstants::VALIDATION_SERVICE_URL;
    settings.matchmakerUrl = GameConstants::MATCHMAKER_URL;
    settings.apiKey = GameConstants::PROGRESSION_API_KEY;
    settings.matchmakerApiKey = GameConstants::MATCHMAKER_API_KEY;
    return settings;
}

// The application's clock wins over the bot's even when both exist; the system clock is the last
// resort, so the call works with a null `fallback`.
DateTime LoadTestingNowUtc(IGameDateTime* fallback) {
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return fallback != nullptr ? fallback->NowUtc() : DateTime::UtcNow();
}

// ---------------------------------------------------------------- session services

LoadTestingSessionWebService::LoadTestingSessionWebService(std::string name, int botIndex, std::string url,
                                                           std::string apiKey, IGameDateTime* gameDateTime,
                                                           LoadTestingWebServiceRequestManager* requestManager)
    : WebService(std::move(name), std::move(url), std::move(apiKey)),
      botIndex_(botIndex),
      gameDateTime_(gameDateTime),
      requestManager_(requestManager) {}

const std::string& LoadTestingSessionWebService::sessionToken() {
    // An empty cache sends each call back to the store, so a service built before the bot signed
    // in finds the token at its first post after it was saved. Once filled, the cache is no longer
    // compared with the store.
    if (_sessionToken.empty()) _sessionToken = CredentialPrefs::Get(sessionTokenPrefsKey()).value_or(std::string());
    return _sessionToken;
}

void LoadTestingSessionWebService::TryAddSessionToken(WebServiceHeaders& headers) {
    // A token the caller put in the headers wins, and the header is never sent twice.
    for (const auto& [name, value] : headers)
        if (name == SessionWebService::SESSION_TOKEN_HEADER_NAME) return;
    const std::string& token = sessionToken();
    if (!token.empty()) headers.emplace_back(SessionWebService::SESSION_TOKEN_HEADER_NAME, token);
}

void LoadTestingSessionWebService::PostJson(const std::string& endpoint, std::string parametersJson,
                                            WebServiceHeaders headers, const engine::ClassInfo& resultClass,
                                            std::function<void(std::unique_ptr<ServerResultNode>)> callback) {
    // The token is looked up when the post goes out, not when the request was queued, so a request
    // queued before a token was there can still carry it.
    TryAddSessionToken(headers);
    WebService::PostJson(endpoint, std::move(parametersJson), std::move(headers), resultClass, std::move(callback));
}

// Unlike Now, this ignores the application's clock. GetOrCreateUser sets the bot's clock from the
// server time, so requests stamped here follow that answer.
DateTime LoadTestingSessionWebService::BotNow() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

void LoadTestingSessionWebService::Queue(std::shared_ptr<WebServiceRequest> request) {
    // Without a manager the request is dropped silently and its callback never runs.
    if (requestManager_ != nullptr) requestManager_->AddRequest(std::move(request));
}

// ---------------------------------------------------------------- user

LoadTestingUserService::LoadTestingUserService(int botIndex, std::string url, std::string apiKey,
                                               IGameDateTime* gameDateTime,
                                               LoadTestingWebServiceRequestManager* requestManager)
    : LoadTestingSessionWebService(WEB_SERVICE_NAME, botIndex, std::move(url), std::move(apiKey), gameDateTime,
                                   requestManager) {
    // Loading has to come before the save below: SaveSettings writes both members, and with the
    // token not yet read it would take the branch that deletes it.
    LoadSettings();
    if (installationId_.empty()) {
        installationId_ = engine::SystemInfo::NewGuidText();
        SaveSettings();
    }
}

// A missing entry gives an empty string for either value. The constructor takes an empty
// installation id as the sign to make a new one.
void LoadTestingUserService::LoadSettings() {
    installationId_ = Prefs::RawHas(installationIdPrefsKey()) ? Prefs::RawGetString(installationIdPrefsKey(), "")
                                                              : std::string();
    sessionToken_ = CredentialPrefs::Get(sessionTokenPrefsKey()).value_or(std::string());
}

void LoadTestingUserService::SaveSettings() {
    // An empty id is never written, so saving can't blank out a stored one.
    if (!installationId_.empty()) {
        Prefs::RawSetString(installationIdPrefsKey(), installationId_);
        // A bot signs in as the same user next time only when its id survives a kill.
        Prefs::Save();
    }
    if (sessionToken_.empty()) {
        TryDeleteSessionToken();
    } else {
        CredentialPrefs::Set(sessionTokenPrefsKey(), sessionToken_);
    }
}

void LoadTestingUserService::SetSessionToken(std::string token) {
    sessionToken_ = std::move(token);
    // The header token is replaced directly because sessionToken() reads the store only while its
    // cache is empty; without this line, posts would go on with the previous token. An empty
    // `token` clears both copies and makes SaveSettings take its delete branch.
    CacheSessionToken(sessionToken_);
    SaveSettings();
}

void LoadTestingUserService::TryDeleteSessionToken() {
    if (!Prefs::RawHas(sessionTokenPrefsKey())) return;
    Prefs::RawDelete(sessionTokenPrefsKey());
    Prefs::Save();
}

// Signs the bot in: by installation id while it has no session token, by the token in the header
// afterwards. The completion's return value steers the queue: true lets HandleSuccess remove the
// request, false leaves it in flight at the head. The completion holds `this`, so the service must
// live as long as the request can still be answered.
void LoadTestingUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    auto completion = [this, callback = std::move(callback)](WebServiceRequest& request) {
        auto* result = dynamic_cast<UserResultNode*>(request.result.get());
        if (result == nullptr) return false;
        const std::string error = result->error.value_or(std::string());
        // These two errors are handed to the caller with the error still set, and the queue goes
        // on, so the caller can react, for instance by queuing another sign-in.
        if (error == "SessionMissing" || error == "UserMissing") {
            if (callback) callback(*result);
            return true;
        }
        // Any other failure is not handled: the bot's queue stops at this request.
        if (!error.empty()) return false;
        // The token and the clock are updated before the callback runs, so requests the callback
        // creates already use both. An answer without a token keeps the present one.
        if (result->sessionToken && !result->sessionToken->empty()) SetSessionToken(*result->sessionToken);
        // An answer without a server time (the epoch) leaves the clock as it is.
        if (gameDateTime_ != nullptr && result->serverTime != 0)
            gameDateTime_->SetServerDateTime(DateTime::FromUnixMilliseconds(result->serverTime));
        if (callback) callback(*result);
        return true;
    };
    auto request = std::make_shared<UserRequest>(name_, "GetOrCreateUser", Now(), std::move(completion));
    // Lets errors that HandleResponse would otherwise stop at reach the completion above, which
    // tells a missing session or user from other failures.
    request->ignoreError = true;
    // Decided when the request is built: with a token at hand neither id is sent, and the session
    // header alone identifies the bot.
    if (sessionToken_.empty()) {
        request->SetParameter("installationId", JsonValue(installationId_));
        request->SetParameter("analyticsId", JsonValue(analyticsId));
    }
    Queue(request);
}

// ---------------------------------------------------------------- validation

LoadTestingValidationService::LoadTestingValidationService(int botIndex, std::string url, std::string apiKey,
                                                           IGameDateTime* gameDateTime,
                                                           LoadTestingWebServiceRequestManager* requestManager)
    : LoadTestingSessionWebService(WEB_SERVICE_NAME, botIndex, std::move(url), std::move(apiKey), gameDateTime,
                                   requestManager) {}

// Only builds the request; nothing is sent until it is queued.
std::shared_ptr<ValidationRequest> LoadTestingValidationService::CreateValidation(
    const std::string& endpoint, WebServiceRequest::Callback callback) {
    return std::make_shared<ValidationRequest>(name_, endpoint, BotNow(), std::move(callback));
}

// For calls whose answer nobody waits for: HandleSuccess takes a null callback as success and
// moves on.
void LoadTestingValidationService::Post(const std::string& endpoint, const char* key, JsonValue value) {
    auto request = CreateValidation(endpoint, nullptr);
    request->SetParameter(key, std::move(value));
    Queue(std::move(request));
}

void LoadTestingValidationService::EquipGameItems(const Description* wagerDescription,
                                                  const Description* powerUpDescription,
                                                  const Description& gameModeDescription,
                                                  std::function<void()> callback,
                                                  std::shared_ptr<ValidationRequest>& request) {
    // The out parameter is assigned before queuing, so the caller holds the same request object
    // the queue works on and can watch it. The completion returns true whether or not a callback
    // was given, so it never holds the queue itself.
    request = CreateValidation("EquipGameItems", [callback = std::move(callback)](WebServiceRequest&) {
        if (callback) callback();
        return true;
    });
    request->SetParameter("powerupId", JsonValue(powerUpDescription != nullptr ? powerUpDescription->id : -1));
    request->SetParameter("wagerId", JsonValue(wagerDescription != nullptr ? wagerDescription->id : -1));
    request->SetParameter("modeId", JsonValue(gameModeDescription.id));
    Queue(request);
}

void LoadTestingValidationService::ChangeName(const std::string& name) { Post("ChangeName", "name", JsonValue(name)); }

void LoadTestingValidationService::SaveSnakeSkin(const SnakeSkinItemNode& snakeSkinItemNode) {
    auto request = CreateValidation("SaveSnakeSkin", nullptr);
    request->SetParameter("headColorId", JsonValue(snakeSkinItemNode.headColorId));
    request->SetParameter("itemId", JsonValue(snakeSkinItemNode.id));
    JsonValue::Array segments;
    // Null segments are left out and the rest close up: three segments with the middle one null go
    // out as an array of two. A skin without a segment list still sends `segments`, as an empty
    // array.
    if (snakeSkinItemNode.segments)
        for (const auto& segment : *snakeSkinItemNode.segments)
            if (segment) segments.push_back(segment->ToDictionary());
    request->SetParameter("segments", JsonValue(std::move(segments)));
    request->SetParameter("tailColorId", JsonValue(snakeSkinItemNode.tailColorId));
    Queue(std::move(request));
}

// The endpoint and key texts of these calls go on the wire as written, and the key does not always
// follow from the method's name: an egg is sent as `eggSkinId`.
void LoadTestingValidationService::EquipAvatar(int32_t id) { Post("EquipAvatar", "avatarId", JsonValue(id)); }
void LoadTestingValidationService::EquipDeathEffect(int32_t id) {
    Post("EquipDeathEffect", "deathEffectId", JsonValue(id));
}
void LoadTestingValidationService::EquipDeathPellet(int32_t id) {
    Post("EquipDeathPellet", "deathPelletId", JsonValue(id));
}
void LoadTestingValidationService::EquipEgg(int32_t id) { Post("EquipEgg", "eggSkinId", JsonValue(id)); }
void LoadTestingValidationService::EquipFlag(int32_t id) { Post("EquipFlag", "flagId", JsonValue(id)); }
void LoadTestingValidationService::EquipKillEmote(int32_t id) {
    Post("EquipKillEmote", "killEmoteId", JsonValue(id));
}
void LoadTestingValidationService::EquipSkin(int32_t id) { Post("EquipSkin", "skinId", JsonValue(id)); }
void LoadTestingValidationService::EquipSpeedUpEffect(int32_t id) {
    // Both texts spell "speedup" as one word, unlike the method's name, so renaming the method
    // must not carry over to them.
    Post("EquipSpeedupEffect", "speedupEffectId", JsonValue(id));
}

// ---------------------------------------------------------------- matchmaker

LoadTestingMatchmakerService::LoadTestingMatchmakerService(int botIndex, std::string url, std::string apiKey,
                                                           IGameDateTime* gameDateTime,
                                                           LoadTestingWebServiceRequestManager* requestManager)
    : LoadTestingSessionWebService(WEB_SERVICE_NAME, botIndex, std::move(url), std::move(apiKey), gameDateTime,
                                   requestManager) {}

std::shared_ptr<IMatchmakerRequest> LoadTestingMatchmakerService::GetToken(int gameMode, TokenCallback callback) {
    auto request = MatchmakerRequest::Create(name_, "GetToken", Now(),
                                             [callback = std::move(callback)](MatchmakerResultNode* node) {
                                                 if (!callback) return;
                                                 // A missing node is turned into one with an
                                                 // invalid-response error, so the callback can take a
                                                 // reference and needs to check only `error`. That
                                                 // substitute lives only for the call; a callback
                                                 // that needs it later must copy it.
                                                 if (node != nullptr) {
                                                     callback(*node);
                                                     return;
                                                 }
                                                 MatchmakerResultNode empty;
                                                 empty.error = WebService::InvalidResponseError;
                                                 callback(empty);
                                             });
    request->SetParameter("gameMode", JsonValue(static_cast<int32_t>(gameMode)));
    Queue(request);
    return request;
}

namespace {
// Being marked as never returning lets the overrides below end without a return value.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("[LoadTestingMatchmakerService.") + operation + "] not implemented");
}
}  // namespace

std::shared_ptr<IMatchmakerRequest> LoadTestingMatchmakerService::GetTokenByCode(const std::string&, TokenCallback) {
    NotImplemented("GetTokenByCode");
}
std::shared_ptr<IMatchmakerRequest> LoadTestingMatchmakerService::JoinFriend(const std::string&, TokenCallback) {
    NotImplemented("JoinFriend");
}
std::shared_ptr<IRequest> LoadTestingMatchmakerService::CreateLobby(const std::string&, int32_t, LobbyCallback) {
    NotImplemented("CreateLobby");
}
std::shared_ptr<IRequest> LoadTestingMatchmakerService::JoinLobby(const std::string&, LobbyCallback) {
    NotImplemented("JoinLobby");
}
void LoadTestingMatchmakerService::GetInboxToken() { NotImplemented("GetInboxToken"); }

// ---------------------------------------------------------------- debug

LoadTestingDebugService::LoadTestingDebugService(int botIndex, std::string url, std::string apiKey,
                                                 IGameDateTime* gameDateTime,
                                                 LoadTestingWebServiceRequestManager* requestManager)
    : LoadTestingSessionWebService(WEB_SERVICE_NAME, botIndex, std::move(url), std::move(apiKey), gameDateTime,
                                   requestManager) {}

std::shared_ptr<DebugRequest<DebugResultNode>> LoadTestingDebugService::CreateDebugRequest(
    const std::string& endpoint, WebServiceRequest::Callback callback) {
    return std::make_shared<DebugRequest<DebugResultNode>>(name_, endpoint, BotNow(), std::move(callback));
}

void LoadTestingDebugService::AddCards(bool includeInvalidSeason) {
    // The endpoint is named differently from the method.
    auto request = CreateDebugRequest("UnlockItems", nullptr);
    request->SetParameter("includeInvalidSeason", JsonValue(includeInvalidSeason));
    Queue(std::move(request));
}

void LoadTestingDebugService::SetItemCount(const Description& itemDescription, int32_t count) {
    auto request = CreateDebugRequest("SetItemCount", nullptr);
    request->SetParameter("count", JsonValue(count));
    request->SetParameter("id", JsonValue(itemDescription.id));
    Queue(std::move(request));
}

// ---------------------------------------------------------------- the queue

LoadTestingWebServiceRequestManager::~LoadTestingWebServiceRequestManager() {
    // Both routines work on this object's members and must not resume once it is gone.
    CoroutineManager::StopCoroutineAndSetToNull(wait_);
    CoroutineManager::StopCoroutineAndSetToNull(retry_);
}

bool LoadTestingWebServiceRequestManager::RegisterWebService(LoadTestingSessionWebService* service) {
    if (service == nullptr) return false;
    // The first service of a name stays. The map doesn't own it, so the service must outlive any
    // sending, and its name must equal the `webServiceName` its requests carry, or ProcessQueue
    // won't find it.
    return webServices_.emplace(service->registeredName(), service).second;
}

void LoadTestingWebServiceRequestManager::AddRequest(std::shared_ptr<WebServiceRequest> request) {
    // A refused request is dropped without an answer: its callback never runs. `enabled` plays no
    // part here, so a paused queue still takes requests.
    if (!request || !canAddRequests) return;
    request->AddCommonParameters(GetBalanceVersion());
    requests_.push_back(std::move(request));
}

WebServiceError LoadTestingWebServiceRequestManager::ParseWebServiceError(const std::string& error) {
    // The qualification is needed: the plain name would find this member and recurse without end.
    return brenmoor::ParseWebServiceError(error);
}

void LoadTestingWebServiceRequestManager::Pause() {
    enabled = false;
    StopWaiting();
    CoroutineManager::StopCoroutineAndSetToNull(retry_);
    // With the flag cleared, the request still at the head is sent afresh when ProcessQueue next
    // runs.
    isRequestInProgress_ = false;
}

void LoadTestingWebServiceRequestManager::StopWaiting() { CoroutineManager::StopCoroutineAndSetToNull(wait_); }

// With a positive delay the flag is left as it is until the time is up: for 2.5, a request in
// flight is sent again by the first ProcessQueue after 2.5 seconds. A second delayed call replaces
// the first, so the delay counts from the latest one.
void LoadTestingWebServiceRequestManager::RetryRequest(float delayDuration) {
    if (delayDuration > 0.0f) {
        CoroutineManager::StopCoroutineAndSetToNull(retry_);
        retry_ = CoroutineManager::StartCoroutine(RetryAfter(delayDuration));
        return;
    }
    isRequestInProgress_ = false;
}

engine::Routine LoadTestingWebServiceRequestManager::RetryAfter(float delayDuration) {
    co_await engine::WaitSeconds{delayDuration};
    isRequestInProgress_ = false;
}

// Sends at most one request per call, and the request stays at the head until it is settled, so
// order is kept. Canceled requests are dropped only once they reach the front; one canceled in
// flight is left to WaitForAnswer.
void LoadTestingWebServiceRequestManager::ProcessQueue() {
    if (isRequestInProgress_) return;
    while (!requests_.empty() && requests_.front()->isCanceled) requests_.pop_front();
    if (requests_.empty()) return;
    std::shared_ptr<WebServiceRequest> request = requests_.front();
    isRequestInProgress_ = true;
    // The number is set at each sending, so a resend carries the current `requestId_`, which is
    // unchanged if the earlier try never reached HandleSuccess.
    if (request->isStorable())
        request->SetParameter(WebServiceRequest::RequestIdKey, JsonValue(static_cast<int64_t>(requestId_)));
    auto found = webServices_.find(request->webServiceName);
    if (found == webServices_.end()) {
        // Nothing can carry it: answered at once as a failure of its own class.
        const engine::ClassInfo* cls = request->resultClass();
        request->result = WebService::ErrorNode(cls != nullptr ? *cls : engine::ClassOf<ServerResultNode>(),
                                                "UnknownWebService");
    } else {
        request->Send(*found->second, LoadTestingNowUtc(gameDateTime_));
    }
    // Only one wait may run per queue; a leftover one would handle an answer a second time.
    StopWaiting();
    wait_ = CoroutineManager::StartCoroutine(WaitForAnswer(request));
}

// Takes the pointer by value so that the suspended routine keeps the request alive; a reference
// could dangle after the first frame.
engine::Routine LoadTestingWebServiceRequestManager::WaitForAnswer(std::shared_ptr<WebServiceRequest> request) {
    while (!request->isCanceled && !request->isCompleted()) co_await engine::NextFrame{};
    // Cancellation is tested before the answer, so a request that is both canceled and answered is
    // removed without its callback running.
    if (request->isCanceled) {
        RemoveCompletedRequest(request);
        isRequestInProgress_ = false;
        co_return;
    }
    HandleResponse(request);
}

void LoadTestingWebServiceRequestManager::HandleResponse(const std::shared_ptr<WebServiceRequest>& request) {
    const std::string error = request->result->error.value_or(std::string());
    // No connection is the one failure retried without outside help: the request stays at the
    // head, is marked as a retry, and goes out again at the next ProcessQueue. There is no limit
    // on the number of tries.
    if (error == ServerResultNode::CannotConnectError) {
        request->isRetry(true);
        request->reason("connectivity");
        isRequestAutoRetried_ = true;
        RetryRequest(0.0f);
        return;
    }
    if (!error.empty()) {
        switch (ParseWebServiceError(error)) {
            case WebServiceError::BalanceVersionInvalid:
            case WebServiceError::ClientVersionAheadOfServer:
            case WebServiceError::ClientVersionInvalid:
            case WebServiceError::MaintenanceActive:
            case WebServiceError::RequestIdAhead:
            case WebServiceError::SessionNotActive:
                // The queue stops here: the request stays in flight at the head.
                return;
            // Example: a request numbered 7 gets no connection and is sent again as 7. If the
            // answer is now that 7 is behind, the error is cleared, the request counts as done and
            // the next storable one gets 8.
            case WebServiceError::RequestIdBehind:
                // The backend has it already.
                request->result->error.reset();
                break;
            default:
                // Returning here leaves the flag set, which stops the queue until RetryRequest or
                // Pause clears it. With `ignoreError` the error stays in the result and the
                // request's own callback judges it.
                if (!request->ignoreError) return;
                break;
        }
    }
    HandleSuccess(request);
}

// Settles an accepted answer. A callback that returns false leaves everything as it is, with the
// request in flight at the head.
void LoadTestingWebServiceRequestManager::HandleSuccess(const std::shared_ptr<WebServiceRequest>& request) {
    if (request->callback && !request->callback(*request)) return;
    // A user answer restarts the numbering instead of advancing it: the next storable request is
    // sent as 1, the one after it as 2. Requests that are not storable leave the count alone.
    if (dynamic_cast<const UserResultNode*>(request->result.get()) != nullptr)
        requestId_ = 1;
    else if (request->isStorable())
        ++requestId_;
    RemoveCompletedRequest(request);
    isRequestAutoRetried_ = false;
    isRequestInProgress_ = false;
    // Raised last, when the request is gone and the gate is open, so listeners see the queue in
    // its settled state.
    RequestCompletedEvent.Invoke();
}

void LoadTestingWebServiceRequestManager::RemoveCompletedRequest(const std::shared_ptr<WebServiceRequest>& request) {
    // The identity check keeps a request that is no longer at the head from removing another one
    // in its place.
    if (!requests_.empty() && requests_.front() == request) requests_.pop_front();
}

}  // namespace brenmoor
