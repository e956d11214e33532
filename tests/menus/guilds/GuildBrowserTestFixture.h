/*
 * Puts a real guild manager behind the hooks that the browser and the dialogs use, and replaces
 * what surrounds it with fakes, so a test drives the screens and then reads the outcome. A Load
 * helper first has the manager send its request, then calls the callback the fake services hold
 * last, so the manager handles the answer along its own path. AnswerSearch sends no request itself
 * and leaves that to the screen or the test. The fixture's constructor fills global singletons and
 * its destructor empties them again, so two fixtures can't be alive at once.
 */
#pragma once
// What the guilds tab's, the inbox sections' and the social panels' tests share: a real game
// guild manager over guild services whose answers the test gives, a local user "me", a few
// guild emblems, and the helpers that load the own guild, the inbox and the search answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::guild_browser_test_fixture {

// An emblem appears twice, as a link from its id to a path and type and again under that path with
// its sprite, so a new one needs both entries with the same id.
inline constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10111, "path": "Items/Guild", "typeName": "GuildItemDescription"},
  {"id": 9001, "path": "Guilds/Emblem1", "typeName": "GuildAvatarDescription"},
  {"id": 9002, "path": "Guilds/Emblem2", "typeName": "GuildAvatarDescription"}
 ],
 "descriptions": {
  "Items/Guild": {"id": 10111},
  "Guilds/Emblem1": {"id": 9001, "spriteReference": "Sprites/Guilds/Emblem1"},
  "Guilds/Emblem2": {"id": 9002, "spriteReference": "Sprites/Guilds/Emblem2"}
 }})";

// English with French beside it; a text is its key, tokens replaced.
class KeyLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    // The pending tokens are appended in the order they were set: with name=Ann pending, "Joined"
    // reads "Joined name=Ann". Clearing them keeps one text's values out of the next.
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text(identifier);
        for (const auto& [token, value] : tokens) text += " " + token + "=" + value;
        tokens.clear();
        return text;
    }
    // Appends without looking for an earlier value, so a token set twice before a text is read
    // shows up twice in it.
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens.emplace_back(token, value);
    }
    std::string GetLanguageName(std::string_view code) const override { return "lang-" + std::string(code); }
    std::vector<std::string> GetSupportedLanguageCodes() const override { return {"en", "fr"}; }

    std::vector<std::pair<std::string, std::string>> tokens;
};

class GuildScreensTest : public engine::testing::EngineTest {
protected:
    GuildScreensTest() {
        // Kept so the destructor can put it back; the global must not go on pointing at this
        // fixture's member.
        previousLocalization = ILocalization::instance();
        ILocalization::SetInstance(&localization);
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        rules.maxUsers = 30;
        rules.nameMaxLength = 20;
        rules.getGuildsMaxResults = 10;
        rules.pollSearchGuildsResultNodeTime = 60;
        user.userId = "me";
        // One fake plays both service roles, hence the same address twice. The clock reads ticks
        // on each call, so a test moves the manager's time by changing that field.
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr,
                                                 &rules, [this] { return ticks; });
        // Raised after the manager is built, since an event reaches just the listeners it has when
        // it is invoked.
        mainController.UserReadyEvent.Invoke(&user);
        GuildBrowserServices& browser = GuildBrowserServices::Get();
        browser.guildManager = [this] { return manager.get(); };
        // Records the guild instead of opening a screen; a guild without an id is recorded as an
        // empty string.
        browser.openGuildInfo = [this](const guilds::IGuild& guild) { opened.push_back(guild.GetId().value_or("")); };
        GuildDialogServices::Get().guildManager = [this] { return manager.get(); };
        RegisterGuildDialogTemplates();
    }
    // The hooks capture this fixture, so they are cleared before the manager goes. The manager in
    // turn goes while the controller, services and messenger it was given still exist.
    ~GuildScreensTest() override {
        GuildBrowserServices::Get() = {};
        GuildDialogServices::Get() = {};
        manager->Destroy();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
        ILocalization::SetInstance(previousLocalization);
    }

    // The own guild arrives (the manager raises RetrievedGuildEvent).
    void LoadOwnGuild(const std::string& owner, std::vector<std::string> managers, std::vector<std::string> members,
                      JoinPolicy policy = JoinPolicy::Public, const std::string& id = "own") {
        // The request has to come first: the answer below goes to the last callback held, and
        // calling back() on an empty list is undefined.
        manager->GetOwnGuildInfo();
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode(id, owner, std::move(managers), std::move(members), policy);
        services.ownGuilds.back()(&result);
    }
    // The invitations received, from (guild, sender) pairs.
    void LoadInvites(const std::vector<std::pair<std::string, std::string>>& invites) {
        manager->GetGuildInvites();
        GuildInvitesResultNode result;
        // Makes the list present even when no pairs are given, so an empty argument is answered as
        // an empty list and not as a missing one.
        result.invites.emplace();
        for (const auto& [guild, sender] : invites) {
            auto node = std::make_unique<GuildInviteNode>();
            node->guildId = guild;
            node->senderId = sender;
            result.invites->push_back(std::move(node));
        }
        services.invites.back()(&result);
    }
    // The applications to the own guild, by applicant.
    void LoadApplications(const std::vector<std::string>& applicants) {
        manager->GetGuildApplications();
        GuildApplicationsResultNode result;
        result.applications.emplace();
        for (const std::string& applicant : applicants) {
            auto node = std::make_unique<GuildApplicationNode>();
            // Taken from the guild loaded at this moment. Call LoadOwnGuild first, or the
            // applications carry no guild id.
            node->guildId = manager->guild() != nullptr ? manager->guild()->GetId() : std::nullopt;
            node->userId = applicant;
            result.applications->push_back(std::move(node));
        }
        services.applications.back()(&result);
    }
    // SearchGuild("a", 9001, 5) is named "Guild a" and described as "About a". Of the avatar ids,
    // 9001 and 9002 have an emblem in kDatabase.
    static std::unique_ptr<SearchGuildNode> SearchGuild(const std::string& id, int32_t avatarId, int32_t players) {
        auto node = std::make_unique<SearchGuildNode>();
        node->id = id;
        node->name = "Guild " + id;
        node->description = "About " + id;
        node->avatarId = avatarId;
        node->numPlayers = players;
        return node;
    }
    // Answers the last search or recommendation with these guilds.
    void AnswerSearch(std::vector<std::unique_ptr<SearchGuildNode>> guilds) {
        SearchGuildsResultNode result;
        result.guilds.emplace();
        for (auto& guild : guilds) result.guilds->push_back(std::move(guild));
        // Needs a search already sent. Earlier unanswered ones stay in the list untouched, and the
        // result lives only for the length of this call.
        services.searches.back()(&result);
    }
    void Frame() { engine.Step(1.0f / 30.0f); }
    template <class T>
    static bool Opened() {
        return engine::FindObjectOfType<T>() != nullptr;
    }
    static void CloseDialogs() {
        // Immediate destruction means the menus are gone when this returns, with no Frame needed
        // in between. Only error menus are closed.
        for (auto* menu : engine::FindObjectsOfType<GuildErrorMenu>()) engine::DestroyImmediate(&menu->gameObject());
    }

    KeyLocalization localization;
    ILocalization* previousLocalization = nullptr;
    std::int64_t ticks = 1'000;
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    GuildDescription rules;
    BrenmoorLocalUser user;
    // Declared after the objects whose addresses it holds, so those outlive it by member order
    // too.
    std::unique_ptr<GuildManager> manager;
    std::vector<std::string> opened;
};

}  // namespace brenmoor::guild_browser_test_fixture
