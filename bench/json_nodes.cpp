// Writing and reading a user record of 2,000 items as JSON node text, against nlohmann-json's
// dump and parse of the same text, and the text parse followed by a walk over every value
// against simdjson's DOM and RapidJSON's, on that text and on the shipped description database
// (the "Shipped" pair).
//
// The allocator's trimming and mapping thresholds are fixed at start, so that a figure does not
// depend on what ran before it (glibc moves them as large blocks are freed).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "data/items/ItemNodes.h"
#include "data/saves/JsonNode.h"
#include "engine/Engine.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// The nlohmann and RapidJSON benchmarks switch themselves on when their header is found. The
// simdjson ones wait for a macro that has to be defined before this point.
#define BRENMOOR_HAVE_NLOHMANN 1
#endif
#if __has_include(<rapidjson/document.h>)
#include <rapidjson/document.h>
#define BRENMOOR_HAVE_RAPIDJSON 1
#endif
#ifdef BRENMOOR_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using namespace brenmoor;

// Builds the same record on every call, with no random or time-based values, so texts written from
// separate calls have equal length and can be compared.
std::unique_ptr<LocalUserNode> MakeUser(int itemCount) {
    auto user = std::make_unique<LocalUserNode>();
    user->analyticsId = "a1b2c3d4-e5f6-7890-abcd-ef0123456789";
    user->userId = "user-0042";
    user->friendCode = "FRND42";
    user->gameVersion = "1.42.0";
    user->secret = "s3cr3t-value";
    user->debugTimeOffset = 0.25f;
    // The item list, like each item's component list below, has to be emplaced before anything can
    // be pushed into it.
    user->items.emplace();
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_unique<ItemNode>();
        // Ids repeat after 300 items, so items 0 and 300 both get 10000, while the uid stays
        // unique and starts at 1.
        item->id = 10000 + i % 300;
        item->uid = i + 1;
        item->components.emplace();
        auto stack = std::make_unique<StackableComponentNode>();
        stack->id = 1;
        stack->count = i * 7;
        item->components->push_back(std::move(stack));
        // Every third item carries a second component, so the lists differ in length. The flag
        // alternates among them: true for item 0, false for 3, true for 6.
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

// Written on first use and kept for the whole run, so the readers all parse the very same bytes.
const std::string& Text() {
    static const std::string text = MakeUser(2000)->ToJSONString();
    return text;
}

// The file is read once, on the first call. The benchmarks make that call before their timed loop,
// so disk access is not measured.
const std::string& ShippedText() {
    static const std::string text = [] {
        std::ifstream in(engine::DefaultAssetsRoot() / "BalanceData" / "DescriptionDatabase.json");
        std::stringstream read;
        read << in.rdbuf();
        return read.str();
    }();
    return text;
}

void BM_NodeWrite(benchmark::State& state) {
    auto user = MakeUser(2000);
    for (auto _ : state) {
        std::string text = user->ToJSONString();
        benchmark::DoNotOptimize(text.data());
    }
    // The size of the shared text serves as the output size, since MakeUser(2000) writes the same
    // length each time. Any first-time building of that text happens here, after the loop.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_NodeWrite)->Unit(benchmark::kMicrosecond);

void BM_NodeRead(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        // The user is destroyed at the end of each pass, so freeing its nodes is part of the
        // measured time.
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
        // Yields the generic value tree without building typed nodes. Comparing it with
        // BM_NodeRead shows what the node building adds.
        JsonValue v = Json::Deserialize(text);
        benchmark::DoNotOptimize(&v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDeserialize)->Unit(benchmark::kMicrosecond);

// What a walk sees: every number, truth value and text length added up, every entry counted.
struct WalkSum {
    int64_t numbers = 0;
    // Counts containers as well as plain values, but not object keys.
    int64_t entries = 0;
};

// Visits the tree depth first, so the recursion goes as deep as the nesting. For {"a":[1,true]} it
// counts 4 entries (object, array, 1, true) and adds up 3: key length 1, the number 1 and 1 for
// true.
void Walk(const JsonValue& v, WalkSum& sum) {
    ++sum.entries;
    switch (v.GetKind()) {
        case JsonValue::Kind::Int: sum.numbers += v.AsInt(); break;
        // The fraction is cut off, so 0.25 adds nothing. The other walkers cast the same way.
        case JsonValue::Kind::Double: sum.numbers += static_cast<int64_t>(v.AsDouble()); break;
        case JsonValue::Kind::Bool: sum.numbers += v.AsBool() ? 1 : 0; break;
        case JsonValue::Kind::String: sum.numbers += static_cast<int64_t>(v.AsString().size()); break;
        case JsonValue::Kind::Array:
            for (const JsonValue& e : v.AsArray()) Walk(e, sum);
            break;
        case JsonValue::Kind::Object:
            for (const auto& [k, e] : v.AsObject()) {
                // Adding the key length makes the walk touch the keys too, not just the values.
                sum.numbers += static_cast<int64_t>(k.size());
                Walk(e, sum);
            }
            break;
        // A null ends up here: it counts as an entry and adds nothing to the sum.
        default: break;
    }
}

void BM_JsonParseAndWalk(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        WalkSum sum;
        // The parsed temporary lives until this statement ends, so the walk's references stay
        // valid. Its destruction is timed as well.
        Walk(Json::Deserialize(text), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndWalk)->Unit(benchmark::kMicrosecond);

void BM_JsonParseAndWalkShipped(benchmark::State& state) {
    const std::string& text = ShippedText();
    for (auto _ : state) {
        WalkSum sum;
        Walk(Json::Deserialize(text), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndWalkShipped)->Unit(benchmark::kMicrosecond);

#ifdef BRENMOOR_HAVE_SIMDJSON
// Follows the same counting rules as Walk, so both libraries are asked for the same work. The
// element is a small handle into the parser's document, cheap to pass by value.
void SimdWalk(simdjson::dom::element e, WalkSum& sum) {
    ++sum.entries;
    switch (e.type()) {
        case simdjson::dom::element_type::INT64: sum.numbers += int64_t(e); break;
        case simdjson::dom::element_type::UINT64: sum.numbers += static_cast<int64_t>(uint64_t(e)); break;
        case simdjson::dom::element_type::DOUBLE: sum.numbers += static_cast<int64_t>(double(e)); break;
        case simdjson::dom::element_type::BOOL: sum.numbers += bool(e) ? 1 : 0; break;
        case simdjson::dom::element_type::STRING:
            sum.numbers += static_cast<int64_t>(std::string_view(e).size());
            break;
        case simdjson::dom::element_type::ARRAY:
            for (simdjson::dom::element x : simdjson::dom::array(e)) SimdWalk(x, sum);
            break;
        case simdjson::dom::element_type::OBJECT:
            for (simdjson::dom::key_value_pair kv : simdjson::dom::object(e)) {
                sum.numbers += static_cast<int64_t>(kv.key.size());
                SimdWalk(kv.value, sum);
            }
            break;
        default: break;
    }
}

void BM_SimdjsonDomParseAndWalk(benchmark::State& state) {
    // simdjson may read a little past the end of its input and needs padding there. The padded
    // copy is made once, outside the timed loop.
    const simdjson::padded_string text(Text());
    // One parser serves all passes and reuses its buffers. Its document lives inside it and is
    // replaced by the next parse, so each walk must finish before that.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        WalkSum sum;
        // value() throws if the parse failed, so a broken text cannot pass as a fast result.
        SimdWalk(parser.parse(text).value(), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_SimdjsonDomParseAndWalk)->Unit(benchmark::kMicrosecond);

void BM_SimdjsonDomParseAndWalkShipped(benchmark::State& state) {
    const simdjson::padded_string text(ShippedText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        WalkSum sum;
        SimdWalk(parser.parse(text).value(), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ShippedText().size()));
}
BENCHMARK(BM_SimdjsonDomParseAndWalkShipped)->Unit(benchmark::kMicrosecond);
#endif

#ifdef BRENMOOR_HAVE_RAPIDJSON
// RapidJSON's counterpart of Walk, with type tests in a chain instead of a switch. A null matches
// no branch and is only counted.
void RapidWalk(const rapidjson::Value& v, WalkSum& sum) {
    ++sum.entries;
    // Must come before IsNumber, which is true for integers too. Testing that first would send
    // every integer through a double.
    if (v.IsInt64())
        sum.numbers += v.GetInt64();
    else if (v.IsNumber())
        sum.numbers += static_cast<int64_t>(v.GetDouble());
    else if (v.IsBool())
        sum.numbers += v.GetBool() ? 1 : 0;
    else if (v.IsString())
        sum.numbers += static_cast<int64_t>(v.GetStringLength());
    else if (v.IsArray()) {
        for (const rapidjson::Value& e : v.GetArray()) RapidWalk(e, sum);
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) {
            sum.numbers += static_cast<int64_t>(m.name.GetStringLength());
            RapidWalk(m.value, sum);
        }
    }
}

void BM_RapidjsonParseAndWalk(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        // A new document on each pass means its memory is allocated and freed within the timing,
        // unlike the simdjson parser, which is kept.
        rapidjson::Document doc;
        // Parsing by pointer and length leaves the shared text unchanged, so the next pass reads
        // the same input.
        doc.Parse(text.data(), text.size());
        WalkSum sum;
        RapidWalk(doc, sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidjsonParseAndWalk)->Unit(benchmark::kMicrosecond);
#endif

#ifdef BRENMOOR_HAVE_NLOHMANN
void BM_NlohmannDump(benchmark::State& state) {
    // Parsed once before the loop, so only the dump is measured, the counterpart of BM_NodeWrite.
    nlohmann::json j = nlohmann::json::parse(Text());
    for (auto _ : state) {
        std::string text = j.dump();
        benchmark::DoNotOptimize(text.data());
    }
    // Uses the size of the source text, the same yardstick as BM_NodeWrite, so the two rates
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        // Builds nlohmann's full value tree and frees it in each pass, as BM_JsonDeserialize does
        // with JsonValue.
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

// Written out instead of using BENCHMARK_MAIN, so that the allocator is set up before the
// benchmarks run.
int main(int argc, char** argv) {
    // Fixed thresholds: no trimming or mapping decisions that follow the history of frees.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Each time the heap grows it asks for 16 MiB extra, so fewer system calls fall inside the
    // timed loops.
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the program with code 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
