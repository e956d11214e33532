/*
 * Runs the wait between joining a match and its countdown. CreateLobby opens a mode's menu for the
 * current game, and GameLobbyMenu follows that game's connection events and handles leaving.
 * GameLobbySlotMenu adds a grid of players: the join message starts BeginFilling, which prepares
 * filler bots, and FillingSchedule then raises displayedPlayerCount over time. Real players and
 * bots share playerSlots, and Refresh brings the count, the slots and the rows into line after
 * each change. The last part registers the templates and ties the mode descriptions to their
 * lobbies.
 */
#include "menus/match/GameLobbyMenus.h"

#include <algorithm>
#include <type_traits>

#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/nodes/SocialNode.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "menus/lobby/LobbyGalleries.h"
#include "engine/Time.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/DescriptionLoader.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "menus/match/MatchMenuServices.h"
#include "net/realtime/NetworkTime.h"
#include "services/analytics/AnalyticsUtils.h"
#include "simulation/models/PlayerModel.h"
#include "ui/match/SnakeNameBadge.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

// The static is built on the first call, and each caller gets the same instance, so a hook set in
// one place is seen by all lobbies.
MatchMenuServices& MatchMenuServices::Get() {
    static MatchMenuServices services;
    return services;
}

namespace {

// The event is sent even when the mode is unknown; it then lacks the matchType value.
void SendLobbyEvent(const char* name, const Game* game) {
    NamedAnalyticsEvent event{name, {}};
    if (game != nullptr && game->gameModeDescription != nullptr)
        event.Add("matchType", std::string(engine::EnumName(game->gameModeDescription->gameMode)));
    AnalyticsUtils::SendEvent(std::move(event));
}

// Opens a lobby for the manager's current game, or returns null when there is no manager, game,
// template or menu. The count and the wait are passed on for slot menus alone; other lobbies
// ignore them.
template <typename Menu>
Menu* CreateLobby(const char* prefab, int maxPlayerCount, float waitTime) {
    GameManager* manager = MatchMenuServices::Get().gameManager;
    Game* game = nullptr;
    if (manager == nullptr || !manager->TryGetGame(game) || !engine::Templates::Get().Contains(prefab)) return nullptr;
    auto* menu = MenuBase::Create<Menu>(prefab, MenuBase::topMenu(), true);
    if (menu == nullptr) return nullptr;
    // Chosen at compile time, because a menu without slots need not have a Show that takes the
    // count and the wait.
    if constexpr (std::is_base_of_v<GameLobbySlotMenu, Menu>)
        menu->Show(game, maxPlayerCount, waitTime);
    else
        menu->Show(game);
    return menu;
}

}  // namespace

// ---------------------------------------------------------------- lobby menu

void GameLobbyMenu::Start() { startTime = engine::Time::time(); }

// Takes the match and listens for the ways the wait can fail. Without a match the lobby still
// opens and the event is still sent, but nothing is subscribed.
void GameLobbyMenu::Show(Game* value) {
    game = value;
    SendLobbyEvent("enterGameLobby", game);
    if (game == nullptr) return;
    failed_ = game->ConnectionFailedEvent.Subscribe([this](auto status, const std::string& error) {
        OnConnectionFailed(static_cast<int>(status), error);
    });
    disconnected_ = game->DisconnectedEvent.Subscribe([this] { OnDisconnected(); });
    timedOut_ = game->TimeOutEvent.Subscribe([this] { OnTimeOut(); });
    // A match destroyed under the menu is forgotten, not read after.
    gameDestroyed_ = game->DestroyedEvent.Subscribe([this](IRealTimeService*) {
        // The three connection subscriptions belong to the same match, so they go together with
        // the pointer to it.
        Unsubscribe();
        gameDestroyed_.Release();
        game = nullptr;
    });
}

// Leaves gameDestroyed_ in place: after a failure or a timeout the menu still holds the game and
// has to learn of its end.
void GameLobbyMenu::Unsubscribe() {
    failed_.Unsubscribe();
    disconnected_.Unsubscribe();
    timedOut_.Unsubscribe();
}

