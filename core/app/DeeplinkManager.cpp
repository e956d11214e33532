#include "core/app/DeeplinkManager.h"

#include <vector>

#include "core/utils/AndroidUtils.h"
#include "core/utils/StringUtils.h"
#include "engine/GameObject.h"

namespace brenmoor {

void DeeplinkManager::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void DeeplinkManager::Initialize(TutorialManager* tutorials, GameActionQueue* queue) {
    tutorialManager = tutorials;
    gameActionQueue = queue;
}

std::string DeeplinkManager::UrlUnescape(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string DeeplinkManager::Unwrap(std::string_view link) {
    const std::string_view marker = ATTRIBUTION_MARKER;
    if (link.rfind("https://", 0) != 0) return std::string(link);
    const size_t first = link.find(marker);
    if (first == std::string_view::npos) return std::string(link);
    const size_t start = first + marker.size();
    const size_t second = link.find(marker, start);
    const std::string_view inner =
        second == std::string_view::npos ? link.substr(start) : link.substr(start, second - start);
    return UrlUnescape(inner);
}

std::optional<ParsedDeeplink> DeeplinkManager::Parse(std::string_view link) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = link.find('?', start);
        if (at == std::string_view::npos) {
            pieces.push_back(link.substr(start));
            break;
        }
        pieces.push_back(link.substr(start, at - start));
        start = at + 1;
    }
    const std::string_view scheme = SCHEME;
    if (pieces[0].rfind(scheme, 0) != 0 || pieces[0].size() == scheme.size()) return std::nullopt;
    ParsedDeeplink parsed;
    parsed.path = std::string(pieces[0].substr(scheme.size()));
    if (pieces.size() > 1) {
        parsed.hasQuery = true;
        parsed.parameters = StringUtils::ParseUrlParameters(pieces[1]);
    }
    return parsed;
}

void DeeplinkManager::SetDeeplink(std::string_view link) { deeplink = Unwrap(link); }

void DeeplinkManager::TryHandleDeeplink() {
    std::optional<std::string> launch = AndroidUtils::GetDeeplink();
    if (launch && !launch->empty()) {
        SetDeeplink(*launch);
        AndroidUtils::ResetDeeplink();
    }
    if (!deeplink) return;

    std::optional<ParsedDeeplink> parsed = Parse(*deeplink);
    if (parsed && parsed->path == LOBBY_PATH) {
        const bool canShow = prompt_ != nullptr && prompt_->CanShow(gameActionQueue, tutorialManager);
        if (!parsed->hasQuery || !canShow) return;  // kept for a later attempt
        const auto& p = parsed->parameters;
        auto code = p.find("game_code");
        auto name = p.find("friend_name");
        auto mode = p.find("game_mode");
        deeplink.reset();
        if (code == p.end() || name == p.end() || mode == p.end()) return;
        prompt_->Show(code->second, name->second, mode->second);
        return;
    }
    deeplink.reset();
}

}  // namespace brenmoor
