// Loading a user record of 2,000 items from text to a ready game user: parse the record,
// look up (and on the first pass load) every description it names, then build the user
// through the factory. Reports the time per item and the memory a loaded user takes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemNodes.h"

namespace {

using namespace brenmoor;

constexpr int kItemCount = 2000;
constexpr int kStackableDescriptions = 150;
constexpr int kUnitDescriptions = 350;
constexpr int kFirstId = 30000;

// 500 item descriptions: stacks with a viewed mark, and unit items with a card and a viewed mark.
std::string DatabaseText() {
    std::string links, records;
    for (int i = 0; i < kStackableDescriptions + kUnitDescriptions; ++i) {
        const int id = kFirstId + i;
        const bool stack = i < kStackableDescriptions;
        const std::string path = "Items/Bench" + std::to_string(id);
        links += std::string(i ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"path":")" + path +
                 R"(","typeName":"ItemDescription"})";
        records += std::string(i ? "," : "") + "\"" + path + R"(":{"id":)" + std::to_string(id) +
                   R"(,"componentDescriptions":[)" +
                   (stack ? R"({"_t":"StackableComponentDescription","id":1},)"
                          : R"({"_t":"CardComponentDescription","id":1,"rarityType":2},)") +
                   R"({"_t":"ItemViewedComponentDescription","id":2}]})";
    }
    links += R"(,{"id":29999,"path":"Items/Profile","typeName":"PlayerProfileItemDescription"})";
    records += R"(,"Items/Profile":{"id":29999})";
    return R"({"version":1,"links":[)" + links + R"(],"descriptions":{)" + records + "}}";
}

// 2,000 item nodes: every stackable description once, the rest unit items (several per
// description), plus the profile.
std::string UserText() {
    std::string items;
    int uid = 1;
    auto add = [&](const std::string& node) { items += (items.empty() ? "" : ",") + node; };
    add(R"({"_t":"PlayerProfileItemNode","id":29999,"uid":)" + std::to_string(uid++) +
        R"(,"name":"Bench","skinId":30150,"useFacebookAvatar":false,"useFacebookName":false})");
    for (int i = 0; i < kStackableDescriptions; ++i) {
        add(R"({"_t":"ItemNode","id":)" + std::to_string(kFirstId + i) + R"(,"uid":)" + std::to_string(uid++) +
            R"(,"components":[{"_t":"StackableComponentNode","id":1,"count":)" + std::to_string(10 + i) +
            R"(},{"_t":"ItemViewedComponentNode","id":2,"viewed":true}]})");
    }
    for (int i = 0; uid <= kItemCount; ++i) {
        add(R"({"_t":"ItemNode","id":)" + std::to_string(kFirstId + kStackableDescriptions + i % kUnitDescriptions) +
            R"(,"uid":)" + std::to_string(uid++) +
            R"(,"components":[{"_t":"ItemViewedComponentNode","id":2,"viewed":false}]})");
    }
    return R"({"_t":"LocalUserNode","userId":"bench-user","analyticsId":"bench-analytics",)"
           R"("gameVersion":"1.0.0","secret":"not-a-real-secret","debugTimeOffset":0,"items":[)" +
           items + "]}";
}

std::unique_ptr<BrenmoorLocalUser> LoadUser(const std::string& text, LocalUserFactory& factory) {
    std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(text);
    // The preload step: every distinct description id looked up (loaded on first use).
    for (const auto& item : *node->items)
        DescriptionDatabase::instance().FindDescription(item->id, engine::ClassOf<Description>());
    return factory.CreateBrenmoorUser(*node);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Signed: loading descriptions also frees the record text they were read from.
double HeapChange(size_t before, size_t after) {
    return static_cast<double>(static_cast<int64_t>(after) - static_cast<int64_t>(before));
}

void BM_LoadLocalUser(benchmark::State& state) {
    const std::string databaseText = DatabaseText();
    const size_t heapBeforeDatabase = HeapInUse();
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(databaseText));
    const size_t heapWithDatabase = HeapInUse();
    const std::string text = UserText();
    LocalUserFactory factory;

    // One cold load: descriptions are loaded from their records on this pass.
    const size_t heapBefore = HeapInUse();
    std::unique_ptr<BrenmoorLocalUser> cold = LoadUser(text, factory);
    if (cold->ItemCount() != static_cast<size_t>(kItemCount)) state.SkipWithError("wrong item count");
    const size_t heapWithUser = HeapInUse();
    cold.reset();
    const size_t heapAfterUser = HeapInUse();

    for (auto _ : state) {
        std::unique_ptr<BrenmoorLocalUser> user = LoadUser(text, factory);
        benchmark::DoNotOptimize(user.get());
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
    state.counters["recordBytes"] = static_cast<double>(text.size());
    state.counters["userHeapBytes"] = HeapChange(heapAfterUser, heapWithUser);
    state.counters["databaseTextBytes"] = static_cast<double>(databaseText.size());
    state.counters["databaseHeapBytes"] = HeapChange(heapBeforeDatabase, heapWithDatabase);
    // Descriptions made on the cold load, less the record text freed as they were read.
    state.counters["descriptionHeapBytes"] = HeapChange(heapBefore, heapAfterUser);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssKiB"] = static_cast<double>(usage.ru_maxrss);
    DescriptionDatabase::SetInstance(nullptr);
}
BENCHMARK(BM_LoadLocalUser)->Unit(benchmark::kMillisecond);

// The share of the text reading alone: the record parsed into its nodes, no user built.
void BM_ParseUserRecord(benchmark::State& state) {
    const std::string text = UserText();
    for (auto _ : state) {
        std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(text);
        benchmark::DoNotOptimize(node.get());
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ParseUserRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