// Unsubscribes first, so that a disconnect following the failure does not raise a second error.
// The friend hook then gets the first chance, and by returning true it replaces the general error
// menu.
void GameLobbyMenu::OnConnectionFailed(int status, const std::string& error) {
    Unsubscribe();
    MatchMenuServices& services = MatchMenuServices::Get();
    if (services.tryShowFailedToJoinFriend &&
        services.tryShowFailedToJoinFriend(status, error, game ? game->connectionRequest().get() : nullptr))
        return;
    // The error text selects what is reported: "ConnectionFailed" becomes
    // DisconnectedGameLobbyServer, the name of ServerUnavailable becomes that value, and other
    // texts stay a token error. The message shown to the player is the same in each case.
    AnalyticsErrorMessage kind = AnalyticsErrorMessage::MatchmakerGetTokenError;
    if (error == "ConnectionFailed")
        kind = AnalyticsErrorMessage::DisconnectedGameLobbyServer;
    else if (error == engine::EnumName(AnalyticsErrorMessage::ServerUnavailable))
        kind = AnalyticsErrorMessage::ServerUnavailable;
    if (services.showConnectionErrorMenu) services.showConnectionErrorMenu("ServerDisconnectionErrorMessage", kind, game);
}

void GameLobbyMenu::OnDisconnected() {
    Unsubscribe();
    if (auto& show = MatchMenuServices::Get().showConnectionErrorMenu)
        show("ServerDisconnectionErrorMessage", AnalyticsErrorMessage::DisconnectedGameLobbyServer, game);
}

// Opens no menu; it stops listening and pauses the game's client if there is one.
void GameLobbyMenu::OnTimeOut() {
    Unsubscribe();
    if (game != nullptr && game->client() != nullptr) game->client()->isPaused(true);
}

