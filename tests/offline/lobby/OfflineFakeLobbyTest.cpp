// The device's lobby server: who it announces, how made-up guests come and go, the leader's
// hand-over, the answer to ready, its end with the client, and the lobby service over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "offline/lobby/OfflineFakeLobby.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Each state message as text, records in the collection's order; empty messages left out.
std::vector<std::string> Describe(const IncomingLobbyStateMessage& message) {
    std::vector<std::string> lines;
    const auto& records = message.reliableMessages;
    for (const auto& m : records.joinLobbyReliableMessages)
        lines.push_back("JoinLobby " + std::to_string(m.autoStartDuration) + " " +
                        std::to_string(static_cast<int>(m.gameMode)) + " " + m.leaderUserId.ToString());
    for (const auto& m : records.addGuestReliableMessages)
        lines.push_back("AddGuest " + m.guestUserId.ToString() + (m.isFake() ? " fake" : ""));
    for (const auto& m : records.removeGuestReliableMessages) lines.push_back("RemoveGuest " + m.userId.ToString());
    for (const auto& m : records.setLeaderReliableMessages) lines.push_back("SetLeader " + m.leaderUserId.ToString());
    for (int i = 0; i < records.connectGameReliableMessages.Length(); ++i) lines.push_back("ConnectGame");
    return lines;
}

class OfflineFakeLobbyTest : public ::testing::Test {
protected:
    OfflineFakeLobbyTest() : engine(engine::testing::QuietSettings()), scope(random) {
        CoroutineManager::ClearDestroyed();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
            {"id": 10203, "path": "Settings/Lobby", "typeName": "LobbyDescription"}],
          "descriptions": {"Settings/Lobby": {"id": 10203, "maxGuests": 8, "autoStartTime": 30}}})"));
        client.AddMessageListener([this](IncomingLobbyStateMessage& message) {
            rawSequences.push_back(message.rawSequence);
            std::vector<std::string> lines = Describe(message);
            if (!lines.empty()) received.push_back(std::move(lines));
        });
    }
    ~OfflineFakeLobbyTest() override { DescriptionDatabase::SetInstance(nullptr); }

    OfflineFakeLobby* Make(bool isNew, GameMode mode = GameMode::DeathMatch) {
        OfflineFakeLobby* lobby = OfflineFakeLobby::Create(client, [] { return std::string("me"); });
        lobby->Initialize(isNew, mode);
        return lobby;
    }
    std::vector<std::string> GuestIds(const OfflineFakeLobby& lobby) {
        std::vector<std::string> ids;
        for (const GuestModel& guest : lobby.guests()) ids.push_back(guest.userId + (guest.isLeader ? "*" : ""));
        return ids;
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }
    // Past one wait of 0.5 s of the guest routine.
    void Turn() { engine.Step(0.6f); }
    void Ready() {
        client.QueueReliableMessage(
            std::make_shared<OutgoingReliableMessage<ReadyLobbyReliableMessage>>(ReadyLobbyReliableMessage{}));
        client.SendMessage(engine::Time::time());
    }

    // Made before the engine, so that the fake lobbies the engine still holds leave it first.
    OfflineLobbyClient client{nullptr, 1};
    engine::Engine engine;
    engine::ScriptedRandomSource random;
    engine::ScopedRandomSource scope;
    std::vector<std::vector<std::string>> received;
    std::vector<std::uint16_t> rawSequences;
};

