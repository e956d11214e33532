// The party lobby's screen as the program opens it on the offline backend: the lobby channel's
// round-trip read-out, each guest's row with the guest's badge and flag, and the friends to
// invite, each with where the friend is.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/app/IGameAction.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/items/PlayerItems.h"
#include "engine/Random.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/connection/ConnectionIndicators.h"
#include "menus/lobby/GameModeLogo.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/lobby/LobbyInviteMenu.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/Lobby.h"
#include "social/FriendsManager.h"
#include "social/GuestManager.h"
#include "social/Presence.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "social/GuestModel.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor::testing {
namespace party_lobby_menu_test {
namespace {

constexpr int US_FLAG_ID = 10491;

// Every chance failing and every draw at the low end: the device's matchmaker never answers
// that it cannot make the lobby.
class LowDraws final : public engine::IRandomSource {
public:
    float Value() override { return 0.99f; }
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
};

struct PartyLobbyMenu : Startup {
    PartyLobbyMenu() {
        BackendStandIn::Set(nullptr);
        // A click an earlier case made in a frame of the same number is not this one's.
        PointerClickFrame::ResetForTesting();
    }
    ~PartyLobbyMenu() override { engine::Random::SetSource(previous); }
    LowDraws draws;
    engine::IRandomSource* previous = nullptr;
};

TEST_F(PartyLobbyMenu, ShowsTheLobbyChannelsRoundTripAndEachGuestsBadgeAndFlag) {
    // The US flag carries its shipped picture.
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    PlayerProfileItem* profile = mc->localUser->playerProfileItem();
    ASSERT_NE(profile, nullptr);
    profile->name = "Wren";
    profile->flagId = US_FLAG_ID;

    // Created from the play-with-friends menus, as the player does.
    previous = engine::Random::SetSource(&draws);
    CreateLobbyStep2Menu* create = CreateLobbyStep2Menu::Create(GameMode::DeathMatch, nullptr);
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->IsValueValid(create->gameCodeInput));
    create->TryCreateLobby();
    LobbyMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = engine::FindObjectOfType<LobbyMenu>();
            return menu != nullptr && !menu->Entries().empty();
        },
        60 * 30));
    Lobby* lobby = menu->lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->isReallyOnline());
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 5.0f);

    // The read-out follows the lobby's channel: the device's own lobby answers at once.
    RTTIndicator* rtt = menu->rttIndicator;
    ASSERT_NE(rtt, nullptr);
    EXPECT_EQ(rtt->service, static_cast<const IRealTimeService*>(menu->lobby()));
    ASSERT_TRUE(lobby->rtt().has_value());
    ASSERT_NE(rtt->value, nullptr);
    EXPECT_EQ(rtt->value->text, "0");
    ASSERT_NE(rtt->description, nullptr);
    const Color32 first = rtt->description->thresholds.front().color;
    ASSERT_NE(rtt->indicator, nullptr);
    EXPECT_FLOAT_EQ(rtt->indicator->color.g, first.g / 255.0f) << "below every threshold but the first";

    // The local guest's row: the badge names the guest and the flag's icon is made.
    GuestLobbyEntry* local = nullptr;
    for (GuestLobbyEntry* entry : menu->Entries())
        if (entry->guest == &menu->guestManager()->localGuest()) local = entry;
    ASSERT_NE(local, nullptr);
    ASSERT_NE(local->playerBadge, nullptr);
    ASSERT_TRUE(local->playerBadge->isInitialized());
    EXPECT_FALSE(local->playerBadge->isBot());
    EXPECT_EQ(local->playerBadge->socialEntry()->GetUserId(), mc->localUser->userId);
    ASSERT_NE(local->guestName, nullptr);
    EXPECT_EQ(local->guestName->text, "Wren");
    ASSERT_NE(local->flagContainer, nullptr);
    const auto* flagImage = local->flagContainer->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(flagImage, nullptr);
    EXPECT_NE(flagImage->sprite, nullptr) << "the flag's picture is loaded";
    // Every other guest's row carries a badge of that guest.
    for (GuestLobbyEntry* entry : menu->Entries()) {
        ASSERT_NE(entry->playerBadge, nullptr);
        ASSERT_NE(entry->guest, nullptr);
        EXPECT_EQ(entry->playerBadge->socialEntry()->GetUserId(), entry->guest->userId);
    }

    // The lobby's mode shows as its logo.
    ASSERT_NE(menu->gameModeLogoContainer, nullptr);
    ASSERT_EQ(menu->gameModeLogoContainer->childCount(), 1);
    auto* logo = menu->gameModeLogoContainer->GetChild(0)->gameObject().GetComponent<GameModeLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->gameMode, GameMode::DeathMatch);

    menu->Quit();
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
}

