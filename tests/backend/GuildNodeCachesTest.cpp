/*
 * Checks two caches in front of a guild service, one for a user's guild and one for recommended
 * guilds, first alone and then behind the guild manager. A fake service records each lookup and
 * holds its callback, so a test decides when, and whether, an answer comes. A lookup goes to the
 * service on a miss, joins a call already open for the same key, and is answered at once from a
 * kept copy until its time to live has passed. The tests supply the time. Destroy cancels an open
 * call and silences its late answer.
 */
#include "backend/GuildNodeCaches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IGuildService.h"
#include "core/app/IMainController.h"
#include "data/descriptions/GuildDescription.h"
#include "social/GuildManager.h"

using namespace brenmoor;

namespace {

class Request final : public IGuildRequest {
public:
    // Only raises a flag. The callback stays with the fake service, which lets a test deliver an
    // answer after the cancel.
    bool Cancel() override {
        cancelled = true;
        return true;
    }
    bool cancelled = false;
};

// Records the two calls the caches make; every other call is unused here.
class FakeGuildService final : public IGuildService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    std::shared_ptr<IGuildRequest> FindRecommendedGuilds(const std::optional<std::string>& language, float ratio,
                                                         Callback<ISearchGuildsResultNode> callback) override {
        // to_string writes six decimals, so 0.5 and the next float above it both give
        // "en/0.500000". Tests have to tell such searches apart by count, not by this text.
        searches.push_back(language.value_or("") + "/" + std::to_string(ratio));
        searchCallbacks.push_back(std::move(callback));
        requests.push_back(std::make_shared<Request>());
        return requests.back();
    }
    std::shared_ptr<IGuildRequest> GetUserGuild(const std::string& userId,
                                                Callback<IBasicGuildResultNode> callback) override {
        users.push_back(userId);
        userCallbacks.push_back(std::move(callback));
        requests.push_back(std::make_shared<Request>());
        return requests.back();
    }
    void FindGuilds(const std::optional<std::string>&, std::optional<JoinPolicy>, std::optional<PlayStyle>,
                    const std::optional<std::string>&, Callback<ISearchGuildsResultNode>) override {}
    void GetGuild(const std::string&, Callback<IDetailGuildResultNode>) override {}
    std::shared_ptr<IGuildRequest> GetGuilds(const std::vector<std::string>&, Callback<IGuildsResultNode>) override {
        return nullptr;
    }
    void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode>) override {}
    std::shared_ptr<IGuildRequest> JoinGuild(const std::string&, Callback<IOwnDetailGuildResultNode>) override {
        return nullptr;
    }
    void GetGuildApplications(Callback<IGuildApplicationsResultNode>) override {}
    std::shared_ptr<IGuildRequest> SendGuildApplication(const std::string&,
                                                        Callback<IGuildApplicationResultNode>) override {
        return nullptr;
    }
    void AcceptGuildApplication(const std::string&, Callback<IBaseGuildResultNode>) override {}
    void RejectGuildApplication(const std::string&, Callback<IBaseGuildResultNode>) override {}
    void GetGuildInvites(Callback<IGuildInvitesResultNode>) override {}
    void SendGuildInvite(const std::string&, Callback<IGuildInviteResultNode>) override {}
    void RejectGuildInvite(const std::string&, Callback<IBaseGuildResultNode>) override {}
    std::shared_ptr<IGuildRequest> LeaveGuild(Callback<IBaseGuildResultNode>) override { return nullptr; }
    void UpdateGuild(const IGuild&) override {}
    std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string&, Callback<IBaseGuildResultNode>) override {
        return nullptr;
    }
    std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string&, Role,
                                                       Callback<IDetailGuildResultNode>) override {
        return nullptr;
    }
    std::shared_ptr<IGuildRequest> HideChat(const std::string&) override { return nullptr; }

    std::string name = "Guild";
    std::vector<std::string> users;
    std::vector<std::string> searches;
    // An entry has the same index as the lookup in users that brought it, so userCallbacks[1]
    // answers the second user lookup.
    std::vector<Callback<IBasicGuildResultNode>> userCallbacks;
    std::vector<Callback<ISearchGuildsResultNode>> searchCallbacks;
    // Holds user and search calls mixed, in the order made; back() is the newest of either kind.
    std::vector<std::shared_ptr<Request>> requests;
};

