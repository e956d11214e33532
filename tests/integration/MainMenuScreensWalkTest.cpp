// The map of screens as a player walks it: from the main menu on the shipped data, through the
// root on the offline backend, each screen is reached by touching its buttons on the program's
// headless screen (a finger down and up at the button's middle, so a hidden or covered button
// is not pressed). Each route starts from the player a real one would be to see its screens:
// new, a few levels up, after a match (and on the weekly board), with a friend's invite in the
// inbox, with news in the cache, with a friend, in a guild of their own, holding the battle
// pass, with a spender's save. A route fails on a button it cannot find or see, on a press that
// opens nothing, on a screen that draws nothing or lies under another, and on a close or back
// button that does not lead back to the screen it came from. Each screen reached is also looked
// at in a window of each shape (16:9, 4:3, 21:9), resized to it as a player resizes the window:
// every text shown is at least 14 pixels high, held by its box (not cut short, not wider), and
// no widget runs off the screen.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/MetaItems.h"
#include "data/items/PlayerItems.h"
#include "data/nodes/GuildLibrary.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/battlepass/BattlePassPurchaseLevelsMenu.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "menus/cards/AvatarSelection.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/friends/FriendMenu.h"
#include "menus/gifts/GiftVideoMenus.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "menus/guilds/SocialScreen.h"
#include "menus/inbox/InboxMenu.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/news/NewsMenu.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "menus/shop/SnakePackMenu.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "menus/vip/VipMenus.h"
#include "meta/BattlePassManager.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/OfflineMatchRun.h"
#include "services/news/NewsService.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "social/InboxManager.h"
#include "social/guilds/library/Guild.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace main_menu_screens_walk {
namespace {

// The battle pass's purchase menu, as the shipped pass names it.
constexpr const char* kPassPurchaseMenu = "Prefabs/BattlePass/BattlePassPurchaseMenu";

// One touch of a route: the object touched, found by name under the screen on top ("A/B": a B
// somewhere under an A), and what it leads to: the template of the menu that then lies on top
// or, for a tab, the object it shows. `aside` is a menu the touch may open instead, by chance
// (an offer in the way): it is looked at, closed, and the touch made again. `back` names the
// button that leaves the opened screen when it is not its close or back button.
struct Touch {
    const char* button;
    const char* opens = nullptr;
    const char* shows = nullptr;
    const char* aside = nullptr;
    const char* back = nullptr;
};

// Who walks the route.
enum class Player {
    New,
    // Level 3, as a returning player's save holds it: the offers of the first levels are on.
    Levelled,
    // Back from a first DeathMatch, its chest in the queue.
    AfterAMatch,
    // Past the weekly challenge's threshold by a match, back at the main menu a few minutes
    // later: the group's board has had time to form.
    OnTheBoard,
    // A friend's lobby invite delivered by the device's messenger server.
    Invited,
    // A friend added, as the device's messenger server delivers an accepted request.
    WithAFriend,
    // A news page in the news cache, as a start after a download leaves it.
    WithNews,
    // The owner of a new guild.
    InAGuild,
    // The holder of the running battle pass's premium track.
    PassHolder,
    // A save whose store purchases add up to the VIP programme's spending: the qualification
    // screen greets the player.
    Spender,
};

struct Route {
    const char* screen;
    std::vector<Touch> touches;
    Player player = Player::New;
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.screen; }

const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {"shop", {{"ShopButton", PurchaseMenu::PREFAB}}},
        {"shop battle pass row",
         {{"ShopButton", PurchaseMenu::PREFAB},
          {"OffersButton", nullptr, "OffersSection"},
          {"BattlePassShopEntry/UnlockButton", kPassPurchaseMenu}}},
        // A new player's gems do not pay for the snake on sale: the way to more gems opens.
        {"shop: a snake too dear",
         {{"ShopButton", PurchaseMenu::PREFAB},
          {"SnakesButton", nullptr, "SnakesSection"},
          {"SnakesSection/BuyButton", NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB}}},
        {"promoted offer", {{"ShopOfferButton/Content", ShopOfferTemplates::POPUP}}, Player::Levelled},
        {"upsell offer", {{"ShopUpsellBundleButton/Content", ShopOfferTemplates::POPUP}}, Player::Levelled},
        {"snake pack", {{"ShopPackButton/Content", SnakePackMenu::PREFAB}}},
        {"battle pass", {{"BattlePassButton/Content", BattlePassMenu::PREFAB_PATH}}},
        {"battle pass premium",
         {{"BattlePassButton/Content", BattlePassMenu::PREFAB_PATH},
          {"PurchaseBattlePassButton", kPassPurchaseMenu}}},
        {"battle pass levels",
         {{"BattlePassButton/Content", BattlePassMenu::PREFAB_PATH},
          {"PurchaseLevelsButton", BattlePassPurchaseLevelsMenu::PREFAB_PATH}},
         Player::PassHolder},
        {"chest queue and a queued chest",
         {{"ChestQueuePanel/Unlock", QueuedChestMenu::PREFAB, nullptr, UpgradeQueuedChestMenu::PREFAB_PATH}},
         Player::AfterAMatch},
        {"profile", {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}}},
        {"achievements",
         {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}, {"AchievementsButton", AchievementsMenu::PREFAB}}},
        {"cards",
         {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB},
          {"CosmeticsButton", "Prefabs/Customization/CosmeticsMenu"},
          {"SelectedDeathEffectIcon", DeathEffectSelectionMenu::PREFAB}}},
        {"avatars",
         {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}, {"AvatarButton", SelectAvatarMenu::PREFAB}}},
        {"flags", {{"PlayerLevelPanel", MainMenu::PROFILE_MENU_PREFAB}, {"FlagButton", SelectFlagMenu::PREFAB}}},
        {"customisation", {{"CustomizeButton", SnakeCustomizeMenu::PREFAB}}},
        {"customisation reset",
         {{"CustomizeButton", SnakeCustomizeMenu::PREFAB},
          {"ResetButton", SnakeCustomizeMenu::RESET_CONFIRM_PREFAB, nullptr, nullptr, "CancelButton"}}},
        {"task board", {{"TaskBoardButton", TaskBoardMenu::PREFAB}}},
        {"leaderboards", {{"LeaderboardButton", LeaderboardMenu::PREFAB}}},
        {"weekly challenge", {{"WeeklyChallengePanel", nullptr, "WeeklyChallengePanel"}}},
        // A match's tokens take the player past the threshold onto the group's board.
        {"weekly challenge group board",
         {{"WeeklyChallengePanel", nullptr, "WeeklyChallengePanel/Active/Board"}},
         Player::OnTheBoard},
        {"friends", {{"FriendsButton", SocialMenu::PREFAB}}},
        {"friend card", {{"FriendsButton", SocialMenu::PREFAB}, {"FriendEntry", FriendMenu::PREFAB_NAME}},
         Player::WithAFriend},
        {"add a friend by code",
         {{"FriendsButton", SocialMenu::PREFAB}, {"InviteFriendWithCodeButton", InviteFriendWithCodeButton::PREFAB_NAME}}},
        {"guilds", {{"FriendsButton", SocialMenu::PREFAB}, {"GuildsTab", nullptr, "GuildsTabPanel"}}},
        {"guild chat and info",
         {{"FriendsButton", SocialMenu::PREFAB},
          {"GuildsTab", nullptr, "UserGuildPanelRoot"},
          {"UserGuildPanelRoot/InfoButton", GuildInfoMenu::PREFAB_NAME}},
         Player::InAGuild},
        {"social inbox", {{"FriendsButton", SocialMenu::PREFAB}, {"SocialInboxTab", nullptr, "SocialInboxTabPanel"}}},
        {"play with friends: create",
         {{"PlayWithFriendsButton", PlayWithFriendsMenu::PREFAB}, {"CreateLobbyButton", CreateLobbyStep1Menu::PREFAB}}},
        {"play with friends: join",
         {{"PlayWithFriendsButton", PlayWithFriendsMenu::PREFAB}, {"JoinLobbyButton", ManualJoinLobbyMenu::PREFAB}}},
        {"piggy bank", {{"PiggyBankButton", PiggyBankMenu::PREFAB_PATH}}},
        {"vip", {{"OfferButtons/VipButton/Content", AcceptVipMenu::PREFAB_PATH}}, Player::Spender},
        {"gift video",
         {{"OfferButtons/GiftButton/Container", GiftRewardsMenu::PREFAB_PATH, nullptr, nullptr, "CollectButton"}}},
        {"inbox", {{"InboxButton/Button", InboxMenu::PREFAB}}, Player::Invited},
        {"news", {{"NewsButton", NewsMenu::PREFAB}}, Player::WithNews},
        {"settings", {{"SettingsButton", SettingsMenu::PREFAB}}},
        {"accounts", {{"SettingsButton", SettingsMenu::PREFAB}, {"GameLoginButton", GameLoginMenu::PREFAB}}},
    };
    return routes;
}

