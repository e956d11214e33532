// Cost of one publication on the in-game event bus with 20 subscribers.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"

namespace {

using brenmoor::GameEventMessagePtr;
using brenmoor::GameEventMessenger;

struct Subscriber {
    long long received = 0;
    void OnMessage(const GameEventMessagePtr& message) {
        // What a listener does first: look at the message's class.
        if (dynamic_cast<const brenmoor::ScoreChangeMessage*>(message.get()) != nullptr) ++received;
    }
};

// A listener that only counts: the bus's own cost.
struct CountingSubscriber {
    long long received = 0;
    void OnMessage(const GameEventMessagePtr&) { ++received; }
};

constexpr int kSubscribers = 20;
constexpr int kPublications = 1'000'000;

// One iteration is one publication; the run is a million of them.
template <class S>
void BM_Publish(benchmark::State& state) {
    std::vector<S> subscribers(kSubscribers);
    for (auto& subscriber : subscribers) GameEventMessenger::Subscribe(&subscriber, &S::OnMessage);
    GameEventMessagePtr message =
        std::make_shared<brenmoor::ScoreChangeMessage>(static_cast<brenmoor::GameMode>(0), 1.0f);
    for (auto _ : state) GameEventMessenger::PublishMessage(message);
    long long total = 0;
    for (auto& subscriber : subscribers) {
        total += subscriber.received;
        GameEventMessenger::Unsubscribe(&subscriber, &S::OnMessage);
    }
    benchmark::DoNotOptimize(total);
    state.counters["deliveries"] = static_cast<double>(total);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Publish<Subscriber>)->Name("BM_PublishTo20Subscribers")->Iterations(kPublications);
BENCHMARK(BM_Publish<CountingSubscriber>)->Name("BM_PublishTo20CountingSubscribers")->Iterations(kPublications);

BENCHMARK_MAIN();
