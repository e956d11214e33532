// The network fault rows over a game client: what they show, what their inputs store and how
// they put their proxy into the client's chain and take it out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/NetworkFaultDebugEntries.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "net/realtime/PacketDelayingClientServiceProxy.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace network_fault_debug_entries_test {

// The services and the row template are global, while the client and the flags belong to the
// fixture. The lambdas read clientInMatch and online on each call, so a test can change a flag
// after construction and the next query sees it.
class NetworkFaultRows : public engine::testing::EngineTest {
protected:
    NetworkFaultRows() {
        NetcodeLink::NetcodeLinkManager::Init();
        client = std::make_unique<GameClient>(nullptr, false, 60);
        NetworkDebugServices& services = NetworkDebugServices::Get();
        services.gameClient = [this]() -> IGameClient* { return clientInMatch ? client.get() : nullptr; };
        services.isGameReallyOnline = [this] { return clientInMatch && online; };
        engine::Templates::Get().Register("Test/NetworkFaultRows",
                                          [](engine::GameObject& root) { AddNetworkFaultDebugRows(root); });
    }
    ~NetworkFaultRows() override {
        // The services go first because their lambdas capture this fixture; left in the singleton
        // they would point at a dead object in the next test.
        NetworkDebugServices::Get() = {};
        client.reset();
        PruneDebugClientServiceProxies();
    }

    // The rows as the debug menu opens them.
    void Open() {
        // Each call makes a new set of rows and points the three members at it. Rows from an
        // earlier call stay alive until a test destroys them.
        engine::GameObject* rows = engine::Templates::Get().Instantiate("Test/NetworkFaultRows");
        drop = rows->GetComponentInChildren<ToggleDropPacketDebugEntry>();
        delay = rows->GetComponentInChildren<ToggleIncreaseRTTDebugEntry>();
        throttle = rows->GetComponentInChildren<ToggleBandwidthThrottlingDebugEntry>();
        // A fatal assertion in a helper returns from the helper only, so a failed lookup is
        // reported here and the calling test still runs on.
        ASSERT_TRUE(drop && delay && throttle);
    }
    // Acts as a player finishing an edit: the text must be in the field before the event, because
    // a row leaves an accepted text as typed and overwrites only what it refuses or limits.
    static void Enter(engine::InputField* input, const std::string& text) {
        input->SetTextWithoutNotify(text);
        input->onEndEdit.Invoke(text);
    }

    std::unique_ptr<GameClient> client;
    bool clientInMatch = true;
    bool online = true;
    // These are borrowed from the latest Open. Once the rows' objects are destroyed they must not
    // be used until Open has set them again.
    ToggleDropPacketDebugEntry* drop = nullptr;
    ToggleIncreaseRTTDebugEntry* delay = nullptr;
    ToggleBandwidthThrottlingDebugEntry* throttle = nullptr;
};

// Runs once with no client and once with an offline one. The fixture's own online client exists
// throughout but is not what the services return, so its chain staying null shows that no row
// reached it by another way.
TEST_F(NetworkFaultRows, WithoutAnOnlineMatchTheRowsAreNotInteractableAndChangeNothing) {
    OfflineGameClient offline(nullptr, 1);
    for (IGameClient* current : std::initializer_list<IGameClient*>{nullptr, &offline}) {
        SCOPED_TRACE(current == nullptr ? "no match" : "offline match");
        NetworkDebugServices::Get().gameClient = [current] { return current; };
        online = false;
        Open();
        for (engine::Selectable* widget : std::initializer_list<engine::Selectable*>{
                 drop->toggle, drop->outgoingPacketDropInputField, delay->toggle, delay->maxPacketDelayInputField,
                 throttle->toggle, throttle->maxUpstreamBufferSizeInputField})
            EXPECT_FALSE(widget->interactable);
        EXPECT_FALSE(drop->toggle->isOn());
        // Both calls come from code and so do not depend on the widgets being interactable; the
        // row itself has to refuse them.
        drop->toggle->SetIsOn(true);
        delay->Toggle();
        EXPECT_EQ(DebugClientServiceProxyCount(), 0u);
        EXPECT_EQ(client->clientServiceProxies(), nullptr);
    }
}