// One page, shown when opened (not by itself), in the build's language.
constexpr const char* kNewsCache = R"({"nodes":[)"
    R"({"id":31,"type":3,"autoShow":false,"content":{"captions":[{"key":"title"}]},)"
    R"("localization":[{"language":10,"values":[{"name":"title","value":"The winter arena is open"}]}]}]})";

// The object named `name` nearest below `root` (breadth first), or `root` itself; an active
// one before a hidden one.
engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    engine::GameObject* hidden = nullptr;
    std::vector<engine::GameObject*> level{&root};
    while (!level.empty()) {
        std::vector<engine::GameObject*> next;
        for (engine::GameObject* object : level) {
            if (object->name() == name) {
                if (object->activeInHierarchy()) return object;
                if (hidden == nullptr) hidden = object;
            }
            for (engine::Transform* child : object->transform().children()) next.push_back(&child->gameObject());
        }
        level = std::move(next);
    }
    return hidden;
}

// "Name" anywhere under the screen, or "Name/Child/...", each somewhere below the one before.
engine::GameObject* FindButton(engine::GameObject& screen, const std::string& path) {
    engine::GameObject* at = &screen;
    std::size_t from = 0;
    while (at != nullptr && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = FindNamed(*at, name);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
    return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

struct MainMenuScreensWalk : Startup, ::testing::WithParamInterface<Route> {
    MainMenuScreensWalk() {
        BackendStandIn::Set(nullptr);
        // Each case's engine counts frames from the start: a click kept from the last case
        // would take this one's frame.
        PointerClickFrame::ResetForTesting();
        ForgetNews();
        // What a returning player's save holds comes with the user, before the managers read
        // it (the main menu asks for offers, the VIP programme looks at the spending).
        saved_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe([](engine::Scene& scene,
                                                                              engine::LoadSceneMode) {
            MainController* mc = MainController::instance;
            const Player player = GetParam().player;
            if ((player != Player::Levelled && player != Player::Spender) ||
                scene.name() != GameConstants::APPLICATION_LOADING_SCENE || mc == nullptr)
                return;
            auto id = std::make_shared<engine::HandlerId>(0);
            *id = mc->UserReadyEvent.Add([mc, id, player](BrenmoorLocalUser* user) {
                mc->UserReadyEvent.Remove(*id);
                if (user == nullptr) return;
                if (player == Player::Levelled) SetLevel(*mc, *user, 3);
                if (player == Player::Spender) AddSpending(*user, 100.0f);
            });
        });
    }
    void TearDown() override {
        std::string all;
        for (const std::string& fault : layoutFaults_) all += "\n  " + fault;
        EXPECT_TRUE(layoutFaults_.empty()) << GetParam().screen << ": the layout of its screens" << all;
    }
    ~MainMenuScreensWalk() override {
        engine::Input::Reset();
        ui.Unsubscribe();
        ForgetNews();
    }

    // The news service lives for the process: nothing of this case's cache is shown by the next.
    static void ForgetNews() {
        NewsService& service = NewsService::instance();
        service.TryCancel();
        service.news.reset();
        service.hash = {};
        service.remoteHash = {};
    }

    static void SetLevel(MainController& mc, BrenmoorLocalUser& user, int level) {
        auto* item = user.FindItem<PlayerLevelItem>();
        if (item == nullptr || item->playerLevelItemDescription() == nullptr) return;
        item->level = level;
        item->levelDescription = item->playerLevelItemDescription()->GetLevelDescription(level);
        if (mc.offlineUserService == nullptr || mc.offlineUserService->localUserNode() == nullptr) return;
        auto* node = LocalUserNodeExtensions::FindOrCreateItem<PlayerLevelItemNode>(
            *mc.offlineUserService->localUserNode(), *item->playerLevelItemDescription(),
            mc.offlineUserService->uidPool());
        if (node != nullptr) node->level = level;
    }

    // Store purchases of the priciest shipped product, past `dollars` in all.
    static void AddSpending(BrenmoorLocalUser& user, float dollars) {
        const IapDescription* priciest = nullptr;
        for (const IapDescription& iap : DescriptionDatabase::instance().FindDescriptions<IapDescription>())
            if (priciest == nullptr || iap.defaultUsd > priciest->defaultUsd) priciest = &iap;
        IapTransactionItem* history = user.iapTransactionItem();
        if (priciest == nullptr || priciest->defaultUsd <= 0 || history == nullptr) return;
        for (int n = 0; history->GetLifeTimeValue() < dollars; ++n)
            history->TryFulfillTransaction(priciest->id, "walk-" + std::to_string(n), DateTime::UtcNow());
    }

    // The headless screen, drawing records only: a match is played on it too.
    ::testing::AssertionResult OpenRecordingScreen() {
        engine::DisplaySettings settings;
        settings.rasterize = false;
        std::string why;
        display = engine::Display::Create(engine, settings, &why);
        if (!display) return ::testing::AssertionFailure() << why;
        ui = engine::UiRenderer::Attach(display->sceneRenderer());
        return ::testing::AssertionSuccess();
    }

    // What the route's player has before the walk, given once the main menu is up.
    void Prepare(Player player) {
        MainController& mc = *MainController::instance;
        switch (player) {
            case Player::AfterAMatch:
            case Player::OnTheBoard: {
                std::string last;
                OfflineMatchRun run(GameMode::DeathMatch, [&last](const std::string& line) { last = line; });
                bool ended = false;
                for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
                    ended = run.Tick();
                    engine.Step(1.0f / 60.0f);
                }
                ASSERT_TRUE(ended && !run.failed()) << last;
                ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }, 300));
                if (player != Player::OnTheBoard) break;
                // Matching up meanwhile; minutes later the player looks at a screen and comes
                // back to the main menu.
                ASSERT_TRUE(RunUntil([] {
                    engine::GameObject* matching = FindButton(*Screen(), "WeeklyChallengePanel/Active/MatchingUp");
                    return matching != nullptr && matching->activeInHierarchy();
                }, 300));
                mc.gameDateTime->timeOffset(200.0f);
                engine::GameObject* settings = FindButton(*Screen(), "SettingsButton");
                ASSERT_NE(settings, nullptr);
                TouchAt(*settings);
                ASSERT_TRUE(RunUntil([] { return ScreenAddress() == SettingsMenu::PREFAB; }, 60));
                ASSERT_TRUE(GoBack("weekly challenge", MainMenu::PREFAB));
                break;
            }
            case Player::Invited: {
                ASSERT_NE(mc.offlineFakeMessenger, nullptr);
                ASSERT_NE(mc.offlineFakeMessenger->CreateInvite("friend-1"), nullptr);
                ASSERT_TRUE(RunUntil([&mc] { return !mc.inboxManager->messages().empty(); }, 300));
                break;
            }
            case Player::WithAFriend: {
                ASSERT_TRUE(RunUntil([&mc] { return mc.friendsManager->friendsLoaded(); }, 300));
                ASSERT_NE(mc.offlineFakeMessenger->CreateAddFriendMessage("friend-1"), nullptr);
                ASSERT_TRUE(RunUntil([&mc] { return mc.friendsManager->friends().IsFriend("friend-1"); }, 300));
                break;
            }
            case Player::InAGuild: {
                ASSERT_TRUE(RunUntil([&mc] { return mc.messenger->IsConnected(); }, 300));
                guilds::Guild settings;
                settings.name("Night Owls");
                settings.joinPolicy(JoinPolicy::Public);
                bool created = false;
                mc.guildManager->CreateGuild(
                    settings, [&created](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
                ASSERT_TRUE(RunUntil([&created] { return created; }, 100));
                ASSERT_NE(mc.guildManager->guild(), nullptr);
                break;
            }
            case Player::Spender: {
                // The qualification screen is queued over the main menu; its button qualifies
                // and leads on to the offer to join, which the player closes for now.
                ASSERT_TRUE(RunUntil([] { return ScreenAddress() == QualifyVipMenu::PREFAB_PATH; }, 300))
                    << "on top: " << ScreenAddress();
                ASSERT_TRUE(ShownOnTop("vip", "ContinueButton"));
                ASSERT_NO_FATAL_FAILURE(LookAtLayout("vip qualification"));
                ASSERT_TRUE(GoBack("vip", AcceptVipMenu::PREFAB_PATH, "ContinueButton"));
                ASSERT_TRUE(ShownOnTop("vip"));
                ASSERT_NO_FATAL_FAILURE(LookAtLayout("vip offer"));
                ASSERT_TRUE(GoBack("vip", MainMenu::PREFAB));
                ASSERT_TRUE(RunUntil(AtMainMenu));
                break;
            }
            case Player::PassHolder: {
                BattlePassItem* pass = mc.battlePassManager->battlePass();
                ASSERT_NE(pass, nullptr) << "the shipped pass runs today";
                const auto* unlock = pass->battlePassItemDescription()->unlockItemDescription;
                ASSERT_NE(unlock, nullptr);
                for (BaseItem* item : mc.localUser->AddItem(*unlock, 1))
                    LocalUserNodeExtensions::AddItem(*mc.offlineUserService->localUserNode(), *item);
                ASSERT_TRUE(pass->isUnlocked());
                break;
            }
            default:
                break;
        }
    }

    // The screen on top: the newest open menu, the main menu under all.
    static engine::GameObject* Screen() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? &top->gameObject() : nullptr;
    }
    static std::string ScreenAddress() {
        engine::GameObject* screen = Screen();
        return screen != nullptr ? screen->templateAddress() : std::string("no screen");
    }

    // What a touch at the middle of the object would meet first.
    static engine::GameObject* HitAt(engine::GameObject& object) {
        engine::EventSystem::LayoutCanvases();
        engine::EventSystem* events = engine::EventSystem::current();
        if (events == nullptr) return nullptr;
        const std::vector<engine::RaycastResult> hits = events->RaycastAll(engine::RectOf(object).screenRect().center());
        return hits.empty() ? nullptr : hits.front().gameObject;
    }

    // A finger down and up at the middle of the object, a frame apart; what lay on top there.
    std::string TouchAt(engine::GameObject& button) {
        const glm::vec2 at = engine::RectOf(button).screenRect().center();
        std::string hit = "nothing at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        if (engine::EventSystem::current() == nullptr) hit = "no event system";
        if (engine::GameObject* first = HitAt(button)) hit = first->name();
        engine::Input::PointerDown(0, at);
        Frame();
        engine::Input::PointerUp(0, at);
        Frame();
        return hit;
    }

    // The screen's own quads on the screen: what its canvases draw this frame. A canvas inside
    // another is drawn and laid out with it: laid out by itself it would take the whole screen.
    static std::size_t QuadsShown(engine::GameObject& screen) {
        std::size_t shown = 0;
        for (engine::Canvas* canvas : screen.GetComponentsInChildren<engine::Canvas>(false)) {
            if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
            canvas->Layout();
            std::vector<engine::QuadBatch> batches;
            canvas->BuildBatches(batches);
            const glm::vec2 size(canvas->screenSize());
            for (const engine::QuadBatch& batch : batches)
                for (std::size_t v = 0; v + 2 < batch.vertices.size(); v += 4) {
                    const glm::vec2 lo = batch.vertices[v].position;
                    const glm::vec2 hi = batch.vertices[v + 2].position;
                    if (hi.x > 0.0f && hi.y > 0.0f && lo.x < size.x && lo.y < size.y) ++shown;
                }
        }
        return shown;
    }

    // The close or back button of the screen on top, nearest its root (`name` when given).
    static engine::GameObject* BackButton(engine::GameObject& screen, const char* name = nullptr) {
        if (name != nullptr) {
            engine::GameObject* found = FindNamed(screen, name);
            return found != nullptr && found->activeInHierarchy() ? found : nullptr;
        }
        for (const char* name : {"CloseButton", "BackButton"})
            if (engine::GameObject* found = FindNamed(screen, name); found != nullptr && found->activeInHierarchy())
                return found;
        return nullptr;
    }

    // The screen on top is drawn and has a close or back button a touch reaches.
    ::testing::AssertionResult ShownOnTop(const std::string& what, const char* backName = nullptr) {
        engine::GameObject* screen = Screen();
        if (screen == nullptr) return ::testing::AssertionFailure() << what << ": no screen on top";
        if (QuadsShown(*screen) == 0)
            return ::testing::AssertionFailure() << what << ": " << screen->templateAddress() << " draws nothing";
        // A button that comes in once the screen has shown its contents (a rewards list) is
        // waited for, as a player waits for it.
        RunUntil([&] {
            engine::GameObject* shown = BackButton(*screen, backName);
            engine::GameObject* first = shown != nullptr ? HitAt(*shown) : nullptr;
            return first != nullptr && IsWithin(*first, *shown);
        }, 150);
        engine::GameObject* back = BackButton(*screen, backName);
        if (back == nullptr)
            return ::testing::AssertionFailure() << what << ": " << screen->templateAddress()
                                                 << " has no close or back button shown";
        engine::GameObject* hit = HitAt(*back);
        if (hit == nullptr || !IsWithin(*hit, *back))
            return ::testing::AssertionFailure() << what << ": the close button of " << screen->templateAddress()
                                                 << " lies under " << (hit != nullptr ? hit->name() : "nothing");
        return ::testing::AssertionSuccess();
    }

    // The screen once settled, in a window of each shape a few frames after it took that shape
    // (and, for a tab or panel, once `shows` is shown again: a board reloads now and then); its
    // faults are the route's. The window is the reference one again afterwards.
    void LookAtLayout(const std::string& what, const char* shows = nullptr) {
        auto* headless = display != nullptr ? dynamic_cast<engine::HeadlessRenderer*>(&display->renderer()) : nullptr;
        ASSERT_NE(headless, nullptr);
        // A second for what comes in with an animation (a button that grows to its size).
        for (int i = 0; i < 30; ++i) Frame();
        const std::string screen = what + " (" + ScreenAddress() + ")";
        auto resize = [&](int width, int height) {
            headless->Resize(width, height);
            engine::Screen::SetSize({width, height});
            for (int i = 0; i < 2; ++i) Frame();
        };
        for (const layout_faults::WindowShape& shape : layout_faults::kWindowShapes) {
            resize(shape.width, shape.height);
            if (shows != nullptr) {
                ASSERT_TRUE(RunUntil([&] {
                    engine::GameObject* shown = FindButton(*Screen(), shows);
                    return shown != nullptr && shown->activeInHierarchy();
                }, 300)) << what << ": " << shows << " is not shown again at " << shape.name;
            }
            const glm::vec2 size{static_cast<float>(shape.width), static_cast<float>(shape.height)};
            std::vector<std::string> faults = LayoutFaults("", size);
            for (std::string& fault : CutTextFaults("")) faults.push_back(std::move(fault));
            for (const std::string& fault : faults) {
                const std::string seen = shape.name + fault;
                if (std::find(seenFaults_.begin(), seenFaults_.end(), seen) != seenFaults_.end()) continue;
                seenFaults_.push_back(seen);
                layoutFaults_.push_back(std::string(shape.name) + " " + screen + fault);
            }
        }
        resize(engine::Screen::kReferenceSize.x, engine::Screen::kReferenceSize.y);
    }

    // Touches the close or back button of the screen on top; true once `below` is on top again.
    ::testing::AssertionResult GoBack(const std::string& what, const std::string& below, const char* backName = nullptr) {
        engine::GameObject* screen = Screen();
        if (screen == nullptr) return ::testing::AssertionFailure() << what << ": no screen on top";
        const std::string address = screen->templateAddress();
        engine::GameObject* back = BackButton(*screen, backName);
        if (back == nullptr) return ::testing::AssertionFailure() << what << ": " << address << " has no close button";
        if (auto* pressable = back->GetComponent<engine::Button>(); pressable && !pressable->IsInteractable())
            return ::testing::AssertionFailure() << what << ": the close button of " << address << " is off";
        const std::string hit = TouchAt(*back);
        if (!RunUntil([&below] { return ScreenAddress() == below; }, 60))
            return ::testing::AssertionFailure() << what << ": closing " << address << " leads to " << ScreenAddress()
                                                 << ", not " << below << "; the touch met " << hit;
        for (int i = 0; i < 3; ++i) Frame();
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    engine::Subscription saved_;
    // The faults of the screens seen so far, each told once (the main menu under a dialog
    // shows its own again), and told whether the route gets to its end or not.
    std::vector<std::string> layoutFaults_;
    std::vector<std::string> seenFaults_;
};

