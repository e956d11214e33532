// Which name and picture a player badge shows of a player with a Facebook identity, for the
// viewer's relation to that player, and how it follows sign-in and late answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/utils/RawImage.h"
#include "data/nodes/ISocialEntry.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/TextMesh.h"
#include "ui/widgets/PlayerBadgeFacebook.h"

namespace brenmoor {
namespace player_badge_facebook_test {
namespace {

// A player as the badge sees one, with every answer set by the test. Avatar and flag are null, so
// names and Facebook pictures are all that can differ between entries.
struct Entry final : ISocialEntry {
    std::string userId, name, facebookId;
    // What the player allows, name and picture apart from each other.
    bool useName = false, useAvatar = false;
    const AvatarDescription* avatar() const override { return nullptr; }
    const FlagDescription* flag() const override { return nullptr; }
    std::string GetUserId() const override { return userId; }
    std::string GetName() const override { return name; }
    bool GetUseFacebookAvatar() const override { return useAvatar; }
    bool GetUseFacebookName() const override { return useName; }
    std::string GetFacebookId() const override { return facebookId; }
};

// A Facebook identity whose picture can be there at once, through picture, or come later, when a
// test invokes arrived.
struct User final : PlayerBadgeFacebookUser {
    std::string userId;
    // Optional, so a test can take a name away with reset().
    std::optional<std::string> first, last;
    std::shared_ptr<engine::Texture> picture;
    // Its Count() shows the tests whether a badge is still listening for the picture.
    engine::Event<const std::shared_ptr<engine::Texture>&> arrived;
    std::string id() const override { return userId; }
    std::optional<std::string> firstName() const override { return first; }
    std::optional<std::string> lastName() const override { return last; }
    std::shared_ptr<engine::Texture> TryGetPicture() override { return picture; }
    engine::Subscription OnPictureAvailable(PictureCallback callback) override {
        return arrived.Subscribe(std::move(callback));
    }
};

// Stands in for the Facebook service and records what the badge asks of it. By default a look-up
// is answered inside the call; with hold set, the test delivers the answer later.
struct FakeFacebook final : IPlayerBadgeFacebook {
    bool signedIn = true;
    std::string localId = "fb-me";
    std::set<std::string> friends;
    // Kept apart, so an id from bots is found only when the badge asks for a bot.
    std::map<std::string, std::shared_ptr<User>> users, bots;
    // Answers at once unless held; held answers wait in `pending`.
    bool hold = false;
    std::vector<std::function<void()>> pending;
    // The ids asked for, in order, with "bot:" in front when the bot table was meant.
    std::vector<std::string> lookups;
    // Counts cancelled held look-ups; one answered at once returns an empty function and cannot be
    // cancelled.
    int cancels = 0;
    // Invoking it does not touch signedIn, so a test sets that first and then announces it.
    engine::Event<bool> authentication;

