// The dialogs, the lobby menus, the rate-the-app questions and the mode result screens as a
// player meets them over the main menu, on the offline backend and the headless display: every
// text they show is a shipped text, and every widget has a size and lies on the screen. A few
// are compared with stored pictures.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "backend/nodes/ServerResultNode.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/nodes/SocialNode.h"
#include "ui/standins/IMatchMenus.h"
#include "core/localization/ILocalization.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/BrenmoorMenuUtils.h"
#include "menus/ErrorMenus.h"
#include "menus/shop/PurchaseFailMenu.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/lobby/GameModeLogo.h"
#include "menus/lobby/InboxLobbyInviteEntry.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/lobby/LobbyInviteMenu.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchLoadingMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/modes/DaruzIdezazMenus.h"
#include "menus/modes/EndlessMenus.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/rateapp/RateAppMenus.h"
#include "menus/video/FullscreenYoutubePlayer.h"
#include "menus/vip/VipMenus.h"
#include "meta/shop/PromoGifts.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/InboxMessage.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuGameActions.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor::testing {
namespace {

// The display is created at this size and Faults measures against it, so both must use the same
// constants.
constexpr int kWidth = engine::Screen::kReferenceSize.x;
constexpr int kHeight = engine::Screen::kReferenceSize.y;

// Every chance failing and every draw at the low end: the lobby's drawn code is always the same.
class LowDraws final : public engine::IRandomSource {
public:
    // A chance written as Value() < p comes out true just for p above 0.99.
    float Value() override { return 0.99f; }
    // A draw from 0 up to 36 gives 0, and one from 5 up to 9 gives 5.
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
};

// A match under way for the result screens: connected, nobody known by id, the local snake 0.
class StillMatch final : public IModeMenuMatch {
public:
    void SetGameUIsVisible(bool) override {}
    void SetIngameUIPanelVisible(bool) override {}
    void Quit(std::optional<GameMode>) override {}
    void SendEndMatchEvent(bool) override {}
    bool HasPlayerEarnedAnyRewards() const override { return false; }
    void Revive(const PowerUpDescription*) override {}
    void EnablePlayerCamera() override {}
    // The cases rely on this id: a killer numbered 7 is another snake, a killer numbered 0 is the
    // player's own fault.
    int localSnakeId() const override { return 0; }
    // No id has a model behind it, so the result screens must manage with null here and for the
    // local player.
    PlayerModel* GetPlayer(int) const override { return nullptr; }
    PlayerModel* localPlayer() const override { return nullptr; }
    bool IsBot(const std::string&) const override { return true; }
    bool IsClientConnected() const override { return connected; }
    engine::Event<>& ClientDisconnectedEvent() override { return disconnected_; }
    engine::Event<int, int>& SnakeKilledEvent() override { return killed_; }
    engine::Camera* uiCamera() const override { return nullptr; }
    double Now() const override { return 0.0; }
    // Public so that a case can cut the connection before it opens its menu; the loop over the
    // cases sets it back afterwards.
    bool connected = true;

private:
    // Handed out by reference, so the match has to outlive the menus that subscribe to them.
    // Nothing in this class raises them.
    engine::Event<> disconnected_;
    engine::Event<int, int> killed_;
};

// The shipped Endless rules: their power-ups on offer; a revive is never paid for here.
class ShippedEndless final : public IEndlessRound {
public:
    float lastGameDuration() const override { return 60.0f; }
    // Follows the order of the mode's critter list and skips null entries. Without an Endless
    // description the list is empty, which shows up as a menu without power-ups instead of a crash
    // here.
    std::vector<const PowerUpDescription*> offeredPowerUps() const override {
        std::vector<const PowerUpDescription*> offered;
        const auto* mode = DescriptionDatabase::instance().FindDescription<GameModeDescription>(
            [](const GameModeDescription& d) { return d.gameMode == GameMode::EndlessMode; });
        if (mode != nullptr)
            for (const PowerUpCritterDescription* critter : mode->powerUpCritters)
                if (critter != nullptr) offered.push_back(critter->powerUpDescription);
        return offered;
    }
    // Null stands for no revive request having been started, and the completion callback isn't
    // called.
    std::shared_ptr<IModeReviveRequest> TryRevive(const PowerUpDescription*, std::function<void()>) override {
        return nullptr;
    }
};

// A lobby invite from a friend whose profile is in, and its row in the inbox's canvas.
struct SentBy final : SocialNode {
    // The same id as the sender named in the invite messages below. The row's picture test expects
    // the name "Ann" from this node.
    std::string GetUserId() const override { return "ann"; }
    std::string GetName() const override { return "Ann"; }
};

// The sender is attached before the row is made, so the row can show the name from the start. The
// result sits inside the canvas created here, so destroying it alone would leave the canvas
// behind; Root finds the object to destroy.
engine::Component* InboxRow(LobbyInviteInboxMessage& message) {
    engine::GameObject* inbox = engine::GameObject::Create("Inbox");
    dialog_look::ScaledCanvas(*inbox);
    message.SetOriginSocialEntry(std::make_shared<SentBy>());
    return InboxLobbyInviteEntry::Create(message, &inbox->transform());
}

// Climbs to the topmost parent, since a component may sit deep inside what its Create built. Null
// passes through, so that a menu that failed to open ends in the caller's assertion.
engine::GameObject* Root(engine::Component* component) {
    if (component == nullptr) return nullptr;
    engine::GameObject* object = &component->gameObject();
    while (object->transform().parent() != nullptr) object = &object->transform().parent()->gameObject();
    return object;
}

// Parents come before their children. An inactive object ends the descent, so a hidden panel and
// what it holds are left out of the checks even if its children are active themselves.
void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.activeSelf()) return;
    out.push_back(&object);
    for (engine::Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

// StartAtMainMenu has to come first in a test, since the display is null before it. It asserts
// inside a helper, which returns from the helper alone, so the tests wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
struct Dialogs : Startup {
    Dialogs() { BackendStandIn::Set(nullptr); }
    // Drawing is detached before the display goes. The random source has to be put back here too,
    // because the engine would otherwise keep a pointer to draws_, which dies with this fixture.
    ~Dialogs() override {
        ui.Unsubscribe();
        if (previous_ != nullptr || drawsSet_) engine::Random::SetSource(previous_);
    }

    // The game at its main menu, drawn by the headless display.
    void StartAtMainMenu() {
        engine::DisplaySettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.rasterize = false;  // the picture rasterises its frame alone
        std::string why;
        display = engine::Display::Create(engine, settings, &why);
        ASSERT_TRUE(display) << why;
        // Attached before Launch, so the menus are drawn from the game's first frame on.
        ui = engine::UiRenderer::Attach(display->sceneRenderer());
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
    }
    // Meant to run once in a test: a second call would record draws_ itself as the source to
    // restore.
    void FixDraws() {
        previous_ = engine::Random::SetSource(&draws_);
        drawsSet_ = true;
    }

    // What is wrong with the menu as shown: texts that are empty where a key fills them or
    // still a key, and widgets without a size or off the screen.
    static std::vector<std::string> Faults(engine::GameObject& menu) {
        // An empty list means the menu passed. One widget can add several entries, since the
        // checks don't stop at the first fault.
        std::vector<std::string> faults;
        auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
        // Without the real localization the text checks would mean nothing, so its absence is
        // reported as a fault instead of passing quietly.
        if (localization == nullptr) return {"no shipped texts loaded"};
        std::vector<engine::GameObject*> objects;
        Collect(menu, objects);
        for (engine::GameObject* object : objects) {
            const std::string& name = object->name();
            if (auto* text = object->GetComponent<engine::Text>(); text != nullptr && text->enabled()) {
                // The text is looked up as if it were a key. If a menu shows
                // "ReceivedGiftMenuTitle", Get returns the translated title, which differs, so a
                // raw key is on the screen. Ordinary words come back unchanged and pass.
                const std::string& shown = text->text;
                auto* localize = object->GetComponent<LocalizeText>();
                if (localize != nullptr && shown.empty()) faults.push_back(name + ": empty text");
                // Checked apart from the empty text, so that a misspelt key is named even when the
                // widget shows something.
                if (localize != nullptr && !localization->HasKey(localize->localizationIdentifier))
                    faults.push_back(name + ": no shipped text for \"" + localize->localizationIdentifier + "\"");
                // A key whose text differs from it, or the widget's own name standing for a text.
                if (!shown.empty() && (localization->Get(shown) != shown || (shown == name && !localization->HasKey(name))))
                    faults.push_back(name + ": shows its key \"" + shown + "\"");
                // An unwrapped text runs out of its widget.
                auto* box = object->GetComponent<engine::RectTransform>();
                // Wrapped texts are exempt, as they break into lines. One unit of excess is
                // allowed: in a widget 200 wide, a text of 201 passes and one of 202 is reported.
                if (box != nullptr && text->horizontalOverflow == engine::HorizontalWrapMode::Overflow &&
                    text->preferredWidth() > box->rect().size.x + 1.0f)
                    faults.push_back(name + ": \"" + shown + "\" is wider than its widget");
            }
            // Plain containers draw nothing, so their size and place don't matter.
            if (object->GetComponent<engine::Graphic>() == nullptr) continue;
            auto* rect = object->GetComponent<engine::RectTransform>();
            // There is nothing to measure without a rectangle, so the size and position checks are
            // skipped for this object.
            if (rect == nullptr) {
                faults.push_back(name + ": no rectangle");
                continue;
            }
            const engine::Rect& screen = rect->screenRect();
            // The limit is one pixel and not zero, so a widget squeezed to a fraction of a pixel
            // is caught as well.
            if (screen.size.x < 1.0f || screen.size.y < 1.0f) faults.push_back(name + ": no size");
            // Leaves room for rounding at the edges: a left edge at -1 passes, one at -1.5 is
            // reported. A widget has to lie on the screen as a whole, so one that sticks out
            // partly is a fault too.
            constexpr float kSlack = 1.0f;
            if (screen.min.x < -kSlack || screen.min.y < -kSlack || screen.max().x > kWidth + kSlack ||
                screen.max().y > kHeight + kSlack)
                faults.push_back(name + ": off the screen");
        }
        return faults;
    }

    // The picture drawn now against the stored one.
    void ExpectDrawnAsStored(const std::string& picture) {
        // The full name is needed: inside the class, this method hides the free function of the
        // same name.
        brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {picture});
    }

    // The party lobby, created from the play-with-friends menus as the player does.
    LobbyMenu* OpenLobby() {
        // The draws are fixed before the code menu is created, so the lobby code comes out the
        // same and the stored picture can match.
        FixDraws();
        CreateLobbyStep2Menu* create = CreateLobbyStep2Menu::Create(GameMode::DeathMatch, nullptr);
        // A missing menu or a code the menu itself would refuse ends here with null, before a
        // lobby is asked for.
        if (create == nullptr || !create->IsValueValid(create->gameCodeInput)) return nullptr;
        create->TryCreateLobby();
        LobbyMenu* menu = nullptr;
        // The lobby doesn't open within the call, so frames are run until it exists and lists at
        // least one entry. An empty lobby would otherwise be measured and drawn.
        RunUntil(
            [&] {
                menu = engine::FindObjectOfType<LobbyMenu>();
                return menu != nullptr && !menu->Entries().empty();
            },
            60 * 30);
        return menu;
    }

    // Declared before the subscription, so the display is destroyed after it.
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;

private:
    LowDraws draws_;
    engine::IRandomSource* previous_ = nullptr;
    // Needed besides previous_, because null is a possible earlier source and must be restored as
    // well.
    bool drawsSet_ = false;
};

