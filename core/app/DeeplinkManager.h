#pragma once
// Receives the links that open the application (the launch link, or a deferred link from
// the attribution service) and turns a lobby invite "tandrill://lobby?game_code=..&
// friend_name=..&game_mode=.." into the confirmation for joining a friend's lobby, keeping
// the link until that confirmation can be shown.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace brenmoor {

class TutorialManager;
class GameActionQueue;

// The lobby-invite confirmation, which the UI provides.
class ILobbyInvitePrompt {
public:
    virtual ~ILobbyInvitePrompt() = default;
    // False while the confirmation cannot be shown (start-up, tutorials).
    virtual bool CanShow(GameActionQueue* gameActionQueue, TutorialManager* tutorialManager) = 0;
    virtual void Show(const std::string& gameCode, const std::string& friendName, const std::string& gameMode) = 0;
};

// A link that was parsed: the text after the scheme up to "?", and the query's pairs.
struct ParsedDeeplink {
    std::string path;
    bool hasQuery = false;
    std::map<std::string, std::string> parameters;
};

class DeeplinkManager final : public engine::Component {
public:
    static constexpr const char* SCHEME = "tandrill://";
    static constexpr const char* LOBBY_PATH = "lobby";
    static constexpr const char* ATTRIBUTION_MARKER = "adjust_deeplink=";

    void Awake() override;

    void Initialize(TutorialManager* tutorialManager, GameActionQueue* gameActionQueue);
    bool isInitialized() const { return gameActionQueue != nullptr; }
    void SetLobbyInvitePrompt(std::unique_ptr<ILobbyInvitePrompt> prompt) { prompt_ = std::move(prompt); }

    // Stores the unwrapped link as pending (replacing any pending one).
    void SetDeeplink(std::string_view link);
    // Reads and clears the launch link, then handles the pending link when it can.
    void TryHandleDeeplink();

    // An attribution link "https://...adjust_deeplink=<escaped link>[adjust_deeplink=...]"
    // gives its unescaped inner link; any other link is itself.
    static std::string Unwrap(std::string_view link);
    // "%XX" sequences decoded; anything else kept as it is.
    static std::string UrlUnescape(std::string_view text);
    // None for another scheme or nothing after the scheme.
    static std::optional<ParsedDeeplink> Parse(std::string_view link);

    std::optional<std::string> deeplink;
    GameActionQueue* gameActionQueue = nullptr;
    TutorialManager* tutorialManager = nullptr;

private:
    std::unique_ptr<ILobbyInvitePrompt> prompt_;
};

}  // namespace brenmoor
