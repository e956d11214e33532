// The main menu: the checks of each activation in their order and what they queue, the
// suspension while it is hidden, the mode buttons with their help menus, the locked tiles'
// texts, the replay choice and the back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/ForcedUpdateManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/app/ShowFixedMenuGameAction.h"
#include "core/localization/ILocalization.h"
#include "backend/services/IChestService.h"
#include "data/items/Chests.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/PlayerItems.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/main/MainMenu.h"
#include "menus/main/MainMenuScene.h"
#include "menus/main/MainMenuServices.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/MatchMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "meta/ChestManager.h"
#include "meta/flows/MetaGameActions.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "meta/GrantPendingRewardsGameAction.h"
#include "meta/UnlockGameModeManager.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/news/NewsManager.h"
#include "services/news/NewsService.h"
#include "social/GiftManager.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuGameActions.h"
#include "ui/standins/MatchHud.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor::test {
namespace {

// links gives each id its path and type, descriptions holds the body under the same path with the
// same id. The tests lean on these rules: Endless is open from the start and shows its help for 2
// games, Tutorial needs item 20001, DeathMatch 10 kills and DaruzIdezaz 500 pellets. The order of
// the modes counts too, since unlocks are announced from the last to the first.
constexpr const char* kDatabase = R"({"links": [
    {"id": 10029, "path": "PaidGems", "typeName": "ItemDescription"},
    {"id": 10030, "path": "PromoGems", "typeName": "ItemDescription"},
    {"id": 10031, "path": "Coins", "typeName": "ItemDescription"},
    {"id": 10040, "path": "Statistics", "typeName": "GameStatisticsItemDescription"},
    {"id": 10050, "path": "PendingChestRewards", "typeName": "PendingChestRewardsItemDescription"},
    {"id": 12005, "path": "News", "typeName": "ItemDescription"},
    {"id": 20001, "path": "Stars", "typeName": "ItemDescription"},
    {"id": 30001, "path": "Magnet", "typeName": "MagnetPowerUpDescription"},
    {"id": 30003, "path": "MagnetCritter", "typeName": "PowerUpCritterDescription"},
    {"id": 30005, "path": "Endless", "typeName": "EndlessModeDescription"},
    {"id": 30006, "path": "Tutorial", "typeName": "GameplayTutorialModeDescription"},
    {"id": 30007, "path": "DeathMatch", "typeName": "DeathMatchModeDescription"},
    {"id": 30008, "path": "DaruzIdezaz", "typeName": "DaruzIdezazModeDescription"}],
  "descriptions": {
    "PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Statistics": {"id": 10040},
    "PendingChestRewards": {"id": 10050},
    "News": {"id": 12005},
    "Stars": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Magnet": {"id": 30001, "fullName": "MagnetName", "componentDescriptions": [
        {"_t": "StackableComponentDescription", "id": 1},
        {"_t": "ItemCostComponentDescription", "id": 2,
         "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 40}], "cashCosts": []}}]},
    "MagnetCritter": {"id": 30003, "powerUpDescription": 30001},
    "Endless": {"id": 30005, "gameMode": 0, "powerUpCritters": [30003], "showHelpMenuForXGames": 2},
    "Tutorial": {"id": 30006, "gameMode": 99,
                 "requirementGroup": {"itemRequirements": [{"description": 20001}]}},
    "DeathMatch": {"id": 30007, "gameMode": 1, "powerUpCritters": [30003],
                   "unlockMenuPrefabReference": "Prefabs/Unlock/DeathMatch",
                   "requirementGroup": {"gameStatisticsRequirement": [{"killCount": 10}]}},
    "DaruzIdezaz": {"id": 30008, "gameMode": 2, "powerUpCritters": [30003],
                    "unlockMenuPrefabReference": "Prefabs/Unlock/DaruzIdezaz",
                    "requirementGroup": {"gameStatisticsRequirement": [{"pelletCollectedCount": 500}]}}}})";

// Texts as "identifier[token=value]", so a test reads which tokens went in.
class TokenLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        // The map sorts the tokens by name, so the text does not depend on the order in which they
        // were set. They are cleared once used and cannot turn up in the next text: killCount set
        // to 6 gives "X[killCount=6]" once, then plain "X".
        std::string text(identifier);
        for (const auto& [token, value] : tokens_) text += "[" + token + "=" + value + "]";
        tokens_.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens_[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }

private:
    std::map<std::string, std::string> tokens_;
};