// The name goes into the failure trace. The function is called once per language, so it has to
// build a new menu on each call.
struct Case {
    const char* name;
    std::function<engine::Component*()> open;
};

// For menus that are opened by their prefab alone, on top of whichever menu is uppermost at that
// moment. A null result travels on to the caller's check.
engine::Component* Chained(const char* prefab) {
    MenuBase* menu = MenuBase::Create(prefab, MenuBase::topMenu(), true);
    return menu;
}

// Opens each case in each shipped language and collects the faults of what is shown. The case
// functions hold references to the locals declared ahead of them, so those have to stay above the
// table and live as long as it does.
TEST_F(Dialogs, EveryDialogShowsShippedTextsAndLiesOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    std::vector<std::string> friends;
    // Gives the reload case an error to report, while the maintenance case gets a node with its
    // default values.
    ServerResultNode failed;
    failed.error = "ServerError";
    failed.errorDetail = "timeout";
    const ServerResultNode maintenance;
    StillMatch match;
    ShippedEndless endlessRules;
    // Holds pointers to the two objects above, so they must outlive the menus made from it.
    const EndlessMenuContext endless{&match, &endlessRules, nullptr};
    // Shared by all the languages: the inbox case sets its sender anew each time it builds a row.
    auto invite = std::make_shared<LobbyInviteInboxMessage>("m1", "ann", GameMode::DeathMatch, "K7QX2A");
    // A promo gift whose text is a text key: shown in the player's language.
    PromoGiftDescription promo;
    promo.customText = "ReceivedGiftMenuTitle";
    // The join-friend error as the queue shows it, the reason's text as its message.
    std::vector<std::unique_ptr<ShowJoinFriendConnectionErrorMenuGameAction>> joinErrors;
    // The action doesn't return the menu it opens, so the uppermost menu is taken after Start. The
    // actions are collected in joinErrors and so outlive their menus.
    const auto joinFriendError = [&joinErrors](JoinFriendError reason) -> engine::Component* {
        joinErrors.push_back(std::make_unique<ShowJoinFriendConnectionErrorMenuGameAction>(reason, "ann"));
        joinErrors.back()->Start();
        MenuBase* menu = MenuBase::topMenu();
        // Counted because the loop would otherwise pass without checking anything if the menu had
        // no such child, and a second message would go unnoticed.
        int messages = 0;
        for (engine::Transform* child : menu->gameObject().transform().children()) {
            if (child->gameObject().name() != "MessageText") continue;
            ++messages;
            // The enumerator's name is the text key: PresenceNotOnline is looked up as
            // "PresenceNotOnline" in the language now loaded.
            EXPECT_EQ(child->gameObject().GetComponent<engine::Text>()->text,
                      ILocalization::instance()->Get(std::string(engine::EnumName(reason))));
        }
        EXPECT_EQ(messages, 1);
        return menu;
    };
    // A case may change friends or match while it opens. The loop undoes both after each case, so
    // the entries don't depend on their order.
    const std::vector<Case> cases = {
        {"ad error", [] { return AdErrorMenu::Create("NoFill", nullptr); }},
        {"purchase fail", [] { return PurchaseFailMenu::Create(PurchaseFailMenu::RESTORED_PURCHASE_ERROR, nullptr); }},
        {"generic error",
         [] { return GenericErrorMenu::Create(ILocalization::instance()->Get("ScreenshotFailed"), nullptr); }},
        {"server error", [] { return ServerErrorMenu::Create(LobbyMenu::LostConnection, nullptr); }},
        {"old version error",
         [] {
             return ServerErrorMenu::Create(StartLobbyMenu::VersionAheadTemplate, StartLobbyMenu::VersionAheadMessage,
                                            nullptr);
         }},
        {"reload", [&] { return ServerErrorReloadMenu::Create("UserService", "GetOrCreateUser", &failed); }},
        {"maintenance", [&] { return ServerMaintenanceMenu::Create(maintenance); }},
        {"session", [] { return SessionInvalidMenu::Create(); }},
        {"update", [] { return UpdateGameMenu::Create(); }},
        {"save corruption", [] { return SaveDataCorruptionMenu::Create("SaveDataCorrupted"); }},
        {"offline reload", [] { return OfflineReloadMenu::TryCreate(); }},
        {"connection error",
         [] {
             return ConnectionErrorMenu::Create(ConnectionErrorMenu::SERVER_DISCONNECTION_ERROR_MESSAGE,
                                                MenuBase::topMenu(), "");
         }},
        {"cancel ad", [] { return CancelAdMenu::Create(MenuBase::topMenu(), nullptr); }},
        {"loading", [] { return LoadingMenu::Create(MenuBase::topMenu()); }},
        {"lobby notification",
         [] { return LobbyNotificationMenu::Create(LobbyMenu::PromotedToLeader, nullptr); }},
        {"lobby invite", [] { return LobbyInviteMenu::Create(nullptr, nullptr); }},
        {"lobby invite with friends",
         [&] {
             // Filled as the case opens, before Create. The friendIds hook below returns a copy of
             // whatever the list holds when it is asked, so the plain invite case above still sees
             // no friends.
             friends = {"ann", "bob"};
             return LobbyInviteMenu::Create(nullptr, nullptr);
         }},
        {"power-up choice", [] { return PowerupSelectionMenu::TryCreate(GameMode::EndlessMode); }},
        {"lobby invite confirm", [] { return LobbyInviteConfirmMenu::Create("ABC123", "Ann", "DeathMatch"); }},
        {"play with friends", [] { return PlayWithFriendsMenu::Create(); }},
        {"create lobby", [] { return CreateLobbyStep1Menu::Create(MenuBase::topMenu()); }},
        {"create lobby code", [] { return CreateLobbyStep2Menu::Create(GameMode::DeathMatch, nullptr); }},
        {"join lobby", [] { return ManualJoinLobbyMenu::Create(MenuBase::topMenu()); }},
        {"rate app", [] { return RateAppMenu::Create(nullptr, true, nullptr); }},
        {"rate app positive",
         [] { return RateAppPositiveMenu::Create(nullptr, true, nullptr, MenuBase::topMenu()); }},
        {"rate app negative",
         [] { return RateAppNegativeMenu::Create(nullptr, false, nullptr, MenuBase::topMenu()); }},
        {"ad privacy", [] { return AdPrivacyConsentMenu::Create(nullptr, true, nullptr); }},
        {"fake advert",
         [] {
             // Made straight from its template. A missing template gives null and fails the case
             // by name.
             engine::GameObject* ad = engine::Templates::Get().TryInstantiate(FakeAdView::PREFAB, nullptr);
             return ad != nullptr ? ad->GetComponent<FakeAdView>() : nullptr;
         }},
        {"video", [] { return FullscreenYoutubePlayer::Create(); }},
        {"endless match lobby", [] { return Chained(EndlessLobbyMenu::PREFAB); }},
        {"deathmatch lobby", [] { return Chained(DeathMatchLobbyMenu::PREFAB); }},
        {"join friend lobby", [] { return Chained(JoinFriendLobbyMenu::PREFAB); }},
        {"inbox lobby invite", [&] { return InboxRow(*invite); }},
        {"endless game over",
         [&] { return EndlessGameOverMenu::Create(endless, 1234, 3, 7, SnakeDeathType::BodyCollision); }},
        {"endless restart", [&] { return EndlessGameOverRestartMenu::Create(endless, 7); }},
        {"endless restart, own fault", [&] { return EndlessGameOverRestartMenu::Create(endless, 0); }},
        {"endless restart, connection lost",
         [&] {
             // Must be set before Create, which is given the same match as the other restart
             // cases. The killer is again snake 7, so the lost connection is the sole difference
             // from the first of them.
             match.connected = false;
             return EndlessGameOverRestartMenu::Create(endless, 7);
         }},
        {"daruzidezaz game over",
         [&] { return DaruzIdezazGameOverMenu::Create({&match}, 12, 345, 2, 7, SnakeDeathType::HeadCollision); }},
        {"daruzidezaz end", [&] { return DaruzIdezazEndLoseMenu::Create({&match}); }},
        {"daruzidezaz victory", [&] { return DaruzIdezazVictoryMenu::Create({&match}, 345, 2); }},
        {"daruzidezaz spectate", [&] { return DaruzIdezazSpectateMenu::Create({&match}); }},
        {"spectating", [] { return SpectatingModeOverlay::Create(nullptr, nullptr); }},
        {"not enough coins", [] { return Chained(NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB); }},
        {"not enough gems", [] { return Chained(NotEnoughResourceMenus::NOT_ENOUGH_CASH_MENU_PREFAB); }},
        {"not enough tokens", [] { return Chained(NotEnoughResourceMenus::NOT_ENOUGH_TOKENS_MENU_PREFAB); }},
        {"google play unavailable", [] { return GooglePlayUnavailableMenu::Create("GooglePlayLoginTip"); }},
        {"game center unavailable", [] { return GameCenterUnavailableMenu::Create("GameLoginIOSLogoutTip"); }},
        {"friend not online", [&] { return joinFriendError(JoinFriendError::PresenceNotOnline); }},
        {"friend's match full", [&] { return joinFriendError(JoinFriendError::ServerFull); }},
        {"another region", [] { return GameJoinDifferentRegionMenu::Create(nullptr, nullptr); }},
        {"leave the match", [] { return Chained(QuitGameConfirmMenu::PREFAB_NAME); }},
        {"customer-service gift",
         [] {
             // Plain words and not a key, unlike the promo gift's text, so they have to appear the
             // same in each language.
             auto gift = std::make_shared<SendGiftMessagePayload>();
             gift->text = "Sorry for the trouble";
             return CustomerServiceGiftMenu::Create("m1", gift, nullptr);
         }},
        {"received gift", [&] { return ReceivedGiftMenu::Create(promo, nullptr); }},
        {"vip qualify", [] { return QualifyVipMenu::Create(nullptr); }},
        {"vip accept", [] { return AcceptVipMenu::Create(nullptr, MenuBase::topMenu()); }},
        {"vip gift", [] { return VipGiftMenu::Create(nullptr); }},
        {"piggy bank", [] { return Chained(PiggyBankMenu::PREFAB_PATH); }},
        {"piggy bank bought", [] { return PiggyBankPurchaseConfirmMenu::Create(1200); }},
    };
    // Friends to invite for the case that has some: their profiles arrive at once.
    const LobbyInviteServices rootInvites = LobbyInviteServices::Get();
    // The hooks capture locals of this test, so the copy taken above has to be put back before the
    // test ends.
    LobbyInviteServices::Get().friendIds = [&] { return friends; };
    // Answers within the call, with one record for each id in the order asked. Just the user id is
    // filled in.
    LobbyInviteServices::Get().getSocials = [](const std::vector<std::string>& ids, auto callback) {
        std::vector<std::shared_ptr<SocialNode>> records;
        for (const std::string& id : ids) {
            auto record = std::make_shared<SocialNode>();
            record->userId = id;
            records.push_back(std::move(record));
        }
        callback(std::move(records));
    };
    // In every shipped language: a text missing from one shows its key there.
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    const std::vector<std::string> languages = localization->GetSupportedLanguageCodes();
    // With a single language the loop would say nothing about texts missing from the others.
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& language : languages) {
        // Loaded before the menus open, so that they are filled in this language from the
        // beginning.
        localization->LoadLanguage(language);
        // If the load had no effect, the loop would test the former language twice under a wrong
        // name.
        ASSERT_EQ(localization->languageCode(), language);
        for (const Case& c : cases) {
            // A failure reads, for example, "en: ad error", which names both the language and the
            // case to look at.
            SCOPED_TRACE(language + ": " + c.name);
            engine::GameObject* menu = Root(c.open());
            ASSERT_NE(menu, nullptr);
            // Gives the new menu a few frames to start, fill its texts and be laid out before it
            // is measured.
            for (int i = 0; i < 3; ++i) Frame();
            // Recorded without stopping, so a single run lists the faults of the remaining cases
            // and languages too.
            for (const std::string& fault : Faults(*menu)) ADD_FAILURE() << fault;
            // Removed at once, because many cases chain themselves to the uppermost menu and would
            // otherwise build on this one.
            engine::DestroyImmediate(menu);
            // Back to the state the other cases expect: no friends to invite and a connected
            // match.
            friends.clear();
            match.connected = true;
            Frame();
        }
    }
    // The root's own hooks return before the lobby is opened, so the lobby works with the real
    // ones.
    LobbyInviteServices::Get() = rootInvites;
    localization->LoadLanguage("en");
    // The party lobby itself, with its leader's row.
    LobbyMenu* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    SCOPED_TRACE("lobby");
    for (const std::string& fault : Faults(lobby->gameObject())) ADD_FAILURE() << fault;
}

