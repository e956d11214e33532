// The word filter over 10,000 player names against the shipped word list: generated bot
// names, typed names with decorations, repeated letters and separators, and one in ten
// holding a listed word. Reports names per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

using namespace brenmoor;

// Times the two questions the word filter answers, the masked name and a plain yes or no, over one
// list of made-up names. LoadShipped parses the database, Names builds the list from its name pool
// and word list, and each benchmark does both before its timed loop. The descriptions belong to
// the database, so it is kept alive for the whole run.
constexpr int kNames = 10000;

// A missing file throws here, while a database lacking the needed descriptions is reported later
// through SkipWithError.
std::unique_ptr<DescriptionDatabase> LoadShipped() {
    std::ifstream in(engine::DefaultAssetsRoot() / "BalanceData" / "DescriptionDatabase.json");
    if (!in) throw std::runtime_error("shipped description database not found");
    std::stringstream text;
    text << in.rdbuf();
    return DescriptionDatabase::FromJson(text.str());
}

std::vector<std::string> Names(const RandomNamesDescription& pool, const ProfanityFilterDescription& filter) {
    // With a fixed seed and the same database, both benchmarks and repeated runs work on the same
    // names.
    engine::SeededRandom random(2026u);
    const char* decorations[] = {"", "xX", "_", "99", "Pro", ".", "TTV"};
    std::vector<std::string> names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        std::string name = pool.GenerateRandomFullName(random);
        // The bound 7 is the array's length, so this relies on Next leaving out its upper bound.
        // The word index below relies on the same.
        const char* decoration = decorations[random.Next(0, 7)];
        name = decoration + name + decoration;
        // Indexes 0, 10, 20 and so on get a word, 1,000 of the 10,000 names. An empty word list
        // leaves them all without one.
        if (i % 10 == 0 && !filter.words.empty()) {
            // A listed word with a repeated letter and a separator, as players type them.
            std::string word =
                filter.words[static_cast<size_t>(random.Next(0, static_cast<int32_t>(filter.words.size())))];
            // "abcd" becomes "aabcd" and then "aa.bcd", while "ab" becomes "aab" and is too short
            // for the separator. The word needs at least one character, since inserting at
            // position 1 of an empty string throws.
            word.insert(1, 1, word[0]);
            if (word.size() > 3) word.insert(2, 1, '.');
            name += word;
        }
        names.push_back(std::move(name));
    }
    return names;
}

void BM_FilterPlayerNames(benchmark::State& state) {
    const std::unique_ptr<DescriptionDatabase> db = LoadShipped();
    const auto* filter = db->FindDescription<ProfanityFilterDescription>();
    const auto* pool = db->FindDescription<RandomNamesDescription>(RandomNamesDescription::ID);
    if (filter == nullptr || pool == nullptr) {
        state.SkipWithError("shipped database lacks the filter or the names");
        return;
    }
    const std::vector<std::string> names = Names(*pool, *filter);
    size_t masked = 0;
    for (auto _ : state) {
        // Starting again in each iteration makes the counter the number of changed names in one
        // pass, not a total over the run.
        masked = 0;
        for (const std::string& name : names) {
            std::string filtered = filter->Filter(name);
            masked += filtered != name ? 1 : 0;
            benchmark::DoNotOptimize(filtered);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNames);
    // As a rate, the counter is divided by the elapsed time when it is reported.
    state.counters["names_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kNames, benchmark::Counter::kIsRate);
    state.counters["masked"] = static_cast<double>(masked);
}
BENCHMARK(BM_FilterPlayerNames)->Unit(benchmark::kMillisecond);

void BM_ContainsFilterWords(benchmark::State& state) {
    const std::unique_ptr<DescriptionDatabase> db = LoadShipped();
    const auto* filter = db->FindDescription<ProfanityFilterDescription>();
    const auto* pool = db->FindDescription<RandomNamesDescription>(RandomNamesDescription::ID);
    if (filter == nullptr || pool == nullptr) {
        state.SkipWithError("shipped database lacks the filter or the names");
        return;
    }
    const std::vector<std::string> names = Names(*pool, *filter);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& name : names) found += filter->ContainsFilterWords(name) ? 1 : 0;
        // Using the total keeps the compiler from dropping the calls whose results feed it.
        benchmark::DoNotOptimize(found);
    }
    state.counters["names_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kNames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContainsFilterWords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