TEST(GuildNodeCaches, UserGuildLookupsMergeAreKeptAsCopiesAndExpire) {
    FakeGuildService service;
    std::int64_t now = 1'000;
    // The clock reads now by reference, so raising now ages what the cache holds.
    BasicGuildNodeCache cache(&service, 30.0f, [&] { return now; });
    std::vector<std::string> answers;
    auto record = [&](const std::shared_ptr<const BasicGuildResultNode>& result) {
        answers.push_back(result && result->guild ? *result->guild->name : std::string("none"));
    };
    cache.Get("u1", record);
    // Asked before the first answer: it joins the open call, so the service is asked once and both
    // callers are answered by it.
    cache.Get("u1", record);
    ASSERT_EQ(service.users, (std::vector<std::string>{"u1"}));
    {
        BasicGuildResultNode answer;  // lives only for the callback
        answer.guild = std::make_unique<BasicGuildNode>();
        answer.guild->name = "Wyrms";
        service.userCallbacks[0](&answer);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"Wyrms", "Wyrms"}));
    EXPECT_EQ(cache.Get("u1", record), nullptr) << "kept";
    EXPECT_EQ(answers.back(), "Wyrms");
    // Exactly the time to live: an entry that is 30 seconds old has already expired, not just an
    // older one.
    now += TimeSpan::FromSeconds(30).ticks;
    cache.Get("u1", record);
    EXPECT_EQ(service.users.size(), 2u) << "expired: asked again";

    // A web service's error names no guild error: the kept copy must still read as failed.
    BasicGuildResultNode failed;
    failed.error = "Service Unavailable";
    // The second lookup's callback. The answer has no guild, so record notes "none" for the caller
    // that was waiting.
    service.userCallbacks[1](&failed);
    std::shared_ptr<const BasicGuildResultNode> kept;
    EXPECT_EQ(cache.Get("u1", [&](const std::shared_ptr<const BasicGuildResultNode>& r) { kept = r; }), nullptr)
        << "an error answer is kept like a success";
    ASSERT_NE(kept, nullptr);
    // guildError() is None here, so a check of that alone would take the failure for a success.
    // IsGuildSuccess must come out false all the same.
    EXPECT_FALSE(IsGuildSuccess(kept.get()));
    EXPECT_EQ(kept->guildError(), GuildError::None);
    EXPECT_EQ(service.users.size(), 2u);
    now += TimeSpan::FromSeconds(30).ticks;
    cache.Get("u1", record);
    EXPECT_EQ(service.users.size(), 3u) << "expired: asked again";
    // The third lookup is still open, so there is a call to cancel.
    cache.Destroy();
    EXPECT_TRUE(service.requests.back()->cancelled);
    const std::size_t before = answers.size();
    BasicGuildResultNode late;
    // Cancelling did not take the callback from the fake service. It must still be callable after
    // Destroy and do nothing.
    service.userCallbacks[2](&late);
    EXPECT_EQ(answers.size(), before) << "no callback after destroy";
}

TEST(GuildNodeCaches, SearchesShareAnEntryOnlyForTheExactSameKey) {
    FakeGuildService service;
    // A clock that stands still: nothing expires here, so the key alone decides whether the
    // service is asked.
    SearchGuildsResultNodeCache cache(&service, 60.0f, [] { return std::int64_t{5}; });
    int answered = 0;
    auto record = [&](const std::shared_ptr<const SearchGuildsResultNode>& result) {
        if (result && result->guilds && result->guilds->size() == 1 && (*result->guilds)[0]->numPlayers == 7)
            ++answered;
    };
    cache.Get("en", 0.5f, record);
    cache.Get("en", 0.5f, record);
    // The smallest step above 0.5 a float can take. It makes its own entry, so the ratio is
    // compared exactly and not within a tolerance. With "en" and "fr" at 0.5 that makes three
    // searches from four lookups.
    cache.Get("en", std::nextafter(0.5f, 1.0f), record);
    cache.Get("fr", 0.5f, record);
    EXPECT_EQ(service.searches.size(), 3u);
    SearchGuildsResultNode answer;
    answer.guilds.emplace();
    answer.guilds->push_back(std::make_unique<SearchGuildNode>());
    (*answer.guilds)[0]->numPlayers = 7;
    // Answers the first search alone. Both callers that share it are called; the other two
    // searches stay open and do not count.
    service.searchCallbacks[0](&answer);
    EXPECT_EQ(answered, 2);
    cache.Get("en", 0.5f, record);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(service.searches.size(), 3u);

    SearchGuildsResultNodeCacheKeyHash hash;
    const SearchGuildsResultNodeCacheKey key{"en", 0.5f};
    const auto text = static_cast<std::uint32_t>(std::hash<std::string>{}("en"));
    const auto ratio = static_cast<std::uint32_t>(std::hash<float>{}(0.5f));
    // The sum is taken in 32 bits and wraps before it is widened to size_t; adding up in 64 bits
    // would give another value for a large text hash.
    EXPECT_EQ(hash(key), static_cast<std::size_t>(8993u + 23u * text + ratio));
    cache.Destroy();
}

