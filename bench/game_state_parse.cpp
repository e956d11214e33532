// Parsing a batch of 10 full game state packets (50 snakes with their segments, pellets and
// critters) on the job scheduler, one pooled job per packet, against memcpy of the same
// bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/io/ByteStreamWriter.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobScheduler.h"
#include "net/protocol/DeserializeIncomingGameStateMessageJobPool.h"
#include "net/protocol/IncomingGameStateMessage.h"

namespace {

using namespace brenmoor;

// Serializes ten made-up game state messages once, then times three ways of going over those
// bytes: as jobs on the scheduler, as the same jobs run one by one on the calling thread, and as
// plain memory copies. The packets sit in one shared constant batch, so the three results describe
// the same input. In both parsing benchmarks a job is borrowed from a pool, pointed at a packet,
// run, read for its result and only then returned.
constexpr int kPackets = 10;
constexpr int kSnakes = 50;
constexpr int kPointsPerSnake = 6;
constexpr int kPellets = 40;
constexpr int kCritters = 8;

std::vector<uint8_t> MakePacket(int index) {
    auto message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
    message.rawSequence = static_cast<uint16_t>(index);
    message.sendTime = 100000u + 50u * static_cast<uint32_t>(index);
    message.playerAngle = 12345;
    message.lastTickPlayerMoveDeltaTime = 40;
    message.playerStateCollection.playerRank = 3;
    for (int s = 0; s < kSnakes; ++s) {
        // With 50 snakes x runs from -15000 to 14400, and the last segment point adds 100, so the
        // casts to int16_t lose nothing.
        auto x = static_cast<int16_t>(s * 600 - 15000);
        message.playerStateCollection.playerStates.Add(PlayerState(
            s, (s & 1) != 0, Point(x, static_cast<int16_t>(index * 10)), 100u + 37u * static_cast<uint32_t>(s)));
        AddSegmentsReliableMessage segments;
        segments.rawSequence = static_cast<uint16_t>(index * 100 + s);
        segments.playerId = static_cast<uint8_t>(s);
        for (int p = 0; p < kPointsPerSnake; ++p)
            segments.positions.Add(Point(static_cast<int16_t>(x + p * 20), static_cast<int16_t>(p * -15)));
        segments.length = 20000;
        segments.headDistance = 300;
        message.reliableMessages.AddMessage(segments);
    }
    for (int p = 0; p < kPellets; ++p)
        message.reliableMessages.AddMessage(AddRegularPelletReliableMessage(
            static_cast<uint16_t>(index * 100 + p), static_cast<uint16_t>(p), static_cast<int16_t>(p * 300), -200));
    for (int c = 0; c < kCritters; ++c)
        message.critterStates.Add(CritterState(static_cast<uint8_t>(c), Point(static_cast<int16_t>(c * 1000), 50)));

    // The buffer starts larger than needed and is cut to the length written, because the size of
    // each vector later serves as the packet length given to the jobs.
    std::vector<uint8_t> bytes(16384);
    engine::ByteStreamWriter writer(bytes);
    message.Write(writer, 16);
    bytes.resize(static_cast<std::size_t>(writer.Length()));
    // The message was created with the persistent allocator, so it is released by hand; this must
    // follow Write, which reads it.
    message.Dispose();
    return bytes;
}

struct Batch {
    Batch() {
        for (int i = 0; i < kPackets; ++i) {
            packets.push_back(MakePacket(i));
            totalBytes += static_cast<int64_t>(packets.back().size());
        }
    }
    std::vector<std::vector<uint8_t>> packets;
    int64_t totalBytes = 0;
};

// The batch is built on the first call and kept until the program ends. Callers fetch it before
// their timed loops, so making the packets is not measured.
const Batch& TheBatch() {
    static const Batch batch;
    return batch;
}

void BM_ParseGameStateBatch(benchmark::State& state) {
    const Batch& batch = TheBatch();
    DeserializeIncomingGameStateMessageJobPool pool;
    // At most ten jobs are out at once, and all go back before the next iteration borrows again.
    pool.Prefill(kPackets);
    std::vector<DeserialiseIncomingGameStateMessageJob> jobs(kPackets);
    std::vector<engine::JobHandle> handles(kPackets);
    uint64_t checksum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPackets; ++i) {
            jobs[static_cast<std::size_t>(i)] = pool.BorrowObject();
            auto& job = jobs[static_cast<std::size_t>(i)];
            auto& bytes = batch.packets[static_cast<std::size_t>(i)];
            // The cast is needed because the array takes a mutable pointer. Later iterations and
            // the other benchmarks read the same bytes, so a job must not write to them.
            job.buffer = engine::NativeArray<uint8_t>::ConvertExistingData(const_cast<uint8_t*>(bytes.data()),
                                                                           static_cast<int>(bytes.size()));
            job.length = static_cast<int>(bytes.size());
            handles[static_cast<std::size_t>(i)] = engine::JobScheduler::Schedule(job);
        }
        // All jobs must have finished before their results are read and before they return to the
        // pool.
        engine::JobHandle::CompleteAll(handles);
        for (auto& job : jobs) {
            // The counts are taken before the job goes back to the pool, where it can be borrowed
            // again.
            IncomingGameStateMessage message = job.Result();
            checksum += static_cast<uint64_t>(message.reliableMessages.addSegmentsReliableMessages.Length()) +
                        static_cast<uint64_t>(message.playerStateCollection.playerStates.Length());
            pool.ReturnObject(job);
        }
    }
    benchmark::DoNotOptimize(checksum);
    // Each packet should yield 50 segment messages and 50 player states, so one iteration adds 10
    // * 100 = 1000, and three iterations must give 3000. Pellets and critters are not part of this
    // check.
    if (checksum != static_cast<uint64_t>(state.iterations()) * kPackets * (kSnakes + kSnakes))
        state.SkipWithError("packets were not read whole");
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * batch.totalBytes);
    state.counters["packet_bytes"] = static_cast<double>(batch.totalBytes) / kPackets;
    pool.Dispose();
}
// Wall-clock time is used because the parsing runs as scheduled jobs, whose work the calling
// thread's CPU time need not include.
BENCHMARK(BM_ParseGameStateBatch)->UseRealTime();

