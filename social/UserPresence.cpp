/*
 * Turns a presence node and a date into the record's state, mode and version, and decides whether
 * later data may replace them. The constructors that take a node and both TryUpdate overloads end
 * in ReadSaveData, which stores the date and state and passes the context on to ReadContext. The
 * text parsers at the end report malformed input as a fallback value, EndlessMode or the smallest
 * date, so no caller has to handle a failure from them.
 */
#include "social/UserPresence.h"

#include <charconv>
#include <cstdio>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"

namespace brenmoor {

namespace {

// The text of a JSON value as the context's readers see it.
std::optional<std::string> ValueText(const JsonValue& value) {
    // Numbers become text so that ParseGameMode is the one place that interprets a mode: the
    // integer 2, the double 2.0 and the string "2" all arrive there as "2". A fraction such as
    // 2.5, or a kind not listed here, has no text.
    switch (value.GetKind()) {
        case JsonValue::Kind::String: return value.AsString();
        case JsonValue::Kind::Int: return std::to_string(value.AsInt());
        case JsonValue::Kind::UInt: return std::to_string(value.AsUInt());
        case JsonValue::Kind::Double: {
            const double d = value.AsDouble();
            if (d == static_cast<double>(static_cast<std::int64_t>(d)) && d > -1e15 && d < 1e15)
                return std::to_string(static_cast<std::int64_t>(d));
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

}  // namespace

UserPresence::UserPresence(std::string userId) : userId_(std::move(userId)) {}

// The user id stays empty with this constructor.
UserPresence::UserPresence(const IPresenceNode& entry, DateTime lastOnline) {
    fromService_ = true;
    ReadSaveData(entry, lastOnline);
}

UserPresence::UserPresence(std::string userId, const IPresenceNode& payload, DateTime messageTime)
    : userId_(std::move(userId)) {
    fromService_ = true;
    ReadSaveData(payload, messageTime);
}

// Null is a normal result, so callers must test it, as canJoin does.
const GameModeDescription* UserPresence::gameModeDescription() const {
    if (!gameMode_) return nullptr;
    const GameMode mode = *gameMode_;
    return DescriptionDatabase::instance().FindDescription<GameModeDescription>(
        [mode](const GameModeDescription& description) { return description.gameMode == mode; });
}

// The mode's description alone decides; the presence state is not part of the answer.
bool UserPresence::canJoin() const {
    if (!gameMode_) return false;
    const GameModeDescription* description = gameModeDescription();
    return description != nullptr && description->spectateModeEnabled;
}

// Overwrites without comparing dates, raising UpdatedEvent or marking the record as coming from
// the service. TryUpdate adds those three.
void UserPresence::ReadSaveData(const IPresenceNode& entry, DateTime lastOnline) {
    lastOnline_ = lastOnline;
    state_ = entry.GetState();
    ReadContext(entry.GetContext());
}

// Clearing first means that a context without a "gameServer" object leaves the record with no
// mode, so isBusy turns false when a game ends.
void UserPresence::ReadContext(const Context& context) {
    gameVersion_.reset();
    gameMode_.reset();
    if (!context) return;
    auto gameServer = context->find("gameServer");
    if (gameServer == context->end() || !gameServer->second.IsObject()) return;
    const JsonValue& server = gameServer->second;
    if (const JsonValue* modeType = server.Find("modeType")) {
        const std::optional<std::string> text = ValueText(*modeType);
        // A "modeType" that is present but has no text form still gives a mode, EndlessMode; only
        // a missing key leaves the mode empty.
        gameMode_ = text ? ParseGameMode(*text) : GameMode::EndlessMode;
    }
    if (const JsonValue* version = server.Find("version"); version != nullptr && version->IsString()) {
        // A version this record cannot hold (a part that is not a number) is left out.
        try {
            gameVersion_.emplace(version->AsString());
        } catch (const VersionFormatError&) {
            // Only the version is lost; the mode read above stays.
            gameVersion_.reset();
        }
    }
}

bool UserPresence::TryUpdate(const IPresenceNode& entry, DateTime lastOnline) {
    // Equal dates are refused too: with 100 ticks held, 100 is turned down and 101 accepted. A
    // placeholder has fromService_ false and takes whatever date comes first.
    if (fromService_ && lastOnline_.ticks >= lastOnline.ticks) return false;
    fromService_ = true;
    ReadSaveData(entry, lastOnline);
    // Raised last, so handlers see the new state, mode, version and date together.
    UpdatedEvent.Invoke(*this);
    return true;
}

// A malformed id dates the message at the smallest date, which a record already filled from the
// service refuses and a placeholder accepts.
bool UserPresence::TryUpdate(const IPresenceNode& entry, std::string_view messageId) {
    return TryUpdate(entry, MessageIdTime(messageId));
}

int UserPresence::CompareTo(const UserPresence* other) const {
    if (other == nullptr) return -1;
    // The larger enumerator value sorts first, so the numeric order of PresenceState is part of
    // the list order.
    if (state_ != other->state_) return static_cast<int>(state_) > static_cast<int>(other->state_) ? -1 : 1;
    if (state_ != PresenceState::Online) {
        if (lastOnline_.ticks == other->lastOnline_.ticks) return 0;
        return lastOnline_.ticks > other->lastOnline_.ticks ? -1 : 1;
    }
    // Only two Online records get this far; their dates play no part in the order.
    if (gameMode_.has_value() != other->gameMode_.has_value()) return gameMode_.has_value() ? -1 : 1;
    if (!gameMode_) return 0;
    const int mine = static_cast<int>(*gameMode_);
    const int theirs = static_cast<int>(*other->gameMode_);
    return mine == theirs ? 0 : (mine < theirs ? -1 : 1);
}

GameMode UserPresence::ParseGameMode(std::string_view text) {
    static constexpr std::pair<std::string_view, GameMode> kNames[] = {{"EndlessMode", GameMode::EndlessMode},
                                                                       {"DeathMatch", GameMode::DeathMatch},
                                                                       {"DaruzIdezaz", GameMode::DaruzIdezaz},
                                                                       {"Tutorial", GameMode::Tutorial}};
    for (const auto& [name, mode] : kNames)
        if (text == name) return mode;
    std::string_view digits = text;
    // std::from_chars does not accept a leading plus sign, so "+2" is reduced to "2".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t number = 0;
    const char* end = digits.data() + digits.size();
    auto [at, error] = std::from_chars(digits.data(), end, number);
    // The whole text must be a number that fits 32 bits: "2x" stops before the end and 2147483648
    // is out of range, so both give EndlessMode.
    if (digits.empty() || error != std::errc() || at != end) return GameMode::EndlessMode;
    // The number is not checked against the named modes, so the result can be a value without an
    // enumerator.
    return static_cast<GameMode>(number);
}

DateTime UserPresence::MessageIdTime(std::string_view messageId) {
    if (messageId.size() < 8) return DateTime::MinValue();
    std::uint32_t seconds = 0;
    const char* begin = messageId.data();
    // Eight hexadecimal digits at most fill 32 bits, so this cannot overflow: "65000000" gives
    // 1694498816 seconds. A non-hexadecimal character among the eight ends the parse early, which
    // the next check catches.
    auto [at, error] = std::from_chars(begin, begin + 8, seconds, 16);
    if (error != std::errc() || at != begin + 8) return DateTime::MinValue();
    return DateTime::FromUnixSeconds(static_cast<std::int64_t>(seconds));
}

DateTime UserPresence::ParseOnlineAt(std::string_view text) {
    // sscanf needs terminated text, which a string_view does not promise.
    const std::string owned(text);
    DateTime parsed;
    // A local time is converted, whereas a time without a zone is only labelled UTC and keeps its
    // clock reading.
    if (DateTime::TryParseIso(owned, parsed))
        return parsed.Kind() == DateTimeKind::Local ? parsed.ToUniversalTime()
                                                    : DateTime::SpecifyKind(parsed, DateTimeKind::Utc);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The extra %c detects trailing text: a clean date reads 6 fields, while "01/02/2024
    // 03:04:05Z" reads 7 and is refused.
    const int read =
        std::sscanf(owned.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail);
    // Year and month are checked before DaysInMonth is asked, so it only sees valid ones.
    // 02/30/2024 fails there, because that month has 29 days.
    if (read != 6 || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return DateTime::MinValue();
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

}  // namespace brenmoor