TEST_F(Dialogs, TheConnectionErrorIsDrawnAsStored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    // As a match does when its server goes: back to the main menu, then the dialog.
    BrenmoorMenuUtils::ShowConnectionErrorMenu(ConnectionErrorMenu::SERVER_DISCONNECTION_ERROR_MESSAGE, nullptr,
                                               nullptr, AnalyticsErrorMessage::DisconnectedGameServer);
    // The dialog comes some frames after the call, once the main menu is back, so the test waits
    // for it to exist.
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<ConnectionErrorMenu>() != nullptr; }));
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored("connection_error_dialog");
}

TEST_F(Dialogs, TheLobbyIsDrawnAsStored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    // A null lobby ends the test here, before a picture of the main menu could be compared by
    // mistake.
    ASSERT_NE(OpenLobby(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored("lobby_menu");
}

TEST_F(Dialogs, ThePowerUpChoiceListsItsRowsUnderEachOtherAndIsDrawnAsStored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    PowerupSelectionMenu* menu = PowerupSelectionMenu::TryCreate(GameMode::EndlessMode);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    const std::vector<PowerupSelectionEntry*> rows = menu->powerUpSelectionPanel->entries();
    // The Endless mode is expected to offer four power-ups; a change to its shipped list shows
    // here before the picture differs.
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->GetName());
        // Each row names its power-up in the player's language, below the one before.
        EXPECT_EQ(rows[i]->nameText->text, ILocalization::instance()->Get(rows[i]->GetName()));
        // Screen heights grow upwards, so a row's top edge is its max().y and must not lie above
        // the bottom of the row before it. Half a pixel is allowed: with that bottom at 400, a top
        // of 400.5 passes and 401 fails.
        const engine::Rect& box = engine::RectOf(rows[i]->gameObject()).screenRect();
        // Rows collapsed to no height would satisfy the order check below, so a real height is
        // required first.
        EXPECT_GT(box.size.y, 20.0f);
        if (i > 0) {
            EXPECT_LE(box.max().y, engine::RectOf(rows[i - 1]->gameObject()).screenRect().min.y + 0.5f);
        }
        // A new player owns none: the price shows.
        EXPECT_TRUE(rows[i]->costPanel->activeSelf());
        EXPECT_FALSE(rows[i]->useButton->activeSelf());
    }
    // Choosing a row marks it.
    rows[1]->toggle->SetIsOn(true);
    // One frame passes between the choice and the checks, so the panel and the marks can follow
    // the toggle.
    Frame();
    EXPECT_EQ(menu->powerUpSelectionPanel->GetSelectedPowerUp(), rows[1]->powerUpDescription);
    EXPECT_TRUE(rows[1]->toggle->graphic->enabled());
    // The mark has to belong to the chosen row alone, so a neighbour is checked as well.
    EXPECT_FALSE(rows[0]->toggle->graphic->enabled());
    // Measured with a row selected, so the selection mark is among the widgets checked.
    for (const std::string& fault : Faults(*Root(menu))) ADD_FAILURE() << fault;
    ExpectDrawnAsStored("powerup_selection_menu");
}

