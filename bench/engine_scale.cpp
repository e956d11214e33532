// The engine at match scale, each figure beside a plain baseline in the same run:
//   Frame/*       20,000 objects in a tree; per frame 5,000 moved (and their world
//                 position read), 500 destroyed and 500 created; the engine's
//                 frame against a std::vector of structs doing the same bookkeeping.
//   CloseScene    closing a scene of 20,000 objects (the frame that unloads it).
//   Jobs/*        1,000 jobs of 10 us with dependencies against oneTBB's
//                 parallel_for over the same work.
//   Snakes        50 snakes of 300 segment objects moved through the transform tree.

#include <benchmark/benchmark.h>

#include <tbb/parallel_for.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/jobs/JobScheduler.h"

namespace {

using namespace brenmoor::engine;

constexpr int kRoots = 400;
constexpr int kChildrenPerRoot = 49;  // 400 * (1 + 49) = 20,000 objects
constexpr int kMovesPerFrame = 5000;
constexpr int kDestroysPerFrame = 500;

// Settings that keep the benchmark off the disk: the data path does not need to exist and is not
// created.
EngineSettings Quiet() {
    EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    return settings;
}

// ---- frame: engine ----

// Where a frame's time goes: moving (and reading back), destroying and
// creating, and the end of the frame that sweeps the destroyed.
struct Phases {
    using Clock = std::chrono::steady_clock;
    // The end of the previous phase, or the frame's start; Next charges the time since then to the
    // phase it is given.
    Clock::time_point last;
    double seconds[3] = {0.0, 0.0, 0.0};
    void Start() { last = Clock::now(); }
    // Call Start first, then Next once at the end of each phase. One clock reading both closes a
    // phase and opens the next, so no time falls between them.
    void Next(int phase) {
        const Clock::time_point now = Clock::now();
        seconds[phase] += std::chrono::duration<double>(now - last).count();
        last = now;
    }
    // Mean microseconds per frame for each phase: 0.5 s summed over 1,000 frames is reported as
    // 500.
    void Report(benchmark::State& state) const {
        const double runs = static_cast<double>(state.iterations());
        state.counters["move_us"] = seconds[0] * 1e6 / runs;
        state.counters["churn_us"] = seconds[1] * 1e6 / runs;
        state.counters["sweep_us"] = seconds[2] * 1e6 / runs;
    }
};

void BM_Frame_Engine(benchmark::State& state) {
    Engine engine(Quiet());
    std::vector<GameObject*> roots;
    std::vector<GameObject*> children;
    for (int r = 0; r < kRoots; ++r) {
        GameObject* root = GameObject::Create("Root");
        roots.push_back(root);
        for (int c = 0; c < kChildrenPerRoot; ++c) children.push_back(GameObject::Create("Child", &root->transform()));
    }
    // The plain baseline uses the same seed and draws in the same order, so both versions move and
    // replace the same slots.
    std::mt19937 random(7);
    float t = 0.0f;
    double sink = 0.0;
    Phases phases;
    for (auto _ : state) {
        t += 0.01f;
        phases.Start();
        for (int i = 0; i < kMovesPerFrame; ++i) {
            GameObject* object = children[random() % children.size()];
            // The growing t makes x differ from frame to frame, so a move does not write back the
            // old position.
            object->transform().SetLocalPosition({t, 0.0f, static_cast<float>(i)});
            // Reading straight after the write makes the engine deliver the world position each
            // time, so work it may have put off is counted in this phase.
            sink += object->transform().position().x;
        }
        phases.Next(0);
        for (int i = 0; i < kDestroysPerFrame; ++i) {
            std::size_t index = random() % children.size();
            // The parent is fetched before the child is destroyed, as the replacement goes under
            // the same root.
            Transform* parent = children[index]->transform().parent();
            Destroy(children[index]);
            // The new child takes over the slot, so the list holds no destroyed objects and the
            // population stays level. If a slot is drawn twice in one frame, the second draw
            // destroys the child just created.
            children[index] = GameObject::Create("Child", parent);
        }
        phases.Next(1);
        engine.Step(1.0f / 30.0f);
        phases.Next(2);
    }
    benchmark::DoNotOptimize(sink);
    phases.Report(state);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_Frame_Engine)->Unit(benchmark::kMicrosecond);

// ---- frame: the plain baseline ----

struct PlainNode {
    std::string name;
    // Index into PlainTree::nodes, with -1 for a root. Indices are used because pointers would
    // break when the vector grows.
    int parent = -1;
    std::vector<int> children;
    glm::vec3 local{0.0f};
    glm::vec3 world{0.0f};
    bool alive = false;
};

struct PlainTree {
    std::vector<PlainNode> nodes;
    // Indices of dead nodes, filled by Sweep and used up by Create, last in first out.
    std::vector<int> freeSlots;
    // A node queued here stays alive and linked to its parent until Sweep, so its index cannot be
    // handed out again in the same frame. In the benchmark the first frame therefore grows nodes
    // from 20,000 to 20,500, and later frames reuse the 500 freed slots.
    std::vector<int> destroyQueue;

