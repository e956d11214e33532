#pragma once
// Another player's presence as this client knows it: offline, online or in a game, which
// game mode and game version, and since when. Filled from the backend's presence entries and
// from the messenger's presence-change messages; an update older than what is held is
// refused, so a record never moves back in time once it came from the service. Friend lists
// are ordered by CompareTo. Main thread only.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/events/GameMode.h"
#include "core/time/DateTime.h"
#include "core/utils/Version.h"
#include "data/nodes/IPresenceNode.h"
#include "data/saves/JsonValue.h"
#include "engine/Event.h"

namespace brenmoor {

class GameModeDescription;
class PresenceChangeMessagePayload;

// A backend presence entry: a presence node with the user's id and the online time as text.
template <typename T>
concept PresenceEntryNode = std::derived_from<T, IPresenceNode> && requires(const T& node) {
    node.userId;
    node.onlineAt;
};

class UserPresence {
public:
    using Context = std::optional<std::map<std::string, JsonValue>>;

    // A placeholder: offline, nothing known, not from the service.
    explicit UserPresence(std::string userId);
    UserPresence(const IPresenceNode& entry, DateTime lastOnline);
    // A backend entry: its user, dated by its online time.
    template <PresenceEntryNode TNode>
    explicit UserPresence(const TNode& node)
        : UserPresence(Text(node.userId), node, ParseOnlineAt(Text(node.onlineAt))) {}
    // A presence-change message of that user, dated by the time in its message id.
    UserPresence(std::string userId, const IPresenceNode& payload, DateTime messageTime);
    UserPresence(const UserPresence&) = delete;
    UserPresence& operator=(const UserPresence&) = delete;

    engine::Event<UserPresence&> UpdatedEvent;

    const std::string& userId() const { return userId_; }
    PresenceState state() const { return state_; }
    const std::optional<GameMode>& gameMode() const { return gameMode_; }
    const std::optional<Version>& gameVersion() const { return gameVersion_; }
    DateTime lastOnline() const { return lastOnline_; }
    bool fromService() const { return fromService_; }

    bool isOffline() const { return state_ == PresenceState::Offline; }
    // Unknown counts as online.
    bool isOnline() const { return state_ != PresenceState::Offline; }
    bool isBusy() const { return state_ != PresenceState::Offline && gameMode_.has_value(); }
    // The first game-mode description of the presence's mode; none without a mode or a match.
    const GameModeDescription* gameModeDescription() const;
    bool canJoin() const;

    void ReadSaveData(const IPresenceNode& entry, DateTime lastOnline);
    // Only "gameServer" is read: its "modeType" (a mode's name or number, as text) and its
    // "version" (dotted). Both are cleared first.
    void ReadContext(const Context& context);
    // Refused (false, nothing raised) when the held information came from the service and is
    // not older than the given date.
    bool TryUpdate(const IPresenceNode& entry, DateTime lastOnline);
    bool TryUpdate(const IPresenceNode& entry, std::string_view messageId);
    // Negative puts this first: in a game, then online, offline, unknown; the later offline
    // first; online with a mode before without, the lower mode first.
    int CompareTo(const UserPresence* other) const;

    // A game mode's name (exact case) or number; EndlessMode for text that is neither.
    static GameMode ParseGameMode(std::string_view text);
    // The first 8 characters of a message id as hexadecimal seconds since the Unix epoch;
    // the smallest date when they are not.
    static DateTime MessageIdTime(std::string_view messageId);
    // The round-trip form or "MM/dd/yyyy HH:mm:ss", in UTC when no zone is given; the
    // smallest date for text that is neither.
    static DateTime ParseOnlineAt(std::string_view text);

private:
    static std::string Text(const std::string& text) { return text; }
    static std::string Text(const std::optional<std::string>& text) { return text.value_or(std::string()); }

    std::string userId_;
    PresenceState state_ = PresenceState::Offline;
    std::optional<GameMode> gameMode_;
    std::optional<Version> gameVersion_;
    DateTime lastOnline_ = DateTime::MinValue();
    bool fromService_ = false;
};

}  // namespace brenmoor
