#include "backend/GuildNodeCaches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/IGuildService.h"

using namespace brenmoor;

namespace {

class Request final : public IGuildRequest {
public:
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
    std::vector<Callback<IBasicGuildResultNode>> userCallbacks;
    std::vector<Callback<ISearchGuildsResultNode>> searchCallbacks;
    std::vector<std::shared_ptr<Request>> requests;
};

TEST(GuildNodeCaches, UserGuildLookupsMergeAreKeptAsCopiesAndExpire) {
    FakeGuildService service;
    std::int64_t now = 1'000;
    BasicGuildNodeCache cache(&service, 30.0f, [&] { return now; });
    std::vector<std::string> answers;
    auto record = [&](const std::shared_ptr<const BasicGuildResultNode>& result) {
        answers.push_back(result && result->guild ? *result->guild->name : std::string("none"));
    };
    cache.Get("u1", record);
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
    now += TimeSpan::FromSeconds(30).ticks;
    cache.Get("u1", record);
    EXPECT_EQ(service.users.size(), 2u) << "expired: asked again";

    BasicGuildResultNode failed;
    failed.error = "GuildNotFound";
    service.userCallbacks[1](&failed);
    cache.Get("u1", record);
    EXPECT_EQ(service.users.size(), 3u) << "a failed answer is not kept";
    cache.Destroy();
    EXPECT_TRUE(service.requests.back()->cancelled);
    const std::size_t before = answers.size();
    BasicGuildResultNode late;
    service.userCallbacks[2](&late);
    EXPECT_EQ(answers.size(), before) << "no callback after destroy";
}

TEST(GuildNodeCaches, SearchesShareAnEntryOnlyForTheExactSameKey) {
    FakeGuildService service;
    SearchGuildsResultNodeCache cache(&service, 60.0f, [] { return std::int64_t{5}; });
    int answered = 0;
    auto record = [&](const std::shared_ptr<const SearchGuildsResultNode>& result) {
        if (result && result->guilds && result->guilds->size() == 1 && (*result->guilds)[0]->numPlayers == 7)
            ++answered;
    };
    cache.Get("en", 0.5f, record);
    cache.Get("en", 0.5f, record);
    cache.Get("en", std::nextafter(0.5f, 1.0f), record);
    cache.Get("fr", 0.5f, record);
    EXPECT_EQ(service.searches.size(), 3u);
    SearchGuildsResultNode answer;
    answer.guilds.emplace();
    answer.guilds->push_back(std::make_unique<SearchGuildNode>());
    (*answer.guilds)[0]->numPlayers = 7;
    service.searchCallbacks[0](&answer);
    EXPECT_EQ(answered, 2);
    cache.Get("en", 0.5f, record);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(service.searches.size(), 3u);

    SearchGuildsResultNodeCacheKeyHash hash;
    const SearchGuildsResultNodeCacheKey key{"en", 0.5f};
    const auto text = static_cast<std::uint32_t>(std::hash<std::string>{}("en"));
    const auto ratio = static_cast<std::uint32_t>(std::hash<float>{}(0.5f));
    EXPECT_EQ(hash(key), static_cast<std::size_t>(8993u + 23u * text + ratio));
    cache.Destroy();
}

}  // namespace