TEST_F(NetworkFaultRows, SwitchingOnPutsOneProxyWithTheRowsSettingsAndOffTakesItOut) {
    Open();
    EXPECT_TRUE(drop->toggle->interactable);
    // A setting changed while off is stored and adds nothing; the switch-on uses it.
    Enter(drop->incomingPacketDropInputField, "35");
    EXPECT_EQ(client->clientServiceProxies(), nullptr);
    drop->toggle->SetIsOn(true);
    // This pointer is kept across the edits below. Reading new values through it, with the chain
    // still at size 1, shows that the proxy is updated in place and not replaced.
    auto* dropping = client->GetClientServiceProxy<PacketDroppingClientServiceProxy>();
    ASSERT_NE(dropping, nullptr);
    EXPECT_EQ(dropping->incomingDropPercent, 35.0f);
    EXPECT_EQ(dropping->outgoingDropPercent, 10.0f);
    // A second switch-on updates the one proxy; so does an edit while on.
    drop->outgoingPacketDropPercent = 60.0f;
    // Writing the field alone sends nothing to the proxy; this call does. The edit on the next
    // line then changes the incoming share to 0 and has to leave the outgoing 60 as it is.
    drop->RefreshClientServiceProxies(true);
    Enter(drop->incomingPacketDropInputField, "0");
    ASSERT_EQ(client->clientServiceProxies()->size(), 1u);
    EXPECT_EQ(dropping->outgoingDropPercent, 60.0f);
    EXPECT_EQ(dropping->incomingDropPercent, 0.0f);

    delay->toggle->SetIsOn(true);
    throttle->toggle->SetIsOn(true);
    auto* delaying = client->GetClientServiceProxy<PacketDelayingClientServiceProxy>();
    auto* throttling = client->GetClientServiceProxy<BandwidthThrottlingClientServiceProxy>();
    ASSERT_TRUE(delaying && throttling);
    // The rows hold milliseconds and the proxy seconds, so the default maximum of 100 becomes 0.1.
    EXPECT_FLOAT_EQ(delaying->minPacketDelay, 0.05f);
    EXPECT_FLOAT_EQ(delaying->maxPacketDelay, 0.1f);
    // Bandwidth is shown in kbit/s and stored in bytes per second: 150 * 1000 / 8 = 18750 and 20 *
    // 1000 / 8 = 2500. Each buffer below holds half a second of its direction, 9375 and 1250
    // bytes.
    EXPECT_EQ(throttling->maxDownstreamByteCountPerSecond, 18750);
    EXPECT_EQ(throttling->maxUpstreamByteCountPerSecond, 2500);
    EXPECT_EQ(throttling->maxDownstreamBufferByteCount(), 9375);
    EXPECT_EQ(throttling->maxUpstreamBufferByteCount(), 1250);
    EXPECT_EQ(client->clientServiceProxies()->size(), 3u);

    // From here on dropping must not be read, since the switched-off proxy is released. The two
    // others stay, and the one added last is still the service the client calls.
    drop->toggle->SetIsOn(false);
    EXPECT_EQ(client->GetClientServiceProxy<PacketDroppingClientServiceProxy>(), nullptr);
    EXPECT_EQ(DebugClientServiceProxyCount(), 2u) << "a proxy out of the chain is let go";
    EXPECT_EQ(&client->clientService(), throttling) << "the chain relinks";

    // A row opened anew takes the proxy's settings and shows it on; showing changes nothing.
    delaying->minPacketDelay = 0.0125f;
    delaying->maxPacketDelay = 0.0135f;
    // The parent holds all three rows, so this removes them together. The proxies belong to the
    // client's chain and outlive the rows, which is what lets a new row read its state back from
    // them.
    engine::Destroy(&drop->gameObject().transform().parent()->gameObject());
    Open();
    EXPECT_TRUE(delay->toggle->isOn());
    EXPECT_FALSE(drop->toggle->isOn());
    EXPECT_EQ(delay->minPacketDelayMilliseconds, 12) << "halves to even";
    EXPECT_EQ(delay->maxPacketDelayMilliseconds, 14);
    EXPECT_EQ(delay->minPacketDelayInputField->text(), "12");
    EXPECT_EQ(client->clientServiceProxies()->size(), 2u);
}