// A queued step named by what queued it.
struct NamedAction final : IGameAction {
    explicit NamedAction(std::string name) : name(std::move(name)) {}
    // Does nothing and raises no end: the queue these steps go into stays paused, and the test
    // only reads their names.
    void Start() override {}
    std::string name;
};

// Two bare templates with nothing but a MenuBase: the one is put over the main menu, hiding it or
// not, the other is opened by a mode button.
constexpr const char* kCover = "Prefabs/Test/Cover";
constexpr const char* kHelp = "Prefabs/Test/Help";

class MainMenuTest : public engine::testing::EngineTest {
protected:
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing one store of preferences.
    MainMenuTest()
        : folder_(std::filesystem::temp_directory_path() / ("brenmoor-mainmenu-" + std::to_string(getpid()))),
          store_(folder_) {
        Prefs::Attach(&store_);
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        UniqueIdCreator::Reset();
        ILocalization::SetInstance(&localization);
        AnalyticsUtils::ClearSentEvents();
        user = std::make_unique<BrenmoorLocalUser>();
        // The context is built on this one user, so it has to be made again whenever a test
        // replaces user.
        context = std::make_unique<BrenmoorRequirementContext>(*user, MenuName::MainMenu);
        gameManager = std::make_unique<GameManager>(mainController, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, "");
        // Raised after the game manager has been made from this controller, so whatever it
        // attaches there hears of the user.
        mainController.UserReadyEvent.Invoke(user.get());

        RegisterMatchMenus();
        RegisterMainMenuTemplates();
        for (const char* plain : {kCover, kHelp})
            engine::Templates::Get().Register(plain, [](engine::GameObject& root) { root.AddComponent<MenuBase>(); });
        MatchMenuServices& match = MatchMenuServices::Get();
        match = {};
        match.gameManager = gameManager.get();
        // The hooks look the user up at each call instead of keeping the pointer, so a test that
        // replaces user or context does not leave the services with the old ones.
        match.localUser = [this] { return user.get(); };
        match.requirementContext = [this]() -> const IRequirementContext* { return context.get(); };

        MainMenuServices& services = MainMenuServices::Get();
        services = {};
        services.localUser = [this] { return user.get(); };
        services.requirementContext = [this]() -> const IRequirementContext* { return context.get(); };
        services.mainControllerExists = [this] { return mainControllerAlive; };
        services.quitApplication = [this] { ++quits; };
        // A static value that outlives a test; left set, it would make the next main menu open a
        // power-up selection. The destructor resets it as well.
        MainMenuSelection::selectedGameMode.reset();
    }
    // Takes things down against the direction of their dependence: first the services, whose hooks
    // capture this, then the game manager, the context and the user it was built on, and after
    // them the database and the preferences. The time scale is put back because the quit
    // confirmation sets it to 0.
    ~MainMenuTest() override {
        MainMenuServices::Get() = {};
        MatchMenuServices::Get() = {};
        MainMenuSelection::selectedGameMode.reset();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        gameManager.reset();
        context.reset();
        user.reset();
        ILocalization::SetInstance(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
        Prefs::Attach(nullptr);
        std::error_code ignored;
        // Called with an error code so that a folder that cannot be removed does not throw out of
        // the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    // The scene's loader makes the menu; it starts on the next frame.
    MainMenu* OpenMainMenu() {
        engine::GameObject::Create("MainMenuLoader")->AddComponent<MainMenuLoader>();
        Frame();
        Frame();
        return MainMenu::instance;
    }
    // Creates the statistics item on the first call, so a test that never calls this has a user
    // without one.
    GameStatisticsItem& Statistics() {
        return *user->FindOrCreateItem<GameStatisticsItem>(
            *DescriptionDatabase::instance().FindDescription<ItemDescription>(10040));
    }
    std::string TopAddress() const {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->address() : std::string("<none>");
    }
    int OpenCount(const std::string& address) const {
        int count = 0;
        // A menu being closed can stay in the list until its destruction is carried out, so those
        // already marked are not counted.
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (menu->address() == address && !menu->gameObject().IsPendingDestroy()) ++count;
        return count;
    }
    template <typename T>
    T* InMenu(MainMenu& menu) const {
        for (T* found : menu.gameObject().GetComponentsInChildren<T>(true)) return found;
        return nullptr;
    }
    SelectGameModeButton* ModeButton(MainMenu& menu, GameMode mode) const {
        for (auto* button : menu.gameObject().GetComponentsInChildren<SelectGameModeButton>(true))
            if (button->gameMode == mode) return button;
        return nullptr;
    }
    // Press and release each get their own input frame and engine frame, so the key is up again on
    // return and a second call counts as a new press.
    void PressBack() {
        engine::Input::KeyDown(engine::KeyCode::Back);
        engine::Input::BeginFrame();
        Frame();
        engine::Input::KeyUp(engine::KeyCode::Back);
        engine::Input::BeginFrame();
        Frame();
    }

    TokenLocalization localization;
    IMainController mainController;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<BrenmoorRequirementContext> context;
    std::unique_ptr<GameManager> gameManager;
    bool mainControllerAlive = true;
    int quits = 0;

private:
    // Has to stay above store_: members are initialised in the order they are declared, and store_
    // is built from this path.
    std::filesystem::path folder_;
    engine::Preferences store_;
};

// ---------------------------------------------------------------- the activation sequence

TEST_F(MainMenuTest, EachActivationRunsEveryCheckInOrderAndAHidingMenuSuspendsGiftsAndVip) {
    std::vector<std::string> log;
    MainMenuServices& s = MainMenuServices::Get();
    // The order of this table is the expected order of the activation. Each entry points at a slot
    // in the shared services, and the loop below puts a logger in it. The two suspend hooks stand
    // last and are left out of the expected activation, because they run when the menu is hidden.
    const std::vector<std::pair<std::function<void()>*, std::string>> hooks = {
        {&s.freeResources, "freeResources"},
        {&s.refundUncommittedCosts, "refund"},
        {&s.handleForcedUpdate, "forcedUpdate"},
        {&s.grantPendingChestRewards, "pendingChestRewards"},
        {&s.resetSelectedPowerUp, "resetPowerUp"},
        {&s.triggerMainMenuTutorial, "tutorial"},
        {&s.processNextPurchase, "purchase"},
        {&s.resumeGifts, "resumeGifts"},
        {&s.resumeVip, "resumeVip"},
        {&s.enqueuePendingRewards, "pendingRewards"},
        {&s.queuePopup, "popup"},
        {&s.enqueueModeUnlocks, "modeUnlocks"},
        {&s.enqueuePromoGifts, "promoGifts"},
        {&s.showNews, "news"},
        {&s.handleDeeplink, "deeplink"},
        {&s.handleLaunchNotification, "launchNotification"},
        {&s.freeMemory, "freeMemory"},
        {&s.suspendGifts, "suspendGifts"},
        {&s.suspendVip, "suspendVip"},
    };
    std::vector<std::string> activation;
    for (const auto& [hook, name] : hooks) {
        *hook = [&log, name = name] { log.push_back(name); };
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("suspend", 0) != 0) activation.push_back(name);
    }

    MainMenu* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(log, activation);
    EXPECT_EQ(MenuBase::topMenu(), menu->menuBase());

    // A menu that does not hide it (a dialog, a help menu) runs nothing, opening or closing.
    log.clear();
    MenuBase* dialog = MenuBase::Create(kCover, menu->menuBase(), false);
    Frame();
    dialog->OnBackClick();
    Frame();
    EXPECT_TRUE(log.empty());

    // A full-screen menu hides it: suspended while hidden, the whole sequence on the way back.
    MenuBase* cover = MenuBase::Create(kCover, menu->menuBase(), true);
    Frame();
    // Hiding the menu runs only the two suspend hooks, gifts before VIP; the 17 others wait until
    // it is shown again.
    EXPECT_EQ(log, (std::vector<std::string>{"suspendGifts", "suspendVip"}));
    log.clear();
    cover->OnBackClick();
    Frame();
    EXPECT_EQ(log, activation);

    // Once the main controller is gone nothing is suspended.
    log.clear();
    mainControllerAlive = false;
    MenuBase::Create(kCover, menu->menuBase(), true);
    Frame();
    EXPECT_TRUE(log.empty());
}

// Each condition of the activation alone, then all together, with the real least managers
// where this tree has them: what ends up in the game-action queue and in which order.
TEST_F(MainMenuTest, TheActivationQueuesWhatEachConditionCallsForInOrder) {
    // The values index names and follow the order in which the steps are expected in the queue, so
    // a new condition has to go in at the matching place in both. Count stays last as the number
    // of conditions.
    enum Condition { Update, Tutorial, Gift, Vip, PendingRewards, Popup, Unlock, PromoGift, News, Count };
    const std::vector<std::string> names = {"update", "tutorial", "gift", "vip", "pendingRewards",
                                            "popup", "unlock:Prefabs/Unlock/DeathMatch", "promoGift", "news"};
    struct Case {
        std::vector<Condition> on;
        std::vector<std::string> queued;
    };
    // Eleven cases: no condition, each of the nine alone, and all of them together. The single
    // ones show that a step does not depend on another; the last one shows the order.
    std::vector<Case> cases = {{{}, {}}};
    for (int c = 0; c < Count; ++c) cases.push_back({{static_cast<Condition>(c)}, {names[c]}});
    Case all;
    for (int c = 0; c < Count; ++c) all.on.push_back(static_cast<Condition>(c));
    // The update dialog goes to the front; every other step to the back, in the menu's order.
    all.queued = names;
    cases.push_back(all);

    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.queued));
        auto has = [&test](Condition c) { return std::find(test.on.begin(), test.on.end(), c) != test.on.end(); };
        UniqueIdCreator::Reset();
        // A fresh user for each case, with a new context built on it, so the kills and the news
        // item of the case before do not carry over.
        user = std::make_unique<BrenmoorLocalUser>();
        context = std::make_unique<BrenmoorRequirementContext>(*user, MenuName::MainMenu);
        Statistics().totalKillCount = 0;
        mainController.UserReadyEvent.Invoke(user.get());

        GameActionQueue queue;
        // Paused, the queue keeps what it is given without starting it, and the steps can be read
        // afterwards.
        queue.paused = true;
        ForcedUpdateManager forcedUpdate(&queue);
        forcedUpdate.currentClientVersion = Version("1.2.0");
        // Without a recommended version no dialog is expected; 1.3.0 against the running 1.2.0 is
        // what calls for it.
        if (has(Update)) forcedUpdate.recommendedClientVersion = "1.3.0";
        GiftManager gifts(mainController, nullptr, nullptr, &queue);
        // The gift exists before the menu opens, yet it has to come after the tutorial step in the
        // combined case, so it may not enter the queue until resumeGifts runs.
        if (has(Gift)) {
            AddMessengerMessageReliableMessage giftMessage;
            giftMessage.messageId = "gift-1";
            gifts.TryCreateGift(giftMessage, 1, SendGiftMessagePayload());
        }
        UnlockGameModeManager unlocks(context.get(), &queue);
        // The kills are raised after the manager has been made, since it announces modes that were
        // locked when it was built and are open now. 12 kills pass DeathMatch's 10, while
        // DaruzIdezaz still lacks its 500 pellets, so one unlock is expected.
        if (has(Unlock)) Statistics().totalKillCount = 12;
        // One read and one unread item, both marked to open the news by themselves.
        NewsService newsService;
        NewsItemNode oldItem;
        oldItem.id = 1;
        oldItem.autoShow = true;
        oldItem.localization.push_back({10, {}});
        NewsItemNode freshItem = oldItem;
        freshItem.id = 2;
        newsService.news = std::make_shared<const std::vector<NewsItemNode>>(std::vector<NewsItemNode>{oldItem, freshItem});
        NewsManager news(mainController, &newsService, nullptr, &queue);
        // Raised a second time in this pass because the gift and news managers were made after the
        // first; the older item is marked as read only after that.
        mainController.UserReadyEvent.Invoke(user.get());
        news.Read(oldItem);
        // An unread item is not enough: it is there in each case, but the news step is expected
        // only when the user also holds item 12005.
        if (has(News)) user->AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(12005), 1);

        // These hooks are in place in each case and do nothing when their condition is off, so the
        // menu's own calls stay the same and only the queue differs.
        auto named = [&queue, &has](Condition c, const char* name) {
            return [&queue, &has, c, name] {
                if (has(c)) queue.EnqueueGameAction(std::make_shared<NamedAction>(name));
            };
        };
        MainMenuServices& s = MainMenuServices::Get();
        s.handleForcedUpdate = [&forcedUpdate] { forcedUpdate.TryHandleUpdateIfAvailable(); };
        s.triggerMainMenuTutorial = named(Tutorial, "tutorial");
        s.resumeGifts = [&gifts] { gifts.Resume(); };
        s.resumeVip = named(Vip, "vip");
        s.enqueuePendingRewards = named(PendingRewards, "pendingRewards");
        s.queuePopup = named(Popup, "popup");
        s.enqueueModeUnlocks = [&unlocks] { unlocks.TryEnqueueShowUnlockMenuGameActions(); };
        s.enqueuePromoGifts = named(PromoGift, "promoGift");
        s.showNews = [&news] { news.TryShowNews(); };
        s.suspendGifts = [&gifts] { gifts.Suspend(); };

        MainMenu* menu = OpenMainMenu();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> queued;
        // Used as a walk over the queue: the answer false means not found, so the search goes on
        // to the last step and each is turned into its name.
        queue.HasQueuedGameAction([&queued](IGameAction* action) {
            if (auto* n = dynamic_cast<NamedAction*>(action)) queued.push_back(n->name);
            if (dynamic_cast<CustomerServiceGiftGameAction*>(action) != nullptr) queued.push_back("gift");
            if (dynamic_cast<ShowFixedMenuGameAction*>(action) != nullptr) queued.push_back("update");
            if (auto* m = dynamic_cast<ShowMenuGameAction*>(action)) queued.push_back("unlock:" + m->address());
            if (dynamic_cast<ShowNewsGameAction*>(action) != nullptr) queued.push_back("news");
            return false;
        });
        EXPECT_EQ(queued, test.queued);

        // Shown again, nothing is queued twice: the dialog once per run, each unlock once,
        // a gift once.
        const size_t before = queue.QueuedCount();
        MenuBase* cover = MenuBase::Create(kCover, menu->menuBase(), true);
        Frame();
        EXPECT_FALSE(gifts.enabled());
        cover->OnBackClick();
        Frame();
        EXPECT_TRUE(gifts.enabled());
        size_t repeatable = 0;
        for (Condition c : {Tutorial, Vip, PendingRewards, Popup, PromoGift})
            if (has(c)) ++repeatable;
        if (has(News)) ++repeatable;  // not read until its screen shows
        EXPECT_EQ(queue.QueuedCount(), before + repeatable);

        // Order matters at the end of a pass: the menus go while the managers their hooks call
        // still exist, then the managers are shut down. mainController lives on and raises
        // UserReadyEvent again in the next pass, which must not reach managers of this one.
        engine::DestroyImmediate(&menu->gameObject());
        for (auto* loader : engine::FindObjectsOfType<MainMenuLoader>()) engine::DestroyImmediate(&loader->gameObject());
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
        Frame();
        gifts.Destroy();
        news.Destroy();
        // Refers to the gift manager of this pass, which ends here.
        s.suspendGifts = nullptr;
    }
}

