// Writing and reading a user record of 2,000 items as JSON node text, against nlohmann-json's
// dump and parse of the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "data/items/ItemNodes.h"
#include "data/saves/JsonNode.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define BRENMOOR_HAVE_NLOHMANN 1
#endif

namespace {

using namespace brenmoor;

std::unique_ptr<LocalUserNode> MakeUser(int itemCount) {
    auto user = std::make_unique<LocalUserNode>();
    user->analyticsId = "a1b2c3d4-e5f6-7890-abcd-ef0123456789";
    user->userId = "user-0042";
    user->friendCode = "FRND42";
    user->gameVersion = "1.42.0";
    user->secret = "s3cr3t-value";
    user->debugTimeOffset = 0.25f;
    user->items.emplace();
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_unique<ItemNode>();
        item->id = 10000 + i % 300;
        item->uid = i + 1;
        item->components.emplace();
        auto stack = std::make_unique<StackableComponentNode>();
        stack->id = 1;
        stack->count = i * 7;
        item->components->push_back(std::move(stack));
        if (i % 3 == 0) {
            auto viewed = std::make_unique<ItemViewedComponentNode>();
            viewed->id = 2;
            viewed->viewed = (i % 2) == 0;
            item->components->push_back(std::move(viewed));
        }
        user->items->push_back(std::move(item));
    }
    return user;
}

const std::string& Text() {
    static const std::string text = MakeUser(2000)->ToJSONString();
    return text;
}

void BM_NodeWrite(benchmark::State& state) {
    auto user = MakeUser(2000);
    for (auto _ : state) {
        std::string text = user->ToJSONString();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_NodeWrite)->Unit(benchmark::kMicrosecond);

void BM_NodeRead(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        auto user = JsonNode::Create<LocalUserNode>(text);
        benchmark::DoNotOptimize(user.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NodeRead)->Unit(benchmark::kMicrosecond);

// The reader's two halves: the text parse alone.
void BM_JsonDeserialize(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        JsonValue v = Json::Deserialize(text);
        benchmark::DoNotOptimize(&v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDeserialize)->Unit(benchmark::kMicrosecond);

#ifdef BRENMOOR_HAVE_NLOHMANN
void BM_NlohmannDump(benchmark::State& state) {
    nlohmann::json j = nlohmann::json::parse(Text());
    for (auto _ : state) {
        std::string text = j.dump();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