// The button of that name under the menu, pressed.
bool Press(engine::Component& menu, const std::string& name) {
    for (engine::Transform* child : menu.transform().children()) {
        if (child->gameObject().name() != name) continue;
        auto* button = child->gameObject().GetComponent<engine::Button>();
        if (button == nullptr) return false;
        button->Press();
        return true;
    }
    return false;
}

TEST_F(PartyLobbyMenu, CreatingALobbyOffersTheModesFriendsPlayEachUnderItsLogo) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    PlayWithFriendsMenu* friends = PlayWithFriendsMenu::Create();
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(Press(*friends, "CreateLobbyButton"));
    auto* step1 = engine::FindObjectOfType<CreateLobbyStep1Menu>();
    ASSERT_NE(step1, nullptr);
    // Every mode but the tutorial, which is played alone; a logo of each.
    std::vector<std::string> buttons;
    std::vector<GameMode> logos;
    engine::GameObject* deathMatch = nullptr;
    for (engine::Transform* child : step1->transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == "GameModeButton") {
            buttons.push_back(object.GetComponent<LocalizeText>()->localizationIdentifier);
            if (buttons.back() == "DeathMatch") deathMatch = &object;
        }
        if (auto* logo = object.GetComponent<GameModeLogo>()) logos.push_back(logo->gameMode);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"EndlessMode", "DeathMatch", "DaruzIdezaz"}));
    EXPECT_EQ(logos, (std::vector<GameMode>{GameMode::EndlessMode, GameMode::DeathMatch, GameMode::DaruzIdezaz}));

    // The mode, its power-up choice, then the code under that mode's logo.
    ASSERT_NE(deathMatch, nullptr);
    deathMatch->GetComponent<engine::Button>()->Press();
    PowerupSelectionMenu* powerUps = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (powerUps = engine::FindObjectOfType<PowerupSelectionMenu>()) != nullptr; }));
    ASSERT_TRUE(Press(*powerUps, "NextButton"));
    CreateLobbyStep2Menu* step2 = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (step2 = engine::FindObjectOfType<CreateLobbyStep2Menu>()) != nullptr; }));
    EXPECT_EQ(step2->gameMode, GameMode::DeathMatch);
    ASSERT_NE(step2->gameModeLogoContainer, nullptr);
    ASSERT_EQ(step2->gameModeLogoContainer->childCount(), 1);
    auto* logo = step2->gameModeLogoContainer->GetChild(0)->gameObject().GetComponent<GameModeLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->gameMode, GameMode::DeathMatch);
}

TEST_F(PartyLobbyMenu, ACodePastedIntoTheJoinMenuJoinsThatLobby) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    previous = engine::Random::SetSource(&draws);
    PlayWithFriendsMenu* friends = PlayWithFriendsMenu::Create();
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(Press(*friends, "JoinLobbyButton"));
    auto* join = engine::FindObjectOfType<ManualJoinLobbyMenu>();
    ASSERT_NE(join, nullptr);
    ASSERT_NE(join->gameCodeField, nullptr);

    // What a message carried: spaces and a line end round the code, which the entry drops;
    // a longer text is cut to the longest code.
    const struct {
        const char* copied;
        const char* entered;
    } pastes[] = {{"  K7Q2ZX\n", "K7Q2ZX"}, {"ABCDEFGH", "ABCDEF"}, {"", ""}, {"W4RN9", "W4RN9"}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.copied);
        engine::Clipboard::SetText(paste.copied);
        ASSERT_TRUE(Press(*join, "PasteButton"));
        EXPECT_EQ(join->gameCodeField->text(), paste.entered);
        EXPECT_EQ(join->gameCodeInput, paste.entered);
    }
    engine::Clipboard::SetText("");

    // Joining the pasted code: its lobby's power-up choice, then the lobby under that code.
    ASSERT_TRUE(Press(*join, "JoinButton"));
    PowerupSelectionMenu* powerUps = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (powerUps = engine::FindObjectOfType<PowerupSelectionMenu>()) != nullptr; }));
    ASSERT_TRUE(Press(*powerUps, "NextButton"));
    LobbyMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = engine::FindObjectOfType<LobbyMenu>();
            return menu != nullptr && !menu->Entries().empty();
        },
        60 * 30));
    ASSERT_NE(menu->lobby(), nullptr);
    EXPECT_EQ(menu->lobby()->gameCode(), "W4RN9");
    menu->Quit();
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
}