TEST_F(OfflineFakeLobbyTest, AnnouncesItsGuestsBeforeAndAtTheConnectionWithTheOneLeader) {
    struct Case {
        bool isNew;
        std::vector<std::string> guests;
        std::string leader;
    };
    const std::vector<Case> cases = {
        // Joined: the made-up leader, four made-up guests (a draw of 4 from [1, 5)), then the local user.
        {false, {"0*", "1", "2", "3", "4", "me"}, "0"},
        {true, {"me*"}, "me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isNew ? "new" : "joined");
        received.clear();
        if (!c.isNew) random.PushInt(4);
        OfflineFakeLobby* lobby = Make(c.isNew);
        EXPECT_EQ(lobby->gameObject().name(), OfflineFakeLobby::kObjectName);
        EXPECT_EQ(GuestIds(*lobby), c.guests);
        std::vector<std::string> announced;
        for (const GuestModel& guest : lobby->guests())
            announced.push_back("AddGuest " + guest.userId + (guest.isFake ? " fake" : ""));
        Frame();
        ASSERT_EQ(received.size(), 1u) << "the guests go out before the connection";
        EXPECT_EQ(received[0], announced);

        random.PushFloat(5.0f);  // the guest routine's first wait
        client.Connect("", "", nullptr);
        Frame();
        ASSERT_EQ(received.size(), 2u);
        std::vector<std::string> atConnection = {"JoinLobby 30000 1 " + c.leader};
        atConnection.insert(atConnection.end(), announced.begin(), announced.end());
        EXPECT_EQ(received[1], atConnection);
        EXPECT_EQ(random.Remaining(), 0u);
        engine::DestroyImmediate(&lobby->gameObject());
        client.Disconnect();
    }
}

TEST_F(OfflineFakeLobbyTest, StateMessagesCountFromZeroAndStampTheirRecords) {
    random.PushInt(1);
    OfflineFakeLobby* lobby = Make(false);
    Frame();
    Frame();
    EXPECT_EQ(rawSequences, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(lobby->sequence(), 2);
    std::vector<std::uint16_t> stamps;
    client.AddMessageListener([&](IncomingLobbyStateMessage& message) {
        for (const auto& m : message.reliableMessages.addGuestReliableMessages) stamps.push_back(m.rawSequence);
    });
    random.PushFloat(5.0f);
    client.Connect("", "", nullptr);
    Frame();
    EXPECT_EQ(stamps, (std::vector<std::uint16_t>{2, 2, 2})) << "stamped with the message that carries them";
}

TEST_F(OfflineFakeLobbyTest, AFullerLobbyDrawsFromANarrowerRangeAndAFullOneTakesNoOne) {
    random.PushInt(4);
    Make(false);
    // Each turn: the wait, then the join draw (at most 0.25 adds guests).
    random.PushFloat(0.5f);
    client.Connect("", "", nullptr);
    random.PushValue(0.25f).PushInt(1).PushFloat(0.5f);  // 6 guests: a draw from [1, 2)
    Turn();
    random.PushValue(0.1f).PushInt(1).PushFloat(0.5f);  // 7 of 8: a draw from [1, 1], one joins
    Turn();
    random.PushValue(0.0f).PushFloat(0.5f);  // 8 of 8: nobody
    Turn();
    std::vector<std::pair<double, double>> intRanges;
    for (const auto& draw : random.Draws())
        if (draw.kind == engine::ScriptedRandomSource::Kind::IntRange) intRanges.emplace_back(draw.min, draw.max);
    EXPECT_EQ(intRanges, (std::vector<std::pair<double, double>>{{1, 5}, {1, 2}, {1, 1}}));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), (std::vector<std::string>{"AddGuest 6 fake"}));
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(OfflineFakeLobbyTest, OnlyMadeUpGuestsLeaveAndTheLeadersRoleGoesToTheNextGuest) {
    random.PushInt(2);  // leader 0, guests 1 and 2, then me
    OfflineFakeLobby* lobby = Make(false);
    random.PushFloat(0.5f);
    client.Connect("", "", nullptr);
    Frame();
    received.clear();
    // Removal turns (a draw above 0.25), each picking a guest by index.
    random.PushValue(0.9f).PushInt(3).PushFloat(0.5f);  // me: nobody leaves
    Turn();
    EXPECT_TRUE(received.empty());
    random.PushValue(0.9f).PushInt(0).PushFloat(0.5f);  // the made-up leader leaves
    Turn();
    Frame();  // routines run after the update that sends: the records leave with the next frame
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"RemoveGuest 0", "SetLeader 1"}));
    EXPECT_EQ(GuestIds(*lobby), (std::vector<std::string>{"1*", "2", "me"}));

    // A guest added from outside (a real one) stays too; ids are never handed out twice.
    lobby->AddGuest("friend", false, false);
    random.PushValue(0.9f).PushInt(3).PushFloat(0.5f);
    Turn();
    random.PushValue(0.2f).PushInt(1).PushFloat(0.5f);
    Turn();
    EXPECT_EQ(GuestIds(*lobby), (std::vector<std::string>{"1*", "2", "me", "friend", "3"}));
}

TEST_F(OfflineFakeLobbyTest, ReadyIsAnsweredInTheNextStateMessageAndADisconnectionEndsTheLobby) {
    OfflineFakeLobby* lobby = Make(true);
    random.PushFloat(5.0f);
    client.Connect("", "", nullptr);
    Frame();
    received.clear();
    client.SendMessage(0.0f);  // nothing ready
    Ready();
    EXPECT_TRUE(received.empty());
    Frame();
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"ConnectGame"}}));

    engine::WeakRef<OfflineFakeLobby> ref(lobby);
    client.Disconnect();
    Frame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<OfflineFakeLobby>(true), nullptr);
}

// The lobby service over an offline client gets its fake lobby through the installed maker;
// destroying the service ends the fake lobby before the client goes.
TEST_F(OfflineFakeLobbyTest, TheLobbyServicePlaysAgainstIt) {
    Lobby::SetFakeLobbyMaker(OfflineFakeLobby::Maker([] { return std::string("me"); }));
    struct Uninstall {
        ~Uninstall() { Lobby::SetFakeLobbyMaker(nullptr); }
    } uninstall;
    RealTimeServiceManager manager{nullptr, nullptr};
    Lobby lobby(std::make_unique<OfflineLobbyClient>(nullptr, 1), &manager);
    std::vector<std::string> events;
    lobby.UpdatedEvent.Add([&](GameMode mode, const std::string& leader, DateTime) {
        events.push_back("updated " + std::to_string(static_cast<int>(mode)) + " " + leader);
    });
    lobby.StartGameEvent.Add([&](const std::string& code) { events.push_back("start " + code); });
    bool connected = false;
    random.PushFloat(5.0f);
    CoroutineManager::StartCoroutine(lobby.Connect(
        "CODE", true, LobbyTokenResult{"t", "OfflineServer", GameMode::DaruzIdezaz}, [&] { connected = true; }));
    ASSERT_NE(lobby.offlineFakeLobby(), nullptr);
    EXPECT_EQ(lobby.offlineFakeLobby()->gameMode(), GameMode::DaruzIdezaz);
    for (int i = 0; i < 10 && !lobby.isUpdated(); ++i) Frame();
    EXPECT_TRUE(connected);
    EXPECT_EQ(events, (std::vector<std::string>{"updated 2 me"}));
    ASSERT_TRUE(lobby.startTime().has_value());

    lobby.ReadyLobby();
    for (int i = 0; i < 30 && events.back() != "start CODE"; ++i) Frame(0.1f);
    EXPECT_EQ(events.back(), "start CODE");
    engine::WeakRef<IOfflineFakeLobby> fakeLobby(lobby.offlineFakeLobby());
    lobby.Destroy();
    Frame();
    EXPECT_EQ(fakeLobby.Get(), nullptr);
}

}  // namespace
}  // namespace brenmoor
