// A Graph API page of 100 friends, as the Facebook sign-in loads it: parsed into the friends
// record and every profile stored in the user cache (pictures not downloaded), against the
// bare JSON reader on the same bytes. Reports pages per second.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "data/saves/Json.h"
#include "social/facebook/FacebookNodes.h"
#include "social/facebook/FacebookUserCaches.h"

namespace {

using namespace brenmoor;

// Times two readings of the same friends page, built as text once before each timed loop. One
// benchmark parses the page into a friends record, makes a new object for each friend and stores
// it in a cache under the friend's id; the other stops at the generic JSON value. Both ask for 100
// friends, which agrees with the total_count written into the page, and both report rates over the
// same bytes, so their figures compare directly.
std::string FriendsPage(int count) {
    std::string json = R"({"data":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ",";
        const std::string id = std::to_string(100000000000000LL + i * 7919);
        json += R"({"id":")" + id + R"(","first_name":"Friend)" + std::to_string(i) +
                R"(","last_name":"Surname","picture":{"data":{"height":50,"is_silhouette":false,"url":"https://platform-lookaside.fbsbx.invalid/platform/profilepic/?asid=)" +
                id + R"(&height=50&width=50&ext=1700000000&hash=AeQx9"}}})";
    }
    return json + R"(],"paging":{"cursors":{"before":"QVFIUj","after":"QVFIUk"}},"summary":{"total_count":100}})";
}

void BM_FriendsPageIntoUserCache(benchmark::State& state) {
    engine::Engine engine(bench::QuietEngineSettings());
    FacebookPictureSettings::Current().client = nullptr;
    const std::string page = FriendsPage(100);
    // Made once outside the loop, so after the first iteration every Store meets an id that was
    // stored before.
    FacebookUserCache cache;
    for (auto _ : state) {
        // The record lives for one iteration, so freeing it is timed as well. The loop below
        // dereferences data and id unchecked, relying on FriendsPage to write both.
        std::unique_ptr<FacebookFriendsNode> friends = ParseFacebookNode<FacebookFriendsNode>(page);
        for (const auto& node : *friends->data)
            cache.Store(*node->id, std::make_shared<FacebookUserInfo>(*node));
        benchmark::DoNotOptimize(cache.size());
    }
    state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_FriendsPageIntoUserCache)->Unit(benchmark::kMicrosecond);

void BM_FriendsPageBareJsonReader(benchmark::State& state) {
    const std::string page = FriendsPage(100);
    for (auto _ : state) {
        // The value is built and destroyed within the iteration, so releasing it counts towards
        // the time.
        JsonValue parsed = Json::Deserialize(page);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_FriendsPageBareJsonReader)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
