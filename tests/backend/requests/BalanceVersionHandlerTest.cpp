/*
 * Checks when the balance version in a server answer is stored and leads to a restart. A fake
 * version source is filled from a table row, a request is given its result by hand, and the
 * handler is called on it directly, so nothing is sent. The restart callback and the setter both
 * count, which shows that they happen together or not at all. A last test checks that the real
 * provider keeps a stored version.
 */
#include "backend/requests/WebServiceBalanceVersionHandler.h"

#include <gtest/gtest.h>

#include "backend/requests/WebServiceRequests.h"
#include "core/app/BuildInfoProvider.h"

namespace brenmoor {
namespace {

class FakeBuildInfo final : public IBuildInfoProvider {
public:
    int32_t built = 100;
    int32_t latest = 100;
    // Counts the writes, since storing an equal value again would not show in latest.
    int stores = 0;
    void SetCrashReportMetadata(const Setter&) override {}
    std::string applicationVersion() const override { return "2.15.3"; }
    std::string shortApplicationVersion() const override { return "2.15"; }
    bool isNewApplicationVersion() const override { return false; }
    std::string buildId() const override { return "1"; }
    int32_t balanceDataVersion() const override { return built; }
    void balanceDataVersion(int32_t) override {}
    int32_t latestBalanceVersion() const override { return latest; }
    void latestBalanceVersion(int32_t value) override {
        latest = value;
        ++stores;
    }
    int32_t buildBalanceDataVersion() const override { return built; }
};

TEST(WebServiceBalanceVersionHandler, OnlyANewerVersionOfTwoOrMoreRestarts) {
    struct Case {
        const char* name;
        int32_t built;
        int32_t latest;
        int32_t answered;
        bool restarts;
    };
    // Answers of 0 and 1 are ignored even when nothing is stored (-1). An answer of 2 restarts
    // although 100 is built in, so the comparison is with the latest version, not the built-in
    // one. Without a built-in version even 500 does nothing.
    for (const Case& c :
         {Case{"zero", 100, -1, 0, false}, Case{"one", 100, -1, 1, false}, Case{"equal", 100, 100, 100, false},
          Case{"older", 100, 100, 99, false}, Case{"newer", 100, 100, 101, true},
          Case{"two over none", 100, -1, 2, true}, Case{"no built-in version", -1, -1, 500, false}}) {
        FakeBuildInfo info;
        info.built = c.built;
        info.latest = c.latest;
        int restarts = 0;
        WebServiceBalanceVersionHandler handler(
            &info, [&] { ++restarts; }, nullptr);
        ValidationRequest request("Validation", "F", DateTime(), nullptr);
        request.result = std::make_unique<ServerResultNode>();
        request.result->balanceVersion = c.answered;
        handler.TrySetLatestBalanceVersion(request);
        EXPECT_EQ(restarts, c.restarts ? 1 : 0) << c.name;
        EXPECT_EQ(info.stores, c.restarts ? 1 : 0) << c.name;
        EXPECT_EQ(info.latest, c.restarts ? c.answered : c.latest) << c.name;
    }
}

TEST(WebServiceBalanceVersionHandler, TheProviderStoresThePendingVersion) {
    // Even with no preferences behind it, the provider must return the version it was just given.
    engine::Preferences* none = nullptr;
    DefaultBuildInfoProvider provider(none);
    provider.latestBalanceVersion(77);
    EXPECT_EQ(provider.latestBalanceVersion(), 77);
}

}  // namespace
}  // namespace brenmoor