TEST_F(MainMenuTest, ModesUnlockedTogetherAreAnnouncedOnceInReverseDatabaseOrder) {
    GameActionQueue queue;
    queue.paused = true;
    UnlockGameModeManager unlocks(context.get(), &queue);
    ASSERT_EQ(unlocks.lockedGameModeDescriptions().size(), 3u) << "tutorial, DeathMatch and DaruzIdezaz";
    std::vector<std::string> raised;
    unlocks.UnlockGameModeEvent.Add([&raised](const std::string& mode) { raised.push_back(mode); });
    // Both counts stand exactly on their limits, 10 kills and 500 pellets, so reaching the number
    // is enough.
    Statistics().totalKillCount = 10;
    Statistics().totalPelletCount = 500;
    unlocks.TryEnqueueShowUnlockMenuGameActions();
    // The second call must add nothing: an announced mode leaves the locked list, which is why two
    // events and two menus are expected below and not four.
    unlocks.TryEnqueueShowUnlockMenuGameActions();
    EXPECT_EQ(raised, (std::vector<std::string>{"DaruzIdezaz", "DeathMatch"}));
    std::vector<std::string> menus;
    queue.HasQueuedGameAction([&menus](IGameAction* action) {
        if (auto* m = dynamic_cast<ShowMenuGameAction*>(action)) menus.push_back(m->address());
        return false;
    });
    EXPECT_EQ(menus, (std::vector<std::string>{"Prefabs/Unlock/DaruzIdezaz", "Prefabs/Unlock/DeathMatch"}));
    ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 2u);
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].name, "unlockMode");
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters.at("matchType"), "DaruzIdezaz");
    ASSERT_EQ(unlocks.lockedGameModeDescriptions().size(), 1u);
    // The tutorial stays locked because it asks for an item, which kills and pellets do not
    // replace.
    EXPECT_EQ(unlocks.lockedGameModeDescriptions()[0]->gameMode, GameMode::Tutorial);
}