TEST_F(Dialogs, TheEndlessRestartMenuAndAnInboxInviteRowAreDrawnAsStored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    StillMatch match;
    ShippedEndless endlessRules;
    // Killer 7 differs from the local snake's id 0, so the menu takes the revenge side and not the
    // one for the player's own fault.
    EndlessGameOverRestartMenu* menu = EndlessGameOverRestartMenu::Create({&match, &endlessRules, nullptr}, 7);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    // Killed by another snake: revenge, the power-ups under it, and the way to respawn.
    EXPECT_EQ(menu->state(), EndlessGameOverRestartMenu::State::Choosing);
    EXPECT_TRUE(menu->revengePanel->activeInHierarchy());
    EXPECT_FALSE(menu->suicidePanel->activeInHierarchy());
    // Compared with the rules and not with a fixed number, so the menu must list exactly as many
    // as the round offers.
    EXPECT_EQ(menu->powerUpSelectionPanel->entries().size(), endlessRules.offeredPowerUps().size());
    EXPECT_TRUE(menu->restartButton->activeInHierarchy());
    // StillMatch starts out connected, so the panel for a lost connection has to stay hidden.
    EXPECT_FALSE(menu->connectionErrorPanel->activeInHierarchy());
    ExpectDrawnAsStored("endless_restart_menu");
    // Removed before the row is built, so that the second picture doesn't show this menu as well.
    engine::DestroyImmediate(&menu->gameObject());
    Frame();

    // Made shared, as the inbox holds its messages: the row keeps only a weak handle.
    auto invite = std::make_shared<LobbyInviteInboxMessage>("m1", "ann", GameMode::DeathMatch, "K7QX2A");
    // InboxRow returns a plain component, and the cast is needed to reach the row's own fields. It
    // gives null both for a failed creation and for another type.
    auto* row = dynamic_cast<InboxLobbyInviteEntry*>(InboxRow(*invite));
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    // The name comes from the sender's profile, the code from the message itself, so the two lines
    // check both sources.
    EXPECT_EQ(row->originNameText->text, "Ann");
    EXPECT_EQ(row->gameCodeText->text, "K7QX2A");
    // The logo is put in while the row is built, so it is searched for below its container.
    EXPECT_NE(row->gameModeContainer->gameObject().GetComponentInChildren<GameModeLogo>(), nullptr);
    ExpectDrawnAsStored("inbox_lobby_invite_row");
}

TEST_F(Dialogs, TheRateAppQuestionIsDrawnAsStored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    // Created for its effect on the screen: the returned pointer serves just to show that the menu
    // opened.
    ASSERT_NE(RateAppMenu::Create(nullptr, true, nullptr), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored("rate_app_menu");
}

}  // namespace
}  // namespace brenmoor::testing