    int Create(std::string name, int parent) {
        int index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<int>(nodes.size());
            nodes.emplace_back();
        }
        // Taken after emplace_back, which may move the whole vector. The fields are then reset
        // because a reused slot still holds its former node's data.
        PlainNode& node = nodes[index];
        node.name = std::move(name);
        node.parent = parent;
        node.children.clear();
        node.local = glm::vec3(0.0f);
        node.alive = true;
        if (parent >= 0) nodes[parent].children.push_back(index);
        return index;
    }
    // Adds up the local offsets up to the root on each call and caches nothing. There is no
    // rotation or scale: a child at z 12 under a root at the origin gives 12.
    glm::vec3 World(int index) {
        PlainNode& node = nodes[index];
        return node.parent >= 0 ? World(node.parent) + node.local : node.local;
    }
    // Unlinks and frees the queued nodes. It does not go on to their children, which is enough
    // here because the benchmark queues leaves alone.
    void Sweep() {
        for (int index : destroyQueue) {
            PlainNode& node = nodes[index];
            // An index queued twice must be freed once; two entries in freeSlots would give the
            // same slot to two nodes.
            if (!node.alive) continue;
            if (node.parent >= 0) {
                auto& siblings = nodes[node.parent].children;
                for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
                    if (*it == index) {
                        // A reverse iterator's base points one element further on, so stepping
                        // once more first makes the base land on the match. With siblings 5, 7, 9
                        // and index 7, it.base() is at 9 and std::next(it).base() at 7.
                        siblings.erase(std::next(it).base());
                        break;
                    }
                }
            }
            node.alive = false;
            freeSlots.push_back(index);
        }
        destroyQueue.clear();
    }
};

void BM_Frame_PlainVector(benchmark::State& state) {
    PlainTree tree;
    std::vector<int> children;
    for (int r = 0; r < kRoots; ++r) {
        int root = tree.Create("Root", -1);
        for (int c = 0; c < kChildrenPerRoot; ++c) children.push_back(tree.Create("Child", root));
    }
    std::mt19937 random(7);
    float t = 0.0f;
    double sink = 0.0;
    Phases phases;
    for (auto _ : state) {
        t += 0.01f;
        phases.Start();
        for (int i = 0; i < kMovesPerFrame; ++i) {
            int index = children[random() % children.size()];
            tree.nodes[index].local = {t, 0.0f, static_cast<float>(i)};
            tree.nodes[index].world = tree.World(index);
            sink += tree.nodes[index].world.x;
        }
        phases.Next(0);
        for (int i = 0; i < kDestroysPerFrame; ++i) {
            std::size_t slot = random() % children.size();
            int parent = tree.nodes[children[slot]].parent;
            tree.destroyQueue.push_back(children[slot]);
            children[slot] = tree.Create("Child", parent);
        }
        phases.Next(1);
        tree.Sweep();
        // Makes the compiler treat the tree's memory as observed, so the stores of the frame
        // cannot be dropped.
        benchmark::ClobberMemory();
        phases.Next(2);
    }
    benchmark::DoNotOptimize(sink);
    phases.Report(state);
}
BENCHMARK(BM_Frame_PlainVector)->Unit(benchmark::kMicrosecond);

// ---- closing a scene ----