// What the queue holds back while an accepted invite plays out.
class PartyLobbyHeldAction final : public IGameAction {
public:
    bool started = false;
    void Start() override { started = true; }
};

// An accepted invite keeps the queue through the lobby its code led into and through the match
// played from that lobby: nothing queued meanwhile opens over them.
TEST_F(PartyLobbyMenu, AnAcceptedInviteHoldsTheQueueThroughItsLobbyAndItsMatch) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    previous = engine::Random::SetSource(&draws);
    MainController* mc = MainController::instance;
    GameActionQueue& queue = *mc->gameActionQueue;
    auto invite = std::make_shared<LobbyInviteGameAction>("W4RN9");
    auto held = std::make_shared<PartyLobbyHeldAction>();
    queue.EnqueueGameActionAtFront(invite);
    queue.EnqueueGameAction(held);
    ASSERT_TRUE(RunUntil([&] { return queue.currentGameAction() == invite.get(); }));
    PowerupSelectionMenu* powerUps = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (powerUps = engine::FindObjectOfType<PowerupSelectionMenu>()) != nullptr; }));
    ASSERT_TRUE(Press(*powerUps, "NextButton"));
    LobbyMenu* lobby = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            lobby = engine::FindObjectOfType<LobbyMenu>();
            return lobby != nullptr && engine::FindObjectOfType<AutoJoinLobbyMenu>() == nullptr;
        },
        60 * 30));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(queue.currentGameAction(), invite.get()) << "the join menu went; the lobby holds the queue";
    EXPECT_FALSE(held->started);

    // The lobby's match begins and the lobby menu goes: the match holds the queue until it ends.
    ASSERT_NE(mc->gameManager->CreateGame(std::string("W4RN9")), nullptr);
    lobby->Quit();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(queue.currentGameAction(), invite.get()) << "the match holds the queue";
    EXPECT_FALSE(held->started);
    mc->gameManager->TryDestroyGame();
    ASSERT_TRUE(RunUntil([&] { return held->started; }));
}

TEST_F(PartyLobbyMenu, TheInviteMenuShowsWhereEachFriendIs) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    FriendsManager& friends = *mc->friendsManager;
    ASSERT_TRUE(RunUntil([&] { return friends.friendsLoaded() && mc->messenger->IsConnected(); }, 300));
    // The device's messenger server makes up a player who accepts within seconds.
    friends.SendFriendInvite("24680", InviteFriendSource::Code);
    ASSERT_TRUE(RunUntil([&] { return friends.friends().IsFriend("24680"); }, 30 * 20));

    previous = engine::Random::SetSource(&draws);
    CreateLobbyStep2Menu* create = CreateLobbyStep2Menu::Create(GameMode::DeathMatch, nullptr);
    ASSERT_NE(create, nullptr);
    create->TryCreateLobby();
    LobbyMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = engine::FindObjectOfType<LobbyMenu>();
            return menu != nullptr && !menu->Entries().empty();
        },
        60 * 30));
    ASSERT_TRUE(Press(*menu, "InviteFriends"));
    LobbyInviteEntry* row = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (row = engine::FindObjectOfType<LobbyInviteEntry>()) != nullptr; }, 300));
    ASSERT_NE(row->presenceIndicator, nullptr) << "the row carries the presence display";
    ASSERT_NE(row->presenceIndicator->userPresence.lock(), nullptr);
    EXPECT_EQ(&mc->presenceManager->GetPresence("24680"), row->presenceIndicator->userPresence.lock().get());

    // The friend goes into a match: the row says so, in the in-match colour.
    std::unique_ptr<JsonNode> node = MessengerPayloads::Create(
        R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})");
    auto* entry = dynamic_cast<IPresenceNode*>(node.get());
    ASSERT_NE(entry, nullptr);
    mc->presenceManager->GetPresence("24680").TryUpdate(*entry, DateTime::UtcNow());
    Frame();
    ASSERT_NE(row->presenceIndicator->state, nullptr);
    EXPECT_EQ(row->presenceIndicator->state->text.rfind("Playing", 0), 0u) << row->presenceIndicator->state->text;
    ASSERT_NE(row->presenceIndicator->indicator, nullptr);
    EXPECT_GT(row->presenceIndicator->indicator->color.r, row->presenceIndicator->indicator->color.b);

    menu->Quit();
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
}

}  // namespace
}  // namespace party_lobby_menu_test
}  // namespace brenmoor::testing