// What the chest service hears of collected pending rewards; each is answered at once.
class CollectingChestService final : public IChestService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // Runs the callback before returning, and returns no request: the caller gets its answer while
    // still inside its own call and has no handle to cancel. The answer is a local, valid only
    // during the callback.
    std::shared_ptr<IRequest> CollectPendingChestRewards(
        Callback<CollectPendingChestRewardsValidationResultNode> callback) override {
        ++collects;
        CollectPendingChestRewardsValidationResultNode answer;
        if (callback) callback(&answer);
        return nullptr;
    }
    int collects = 0;

private:
    std::string name_ = "ChestService";
};

TEST_F(MainMenuTest, PendingChestRewardsAreCollectedOnceAndNothingPendingStartsNoRewardsFlow) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const ItemDescription& coins = *db.FindDescription<ItemDescription>(10031);
    CollectingChestService service;
    ChestManager chests(mainController, &service, nullptr, nullptr);
    mainController.UserReadyEvent.Invoke(user.get());
    // Two items with 30 and 31 coins make the 61 expected below. Each also carries a reward of 5
    // with no item behind it, which has to be passed over without stopping the coins or the
    // collecting.
    for (int i = 0; i < 2; ++i) {
        auto added = user->AddItem(*db.FindDescription<ItemDescription>(10050), 1);
        ASSERT_EQ(added.size(), 1u);
        auto* pending = dynamic_cast<PendingChestRewardsItem*>(added[0]);
        ASSERT_NE(pending, nullptr);
        pending->rewards = {ResourceReward(&coins, 30 + i), ResourceReward(nullptr, 5)};
    }
    chests.TryGrantPendingChestRewardItems();
    EXPECT_EQ(user->GetItemCount(coins, false), 61);
    EXPECT_EQ(user->FindItem<PendingChestRewardsItem>(), nullptr);
    EXPECT_EQ(service.collects, 2);
    chests.TryGrantPendingChestRewardItems();
    EXPECT_EQ(service.collects, 2) << "nothing left to collect";
    chests.Destroy();

    // A user with no chest and no level to take has nothing for the rewards flow.
    GameActionQueue queue;
    queue.paused = true;
    // Both calls refuse, for a user with nothing to take and for no user at all, and the queue
    // stays empty.
    EXPECT_FALSE(GrantPendingRewardsGameAction::TryEnqueue(queue, user.get(), nullptr));
    EXPECT_FALSE(GrantPendingRewardsGameAction::TryEnqueue(queue, nullptr, nullptr));
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // The action without a flow to run ends at once, so the queue goes on.
    GrantPendingRewardsGameAction action;
    int ended = 0;
    action.EndEvent.Add([&ended](IGameAction*) { ++ended; });
    action.Start();
    EXPECT_EQ(ended, 1);
}

