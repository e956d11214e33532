#pragma once
// The debug menu's network fault rows: each puts a test proxy of its kind (dropping, delaying
// or throttling packets) into the chain of the running online match's game client, updates it
// while it is there and takes it out. They derive from the engine's component, so they have
// no availability test; they are interactable only while a match really runs online.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor::engine {
class GameObject;
class InputField;
class Selectable;
class Toggle;
}  // namespace brenmoor::engine

namespace brenmoor {

class BandwidthThrottlingClientServiceProxy;
class ClientServiceProxy;
class GameClient;
class GameManager;
class IGameClient;
class PacketDelayingClientServiceProxy;
class PacketDroppingClientServiceProxy;

// What the fault rows and the overlays reach of the running application; the root fills it
// (from the game manager) and tests set what they watch.
struct NetworkDebugServices {
    std::function<GameManager*()> gameManager;
    // The current match's game client, none without a match.
    std::function<IGameClient*()> gameClient;
    // The current match runs over the network.
    std::function<bool()> isGameReallyOnline;

    GameManager* CurrentGameManager() const { return gameManager ? gameManager() : nullptr; }
    IGameClient* CurrentGameClient() const { return gameClient ? gameClient() : nullptr; }
    bool IsGameReallyOnline() const { return isGameReallyOnline && isGameReallyOnline(); }
    // All three from the game manager that `gameManager` finds.
    void FollowGameManager(std::function<GameManager*()> find);
    static NetworkDebugServices& Get();
};

// The proxies the rows made are kept alive here while a chain holds them (a chain does not
// own its proxies). A proxy that no chain holds any more (taken out, or its client gone) is
// freed at the next proxy made or at a prune.
ClientServiceProxy& KeepDebugClientServiceProxy(std::unique_ptr<ClientServiceProxy> proxy);
void PruneDebugClientServiceProxies();
std::size_t DebugClientServiceProxyCount();

// The game manager's current game client when it is the network one; otherwise none.
GameClient* CurrentOnlineGameClient();

// Number texts of the rows.
namespace network_debug_text {
// A number as the whole text (surrounding blanks allowed); none for anything else.
std::optional<float> ParseFloat(const std::string& text);
std::optional<int> ParseInt(const std::string& text);
// The shortest text that reads back as the value ("10", "12.5").
std::string General(float value);
// Two decimals ("150.00").
std::string TwoDecimals(float value);
}  // namespace network_debug_text

// The shared part of the three rows, over the proxy kind.
template <typename TProxy>
class ToggleClientServiceProxyDebugEntry : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    // True while the row's object is enabled.
    bool isEnabled = false;

    // The current online game client's first proxy of the row's kind, or none.
    TProxy* GetFirstGameClientServiceProxy() const;
    bool toggled() const { return GetFirstGameClientServiceProxy() != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    // Bound to the toggle's change.
    void Toggle();
    void RefreshClientServiceProxies(bool active);

protected:
    virtual void CopySettingsFrom(const TProxy& proxy) = 0;
    virtual void WriteSettingsInto(TProxy& proxy) const = 0;
    virtual std::unique_ptr<TProxy> CreateProxy() const = 0;
    virtual void RefreshTexts() = 0;
    virtual std::vector<engine::InputField*> Inputs() const = 0;
    static void SetText(engine::InputField* input, const std::string& text);
};

class ToggleDropPacketDebugEntry final : public ToggleClientServiceProxyDebugEntry<PacketDroppingClientServiceProxy> {
public:
    float outgoingPacketDropPercent = 10.0f;
    float incomingPacketDropPercent = 10.0f;
    engine::InputField* outgoingPacketDropInputField = nullptr;
    engine::InputField* incomingPacketDropInputField = nullptr;

    void SetOutgoingPacketDropPercent(const std::string& text);
    void SetIncomingPacketDropPercent(const std::string& text);
    void RefreshOutgoingPacketDropText();
    void RefreshIncomingPacketDropText();

protected:
    void CopySettingsFrom(const PacketDroppingClientServiceProxy& proxy) override;
    void WriteSettingsInto(PacketDroppingClientServiceProxy& proxy) const override;
    std::unique_ptr<PacketDroppingClientServiceProxy> CreateProxy() const override;
    void RefreshTexts() override;
    std::vector<engine::InputField*> Inputs() const override;

private:
    bool SetPercent(const std::string& text, float& stored);
};

class ToggleIncreaseRTTDebugEntry final : public ToggleClientServiceProxyDebugEntry<PacketDelayingClientServiceProxy> {
public:
    int minPacketDelayMilliseconds = 50;
    int maxPacketDelayMilliseconds = 100;
    engine::InputField* minPacketDelayInputField = nullptr;
    engine::InputField* maxPacketDelayInputField = nullptr;

    void SetMinPacketDelay(const std::string& text);
    void SetMaxPacketDelay(const std::string& text);
    void RefreshMinPacketDelayText();
    void RefreshMaxPacketDelayText();

protected:
    void CopySettingsFrom(const PacketDelayingClientServiceProxy& proxy) override;
    void WriteSettingsInto(PacketDelayingClientServiceProxy& proxy) const override;
    std::unique_ptr<PacketDelayingClientServiceProxy> CreateProxy() const override;
    void RefreshTexts() override;
    std::vector<engine::InputField*> Inputs() const override;
};

class ToggleBandwidthThrottlingDebugEntry final
    : public ToggleClientServiceProxyDebugEntry<BandwidthThrottlingClientServiceProxy> {
public:
    int maxDownstreamByteCountPerSecond = 18750;
    int maxUpstreamByteCountPerSecond = 2500;
    int maxDownstreamBufferByteCount = 9375;
    int maxUpstreamBufferByteCount = 1250;
    engine::InputField* maxDownstreamBandwidthInputField = nullptr;
    engine::InputField* maxUpstreamBandwidthInputField = nullptr;
    engine::InputField* maxDownstreamBufferSizeInputField = nullptr;
    engine::InputField* maxUpstreamBufferSizeInputField = nullptr;

    // Kilobits per second.
    void SetMaxDownstreamByteCountPerSecond(const std::string& text);
    void SetMaxUpstreamByteCountPerSecond(const std::string& text);
    // Kilobytes.
    void SetMaxDownstreamBufferByteCount(const std::string& text);
    void SetMaxUpstreamBufferByteCount(const std::string& text);
    void RefreshMaxDownstreamBandwidthText();
    void RefreshMaxUpstreamBandwidthText();
    void RefreshMaxDownstreamBufferSizeText();
    void RefreshMaxUpstreamBufferSizeText();

protected:
    void CopySettingsFrom(const BandwidthThrottlingClientServiceProxy& proxy) override;
    void WriteSettingsInto(BandwidthThrottlingClientServiceProxy& proxy) const override;
    std::unique_ptr<BandwidthThrottlingClientServiceProxy> CreateProxy() const override;
    void RefreshTexts() override;
    std::vector<engine::InputField*> Inputs() const override;

private:
    bool SetBandwidth(const std::string& text, int& stored);
    bool SetBufferSize(const std::string& text, int& stored);
};

// The three rows, built in the debug menu's look under `column` (with the overlays' templates).
void AddNetworkFaultDebugRows(engine::GameObject& column);

}  // namespace brenmoor
