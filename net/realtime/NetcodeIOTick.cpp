/*
 * Drives the netcode.io clients from worker jobs, keeping one reusable job per client in step with
 * the link manager's created and destroyed events. LateUpdate waits for the previous jobs before
 * it reads client states and schedules again, so a client's jobs never overlap.
 */
#include "net/realtime/NetcodeIOTick.h"

#include <memory>

#include "core/app/ThreadDispatcher.h"
#include "engine/netcode/Client.h"
#include "net/realtime/NetcodeClientTickTask.h"
#include "net/realtime/NetcodeLinkManager.h"

namespace brenmoor {

// Must run before clients are created, since jobs are added only in answer to the created event.
void NetcodeIOTick::Awake() {
    jobHandles.reserve(8);
    created_ = NetcodeLink::NetcodeLinkManager::ClientCreatedEvent.Subscribe(
        [this](engine::netcode::Client* client) { OnClientCreated(client); });
    destroyed_ = NetcodeLink::NetcodeLinkManager::ClientDestroyedEvent.Subscribe(
        [this](engine::netcode::Client* client) { OnClientDestroyed(client); });
}

void NetcodeIOTick::OnClientCreated(engine::netcode::Client* client) {
    clientJobs[client] = ManagedJob(std::make_shared<NetcodeClientTickTask>(client));
}

void NetcodeIOTick::OnClientDestroyed(engine::netcode::Client* client) {
    // The client's job may still be running, so wait before disposing of it.
    CompleteJobs();
    auto entry = clientJobs.find(client);
    if (entry == clientJobs.end()) return;
    entry->second.Dispose();
    clientJobs.erase(entry);
}

void NetcodeIOTick::CompleteJobs() {
    if (jobHandles.empty()) return;
    // Forgotten first: a job's failure comes back from the wait and must not come back again.
    std::vector<engine::JobHandle> handles = std::move(jobHandles);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    jobHandles.clear();
    ThreadDispatcher::CompleteJobs(handles);
}

void NetcodeIOTick::LateUpdate() {
    CompleteJobs();
    for (auto& [client, job] : clientJobs) {
        if (client->state() != engine::netcode::ClientState::Disconnected) jobHandles.push_back(job.Schedule());
    }
}

void NetcodeIOTick::OnDestroy() {
    CompleteJobs();
    created_.Unsubscribe();
    destroyed_.Unsubscribe();
}

}  // namespace brenmoor
