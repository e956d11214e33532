#pragma once
// The backend client of one load-testing bot: its own installation id and session token
// (stored under keys that carry the bot's index), its own request queue and the few services a
// bot calls. They reuse the game's request records, JSON form and sending, but never open a
// dialog: a failure they do not handle leaves the request at the head of the bot's queue and
// stops that queue alone.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/WebServiceError.h"
#include "backend/requests/WebService.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/IMatchmakerService.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class Description;
class IGameDateTime;
class LoadTestingWebServiceRequestManager;
class SnakeSkinItemNode;

// Where the bots' services send: the addresses and keys the game's own services use.
struct LoadTestingBackendSettings {
    std::string userServiceUrl;
    std::string validationServiceUrl;
    std::string matchmakerUrl;
    std::string apiKey;
    std::string matchmakerApiKey;

    // The game's service settings (BuildSettings), nothing of the bots' own.
    static LoadTestingBackendSettings FromGame();
};

// The game clock's UTC time when the application has one, else the given clock's.
DateTime LoadTestingNowUtc(IGameDateTime* fallback);

class LoadTestingSessionWebService : public WebService {
public:
    static constexpr const char* SESSION_TOKEN_PREFS_PREFIX = "LoadTesting_SessionToken_";

    LoadTestingSessionWebService(std::string name, int botIndex, std::string url, std::string apiKey,
                                 IGameDateTime* gameDateTime, LoadTestingWebServiceRequestManager* requestManager);

    int botIndex() const { return botIndex_; }
    std::string sessionTokenPrefsKey() const { return SESSION_TOKEN_PREFS_PREFIX + std::to_string(botIndex_); }
    // The cached token, read once from the protected store when empty.
    const std::string& sessionToken();
    // Adds "X-Session-Token" unless the headers hold one or the token is empty.
    void TryAddSessionToken(WebServiceHeaders& headers);

    void PostJson(const std::string& endpoint, std::string parametersJson, WebServiceHeaders headers,
                  const engine::ClassInfo& resultClass,
                  std::function<void(std::unique_ptr<ServerResultNode>)> callback) override;

protected:
    DateTime Now() const { return LoadTestingNowUtc(gameDateTime_); }
    // The bot's own clock (the system's without one).
    DateTime BotNow() const;
    void Queue(std::shared_ptr<WebServiceRequest> request);
    // The header follows the service's own token at once (an empty one reads the store again).
    void CacheSessionToken(std::string token) { _sessionToken = std::move(token); }

    int botIndex_;
    IGameDateTime* gameDateTime_;
    LoadTestingWebServiceRequestManager* requestManager_;

private:
    std::string _sessionToken;
};

class LoadTestingUserService final : public LoadTestingSessionWebService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "User";
    static constexpr const char* INSTALLATION_ID_PREFS_PREFIX = "LoadTesting_InstallationId_";

    using UserCallback = std::function<void(UserResultNode&)>;

    // Reads the stored installation id and session token; a bot index without an installation
    // id gets a new one, stored at once.
    LoadTestingUserService(int botIndex, std::string url, std::string apiKey, IGameDateTime* gameDateTime,
                           LoadTestingWebServiceRequestManager* requestManager);

    std::string installationIdPrefsKey() const { return INSTALLATION_ID_PREFS_PREFIX + std::to_string(botIndex_); }
    const std::string& installationId() const { return installationId_; }
    // The service's own token (what the last user answer gave), apart from the cached one.
    const std::string& ownSessionToken() const { return sessionToken_; }

    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback);
    // Keeps the token and saves the settings.
    void SetSessionToken(std::string token);
    void TryDeleteSessionToken();
    void LoadSettings();
    void SaveSettings();

private:
    std::string installationId_;
    std::string sessionToken_;
};

class LoadTestingValidationService final : public LoadTestingSessionWebService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Validation";

    LoadTestingValidationService(int botIndex, std::string url, std::string apiKey, IGameDateTime* gameDateTime,
                                 LoadTestingWebServiceRequestManager* requestManager);

    // Wager and power-up may be none (-1 on the wire). The callback runs on any answer.
    void EquipGameItems(const Description* wagerDescription, const Description* powerUpDescription,
                        const Description& gameModeDescription, std::function<void()> callback,
                        std::shared_ptr<ValidationRequest>& request);
    void ChangeName(const std::string& name);
    void SaveSnakeSkin(const SnakeSkinItemNode& snakeSkinItemNode);
    void EquipAvatar(int32_t avatarId);
    void EquipDeathEffect(int32_t deathEffectId);
    void EquipDeathPellet(int32_t deathPelletId);
    void EquipEgg(int32_t eggSkinId);
    void EquipFlag(int32_t flagId);
    void EquipKillEmote(int32_t killEmoteId);
    void EquipSkin(int32_t skinId);
    void EquipSpeedUpEffect(int32_t speedupEffectId);
    std::shared_ptr<ValidationRequest> CreateValidation(const std::string& endpoint,
                                                        WebServiceRequest::Callback callback);