// ---------------------------------------------------------------- locked tiles

TEST_F(MainMenuTest, ALockedTileShowsWhatIsMissingAndOneWithoutAStatisticsRuleShowsNoCount) {
    // text is what the locked tooltip must read: 10 needed less 4 killed leaves killCount=6, and
    // 500 less 120 leaves pelletCount=380. With withStatistics false the user has no statistics
    // item at all, which counts as zero, so the full 10 are missing. The 50 kills in the pellet
    // case must have no effect.
    struct Case {
        int descriptionId;
        bool withStatistics;
        int32_t kills;
        uint32_t pellets;
        bool unlocked;
        std::string text;
    };
    const std::vector<Case> cases = {
        {30007, true, 4, 0, false, "GameModeEntryLockedTooltipKillCount[killCount=6]"},
        {30007, false, 0, 0, false, "GameModeEntryLockedTooltipKillCount[killCount=10]"},
        {30007, true, 10, 0, true, ""},
        {30008, true, 50, 120, false, "GameModeEntryLockedTooltipPelletCount[pelletCount=380]"},
        {30008, true, 0, 500, true, ""},
        // Locked by an item, not by statistics: locked, with no count and nothing read past the list.
        {30006, true, 99, 999, false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.descriptionId) + " kills " + std::to_string(test.kills));
        UniqueIdCreator::Reset();
        user = std::make_unique<BrenmoorLocalUser>();
        context = std::make_unique<BrenmoorRequirementContext>(*user, MenuName::MainMenu);
        if (test.withStatistics) {
            Statistics().totalKillCount = test.kills;
            Statistics().totalPelletCount = test.pellets;
        }
        const int id = test.descriptionId;
        // Registered again under the same address for each case, with the description id copied
        // into the factory. The references are wired inside the factory, so they are set by the
        // time the tile has been instantiated.
        engine::Templates::Get().Register("Prefabs/Test/Tile", [id](engine::GameObject& root) {
            auto* entry = root.AddComponent<GameModeEntry>();
            entry->gameModeDescriptionReference = id;
            entry->activePanel = engine::GameObject::Create("Active", &root.transform());
            entry->lockedPanel = engine::GameObject::Create("Locked", &root.transform());
            auto* tooltip = entry->lockedPanel->AddComponent<TooltipEntry>();
            tooltip->tooltip = engine::GameObject::Create("Text", &entry->lockedPanel->transform())
                                   ->AddComponent<engine::Text>();
            // A text that no case expects, so a locked tile that leaves the tooltip untouched
            // fails the check.
            tooltip->SetTooltip("stale");
            entry->tooltipEntry = tooltip;
        });
        // No frame runs between here and the checks: the panels and the text have to be settled
        // when Instantiate returns.
        engine::GameObject* tile = engine::Templates::Get().Instantiate("Prefabs/Test/Tile");
        auto* entry = tile->GetComponent<GameModeEntry>();
        ASSERT_NE(entry->gameModeDescription(), nullptr);
        EXPECT_EQ(entry->activePanel->activeSelf(), test.unlocked);
        EXPECT_EQ(entry->lockedPanel->activeSelf(), !test.unlocked);
        if (!test.unlocked) {
            EXPECT_EQ(entry->tooltipEntry->tooltip->text, test.text);
        }
        engine::DestroyImmediate(tile);
    }
}

