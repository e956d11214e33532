/*
 * Chooses a popup to queue and remembers when each id may appear again. The constructor restores
 * the history from the preferences, TryQueuePopup checks the global gap and the requirements, and
 * TryRegister then decides for a single popup and writes the history back. popupHistory_ has three
 * states per id: absent means it may show, a time means not before then, and an empty optional
 * means never again. Reading and writing both keep to these states.
 */
#include "meta/PopupManager.h"

#include <climits>

#include "core/app/IGameActionQueue.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/saves/Json.h"
#include "data/saves/JsonNode.h"
#include "data/saves/NullableDateTimeJson.h"
#include "data/saves/Prefs.h"

namespace brenmoor {

PopupManager::PopupManager(IMainController& mainController, const PopupConfigurationDescription* configuration,
                           IGameActionQueue* gameActionQueue, IGameDateTime* gameDateTime,
                           std::vector<std::unique_ptr<IPopup>> popups)
    : mainController_(&mainController),
      configuration_(configuration),
      gameActionQueue_(gameActionQueue),
      gameDateTime_(gameDateTime),
      popups_(std::move(popups)) {
    RestoreHistory();
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
}

void PopupManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    for (auto& popup : popups_) popup->Destroy();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

DateTime PopupManager::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

void PopupManager::TryQueuePopup() {
    const DateTime now = Now();
    // The gap is global, across all popups. With a minimum of 3600 a popup 1800 seconds ago stops
    // here, while one exactly 3600 seconds ago goes on.
    if (configuration_ != nullptr && lastPopup_ &&
        (now - *lastPopup_).TotalSeconds() < static_cast<double>(configuration_->minTimeSinceLastPopup))
        return;
    if (configuration_ != nullptr) {
        // The requirements are evaluated against the user, so with a configuration nothing is
        // queued until one is ready.
        if (localUser_ == nullptr) return;
        BrenmoorRequirementContext context(*localUser_);
        if (!configuration_->requirements.IsSatisfied(context)) return;
    }
    for (auto& popup : popups_) {
        // TryRegister writes to the history, so isActive is asked first and an inactive popup
        // leaves no trace. Popups that fail either test are passed over; the first to pass ends
        // the loop.
        if (!popup->isActive() || !TryRegister(*popup)) continue;
        std::shared_ptr<IGameAction> action = popup->CreateGameAction();
        if (action != nullptr && gameActionQueue_ != nullptr) gameActionQueue_->EnqueueGameAction(std::move(action));
        return;
    }
}

bool PopupManager::TryRegister(IPopup& popup) {
    const int32_t id = popup.id();
    if (id == -1) return false;
    const DateTime now = Now();
    auto it = popupHistory_.find(id);
    if (it != popupHistory_.end()) {
        if (!it->second) return false;
        // An expiry of 12:00 still refuses at 11:59 and lets the popup through at 12:00 sharp.
        if (*it->second > now) return false;
    }
    // Both the global stamp and this id's entry are updated before the store, since StoreHistory
    // writes them together.
    lastPopup_ = now;
    popupHistory_[id] = popup.GetPopupExpireTime(now);
    StoreHistory();
    return true;
}

void PopupManager::RestoreHistory() {
    popupHistory_.clear();
    lastPopup_.reset();
    if (Prefs::Store() == nullptr) return;
    const std::optional<std::string> text = Prefs::GetString(PrefName::Popup_History);
    if (!text || text->empty()) return;
    ReadHistory(*text, Now(), popupHistory_, lastPopup_);
}

bool PopupManager::ReadHistory(std::string_view text, DateTime now, std::map<int32_t, std::optional<DateTime>>& history,
                               std::optional<DateTime>& lastPopup) {
    history.clear();
    lastPopup.reset();
    const JsonValue stored = Json::Deserialize(text);
    if (!stored.IsObject()) return false;
    // Parsed into locals and handed over only at the end, so a conversion error halfway leaves the
    // caller with the empty results set above.
    std::map<int32_t, std::optional<DateTime>> read;
    std::optional<DateTime> last;
    try {
        if (const JsonValue* items = stored.Find("items"); items != nullptr && items->IsArray()) {
            for (const JsonValue& entry : items->AsArray()) {
                if (!entry.IsObject()) continue;
                const JsonValue* id = entry.Find("id");
                // The range is tested before the cast to int32_t below, which would otherwise turn
                // a large id into a different one; such entries are skipped, not fatal.
                if (id == nullptr || !id->IsInt() || id->AsInt() < INT32_MIN || id->AsInt() > INT32_MAX) continue;
                const JsonValue* expires = entry.Find("expiresOn");
                // A missing expiresOn reads like a null one: never show again.
                const std::optional<DateTime> expiresOn =
                    expires != nullptr && !expires->IsNull()
                        ? static_cast<std::optional<DateTime>>(ReadNullableDateTime(*expires))
                        : std::nullopt;
                // Entries whose time has passed are dropped; those without a time stay.
                if (!expiresOn || *expiresOn > now) read[static_cast<int32_t>(id->AsInt())] = expiresOn;
            }
        }
        if (const JsonValue* stamp = stored.Find("lastPopup"); stamp != nullptr && !stamp->IsNull())
            last = static_cast<std::optional<DateTime>>(ReadNullableDateTime(*stamp));
    } catch (const JsonConversionError&) {
        // A damaged history is forgotten as a whole.
        return false;
    }
    history = std::move(read);
    lastPopup = last;
    return true;
}

void PopupManager::StoreHistory() {
    if (Prefs::Store() == nullptr) return;
    JsonValue::Array items;
    for (const auto& [id, expiresOn] : popupHistory_) {
        JsonValue::Object entry;
        entry.emplace_back("id", JsonValue(id));
        entry.emplace_back("expiresOn", WriteNullableDateTime(NullableDateTime(expiresOn)));
        items.emplace_back(JsonValue(std::move(entry)));
    }
    JsonValue::Object history;
    history.emplace_back("items", JsonValue(std::move(items)));
    history.emplace_back("lastPopup", WriteNullableDateTime(NullableDateTime(lastPopup_)));
    Prefs::SetString(PrefName::Popup_History, Json::Serialize(JsonValue(std::move(history))));
}

}  // namespace brenmoor
