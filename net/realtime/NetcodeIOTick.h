#pragma once
// Ticks every netcode.io client once per frame on engine worker jobs: after the frame's
// updates it completes last frame's jobs, then schedules one job per client that is not
// Disconnected, which runs during the following frame.
#include <map>
#include <vector>

#include "core/jobs/ManagedJob.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/jobs/JobHandle.h"

namespace brenmoor::engine::netcode {
class Client;
}

namespace brenmoor {

class NetcodeIOTick : public engine::Component {
public:
    // Waits for every job scheduled in the last frame, then forgets their handles.
    void CompleteJobs();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::map<engine::netcode::Client*, ManagedJob> clientJobs;
    std::vector<engine::JobHandle> jobHandles;

private:
    void OnClientCreated(engine::netcode::Client* client);
    void OnClientDestroyed(engine::netcode::Client* client);

    engine::Subscription created_;
    engine::Subscription destroyed_;
};

}  // namespace brenmoor