    bool isSignedIn() const override { return signedIn; }
    std::string localFacebookId() const override { return localId; }
    bool IsFriend(const std::string& id) const override { return friends.count(id) != 0; }
    engine::Subscription OnAuthentication(std::function<void(bool)> callback) override {
        return authentication.Subscribe(std::move(callback));
    }
    std::function<void()> GetUserInfo(const std::string& id, bool bot, LookupCallback callback) override {
        lookups.push_back((bot ? "bot:" : "") + id);
        auto& table = bot ? bots : users;
        auto found = table.find(id);
        // An unknown id is answered too, with a null user.
        PlayerBadgeFacebookUserPtr user = found != table.end() ? found->second : nullptr;
        // Holds its own copies of the callback and the user, so it can run long after this call
        // has returned.
        auto answer = [callback, user] { callback(user); };
        if (!hold) {
            // The callback runs before the caller has received its cancel function.
            answer();
            return {};
        }
        pending.push_back(answer);
        // Cancelling only counts and leaves the answer in pending. That lets a test deliver a
        // cancelled answer and see that the badge ignores it.
        return [this] { ++cancels; };
    }
};

std::shared_ptr<User> MakeUser(std::string id, std::string first, std::string last) {
    auto user = std::make_shared<User>();
    user->userId = std::move(id);
    user->first = std::move(first);
    user->last = std::move(last);
    return user;
}

// Sets up a badge with an avatar image, a separate name label and a small cast of identities: the
// viewer, a friend, a stranger, one with a long name and a bot.
class PlayerBadgeFacebook : public engine::testing::EngineTest {
protected:
    PlayerBadgeFacebook() {
        // The process id keeps test processes running side by side out of each other's
        // preferences; the removal below clears what an earlier process with the same id left
        // behind.
        dir = std::filesystem::temp_directory_path() / ("badge_facebook_prefs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
        engine::GameObject* root = engine::GameObject::Create("Badge");
        engine::RectOf(*root).sizeDelta = {100.0f, 100.0f};
        badge = root->AddComponent<PlayerBadge>();
        engine::GameObject* avatar = engine::GameObject::Create("Avatar", &root->transform());
        engine::RectOf(*avatar);
        badge->avatarImage = avatar->AddComponent<engine::Image>();
        // Not set as the badge's nameLabel; the tests hand it to Initialize instead.
        label = engine::GameObject::Create("Name", &root->transform())->AddComponent<engine::Text>();
        facebook.users = {{"fb-me", MakeUser("fb-me", "Ann", "Lee")},
                          {"fb-friend", MakeUser("fb-friend", "Bob", "Ray")},
                          {"fb-stranger", MakeUser("fb-stranger", "Cid", "Moe")},
                          {"fb-long", MakeUser("fb-long", "Maximiliano-Alejandro", "Ortiz")}};
        facebook.bots = {{"fb-bot", MakeUser("fb-bot", "Dora", "Vik")}};
        facebook.friends = {"fb-friend"};
        // Makes an entry with the user id "me" the viewer's own. Its Facebook id, "fb-me", matches
        // localId above.
        PlayerBadge::SetLocalUserIdSource([] { return std::string("me"); });
        IPlayerBadgeFacebook::SetCurrent(&facebook);
    }
    // Withdraws the global pointers first, while the service and the store they point to still
    // exist, and then deletes the directory.
    ~PlayerBadgeFacebook() override {
        IPlayerBadgeFacebook::SetCurrent(nullptr);
        PlayerBadge::SetLocalUserIdSource(nullptr);
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    // The game name is "game-" and the user id, so the label's text tells at once whether the game
    // name or a Facebook name was chosen.
    static Entry Make(std::string userId, std::string facebookId, bool useName, bool useAvatar = false) {
        Entry entry;
        entry.userId = userId;
        entry.name = "game-" + userId;
        entry.facebookId = std::move(facebookId);
        entry.useName = useName;
        entry.useAvatar = useAvatar;
        return entry;
    }
    // Called only by the picture test; the other tests run without setting a Facebook image.
    RawImage* AddFacebookImage() {
        engine::GameObject* object = engine::GameObject::Create("FacebookImage", &badge->transform());
        engine::RectOf(*object);
        badge->facebookImage = object->AddComponent<RawImage>();
        return badge->facebookImage;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    FakeFacebook facebook;
    PlayerBadge* badge = nullptr;
    engine::Text* label = nullptr;
};

// Each row gives an entry, the viewer's situation, the expected label and the exact look-ups. The
// look-ups matter as much as the name: where the Facebook name may not be shown, nobody is asked
// for. The long first name has 21 characters, of which 16 are kept before the three dots.
TEST_F(PlayerBadgeFacebook, TheNameShownFollowsWhatThePlayerAllowsAndWhatTheViewerMaySee) {
    const struct {
        const char* what;
        Entry entry;
        bool bot;
        bool signedIn;
        const char* name;
        // An empty list demands that no look-up was made.
        std::vector<std::string> lookups;
    } cases[] = {
        {"own player using the Facebook name", Make("me", "fb-me", true), false, true, "Ann Lee", {"fb-me"}},
        {"own player not using it", Make("me", "fb-me", false), false, true, "game-me", {}},
        {"friend not using it still shows the full name", Make("f", "fb-friend", false), false, true, "Bob Ray",
         {"fb-friend"}},
        {"stranger using it shows the first name", Make("s", "fb-stranger", true), false, true, "Cid", {"fb-stranger"}},
        {"stranger not using it", Make("s", "fb-stranger", false), false, true, "game-s", {}},
        {"a long first name is cut", Make("l", "fb-long", true), false, true, "Maximiliano-Alej...", {"fb-long"}},
        {"bot from the bot identities", Make("b", "fb-bot", true), true, true, "Dora", {"bot:fb-bot"}},
        {"a look-up finding nobody", Make("n", "fb-nobody", true), false, true, "game-n", {"fb-nobody"}},
        {"signed out, a stranger is not looked up", Make("s", "fb-stranger", true), false, false, "game-s", {}},
        {"no Facebook id", Make("s", "", true), false, true, "game-s", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facebook.signedIn = c.signedIn;
        facebook.lookups.clear();
        // The badge is given the address of this copy, which lives for one pass of the loop, so
        // the badge is cleared before the pass ends.
        Entry entry = c.entry;
        badge->Initialize(label, &entry, c.bot);
        EXPECT_EQ(label->text, c.name);
        EXPECT_EQ(facebook.lookups, c.lookups);
        badge->Clear();
    }
}

TEST_F(PlayerBadgeFacebook, HiddenNamesSpareTheOwnBadgeOnlyWhileItIsTheSignedInIdentity) {
    ControlsPrefs::SetHideOtherPlayerNames(true);
    Entry own = Make("me", "fb-me", true);
    Entry stranger = Make("s", "fb-stranger", true);
    // The stranger allows the Facebook name, yet the viewer's setting wins and the label stays
    // empty.
    badge->Initialize(label, &stranger, false);
    EXPECT_EQ(label->text, "");
    badge->Initialize(label, &own, false);
    EXPECT_EQ(label->text, "Ann Lee");
    // Signed out, the same user id with another Facebook id is somebody else's identity.
    facebook.signedIn = false;
    Entry otherIdentity = Make("me", "fb-other", false);
    badge->Initialize(label, &otherIdentity, false);
    EXPECT_EQ(label->text, "");
    // Turns the setting off again, so it does not stay on after this test.
    ControlsPrefs::SetHideOtherPlayerNames(false);
}

TEST_F(PlayerBadgeFacebook, SigningInRedrawsAWaitingBadgeAndLateAnswersOfAnEarlierEntryAreIgnored) {
    facebook.signedIn = false;
    Entry stranger = Make("s", "fb-stranger", true);
    badge->Initialize(label, &stranger, false);
    EXPECT_EQ(label->text, "game-s");
    EXPECT_TRUE(facebook.lookups.empty());
    // An announcement that sign-in did not succeed must neither start a look-up nor end the
    // waiting, since the next announcement still has to reach the badge.
    facebook.authentication.Invoke(false);
    EXPECT_TRUE(facebook.lookups.empty());
    // Set before the event, so a badge that asks the service while handling it sees the signed-in
    // state.
    facebook.signedIn = true;
    facebook.authentication.Invoke(true);
    EXPECT_EQ(label->text, "Cid");
    // Once signed in, the badge has stopped listening, so a later announcement would not redraw
    // it.
    EXPECT_EQ(facebook.authentication.Count(), 0u);

    // A held answer of a badge since given to another player changes nothing.
    facebook.hold = true;
    Entry friendEntry = Make("f", "fb-friend", false);
    badge->Initialize(label, &friendEntry, false);
    EXPECT_TRUE(badge->isLookingUp());
    Entry own = Make("me", "fb-me", false);
    // The new entry needs no Facebook data, so the friend's open look-up is cancelled and no
    // second one is started.
    badge->Initialize(label, &own, false);
    EXPECT_EQ(facebook.cancels, 1);
    // Delivers the friend's answer in spite of the cancel; if the badge took it, the label would
    // read "Bob Ray".
    for (auto& answer : facebook.pending) answer();
    EXPECT_EQ(label->text, "game-me");
}

TEST_F(PlayerBadgeFacebook, TheFacebookPictureReplacesTheAvatarWhenItArrivesAndFitsItsParent) {
    RawImage* picture = AddFacebookImage();
    // Indexing the map would add a null user for an unknown id, so the id must be one the fixture
    // has filled in.
    facebook.users["fb-stranger"]->first.reset();
    Entry entry = Make("s", "fb-stranger", false, true);
    // The user has no picture yet, so the badge subscribes to its arrival and keeps the avatar
    // showing meanwhile.
    badge->Initialize(label, &entry, false);
    // Looked up for the picture alone: a stranger not using the name keeps the game name.
    EXPECT_EQ(facebook.lookups, std::vector<std::string>{"fb-stranger"});
    EXPECT_EQ(label->text, "game-s");
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_TRUE(badge->avatarImage->gameObject().activeSelf());

    auto texture = std::make_shared<engine::Texture>(engine::Bitmap(40, 20));
    // The map and the badge share the same user object, so the picture announced here reaches the
    // badge.
    facebook.users["fb-stranger"]->arrived.Invoke(texture);
    EXPECT_EQ(picture->texture, texture);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_FALSE(badge->avatarImage->gameObject().activeSelf());

    // A refresh stops listening and shows the avatar again until the picture is found anew.
    badge->Refresh();
    // Still exactly one listener: the old subscription was dropped and a new one made, because the
    // user's own picture field is still null. Two would mean that refreshes pile up subscriptions.
    EXPECT_EQ(facebook.users["fb-stranger"]->arrived.Count(), 1u);
    badge->Clear();
    EXPECT_EQ(facebook.users["fb-stranger"]->arrived.Count(), 0u);
}

// The flag badge passes the entry on to the inner badge, so the name event is counted there.
TEST_F(PlayerBadgeFacebook, TheNameGoesToTheLabelOrElseToTheTextMeshOfAFlagBadge) {
    engine::GameObject* holder = engine::GameObject::Create("FlagBadge");
    auto* withFlag = holder->AddComponent<PlayerBadgeWithFlag>();
    withFlag->playerBadge = badge;
    auto* mesh = holder->AddComponent<TextMesh>();
    // Without a Facebook id the name is settled inside Initialize, with no look-up to wait for.
    Entry entry = Make("s", "", false);
    int named = 0;
    engine::Subscription counted = badge->NameChangedEvent.Subscribe([&] { ++named; });
    withFlag->Initialize(mesh, &entry, false);
    EXPECT_EQ(mesh->text, "game-s");
    EXPECT_EQ(named, 1);
    // With a label too, only the label is written.
    mesh->text.clear();
    badge->nameLabel = label;
    badge->Refresh();
    EXPECT_EQ(label->text, "game-s");
    EXPECT_EQ(mesh->text, "");
    // One event for the first drawing and one for the refresh, whichever target was written.
    EXPECT_EQ(named, 2);
}

}  // namespace
}  // namespace player_badge_facebook_test
}  // namespace brenmoor