TEST_P(MainMenuScreensWalk, EachButtonOfTheRouteOpensItsScreenAndItsCloseButtonLeadsBack) {
    const Route& route = GetParam();
    if (route.player == Player::WithNews)
        std::ofstream(dataDir / NewsService::LOCAL_FILENAME, std::ios::binary) << kNewsCache;
    ASSERT_TRUE(OpenRecordingScreen());
    Launch();
    // The spender's qualification screen holds the queue at the main menu.
    const bool queued = route.player == Player::Spender;
    ASSERT_TRUE(RunUntil([queued] {
        return MainMenu::instance != nullptr &&
               (queued ? engine::SceneManager::Get().ActiveSceneName() == "MainMenu" : AtMainMenu());
    }));
    Prepare(route.player);
    if (::testing::Test::HasFatalFailure()) return;
    // Its layout and first draw, and whatever the start-up queues over it.
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(Screen(), &MainMenu::instance->gameObject()) << "something lies over the main menu: " << ScreenAddress();
    ASSERT_GT(QuadsShown(*Screen()), 0u) << "the main menu draws nothing";
    ASSERT_NO_FATAL_FAILURE(LookAtLayout("main menu"));

    // The screens opened, the main menu first, with the buttons that leave them.
    std::vector<std::string> opened{ScreenAddress()};
    std::vector<const char*> leaveBy{nullptr};
    for (std::size_t step = 0; step < route.touches.size(); ++step) {
        const Touch& touch = route.touches[step];
        engine::GameObject* screen = Screen();
        ASSERT_NE(screen, nullptr);
        const std::string from = screen->templateAddress();
        for (int attempt = 0;; ++attempt) {
            // Rows a screen builds from the player's data come within a few seconds.
            engine::GameObject* button = nullptr;
            RunUntil([&] { return (button = FindButton(*screen, touch.button)) != nullptr; }, 300);
            ASSERT_NE(button, nullptr) << route.screen << ": no " << touch.button << " on " << from;
            // A button that waits for the player's data (the friends, once the messenger is in)
            // shows and becomes pressable within a few seconds.
            ASSERT_TRUE(RunUntil([button] { return button->activeInHierarchy(); }, 300))
                << route.screen << ": " << touch.button << " is hidden on " << from;
            if (auto* pressable = button->GetComponent<engine::Button>()) {
                ASSERT_TRUE(RunUntil([pressable] { return pressable->IsInteractable(); }, 300))
                    << route.screen << ": " << touch.button << " on " << from << " never becomes pressable";
            }
            // A button a tab scrolls to is touched once it is there.
            RunUntil([button] {
                engine::GameObject* first = HitAt(*button);
                return first != nullptr && IsWithin(*first, *button);
            }, 60);
            const std::string hit = TouchAt(*button);
            if (touch.opens == nullptr) {
                EXPECT_EQ(ScreenAddress(), from) << route.screen << ": " << touch.button << " left " << from;
                engine::GameObject* shown = FindButton(*Screen(), touch.shows);
                ASSERT_NE(shown, nullptr) << route.screen << ": no " << touch.shows << " on " << from;
                EXPECT_TRUE(RunUntil([shown] { return shown->activeInHierarchy(); }, 300))
                    << route.screen << ": " << touch.button << " does not show " << touch.shows;
                ASSERT_NO_FATAL_FAILURE(LookAtLayout(route.screen, touch.shows));
                break;
            }
            const bool reached = RunUntil(
                [&] { return ScreenAddress() == touch.opens || (touch.aside && ScreenAddress() == touch.aside); }, 60);
            ASSERT_TRUE(reached) << route.screen << ": " << touch.button << " on " << from << " opens " << touch.opens
                                 << "; on top: " << ScreenAddress() << "; the touch met " << hit
                                 << (MenuBase::FindOpen(touch.opens) != nullptr ? " (open beneath)" : "");
            for (int i = 0; i < 3; ++i) Frame();
            if (ScreenAddress() == touch.opens) break;
            // The offer in the way is a screen of the map too: looked at, closed, touched again.
            ASSERT_TRUE(ShownOnTop(route.screen));
            ASSERT_NO_FATAL_FAILURE(LookAtLayout(std::string(route.screen) + ": in the way"));
            ASSERT_TRUE(GoBack(route.screen, from));
            ASSERT_LT(attempt, 12) << route.screen << ": " << touch.aside << " at every touch of " << touch.button;
            screen = Screen();
        }
        if (::testing::Test::HasFailure()) return;
        if (touch.opens == nullptr) continue;
        opened.push_back(touch.opens);
        leaveBy.push_back(touch.back);
        // The new screen drawn, on top, before the next touch.
        ASSERT_TRUE(ShownOnTop(route.screen, touch.back));
        ASSERT_NO_FATAL_FAILURE(LookAtLayout(route.screen));
    }
    // Back the way the route came, one close button at a time, to the main menu.
    for (std::size_t i = opened.size() - 1; i > 0; --i) ASSERT_TRUE(GoBack(route.screen, opened[i - 1], leaveBy[i]));
    EXPECT_EQ(Screen(), &MainMenu::instance->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Routes, MainMenuScreensWalk, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             std::string name;
                             for (const char* c = info.param.screen; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace main_menu_screens_walk
}  // namespace brenmoor::testing