// The same parse on the calling thread: what the reading costs without the scheduler.
void BM_ParseGameStateBatchOnOneThread(benchmark::State& state) {
    const Batch& batch = TheBatch();
    DeserializeIncomingGameStateMessageJobPool pool;
    // One job is enough, since each is returned before the next is borrowed.
    pool.Prefill(1);
    uint64_t checksum = 0;
    for (auto _ : state) {
        for (const auto& bytes : batch.packets) {
            DeserialiseIncomingGameStateMessageJob job = pool.BorrowObject();
            job.buffer = engine::NativeArray<uint8_t>::ConvertExistingData(const_cast<uint8_t*>(bytes.data()),
                                                                           static_cast<int>(bytes.size()));
            job.length = static_cast<int>(bytes.size());
            engine::JobScheduler::Run(job);
            // Reading a count from the result keeps the parse in use; unlike the scheduled
            // benchmark, this sum is not compared with an expected value.
            checksum += static_cast<uint64_t>(job.Result().critterStates.Length());
            pool.ReturnObject(job);
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * batch.totalBytes);
    pool.Dispose();
}
BENCHMARK(BM_ParseGameStateBatchOnOneThread)->UseRealTime();

void BM_MemcpyGameStateBatch(benchmark::State& state) {
    const Batch& batch = TheBatch();
    std::vector<std::vector<uint8_t>> copies;
    // Destinations are allocated at full size beforehand, so the loop measures copying without
    // allocation.
    for (const auto& packet : batch.packets) copies.emplace_back(packet.size());
    for (auto _ : state) {
        for (int i = 0; i < kPackets; ++i) {
            auto& source = batch.packets[static_cast<std::size_t>(i)];
            std::memcpy(copies[static_cast<std::size_t>(i)].data(), source.data(), source.size());
        }
        // A compiler barrier, so that the writes of each iteration are not treated as unneeded and
        // removed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * batch.totalBytes);
}
BENCHMARK(BM_MemcpyGameStateBatch)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