void BM_CloseScene(benchmark::State& state) {
    Engine engine(Quiet());
    engine.scenes().RegisterScene("Empty", [](Scene&) {});
    engine.scenes().RegisterScene("Full", [](Scene&) {
        for (int r = 0; r < kRoots; ++r) {
            GameObject* root = GameObject::Create("Root");
            for (int c = 0; c < kChildrenPerRoot; ++c) GameObject::Create("Child", &root->transform());
        }
    });
    for (auto _ : state) {
        // Building the full scene and requesting the empty one are left out of the timing. The
        // request comes after the step, so the timed step below is the one that makes the switch.
        state.PauseTiming();
        engine.scenes().LoadScene("Full");
        engine.Step(0.0f);
        engine.scenes().LoadScene("Empty");
        state.ResumeTiming();
        engine.Step(0.0f);  // closes "Full": every object destroyed and freed
    }
}
BENCHMARK(BM_CloseScene)->Unit(benchmark::kMillisecond);

// ---- jobs ----

constexpr int kJobs = 1000;
// With 1,000 jobs this makes layers of 100. The work totals 10 ms, and the longest chain of ten
// jobs sets a floor of 100 us however many workers there are.
constexpr int kLayers = 10;  // each job depends on one job of the layer before

// Spins instead of sleeping, so the thread stays busy as with real work. The limit is wall time:
// being descheduled counts towards the 10 us.
void Work10us() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(10);
    while (std::chrono::steady_clock::now() < end) {}
}

void BM_Jobs_WithDependencies(benchmark::State& state) {
    std::vector<JobHandle> handles(kJobs);
    const int width = kJobs / kLayers;
    double schedulingSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kJobs; ++i) {
            // Job 250 waits for job 150; jobs 0 to 99 get an empty handle and wait for nothing.
            // The handle read here was already replaced in this run, so no dependency reaches back
            // into the previous one.
            JobHandle dependsOn = i >= width ? handles[i - width] : JobHandle();
            handles[i] = JobScheduler::Schedule([] { Work10us(); }, dependsOn);
        }
        schedulingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Waits for all the jobs before the next run overwrites their handles. The wait is left
        // out of schedule_us but counts in the benchmark's own time.
        JobHandle::CompleteAll(handles);
    }
    // The main thread's time to schedule the jobs, per run.
    state.counters["schedule_us"] = schedulingSeconds * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Jobs_WithDependencies)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Jobs_TbbParallelFor(benchmark::State& state) {
    for (auto _ : state) {
        // The same thousand pieces of work without any ordering between them, so this side does
        // not pay for dependencies.
        tbb::parallel_for(0, kJobs, [](int) { Work10us(); });
    }
}
BENCHMARK(BM_Jobs_TbbParallelFor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- snakes ----

void BM_Snakes(benchmark::State& state) {
    constexpr int kSnakes = 50;
    constexpr int kSegments = 300;
    Engine engine(Quiet());
    std::vector<GameObject*> heads;
    std::vector<std::vector<GameObject*>> segments(kSnakes);
    for (int s = 0; s < kSnakes; ++s) {
        GameObject* head = GameObject::Create("Snake");
        heads.push_back(head);
        for (int i = 0; i < kSegments; ++i) segments[s].push_back(GameObject::Create("Segment", &head->transform()));
    }
    float t = 0.0f;
    double sink = 0.0;
    for (auto _ : state) {
        t += 1.0f / 30.0f;
        for (int s = 0; s < kSnakes; ++s) {
            // Heads and segments both move, so each of the 15,000 world positions depends on two
            // fresh local ones. Snake 3 has its head at z 30, and its segments swing between 29
            // and 31.
            heads[s]->transform().SetLocalPosition({t * 5.0f, 0.0f, static_cast<float>(s) * 10.0f});
            for (int i = 0; i < kSegments; ++i) {
                segments[s][i]->transform().SetLocalPosition(
                    {-0.5f * static_cast<float>(i), 0.0f, std::sin(t + i * 0.1f)});
            }
        }
        // What drawing reads: every segment's world position.
        for (auto& snake : segments) {
            // Read in a second pass, once all snakes have moved. Summing into sink keeps the reads
            // from being optimized away.
            for (GameObject* segment : snake) sink += segment->transform().position().z;
        }
        engine.Step(1.0f / 30.0f);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Snakes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