private:
    void Post(const std::string& endpoint, const char* key, JsonValue value);
};

class LoadTestingMatchmakerService final : public LoadTestingSessionWebService, public IMatchmakerService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Matchmaker";

    LoadTestingMatchmakerService(int botIndex, std::string url, std::string apiKey, IGameDateTime* gameDateTime,
                                 LoadTestingWebServiceRequestManager* requestManager);

    // Queues "GetToken" for the mode; the callback sees every answer.
    std::shared_ptr<IMatchmakerRequest> GetToken(int gameMode, TokenCallback callback) override;
    // A bot only ever asks for match tokens: the other calls are a programming error.
    std::shared_ptr<IMatchmakerRequest> GetTokenByCode(const std::string& code, TokenCallback callback) override;
    std::shared_ptr<IMatchmakerRequest> JoinFriend(const std::string& friendId, TokenCallback callback) override;
    std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t gameMode, LobbyCallback callback) override;
    std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback callback) override;
    void GetInboxToken();
    void AddRegionalUrls() {}
    void Destroy() {}
};

class LoadTestingDebugService final : public LoadTestingSessionWebService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Debug";

    LoadTestingDebugService(int botIndex, std::string url, std::string apiKey, IGameDateTime* gameDateTime,
                            LoadTestingWebServiceRequestManager* requestManager);

    void AddCards(bool includeInvalidSeason);
    void SetItemCount(const Description& itemDescription, int32_t count);
    std::shared_ptr<DebugRequest<DebugResultNode>> CreateDebugRequest(const std::string& endpoint,
                                                                      WebServiceRequest::Callback callback);
};

// One bot's queue: one request in flight, sent from the bot's frame.
class LoadTestingWebServiceRequestManager {
public:
    explicit LoadTestingWebServiceRequestManager(IGameDateTime* gameDateTime) : gameDateTime_(gameDateTime) {}
    ~LoadTestingWebServiceRequestManager();
    LoadTestingWebServiceRequestManager(const LoadTestingWebServiceRequestManager&) = delete;
    LoadTestingWebServiceRequestManager& operator=(const LoadTestingWebServiceRequestManager&) = delete;

    engine::Event<> RequestCompletedEvent;
    // Kept for the queue's listeners; nothing raises it.
    engine::Event<const WebServiceRequest&> ConnectivityErrorEvent;

    // Each name once; false for a second service of a name.
    bool RegisterWebService(LoadTestingSessionWebService* service);
    // With the common parameters (balance version 0), while requests are accepted.
    void AddRequest(std::shared_ptr<WebServiceRequest> request);
    // Once per frame while enabled.
    void ProcessQueue();
    void Update() { ProcessQueue(); }
    // Disables the queue and forgets the request in flight (it stays at the head).
    void Pause();
    // Stops the running wait only.
    void StopWaiting();
    // Lets the head be sent again: after the delay in seconds, or at once for 0.
    void RetryRequest(float delayDuration);
    static int32_t GetBalanceVersion() { return 0; }
    // Unknown for an empty text or one that names no error.
    static WebServiceError ParseWebServiceError(const std::string& error);

    bool enabled = true;
    bool canAddRequests = true;
    bool isRequestInProgress() const { return isRequestInProgress_; }
    bool isRequestAutoRetried() const { return isRequestAutoRetried_; }
    uint32_t requestId() const { return requestId_; }
    const std::deque<std::shared_ptr<WebServiceRequest>>& requests() const { return requests_; }
    bool isWaiting() const { return static_cast<bool>(wait_) && wait_.IsRunning(); }

private:
    engine::Routine WaitForAnswer(std::shared_ptr<WebServiceRequest> request);
    engine::Routine RetryAfter(float delayDuration);
    void HandleResponse(const std::shared_ptr<WebServiceRequest>& request);
    void HandleSuccess(const std::shared_ptr<WebServiceRequest>& request);
    void RemoveCompletedRequest(const std::shared_ptr<WebServiceRequest>& request);

    IGameDateTime* gameDateTime_;
    std::map<std::string, LoadTestingSessionWebService*> webServices_;
    std::deque<std::shared_ptr<WebServiceRequest>> requests_;
    engine::RoutineHandle wait_;
    engine::RoutineHandle retry_;
    bool isRequestInProgress_ = false;
    bool isRequestAutoRetried_ = false;
    uint32_t requestId_ = 0;
};

}  // namespace brenmoor