TEST_F(NetworkFaultRows, InputsStoreWhatTheyAcceptAndRestoreTheirTextOtherwise) {
    Open();
    // The defaults as shown.
    EXPECT_EQ(drop->outgoingPacketDropInputField->text(), "10");
    EXPECT_EQ(delay->maxPacketDelayInputField->text(), "100");
    EXPECT_EQ(throttle->maxDownstreamBandwidthInputField->text(), "150.00");
    EXPECT_EQ(throttle->maxUpstreamBandwidthInputField->text(), "20.00");
    EXPECT_EQ(throttle->maxUpstreamBufferSizeInputField->text(), "1.25");

    // One of storedInt and storedFloat is set in each case and the other is null. They point into
    // the open rows, so they are read after the edit and see its result.
    struct Case {
        engine::InputField* input;
        const char* entered;
        const int* storedInt;
        const float* storedFloat;
        double stored;
        const char* shown;
    };
    // The cases run in order on the same rows, so a refused entry falls back to what an earlier
    // case left. A minimum delay of 500 is cut to the maximum of 100, and only after the minimum
    // drops to 30 does the maximum rise to 250. A rate of 0.1 kbit/s is 12.5 bytes and is stored
    // as 12; the refused "x" then rewrites the text from those 12 bytes, 0.096 kbit/s, as "0.10".
    const Case cases[] = {
        {drop->outgoingPacketDropInputField, "150", nullptr, &drop->outgoingPacketDropPercent, 10, "10"},
        {drop->outgoingPacketDropInputField, "-1", nullptr, &drop->outgoingPacketDropPercent, 10, "10"},
        {drop->outgoingPacketDropInputField, "ten", nullptr, &drop->outgoingPacketDropPercent, 10, "10"},
        {drop->outgoingPacketDropInputField, "100", nullptr, &drop->outgoingPacketDropPercent, 100, "100"},
        {drop->incomingPacketDropInputField, "12.5", nullptr, &drop->incomingPacketDropPercent, 12.5, "12.5"},
        {drop->incomingPacketDropInputField, "0", nullptr, &drop->incomingPacketDropPercent, 0, "0"},
        {delay->minPacketDelayInputField, "500", &delay->minPacketDelayMilliseconds, nullptr, 100, "100"},
        {delay->minPacketDelayInputField, "-5", &delay->minPacketDelayMilliseconds, nullptr, 100, "100"},
        {delay->maxPacketDelayInputField, "20", &delay->maxPacketDelayMilliseconds, nullptr, 100, "100"},
        {delay->minPacketDelayInputField, "30", &delay->minPacketDelayMilliseconds, nullptr, 30, "30"},
        {delay->maxPacketDelayInputField, "250", &delay->maxPacketDelayMilliseconds, nullptr, 250, "250"},
        {throttle->maxUpstreamBandwidthInputField, "20", &throttle->maxUpstreamByteCountPerSecond, nullptr, 2500, "20"},
        {throttle->maxDownstreamBandwidthInputField, "0.1", &throttle->maxDownstreamByteCountPerSecond, nullptr, 12,
         "0.1"},
        {throttle->maxDownstreamBandwidthInputField, "x", &throttle->maxDownstreamByteCountPerSecond, nullptr, 12,
         "0.10"},
        {throttle->maxDownstreamBufferSizeInputField, "0.5", &throttle->maxDownstreamBufferByteCount, nullptr, 500,
         "0.5"},
        {throttle->maxUpstreamBufferSizeInputField, "-2", &throttle->maxUpstreamBufferByteCount, nullptr, 1250, "1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        Enter(c.input, c.entered);
        // Both kinds are compared as double, which holds these whole numbers and 12.5 exactly, so
        // no tolerance is needed.
        EXPECT_EQ(c.storedInt ? static_cast<double>(*c.storedInt) : static_cast<double>(*c.storedFloat), c.stored);
        EXPECT_EQ(c.input->text(), c.shown);
    }
    EXPECT_EQ(client->clientServiceProxies(), nullptr) << "no edit switches a row on";
}

}  // namespace network_fault_debug_entries_test
}  // namespace brenmoor