void GameLobbyMenu::OnBackClick() {
    // Once the countdown has started the match can no longer be left from here, and the back key
    // does nothing.
    if (game != nullptr && game->matchStartData.hasCountdownStarted()) return;
    // Sent before the game is let go, as the event reads the mode from it.
    SendLobbyEvent("quitGameLobby", game);
    Unsubscribe();
    // This menu destroys the match itself just below, so it stops listening for that and clears
    // its pointer beforehand. OnDestroy then finds no game and records no lobby time.
    gameDestroyed_.Unsubscribe();
    game = nullptr;
    if (GameManager* manager = MatchMenuServices::Get().gameManager) manager->TryDestroyGame();
    if (auto* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
}

void GameLobbyMenu::OnDestroy() {
    Unsubscribe();
    gameDestroyed_.Unsubscribe();
    // The seconds since Start are kept with the match, which outlives the menu when the lobby
    // closes because play begins.
    if (game != nullptr) game->matchStartData.timeInLobby = engine::Time::time() - startTime;
}

EndlessLobbyMenu* EndlessLobbyMenu::Create() { return CreateLobby<EndlessLobbyMenu>(PREFAB, 0, 0.0f); }
JoinFriendLobbyMenu* JoinFriendLobbyMenu::Create() { return CreateLobby<JoinFriendLobbyMenu>(PREFAB, 0, 0.0f); }
DeathMatchLobbyMenu* DeathMatchLobbyMenu::Create() {
    return CreateLobby<DeathMatchLobbyMenu>(PREFAB, MAX_PLAYER_COUNT, WAIT_TIME);
}
DaruzIdezazLobbyMenu* DaruzIdezazLobbyMenu::Create() {
    return CreateLobby<DaruzIdezazLobbyMenu>(PREFAB, MAX_PLAYER_COUNT, WAIT_TIME);
}

// ---------------------------------------------------------------- slot rows

GameLobbySlotEntry::GameLobbySlotEntry() = default;
// Defined here, where PlayerModelSocialEntry is a complete type, as deleting the entry_ it owns
// requires.
GameLobbySlotEntry::~GameLobbySlotEntry() = default;

// Brings a row into line with its slot. A lit row without a player is valid and shows the lit icon
// with an empty badge.
void GameLobbySlotEntry::SetOn(bool isOn, PlayerModel* value) {
    player = value;
    if (onIcon != nullptr) onIcon->SetActive(isOn);
    if (offIcon != nullptr) offIcon->SetActive(!isOn);
    if (playerBadge == nullptr) return;
    if (!isOn || player == nullptr) {
        playerBadge->Clear();
        return;
    }
    // Made for the first player shown and then reused. The row owns it, while the badge works with
    // a plain pointer to it.
    if (!entry_) entry_ = std::make_unique<PlayerModelSocialEntry>();
    // A badge set up for another player is cleared first, so that the next block binds it anew.
    // For the same player it is left alone, which makes repeated refreshes of the grid cheap.
    if (playerBadge->isInitialized() && entry_->player() != player) playerBadge->Clear();
    if (!playerBadge->isInitialized()) {
        entry_->Set(player);
        playerBadge->Initialize(entry_.get(), player->isBot);
    }
}

// SetOn skips a badge whose player has not changed, so new data for that same player is brought in
// through here.
void GameLobbySlotEntry::RefreshBadge() {
    if (playerBadge != nullptr && playerBadge->isInitialized()) playerBadge->Refresh();
}

// ---------------------------------------------------------------- slot menu

GameLobbySlotMenu::GameLobbySlotMenu() = default;
GameLobbySlotMenu::~GameLobbySlotMenu() = default;

// Shown without numbers of its own, a slot menu takes those of the DeathMatch lobby.
void GameLobbySlotMenu::Show(Game* value) { Show(value, DeathMatchLobbyMenu::MAX_PLAYER_COUNT, DeathMatchLobbyMenu::WAIT_TIME); }

void GameLobbySlotMenu::Show(Game* value, int maxCount, float wait) {
    // At least one slot, because slot 0 is written below without a further check.
    maxPlayerCount = std::max(1, maxCount);
    waitTime = wait;
    playerManager = value != nullptr ? value->playerManager() : nullptr;
    playerSlots.assign(static_cast<std::size_t>(maxPlayerCount), nullptr);
    // Slot 0 belongs to the local player, who counts as displayed from the start. The later slots
    // wait for other players or bots.
    playerSlots[0] = playerManager != nullptr ? playerManager->localPlayer() : nullptr;
    displayedPlayerCount = 1;
    entries.clear();
    engine::Transform* panel = slotPanel != nullptr ? slotPanel : &transform();
    for (int i = 0; i < maxPlayerCount; ++i) {
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(slotEntryPrefab, panel);
        GameLobbySlotEntry* entry = row != nullptr ? row->GetComponent<GameLobbySlotEntry>() : nullptr;
        // A row is added even when the template gives none, so that entries and playerSlots keep
        // the same length and the same indexes.
        if (entry == nullptr) entry = engine::GameObject::Create("Slot", panel)->AddComponent<GameLobbySlotEntry>();
        entries.push_back(entry);
    }
    if (value != nullptr)
        joinGame_ = value->JoinGameMessageReceivedEvent.Subscribe([this](const JoinGameReliableMessage& message) {
            OnJoinGameMessage(message.matchId.ToString(), message.matchmakingEndTime);
        });
    // The base sets game and its subscriptions. The join message handler needs game to read the
    // match's clock.
    GameLobbyMenu::Show(value);
    Refresh();
}

void GameLobbySlotMenu::Refresh() {
    // Players still awaited: with 10 slots and 3 displayed the text reads 7.
    if (playerCountText != nullptr) playerCountText->text = std::to_string(maxPlayerCount - displayedPlayerCount);
    // Empty slots within the displayed range receive filler bots; slots beyond it stay empty until
    // the count grows.
    for (int i = 0; i < displayedPlayerCount && i < maxPlayerCount; ++i) {
        if (playerSlots[static_cast<std::size_t>(i)] != nullptr) continue;
        // With the filler bots used up the slot stays empty rather than reading past them.
        if (botSlotIndexes.size() >= potentialBotPlayers.size()) break;
        // The number of bots placed is also the index of the next spare one: with two placed,
        // potentialBotPlayers[2] is used. The slot index is recorded so that a real player can
        // take the place later.
        playerSlots[static_cast<std::size_t>(i)] = potentialBotPlayers[botSlotIndexes.size()].get();
        botSlotIndexes.push_back(i);
    }
    // Rows are addressed by slot index, and those at or past displayedPlayerCount are turned off.
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (entries[row] != nullptr) entries[row]->SetOn(static_cast<int>(row) < displayedPlayerCount, playerSlots[row]);
}

void GameLobbySlotMenu::OnJoinGameMessage(const std::string& matchId, std::uint32_t matchmakingEndTime) {
    // The first join message starts the filling, and later ones are ignored, since a second
    // schedule would compete with the first.
    joinGame_.Unsubscribe();
    if (playerManager != nullptr) {
        playerAdded_ = playerManager->PlayerAddedEvent.Subscribe([this](PlayerModel* p) { OnPlayerAdded(p); });
        playerRemoved_ = playerManager->PlayerRemovedEvent.Subscribe([this](PlayerModel* p) { OnPlayerRemoved(p); });
    }
    DescriptionLoader* loader = playerManager != nullptr ? playerManager->descriptionLoader() : nullptr;
    if (loader != nullptr)
        descriptionsLoaded_ = loader->DescriptionsLoadedEvent.Subscribe([this](SocialNode* n) { OnDescriptionsLoaded(n); });
    // Server milliseconds to seconds from now.
    float secondsLeft = 0.0f;
    // With an origin of 10000 ms and an end at 25000 ms, matchmaking ends at server second 15; at
    // server second 12 that leaves 3 seconds. The values are widened to double before subtracting,
    // so an end before the origin turns negative instead of wrapping around. Without a clock, zero
    // seconds remain.
    if (game != nullptr && game->networkTime() != nullptr) {
        NetworkTime* clock = game->networkTime();
        const double end =
            (static_cast<double>(matchmakingEndTime) - static_cast<double>(clock->serverTimeOrigin())) / 1000.0;
        secondsLeft = static_cast<float>(end - clock->GetServerTime(engine::Time::time()));
    }
    BeginFilling(matchId, secondsLeft);
}

// Prepares one bot for each slot but the local player's and then starts the schedule. The bots
// have to exist before the first Refresh of the schedule can place them.
void GameLobbySlotMenu::BeginFilling(const std::string& matchId, float secondsLeft) {
    DescriptionLoader* loader = playerManager != nullptr ? playerManager->descriptionLoader() : nullptr;
    potentialBotPlayers.clear();
    botUserNodes.clear();
    for (int k = 0; k < maxPlayerCount - 1; ++k) {
        // Ids run downwards and leave out 0: for four slots the bots get 3, 2 and 1.
        const int playerId = maxPlayerCount - 1 - k;
        std::unique_ptr<SocialNode> node = PlayerSkinUtils::GenerateRandomBotUserNode(
            matchId.empty() ? std::optional<std::string>() : std::optional<std::string>(matchId), playerId, nullptr);
        // When no user node could be generated the bot is built from an id alone, so the number of
        // bots stays the same.
        auto bot = node != nullptr ? std::make_unique<PlayerModel>(static_cast<std::uint8_t>(playerId), *node, true)
                                   : std::make_unique<PlayerModel>(static_cast<std::uint8_t>(playerId),
                                                                   PlayerSkinUtils::GetBotUserId(matchId, playerId), true);
        bot->isBot = true;
        potentialBotPlayers.push_back(std::move(bot));
        if (node != nullptr) {
            // The loader receives a plain pointer to the node. Moving the unique_ptr into
            // botUserNodes does not move the node itself, and keeps it alive after this loop.
            if (loader != nullptr) loader->PreloadDescriptions(node.get());
            botUserNodes.push_back(std::move(node));
        }
    }
    // On the engine's real-time clock.
    endTime = engine::Time::realtimeSinceStartupAsDouble() + static_cast<double>(secondsLeft);
    StartCoroutine(FillingSchedule());
}

// Draws a random time for each further slot and raises the displayed count as those times pass.
// With four slots, a wait of 10 and sorted times of -1, 2, 5 and 9, a lobby opened at second 0
// shows two players at 2, three at 5 and four at 9.
engine::Routine GameLobbySlotMenu::FillingSchedule() {
    std::vector<float> times;
    // Stands for the local player; being negative, it sorts ahead of the drawn times, which are
    // not below zero.
    times.push_back(-1.0f);
    for (int i = 1; i < maxPlayerCount; ++i) times.push_back(waitTime > 0.0f ? engine::Random::Range(0.0f, waitTime) : 0.0f);
    // Sorted, times[i] is the moment at which i + 1 players are due.
    std::sort(times.begin(), times.end());
    // A drawn time may reach waitTime itself; it is still within the schedule.
    const double scheduleStart = endTime.value_or(engine::Time::realtimeSinceStartupAsDouble()) - waitTime;
    // Seconds since the schedule began: with an end at 100 and a wait of 10 it began at 90. It is
    // read anew before each wait, so delays in resuming do not add up.
    auto elapsed = [scheduleStart] { return engine::Time::realtimeSinceStartupAsDouble() - scheduleStart; };
    int minPlayerCount = maxPlayerCount;
    // Finds the first time still ahead. Its index equals the number of players already due; if
    // none is ahead, minPlayerCount stays at maxPlayerCount.
    for (int i = 0; i < maxPlayerCount; ++i)
        if (times[static_cast<std::size_t>(i)] > elapsed()) {
            minPlayerCount = i;
            break;
        }
    Refresh();
    if (minPlayerCount >= maxPlayerCount && displayedPlayerCount < maxPlayerCount) {
        // Opened after the last scheduled time: the grid fills when matchmaking ends, not at once.
        const double wait = static_cast<double>(waitTime) - elapsed();
        // Waits out the rest of the period: with a wait of 10, opened at 9.5, the grid fills half
        // a second later.
        if (wait > 0.0) co_await engine::WaitRealSeconds{static_cast<float>(wait)};
        displayedPlayerCount = maxPlayerCount;
        Refresh();
        co_return;
    }
    for (int j = minPlayerCount; j < maxPlayerCount; ++j) {
        const double wait = static_cast<double>(times[static_cast<std::size_t>(j)]) - elapsed();
        // A time that passed while an earlier step was waiting is handled at once, without another
        // suspension.
        if (wait > 0.0) co_await engine::WaitRealSeconds{static_cast<float>(wait)};
        ++minPlayerCount;
        // Real players may have raised the count beyond the schedule already. The step then
        // changes nothing, so the count does not fall back.
        if (displayedPlayerCount < minPlayerCount) {
            displayedPlayerCount = minPlayerCount;
            Refresh();
        }
    }
}

void GameLobbySlotMenu::OnPlayerAdded(PlayerModel* player) {
    // The lobby shows its own filler bots, so the match's bots are passed over.
    if (player == nullptr || player->isBot) return;
    // The local player already holds slot 0, recognised here by user id and on the next line by
    // the model itself.
    if (playerSlots.empty() || (playerSlots[0] != nullptr && playerSlots[0]->userId == player->userId)) return;
    if (playerManager != nullptr && playerManager->localPlayer() == player) return;
    int chosen = -1;
    for (int i = 0; i < maxPlayerCount; ++i) {
        PlayerModel* held = playerSlots[static_cast<std::size_t>(i)];
        // Takes the first slot that is empty or already holds this user; in the latter case the
        // new model replaces the old one.
        if (held == nullptr || held->userId == player->userId) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // Every slot taken: the filler bot placed last gives way; with none left the player
        // is not shown.
        if (botSlotIndexes.empty()) return;
        // Taking the index off the list also makes that bot the next spare, so Refresh can place
        // it again if a slot becomes free.
        chosen = botSlotIndexes.back();
        botSlotIndexes.pop_back();
    }
    // An empty slot may lie beyond the displayed range, so the range is extended to include it:
    // slot 3 with three displayed makes four. A slot within the range leaves the count as it is.
    displayedPlayerCount = std::max(displayedPlayerCount, chosen + 1);
    playerSlots[static_cast<std::size_t>(chosen)] = player;
    Refresh();
}

// Empties the player's slot without lowering displayedPlayerCount. Refresh then puts a spare bot
// there, or shows a lit slot without a badge when none is left.
void GameLobbySlotMenu::OnPlayerRemoved(PlayerModel* player) {
    if (player == nullptr) return;
    for (auto& slot : playerSlots)
        if (slot != nullptr && slot->userId == player->userId) {
            slot = nullptr;
            break;
        }
    Refresh();
}

// Loaded data arrives after a player may already be on show. A matching bot takes it into its
// model, and then the row that holds the same user redraws its badge, for real players as well as
// bots.
void GameLobbySlotMenu::OnDescriptionsLoaded(SocialNode* node) {
    // Both searches compare user ids, so a node without one cannot be matched.
    if (node == nullptr || !node->userId) return;
    for (auto& bot : potentialBotPlayers)
        if (bot->userId == *node->userId) {
            bot->Update(*node);
            break;
        }
    for (std::size_t row = 0; row < entries.size() && row < playerSlots.size(); ++row)
        if (playerSlots[row] != nullptr && playerSlots[row]->userId == *node->userId) {
            if (entries[row] != nullptr) entries[row]->RefreshBadge();
            break;
        }
}

// These handlers capture the menu itself, so they must not stay subscribed once it is gone.
void GameLobbySlotMenu::UnsubscribeSlots() {
    joinGame_.Unsubscribe();
    playerAdded_.Unsubscribe();
    playerRemoved_.Unsubscribe();
    descriptionsLoaded_.Unsubscribe();
}

void GameLobbySlotMenu::OnDestroy() {
    GameLobbyMenu::OnDestroy();
    UnsubscribeSlots();
}

// ---------------------------------------------------------------- templates

// Its own namespace: the library compiles in batches.
namespace game_lobby_look {
// Used for the grid's cells and for the slot template, which have to match for the icons to fill
// their cells.
constexpr float kSlotSize = 36.0f;
}  // namespace game_lobby_look

namespace {

// The wait for a match: its title, the players still awaited in slots, the objectives'
// galleries, and a back button.
template <typename Menu>
void RegisterLobby(const char* address, const char* title) {
    // The builder runs later and keeps title as a plain pointer, so the text must outlive the
    // registration. The string literals passed below do.
    engine::Templates::Get().Register(address, [title](engine::GameObject& root) {
        using namespace dialog_look;
        // OnBackClick looks for this component on its own object to close the menu.
        root.AddComponent<MenuBase>();
        ScaledCanvas(root);
        constexpr glm::vec2 kCard{900.0f, 520.0f};
        Card(root, kCard);
        auto* menu = root.AddComponent<Menu>();
        Title(root, "TitleText", title, kCard);
        LobbyObjectives* objectives = AddLobbyGalleries(root);
        Place(&objectives->gameObject(), {0.0f, -90.0f}, {kCard.x - 80.0f, 120.0f});
        // Slot lobbies get the count and the grid; the others get a message in their place.
        if constexpr (std::is_base_of_v<GameLobbySlotMenu, Menu>) {
            Label(root, "PlayersAwaitedLabel", "GameLobbyMenuPlayersAwaited", {-60.0f, 140.0f}, {400.0f, 36.0f}, 22.0f);
            // Left blank here, as Refresh writes the number once the menu is shown.
            menu->playerCountText = Label(root, "PlayerCountText", "", {190.0f, 140.0f}, {100.0f, 44.0f}, 32.0f,
                                          kPrimaryColor);
            engine::GameObject* slots = Place(Child(root, "SlotPanel"), {0.0f, 50.0f}, {kCard.x - 80.0f, 100.0f});
            auto* row = slots->AddComponent<engine::GridLayoutGroup>();
            row->cellSize = {game_lobby_look::kSlotSize, game_lobby_look::kSlotSize};
            row->spacing = {6.0f, 6.0f};
            row->childAlignment = engine::TextAnchor::MiddleCenter;
            // Show creates the rows under this panel, where the grid lays them out. Without it
            // they would go directly under the menu's own transform.
            menu->slotPanel = &slots->transform();
        } else {
            Message(root, "MessageText", "GameLobbyMenuText", kCard, 60.0f);
        }
        // Calls the same OnBackClick that sends the quit event and destroys the match, not just
        // the one that closes the menu.
        ButtonRow({Button(root, "BackButton", "BackButton", [menu] { menu->OnBackClick(); }, false)}, kCard);
    });
}

}  // namespace

void RegisterGameLobbyMenus() {
    RegisterLobby<EndlessLobbyMenu>(EndlessLobbyMenu::PREFAB, "EndlessLobbyMenuTitle");
    RegisterLobby<JoinFriendLobbyMenu>(JoinFriendLobbyMenu::PREFAB, "JoinFriendLobbyMenuTitle");
    RegisterLobby<DeathMatchLobbyMenu>(DeathMatchLobbyMenu::PREFAB, "DeathMatchLobbyMenuTitle");
    RegisterLobby<DaruzIdezazLobbyMenu>(DaruzIdezazLobbyMenu::PREFAB, "DaruzIdezazLobbyMenuTitle");
    engine::Templates::Get().Register(GameLobbySlotMenu::SLOT_ENTRY_PREFAB, [](engine::GameObject& root) {
        using namespace dialog_look;
        // A slot: a dim square while awaited, a lit one with the player's badge once taken.
        constexpr float kSize = game_lobby_look::kSlotSize;
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kSize, kSize});
        auto* entry = root.AddComponent<GameLobbySlotEntry>();
        entry->onIcon = Place(Child(root, "OnIcon"), {0.0f, 0.0f}, {kSize, kSize});
        // The slots are for display, so their images do not take pointer input.
        Fill(*entry->onIcon, {0.3f, 0.75f, 0.4f, 1.0f})->raycastTarget = false;
        entry->offIcon = Place(Child(root, "OffIcon"), {0.0f, 0.0f}, {kSize, kSize});
        Fill(*entry->offIcon, kSecondaryColor)->raycastTarget = false;
        // Four units smaller on each side than the slot, 28 instead of 36, so the lit square stays
        // visible as a frame.
        engine::GameObject* badge = Place(Child(root, "PlayerBadge"), {0.0f, 0.0f}, {kSize - 8.0f, kSize - 8.0f});
        entry->playerBadge = badge->AddComponent<PlayerBadge>();
    });
    // The mode descriptions open their lobby through these.
    DescriptionComponentFactory<EndlessLobbyMenu, EndlessModeDescription>::Install(
        [](const EndlessModeDescription&) { return EndlessLobbyMenu::Create(); });
    // The gameplay tutorial has no lobby of its own here and opens the endless one.
    DescriptionComponentFactory<EndlessLobbyMenu, GameplayTutorialModeDescription>::Install(
        [](const GameplayTutorialModeDescription&) { return EndlessLobbyMenu::Create(); });
    DescriptionComponentFactory<DeathMatchLobbyMenu, DeathMatchModeDescription>::Install(
        [](const DeathMatchModeDescription&) { return DeathMatchLobbyMenu::Create(); });
    DescriptionComponentFactory<DaruzIdezazLobbyMenu, DaruzIdezazModeDescription>::Install(
        [](const DaruzIdezazModeDescription&) { return DaruzIdezazLobbyMenu::Create(); });
}

}  // namespace brenmoor
