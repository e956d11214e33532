/*
 * Puts packet loss, packet delay and bandwidth limits into the running online client from rows of
 * the debug menu. Each entry keeps its settings as fields: OnEnable loads them from a proxy
 * already in the client's chain, the text setters parse and store new values, and
 * RefreshClientServiceProxies updates, adds or removes the proxy to match the toggle. Proxies made
 * here are owned by one list shared by the rows, while the client's chain just refers to them. A
 * proxy must therefore leave the chain before the list frees it.
 */
#include "devtools/NetworkFaultDebugEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

#include "devtools/DebugMenu.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/PacketDelayingClientServiceProxy.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"

namespace brenmoor {

NetworkDebugServices& NetworkDebugServices::Get() {
    static NetworkDebugServices services;
    return services;
}

// Both functions look up the manager again on each call, so a manager that is replaced between
// matches is picked up without another call here. With no manager there is no client and the game
// counts as offline. The lambdas hold this, so the object has to outlive them.
void NetworkDebugServices::FollowGameManager(std::function<GameManager*()> find) {
    gameManager = std::move(find);
    gameClient = [this]() -> IGameClient* {
        GameManager* manager = CurrentGameManager();
        return manager != nullptr ? manager->gameClient() : nullptr;
    };
    isGameReallyOnline = [this] {
        GameManager* manager = CurrentGameManager();
        return manager != nullptr && manager->isGameReallyOnline();
    };
}

namespace network_fault_debug_entries {

// The list stores pointers, so growing or pruning it does not move the proxies themselves.
// References held by a client's chain stay valid as long as the proxy is kept.
std::vector<std::unique_ptr<ClientServiceProxy>>& Proxies() {
    static std::vector<std::unique_ptr<ClientServiceProxy>> proxies;
    return proxies;
}

// Cuts spaces and tabs from both ends, so "  12 " gives "12" and blank text gives an empty view.
// The result points into text, which has to outlive it.
std::string_view Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string_view(text).substr(first, last - first + 1);
}

}  // namespace network_fault_debug_entries

// ---- the proxies the rows own ----

ClientServiceProxy& KeepDebugClientServiceProxy(std::unique_ptr<ClientServiceProxy> proxy) {
    // Pruning has to come before the new proxy is stored. That proxy has no service below it yet,
    // so pruning afterwards would delete it at once. For the same reason the caller must add it to
    // a chain before the next prune.
    PruneDebugClientServiceProxies();
    auto& proxies = network_fault_debug_entries::Proxies();
    proxies.push_back(std::move(proxy));
    return *proxies.back();
}

void PruneDebugClientServiceProxies() {
    // In a chain a proxy always has a service below it; taking it out, or the client's end,
    // clears that.
    std::erase_if(network_fault_debug_entries::Proxies(), [](const std::unique_ptr<ClientServiceProxy>& proxy) {
        return proxy->realClientService() == nullptr;
    });
}

std::size_t DebugClientServiceProxyCount() { return network_fault_debug_entries::Proxies().size(); }

// Null means either that there is no client or that the current one is not a GameClient. Callers
// treat both alike and leave the chain alone.
GameClient* CurrentOnlineGameClient() {
    return dynamic_cast<GameClient*>(NetworkDebugServices::Get().CurrentGameClient());
}

// ---- number texts ----