// ---------------------------------------------------------------- mode buttons

TEST_F(MainMenuTest, AModeButtonShowsItsHelpMenuForTheFirstMatchesThenGoesStraightToThePowerUps) {
    MainMenu* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    SelectGameModeButton* endless = ModeButton(*menu, GameMode::EndlessMode);
    ASSERT_NE(endless, nullptr);
    endless->helpMenuPrefab = kHelp;
    int activations = 0;
    // freeMemory is the last hook of the activation, so counting its calls counts complete
    // activations. It is set after the menu has opened, which leaves the first activation out.
    MainMenuServices::Get().freeMemory = [&activations] { ++activations; };
    // The mode's description shows the help for its first 2 matches.
    for (int played : {0, 1, 2, 3}) {
        SCOPED_TRACE(played);
        Statistics().classicPlayed = played;
        endless->OnClick();
        Frame();
        // With 0 and 1 games played the count is below the limit of 2 and the help shows; at 2 and
        // 3 the click goes straight on. Closing the help with back does not return to the main
        // menu but opens the power-up selection.
        if (played < 2) {
            ASSERT_EQ(TopAddress(), kHelp);
            EXPECT_FALSE(menu->menuBase()->hidden()) << "the help menu covers without hiding";
            EXPECT_EQ(OpenCount(PowerupSelectionMenu::PREFAB), 0);
            MenuBase::topMenu()->OnBackClick();
            Frame();
        }
        EXPECT_EQ(TopAddress(), PowerupSelectionMenu::PREFAB);
        EXPECT_EQ(OpenCount(kHelp), 0);
        EXPECT_EQ(gameManager->selectedGameModeDescription->gameMode, GameMode::EndlessMode);
        EXPECT_TRUE(menu->menuBase()->hidden()) << "the power-up selection hides the main menu";
        // Zeroed just before the selection closes, so only the return to the main menu is counted.
        activations = 0;
        MenuBase::topMenu()->OnBackClick();
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), menu->menuBase());
        EXPECT_EQ(activations, 1) << "coming back from the power-ups runs the activation once";
    }
}