// The guild manager keeps both caches for the guild rules' poll times, trims them and cancels
// their calls when destroyed.
TEST(GuildNodeCaches, TheGuildManagerKeepsLookupsForTheRulesPollTimes) {
    FakeGuildService service;
    IMainController mainController;
    GuildDescription rules;
    // The poll times are in seconds and become the time to live of the two caches.
    rules.pollBasicGuildNodeTime = 20;
    rules.pollSearchGuildsResultNodeTime = 90;
    std::int64_t now = 5'000;
    GuildManager manager(mainController, &service, nullptr, nullptr, nullptr, nullptr, &rules, [&] { return now; });
    EXPECT_EQ(manager.basicGuildNodeCache()->timeToLive().ticks, TimeSpan::FromSeconds(20).ticks);
    EXPECT_EQ(manager.searchGuildsResultNodeCache()->timeToLive().ticks, TimeSpan::FromSeconds(90).ticks);

    int userAnswers = 0;
    int searchAnswers = 0;
    auto onUser = [&](const std::shared_ptr<const BasicGuildResultNode>& result) { userAnswers += result ? 1 : 0; };
    auto onSearch = [&](const std::shared_ptr<const SearchGuildsResultNode>& result) {
        searchAnswers += result ? 1 : 0;
    };
    manager.GetCachedOrRetrieveUserGuild("u1", onUser);
    manager.GetCachedOrRetrieveUserGuild("u1", onUser);
    manager.FindCachedOrRetrieveRecommendedGuilds("en", 0.7f, onSearch);
    ASSERT_EQ(service.users.size(), 1u) << "overlapping lookups share one call";
    ASSERT_EQ(service.searches.size(), 1u);
    BasicGuildResultNode guild;
    service.userCallbacks[0](&guild);
    SearchGuildsResultNode found;
    service.searchCallbacks[0](&found);
    EXPECT_EQ(userAnswers, 2);
    EXPECT_EQ(searchAnswers, 1);

    // 19 seconds is under both limits, 20 and 90, so neither lookup reaches the service.
    now += TimeSpan::FromSeconds(19).ticks;
    EXPECT_EQ(manager.GetCachedOrRetrieveUserGuild("u1", onUser), nullptr) << "fresh: answered at once";
    EXPECT_EQ(manager.FindCachedOrRetrieveRecommendedGuilds("en", 0.7f, onSearch), nullptr);
    EXPECT_EQ(service.users.size() + service.searches.size(), 2u);
    now += TimeSpan::FromSeconds(1).ticks;
    manager.TrimCache();  // the user's guild has expired; the search has not
    EXPECT_EQ(manager.FindCachedOrRetrieveRecommendedGuilds("en", 0.7f, onSearch), nullptr);
    // A returned request, not null, means the service was asked again.
    EXPECT_NE(manager.GetCachedOrRetrieveUserGuild("u1", onUser), nullptr);
    ASSERT_EQ(service.users.size(), 2u);

    manager.Destroy();
    EXPECT_TRUE(service.requests.back()->cancelled) << "the call in flight is cancelled";
    const int before = userAnswers;
    BasicGuildResultNode late;
    service.userCallbacks[1](&late);
    EXPECT_EQ(userAnswers, before);
    // A user not asked for before, so a kept answer cannot be the reason why no call is made.
    manager.GetCachedOrRetrieveUserGuild("u2", onUser);
    EXPECT_EQ(service.users.size(), 2u) << "nothing is asked once destroyed";
}

}  // namespace