namespace network_debug_text {

// The whole trimmed text has to be one number with a point as decimal sign, whatever the locale:
// "12.5" is accepted, "12.5x" and "12,5" are not. The finite check is needed because from_chars
// also reads "inf" and "nan".
std::optional<float> ParseFloat(const std::string& text) {
    const std::string_view trimmed = network_fault_debug_entries::Trimmed(text);
    float value = 0.0f;
    const char* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    std::string_view trimmed = network_fault_debug_entries::Trimmed(text);
    // The standard's from_chars takes a minus sign but no plus, so a leading plus is removed first
    // and "+40" reads as 40.
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Writes the shortest text that reads back as the same float, so 12.5 shows as "12.5" without
// trailing zeros.
std::string General(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string TwoDecimals(float value) {
    // Large enough for any finite float: 39 digits, a sign, the point, two decimals and the
    // terminator take 44 bytes.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace network_debug_text

// ---- the shared part of the rows ----

template <typename TProxy>
TProxy* ToggleClientServiceProxyDebugEntry<TProxy>::GetFirstGameClientServiceProxy() const {
    // The chain is asked, not the list of kept proxies, so the row shows what is really in effect
    // for the current client.
    GameClient* client = CurrentOnlineGameClient();
    return client != nullptr ? client->template GetClientServiceProxy<TProxy>() : nullptr;
}

template <typename TProxy>
void ToggleClientServiceProxyDebugEntry<TProxy>::OnEnable() {
    TProxy* proxy = GetFirstGameClientServiceProxy();
    // Raised before isEnabled is set: showing the chain's state changes nothing in it.
    if (toggle != nullptr) toggle->SetIsOn(proxy != nullptr);
    // Has to run before RefreshTexts, or the fields would show the entry's old values instead of
    // those in force. Without a proxy, the entry's own last settings are kept and shown.
    if (proxy != nullptr) CopySettingsFrom(*proxy);
    RefreshTexts();
    const bool online = NetworkDebugServices::Get().IsGameReallyOnline();
    if (toggle != nullptr) toggle->SetInteractable(online);
    for (engine::InputField* input : Inputs())
        if (input != nullptr) input->SetInteractable(online);
    isEnabled = true;
}

template <typename TProxy>
void ToggleClientServiceProxyDebugEntry<TProxy>::OnDisable() {
    // Just the flag is cleared. The proxy stays in the chain, so the fault goes on while the row
    // is hidden, and OnEnable finds it again.
    isEnabled = false;
}

template <typename TProxy>
void ToggleClientServiceProxyDebugEntry<TProxy>::Toggle() {
    if (!isEnabled || toggle == nullptr) return;
    RefreshClientServiceProxies(toggle->isOn());
}

// With active set, an existing proxy is updated in place and a missing one is created; otherwise
// an existing one is removed. The text setters call this too, so an edit while the toggle is off
// adds nothing. Without an online client, the values just wait in the entry.
template <typename TProxy>
void ToggleClientServiceProxyDebugEntry<TProxy>::RefreshClientServiceProxies(bool active) {
    GameClient* client = CurrentOnlineGameClient();
    if (client == nullptr) return;
    TProxy* proxy = client->template GetClientServiceProxy<TProxy>();
    if (active && proxy != nullptr) {
        WriteSettingsInto(*proxy);
    } else if (active) {
        // The cast down is valid because the reference returned is the very object CreateProxy
        // made. The proxy is stored first, so it has an owner before the chain refers to it.
        auto& added = static_cast<TProxy&>(KeepDebugClientServiceProxy(CreateProxy()));
        client->AddClientServiceProxy(added);
    } else if (proxy != nullptr) {
        // Removal clears the proxy's service below, which is the mark pruning looks for. In the
        // reverse order the proxy would stay in the list until a later prune.
        client->RemoveClientServiceProxy(*proxy);
        PruneDebugClientServiceProxies();
    }
}

template <typename TProxy>
void ToggleClientServiceProxyDebugEntry<TProxy>::SetText(engine::InputField* input, const std::string& text) {
    // Setting the text without notifying keeps a refresh from raising the field's change event and
    // running a setter again.
    if (input != nullptr) input->SetTextWithoutNotify(text);
}

// The template's bodies are in this source file, so other files can link just the types
// instantiated here. A new kind of proxy needs its own line.
template class ToggleClientServiceProxyDebugEntry<PacketDroppingClientServiceProxy>;
template class ToggleClientServiceProxyDebugEntry<PacketDelayingClientServiceProxy>;
template class ToggleClientServiceProxyDebugEntry<BandwidthThrottlingClientServiceProxy>;

// ---- dropping ----

bool ToggleDropPacketDebugEntry::SetPercent(const std::string& text, float& stored) {
    // Accepts 0 to 100, both ends included. On anything else stored keeps its old value, and the
    // caller rewrites the field from it.
    const std::optional<float> value = network_debug_text::ParseFloat(text);
    if (!value || *value < 0.0f || *value > 100.0f) return false;
    stored = *value;
    return true;
}

void ToggleDropPacketDebugEntry::SetOutgoingPacketDropPercent(const std::string& text) {
    if (!SetPercent(text, outgoingPacketDropPercent)) RefreshOutgoingPacketDropText();
    RefreshClientServiceProxies(toggled());
}

void ToggleDropPacketDebugEntry::SetIncomingPacketDropPercent(const std::string& text) {
    if (!SetPercent(text, incomingPacketDropPercent)) RefreshIncomingPacketDropText();
    RefreshClientServiceProxies(toggled());
}

void ToggleDropPacketDebugEntry::RefreshOutgoingPacketDropText() {
    SetText(outgoingPacketDropInputField, network_debug_text::General(outgoingPacketDropPercent));
}

void ToggleDropPacketDebugEntry::RefreshIncomingPacketDropText() {
    SetText(incomingPacketDropInputField, network_debug_text::General(incomingPacketDropPercent));
}

void ToggleDropPacketDebugEntry::CopySettingsFrom(const PacketDroppingClientServiceProxy& proxy) {
    outgoingPacketDropPercent = proxy.outgoingDropPercent;
    incomingPacketDropPercent = proxy.incomingDropPercent;
}

void ToggleDropPacketDebugEntry::WriteSettingsInto(PacketDroppingClientServiceProxy& proxy) const {
    proxy.outgoingDropPercent = outgoingPacketDropPercent;
    proxy.incomingDropPercent = incomingPacketDropPercent;
}

std::unique_ptr<PacketDroppingClientServiceProxy> ToggleDropPacketDebugEntry::CreateProxy() const {
    // The constructor takes the incoming percentage first, the reverse of the order used elsewhere
    // here. Both are floats, so a swap would compile unnoticed.
    return std::make_unique<PacketDroppingClientServiceProxy>(incomingPacketDropPercent, outgoingPacketDropPercent);
}

void ToggleDropPacketDebugEntry::RefreshTexts() {
    RefreshOutgoingPacketDropText();
    RefreshIncomingPacketDropText();
}

std::vector<engine::InputField*> ToggleDropPacketDebugEntry::Inputs() const {
    return {outgoingPacketDropInputField, incomingPacketDropInputField};
}

// ---- delaying ----

void ToggleIncreaseRTTDebugEntry::SetMinPacketDelay(const std::string& text) {
    const std::optional<int> value = network_debug_text::ParseInt(text);
    // The minimum is held at or below the maximum: with a maximum of 200, typing 300 stores 200.
    // To raise both, raise the maximum first. The text is rewritten in every case, since the
    // stored value can differ from the typed one.
    if (value && *value >= 0) minPacketDelayMilliseconds = std::min(*value, maxPacketDelayMilliseconds);
    RefreshMinPacketDelayText();
    RefreshClientServiceProxies(toggled());
}

void ToggleIncreaseRTTDebugEntry::SetMaxPacketDelay(const std::string& text) {
    const std::optional<int> value = network_debug_text::ParseInt(text);
    // The mirror case: with a minimum of 50, typing 20 stores 50. Negative or unreadable text
    // changes nothing.
    if (value && *value >= 0) maxPacketDelayMilliseconds = std::max(*value, minPacketDelayMilliseconds);
    RefreshMaxPacketDelayText();
    RefreshClientServiceProxies(toggled());
}

void ToggleIncreaseRTTDebugEntry::RefreshMinPacketDelayText() {
    SetText(minPacketDelayInputField, std::to_string(minPacketDelayMilliseconds));
}

void ToggleIncreaseRTTDebugEntry::RefreshMaxPacketDelayText() {
    SetText(maxPacketDelayInputField, std::to_string(maxPacketDelayMilliseconds));
}

void ToggleIncreaseRTTDebugEntry::CopySettingsFrom(const PacketDelayingClientServiceProxy& proxy) {
    // Seconds to milliseconds in single precision, halves to even.
    minPacketDelayMilliseconds = static_cast<int>(std::nearbyint(proxy.minPacketDelay * 1000.0f));
    // Rounding matters because a product can land just under a whole number. A plain cast would
    // then lose a millisecond when the row is opened.
    maxPacketDelayMilliseconds = static_cast<int>(std::nearbyint(proxy.maxPacketDelay * 1000.0f));
}

void ToggleIncreaseRTTDebugEntry::WriteSettingsInto(PacketDelayingClientServiceProxy& proxy) const {
    // The proxy counts in seconds, so 150 milliseconds become 0.15. CreateProxy repeats this
    // conversion and has to stay in step with it.
    proxy.minPacketDelay = static_cast<float>(minPacketDelayMilliseconds) / 1000.0f;
    proxy.maxPacketDelay = static_cast<float>(maxPacketDelayMilliseconds) / 1000.0f;
}

std::unique_ptr<PacketDelayingClientServiceProxy> ToggleIncreaseRTTDebugEntry::CreateProxy() const {
    return std::make_unique<PacketDelayingClientServiceProxy>(static_cast<float>(minPacketDelayMilliseconds) / 1000.0f,
                                                              static_cast<float>(maxPacketDelayMilliseconds) / 1000.0f);
}

void ToggleIncreaseRTTDebugEntry::RefreshTexts() {
    RefreshMinPacketDelayText();
    RefreshMaxPacketDelayText();
}

std::vector<engine::InputField*> ToggleIncreaseRTTDebugEntry::Inputs() const {
    return {minPacketDelayInputField, maxPacketDelayInputField};
}

// ---- throttling ----

bool ToggleBandwidthThrottlingDebugEntry::SetBandwidth(const std::string& text, int& stored) {
    const std::optional<float> value = network_debug_text::ParseFloat(text);
    if (!value || *value < 0.0f) return false;
    // Turns thousands of bits per second into whole bytes per second: "100" gives 100 * 1000 / 8 =
    // 12500.
    const float bytes = std::floor(*value * 1000.0f * 0.125f);
    // The limit is 2 to the power 31, which a float holds exactly, unlike the largest int.
    // Anything at or above it, infinity included, would not fit the cast below.
    if (!(bytes < 2147483648.0f)) return false;
    stored = static_cast<int>(bytes);
    return true;
}

bool ToggleBandwidthThrottlingDebugEntry::SetBufferSize(const std::string& text, int& stored) {
    const std::optional<float> value = network_debug_text::ParseFloat(text);
    if (!value || *value < 0.0f) return false;
    // Sizes are typed in thousands of bytes, with no factor for bits: "1.5" gives 1500.
    const float bytes = std::floor(*value * 1000.0f);
    if (!(bytes < 2147483648.0f)) return false;
    stored = static_cast<int>(bytes);
    return true;
}

void ToggleBandwidthThrottlingDebugEntry::SetMaxDownstreamByteCountPerSecond(const std::string& text) {
    // Rejected text is replaced by the stored value, while accepted text stays as typed, even if
    // rounding down to whole bytes lost a little.
    if (!SetBandwidth(text, maxDownstreamByteCountPerSecond)) RefreshMaxDownstreamBandwidthText();
    RefreshClientServiceProxies(toggled());
}

void ToggleBandwidthThrottlingDebugEntry::SetMaxUpstreamByteCountPerSecond(const std::string& text) {
    if (!SetBandwidth(text, maxUpstreamByteCountPerSecond)) RefreshMaxUpstreamBandwidthText();
    RefreshClientServiceProxies(toggled());
}

void ToggleBandwidthThrottlingDebugEntry::SetMaxDownstreamBufferByteCount(const std::string& text) {
    if (!SetBufferSize(text, maxDownstreamBufferByteCount)) RefreshMaxDownstreamBufferSizeText();
    RefreshClientServiceProxies(toggled());
}

void ToggleBandwidthThrottlingDebugEntry::SetMaxUpstreamBufferByteCount(const std::string& text) {
    if (!SetBufferSize(text, maxUpstreamBufferByteCount)) RefreshMaxUpstreamBufferSizeText();
    RefreshClientServiceProxies(toggled());
}

// The reverse of SetBandwidth: 12500 bytes show as "100.00". The cast to float comes before the
// multiplication, as an int times 8 could overflow for large rates.
void ToggleBandwidthThrottlingDebugEntry::RefreshMaxDownstreamBandwidthText() {
    SetText(maxDownstreamBandwidthInputField,
            network_debug_text::TwoDecimals(static_cast<float>(maxDownstreamByteCountPerSecond) * 8.0f / 1000.0f));
}

void ToggleBandwidthThrottlingDebugEntry::RefreshMaxUpstreamBandwidthText() {
    SetText(maxUpstreamBandwidthInputField,
            network_debug_text::TwoDecimals(static_cast<float>(maxUpstreamByteCountPerSecond) * 8.0f / 1000.0f));
}

void ToggleBandwidthThrottlingDebugEntry::RefreshMaxDownstreamBufferSizeText() {
    SetText(maxDownstreamBufferSizeInputField,
            network_debug_text::TwoDecimals(static_cast<float>(maxDownstreamBufferByteCount) / 1000.0f));
}

void ToggleBandwidthThrottlingDebugEntry::RefreshMaxUpstreamBufferSizeText() {
    SetText(maxUpstreamBufferSizeInputField,
            network_debug_text::TwoDecimals(static_cast<float>(maxUpstreamBufferByteCount) / 1000.0f));
}

void ToggleBandwidthThrottlingDebugEntry::CopySettingsFrom(const BandwidthThrottlingClientServiceProxy& proxy) {
    maxDownstreamByteCountPerSecond = proxy.maxDownstreamByteCountPerSecond;
    maxUpstreamByteCountPerSecond = proxy.maxUpstreamByteCountPerSecond;
    maxDownstreamBufferByteCount = proxy.maxDownstreamBufferByteCount();
    maxUpstreamBufferByteCount = proxy.maxUpstreamBufferByteCount();
}

void ToggleBandwidthThrottlingDebugEntry::WriteSettingsInto(BandwidthThrottlingClientServiceProxy& proxy) const {
    proxy.maxDownstreamByteCountPerSecond = maxDownstreamByteCountPerSecond;
    proxy.maxUpstreamByteCountPerSecond = maxUpstreamByteCountPerSecond;
    // The buffer sizes go through functions of the proxy, whereas the two rates are plain fields.
    proxy.maxDownstreamBufferByteCount(maxDownstreamBufferByteCount);
    proxy.maxUpstreamBufferByteCount(maxUpstreamBufferByteCount);
}

std::unique_ptr<BandwidthThrottlingClientServiceProxy> ToggleBandwidthThrottlingDebugEntry::CreateProxy() const {
    auto proxy = std::make_unique<BandwidthThrottlingClientServiceProxy>();
    // Filling the new proxy through the same method that updates an existing one gives both paths
    // the same settings, and they are in place before the proxy joins a chain.
    WriteSettingsInto(*proxy);
    return proxy;
}

void ToggleBandwidthThrottlingDebugEntry::RefreshTexts() {
    RefreshMaxDownstreamBandwidthText();
    RefreshMaxUpstreamBandwidthText();
    RefreshMaxDownstreamBufferSizeText();
    RefreshMaxUpstreamBufferSizeText();
}

// OnEnable locks and unlocks the fields listed here according to the online state, so a new input
// has to be added to the list. Null pointers may be included, because OnEnable skips them.
std::vector<engine::InputField*> ToggleBandwidthThrottlingDebugEntry::Inputs() const {
    return {maxDownstreamBandwidthInputField, maxUpstreamBandwidthInputField, maxDownstreamBufferSizeInputField,
            maxUpstreamBufferSizeInputField};
}

}  // namespace brenmoor