TEST_F(MainMenuTest, ALockedModeOpensNothingAndItsTileShowsItsTooltip) {
    MainMenu* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    SelectGameModeButton* deathMatch = ModeButton(*menu, GameMode::DeathMatch);
    ASSERT_NE(deathMatch, nullptr);
    // Without its help menu, to see the power-up selection refuse the locked mode.
    deathMatch->helpMenuPrefab.clear();
    deathMatch->OnClick();
    Frame();
    EXPECT_EQ(MenuBase::topMenu(), menu->menuBase()) << "the user may not play it yet";
    EXPECT_EQ(MenuBase::OpenMenus().size(), 1u);

    GameModeEntry* tile = nullptr;
    for (auto* entry : menu->gameObject().GetComponentsInChildren<GameModeEntry>(true))
        if (entry->gameModeDescription() != nullptr && entry->gameModeDescription()->gameMode == GameMode::DeathMatch)
            tile = entry;
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->lockedPanel->activeSelf());
    EXPECT_FALSE(tile->activePanel->activeSelf());
    TooltipEntry* tooltip = tile->tooltipEntry;
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->tooltip->text, "GameModeEntryLockedTooltipKillCount[killCount=10]");
    EXPECT_FALSE(tooltip->content->activeSelf());
    tooltip->Show();
    EXPECT_TRUE(tooltip->content->activeSelf());

    // Unlocked since, the tile shows its active panel the next time it is shown.
    Statistics().totalKillCount = 10;
    // Covered and uncovered so that the tile is shown again; it settles which panel is active at
    // that moment.
    MenuBase* cover = MenuBase::Create(kCover, menu->menuBase(), true);
    Frame();
    cover->OnBackClick();
    Frame();
    EXPECT_TRUE(tile->activePanel->activeSelf());
    // The help template was cleared above, so the click that did nothing before now leads straight
    // to the selection.
    deathMatch->OnClick();
    Frame();
    EXPECT_EQ(TopAddress(), PowerupSelectionMenu::PREFAB);
}

// ---------------------------------------------------------------- replay, back key

TEST_F(MainMenuTest, AReplayModeOpensItsPowerUpSelectionOnceWhenTheMenuStarts) {
    // Set before the menu exists, because the menu reads the choice when it starts and clears it.
    MainMenuSelection::selectedGameMode = GameMode::EndlessMode;
    MainMenu* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(MainMenuSelection::selectedGameMode.has_value()) << "consumed";
    EXPECT_EQ(OpenCount(PowerupSelectionMenu::PREFAB), 1);
    EXPECT_EQ(TopAddress(), PowerupSelectionMenu::PREFAB);
    EXPECT_EQ(gameManager->selectedGameModeDescription->gameMode, GameMode::EndlessMode);

    // Back to the menu, and a later main menu, open nothing more.
    MenuBase::topMenu()->OnBackClick();
    Frame();
    engine::DestroyImmediate(&menu->gameObject());
    Frame();
    ASSERT_NE(OpenMainMenu(), nullptr);
    EXPECT_EQ(OpenCount(PowerupSelectionMenu::PREFAB), 0);

    // A replay of a mode still locked is consumed too, opening nothing.
    engine::DestroyImmediate(&MainMenu::instance->gameObject());
    Frame();
    MainMenuSelection::selectedGameMode = GameMode::DeathMatch;
    ASSERT_NE(OpenMainMenu(), nullptr);
    // Cleared although nothing opened; a mode that stayed set could open its selection in some
    // later main menu once it was unlocked.
    EXPECT_FALSE(MainMenuSelection::selectedGameMode.has_value());
    EXPECT_EQ(OpenCount(PowerupSelectionMenu::PREFAB), 0);
}

TEST_F(MainMenuTest, TheBackKeyAsksBeforeQuittingOnlyWhileTheMenuIsOnTop) {
    MainMenu* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    // Opened without hiding the main menu, so the menu is still active and only its place under
    // the dialog keeps it from answering the key.
    MenuBase* dialog = MenuBase::Create(kCover, menu->menuBase(), false);
    Frame();
    PressBack();
    EXPECT_EQ(OpenCount(QuitGameConfirmMenu::PREFAB_NAME), 0) << "a dialog on top keeps the key";
    dialog->OnBackClick();
    Frame();

    PressBack();
    QuitGameConfirmMenu* confirmation = menu->quitConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(OpenCount(QuitGameConfirmMenu::PREFAB_NAME), 1);
    EXPECT_FALSE(menu->menuBase()->hidden());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game pauses while it asks";
    // Neither a second confirmation nor a quit may come from pressing back again; here it takes
    // OnConfirmClick to reach the quitApplication hook that counts quits.
    PressBack();
    EXPECT_EQ(OpenCount(QuitGameConfirmMenu::PREFAB_NAME), 1) << "the confirmation is on top now";
    EXPECT_EQ(quits, 0);
    confirmation->OnConfirmClick();
    Frame();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace brenmoor::test
